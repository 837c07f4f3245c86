// The play area: construction and teardown, the grid, the selection, the start page, its events
// and the frames it paints around the windows.
#include "DlgShow.h"

#include <QMetaMethod>

#include "PlayWnd.h"
#include "StartPageWnd.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <new>

CDlgShow::CDlgShow(QWidget* parent)
    : QWidget(parent)
{
    InitUI();
    setAcceptDrops(false);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent would
    // not forward plain hovering.
    setMouseTracking(true);
}

CDlgShow::~CDlgShow()
{
    UnInit();
}

// Can be called again: objects that exist are kept, and only missing ones are created. A failed
// allocation returns early, before the layout and the connections are made, so other methods check
// the pointers for null.
bool CDlgShow::InitUI()
{
    if (m_pGridLayout == nullptr) {
        m_pGridLayout = new (std::nothrow) QGridLayout(this);
        if (m_pGridLayout == nullptr) {
            return false;
        }
    }
    m_pGridLayout->setSpacing(2);
    m_pGridLayout->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < kMaxPlayWnd; ++i) {
        if (m_pPlayWnd[i] == nullptr) {
            m_pPlayWnd[i] = new (std::nothrow) CPlayWnd(i, this);
            if (m_pPlayWnd[i] == nullptr) {
                return false;
            }
        }
        m_pPlayWnd[i]->SetConCapThread(&m_ConCapThread);
        m_pPlayWnd[i]->hide();
    }
    if (m_pStartPageWnd == nullptr) {
        m_pStartPageWnd = new (std::nothrow) StartPageWnd(this);
        if (m_pStartPageWnd == nullptr) {
            return false;
        }
    }
    m_pStartPageWnd->Init();
    m_pStartPageWnd->hide();
    // Needs all sixteen windows to exist, since the layout gives up on a null one. It also shows
    // the first window again, which the loop above has hidden.
    UpdatePlayWndLayout();
    ConnectSignals();
    return true;
}

// Qt::UniqueConnection makes a repeated call harmless; without it, each further InitUI would make
// the slots run once more per signal.
void CDlgShow::ConnectSignals()
{
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd == nullptr) {
            continue;
        }
        connect(pWnd, &CPlayWnd::Sig_DbClickPlayWnd, this, &CDlgShow::On_DbClickPlayWnd, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_LButtonClickPlayWnd, this, &CDlgShow::On_ChangeSelWnd, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_FileEnd, this, &CDlgShow::On_FileEnd, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_FileRefCreated, this, &CDlgShow::Sig_FileRefCreated, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_MouseMoveEvent, this, &CDlgShow::On_MouseMoveEvent, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_MousePressEvent, this, &CDlgShow::On_MousePressEvent, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_UpdateCtrlStatus, this, &CDlgShow::Sig_UpdateCtrlStatus, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_UpdateThumbnail, this, &CDlgShow::On_UpdateThumbnail, Qt::UniqueConnection);
        connect(pWnd, &CPlayWnd::Sig_NetStreamStartSound, this, &CDlgShow::Sig_NetStreamStartSound,
                Qt::UniqueConnection);
    }
    // The signal is emitted on the worker thread while this object lives in the GUI thread, so Qt
    // queues the call and the slot may touch widgets.
    connect(&m_ConCapThread, &CConCapThread::Sig_ConCapPicFail, this, &CDlgShow::On_ConCapPicFail,
            Qt::UniqueConnection);
    if (m_pStartPageWnd != nullptr) {
        connect(m_pStartPageWnd, &StartPageWnd::Sig_OpenFiles, this, &CDlgShow::Sig_OpenFiles, Qt::UniqueConnection);
        connect(m_pStartPageWnd, &StartPageWnd::Sig_OpenFolder, this, &CDlgShow::Sig_OpenFolder, Qt::UniqueConnection);
        connect(m_pStartPageWnd, &StartPageWnd::Sig_OpenURL, this, &CDlgShow::Sig_OpenURL, Qt::UniqueConnection);
        connect(m_pStartPageWnd, &StartPageWnd::Sig_MousePressEvent, this, &CDlgShow::On_MousePressEvent,
                Qt::UniqueConnection);
    }
    // QWidget::update is overloaded; the empty QOverload picks the version without arguments,
    // which schedules a repaint of the whole area.
    connect(this, &CDlgShow::Sig_Update, this, QOverload<>::of(&QWidget::update), Qt::UniqueConnection);
}

