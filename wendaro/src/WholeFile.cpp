#include "WholeFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CWholeFile::ReadResult CWholeFile::Read(const QString& strPath, qint64 nMaxBytes, QByteArray* pData)
{
    pData->clear();
    if (nMaxBytes > qint64(INT_MAX) - 1) {
        nMaxBytes = qint64(INT_MAX) - 1; // what one QByteArray holds
    }
    const QByteArray baName = QFile::encodeName(strPath);
    // Non-blocking, so that opening a named pipe without a writer returns at once; the type is
    // then checked on the open descriptor, so the file cannot be swapped between check and read.
    const int nFd = ::open(baName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (nFd < 0) {
        return errno == ENOENT ? READ_MISSING : READ_FAILED;
    }
    struct stat st;
    ReadResult eResult = READ_OK;
    if (::fstat(nFd, &st) != 0) {
        eResult = READ_FAILED;
    } else if (!S_ISREG(st.st_mode)) {
        eResult = READ_NOT_REGULAR;
    } else if (st.st_size > nMaxBytes) {
        eResult = READ_TOO_LARGE;
    }
    if (eResult == READ_OK) {
        pData->resize(int(st.st_size));
        qint64 nDone = 0;
        // A file that grows while it is read still stops at the limit: one byte more is asked for
        // to see it.
        QByteArray baMore(1, '\0');
        while (nDone < st.st_size) {
            const ssize_t n = ::read(nFd, pData->data() + nDone, size_t(st.st_size - nDone));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            nDone += n;
        }
        if (nDone < st.st_size) {
            eResult = READ_FAILED;
        } else if (::read(nFd, baMore.data(), 1) > 0) {
            eResult = READ_TOO_LARGE;
        }
    }
    if (eResult == READ_FAILED) {
        qDebug() << "CWholeFile::Read() read Fail" << strPath << strerror(errno);
    }
    ::close(nFd);
    if (eResult != READ_OK) {
        pData->clear();
    }
    return eResult;
}

bool CWholeFile::Write(const QString& strPath, const QByteArray& baData, const char* pszCaller)
{
    const QFileInfo info(strPath);
    if (info.exists() && !info.isFile()) {
        qDebug() << pszCaller << "CWholeFile::Write() not a regular file" << strPath;
        return false;
    }
    QSaveFile file(strPath);
    // Unbuffered: a buffered write only copies the bytes and the failure comes at the flush, where
    // the file device does not always report it to the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qDebug() << pszCaller << "CWholeFile::Write() QSaveFile::open Fail" << strPath << file.errorString();
        return false;
    }
    if (file.write(baData) != baData.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        qDebug() << pszCaller << "CWholeFile::Write() QSaveFile::write Fail" << strPath << file.errorString();
        file.cancelWriting();
        return false;
    }
    // The disk may still refuse the blocks it promised (delayed allocation): the sync tells.
    if (::fsync(file.handle()) != 0) {
        qDebug() << pszCaller << "CWholeFile::Write() fsync Fail" << strPath << strerror(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qDebug() << pszCaller << "CWholeFile::Write() QSaveFile::commit Fail" << strPath << file.errorString();
        return false;
    }
    return true;
}
