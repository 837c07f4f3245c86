// Takes the password out of a network address and puts it back, so that a saved address can keep
// its user name in the clear and its password protected on its own.
#pragma once

#include <QString>

class CAddressPassword
{
public:
    // "rtsp://user:pw@host/x" -> "rtsp://user@host/x" and "pw" (as written, percent escapes kept).
    // The user information ends at the last '@', so a password holding '@' comes out whole.
    // False, with both outputs untouched, for a text without a scheme, without user information
    // or with an empty password.
    static bool Split(const QString& strAddress, QString& strWithout, QString& strPassword);

    // The reverse of Split: Join(Split(a)) == a. False, strAddress untouched, when strWithout
    // carries no user information to put the password in.
    static bool Join(const QString& strWithout, const QString& strPassword, QString& strAddress);
};
