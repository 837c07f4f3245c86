// The network client feeding the playback engine's stream mode, against a real RTSP server on
// 127.0.0.1, with the calls made as a play window makes them: port and callbacks, real-time mode,
// the conversation opened, play on the empty stream; on the client's thread the header opens the
// engine stream (then play again, queued to the GUI thread) and every packet goes to
// Movixa_InputData; closing ends the conversation before the engine is stopped and closed.
#include "Barcode.h"
#include "Dravix.h"
#include "Netvora.h"
#include "NetvoraStream.h"
#include "RtspPeer.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr unsigned kBufPool = 6144000;   // the play window's stream buffer, 6000 x 1024 bytes
constexpr int kGop = 25;                 // the fixture's key picture interval
constexpr int kFrameMs = 40;             // 25 fps

// What one run reports, from the client's thread and the engine's.
struct CLive
{
    int nPort = -1;
    QThread* pGuiThread = nullptr;
    QObject context;                       // on the GUI thread: queued calls die with the run

    std::mutex mtx;
    NetvoraStream::StreamHeader head;      // as delivered, parsed here for the expected size
    std::vector<int> vecIndex;             // barcode of each shown picture
    std::vector<int> vecStamp;
    std::vector<int> vecMsgs;
    int nBadPicture = 0;                   // shown with a size, length or type that does not fit
    QString strBadPicture;

    std::atomic<int> nHeaders{0};
    std::atomic<int> nHeaderRefused{0};
    std::atomic<int> nDataBeforeHeader{0};
    std::atomic<int> nVideo{0};
    std::atomic<int> nAudio{0};
    std::atomic<int> nRefused{0};
    std::atomic<unsigned> nRefusedError{0};
    std::atomic<int> nOnGuiThread{0};
    std::atomic<int> nPlayAfterHeader{0};  // 1 played, -1 refused
    std::atomic<int> nDecoded{0};

    std::atomic<bool> bClientClosed{false};
    std::atomic<bool> bEngineStopped{false};
    std::atomic<int> nClientAfterClose{0};
    std::atomic<int> nEngineAfterStop{0};

    size_t Shown()
    {
        std::lock_guard<std::mutex> l(mtx);
        return vecIndex.size();
    }
};

// The play window's handling of the client's data, on the client's thread.
void OnNetData(int, int nType, const char* pBuf, int nLen, void* pUser)
{
    CLive* p = static_cast<CLive*>(pUser);
    if (p->bClientClosed) {
        p->nClientAfterClose++;
    }
    if (QThread::currentThread() == p->pGuiThread) {
        p->nOnGuiThread++;
    }
    if (nType == WTC_DATA_HEADER) {
        p->nHeaders++;
        {
            std::lock_guard<std::mutex> l(p->mtx);
            NetvoraStream::ParseHeader(pBuf, size_t(nLen), p->head);
        }
        MOVIXA_STREAM_HEAD_INFO st;
        memset(&st, 0, sizeof(st));
        st.nHeadType = 1;
        st.nHeadLen = nLen;
        st.pHeadBuf = const_cast<char*>(pBuf);
        if (Movixa_OpenStreamAdvanced(p->nPort, 1, &st, kBufPool) != 1) {
            p->nHeaderRefused++;
            return;
        }
        Movixa_SkipErrorData(p->nPort, 0);
        // Starting playback belongs to the GUI thread.
        const int nPort = p->nPort;
        QMetaObject::invokeMethod(
            &p->context,
            [p, nPort] { p->nPlayAfterHeader = Movixa_Play(nPort, nullptr) ? 1 : -1; },
            Qt::QueuedConnection);
        return;
    }
    if (p->nHeaders == 0) {
        p->nDataBeforeHeader++;
    }
    if (nType == WTC_DATA_VIDEO) {
        p->nVideo++;
    } else if (nType == WTC_DATA_AUDIO) {
        p->nAudio++;
    } else {
        return;
    }
    if (Movixa_InputData(p->nPort, pBuf, unsigned(nLen)) != 1) {
        p->nRefused++;
        p->nRefusedError = Movixa_GetLastError(p->nPort);
    }
}

void OnNetMsg(int, int nType, const char*, int, void* pUser)
{
    CLive* p = static_cast<CLive*>(pUser);
    if (p->bClientClosed) {
        p->nClientAfterClose++;
    }
    std::lock_guard<std::mutex> l(p->mtx);
    p->vecMsgs.push_back(nType);
}

