// The full-screen bar's widgets and looks.
#include "SyncPlayProgressFullScreenDlg.h"

#include "SkinButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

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
    m_pBtnsLayout->setContentsMargins(38, 0, 7, 0);
    m_pBtnPlayPause = new CSkinButton(m_pBtnsContainer);
    m_pBtnPlayPause->setObjectName("m_pBtnPlayPause");
    m_pBtnPlayPause->setFixedSize(26, 26);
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

    m_pScrollAreaRulerContainer = new QWidget(pDlg);
    m_pScrollAreaRulerContainer->setObjectName("m_pScrollAreaRulerContainer");
    m_pScrollAreaRulerContainer->setFixedHeight(25);
    m_pRulerLayout = new QHBoxLayout(m_pScrollAreaRulerContainer);
    m_pRulerLayout->setObjectName("horizontalLayout_2");
    m_pRulerLayout->setSpacing(0);
    m_pRulerLayout->setContentsMargins(0, 0, 0, 0);
    m_pScrollAreaRuler = new QScrollArea(m_pScrollAreaRulerContainer);
    m_pScrollAreaRuler->setObjectName("m_pScrollAreaRuler");
    m_pScrollAreaRuler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pScrollAreaRuler->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollAreaRuler->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollAreaRuler->setWidgetResizable(false);
    m_pScrollAreaRuler->setFrameShape(QFrame::NoFrame);
    m_pWndTimeRuler = new QWidget();
    m_pWndTimeRuler->setObjectName("m_pWndTimeRuler");
    m_pWndTimeRuler->resize(442, 69);
    m_pScrollAreaRuler->setWidget(m_pWndTimeRuler);
    m_pRulerLayout->addWidget(m_pScrollAreaRuler);
    m_pLabelSpace = new QLabel(m_pScrollAreaRulerContainer);
    m_pLabelSpace->setObjectName("m_pLabelSpace");
    m_pLabelSpace->setFixedWidth(15);
    m_pRulerLayout->addWidget(m_pLabelSpace);
    m_pVerticalLayout->addWidget(m_pScrollAreaRulerContainer);

    m_pScrollAreaTimes = new QScrollArea(pDlg);
    m_pScrollAreaTimes->setObjectName("m_pScrollAreaTimes");
    m_pScrollAreaTimes->setFixedHeight(45);
    m_pScrollAreaTimes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollAreaTimes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollAreaTimes->setWidgetResizable(false);
    m_pScrollAreaTimes->setFrameShape(QFrame::NoFrame);
    m_pWndPlayTimes = new QWidget();
    m_pWndPlayTimes->setObjectName("m_pWndPlayTimes");
    m_pWndPlayTimes->resize(467, 133);
    m_pScrollAreaTimes->setWidget(m_pWndPlayTimes);
    m_pVerticalLayout->addWidget(m_pScrollAreaTimes);
    return true;
}

void SyncPlayProgressFullScreenDlg::InitStyles()
{
    m_pScrollAreaTimes->verticalScrollBar()->setStyleSheet(
        "QScrollBar:vertical { width: 14px; border: 2px solid rgb(13, 34, 42); background: rgb(13, 34, 42);"
        " margin: 13px 0 13px 0; }"
        "QScrollBar::handle:vertical { background: rgb(53, 72, 80); min-height: 20px; }"
        "QScrollBar::sub-line:vertical { subcontrol-position: top; subcontrol-origin: margin; height: 13px;"
        " border: none; background: rgb(13, 34, 42); }"
        "QScrollBar::add-line:vertical { subcontrol-position: bottom; subcontrol-origin: margin; height: 13px;"
        " border: none; background: rgb(13, 34, 42); }"
        "QScrollBar::up-arrow { image: url(:/Resources/tongbubofang_scroll_up_n.png); }"
        "QScrollBar::up-arrow:hover { image: url(:/Resources/tongbubofang_scroll_up_h.png); }"
        "QScrollBar::up-arrow:pressed { image: url(:/Resources/tongbubofang_scroll_up_p.png); }"
        "QScrollBar::down-arrow { image: url(:/Resources/tongbubofang_scroll_down_n.png); }"
        "QScrollBar::down-arrow:hover { image: url(:/Resources/tongbubofang_scroll_down_h.png); }"
        "QScrollBar::down-arrow:pressed { image: url(:/Resources/tongbubofang_scroll_down_p.png); }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
    m_pBtnsContainer->setStyleSheet(
        "QWidget#m_pBtnsContainer { background-image: url(:/Resources/tongbubofang_btn_bg_fullscreen.png); }");
    m_pScrollAreaRuler->setStyleSheet("QScrollArea { background: rgb(13, 34, 42); border: none; }");
    m_pScrollAreaRuler->viewport()->setStyleSheet("background: rgb(13, 34, 42);");
    m_pScrollAreaTimes->setStyleSheet("QScrollArea#m_pScrollAreaTimes { background: rgb(10, 25, 31); border: none; }");
    m_pScrollAreaTimes->viewport()->setStyleSheet("background: rgb(10, 25, 31);");
    m_pLabelSpace->setStyleSheet("QLabel { background: rgb(13, 34, 42); }");
}
