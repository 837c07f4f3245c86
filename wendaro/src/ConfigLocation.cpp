#include "ConfigLocation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString CConfigLocation::ConfigFolder()
{
    return ConfigFolderFor(QCoreApplication::applicationDirPath());
}

QString CConfigLocation::ConfigFolderFor(const QString& strProgramFolder)
{
    if (!strProgramFolder.isEmpty() && IsFolderWritable(strProgramFolder)) {
        return QDir::toNativeSeparators(QDir::cleanPath(strProgramFolder));
    }
    const QString strUserFolder = UserConfigFolder();
    if (!QDir().mkpath(strUserFolder)) {
        qDebug() << "CConfigLocation::ConfigFolderFor() QDir::mkpath Fail" << strUserFolder;
    }
    return strUserFolder;
}

QString CConfigLocation::UserConfigFolder()
{
    // One folder for the whole suite: the programs differ in application name but share the file.
    const QString strBase = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::toNativeSeparators(QDir::cleanPath(strBase + QStringLiteral("/Zentravo")));
}

bool CConfigLocation::IsFolderWritable(const QString& strFolder)
{
    // Permission bits do not tell the whole story (read-only mounts, ACLs, root): try it.
    if (!QFileInfo(strFolder).isDir()) {
        return false;
    }
    QTemporaryFile probe(QDir(strFolder).filePath(QStringLiteral(".zentravo-write-test-XXXXXX")));
    return probe.open();
}