// The destructor calls this while the thread member still exists. Child widgets left to QWidget's
// own destructor would go only after that member. A second call finds null pointers and does
// nothing more.
void CDlgShow::UnInit()
{
    // The worker converts frames lent by the windows' rings: it ends before they go.
    m_ConCapThread.Stop();
    if (m_ConCapThread.isRunning()) {
        m_ConCapThread.wait();
    }
    // Taken by reference so that the null is stored in the array itself, where WndByIndex and
    // SelWnd then find it.
    for (CPlayWnd*& pWnd : m_pPlayWnd) {
        if (pWnd != nullptr) {
            pWnd->Close();
            delete pWnd;
            pWnd = nullptr;
        }
    }
}

bool CDlgShow::SetMainDlg(QObject* pMainDlg)
{
    m_pMainDlg = pMainDlg;
    return m_pMainDlg != nullptr;
}

void CDlgShow::SetVolumeUpHotKeyTextFunc(std::function<QString()> fnText)
{
    m_fnVolumeUpHotKeyText = std::move(fnText);
}

void CDlgShow::ReTranslate()
{
    if (m_pStartPageWnd != nullptr) {
        m_pStartPageWnd->ReTranslate();
    }
}

QString CDlgShow::GetVolumeUpHotKeyText()
{
    if (m_pMainDlg == nullptr || !m_fnVolumeUpHotKeyText) {
        return QString();
    }
    return m_fnVolumeUpHotKeyText();
}

// Accepts only the four grid sizes, and refuses the current one so that nothing is laid out or
// announced needlessly. Single-window mode carries over to the new grid.
bool CDlgShow::ChangePlayWndNum(int nNum)
{
    if ((nNum != 1 && nNum != 4 && nNum != 9 && nNum != 16) || nNum == m_nPlayWndNum) {
        return false;
    }
    // The selected window would fall outside the new grid.
    if (nNum <= m_nSelWndIndex) {
        m_nSelWndIndex = 0;
        emit Sig_ChangeSelWnd(0);
    }
    m_nPlayWndNum = nNum;
    UpdatePlayWndLayout();
    emit Sig_UpdateCtrlStatus();
    return true;
}

int CDlgShow::GetPlayWndNum()
{
    return m_nPlayWndNum;
}

// Rebuilds the grid from the window count, the selection and the single-window flag, so callers
// change those first. It is refused while the count is not a grid size or a window is null.
bool CDlgShow::UpdatePlayWndLayout()
{
    if (m_pGridLayout == nullptr ||
        (m_nPlayWndNum != 1 && m_nPlayWndNum != 4 && m_nPlayWndNum != 9 && m_nPlayWndNum != 16)) {
        return false;
    }
    for (CPlayWnd* pWnd : m_pPlayWnd) {
        if (pWnd == nullptr) {
            return false;
        }
        // All sixteen are taken out, not just those of the new grid, so that a shrinking grid
        // leaves no window in an old cell. Removing a widget from a layout does not hide it, hence
        // the explicit hide.
        m_pGridLayout->removeWidget(pWnd);
        pWnd->hide();
    }
    // The margin leaves room for the frames paintEvent draws; a lone window has no frame and fills
    // the area.
    const int nMargin = m_nPlayWndNum == 1 ? 0 : 2;
    m_pGridLayout->setContentsMargins(nMargin, nMargin, nMargin, nMargin);
    const int nColumns = m_nPlayWndNum == 16 ? 4 : m_nPlayWndNum == 9 ? 3 : m_nPlayWndNum == 4 ? 2 : 1;
    for (int i = 0; i < m_nPlayWndNum; ++i) {
        // Windows fill the grid row by row: with 9 windows and 3 columns, window 5 goes to row 1,
        // column 2.
        m_pGridLayout->addWidget(m_pPlayWnd[i], i / nColumns, i % nColumns, 1, 1);
    }
    for (int i = 0; i < m_nPlayWndNum; ++i) {
        // The layout gives hidden widgets no space, so in single-window mode the selected window
        // spreads over the area while the others keep their cells.
        m_pPlayWnd[i]->setVisible(!m_bSingleWndMode || i == m_nSelWndIndex);
    }
    emit Sig_Update();
    return true;
}

