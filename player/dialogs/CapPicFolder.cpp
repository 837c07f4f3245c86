/*
 * Builds the default snapshot path as text, ending in a separator; creates no folder.
 */
#include "CapPicFolder.h"

#include "ConfigLocation.h"

#include <QDir>

QString DefaultCapPicFolder()
{
    return QDir::toNativeSeparators(QDir(CConfigLocation::ConfigFolder()).filePath(QStringLiteral("Screenshot"))
                                    + QLatin1Char('/'));
}
