#include "AddressText.h"

#include <QUrl>

QString CAddressText::Display(const QString& strAddress)
{
    const QUrl url(strAddress, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile() || url.host().isEmpty())
        return strAddress;
    if (url.userInfo().isEmpty())
        return strAddress;
    return url.toString(QUrl::RemoveUserInfo);
}
