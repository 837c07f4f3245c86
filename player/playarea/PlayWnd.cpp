// The play window: construction, teardown, opening and closing.
#include "PlayWnd.h"

#include "PartZoomWnd.h"
#include "PlayAreaHost.h"

#include "FolderView.h"
#include "GbText.h"
#include "LanguageParser.h"
#include "MessageBox.h"

#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <cstring>

namespace {

// The play area queues these across threads; registered as the library loads, so no program
// has to remember it.
void RegisterPlayAreaMetaTypes()
{
    // These names must match the parameter types as spelled in the signals, since queued delivery
    // looks a type up by name. The constructor calls this function again, which just finds the
    // same types registered.
    qRegisterMetaType<QImage*>("QImage*");
    qRegisterMetaType<Item_FileInfo*>("Item_FileInfo*");
    qRegisterMetaType<OpenInfo>("OpenInfo");
    qRegisterMetaType<PlayProgress>("PlayProgress");
    qRegisterMetaType<SyncPlayItem>("SyncPlayItem");
}
Q_CONSTRUCTOR_FUNCTION(RegisterPlayAreaMetaTypes)

QString Text(const char* pszKey, const QString& strFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strFallback);
    return strText;
}

} // namespace

CPlayWnd::CPlayWnd(int nSubWndIndex, QWidget* parent)
    : QWidget(parent), m_nSubWndIndex(nSubWndIndex)
{
    RegisterPlayAreaMetaTypes();
    InitVIEParaConfig(&m_stVIEParaConfig);
    // The cast gives null when the parent is not a CPlayAreaHost, so m_pDlgShow has to be tested
    // before use.
    m_pDlgShow = dynamic_cast<CPlayAreaHost*>(parent);
    m_fnShowInFolder = [](const QString& strPath) { return CFolderView::ShowItem(strPath); };
    InitUI();
    setAcceptDrops(false);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
}

CPlayWnd::~CPlayWnd()
{
    UnInit();
}

// Can be called again: an existing label is kept, and the unique connections are not doubled.
bool CPlayWnd::InitUI()
{
    if (m_pDisplayWnd == nullptr) {
        m_pDisplayWnd = new (std::nothrow) QLabel(this, Qt::FramelessWindowHint);
        if (m_pDisplayWnd == nullptr) {
            return false;
        }
    }
    m_pDisplayWnd->show();
    m_pDisplayWnd->setObjectName("m_pDisplayWnd");
    m_pDisplayWnd->setStyleSheet("#m_pDisplayWnd{background-color: rgb(15, 15, 15);}");
    // The label passes the mouse to the pane, which maps it into label coordinates itself.
    m_pDisplayWnd->setAttribute(Qt::WA_TransparentForMouseEvents);
    ConnectSignals();
    // Qt no longer clears the background before paintEvent, so the pane has to paint its whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    return true;
}

// The window listens to its own signals. With the default connection type, an emit from another
// thread is queued to the GUI thread, where timers and widgets may be touched, while an emit on
// the GUI thread calls the slot directly.
void CPlayWnd::ConnectSignals()
{
    connect(this, &CPlayWnd::Sig_WidthHeightChange, this, &CPlayWnd::On_WidthHeightChange, Qt::UniqueConnection);
    connect(this, &CPlayWnd::Sig_NetStreamDisconnect, this, &CPlayWnd::On_NetStreamDisconnect,
            Qt::UniqueConnection);
    connect(this, &CPlayWnd::Sig_DelayDisplayInfoTimer, this, &CPlayWnd::On_DelayDisplayInfoTimer,
            Qt::UniqueConnection);
}

bool CPlayWnd::UnInit()
{
    // Close comes first so that playback is stopped and the port given up before the buffers the
    // callbacks write to are deleted. It ends by taking a fresh port for the next open, which is
    // why a port is freed once more below.
    Close();
    if (m_lPort >= 0) {
        Movixa_FreePort(m_lPort);
        m_lPort = -1;
    }
    DisconnectNetStream();
    ReapNetWorkers(true);
    delete[] m_pCapPicBuf;
    m_pCapPicBuf = nullptr;
    m_nCapPicBufSize = 0;
    if (m_pRepeatABTimer != nullptr) {
        m_pRepeatABTimer->stop();
        delete m_pRepeatABTimer;
        m_pRepeatABTimer = nullptr;
    }
    // The ring object owns the memory behind m_pConCapRingBuf, so that pointer is only cleared,
    // never deleted here. Capture jobs still queued keep the ring alive through their own share.
    m_spConCapRing.reset();
    m_pConCapRingBuf = nullptr;
    m_nConCapRingSize = 0;
    delete m_pPartZoomWnd;
    m_pPartZoomWnd = nullptr;
    delete[] m_pThumbBmpBuf;
    m_pThumbBmpBuf = nullptr;
    m_nThumbBmpBufSize = 0;
    delete[] m_pThumbYuvBuf;
    m_pThumbYuvBuf = nullptr;
    m_nThumbYuvBufSize = 0;
    return true;
}

