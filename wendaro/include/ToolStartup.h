// What the merge and clip tools share at start-up: their command line and their language choice.
#pragma once

#include "WendaroGlobal.h"

#include <QStringList>

struct AllGlobalConfig;

// The tool command line: "[language] [files...]", as the player writes it or a user types it.
struct ToolCommandLine
{
    bool bHasLanguage;      // the first argument is a language number (1 to 2147483647)
    int nLanguage;          // that number, else 0
    bool bHasArguments;     // anything besides the program name was given
    QStringList listFiles;  // every argument, the first included, that names an existing file
};

// arguments as QCoreApplication::arguments() gives them: the program name first.
WENDARO_EXPORT ToolCommandLine ParseToolCommandLine(const QStringList& arguments);

// The record is the whole GlobalConfig.xml content; the tools read only its language, English
// by default. False only for a null record.
WENDARO_EXPORT bool SetDefaultGlobalConfig(AllGlobalConfig* pCfg);

// The language a tool starts in without a language number: GlobalConfig.xml's where the player
// writes it (beside the programs, or in the user's configuration folder when that folder is
// read-only), else Simplified Chinese on a Chinese system and English on every other.
WENDARO_EXPORT int LoadToolLanguage();