bool CDlgShow::SwitchSingleWndMode()
{
    m_bSingleWndMode = !m_bSingleWndMode;
    return UpdatePlayWndLayout();
}

bool CDlgShow::IsSingleWndMode()
{
    return m_bSingleWndMode;
}

int CDlgShow::GetSelWndIndex()
{
    return m_nSelWndIndex;
}

bool CDlgShow::On_ChangeSelWnd(int nIndex)
{
    // The limit is the current grid, not kMaxPlayWnd, so a window outside the grid cannot be
    // selected.
    if (nIndex == m_nSelWndIndex || nIndex < 0 || nIndex >= m_nPlayWndNum) {
        return false;
    }
    m_nSelWndIndex = nIndex;
    emit Sig_ChangeSelWnd(nIndex);
    emit Sig_Update();
    return true;
}

// The pointer is only compared, never followed. Choosing the window already selected returns
// silently; with no match in the grid, the unchanged selection is announced.
void CDlgShow::ChangeSelWnd(CPlayWnd* pPlayWnd)
{
    for (int i = 0; i < m_nPlayWndNum; ++i) {
        if (m_pPlayWnd[i] != pPlayWnd) {
            continue;
        }
        if (i == m_nSelWndIndex) {
            return;
        }
        m_nSelWndIndex = i;
        break;
    }
    emit Sig_ChangeSelWnd(m_nSelWndIndex);
    emit Sig_Update();
}

void CDlgShow::ChangeSelWndByPos(QPoint ptGlobal)
{
    for (int i = 0; i < m_nPlayWndNum; ++i) {
        CPlayWnd* pWnd = m_pPlayWnd[i];
        // In single-window mode the hidden windows keep old geometry that may lie under the
        // visible one, so they must not catch the point.
        if (pWnd == nullptr || !pWnd->isVisible()) {
            continue;
        }
        const QRect rcGlobal(pWnd->mapToGlobal(QPoint(0, 0)), pWnd->size());
        if (!rcGlobal.contains(ptGlobal)) {
            continue;
        }
        if (i == m_nSelWndIndex) {
            return;
        }
        m_nSelWndIndex = i;
        break;
    }
    emit Sig_ChangeSelWnd(m_nSelWndIndex);
    emit Sig_Update();
}

// Shows the start page only for a grid of one whose window neither plays nor is paused. The page
// is outside the grid layout, so it is sized by hand here and resizeEvent has to call this again.
bool CDlgShow::UpdateStartPage()
{
    if (m_pStartPageWnd == nullptr || m_pPlayWnd[0] == nullptr) {
        return false;
    }
    if (m_nPlayWndNum == 1 && !IsActiveState(m_pPlayWnd[0]->GetPlayState())) {
        m_pStartPageWnd->move(0, 0);
        m_pStartPageWnd->resize(size());
        // The play windows are siblings of the page, so it has to be lifted above them to be seen.
        m_pStartPageWnd->raise();
        m_pStartPageWnd->show();
    } else {
        m_pStartPageWnd->hide();
    }
    return true;
}

bool CDlgShow::On_DbClickPlayWnd(int nIndex)
{
    if (m_nPlayWndNum == 1 && nIndex == 0) {
        emit Sig_DbClickPlayWnd(nIndex);
        return true;
    }
    // Selecting comes before the switch because the layout shows the selected window. The result
    // is ignored: false also means that the window was selected already.
    On_ChangeSelWnd(nIndex);
    SwitchSingleWndMode();
    emit Sig_Update();
    return true;
}

// The picture changes owner with the signal: a connected receiver has to free it, so it must not
// be touched here after the emit. pFileInfo is not freed on either path.
void CDlgShow::On_UpdateThumbnail(QString strFilePath, QImage* pimgThumbnail, Item_FileInfo* pFileInfo)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&CDlgShow::Sig_UpdateThumbnail))) {
        emit Sig_UpdateThumbnail(strFilePath, pimgThumbnail, pFileInfo);
    } else {
        delete pimgThumbnail;
    }
}