bool CPlayWnd::SetConCapThread(CConCapThread* pConCapThread)
{
    m_pConCapThread = pConCapThread;
    return true;
}

bool CPlayWnd::Open(OpenInfo* pInfo)
{
    if (pInfo == nullptr) {
        return false;
    }
    // Whatever was open goes first, even if the new open then fails. Close also clears the stored
    // path and key, so both are taken from pInfo afterwards.
    Close();
    if (pInfo->nMediaType == MEDIA_TYPE_FILE) {
        return OpenFile(pInfo->strFilePath, pInfo->strDecryptKey);
    }
    // The media type decides first; a path containing "rtsp:" in any case counts as a stream even
    // when the type does not say so. Everything else is tried as a file.
    if (pInfo->nMediaType == MEDIA_TYPE_URL ||
        pInfo->strFilePath.contains(QStringLiteral("rtsp:"), Qt::CaseInsensitive)) {
        return OpenNetStream(pInfo->strFilePath, pInfo->nTransmitMode, pInfo->nPort);
    }
    return OpenFile(pInfo->strFilePath, pInfo->strDecryptKey);
}

bool CPlayWnd::RegisterFileCallBacks()
{
    EnableDisplayCallBack(true);
    EnableDrawCallBack(true);
    EnableFileRefCallBack(true);
    EnableWatermarkCallBack(true);
    EnableDecCallBack(true);
    EnableFileEndCallBack(true);
    EnableEncTypeChangeCallBack(true);
    return true;
}

// With no module flag set there is nothing to switch on, and that counts as success. Otherwise the
// modules are enabled before their parameters are set.
bool CPlayWnd::ApplyVIEConfig()
{
    if (m_stVIEParaConfig.nModuFlag == 0) {
        return true;
    }
    SetVIEModuConfig(m_stVIEParaConfig.nModuFlag, true);
    // A local copy is passed, so the callee is not handed a pointer to the very member that holds
    // the window's settings.
    MOVIXA_VIE_PARA_CONFIG stConfig = m_stVIEParaConfig;
    return SetVIEParaConfig(&stConfig);
}

// Takes a port if the window has none, registers the callbacks, passes the key, selects file mode
// and opens, in that order. Success leaves the window in PLAY_STATE_OPENED; playback is not
// started here.
bool CPlayWnd::OpenFile(QString strFilePath, QString strDecryptKey)
{
    if (m_lPort == -1) {
        int nPort = -1;
        if (!Movixa_GetPort(&nPort)) {
            NonModalMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                       Text("IDS_PlayWnd_GetPortFail", "Get port fail!"));
            return false;
        }
        m_lPort = nPort;
    }
    const int nPort = m_lPort;
    // Registered before the open, so that anything the engine reports while opening already finds
    // its callback.
    RegisterFileCallBacks();
    // A failed open leaves no path and no key behind.
    auto fnFail = [this]() {
        m_strFilePath.clear();
        ForgetDecryptKey();
        QMutexLocker lock(&m_mtxShared);
        m_strThreadFilePath.clear();
        return false;
    };
    m_strFilePath = QDir::toNativeSeparators(strFilePath);
    {
        // The engine threads read this copy, because m_strFilePath belongs to the GUI thread and
        // is used without a lock.
        QMutexLocker lock(&m_mtxShared);
        m_strThreadFilePath = m_strFilePath;
    }
    // An empty key means an unencrypted open and leaves the port's key untouched. A key that is
    // refused ends the open before the engine sees the file.
    if (!strDecryptKey.isEmpty() && !SetDecryptKey(strDecryptKey)) {
        return fnFail();
    }
    if (Movixa_SetStreamOpenMode(nPort, STREAME_FILE) != 1) {
        qDebug().nospace() << "Movixa_SetStreamOpenMode() STREAME_FILE Fail GetLastError()=" << Movixa_GetLastError(nPort);
        return fnFail();
    }
    if (!Movixa_OpenFile(nPort, CGbText::ToBytes(m_strFilePath).constData())) {
        qDebug().nospace() << "Movixa_OpenFile() Fail GetLastError()=" << Movixa_GetLastError(nPort);
        Movixa_CloseFile(nPort);
        return fnFail();
    }
    ApplyVIEConfig();
    Movixa_SkipErrorData(nPort, 0);
    m_nPlayState = PLAY_STATE_OPENED;
    m_nMediaType = MEDIA_TYPE_FILE;
    return true;
}

