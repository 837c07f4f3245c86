// How a network address is shown to a person or written to a log: never with its user name or
// password.
#pragma once

#include <QString>

class CAddressText
{
public:
    // The address without its user information ("rtsp://user:pw@host/x" -> "rtsp://host/x");
    // a text that is not an address with a scheme comes back as it is.
    static QString Display(const QString& strAddress);
};
