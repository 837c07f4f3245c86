// Picture files of snapshots and series: their names, and writing them without ever replacing a
// file that is already there.
#pragma once

#include <QDateTime>
#include <QString>

class CPictureFile
{
public:
    // "picture" + date and time to the millisecond + ".bmp" (save type 0) or ".jpeg" (any other),
    // joined to the folder.
    static QString MakePath(const QString& strFolder, const QDateTime& dtNow, int nSaveType);
    // Creates an empty file under strPath, or when that name is taken under the first free
    // "<name>_<n>.<ext>" (n from 1), so that nobody else's file is written over. The name made,
    // or "" when no file can be created there.
    static QString CreateFree(const QString& strPath);
    // Writes nLen bytes into a new file under strPath or its first free variant (CreateFree). A
    // short or failed write removes what was written. The path written, or "" on failure.
    static QString WriteNew(const QString& strPath, const unsigned char* pData, qint64 nLen);

    static constexpr int c_nMaxVariants = 9999;
};
