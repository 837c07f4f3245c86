// "Show in folder" against a real session bus: the test runs under its own dbus-run-session and
// puts its own org.freedesktop.FileManager1 on the bus, on a second connection served by a thread
// of its own (the call under test blocks the main thread). The desktop's fallback is caught by a
// handler for "file" URLs, so no program is ever started.
#include "FolderView.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

namespace {

const char c_szService[] = "org.freedesktop.FileManager1";
const char c_szObject[] = "/org/freedesktop/FileManager1";

} // namespace

// The file manager's side of the bus, as a desktop's file manager offers it.
class CFileManagerStandIn : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    enum Answer
    {
        ANSWER_SHOWN,
        ANSWER_ERROR, // the file manager could not show it
        ANSWER_NONE   // the file manager hangs
    };
    void SetAnswer(Answer eAnswer) { m_nAnswer.storeRelease(eAnswer); }
    QList<QStringList> TakeCalls()
    {
        QMutexLocker locker(&m_mutex);
        QList<QStringList> listCalls;
        listCalls.swap(m_listCalls);
        return listCalls;
    }

public slots:
    Q_SCRIPTABLE void ShowItems(const QStringList& listUris, const QString& strStartupId)
    {
        Q_UNUSED(strStartupId);
        {
            QMutexLocker locker(&m_mutex);
            m_listCalls << listUris;
        }
        if (m_nAnswer.loadAcquire() == ANSWER_ERROR) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show the item"));
        } else if (m_nAnswer.loadAcquire() == ANSWER_NONE) {
            setDelayedReply(true); // and never answer
        }
    }

private:
    QMutex m_mutex;
    QList<QStringList> m_listCalls;
    QAtomicInt m_nAnswer{ANSWER_SHOWN};
};

// What the desktop was asked to open.
class CUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> m_listOpened;
public slots:
    void Open(const QUrl& url) { m_listOpened << url; }
};

class TstFolderView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void fileManagerShowsTheFile_data();
    void fileManagerShowsTheFile();
    void folderOpensWithoutFileManager_data();
    void folderOpensWithoutFileManager();
    void networkAddressesAndMissingFilesRefused_data();
    void networkAddressesAndMissingFilesRefused();

private:
    bool PutFileManagerOnBus(bool bOn);
    QString MakeFile(const QString& strName);

    QTemporaryDir m_dirTemp;
    QThread m_threadFileManager;
    CFileManagerStandIn* m_pFileManager = nullptr;
    CUrlRecorder m_recorder;
    QDBusConnection m_busFileManager{QString()};
};

void TstFolderView::initTestCase()
{
    QVERIFY(m_dirTemp.isValid());
    // Never the desktop's own bus: the test must run under dbus-run-session.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    m_busFileManager = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("zen_file_manager"));
    QVERIFY(m_busFileManager.isConnected());
    m_pFileManager = new CFileManagerStandIn;
    m_pFileManager->moveToThread(&m_threadFileManager);
    m_threadFileManager.start();
    QVERIFY(m_busFileManager.registerObject(QLatin1String(c_szObject), m_pFileManager,
                                            QDBusConnection::ExportScriptableSlots));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_recorder, "Open");
}

void TstFolderView::init()
{
    QVERIFY(PutFileManagerOnBus(true));
    m_pFileManager->SetAnswer(CFileManagerStandIn::ANSWER_SHOWN);
    m_pFileManager->TakeCalls();
    m_recorder.m_listOpened.clear();
}

void TstFolderView::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_busFileManager.unregisterObject(QLatin1String(c_szObject));
    m_threadFileManager.quit();
    m_threadFileManager.wait();
    delete m_pFileManager;
    QDBusConnection::disconnectFromBus(QStringLiteral("zen_file_manager"));
}

bool TstFolderView::PutFileManagerOnBus(bool bOn)
{
    QDBusConnectionInterface* pBus = QDBusConnection::sessionBus().interface();
    const bool bThere = pBus->isServiceRegistered(QLatin1String(c_szService));
    if (bOn && !bThere) {
        return m_busFileManager.registerService(QLatin1String(c_szService));
    }
    if (!bOn && bThere) {
        return m_busFileManager.unregisterService(QLatin1String(c_szService))
               && !pBus->isServiceRegistered(QLatin1String(c_szService));
    }
    return true;
}

