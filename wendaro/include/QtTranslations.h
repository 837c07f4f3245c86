// Qt's own texts (its file dialogs, its standard buttons) in the program's language.
#pragma once

#include "WendaroGlobal.h"

// Installs Qt's translations for the language type (LANGUAGE_TYPE_*) from the system's Qt
// translations folder, replacing those installed before; English needs none. False when the
// language has translations and they cannot be loaded (Qt's texts then stay English).
WENDARO_EXPORT bool LoadQtTranslations(int nLanguageType);
