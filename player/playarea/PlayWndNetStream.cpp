// The play window's network streams: the engine port in real-time mode, the client conversation
// (connected off the GUI thread, the result queued back), feeding the engine, disconnection.
#include "PlayWnd.h"

#include "NetConversation.h"

#include "AddressText.h"
#include "GbText.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "Netvora.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

// Opens a network stream and feeds it to the engine port. OpenNetStream readies the port, and
// ConnectNetStream creates the conversation and runs the blocking open on a worker thread. The
// stream header then opens the engine's stream and posts the start of playback to the GUI thread;
// video and audio data follow straight into the engine. Each conversation has a mutex that decides
// whether its callbacks may still reach the window and which side closes the client handle. A
// generation number ties posted GUI work to the conversation it came from.
QString Text(const char* pszKey, const QString& strFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strFallback);
    return strText;
}

// Milliseconds since the first call, so only differences between two results mean anything. The
// static is initialized once even if several threads arrive together.
qint64 NowMs()
{
    static const QElapsedTimer s_timer = []() {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return s_timer.elapsed();
}

constexpr unsigned int kStreamBufferBytes = 6000 * 1024;

} // namespace

bool CPlayWnd::RegisterStreamCallBacks()
{
    EnableDisplayCallBack(true);
    EnableDrawCallBack(true);
    EnableWatermarkCallBack(true);
    EnableDecCallBack(true);
    EnableEncTypeChangeCallBack(true);
    return true;
}

bool CPlayWnd::PrepareStreamPort()
{
    const int nPort = m_lPort;
    if (Movixa_SetStreamOpenMode(nPort, STREAME_REALTIME) != 1) {
        qDebug().nospace() << "Movixa_SetStreamOpenMode() STREAME_REALTIME Fail GetLastError()=" << Movixa_GetLastError(nPort);
        Movixa_CloseStream(nPort);
        return false;
    }
    ApplyVIEConfig();
    Movixa_SkipErrorData(nPort, 0);
    return true;
}

// True means only that the attempt has started; a failed connection is reported later through
// On_NetConnectResult. A port already held is reused.
bool CPlayWnd::OpenNetStream(QString strUrl, int nTransmitMode, int nPort)
{
    if (m_lPort == -1) {
        int nNewPort = -1;
        if (!Movixa_GetPort(&nNewPort)) {
            NonModalMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                       Text("IDS_PlayWnd_GetPortFail", "Get port fail!"));
            return false;
        }
        m_lPort = nNewPort;
    }
    RegisterStreamCallBacks();
    if (!PrepareStreamPort()) {
        return false;
    }
    // Set before connecting: the media type and address are what the client's thread reads.
    m_nMediaType = MEDIA_TYPE_URL;
    m_bStreamThumbnailMade = false;
    {
        QMutexLocker lock(&m_mtxShared);
        m_strThreadFilePath = strUrl;
    }
    if (!ConnectNetStream(strUrl, nTransmitMode, nPort)) {
        m_nMediaType = MEDIA_TYPE_NONE;
        QMutexLocker lock(&m_mtxShared);
        m_strThreadFilePath.clear();
        return false;
    }
    m_strFilePath = strUrl;
    m_nTransmitMode = nTransmitMode;
    m_nNetPort = nPort;
    // Must follow ConnectNetStream, which reads the old state to tell a replay of a stopped stream
    // from a first open.
    m_nPlayState = PLAY_STATE_OPENED;
    return true;
}

bool CPlayWnd::ConnectNetStream(QString strUrl, int nTransmitMode, int nPort)
{
    DisconnectNetStream();
    ReapNetWorkers(false);
    const int nHandle = Wtc_Create(CGbText::ToBytes(strUrl).constData(), 0);
    if (nHandle == -1) {
        NonModalMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                   Text("IDS_NetStream_CreateConnectFail", "Create Conversation Fail!"));
        return false;
    }
    auto spConv = std::make_shared<CNetConversation>();
    spConv->pWnd = this;
    spConv->nHandle = nHandle;
    spConv->bReplay = m_nPlayState == PLAY_STATE_STOPPED;
    Wtc_SetTransmitMode(nHandle, nTransmitMode, nPort);
    Wtc_SetTimeout(nHandle, kNetTimeoutMs);
    Wtc_SetMsgCallBack(nHandle, NetStreamMsgCallBack, spConv.get());
    NextGeneration();
    // Stored before the worker starts, because the header callback may arrive during Wtc_Open and
    // posts its work under this number.
    spConv->nGeneration = m_nGeneration;
    m_spNetConv = spConv;
    m_nNetClientHandle = nHandle;
    // The list keeps the conversation alive for the raw pointers held by the worker and the
    // client's callbacks, even after m_spNetConv lets go of it.
    m_listNetWorkers.push_back(spConv);
    // Wtc_Open blocks until the stream's first pictures or the time-out: it runs on its own
    // thread and its result comes back queued.
    CNetConversation* pConv = spConv.get();
    pConv->worker = std::thread([this, pConv]() {
        const int nResult = Wtc_Open(pConv->nHandle, NetStreamDataCallBack, pConv);
        bool bAbandoned = false;
        {
            // Both flags change under this mutex, so exactly one side closes the handle: if
            // DisconnectNetStream came first, the worker sees bAbandoned and closes; otherwise
            // DisconnectNetStream sees bOpenDone and closes.
            QMutexLocker lock(&pConv->mtx);
            pConv->bOpenDone = true;
            bAbandoned = pConv->bAbandoned;
        }
        if (bAbandoned) {
            // The window let go while connecting: the conversation ends here.
            Wtc_Close(pConv->nHandle);
            Wtc_Destroy(pConv->nHandle);
        } else {
            QMetaObject::invokeMethod(
                this,
                [this, pConv, nResult]() {
                    // The pointer is looked up by comparison and not dereferenced, as the
                    // conversation may have been reaped before this queued call runs. The return
                    // right after the handler matters too: the handler can erase entries from this
                    // list, which would break the iteration.
                    for (const auto& sp : m_listNetWorkers) {
                        if (sp.get() == pConv) {
                            On_NetConnectResult(sp, nResult);
                            return;
                        }
                    }
                },
                Qt::QueuedConnection);
        }
        // Last statement of the worker, so a join made after seeing this flag hardly waits.
        pConv->bWorkerDone = true;
    });
    return true;
}

