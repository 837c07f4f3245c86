/*
 * Sorts paths and file URLs from network addresses by text alone; whether the file exists is left
 * to the caller.
 */
#include "LocalPath.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

bool CLocalPath::Resolve(const QString& strText, QString* pstrAbsolute)
{
    // "rtsp:" is looked for anywhere, in any case, so a stream address with something before it is
    // refused too.
    if (strText.isEmpty() || strText.contains(QLatin1String("rtsp:"), Qt::CaseInsensitive))
        return false;
    QString strPath = strText;
    static const QRegularExpression c_reScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (c_reScheme.match(strText).hasMatch()) {
        const QUrl url(strText);
        // A file URL naming another host is a network share.
        if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
            return false;
        strPath = url.toLocalFile();
        if (strPath.isEmpty())
            return false;
    }
    // With a null pointer the call is only a test.
    if (pstrAbsolute != nullptr)
        *pstrAbsolute = QFileInfo(strPath).absoluteFilePath();
    return true;
}
