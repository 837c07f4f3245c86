// The preview player on the real playback engine and the test recordings.
#include "DravixQen.h"

#include "Dravix.h"
#include "GbText.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <vector>

namespace {

// Builds the path below the ZEN_FIXTURES folder and converts it to the bytes that OpenFile takes.
// Callers keep the result in a local, because constData() points into it and is valid no longer
// than the array.
QByteArray Fixture(const char* pszName)
{
    return CGbText::ToBytes(qEnvironmentVariable("ZEN_FIXTURES") + "/" + QString::fromUtf8(pszName));
}

} // namespace

// Runs CDravixQen against the playback engine and checks its return values, its state and its
// signals. A player holds an engine port from construction to destruction, whichever files it
// opens in between. The tests therefore create it in a local scope and open, play, pause and close
// in that order. Values that the engine changes while it plays or seeks are polled with the QTRY
// macros, which also keep the event loop running.
class TstDravixQen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutPort();
    void nullPath();
    void openPlayPauseClose();
    void decodeSignalPerPicture();
    void setTimePosIsSeconds_data();
    void setTimePosIsSeconds();
    void reopenKeepsPort();
    void refusedFile_data();
    void refusedFile();
    void stopAndSoundStates();
    void destructorFreesPort();
    void decodeSignalByFrameType_data();
    void decodeSignalByFrameType();
    void fileRefSignal();
};

void TstDravixQen::initTestCase()
{
    // When this check fails, Qt Test skips the remaining test functions, so a wrong folder gives
    // one clear message.
    QVERIFY2(QFile::exists(qEnvironmentVariable("ZEN_FIXTURES") + "/h264_aac_ct.mp4"), "fixtures missing");
}

void TstDravixQen::withoutPort()
{
    // Every port taken: the player has none and its guarded operations refuse.
    std::vector<int> vecPorts;
    int nPort = -1;
    // Takes ports until the engine has no more, so the player built below cannot get one.
    while (Movixa_GetPort(&nPort))
        vecPorts.push_back(nPort);
    // Leaves room for up to eight ports that are in use elsewhere.
    QVERIFY(vecPorts.size() >= size_t(MOVIXA_MAX_PORTS) - 8);
    {
        CDravixQen player;
        QCOMPARE(player.GetPort(), -1);
        const QByteArray baPath = Fixture("h264_aac_ct.mp4");
        QVERIFY(!player.OpenFile(baPath.constData()));
        QCOMPARE(player.GetState(), int(PREVIEW_STATE_CLOSED));
        QCOMPARE(player.GetFileTime(), 0u);
        QCOMPARE(player.GetPlayedTime(), 0u);
        QCOMPARE(player.GetFileTotalFrames(), 0u);
        QVERIFY(!player.EnableDecCallBack(true));
        QWidget w;
        QVERIFY(!player.Play(&w));
        QVERIFY(!player.Pause());
    }
    // Given back after the player is gone; otherwise the tests that follow would find no port
    // either.
    for (int n : vecPorts)
        QVERIFY(Movixa_FreePort(n));
}

void TstDravixQen::nullPath()
{
    CDravixQen player;
    // The player does have a port, so the refusal below comes from the null path alone.
    QVERIFY(player.GetPort() >= 0);
    QVERIFY(!player.OpenFile(nullptr));
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_CLOSED));
}

void TstDravixQen::openPlayPauseClose()
{
    CDravixQen player;
    QWidget w;
    w.resize(320, 240);
    w.show();
    const QByteArray baPath = Fixture("h264_aac_ct.mp4");
    QVERIFY(player.OpenFile(baPath.constData()));
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_OPENED));
    QCOMPARE(player.GetFileTime(), 10u);
    QVERIFY(player.Play(&w));
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_PLAYING));
    QVERIFY(player.Pause());
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_PAUSED));
    QVERIFY(player.GotoStart());
    QTRY_COMPARE(player.GetCurrentFrameNum(), 0u);
    player.RefreshPlay();
    QVERIFY(player.CloseFile());
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_CLOSED));
    // Nothing open: the engine refuses and the state stays.
    QVERIFY(!player.Pause());
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_CLOSED));
}

void TstDravixQen::decodeSignalPerPicture()
{
    CDravixQen player;
    QSignalSpy spy(&player, &CDravixQen::Sig_DecCallBack);
    // Switched on before the file is opened, so that the first pictures are counted as well.
    QVERIFY(player.EnableDecCallBack(true));
    const QByteArray baPath = Fixture("h264_noaudio.mp4");
    QVERIFY(player.OpenFile(baPath.constData()));
    QWidget w;
    w.resize(160, 120);
    w.show();
    QVERIFY(player.Play(&w));
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 5, 10000);
    QVERIFY(player.Pause());
    QVERIFY(player.CloseFile());
    // Switched off, closed and reopened: nothing more arrives.
    QVERIFY(player.EnableDecCallBack(false));
    QVERIFY(player.OpenFile(baPath.constData()));
    QVERIFY(player.Play(&w));
    // 0xFFFFFFFF would satisfy the comparison with 3 by itself, so it is ruled out first.
    QTRY_VERIFY(player.GetCurrentFrameNum() != 0xFFFFFFFFu && player.GetCurrentFrameNum() >= 3);
    QVERIFY(player.CloseFile());
    const int nCount = spy.count();
    QTest::qWait(100);
    QCOMPARE(spy.count(), nCount);
}

// The recording has 25 pictures a second, so second n starts at frame 25 * n: 3 s is frame 75.
void TstDravixQen::setTimePosIsSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<uint>("frame");
    QTest::newRow("1 s") << 1 << 25u;
    QTest::newRow("3 s") << 3 << 75u;
    QTest::newRow("9 s") << 9 << 225u;
}

