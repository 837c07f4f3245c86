/*
 * Tests CInstanceHelper, which tells a starting program whether another instance of the same name
 * is running and restores that instance's window. A test gives a helper a name, a window class and
 * a title with Init and then asks CheckRuning: false means the helper took the mark itself, true
 * means it found another holder. The mark lasts as long as its helper, so the first helper stays
 * in scope while a second one asks. The same binary also plays the second program: started with
 * --second-instance, it answers through its exit code.
 */
#include "InstanceHelper.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Run as "--second-instance NAME CLASS TITLE": a second program asking the first; the exit code
// is 0 when it found a running instance, 1 when it took the mark itself.
static int RunSecondInstance(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared after the application object, so it is destroyed before it.
    CInstanceHelper helper;
    // Exit code 2 keeps a refused Init apart from the two real answers, 0 and 1.
    if (!helper.Init(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]))) {
        return 2;
    }
    return helper.CheckRuning() ? 0 : 1;
}

class TstInstanceHelper : public QObject
{
    Q_OBJECT
private:
    // The process id keeps parallel runs apart and the counter keeps calls apart: in process 812
    // the first call with "keep" gives tst-instance-812-keep-1. Two calls never give the same
    // name, so a name that two helpers share has to be stored first.
    QString UniqueName(const char* pszWhat)
    {
        return QString("tst-instance-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(pszWhat).arg(++m_nCounter);
    }
    int m_nCounter = 0;

private slots:
    void initRefusesEmpty_data();
    void initRefusesEmpty();
    void refusedInitKeepsPreviousValues();
    void secondFindsFirstAndRestoresItsWindow();
    void secondProcessFindsFirst();
    void otherWindowsStayAsTheyAre();
    void afterFirstEndsNewOneIsFirst();
    void leftoverSocketFileIsTakenOver();
    void namesAreKeptApart();
};

void TstInstanceHelper::initRefusesEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("ok");
    QTest::newRow("all given") << "n" << "QWidget" << "Zentravo" << true;
    // Each refused row leaves just one value empty, so a missing check shows up as one failing
    // row.
    QTest::newRow("empty name") << "" << "QWidget" << "Zentravo" << false;
    QTest::newRow("empty class") << "n" << "" << "Zentravo" << false;
    QTest::newRow("empty title") << "n" << "QWidget" << "" << false;
}

void TstInstanceHelper::initRefusesEmpty()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, title);
    QFETCH(bool, ok);
    CInstanceHelper helper;
    QCOMPARE(helper.Init(name, cls, title), ok);
}

void TstInstanceHelper::refusedInitKeepsPreviousValues()
{
    const QString strName = UniqueName("keep");
    CInstanceHelper first;
    QVERIFY(first.Init(strName, "QWidget", "Title"));
    // This call brings a new name. Had the refused Init stored it, the mark would be taken under
    // that name and the second helper would find nobody.
    QVERIFY(!first.Init(UniqueName("other"), "QWidget", ""));
    QVERIFY(!first.CheckRuning());
    // The first name is still the one marked: a helper using it finds the instance.
    CInstanceHelper second;
    QVERIFY(second.Init(strName, "QWidget", "Title"));
    QVERIFY(second.CheckRuning());
}

void TstInstanceHelper::secondFindsFirstAndRestoresItsWindow()
{
    const QString strName = UniqueName("raise");
    const QString strTitle = "Zentravo test window " + strName;
    QWidget wndMain;
    wndMain.setWindowTitle(strTitle);
    wndMain.resize(200, 100);
    wndMain.showMinimized();
    // Another window has to be active first; otherwise the last check could pass without the
    // second helper doing anything.
    QWidget wndOther;
    wndOther.setWindowTitle("another window");
    wndOther.show();
    wndOther.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &wndOther);
    QVERIFY(wndMain.isMinimized());

    CInstanceHelper first;
    QVERIFY(first.Init(strName, "QWidget", strTitle));
    QVERIFY(!first.CheckRuning());
    // A second call on the instance that holds the mark changes nothing.
    QVERIFY(!first.CheckRuning());

    CInstanceHelper second;
    QVERIFY(second.Init(strName, "QWidget", strTitle));
    QVERIFY(second.CheckRuning());
    // Restoring and activating go through events, so these checks run the event loop until the
    // state is reached or the time is up.
    QTRY_VERIFY(!wndMain.isMinimized());
    QVERIFY(wndMain.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &wndMain);
}