bool CDlgShow::On_FileEnd(int nIndex)
{
    // In synchronised playback the end of one member only clears its running flag; Sig_FileEnd
    // stays unsent, so listeners do not take it for the end of a single playback.
    if (m_bSyncPlay) {
        if (nIndex >= 0 && nIndex < kMaxPlayWnd) {
            m_bSyncRunning[nIndex] = false;
        }
        return true;
    }
    emit Sig_FileEnd(nIndex);
    return true;
}

// Qt owns the event and destroys it after delivery, so receivers must be connected directly and
// must not keep the pointer.
bool CDlgShow::On_MousePressEvent(QMouseEvent* ev)
{
    emit Sig_MousePressEvent(ev);
    return true;
}

bool CDlgShow::On_MouseMoveEvent(QMouseEvent* ev)
{
    emit Sig_MouseMoveEvent(ev);
    return true;
}

bool CDlgShow::On_ConCapPicFail(int nIndex)
{
    // The report arrives queued and may come after UnInit has cleared the windows; the lookup then
    // gives null and the result is false.
    CPlayWnd* pWnd = WndByIndex(nIndex);
    return pWnd != nullptr && pWnd->ConCapPicFail();
}

// QWidget's handler is not called; it would ignore the event and pass it to the parent. The event
// stays accepted unless a receiver ignores it.
void CDlgShow::mousePressEvent(QMouseEvent* event)
{
    emit Sig_MousePressEvent(event);
}

void CDlgShow::mouseMoveEvent(QMouseEvent* event)
{
    emit Sig_MouseMoveEvent(event);
}

void CDlgShow::keyPressEvent(QKeyEvent* event)
{
    emit Sig_KeyPressEvent(event);
}

void CDlgShow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        emit Sig_TopLevelChanged();
    }
}

void CDlgShow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateStartPage();
}

void CDlgShow::paintEvent(QPaintEvent*)
{
    // The style's background first, so that style sheets apply.
    {
        // The inner scope ends this painter before the next one begins, as Qt allows one active
        // painter on a widget at a time.
        QStyleOption opt;
        opt.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    }
    if (m_nPlayWndNum <= 1) {
        return;
    }
    // One pixel outside the window, the 2-pixel line falls just into the 2-pixel gap: for a window
    // over x 2 to 101, the left line covers 0 and 1, the right one 102 and 103.
    auto fnFrame = [](CPlayWnd* pWnd) { return pWnd->geometry().adjusted(-1, -1, 1, 1); };
    QPainter framePainter(this);
    framePainter.setPen(QPen(QColor(0, 25, 30), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int i = 0; i < m_nPlayWndNum; ++i) {
        if (m_pPlayWnd[i] != nullptr) {
            framePainter.drawRect(fnFrame(m_pPlayWnd[i]));
        }
    }
    // Drawn last, because neighbours share the gap and their dark frames would otherwise cover the
    // highlighted one.
    if (CPlayWnd* pSel = SelWnd()) {
        framePainter.setPen(QPen(QColor(230, 192, 19), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        framePainter.drawRect(fnFrame(pSel));
    }
}

CPlayWnd* CDlgShow::SelWnd()
{
    return m_nSelWndIndex >= 0 && m_nSelWndIndex < kMaxPlayWnd ? m_pPlayWnd[m_nSelWndIndex] : nullptr;
}

// Checks against all sixteen windows, not the current grid, so windows outside the grid can be
// reached too. The result can be null even for a valid index.
CPlayWnd* CDlgShow::WndByIndex(int nIndex)
{
    return nIndex >= 0 && nIndex < kMaxPlayWnd ? m_pPlayWnd[nIndex] : nullptr;
}

// Paused counts as active, so pausing a lone window does not bring the start page over its
// picture.
bool CDlgShow::IsActiveState(int nState)
{
    return nState == PLAY_STATE_PLAYING || nState == PLAY_STATE_PAUSED;
}
