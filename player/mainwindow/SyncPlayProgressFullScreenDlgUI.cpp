// The full-screen bar's widgets and looks.
#include "SyncPlayProgressFullScreenDlg.h"

#include "SkinButton.h"
#include "SyncRulerWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

// Stacks the title bar, the ruler strip and the rows' area in one column without gaps. It fills
// the members that InitStyles and the base class's painting and scrolling work through, so it has
// to run before InitStyles, which uses them without null checks.
bool SyncPlayProgressFullScreenDlg::SetupUI(QDialog* pDlg)
{
    pDlg->setFixedHeight(BAR_HEIGHT);
    m_pVerticalLayout = new QVBoxLayout(pDlg);
    m_pVerticalLayout->setObjectName("verticalLayout");
    m_pVerticalLayout->setSpacing(0);
    m_pVerticalLayout->setContentsMargins(0, 0, 0, 0);

    m_pTitleBarContainer = new QWidget(pDlg);
    m_pTitleBarContainer->setObjectName("m_pTitleBarContainer");
    m_pTitleBarContainer->setFixedHeight(TITLE_HEIGHT);
    m_pTitleLayout = new QHBoxLayout(m_pTitleBarContainer);
    m_pTitleLayout->setObjectName("horizontalLayout");
    m_pTitleLayout->setSpacing(0);
    m_pTitleLayout->setContentsMargins(0, 0, 0, 5);
    m_pBtnsContainer = new QWidget(m_pTitleBarContainer);
    m_pBtnsContainer->setObjectName("m_pBtnsContainer");
    m_pBtnsContainer->setFixedSize(142, 40);
    // Centred in the title bar, where the window mask leaves the box's picture.
    m_pTitleLayout->addWidget(m_pBtnsContainer, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_pBtnsLayout = new QHBoxLayout(m_pBtnsContainer);
    m_pBtnsLayout->setObjectName("horizontalLayout_3");
    m_pBtnsLayout->setSpacing(0);
    // The margins leave 142 - 38 - 7 = 97 px. The two 26 px buttons take 52 of them, and the
    // expanding spacer gets the other 45, which pushes the buttons to the two ends.
    m_pBtnsLayout->setContentsMargins(38, 0, 7, 0);
    m_pBtnPlayPause = new CSkinButton(m_pBtnsContainer);
    m_pBtnPlayPause->setObjectName("m_pBtnPlayPause");
    m_pBtnPlayPause->setFixedSize(26, 26);
    // Clicking the button leaves the keyboard focus where it was.
    m_pBtnPlayPause->setFocusPolicy(Qt::NoFocus);
    m_pBtnsSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pBtnExitSync = new CSkinButton(m_pBtnsContainer);
    m_pBtnExitSync->setObjectName("m_pBtnExitSync");
    m_pBtnExitSync->setFixedSize(26, 26);
    m_pBtnExitSync->setFocusPolicy(Qt::NoFocus);
    m_pBtnsLayout->addWidget(m_pBtnPlayPause);
    m_pBtnsLayout->addItem(m_pBtnsSpacer);
    m_pBtnsLayout->addWidget(m_pBtnExitSync);
    m_pVerticalLayout->addWidget(m_pTitleBarContainer);

    m_pScrollAreaRulerContainer = CSyncRulerWidgets::MakeRulerStrip(pDlg, 25, m_pRulerLayout, m_pScrollAreaRuler,
                                                                   m_pWndTimeRuler, m_pLabelSpace);
    m_pVerticalLayout->addWidget(m_pScrollAreaRulerContainer);

    // The horizontal bar is hidden but still exists: MovePointer scrolls the rows through its
    // value.
    m_pScrollAreaTimes = CSyncRulerWidgets::MakeRowsArea(pDlg, Qt::ScrollBarAlwaysOff, m_pWndPlayTimes);
    // Two rows at the full-screen pitch of 23 px make 46 px, so this height shows two rows less
    // one pixel.
    m_pScrollAreaTimes->setFixedHeight(45);
    m_pVerticalLayout->addWidget(m_pScrollAreaTimes);
    return true;
}

void SyncPlayProgressFullScreenDlg::InitStyles()
{
    m_pScrollAreaTimes->verticalScrollBar()->setStyleSheet(CSyncRulerWidgets::ScrollBarSheet("up", "down", true));
    // The selector relies on the object name given in SetupUI and keeps the picture off the
    // buttons inside the box.
    m_pBtnsContainer->setStyleSheet(
        "QWidget#m_pBtnsContainer { background-image: url(:/Resources/tongbubofang_btn_bg_fullscreen.png); }");
    CSyncRulerWidgets::StyleAreas(m_pScrollAreaRuler, m_pScrollAreaTimes, m_pLabelSpace);
}
