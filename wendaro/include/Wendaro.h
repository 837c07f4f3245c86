// Every public header of the widget library.
#pragma once

#include "WendaroGlobal.h"
#include "GbText.h"
#include "LanguageParser.h"
#include "TextLabel.h"
#include "CustomSlider.h"
#include "StyledWidgets.h"
#include "SkinButton.h"
#include "CustomDialog.h"
#include "MessageBox.h"
#include "ConfigLocation.h"
#include "ConfigFile.h"
#include "GlobalCfgHelper.h"
#include "PlayHelper.h"
#include "HotKeyEdit.h"
#include "InstanceHelper.h"
#include "ToolStartup.h"
