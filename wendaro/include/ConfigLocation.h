// Where the suite keeps its configuration files (GlobalConfig.xml, PlayerConfig.xml).
#pragma once

#include "WendaroGlobal.h"

#include <QString>

class WENDARO_EXPORT CConfigLocation
{
public:
    // The folder of the running program when files can be created there, else the suite's folder
    // in the user's configuration folder (created on demand). Every program of the suite asks here,
    // so the player and the tools, which lie in one folder, always share one GlobalConfig.xml.
    static QString ConfigFolder();

    // The same decision for a given program folder.
    static QString ConfigFolderFor(const QString& strProgramFolder);

    // The suite's folder in the user's configuration folder.
    static QString UserConfigFolder();

private:
    static bool IsFolderWritable(const QString& strFolder);
};
