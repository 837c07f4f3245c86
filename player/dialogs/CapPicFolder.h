// Where snapshots go when the user restores the capture settings.
#pragma once

#include <QString>

// "Screenshot/" in the configuration folder, in native separators: a folder the user can write
// to also on an installed system. Stands in for the configuration file's own default until both
// use one function.
QString DefaultCapPicFolder();