void OnShown(MOVIXA_DISPLAY_INFO* pInfo)
{
    CLive* p = static_cast<CLive*>(pInfo->nUser);
    if (p->bEngineStopped) {
        p->nEngineAfterStop++;
    }
    std::lock_guard<std::mutex> l(p->mtx);
    int nWant = 0, nWantH = 0;
    for (const auto& s : p->head.vecStreams) {
        if (s.nMediaType == NetvoraStream::NVS_MEDIA_VIDEO) {
            nWant = s.nWidth;
            nWantH = s.nHeight;
            break;
        }
    }
    if (pInfo->pBuf == nullptr || pInfo->nPort != p->nPort || pInfo->nType != MOVIXA_T_YV12 ||
        pInfo->nWidth != nWant || pInfo->nHeight != nWantH ||
        pInfo->nBufLen != pInfo->nWidth * pInfo->nHeight * 3 / 2 || pInfo->nHeight < 16) {
        if (p->nBadPicture++ == 0) {
            p->strBadPicture = QString("port %1 type %2 %3x%4 len %5, header %6x%7")
                                   .arg(pInfo->nPort).arg(pInfo->nType).arg(pInfo->nWidth).arg(pInfo->nHeight)
                                   .arg(pInfo->nBufLen).arg(nWant).arg(nWantH);
        }
        return;
    }
    p->vecIndex.push_back(BarcodeOfI420(pInfo->pBuf, pInfo->nWidth, pInfo->nHeight));
    p->vecStamp.push_back(pInfo->nStamp);
}

void OnDecoded(int, const char*, int, MOVIXA_FRAME_INFO*, void* pUser, int)
{
    CLive* p = static_cast<CLive*>(pUser);
    if (p->bEngineStopped) {
        p->nEngineAfterStop++;
    }
    p->nDecoded++;
}

// Ends the conversation and frees the port on every way out, so a failed check leaves nothing
// running into the next row.
struct CCleanup
{
    int nHandle = -1;
    int nPort = -1;
    ~CCleanup()
    {
        if (nHandle >= 0) {
            Wtc_Close(nHandle);
            Wtc_Destroy(nHandle);
        }
        if (nPort >= 0) {
            Movixa_Stop(nPort);
            Movixa_CloseStream(nPort);
            Movixa_FreePort(nPort);
        }
    }
};

} // namespace

class TstNetvoraDravix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsServedPictures_data();
    void playsServedPictures();

private:
    QString m_strSource;
};

void TstNetvoraDravix::initTestCase()
{
    m_strSource = qEnvironmentVariable("ZEN_SOURCE_DIR");
    QVERIFY2(!m_strSource.isEmpty(), "ZEN_SOURCE_DIR not set");
    QVERIFY(QFile::exists(qEnvironmentVariable("ZEN_FIXTURES") + "/h264_aac_ct.mp4"));
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "GStreamer's RTSP server needs /usr/bin/python3");
}

void TstNetvoraDravix::playsServedPictures_data()
{
    QTest::addColumn<int>("mode");
    // Pictures a transport may lose in all. TCP and the tunnel carry every byte, so none may be
    // missing. UDP may drop datagrams even on 127.0.0.1 when the reader is starved (a loaded
    // machine running the suite in parallel); a lost datagram spoils at most the rest of its
    // group of pictures, so up to one group in all is allowed, never a picture out of order.
    QTest::addColumn<int>("maxMissing");
    QTest::newRow("tcp") << int(WTC_TRANSMIT_TCP) << 0;
    QTest::newRow("udp") << int(WTC_TRANSMIT_UDP) << kGop;
    QTest::newRow("http tunnel") << int(WTC_TRANSMIT_HTTP) << 0;
}

