// The start page: placing its pictures, the drop-down pop-up and the signals of its buttons.
#include "StartPageWnd.h"

#include "SkinButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

StartPageWnd::StartPageWnd(QWidget* parent)
    : QWidget(parent)
{
}

// Children go before their parents: the layout and its two buttons before the pop-up, the other
// two buttons before m_pCenterWnd. A parent deleted first would delete its children too, and the
// deletes here would then hit freed memory.
StartPageWnd::~StartPageWnd()
{
    if (m_pOpenMenuVLayout != nullptr) {
        m_pOpenMenuVLayout->removeWidget(m_pBtnOpenFolder);
        m_pOpenMenuVLayout->removeWidget(m_pBtnOpenURL);
        delete m_pOpenMenuVLayout;
        m_pOpenMenuVLayout = nullptr;
    }
    delete m_pBtnOpenFolder;
    m_pBtnOpenFolder = nullptr;
    delete m_pBtnOpenURL;
    m_pBtnOpenURL = nullptr;
    delete m_pOpenMenuWnd;
    m_pOpenMenuWnd = nullptr;
    delete m_pBtnOpenFile;
    m_pBtnOpenFile = nullptr;
    delete m_pBtnOpenMenu;
    m_pBtnOpenMenu = nullptr;
    delete m_pCenterWnd;
    m_pCenterWnd = nullptr;
    delete m_pLabelTopLeft;
    m_pLabelTopLeft = nullptr;
    delete m_pLabelTopRight;
    m_pLabelTopRight = nullptr;
}

// The widgets must exist before they get texts and connections; the two later steps skip any that
// are null.
bool StartPageWnd::Init()
{
    InitUI();
    ReTranslate();
    ConnectSignals();
    return true;
}

void StartPageWnd::ConnectSignals()
{
    // Open File raises the signal directly: the pop-up stays as it is on this path.
    if (m_pBtnOpenFile != nullptr) {
        // The unique connection keeps one click to one signal even if Init runs again.
        connect(m_pBtnOpenFile, &QPushButton::clicked, this, &StartPageWnd::Sig_OpenFiles, Qt::UniqueConnection);
    }
    if (m_pBtnOpenMenu != nullptr) {
        connect(m_pBtnOpenMenu, &QPushButton::clicked, this, &StartPageWnd::On_ShowOpenMenu, Qt::UniqueConnection);
    }
    if (m_pBtnOpenFolder != nullptr) {
        connect(m_pBtnOpenFolder, &QPushButton::clicked, this, &StartPageWnd::On_OpenFolder, Qt::UniqueConnection);
    }
    if (m_pBtnOpenURL != nullptr) {
        connect(m_pBtnOpenURL, &QPushButton::clicked, this, &StartPageWnd::On_OpenURL, Qt::UniqueConnection);
    }
}

bool StartPageWnd::UnInit()
{
    return true;
}

bool StartPageWnd::UpdateLayout()
{
    // Resize events can arrive before InitUI has made the widgets.
    if (m_pLabelTopLeft == nullptr || m_pLabelTopRight == nullptr || m_pCenterWnd == nullptr) {
        return false;
    }
    const int nWidth = width();
    const int nHeight = height();
    m_pLabelTopLeft->move(0, 0);
    // One pixel stays free at the right: on a page 1280 wide, a picture of 400 starts at 879 and
    // ends at 1278.
    m_pLabelTopRight->move(nWidth - m_pLabelTopRight->width() - 1, 0);
    // Nothing is scaled: a page smaller than the centre picture shows it cut.
    m_pCenterWnd->move((nWidth - m_pCenterWnd->width()) / 2, (nHeight - m_pCenterWnd->height()) / 2);
    return true;
}

// Refreshes the texts on each call, so the pop-up follows a changed language. Hiding needs only
// the pop-up itself; showing also needs the Open File button to place it by. That button lies
// inside m_pCenterWnd, so its position is mapped to the page, the pop-up's parent.
bool StartPageWnd::ShowOpenMenu(bool bShow)
{
    ReTranslate();
    if (m_pOpenMenuWnd == nullptr) {
        return false;
    }
    if (!bShow) {
        m_pOpenMenuWnd->setVisible(false);
        return true;
    }
    if (m_pBtnOpenFile == nullptr) {
        return false;
    }
    // One pixel below the Open File button, left-aligned with it.
    const QPoint pt = m_pBtnOpenFile->mapTo(this, QPoint(0, m_pBtnOpenFile->height() + 1));
    m_pOpenMenuWnd->move(pt);
    // The pop-up and m_pCenterWnd are siblings, so it has to be raised to lie over the picture.
    m_pOpenMenuWnd->raise();
    m_pOpenMenuWnd->setVisible(true);
    return true;
}

bool StartPageWnd::On_ShowOpenMenu()
{
    if (m_pBtnOpenFile == nullptr) {
        return false;
    }
    ShowOpenMenu(true);
    return true;
}

bool StartPageWnd::On_OpenFiles()
{
    ShowOpenMenu(false);
    emit Sig_OpenFiles();
    return true;
}

bool StartPageWnd::On_OpenFolder()
{
    // Hidden before the signal, as a directly connected receiver runs to its end inside the emit.
    ShowOpenMenu(false);
    emit Sig_OpenFolder();
    return true;
}

bool StartPageWnd::On_OpenURL()
{
    ShowOpenMenu(false);
    emit Sig_OpenURL();
    return true;
}

// Moving onto a child such as the pop-up doesn't count as leaving the page, so its buttons stay
// reachable.
void StartPageWnd::leaveEvent(QEvent*)
{
    ShowOpenMenu(false);
}

void StartPageWnd::mousePressEvent(QMouseEvent* event)
{
    ShowOpenMenu(false);
    // The event lives only for the duration of this call: receivers must be connected directly and
    // must not keep the pointer.
    emit Sig_MousePressEvent(event);
}

void StartPageWnd::resizeEvent(QResizeEvent*)
{
    // The layout moves the button that the pop-up was placed by, so the pop-up is closed instead
    // of being left at the old spot.
    UpdateLayout();
    ShowOpenMenu(false);
}
