/*
 * Builds the names of snapshot files and creates those files on disk without opening one that
 * already exists. CreateFree and WriteNew both go through OpenFree, which tries the wanted path
 * and then its numbered variants with an exclusive create, and both return the name that was
 * really made. That name can differ from the one passed in, so callers must go on with the
 * returned path. A file whose write or close fails is unlinked again, and an empty string reports
 * the failure.
 */
#include "PictureFile.h"

#include "PlayHelper.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Variant 0 is the path itself. Otherwise the number goes before the last suffix: "a.jpeg" with n
// = 2 gives "a_2.jpeg", "a.tar.gz" gives "a.tar_2.gz", and "a" gives "a_2".
QString Variant(const QString& strPath, int n)
{
    if (n == 0) {
        return strPath;
    }
    const QFileInfo info(strPath);
    const QString strSuffix = info.suffix();
    const QString strStem = strSuffix.isEmpty() ? strPath : strPath.left(strPath.size() - strSuffix.size() - 1);
    return strSuffix.isEmpty() ? QStringLiteral("%1_%2").arg(strStem).arg(n)
                               : QStringLiteral("%1_%2.%3").arg(strStem).arg(n).arg(strSuffix);
}

// An exclusive create: fails with EEXIST rather than open a file that is there.
int OpenNew(const QString& strPath)
{
    const QByteArray baPath = QFile::encodeName(strPath);
    int fd = -1;
    do {
        // O_EXCL makes the test for an existing file and the creation one step, so two writers
        // cannot both get the same name.
        fd = ::open(baPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int OpenFree(const QString& strPath, QString* pstrMade)
{
    for (int n = 0; n <= CPictureFile::c_nMaxVariants; ++n) {
        const QString strTry = Variant(strPath, n);
        const int fd = OpenNew(strTry);
        if (fd >= 0) {
            *pstrMade = strTry;
            return fd;
        }
        // Only a taken name is worth another number; an error such as a missing folder or lacking
        // permission would meet every variant alike.
        if (errno != EEXIST) {
            qDebug().nospace() << "CPictureFile::OpenFree() open Fail errno=" << errno << " " << strerror(errno);
            return -1;
        }
    }
    return -1;
}

// write may take fewer bytes than asked, so the loop advances by what was accepted. With 10 bytes
// and a first write of 6, the second round offers the remaining 4.
bool WriteAll(int fd, const unsigned char* pData, qint64 nLen)
{
    while (nLen > 0) {
        const ssize_t n = ::write(fd, pData, size_t(nLen));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            qDebug().nospace() << "CPictureFile::WriteAll() write Fail errno=" << errno << " " << strerror(errno);
            return false;
        }
        pData += n;
        nLen -= n;
    }
    return true;
}

} // namespace

QString CPictureFile::MakePath(const QString& strFolder, const QDateTime& dtNow, int nSaveType)
{
    const QString strName = QStringLiteral("picture") + dtNow.toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) +
                            (nSaveType == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpeg"));
    return CPlayHelper::LinkFolderAndFileName(strFolder, strName);
}

QString CPictureFile::CreateFree(const QString& strPath)
{
    if (strPath.isEmpty()) {
        return QString();
    }
    QString strMade;
    // The descriptor is closed at once; the empty file stays behind and holds the name for whoever
    // fills it later.
    const int fd = OpenFree(strPath, &strMade);
    if (fd < 0) {
        return QString();
    }
    if (::close(fd) != 0) {
        ::unlink(QFile::encodeName(strMade).constData());
        return QString();
    }
    return strMade;
}

QString CPictureFile::WriteNew(const QString& strPath, const unsigned char* pData, qint64 nLen)
{
    if (strPath.isEmpty() || pData == nullptr || nLen <= 0) {
        return QString();
    }
    QString strMade;
    const int fd = OpenFree(strPath, &strMade);
    if (fd < 0) {
        return QString();
    }
    const bool bWritten = WriteAll(fd, pData, nLen);
    // close reports a write the file system could not finish (a full disk on a network mount).
    const bool bClosed = ::close(fd) == 0;
    if (!bWritten || !bClosed) {
        ::unlink(QFile::encodeName(strMade).constData());
        return QString();
    }
    return strMade;
}
