// How a network address is shown to a person or written to a log: never with its user name or
// password.
#pragma once

#include <QString>

class CAddressText
{
public:
    // The address without its user information ("rtsp://user:pw@host/x" -> "rtsp://host/x"), the
    // rest as it was typed. The user information runs to the last '@' before the first '/', '?'
    // or '#', as the stream client reads it; a password holding one of those three is cut too,
    // since what stands before it then does not read as a host and port. A text that is not an
    // address with a scheme comes back as it is.
    static QString Display(const QString& strAddress);
};
