// Protects the few secrets the programs must keep in the user's files (decryption keys, stream
// passwords): authenticated encryption with a random key that belongs to this user alone.
//
// The key is 32 random bytes in "<folder>/KeyProtect.key", mode 0600, made on the first Protect
// (written under a temporary name and linked into place, so no reader ever sees half a key and two
// programs starting together agree on one key). A protected text is the base64 of one version
// byte, the 24-byte nonce and the sealed bytes with their 16-byte tag.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

class CKeyProtect
{
public:
    // strKeyFolder holds the key file; callers pass CConfigLocation::UserConfigFolder().
    explicit CKeyProtect(const QString& strKeyFolder);
    ~CKeyProtect();
    CKeyProtect(const CKeyProtect&) = delete;
    CKeyProtect& operator=(const CKeyProtect&) = delete;

    // baPlain sealed with this user's key, as base64 text. Makes the key file when there is none.
    // False, with strProtected untouched and nothing left on disk, when the key can be neither
    // read nor made.
    bool Protect(const QByteArray& baPlain, QString& strProtected);

    // The bytes a Protect with the same key sealed. False, with baPlain untouched, for a text that
    // is not base64, was changed or cut, or was sealed with another key. Never makes a key file.
    bool Unprotect(const QString& strProtected, QByteArray& baPlain);

    // The key file's path.
    QString KeyFilePath() const;

private:
    enum KeyState { KEY_READ, KEY_MISSING, KEY_BROKEN };

    bool EnsureKey(bool bCreate);
    KeyState ReadKeyFile();
    bool CreateKeyFile();

    QString m_strKeyFolder;
    std::array<unsigned char, 32> m_key{};
    bool m_bHaveKey = false;
};
