// To be replaced by the platform layer's "show in folder" once it is in main.
#include "ShowInFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

bool PlayAreaShowInFolder(const QString& strFilePath)
{
    const QFileInfo info(strFilePath);
    if (!info.exists()) {
        return false;
    }
    // The file manager's own interface selects the file; no shell is involved.
    QDBusMessage msg = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    msg << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(msg, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return true;
    }
    qDebug().nospace() << "PlayAreaShowInFolder() FileManager1.ShowItems Fail" << reply.errorName();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}
