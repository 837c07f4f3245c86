/*
 * Cuts the user name and password out of an address by finding the scheme, then the host part,
 * then the '@' that ends the credentials.
 */
#include "AddressText.h"

#include <QRegularExpression>

namespace {

// "host", "host:554", "[::1]:554", or nothing: what may stand between "://" and the path.
bool IsHostAndPort(const QString& strAuthority)
{
    static const QRegularExpression c_reHostPort(QStringLiteral("^(\\[[0-9A-Fa-f:.]*\\]|[^:@\\[\\]]*)(:[0-9]*)?$"));
    return c_reHostPort.match(strAuthority).hasMatch();
}

} // namespace

QString CAddressText::Display(const QString& strAddress)
{
    static const QRegularExpression c_reScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QRegularExpressionMatch match = c_reScheme.match(strAddress);
    if (!match.hasMatch())
        return strAddress;
    const int nStart = match.capturedEnd();
    static const QRegularExpression c_reAuthorityEnd(QStringLiteral("[/?#]"));
    int nEnd = strAddress.indexOf(c_reAuthorityEnd, nStart);
    if (nEnd < 0)
        nEnd = strAddress.size();
    const QString strAuthority = strAddress.mid(nStart, nEnd - nStart);
    const int nAt = strAuthority.lastIndexOf(QLatin1Char('@'));
    if (nAt >= 0)
        return strAddress.left(nStart) + strAddress.mid(nStart + nAt + 1);
    const int nLastAt = strAddress.lastIndexOf(QLatin1Char('@'));
    if (nLastAt > nStart && !IsHostAndPort(strAuthority))
        return strAddress.left(nStart) + strAddress.mid(nLastAt + 1);
    return strAddress;
}
