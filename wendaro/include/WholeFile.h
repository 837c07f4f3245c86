// Small configuration files, read within bounds and written whole or not at all.
#pragma once

#include "WendaroGlobal.h"

#include <QByteArray>
#include <QString>

class WENDARO_EXPORT CWholeFile
{
public:
    // What a bounded read found.
    enum ReadResult {
        READ_OK,          // the whole file is in the bytes
        READ_MISSING,     // no file of that name
        READ_NOT_REGULAR, // a folder, named pipe, device or socket: refused before any byte is read
        READ_TOO_LARGE,   // more than the limit: not read
        READ_FAILED       // it exists but could not be read (permissions, an I/O error)
    };

    // The size limit of a configuration file: a few MiB is far beyond any real one.
    static const qint64 kMaxConfigBytes = 4 * 1024 * 1024;

    // Reads the whole file if it is a regular file of at most nMaxBytes. Never blocks on a named
    // pipe (the file is opened non-blocking and checked before it is read).
    static ReadResult Read(const QString& strPath, qint64 nMaxBytes, QByteArray* pData);

    // Replaces strPath by baData through a temporary file beside it: every write, the flush and
    // the sync to disk are checked before the new file takes the name, so on a full or failing
    // disk the old file stays as it was, nothing is left behind and the result is false. An
    // existing path that is not a regular file is refused. pszCaller names the caller in the log.
    static bool Write(const QString& strPath, const QByteArray& baData, const char* pszCaller);
};