// Success needs nothing here, as playback is started by the stream header. The shared pointer is
// taken by value so that the conversation survives being reaped while this runs.
void CPlayWnd::On_NetConnectResult(std::shared_ptr<CNetConversation> spConv, int nResult)
{
    if (spConv != m_spNetConv) {
        return; // a conversation let go of in between; DisconnectNetStream ended it
    }
    if (nResult >= 0) {
        return;
    }
    qDebug().nospace() << "CPlayWnd::ConnectNetStream() Wtc_Open Fail nResult=" << Qt::hex << nResult
             << "address=" << CAddressText::Display(m_strFilePath);
    NonModalMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                               Text("IDS_NetStream_OpenConnectFail", "Open Conversation Fail!"));
    // A failed replay leaves the stream stopped; a failed first open closes the window.
    if (spConv->bReplay) {
        Stop();
    } else {
        Close();
    }
    DisconnectNetStream();
    emit Sig_UpdateCtrlStatus();
}

bool CPlayWnd::DisconnectNetStream()
{
    std::shared_ptr<CNetConversation> spConv;
    // Emptying the member first makes a repeated call harmless: it finds no conversation and
    // returns true.
    spConv.swap(m_spNetConv);
    m_nNetClientHandle = -1;
    if (spConv == nullptr) {
        return true;
    }
    bool bOpenDone = false;
    {
        QMutexLocker lock(&spConv->mtx);
        spConv->bAbandoned = true;
        bOpenDone = spConv->bOpenDone;
    }
    // The mutex is already released here. The callbacks lock it too, so holding it while Wtc_Close
    // waits for the client's thread would deadlock.
    if (bOpenDone) {
        // Returns once the client's thread has ended: no callback of it runs after this.
        Wtc_Close(spConv->nHandle);
        Wtc_Destroy(spConv->nHandle);
    }
    NextGeneration();
    ReapNetWorkers(false);
    return true;
}

// Joins connect workers that have finished; with bWait, all of them (teardown).
void CPlayWnd::ReapNetWorkers(bool bWait)
{
    for (auto it = m_listNetWorkers.begin(); it != m_listNetWorkers.end();) {
        CNetConversation* pConv = it->get();
        // The current conversation is skipped even with bWait, so teardown has to disconnect
        // first. Waiting can block until a pending Wtc_Open returns.
        if (pConv != m_spNetConv.get() && (bWait || pConv->bWorkerDone)) {
            if (pConv->worker.joinable()) {
                pConv->worker.join();
            }
            it = m_listNetWorkers.erase(it);
        } else {
            ++it;
        }
    }
}

void CPlayWnd::NetStreamDataCallBack(int, int nDataType, const char* pBuf, int nLen, void* pUser)
{
    CNetConversation* pConv = static_cast<CNetConversation*>(pUser);
    if (pConv == nullptr) {
        return;
    }
    // Held during the whole input, so DisconnectNetStream can mark the conversation abandoned only
    // between callbacks, and later ones are turned away.
    QMutexLocker lock(&pConv->mtx);
    if (!pConv->bAbandoned && pConv->pWnd != nullptr) {
        pConv->pWnd->InputNetStreamData(pConv, nDataType, pBuf, nLen);
    }
}

