// "Show in folder" from the playlist against a real session bus: the test runs under its own
// dbus-run-session and puts a file manager of its own on the bus, served by a thread of its own
// (the call under test blocks the main thread). The desktop's fallback is caught by a handler for
// "file" URLs, so no program is ever started.
#include "PlaylistHarness.h"

#include "PlaylistCommands.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

class CFileManagerStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> TakeCalls()
    {
        QMutexLocker locker(&m_mutex);
        QList<QStringList> list;
        // Swapping empties the record, so each data row sees only the calls made since the last
        // take.
        list.swap(m_listCalls);
        return list;
    }

public slots:
    Q_SCRIPTABLE void ShowItems(const QStringList& listUris, const QString& strStartupId)
    {
        Q_UNUSED(strStartupId);
        QMutexLocker locker(&m_mutex);
        m_listCalls << listUris;
    }

private:
    QMutex m_mutex;
    QList<QStringList> m_listCalls;
};

class CUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> m_listOpened;
public slots:
    // setUrlHandler finds this slot by the name "Open", so a rename has to be made there too.
    void Open(const QUrl& url) { m_listOpened << url; }
};

class TstPlaylistFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void showInFolder_data();
    void showInFolder();

private:
    QThread m_thread;
    CFileManagerStandIn* m_pFileManager = nullptr;
    CUrlRecorder m_recorder;
    // QDBusConnection has no default constructor, so the member holds a placeholder until
    // initTestCase assigns the named connection.
    QDBusConnection m_bus{QString()};
};

void TstPlaylistFolder::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
    m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("zen_playlist_fm"));
    QVERIFY(m_bus.isConnected());
    m_pFileManager = new CFileManagerStandIn;
    m_pFileManager->moveToThread(&m_thread);
    m_thread.start();
    QVERIFY(m_bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), m_pFileManager,
                                 QDBusConnection::ExportScriptableSlots));
    QVERIFY(m_bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_recorder, "Open");
}

void TstPlaylistFolder::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    m_thread.quit();
    m_thread.wait();
    delete m_pFileManager;
    QDBusConnection::disconnectFromBus(QStringLiteral("zen_playlist_fm"));
}

void TstPlaylistFolder::showInFolder_data()
{
    QTest::addColumn<QList<int>>("listSelected");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strShown");
    QTest::newRow("one file") << QList<int>{0} << true << Fixture("h264_aac_ct.mp4");
    QTest::newRow("non-ASCII name") << QList<int>{1} << true << Fixture("中文录像.mp4");
    QTest::newRow("network address") << QList<int>{2} << false << "";
    // Item 3 is added with AddURL although its text is a fixture path, so a path-like text alone
    // must not make it a local file.
    QTest::newRow("address that reads as a local path") << QList<int>{3} << false << "";
    QTest::newRow("two selected") << QList<int>{0, 1} << false << "";
    QTest::newRow("none selected") << QList<int>{} << false << "";
}

void TstPlaylistFolder::showInFolder()
{
    QFETCH(QList<int>, listSelected);
    QFETCH(bool, bResult);
    QFETCH(QString, strShown);
    CPlaylist list(nullptr);
    OpenInfo a = FileRequest(Fixture("h264_aac_ct.mp4")), b = FileRequest(Fixture("中文录像.mp4"));
    OpenInfo url = UrlRequest(QStringLiteral("rtsp://admin:pw@127.0.0.1:8554/live"));
    OpenInfo urlPath = UrlRequest(Fixture("h264_aac.ts"));
    QVERIFY(list.AddFile(&a) && list.AddFile(&b) && list.AddURL(&url) && list.AddURL(&urlPath));
    for (int i : listSelected) {
        list.item(i)->setSelected(true);
    }
    QCOMPARE(CPlaylistCommands::OpenCurFileFolder(&list), bResult);
    const QList<QStringList> listCalls = m_pFileManager->TakeCalls();
    if (bResult) {
        QCOMPARE(listCalls.size(), 1);
        // value(0) yields an empty string for an empty URI list, so the comparison fails instead
        // of asserting. toLocalFile undoes the percent-encoding that the non-ASCII name may carry.
        QCOMPARE(QUrl(listCalls.first().value(0)).toLocalFile(), strShown);
    } else {
        QVERIFY(listCalls.isEmpty());
    }
    // The recorder is not cleared between rows, so one use of the fallback also fails the rows
    // after it.
    QVERIFY(m_recorder.m_listOpened.isEmpty());
    QVERIFY(!CPlaylistCommands::OpenCurFileFolder(nullptr));
}

QTEST_MAIN(TstPlaylistFolder)
#include "tst_playlist_folder.moc"
