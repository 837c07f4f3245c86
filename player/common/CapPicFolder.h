// Where snapshots and continuous captures go until the user picks a folder. The program's own
// folder may be read-only once installed; the configuration folder is always writable.
#pragma once

#include "ConfigLocation.h"

#include <QDir>
#include <QString>

// "<configuration folder>/Screenshot/" in native separators, ending with a separator.
inline QString DefaultCapPicFolderFor(const QString& strConfigFolder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(strConfigFolder) + QStringLiteral("/Screenshot/"));
}

// The default for this run; the configuration file's defaults and the settings dialog's reset
// both take it from here.
inline QString DefaultCapPicFolder()
{
    return DefaultCapPicFolderFor(CConfigLocation::ConfigFolder());
}
