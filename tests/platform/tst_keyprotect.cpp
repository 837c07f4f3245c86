// Protected secrets: they come back exactly, anything changed or foreign is refused, the key file is
// the user's alone and lasts, and a folder that cannot take the key leaves no trace.
#include "ChildRun.h"
#include "KeyProtect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <vector>

namespace {

const QByteArray kSentinel("untouched");

enum Damage { DAMAGE_FLIP, DAMAGE_KEEP, DAMAGE_TEXT, DAMAGE_FOREIGN };

QStringList EntriesOf(const QString& strFolder)
{
    return QDir(strFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A protected text with its decoded bytes changed by f.
QString Tampered(const QString& strProtected, const std::function<void(QByteArray&)>& f)
{
    QByteArray baBlob = QByteArray::fromBase64(strProtected.toLatin1());
    f(baBlob);
    return QString::fromLatin1(baBlob.toBase64());
}

} // namespace

class TstKeyProtect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void keyFileMadePrivateAndReused();
    void programsStartingTogetherShareOneKey();
    void unprotectMakesNoKeyFile();
    void brokenKeyFileIsNeverReplaced_data();
    void brokenKeyFileIsNeverReplaced();
    void unwritableFolderFailsCleanly_data();
    void unwritableFolderFailsCleanly();

private:
    QTemporaryDir m_home;
};

void TstKeyProtect::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

void TstKeyProtect::roundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("1 byte") << QByteArray("k");
    QTest::newRow("16 bytes") << QByteArray("0123456789abcdef");
    QTest::newRow("64 bytes") << QByteArray(64, 'x');
    QTest::newRow("non-ASCII text") << QString::fromUtf8("密钥ключ€ü").toUtf8();
    QTest::newRow("zero bytes inside") << QByteArray("a\0b\0\0c", 6);
    QTest::newRow("empty") << QByteArray();
}

void TstKeyProtect::roundTrip()
{
    QFETCH(QByteArray, plain);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CKeyProtect protect(dir.path());

    QString strFirst;
    QString strSecond;
    QVERIFY(protect.Protect(plain, strFirst));
    QVERIFY(protect.Protect(plain, strSecond));
    // A fresh nonce each time: equal keys do not show as equal texts.
    QVERIFY(strFirst != strSecond);
    if (plain.size() > 1) {
        QVERIFY(!QByteArray::fromBase64(strFirst.toLatin1()).contains(plain));
    }
    QCOMPARE(QByteArray::fromBase64(strFirst.toLatin1()).size(), 1 + 24 + 16 + plain.size());

    QByteArray baBack = kSentinel;
    QVERIFY(protect.Unprotect(strFirst, baBack));
    QCOMPARE(baBack, plain);
    baBack = kSentinel;
    QVERIFY(protect.Unprotect(strSecond, baBack));
    QCOMPARE(baBack, plain);
}

// The protected text of a 16-byte key is 57 bytes: version, 24 nonce, 16 tag, 16 sealed.
void TstKeyProtect::refused_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<int>("at");
    QTest::newRow("version byte changed") << int(DAMAGE_FLIP) << 0;
    QTest::newRow("nonce changed") << int(DAMAGE_FLIP) << 5;
    QTest::newRow("tag changed") << int(DAMAGE_FLIP) << 30;
    QTest::newRow("last sealed byte changed") << int(DAMAGE_FLIP) << 56;
    QTest::newRow("last byte cut") << int(DAMAGE_KEEP) << 56;
    QTest::newRow("cut to the header") << int(DAMAGE_KEEP) << 25;
    QTest::newRow("cut to one byte") << int(DAMAGE_KEEP) << 1;
    QTest::newRow("empty text") << int(DAMAGE_TEXT) << 0;
    QTest::newRow("not base64") << int(DAMAGE_TEXT) << 1;
    QTest::newRow("base64 with a stray character") << int(DAMAGE_TEXT) << 2;
    QTest::newRow("another user's key") << int(DAMAGE_FOREIGN) << 0;
}

void TstKeyProtect::refused()
{
    QFETCH(int, damage);
    QFETCH(int, at);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CKeyProtect protect(dir.path());
    const QByteArray baPlain("0123456789abcdef");
    QString strGood;
    QVERIFY(protect.Protect(baPlain, strGood));
    QCOMPARE(QByteArray::fromBase64(strGood.toLatin1()).size(), 57);

    QString strBad;
    switch (damage) {
    case DAMAGE_FLIP:
        strBad = Tampered(strGood, [at](QByteArray& ba) { ba[at] = char(ba.at(at) ^ 0x01); });
        break;
    case DAMAGE_KEEP:
        strBad = Tampered(strGood, [at](QByteArray& ba) { ba.truncate(at); });
        break;
    case DAMAGE_TEXT: {
        const QStringList texts{QString(), QStringLiteral("not a protected key!"),
                                strGood.left(8) + QStringLiteral("*") + strGood.mid(8)};
        strBad = texts.at(at);
        break;
    }
    case DAMAGE_FOREIGN: {
        QTemporaryDir otherDir;
        QVERIFY(otherDir.isValid());
        QVERIFY(CKeyProtect(otherDir.path()).Protect(baPlain, strBad));
        break;
    }
    }
    QVERIFY(strBad != strGood);
    QByteArray baBack = kSentinel;
    QVERIFY(!protect.Unprotect(strBad, baBack));
    QCOMPARE(baBack, kSentinel);
    // The good text still opens afterwards.
    QVERIFY(protect.Unprotect(strGood, baBack));
    QCOMPARE(baBack, baPlain);
}