void TstDravixQen::setTimePosIsSeconds()
{
    QFETCH(int, seconds);
    QFETCH(uint, frame);
    CDravixQen player;
    const QByteArray baPath = Fixture("h264_aac_ct.mp4");
    QVERIFY(player.OpenFile(baPath.constData()));
    QWidget w;
    w.resize(160, 120);
    w.show();
    QVERIFY(player.Play(&w));
    // Paused before the jump, so the frame number stays on the target and does not run on past it.
    QVERIFY(player.Pause());
    QVERIFY(player.SetTimePos(seconds));
    QTRY_COMPARE(player.GetCurrentFrameNum(), frame);
    QCOMPARE(player.GetPlayedTime(), uint(seconds));
    // Beyond the file's end the engine refuses.
    QVERIFY(!player.SetTimePos(60));
}

void TstDravixQen::reopenKeepsPort()
{
    CDravixQen player;
    const int nPort = player.GetPort();
    QVERIFY(nPort >= 0);
    const QByteArray baFirst = Fixture("h264_aac_ct.mp4");
    const QByteArray baSecond = Fixture("h264_gop50.mp4");
    QVERIFY(player.OpenFile(baFirst.constData()));
    QVERIFY(player.CloseFile());
    QVERIFY(player.OpenFile(baSecond.constData()));
    // The port belongs to the player and not to the file, so it is the same after closing one
    // recording and opening another.
    QCOMPARE(player.GetPort(), nPort);
    QCOMPARE(player.GetFileTime(), 8u);
}

// Covers content that is no recording, noise under a video extension, and a path with nothing
// behind it. All three fail in the same way, and no half-open state is left.
void TstDravixQen::refusedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("text file") << "notmedia.txt";
    QTest::newRow("random bytes") << "garbage.mp4";
    QTest::newRow("missing") << "no_such_file.mp4";
}

void TstDravixQen::refusedFile()
{
    QFETCH(QString, name);
    CDravixQen player;
    const QByteArray baPath = Fixture(name.toUtf8().constData());
    QVERIFY(!player.OpenFile(baPath.constData()));
    QCOMPARE(player.GetState(), int(PREVIEW_STATE_CLOSED));
}

void TstDravixQen::stopAndSoundStates()
{
    CDravixQen player;
    const QByteArray baPath = Fixture("h264_aac_ct.mp4");
    QVERIFY(player.OpenFile(baPath.constData()));
    QWidget w;
    w.resize(160, 120);
    w.show();
    QVERIFY(player.Play(&w));
    // Stop reaches state 3 exactly when it succeeds (the engine stopped and the sound went off).
    const bool bStopped = player.Stop();
    // Either result of Stop is accepted; what is checked is that the state agrees with it. A
    // refused stop leaves the player playing.
    QCOMPARE(player.GetState() == int(PREVIEW_STATE_STOPPED), bStopped);
    if (!bStopped)
        QCOMPARE(player.GetState(), int(PREVIEW_STATE_PLAYING));
}

void TstDravixQen::destructorFreesPort()
{
    int nPort = -1;
    {
        CDravixQen player;
        nPort = player.GetPort();
        const QByteArray baPath = Fixture("h264_aac_ct.mp4");
        // The file is still open when the scope ends, so the destructor has to release the port
        // without a CloseFile before it.
        QVERIFY(player.OpenFile(baPath.constData()));
    }
    // The lowest free port is handed out again.
    int nAgain = -1;
    QVERIFY(Movixa_GetPort(&nAgain));
    // The same number comes back only if the destructor gave the port up.
    QCOMPARE(nAgain, nPort);
    QVERIFY(Movixa_FreePort(nAgain));
}

void TstDravixQen::decodeSignalByFrameType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("3, the engine's pictures") << 3 << true;
    QTest::newRow("7") << 7 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("sound") << int(MOVIXA_T_AUDIO16) << false;
}

void TstDravixQen::decodeSignalByFrameType()
{
    QFETCH(int, type);
    QFETCH(bool, emitted);
    CDravixQen player;
    QSignalSpy spy(&player, &CDravixQen::Sig_DecCallBack);
    MOVIXA_FRAME_INFO info = {};
    info.nType = type;
    // Calls the engine's callback by hand, with no file open and an empty picture: the frame type
    // alone decides here. The player is handed over as its QObject base.
    CDravixQen::DecCallBack(player.GetPort(), nullptr, 0, &info, static_cast<QObject*>(&player), 0);
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    // Without a user value nothing is emitted at all.
    CDravixQen::DecCallBack(player.GetPort(), nullptr, 0, &info, nullptr, 0);
    QCOMPARE(spy.count(), emitted ? 1 : 0);
}

void TstDravixQen::fileRefSignal()
{
    CDravixQen player;
    QSignalSpy spy(&player, &CDravixQen::Sig_FileRefDone);
    // Requested before opening, so that a short recording cannot finish its index before anyone
    // listens.
    QVERIFY(player.EnableFileRefCallBack(true));
    const QByteArray baPath = Fixture("h264_aac_ct.mp4");
    QVERIFY(player.OpenFile(baPath.constData()));
    QWidget w;
    w.resize(160, 120);
    w.show();
    QVERIFY(player.Play(&w));
    // Once the frame index is complete; the total is then exact.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
    // 10 seconds at 25 pictures a second.
    QCOMPARE(player.GetFileTotalFrames(), 250u);
    // Without a user value there is no player to emit from, so the count stays at 1.
    CDravixQen::FileRefCallBack(player.GetPort(), nullptr);
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TstDravixQen)
#include "tst_dravixqen.moc"
