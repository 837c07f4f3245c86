/*
 * Hands a path to the desktop only once it has resolved to an absolute local path and exists; a
 * refusal at any step is logged and returns false.
 */
#include "DocumentOpener.h"

#include "AddressText.h"
#include "LocalPath.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QtDebug>

bool CDocumentOpener::Open(const QString& strPath)
{
    QString strLocal;
    if (!CLocalPath::Resolve(strPath, &strLocal)) {
        // The refused text may be a stream address, so its password must not reach the log.
        qDebug("CDocumentOpener::Open refused: not a local file, path=%s", qUtf8Printable(CAddressText::Display(strPath)));
        return false;
    }
    if (!QFileInfo::exists(strLocal)) {
        qDebug("CDocumentOpener::Open QFileInfo::exists Fail path=%s", qUtf8Printable(strLocal));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strLocal))) {
        qDebug("CDocumentOpener::Open QDesktopServices::openUrl Fail path=%s", qUtf8Printable(strLocal));
        return false;
    }
    return true;
}
