/*
 * Builds a program path under the application's folder from a Windows-style name, and starts
 * programs detached, so they keep running after the player exits.
 */
#include "ProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtDebug>

QString CProgramLauncher::BesidePlayer(const QString& strRelativePath)
{
    // On Linux fromNativeSeparators leaves backslashes alone, so they are replaced by hand first.
    QString strPath = QDir::fromNativeSeparators(QString(strRelativePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (strPath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        strPath.chop(4);
    if (strPath.isEmpty() || QDir::isAbsolutePath(strPath))
        return QString();
    const QStringList listParts = strPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Whole parts are compared: "..\x" is refused, while "a..b" passes as an ordinary name.
    if (listParts.isEmpty() || listParts.contains(QStringLiteral("..")))
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(listParts.join(QLatin1Char('/')));
}

bool CProgramLauncher::Start(const QString& strProgram, const QStringList& listArguments)
{
    if (strProgram.isEmpty()) {
        qDebug("CProgramLauncher::Start Fail: no program");
        return false;
    }
    QProcess process;
    process.setProgram(strProgram);
    process.setArguments(listArguments);
    qint64 llPid = 0;
    // Success means only that the program was started; its exit code is not seen here.
    if (!process.startDetached(&llPid)) {
        qDebug("CProgramLauncher::Start QProcess::startDetached Fail program=%s, error=%s", qUtf8Printable(strProgram),
               qUtf8Printable(process.errorString()));
        return false;
    }
    return true;
}