void CPlayWnd::NetStreamMsgCallBack(int, int nMsgType, const char* pContent, int nLen, void* pUser)
{
    CNetConversation* pConv = static_cast<CNetConversation*>(pUser);
    if (pConv == nullptr) {
        return;
    }
    QMutexLocker lock(&pConv->mtx);
    if (!pConv->bAbandoned && pConv->pWnd != nullptr) {
        if (nMsgType == WTC_MSG_STREAM_END || nMsgType == WTC_MSG_STREAM_LOST) {
            CPlayWnd* pWnd = pConv->pWnd;
            // Posted and not handled here, because Wtc_Close waits for the client's thread and
            // would wait for itself if called from this callback.
            pWnd->PostToGui(pConv->nGeneration, [pWnd]() { emit pWnd->Sig_NetStreamDisconnect(); });
        } else {
            pConv->pWnd->InputNetStreamMsg(nMsgType, pContent, nLen);
        }
    }
}

bool CPlayWnd::InputNetStreamMsg(int nMsgType, const char* pContent, int nContentLen)
{
    Q_UNUSED(pContent);
    Q_UNUSED(nContentLen);
    if (nMsgType == WTC_MSG_STREAM_END || nMsgType == WTC_MSG_STREAM_LOST) {
        PostToGui(m_nGeneration, [this]() { emit Sig_NetStreamDisconnect(); });
    }
    return true;
}

bool CPlayWnd::InputNetStreamData(int nDataType, const char* pBuf, int nLen)
{
    return InputNetStreamData(m_spNetConv.get(), nDataType, pBuf, nLen);
}

// Limits the log to one line a second per conversation. Refusals at 5000, 5300, 5900 and 6100 ms
// print the first, count the next two, and print the fourth with a count of 2. A negative last
// time means nothing was logged yet; without a conversation every refusal is printed.
void CPlayWnd::LogRefused(CNetConversation* pConv, const char* pszWhat)
{
    const int nPort = m_lPort;
    const qint64 llNow = NowMs();
    if (pConv != nullptr) {
        const qint64 llLast = pConv->llLastLogMs;
        if (llLast >= 0 && llNow - llLast < 1000) {
            ++pConv->nSuppressed;
            return;
        }
        pConv->llLastLogMs = llNow;
    }
    const int nSuppressed = pConv != nullptr ? pConv->nSuppressed.exchange(0) : 0;
    qDebug().nospace() << "CPlayWnd::InputNetStreamData() " << pszWhat
                       << " Fail GetLastError()=" << Movixa_GetLastError(nPort) << " m_nSubWndIndex=" << m_nSubWndIndex
                       << " refused since the last line=" << nSuppressed;
}

// The header has to come first, since it opens the engine's stream that the later data goes into.
// Other data types are ignored and reported as accepted.
bool CPlayWnd::InputNetStreamData(CNetConversation* pConv, int nDataType, const char* pBuf, int nLen)
{
    const int nPort = m_lPort;
    if (nDataType == WTC_DATA_HEADER) {
        if (nPort < 0) {
            return false;
        }
        MOVIXA_STREAM_HEAD_INFO stHead{};
        stHead.nHeadType = 1;
        stHead.nHeadLen = nLen;
        stHead.pHeadBuf = const_cast<char*>(pBuf);
        if (Movixa_OpenStreamAdvanced(nPort, 1, &stHead, kStreamBufferBytes) != 1) {
            LogRefused(pConv, "Movixa_OpenStreamAdvanced");
            return false;
        }
        // Applied only when a module is switched on, and after the stream is open; the null region
        // goes with a count of 0.
        if (m_stVIEParaConfig.nModuFlag != 0) {
            Movixa_VIE_SetModuConfig(nPort, m_stVIEParaConfig.nModuFlag, 1);
            Movixa_VIE_SetRegion(nPort, 0, nullptr);
            Movixa_VIE_SetParaConfig(nPort, &m_stVIEParaConfig);
        }
        Movixa_SkipErrorData(nPort, 0);
        // Playback starts on the GUI thread, then the sound: a stopped or closed window drops it.
        const unsigned int nGeneration = pConv != nullptr ? pConv->nGeneration : m_nGeneration.load();
        PostToGui(nGeneration, [this]() {
            PlayNotSync(true);
            emit Sig_NetStreamStartSound(m_nSubWndIndex);
        });
        return true;
    }
    if (nDataType == WTC_DATA_VIDEO || nDataType == WTC_DATA_AUDIO) {
        if (Movixa_InputData(nPort, pBuf, unsigned(nLen)) != 1) {
            LogRefused(pConv, nDataType == WTC_DATA_VIDEO ? "Movixa_InputData videoData" : "Movixa_InputData audioData");
            return false;
        }
        return true;
    }
    return true;
}

bool CPlayWnd::On_NetStreamDisconnect()
{
    // The window is closed and the controls are told before the message goes up, so the notice
    // appears over a window that has already let go of its stream.
    Close();
    emit Sig_UpdateCtrlStatus();
    NonModalMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                               Text("IDS_NetStream_NetStreamDisconnect", "Net Stream Disconnect!"));
    return true;
}
