/*
 * Cuts and joins the address by character position, without decoding anything, so Join can restore
 * exactly what Split removed. Both look for the last '@' behind the scheme.
 */
#include "AddressPassword.h"

#include <QRegularExpression>

namespace {

// Where the part after "scheme://" starts; -1 when the text is not an address with a scheme.
int AuthorityStart(const QString& strAddress)
{
    static const QRegularExpression s_scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://"));
    const QRegularExpressionMatch match = s_scheme.match(strAddress);
    return match.hasMatch() ? match.capturedEnd() : -1;
}

} // namespace

bool CAddressPassword::Split(const QString& strAddress, QString& strWithout, QString& strPassword)
{
    const int nStart = AuthorityStart(strAddress);
    if (nStart < 0) {
        return false;
    }
    const int nAt = strAddress.lastIndexOf(QLatin1Char('@'));
    // Searching from nStart skips the scheme's own colon, and taking the first one keeps a
    // password such as "a:b" whole.
    const int nColon = strAddress.indexOf(QLatin1Char(':'), nStart);
    if (nAt < nStart || nColon < 0 || nColon + 1 >= nAt) {
        return false;
    }
    strPassword = strAddress.mid(nColon + 1, nAt - nColon - 1);
    strWithout = strAddress.left(nColon) + strAddress.mid(nAt);
    return true;
}

bool CAddressPassword::Join(const QString& strWithout, const QString& strPassword, QString& strAddress)
{
    const int nStart = AuthorityStart(strWithout);
    const int nAt = strWithout.lastIndexOf(QLatin1Char('@'));
    if (nStart < 0 || nAt < nStart) {
        return false;
    }
    strAddress = strWithout.left(nAt) + QLatin1Char(':') + strPassword + strWithout.mid(nAt);
    return true;
}
