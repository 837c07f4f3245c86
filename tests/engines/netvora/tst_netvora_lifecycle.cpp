// The life of a Netvora conversation against a real RTSP server (GStreamer's, on 127.0.0.1): a
// server that goes away or freezes, a stream that ends, closing from inside a callback.
#include "NetvoraTestUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QtTest>

using namespace NetvoraTest;

class TstNetvoraLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void serverGone_data();
    void serverGone();
    void reopenAfterEnd();
    void closeInsideCallback();
    void closeRightAfterOpen();
};

void TstNetvoraLifecycle::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("ZEN_SOURCE_DIR"), "ZEN_SOURCE_DIR not set");
    QVERIFY(QFile::exists(Fixture("h264_aac_ct.mp4")));
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "GStreamer's RTSP server needs /usr/bin/python3");
}

void TstNetvoraLifecycle::serverGone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("freeze");
    // Stopped: the server process ends, its sockets close. Frozen: it stops answering with its
    // sockets open, which only the time-out can tell.
    QTest::newRow("tcp stopped")  << int(WTC_TRANSMIT_TCP) << false;
    QTest::newRow("udp stopped")  << int(WTC_TRANSMIT_UDP) << false;
    QTest::newRow("http stopped") << int(WTC_TRANSMIT_HTTP) << false;
    QTest::newRow("tcp frozen")   << int(WTC_TRANSMIT_TCP) << true;
    QTest::newRow("udp frozen")   << int(WTC_TRANSMIT_UDP) << true;
    QTest::newRow("http frozen")  << int(WTC_TRANSMIT_HTTP) << true;
}

void TstNetvoraLifecycle::serverGone()
{
    QFETCH(int, mode);
    QFETCH(bool, freeze);
    const int nTimeoutMs = 1000;
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_aac_ct.mp4")}));
    Collector c;
    const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, nTimeoutMs);
    Wtc_SetTransmitMode(h, mode, mode == WTC_TRANSMIT_HTTP ? peer.Port() : 0);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() >= 10, 10000);

    QElapsedTimer timer;
    timer.start();
    if (freeze) {
        peer.Freeze();
    } else {
        peer.Stop();
    }
    QTRY_VERIFY_WITH_TIMEOUT(c.MsgCount() >= 1, nTimeoutMs + 4000);
    const qint64 llElapsed = timer.elapsed();
    const size_t nVideoAtMsg = c.VideoCount();
    QTest::qWait(nTimeoutMs / 2);   // a second report or late data would show up here
    QCOMPARE(Wtc_Close(h), 0);
    c.bClosed = true;
    QTest::qWait(200);
    Wtc_Destroy(h);
    peer.Stop();

    std::lock_guard<std::mutex> l(c.mtx);
    QCOMPARE(c.vecMsgs.size(), size_t(1));
    QCOMPARE(c.vecMsgs[0], int(WTC_MSG_STREAM_LOST));
    if (freeze) {
        // Reported once the time-out has passed, not a second one later: within the time-out and
        // a fifth, plus the 50 ms of the polling above and some scheduling.
        const QString strWhen = QString("reported after %1 ms").arg(llElapsed);
        QVERIFY2(llElapsed >= nTimeoutMs - 300, qPrintable(strWhen));
        QVERIFY2(llElapsed <= nTimeoutMs * 6 / 5 + 100, qPrintable(strWhen));
    }
    QCOMPARE(c.vecVideo.size(), nVideoAtMsg);   // nothing after the report
    QCOMPARE(c.nAfterClose.load(), 0);
}

void TstNetvoraLifecycle::reopenAfterEnd()
{
    // A short recording played to its end: the server ends the stream; the same handle then opens
    // a new conversation that starts with a new header.
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_noaudio.mp4")}));
    Collector c;
    const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(h >= 0);
    HandleGuard guard(h);
    Wtc_SetTimeout(h, 3000);
    Wtc_SetMsgCallBack(h, OnMsg, &c);
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.MsgCount() >= 1, 12000);
    {
        std::lock_guard<std::mutex> l(c.mtx);
        QCOMPARE(c.vecMsgs.size(), size_t(1));
        QCOMPARE(c.vecMsgs[0], int(WTC_MSG_STREAM_END));
        QVERIFY2(c.vecVideo.size() >= 100, qPrintable(QString("%1 pictures").arg(c.vecVideo.size())));
    }
    QCOMPARE(Wtc_Open(h, OnData, &c), 0);
    QTRY_VERIFY_WITH_TIMEOUT(c.VideoCount() >= 110, 10000);
    QCOMPARE(Wtc_Close(h), 0);
    c.bClosed = true;
    QTest::qWait(200);
    QCOMPARE(Wtc_Destroy(h), 0);
    std::lock_guard<std::mutex> l(c.mtx);
    QCOMPARE(c.nHeaders, 2);
    QCOMPARE(c.vecMsgs.size(), size_t(1));
    QCOMPARE(c.nAfterClose.load(), 0);
}