void TstNetvoraDravix::playsServedPictures()
{
    QFETCH(int, mode);
    QFETCH(int, maxMissing);
    CRtspPeer peer;
    const QString strFile = qEnvironmentVariable("ZEN_FIXTURES") + "/h264_aac_ct.mp4";
    const bool bServing = peer.Start({"--file", strFile, "--audio"}, m_strSource);
    QVERIFY2(bServing, qPrintable("RTSP server did not start: " + peer.Error()));
    const QByteArray url = "rtsp://127.0.0.1:" + QByteArray::number(peer.Port()) + "/test";

    CLive live;
    live.pGuiThread = QThread::currentThread();
    CCleanup cleanup;

    // Opening, as the play window does.
    QVERIFY(Movixa_GetPort(&live.nPort));
    cleanup.nPort = live.nPort;
    QVERIFY(Movixa_SetDisplayCallBackEx(live.nPort, OnShown, &live));
    QVERIFY(Movixa_SetDecCallBackExMend(live.nPort, OnDecoded, nullptr, 0, &live));
    QCOMPARE(Movixa_SetStreamOpenMode(live.nPort, STREAME_REALTIME), 1);
    QVERIFY(Movixa_SkipErrorData(live.nPort, 0));
    const int h = Wtc_Create(url.constData(), 0);
    QVERIFY(h >= 0);
    cleanup.nHandle = h;
    QCOMPARE(Wtc_SetTransmitMode(h, mode, mode == WTC_TRANSMIT_HTTP ? peer.Port() : 0), 0);
    QCOMPARE(Wtc_SetMsgCallBack(h, OnNetMsg, &live), 0);
    QCOMPARE(Wtc_Open(h, OnNetData, &live), 0);
    QVERIFY(Movixa_Play(live.nPort, nullptr));   // the play area starts the empty stream

    // Three seconds of pictures (the recording lasts ten).
    QTRY_VERIFY_WITH_TIMEOUT(live.Shown() >= size_t(3 * kGop), 15000);
    QCOMPARE(live.nPlayAfterHeader.load(), 1);
    int w = 0, hgt = 0;
    QVERIFY(Movixa_GetPictureSize(live.nPort, &w, &hgt));

    // Closing, as the play window does: the delivery ends before the engine stops.
    QCOMPARE(Wtc_Close(h), 0);
    live.bClientClosed = true;
    QCOMPARE(Wtc_Destroy(h), 0);
    cleanup.nHandle = -1;
    QVERIFY(Movixa_Stop(live.nPort));
    live.bEngineStopped = true;
    QVERIFY(Movixa_CloseStream(live.nPort));
    QVERIFY(Movixa_FreePort(live.nPort));
    cleanup.nPort = -1;
    const size_t nShownAtClose = live.Shown();
    QTest::qWait(300);   // the server still sends: nothing of it may arrive anywhere
    QCOMPARE(live.nClientAfterClose.load(), 0);
    QCOMPARE(live.nEngineAfterStop.load(), 0);
    QCOMPARE(live.Shown(), nShownAtClose);

    // The conversation.
    QCOMPARE(live.nHeaders.load(), 1);
    QCOMPARE(live.nHeaderRefused.load(), 0);
    QCOMPARE(live.nDataBeforeHeader.load(), 0);
    QCOMPARE(live.nOnGuiThread.load(), 0);
    QVERIFY(live.nVideo > 3 * kGop);
    QVERIFY(live.nAudio > 0);
    QVERIFY2(live.nRefused == 0, qPrintable(QString("%1 packets refused, last error %2")
                                                .arg(live.nRefused.load()).arg(live.nRefusedError.load())));
    QVERIFY(live.nDecoded >= 3 * kGop);

    std::lock_guard<std::mutex> l(live.mtx);
    QVERIFY(live.vecMsgs.empty());   // closed by us: no message
    QCOMPARE(live.head.vecStreams.size(), size_t(2));
    QCOMPARE(live.head.vecStreams[0].nWidth, 320);
    QCOMPARE(live.head.vecStreams[0].nHeight, 240);
    QCOMPARE(w, 320);
    QCOMPARE(hgt, 240);
    QVERIFY2(live.nBadPicture == 0, qPrintable(QString("%1 pictures unlike the stream, first: %2")
                                                   .arg(live.nBadPicture).arg(live.strBadPicture)));

    // The pictures are the recording's own, in order: the first within the first group of
    // pictures, then each one after the other (UDP: at most maxMissing left out in all).
    const std::vector<int>& idx = live.vecIndex;
    QVERIFY2(idx.front() < kGop, qPrintable(QString("first picture shown is %1").arg(idx.front())));
    int nMissing = 0;
    QStringList gaps;
    for (size_t i = 1; i < idx.size(); ++i) {
        QVERIFY2(idx[i] > idx[i - 1], qPrintable(QString("picture %1 shown after %2").arg(idx[i]).arg(idx[i - 1])));
        if (idx[i] != idx[i - 1] + 1) {
            nMissing += idx[i] - idx[i - 1] - 1;
            gaps << QString("%1..%2").arg(idx[i - 1]).arg(idx[i]);
        }
        // A picture's time follows its place in the recording.
        QVERIFY2(qAbs((live.vecStamp[i] - live.vecStamp[0]) - (idx[i] - idx[0]) * kFrameMs) <= 1,
                 qPrintable(QString("picture %1 at %2 ms, picture %3 at %4 ms")
                                .arg(idx[i]).arg(live.vecStamp[i]).arg(idx[0]).arg(live.vecStamp[0])));
    }
    QVERIFY2(nMissing <= maxMissing, qPrintable(QString("%1 pictures missing: %2").arg(nMissing).arg(gaps.join(' '))));
    if (nMissing > 0) {
        qInfo("%d pictures lost on the way: %s", nMissing, qPrintable(gaps.join(' ')));
    }
}

QTEST_MAIN(TstNetvoraDravix)
#include "tst_netvora_dravix.moc"
