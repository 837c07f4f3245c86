/*
 * Shows a file by two routes: a blocking D-Bus call that selects it and, if that fails, opening
 * its folder through the desktop. ShowItem resolves and checks the path once, so both routes
 * receive the absolute path of a file that existed at that moment.
 */
#include "FolderView.h"

#include "AddressText.h"
#include "LocalPath.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QtDebug>

namespace {

const char c_szService[] = "org.freedesktop.FileManager1";
const char c_szObject[] = "/org/freedesktop/FileManager1";
const char c_szInterface[] = "org.freedesktop.FileManager1";

} // namespace

bool CFolderView::ShowItem(const QString& strPath)
{
    QString strLocal;
    if (!CLocalPath::Resolve(strPath, &strLocal)) {
        qDebug("CFolderView::ShowItem refused: not a local file, path=%s", qUtf8Printable(CAddressText::Display(strPath)));
        return false;
    }
    if (!QFileInfo::exists(strLocal)) {
        qDebug("CFolderView::ShowItem QFileInfo::exists Fail path=%s", qUtf8Printable(strLocal));
        return false;
    }
    // The second route runs only when the first returned false; it shows the folder without
    // selecting the file.
    return AskFileManager(strLocal) || OpenFolder(strLocal);
}

bool CFolderView::AskFileManager(const QString& strLocalPath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qDebug("CFolderView::AskFileManager QDBusConnection::sessionBus Fail error=%s",
               qUtf8Printable(bus.lastError().message()));
        return false;
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(QLatin1String(c_szService), QLatin1String(c_szObject),
                                                      QLatin1String(c_szInterface), QStringLiteral("ShowItems"));
    // The encoded URL is plain ASCII (a space becomes %20), so fromLatin1 loses nothing.
    const QString strUri = QString::fromLatin1(QUrl::fromLocalFile(strLocalPath).toEncoded());
    // ShowItems takes a list of URIs and a startup id; both must be present for the call to match
    // its signature.
    msg << QStringList{strUri} << QString();
    const QDBusMessage reply = bus.call(msg, QDBus::Block, c_nShowItemsTimeoutMs);
    // A timeout also arrives as an error message, so this one test covers a missing service, a
    // refusal and silence.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qDebug("CFolderView::AskFileManager ShowItems Fail error=%s %s", qUtf8Printable(reply.errorName()),
               qUtf8Printable(reply.errorMessage()));
        return false;
    }
    return true;
}

bool CFolderView::OpenFolder(const QString& strLocalPath)
{
    const QString strFolder = QFileInfo(strLocalPath).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strFolder))) {
        qDebug("CFolderView::OpenFolder QDesktopServices::openUrl Fail folder=%s", qUtf8Printable(strFolder));
        return false;
    }
    return true;
}