namespace {
// Closes its own conversation from inside the data callback after the fifth picture.
struct SelfCloser
{
    Collector c;
    int nHandle = -1;
    std::atomic<int> nCloseResult{1};
    std::atomic<int> nModeResult{1};
    std::atomic<int> nOpenResult{1};
    std::atomic<int> nTimeoutResult{1};
    std::atomic<int> nAfterSelfClose{0};
    std::atomic<bool> bSelfClosed{false};
};
void OnDataSelfClose(int h, int nType, const char* pBuf, int nLen, void* pUser)
{
    SelfCloser* s = static_cast<SelfCloser*>(pUser);
    if (s->bSelfClosed) {
        s->nAfterSelfClose++;
    }
    OnData(h, nType, pBuf, nLen, &s->c);
    if (!s->bSelfClosed && s->c.VideoCount() >= 5) {
        s->bSelfClosed = true;
        s->nTimeoutResult = Wtc_SetTimeout(s->nHandle, 2000);
        s->nModeResult = Wtc_SetTransmitMode(s->nHandle, WTC_TRANSMIT_UDP, 0);
        s->nOpenResult = Wtc_Open(s->nHandle, OnDataSelfClose, s);
        s->nCloseResult = Wtc_Close(s->nHandle);
    }
}
} // namespace

void TstNetvoraLifecycle::closeInsideCallback()
{
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_aac_ct.mp4")}));
    SelfCloser s;
    s.nHandle = Wtc_Create(Url(peer.Port()).constData(), 0);
    QVERIFY(s.nHandle >= 0);
    HandleGuard guard(s.nHandle);
    Wtc_SetMsgCallBack(s.nHandle, OnMsg, &s.c);
    QCOMPARE(Wtc_Open(s.nHandle, OnDataSelfClose, &s), 0);
    QTRY_VERIFY_WITH_TIMEOUT(s.bSelfClosed.load(), 10000);
    QTest::qWait(500);
    QCOMPARE(s.nCloseResult.load(), int(WTC_ERR_STATE));   // cannot wait for itself
    QCOMPARE(s.nTimeoutResult.load(), 0);
    QCOMPARE(s.nModeResult.load(), -1);
    QCOMPARE(s.nOpenResult.load(), int(WTC_ERR_STATE));
    QCOMPARE(s.nAfterSelfClose.load(), 0);                 // but delivery stopped at once
    QCOMPARE(s.c.MsgCount(), size_t(0));
    QCOMPARE(Wtc_Close(s.nHandle), 0);
    QCOMPARE(Wtc_Destroy(s.nHandle), 0);
}

void TstNetvoraLifecycle::closeRightAfterOpen()
{
    // Closing while the reader is still busy with its first packets: nothing may run afterwards.
    CRtspPeer peer;
    QVERIFY(StartPeer(peer, {"--file", Fixture("h264_aac_ct.mp4"), "--audio"}));
    for (int i = 0; i < 5; ++i) {
        Collector c;
        const int h = Wtc_Create(Url(peer.Port()).constData(), 0);
        QVERIFY(h >= 0);
        HandleGuard guard(h);
        Wtc_SetTransmitMode(h, i % 3, i % 3 == WTC_TRANSMIT_HTTP ? peer.Port() : 0);
        Wtc_SetMsgCallBack(h, OnMsg, &c);
        QCOMPARE(Wtc_Open(h, OnData, &c), 0);
        QTest::qWait(i * 20);
        QCOMPARE(Wtc_Close(h), 0);
        c.bClosed = true;
        QTest::qWait(100);
        QCOMPARE(c.nAfterClose.load(), 0);
        QCOMPARE(c.MsgCount(), size_t(0));
        QCOMPARE(Wtc_Destroy(h), 0);
    }
}

QTEST_GUILESS_MAIN(TstNetvoraLifecycle)
#include "tst_netvora_lifecycle.moc"
