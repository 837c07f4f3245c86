/*
 * Seals and opens short secrets with a per-user key kept in a file. Protect and Unprotect both go
 * through EnsureKey, which reads the key file once and then keeps the key in memory until the
 * destructor wipes it. Only Protect may create a missing key; a key file that exists but cannot be
 * used stops both. Creation writes and syncs a temporary file first and then gives it the final
 * name without replacing one that is there, so the first program to get that far decides the key.
 */
#include "KeyProtect.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(crypto_secretbox_KEYBYTES == 32, "the key file holds a secretbox key");

namespace {

const char kBlobVersion = 1;
const int kHeaderSize = 1 + crypto_secretbox_NONCEBYTES;
// 1 + 24 + 16 = 41 bytes, the size of a blob that seals an empty text; anything shorter has been
// cut.
const int kMinBlobSize = kHeaderSize + crypto_secretbox_MACBYTES;

bool SodiumReady()
{
    // Initialised once per process, on first use; a failure is remembered too. sodium_init returns
    // 1 when the library was ready already, hence >= 0.
    static const bool s_bReady = sodium_init() >= 0;
    return s_bReady;
}

bool WriteAll(int fd, const unsigned char* pData, size_t nSize)
{
    // write may take fewer bytes than asked, so the loop moves on by what was taken; a signal
    // (EINTR) only repeats the call.
    while (nSize > 0) {
        const ssize_t nDone = ::write(fd, pData, nSize);
        if (nDone < 0 && errno == EINTR) {
            continue;
        }
        if (nDone <= 0) {
            return false;
        }
        pData += nDone;
        nSize -= static_cast<size_t>(nDone);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* pData, size_t nSize)
{
    while (nSize > 0) {
        const ssize_t nDone = ::read(fd, pData, nSize);
        if (nDone < 0 && errno == EINTR) {
            continue;
        }
        // 0 is the end of the file: fewer bytes than asked for count as failure, never as a short
        // key.
        if (nDone <= 0) {
            return false;
        }
        pData += nDone;
        nSize -= static_cast<size_t>(nDone);
    }
    return true;
}

// Puts a finished temporary file under its final name unless that name exists already.
// EEXIST tells the caller that another program made the key first.
int LinkIntoPlace(const QByteArray& baTemp, const QByteArray& baFinal)
{
    if (::link(baTemp.constData(), baFinal.constData()) == 0) {
        return 0;
    }
    const int nLinkErr = errno;
    // Only errors that can mean "no hard links here" go on to the rename. Others, EEXIST among
    // them, go straight back to the caller.
    if (nLinkErr != EPERM && nLinkErr != EOPNOTSUPP && nLinkErr != ENOSYS) {
        return nLinkErr;
    }
    // A file system without hard links: a rename that refuses to replace.
    if (::renameat2(AT_FDCWD, baTemp.constData(), AT_FDCWD, baFinal.constData(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    return errno;
}

// Syncing the folder makes the new name itself survive a crash. It is best effort: the key file is
// already in place, so a failure is not reported.
void SyncFolder(const QByteArray& baFolder)
{
    const int fd = ::open(baFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CKeyProtect::CKeyProtect(const QString& strKeyFolder)
    : m_strKeyFolder(strKeyFolder)
{
}

CKeyProtect::~CKeyProtect()
{
    // sodium_memzero is used because a plain memset before the object goes could be optimised
    // away.
    sodium_memzero(m_key.data(), m_key.size());
}

QString CKeyProtect::KeyFilePath() const
{
    return QDir(m_strKeyFolder).filePath(QStringLiteral("KeyProtect.key"));
}

bool CKeyProtect::Protect(const QByteArray& baPlain, QString& strProtected)
{
    if (!EnsureKey(true)) {
        return false;
    }
    // For a 5-byte text the blob has 46 bytes: the version at 0, the nonce at 1 to 24, the tag and
    // sealed text at 25 to 45.
    QByteArray baBlob(kMinBlobSize + baPlain.size(), '\0');
    unsigned char* pBlob = reinterpret_cast<unsigned char*>(baBlob.data());
    pBlob[0] = static_cast<unsigned char>(kBlobVersion);
    // Each call needs a fresh nonce: repeating one under the same key would break the encryption.
    // Sealing the same text twice therefore gives different results.
    randombytes_buf(pBlob + 1, crypto_secretbox_NONCEBYTES);
    if (crypto_secretbox_easy(pBlob + kHeaderSize, reinterpret_cast<const unsigned char*>(baPlain.constData()),
                              static_cast<unsigned long long>(baPlain.size()), pBlob + 1, m_key.data())
        != 0) {
        qDebug() << "CKeyProtect::Protect() crypto_secretbox_easy Fail";
        return false;
    }
    strProtected = QString::fromLatin1(baBlob.toBase64());
    return true;
}

bool CKeyProtect::Unprotect(const QString& strProtected, QByteArray& baPlain)
{
    // Without the abort flag Qt skips invalid characters and decodes the rest, so a damaged text
    // would get past this step.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        strProtected.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return false;
    }
    const QByteArray& baBlob = decoded.decoded;
    // The size test also keeps the subtraction below from going negative. Both tests come before
    // the key is touched, so a malformed text costs no file access.
    if (baBlob.size() < kMinBlobSize || baBlob.at(0) != kBlobVersion) {
        return false;
    }
    if (!EnsureKey(false)) {
        return false;
    }
    const unsigned char* pBlob = reinterpret_cast<const unsigned char*>(baBlob.constData());
    QByteArray baOpened(baBlob.size() - kMinBlobSize, '\0');
    // The length passed includes the tag, which is checked before anything is decrypted. The
    // result goes to a local buffer so that baPlain changes only on success.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(baOpened.data()), pBlob + kHeaderSize,
                                   static_cast<unsigned long long>(baBlob.size() - kHeaderSize), pBlob + 1,
                                   m_key.data())
        != 0) {
        return false;
    }
    baPlain = baOpened;
    return true;
}

bool CKeyProtect::EnsureKey(bool bCreate)
{
    if (m_bHaveKey) {
        return true;
    }
    if (!SodiumReady()) {
        qDebug() << "CKeyProtect::EnsureKey() sodium_init Fail";
        return false;
    }
    switch (ReadKeyFile()) {
    case KEY_READ:
        return true;
    case KEY_BROKEN:
        // Never replaced: what it protected may still be wanted once it is repaired.
        return false;
    case KEY_MISSING:
        break;
    }
    return bCreate && CreateKeyFile();
}

CKeyProtect::KeyState CKeyProtect::ReadKeyFile()
{
    const QByteArray baPath = QFile::encodeName(KeyFilePath());
    // O_NOFOLLOW makes a symbolic link under the key's name fail to open, which ends as
    // KEY_BROKEN, not KEY_MISSING.
    const int fd = ::open(baPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return KEY_MISSING;
        }
        qDebug() << "CKeyProtect::ReadKeyFile() open Fail" << KeyFilePath() << std::strerror(errno);
        return KEY_BROKEN;
    }
    struct stat st {};
    // Broken until proven otherwise: each failing branch below just logs and leaves this value.
    // The checks use the open descriptor, so they describe the very file that is read.
    KeyState eState = KEY_BROKEN;
    if (::fstat(fd, &st) != 0) {
        qDebug() << "CKeyProtect::ReadKeyFile() fstat Fail" << KeyFilePath() << std::strerror(errno);
    } else if (!S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(m_key.size()) || st.st_uid != ::geteuid()) {
        // Another user's key would be a key somebody else knows.
        qDebug() << "CKeyProtect::ReadKeyFile() refused: not a key file of this user" << KeyFilePath();
    } else if (!ReadAll(fd, m_key.data(), m_key.size())) {
        qDebug() << "CKeyProtect::ReadKeyFile() read Fail" << KeyFilePath() << std::strerror(errno);
    } else {
        m_bHaveKey = true;
        eState = KEY_READ;
    }
    ::close(fd);
    // A read that failed halfway may have left part of a key in m_key.
    if (!m_bHaveKey) {
        sodium_memzero(m_key.data(), m_key.size());
    }
    return eState;
}

bool CKeyProtect::CreateKeyFile()
{
    if (!QDir().mkpath(m_strKeyFolder)) {
        qDebug() << "CKeyProtect::CreateKeyFile() QDir::mkpath Fail" << m_strKeyFolder;
        return false;
    }
    const QByteArray baFinal = QFile::encodeName(KeyFilePath());
    // The temporary file sits in the key's own folder because neither a link nor a rename can
    // cross file systems.
    QByteArray baTemp = QFile::encodeName(QDir(m_strKeyFolder).filePath(QStringLiteral(".KeyProtect.key.XXXXXX")));
    // mkostemp makes the file with mode 0600 and a name nobody else holds.
    const int fd = ::mkostemp(baTemp.data(), O_CLOEXEC);
    if (fd < 0) {
        qDebug() << "CKeyProtect::CreateKeyFile() mkostemp Fail" << m_strKeyFolder << std::strerror(errno);
        return false;
    }
    std::array<unsigned char, 32> newKey{};
    randombytes_buf(newKey.data(), newKey.size());
    // The steps stop at the first failure. The sync comes before the link so that the final name
    // does not appear ahead of the key's bytes on disk.
    bool bWritten = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, newKey.data(), newKey.size())
                    && ::fsync(fd) == 0;
    // Saved now because close may change errno.
    const int nWriteErr = errno;
    // close stands first so that it runs even after a failed write.
    bWritten = (::close(fd) == 0) && bWritten;
    if (!bWritten) {
        qDebug() << "CKeyProtect::CreateKeyFile() write Fail" << m_strKeyFolder << std::strerror(nWriteErr);
        ::unlink(baTemp.constData());
        sodium_memzero(newKey.data(), newKey.size());
        return false;
    }
    // The temporary name is removed whatever the outcome: after a link the file lives on under its
    // final name, and after a rename there is nothing left to remove.
    const int nLinkErr = LinkIntoPlace(baTemp, baFinal);
    ::unlink(baTemp.constData());
    if (nLinkErr == 0) {
        SyncFolder(QFile::encodeName(m_strKeyFolder));
        m_key = newKey;
        m_bHaveKey = true;
    }
    sodium_memzero(newKey.data(), newKey.size());
    if (nLinkErr == EEXIST) {
        // Another program made the key meanwhile: that one is the user's key.
        return ReadKeyFile() == KEY_READ;
    }
    if (nLinkErr != 0) {
        qDebug() << "CKeyProtect::CreateKeyFile() link Fail" << KeyFilePath() << std::strerror(nLinkErr);
    }
    return m_bHaveKey;
}