bool CPlayWnd::SetDecryptKey(QString strKey)
{
    if (m_lPort < 0) {
        return false;
    }
    QByteArray baKey = CGbText::ToBytes(strKey);
    // The key ends at the first zero byte, and the limit counts bytes after conversion, not
    // characters: nine characters of two bytes each make 18 and are refused.
    const int nZero = baKey.indexOf('\0');
    const int nLen = nZero >= 0 ? nZero : baKey.size();
    if (nLen > 16) {
        baKey.fill('\0');
        NonModalMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                   Text("IDS_MainWnd_KeyTooLong", "The key length exceeds the limit."));
        return false;
    }
    m_strDecryptKey = strKey;
    // Shorter keys are padded with zero bytes: a 3-byte key is followed by 13 zeros. The engine is
    // told 128 bits, which is the full 16 bytes, so the whole buffer must be defined.
    char szKey[16] = {};
    memcpy(szKey, baKey.constData(), size_t(nLen));
    baKey.fill('\0');
    Movixa_SetSecretKey(m_lPort, MOVIXA_SECRET_KEY_AES, szKey, 128);
    // A plain memset on a buffer about to go out of scope may be dropped by the optimiser;
    // explicit_bzero is not.
    explicit_bzero(szKey, sizeof(szKey));
    return true;
}

void CPlayWnd::ForgetDecryptKey()
{
    // Overwrite the characters before the text goes, so the key does not linger in freed memory.
    if (!m_strDecryptKey.isEmpty() && m_strDecryptKey.isDetached()) {
        m_strDecryptKey.fill(QChar(0));
    }
    m_strDecryptKey.clear();
}

QString CPlayWnd::GetDecryptKey()
{
    return m_strDecryptKey;
}

// Stops playback, closes the file or stream, forgets path and key, and swaps the port for a new
// one, so the window is ready for the next open. Returns false without doing anything when there
// is no port.
bool CPlayWnd::Close()
{
    if (m_lPort < 0) {
        return false;
    }
    Stop();
    m_bFileRefCreated = false;
    const int nPort = m_lPort;
    if (m_nMediaType == MEDIA_TYPE_FILE) {
        if (!Movixa_CloseFile(nPort)) {
            qDebug().nospace() << "Movixa_CloseFile() Fail GetLastError()=" << Movixa_GetLastError(nPort);
        }
    } else if (m_nMediaType == MEDIA_TYPE_URL) {
        if (!Movixa_CloseStream(nPort)) {
            qDebug().nospace() << "Movixa_CloseStream() Fail GetLastError()=" << Movixa_GetLastError(nPort);
        }
    }
    m_strFilePath.clear();
    {
        QMutexLocker lock(&m_mtxShared);
        m_strThreadFilePath.clear();
    }
    ForgetDecryptKey();
    m_bSyncGroup = false;
    if (!Movixa_FreePort(nPort)) {
        qDebug().nospace() << "Movixa_FreePort() Fail GetLastError()=" << Movixa_GetLastError(nPort);
        return false;
    }
    // Raised only after the port is freed, so events posted by late callbacks still carry the old
    // number and are dropped.
    NextGeneration();
    m_lPort = -1;
    int nNewPort = -1;
    if (!Movixa_GetPort(&nNewPort)) {
        qDebug().nospace() << "Movixa_GetPort() Fail m_nSubWndIndex=" << m_nSubWndIndex;
        return false;
    }
    m_lPort = nNewPort;
    m_nPlayState = PLAY_STATE_CLOSED;
    m_nMediaType = MEDIA_TYPE_NONE;
    return true;
}

int CPlayWnd::GetPort()
{
    return m_lPort;
}

int CPlayWnd::GetPlayState()
{
    return m_nPlayState;
}

int CPlayWnd::GetMediaType()
{
    return m_nMediaType;
}

QString CPlayWnd::GetFilePath()
{
    return m_strFilePath;
}

void CPlayWnd::NextGeneration()
{
    ++m_nGeneration;
}

// Callable from any thread. The generation is compared when the event runs, not when it is posted:
// an event posted under 5 runs fnDrop instead of fnRun if the window has reached 6 by then.
// Resources carried by the event must therefore be released in fnDrop.
void CPlayWnd::PostToGui(unsigned int nGeneration, std::function<void()> fnRun, std::function<void()> fnDrop)
{
    QMetaObject::invokeMethod(
        this,
        [this, nGeneration, fnRun, fnDrop]() {
            if (nGeneration == m_nGeneration.load()) {
                fnRun();
            } else if (fnDrop) {
                fnDrop();
            }
        },
        Qt::QueuedConnection);
}