QString TstFolderView::MakeFile(const QString& strName)
{
    QFile file(m_dirTemp.filePath(strName));
    if (!file.open(QIODevice::WriteOnly) || file.write("x", 1) != 1) {
        return QString();
    }
    return file.fileName();
}

void TstFolderView::fileManagerShowsTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asFileUrl");
    QTest::newRow("plain name") << "clip.mp4" << false;
    QTest::newRow("blank, quote and non-ASCII") << QString::fromUtf8("a b \"c\" 录像 é.mp4") << false;
    QTest::newRow("percent and hash") << "100% #1.mp4" << false;
    QTest::newRow("given as a file URL") << "by url.mp4" << true;
}

// One call, with the file's URI, percent-encoded as file managers expect; nothing else opened.
void TstFolderView::fileManagerShowsTheFile()
{
    QFETCH(QString, name);
    QFETCH(bool, asFileUrl);
    const QString strPath = MakeFile(name);
    QVERIFY(!strPath.isEmpty());
    const QString strGiven = asFileUrl ? QUrl::fromLocalFile(strPath).toString() : strPath;
    QVERIFY(CFolderView::ShowItem(strGiven));
    const QList<QStringList> listCalls = m_pFileManager->TakeCalls();
    QCOMPARE(listCalls.size(), 1);
    QCOMPARE(listCalls.first(), QStringList{QString::fromLatin1(QUrl::fromLocalFile(strPath).toEncoded())});
    QVERIFY(QUrl(listCalls.first().first()).isLocalFile());
    QCOMPARE(QUrl(listCalls.first().first()).toLocalFile(), strPath);
    QVERIFY(m_recorder.m_listOpened.isEmpty());
}

void TstFolderView::folderOpensWithoutFileManager_data()
{
    QTest::addColumn<bool>("onBus");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("calls");
    QTest::newRow("no file manager on the bus") << false << int(CFileManagerStandIn::ANSWER_SHOWN) << 0;
    QTest::newRow("file manager fails") << true << int(CFileManagerStandIn::ANSWER_ERROR) << 1;
    QTest::newRow("file manager never answers") << true << int(CFileManagerStandIn::ANSWER_NONE) << 1;
}

// The file's folder is opened instead, within the call's time limit.
void TstFolderView::folderOpensWithoutFileManager()
{
    QFETCH(bool, onBus);
    QFETCH(int, answer);
    QFETCH(int, calls);
    QVERIFY(PutFileManagerOnBus(onBus));
    m_pFileManager->SetAnswer(CFileManagerStandIn::Answer(answer));
    const QString strPath = MakeFile(QString::fromUtf8("snap 快照.jpeg"));
    QVERIFY(!strPath.isEmpty());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(CFolderView::ShowItem(strPath));
    QVERIFY(timer.elapsed() < CFolderView::c_nShowItemsTimeoutMs + 3000);
    QCOMPARE(m_pFileManager->TakeCalls().size(), calls);
    QCOMPARE(m_recorder.m_listOpened, QList<QUrl>{QUrl::fromLocalFile(m_dirTemp.path())});
}

void TstFolderView::networkAddressesAndMissingFilesRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("stream address") << "rtsp://127.0.0.1:8554/live";
    QTest::newRow("stream address with password") << "RTSP://admin:pw@127.0.0.1/ch1";
    QTest::newRow("stream name without slashes") << "rtsp:127.0.0.1/live";
    QTest::newRow("web address") << "http://127.0.0.1/clip.mp4";
    QTest::newRow("network share") << "smb://127.0.0.1/share/clip.mp4";
    QTest::newRow("file URL of another host") << "file://127.0.0.2/share/clip.mp4";
    QTest::newRow("missing file") << "/nonexistent/zentravo/clip.mp4";
    QTest::newRow("empty") << "";
}

// Nothing is asked of the file manager and nothing is opened.
void TstFolderView::networkAddressesAndMissingFilesRefused()
{
    QFETCH(QString, path);
    QVERIFY(!CFolderView::ShowItem(path));
    QVERIFY(m_pFileManager->TakeCalls().isEmpty());
    QVERIFY(m_recorder.m_listOpened.isEmpty());
}

QTEST_MAIN(TstFolderView)
#include "tst_folderview.moc"