void TstInstanceHelper::secondProcessFindsFirst()
{
    const QString strName = UniqueName("process");
    const QString strTitle = "Zentravo process window " + strName;
    QWidget wndMain;
    wndMain.setWindowTitle(strTitle);
    wndMain.showMinimized();

    CInstanceHelper first;
    QVERIFY(first.Init(strName, "QWidget", strTitle));
    QVERIFY(!first.CheckRuning());

    QProcess proc;
    proc.start(QCoreApplication::applicationFilePath(), {"--second-instance", strName, "QWidget", strTitle});
    QVERIFY(proc.waitForStarted(10000));
    // Keeps this process's event loop running while the child asks, because the first instance
    // lives here. A blocking waitForFinished would stop its events.
    QTRY_VERIFY_WITH_TIMEOUT(proc.state() == QProcess::NotRunning, 20000);
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proc.exitCode(), 0);
    QTRY_VERIFY(!wndMain.isMinimized());

    // Without the first one the other process is first itself.
    const QString strFree = UniqueName("process-free");
    QProcess proc2;
    proc2.start(QCoreApplication::applicationFilePath(), {"--second-instance", strFree, "QWidget", strTitle});
    // Blocking is fine here: nothing in this process holds strFree, so the child needs no answer
    // from it.
    QVERIFY(proc2.waitForFinished(20000));
    QCOMPARE(proc2.exitCode(), 1);
}

void TstInstanceHelper::otherWindowsStayAsTheyAre()
{
    const QString strName = UniqueName("nomatch");
    QWidget wndMain;
    wndMain.setWindowTitle("a window of another title");
    wndMain.showMinimized();

    CInstanceHelper first;
    // The title equals that of wndMain and only the class differs, so the class alone has to rule
    // the window out.
    QVERIFY(first.Init(strName, "QDialog", "a window of another title"));
    QVERIFY(!first.CheckRuning());
    CInstanceHelper second;
    QVERIFY(second.Init(strName, "QDialog", "a window of another title"));
    // Another instance runs even though its window is not found (the class does not match).
    QVERIFY(second.CheckRuning());
    // That nothing happens cannot be waited for, so a wrongly sent restore gets a fixed 200 ms to
    // arrive.
    QTest::qWait(200);
    QVERIFY(wndMain.isMinimized());
}

void TstInstanceHelper::afterFirstEndsNewOneIsFirst()
{
    const QString strName = UniqueName("ends");
    {
        // The inner block ends this helper's life, and the mark must go with it.
        CInstanceHelper first;
        QVERIFY(first.Init(strName, "QWidget", "T"));
        QVERIFY(!first.CheckRuning());
    }
    CInstanceHelper again;
    QVERIFY(again.Init(strName, "QWidget", "T"));
    QVERIFY(!again.CheckRuning());
    // A third helper shows that the new one really holds the mark and did not merely answer false.
    CInstanceHelper third;
    QVERIFY(third.Init(strName, "QWidget", "T"));
    QVERIFY(third.CheckRuning());
}

void TstInstanceHelper::leftoverSocketFileIsTakenOver()
{
    // An instance that crashed leaves its socket file behind, with nobody listening on it.
    const QString strName = UniqueName("stale");
    const QByteArray baPath = QFile::encodeName(CInstanceHelper::ServerNameFor(strName));
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // Strictly less, so that a zero from the cleared structure remains behind the path as its end.
    QVERIFY(size_t(baPath.size()) < sizeof(addr.sun_path));
    memcpy(addr.sun_path, baPath.constData(), size_t(baPath.size()));
    // bind creates the socket file and close does not remove it. Since listen is never called, the
    // file stays without anyone behind it.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(QFile::decodeName(baPath)));

    CInstanceHelper first;
    QVERIFY(first.Init(strName, "QWidget", "T"));
    QVERIFY(!first.CheckRuning());
    CInstanceHelper second;
    QVERIFY(second.Init(strName, "QWidget", "T"));
    QVERIFY(second.CheckRuning());
}

void TstInstanceHelper::namesAreKeptApart()
{
    // Names that differ only in characters a file name cannot carry are still different marks.
    CInstanceHelper a;
    CInstanceHelper b;
    QVERIFY(a.Init(UniqueName("x") + "/a", "QWidget", "T"));
    QVERIFY(b.Init(UniqueName("x") + ":a", "QWidget", "T"));
    QVERIFY(!a.CheckRuning());
    QVERIFY(!b.CheckRuning());
    QVERIFY(CInstanceHelper::ServerNameFor("p/a") != CInstanceHelper::ServerNameFor("p:a"));
    // Slashes and dots in a name must not become steps to a parent directory in the server's path.
    QVERIFY(!CInstanceHelper::ServerNameFor("../../etc/x").contains("/../"));
}

int main(int argc, char** argv)
{
    // Five arguments are the program, the switch and its three values. This is decided before an
    // application object exists, because RunSecondInstance makes its own and a process may have
    // only one.
    if (argc == 5 && qstrcmp(argv[1], "--second-instance") == 0) {
        return RunSecondInstance(argc, argv);
    }
    QApplication app(argc, argv);
    TstInstanceHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancehelper.moc"
