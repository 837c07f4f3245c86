// Whether a text names a file of this machine: the shell services below act on local files only.
#pragma once

#include <QString>

class CLocalPath
{
public:
    // The absolute path of a local file named by a path or a "file://" URL; false for a network
    // address (any other "scheme://", or a stream address holding "rtsp:") and for an empty text.
    static bool Resolve(const QString& strText, QString* pstrAbsolute);
};