void TstKeyProtect::keyFileMadePrivateAndReused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder may not exist yet, as on a first start.
    const QString strFolder = dir.filePath(QStringLiteral("config/Zentravo"));
    QString strProtected;
    {
        CKeyProtect protect(strFolder);
        QVERIFY(protect.Protect(QByteArrayLiteral("secret"), strProtected));
        QCOMPARE(protect.KeyFilePath(), strFolder + QStringLiteral("/KeyProtect.key"));
    }
    const QString strKeyFile = strFolder + QStringLiteral("/KeyProtect.key");
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(strKeyFile).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(int(st.st_mode & 07777), 0600);
    QCOMPARE(qint64(st.st_size), qint64(32));
    // Only the key itself: no temporary file left behind.
    QCOMPARE(EntriesOf(strFolder), QStringList{QStringLiteral("KeyProtect.key")});
    const QByteArray baKey = ReadBytes(strKeyFile);

    // The next run reads the same key and writes nothing.
    CKeyProtect nextRun(strFolder);
    QByteArray baBack;
    QVERIFY(nextRun.Unprotect(strProtected, baBack));
    QCOMPARE(baBack, QByteArrayLiteral("secret"));
    QString strAgain;
    QVERIFY(nextRun.Protect(QByteArrayLiteral("more"), strAgain));
    QCOMPARE(ReadBytes(strKeyFile), baKey);
    QCOMPARE(EntriesOf(strFolder), QStringList{QStringLiteral("KeyProtect.key")});
}

// Several programs making the key at once: every one of them ends up with the key that stays.
void TstKeyProtect::programsStartingTogetherShareOneKey()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFolder = dir.filePath(QStringLiteral("keys"));
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(StartChild(
            [strFolder, &dir, i] {
                QString strProtected;
                const bool bDone = CKeyProtect(strFolder).Protect(QByteArray::number(i), strProtected);
                QFile out(dir.filePath(QStringLiteral("blob%1").arg(i)));
                const bool bSaved = out.open(QIODevice::WriteOnly) && out.write(strProtected.toLatin1()) > 0 && out.flush();
                return bDone && bSaved ? 0 : 1;
            },
            ChildLimits{false, -1}));
    }
    for (pid_t pid : children) {
        QCOMPARE(WaitChild(pid), 0);
    }
    CKeyProtect protect(strFolder);
    for (int i = 0; i < 6; ++i) {
        QByteArray baBack;
        QVERIFY2(protect.Unprotect(QString::fromLatin1(ReadBytes(dir.filePath(QStringLiteral("blob%1").arg(i)))), baBack),
                 qPrintable(QString::number(i)));
        QCOMPARE(baBack, QByteArray::number(i));
    }
    QCOMPARE(EntriesOf(strFolder), QStringList{QStringLiteral("KeyProtect.key")});
}

void TstKeyProtect::unprotectMakesNoKeyFile()
{
    QTemporaryDir source;
    QTemporaryDir empty;
    QVERIFY(source.isValid() && empty.isValid());
    QString strProtected;
    QVERIFY(CKeyProtect(source.path()).Protect(QByteArrayLiteral("secret"), strProtected));
    QByteArray baBack = kSentinel;
    QVERIFY(!CKeyProtect(empty.path()).Unprotect(strProtected, baBack));
    QCOMPARE(baBack, kSentinel);
    QVERIFY(EntriesOf(empty.path()).isEmpty());
}

void TstKeyProtect::brokenKeyFileIsNeverReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    QTest::newRow("short key file") << QByteArray(31, 'k') << false;
    QTest::newRow("long key file") << QByteArray(33, 'k') << false;
    QTest::newRow("empty key file") << QByteArray() << false;
    QTest::newRow("a folder in its place") << QByteArray() << true;
}

void TstKeyProtect::brokenKeyFileIsNeverReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strKeyFile = dir.filePath(QStringLiteral("KeyProtect.key"));
    if (folder) {
        QVERIFY(QDir().mkdir(strKeyFile));
    } else {
        QFile file(strKeyFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    CKeyProtect protect(dir.path());
    QString strProtected = QString::fromLatin1(kSentinel);
    QVERIFY(!protect.Protect(QByteArrayLiteral("secret"), strProtected));
    QCOMPARE(strProtected, QString::fromLatin1(kSentinel));
    QCOMPARE(EntriesOf(dir.path()), QStringList{QStringLiteral("KeyProtect.key")});
    QCOMPARE(QFileInfo(strKeyFile).isDir(), folder);
    if (!folder) {
        QCOMPARE(ReadBytes(strKeyFile), content);
    }
}

void TstKeyProtect::unwritableFolderFailsCleanly_data()
{
    QTest::addColumn<bool>("underFile");
    QTest::newRow("folder below a regular file") << true;
    QTest::newRow("read-only folder") << false;
}

void TstKeyProtect::unwritableFolderFailsCleanly()
{
    QFETCH(bool, underFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The child runs without root's rights: it must be able to reach the folder, not write into it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QString strFolder;
    if (underFile) {
        const QString strFile = dir.filePath(QStringLiteral("plain-file"));
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        strFolder = strFile + QStringLiteral("/Zentravo");
    } else {
        strFolder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(strFolder));
        QVERIFY(QFile::setPermissions(strFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther));
    }
    const QStringList before = EntriesOf(dir.path());

    const int nCode = RunInChild([strFolder] {
        CKeyProtect protect(strFolder);
        QString strProtected = QStringLiteral("untouched");
        if (protect.Protect(QByteArrayLiteral("secret"), strProtected)) {
            return 1;
        }
        return strProtected == QStringLiteral("untouched") ? 0 : 2;
    });
    QCOMPARE(nCode, 0);
    QCOMPARE(EntriesOf(dir.path()), before);
    if (!underFile) {
        QVERIFY(EntriesOf(strFolder).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstKeyProtect)
#include "tst_keyprotect.moc"
