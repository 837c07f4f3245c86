/*
 * Helps a tool start up: reads a language number and existing files from the command line, and
 * finds the language to use from the global configuration or, if that cannot be read, from the
 * system locale.
 */
#include "ToolStartup.h"

#include "ConfigLocation.h"
#include "GlobalCfgHelper.h"
#include "LanguageParser.h"
#include "PlayHelper.h"

#include <QFile>
#include <QLocale>

ToolCommandLine ParseToolCommandLine(const QStringList& arguments)
{
    ToolCommandLine cmd;
    cmd.bHasLanguage = false;
    cmd.nLanguage = 0;
    cmd.bHasArguments = arguments.count() > 1;
    if (!cmd.bHasArguments)
        return cmd;

    bool bOk = false;
    const uint nNumber = arguments.at(1).toUInt(&bOk, 10);
    // "2" selects language 2; "0" and text that is no number select none. 3000000000 fits a uint
    // but turns negative as an int, so it is refused too.
    if (bOk && nNumber != 0 && static_cast<int>(nNumber) > 0)
    {
        cmd.bHasLanguage = true;
        cmd.nLanguage = static_cast<int>(nNumber);
    }

    // Starts at 1 to skip the program name, so the first argument is tested as a file even when it
    // was taken as a language.
    for (int i = 1; i < arguments.count(); ++i)
    {
        if (QFile::exists(arguments.at(i)))
            cmd.listFiles.append(arguments.at(i));
    }
    return cmd;
}

bool SetDefaultGlobalConfig(AllGlobalConfig* pCfg)
{
    if (!pCfg)
        return false;
    pCfg->stGlobalCfg.nLanguage = LANGUAGE_TYPE_ENGLISH;
    return true;
}

int LoadToolLanguage()
{
    const QString strPath = CPlayHelper::LinkFolderAndFileName(CConfigLocation::ConfigFolder(), "GlobalConfig.xml");
    AllGlobalConfig cfg;
    SetDefaultGlobalConfig(&cfg);
    GlobalCfgHelper helper;
    if (helper.ReadConfigFile(strPath, &cfg))
        return cfg.stGlobalCfg.nLanguage;
    return QLocale::system().language() == QLocale::Chinese ? LANGUAGE_TYPE_CHINESE_SIMPLIFIED
                                                            : LANGUAGE_TYPE_ENGLISH;
}
