/*
 * Builds two frameless window frames, CustomDialog with a row of OK, Cancel and Apply buttons and
 * the plainer CustomWidget, each with a title bar that minimizes, maximizes, closes and drags the
 * window. For CustomDialog, SetupUI has to come before ReTranslateUI, ConnectSignals and InitBkgs,
 * since those pass over parts whose pointer is still null; CustomWidget runs its steps in its
 * constructor. Clicks travel from the buttons to the On_ slots. Mouse events go to the shared
 * TitleDrag functions, which keep their state in each window's m_bDragging and m_ptDragOffset.
 */
#include "CustomDialog.h"

#include "LanguageParser.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <new>

namespace {

// 2^24 - 1, the largest size Qt gives a widget, so as a maximum it sets no limit. The title bar
// pairs it with a height of 30 to fix the height alone.
const int c_nMaxSize = 16777215; // QWIDGETSIZE_MAX

// Minimum 0 x 0, no maximum, never takes keyboard focus.
void InitFrameButton(QWidget* pButton)
{
    pButton->setMinimumSize(0, 0);
    pButton->setMaximumSize(c_nMaxSize, c_nMaxSize);
    pButton->setFocusPolicy(Qt::NoFocus);
}

// The 30-pixel title bar both frames start with.
bool CreateTitleBar(QWidget*& pTitleBar, QWidget* pParent)
{
    if (pTitleBar != nullptr) {
        return true;
    }
    // The reference leads to the caller's member, which stays null after a failed allocation, so a
    // later set-up call tries again.
    pTitleBar = new (std::nothrow) QWidget(pParent);
    if (pTitleBar == nullptr) {
        return false;
    }
    pTitleBar->setObjectName(QStringLiteral("m_pTitleBarContainer"));
    pTitleBar->setMinimumSize(0, 30);
    pTitleBar->setMaximumSize(c_nMaxSize, 30);
    return true;
}

// Dragging a frameless window by its title bar; the same for both frames.
void TitleDragPress(QWidget* pWnd, const QWidget* pTitleBar, const QMouseEvent* event, bool& bDragging,
                    QPoint& ptOffset)
{
    if (event->button() == Qt::LeftButton && !bDragging && pTitleBar != nullptr) {
        // Both sides are in screen coordinates, because the press may have been handed up from a
        // label inside the title bar; a press in the client area can reach the window too and must
        // not start a drag.
        const QRect rcTitle(pTitleBar->mapToGlobal(QPoint(0, 0)), pTitleBar->size());
        if (rcTitle.contains(event->globalPos())) {
            // The distance from the window's corner to the pointer, kept for the whole drag.
            // Pressed at (500, 310) with the window at (400, 300) it is (100, 10), and with the
            // pointer at (520, 330) TitleDragMove puts the window at (420, 320). This geometry
            // leaves out a window frame while move() counts it, so the sum relies on the window
            // being frameless.
            ptOffset = event->globalPos() - pWnd->normalGeometry().topLeft();
            bDragging = true;
        }
    }
}

void TitleDragMove(QWidget* pWnd, const QMouseEvent* event, bool bDragging, const QPoint& ptOffset)
{
    // The button is tested besides the flag, so a pointer moving with the left button up does not
    // carry the window along.
    if ((event->buttons() & Qt::LeftButton) && bDragging) {
        pWnd->move(event->globalPos() - ptOffset);
    }
}

void TitleDragRelease(QWidget* pWnd, bool& bDragging)
{
    if (bDragging) {
        bDragging = false;
    }
    // A title bar dragged above the screen could no longer be grabbed.
    const QRect rcNormal = pWnd->normalGeometry();
    // A top of -12 becomes 1 while x stays. This also runs after a plain click or the release of
    // another button.
    if (rcNormal.top() < 0) {
        pWnd->move(rcNormal.x(), 1);
    }
}

} // namespace

// Creates no widgets yet. Given only the frameless hint, QDialog adds the dialog window type
// itself.
CustomDialog::CustomDialog(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , verticalLayout(nullptr)
    , m_pBorderContainer(nullptr)
    , verticalLayout_2(nullptr)
    , m_pTitleBarContainer(nullptr)
    , horizontalLayout(nullptr)
    , m_pLabelIcon(nullptr)
    , m_pLabelTitle(nullptr)
    , horizontalSpacer(nullptr)
    , m_pBtnMinimize(nullptr)
    , m_pBtnMaximize(nullptr)
    , m_pBtnExit(nullptr)
    , m_pLabelSpaceLine_1(nullptr)
    , m_pClientContainer(nullptr)
    , m_pLabelSpaceLine_2(nullptr)
    , m_pModalBtnsContainer(nullptr)
    , horizontalLayout_2(nullptr)
    , horizontalSpacer_2(nullptr)
    , m_pBtnOK(nullptr)
    , m_pBtnCancel(nullptr)
    , m_pBtnApply(nullptr)
    , m_ptDragOffset(0, 0)
    , m_bDragging(false)
{
}

// Nothing to delete by hand: the widgets are children of the dialog given to SetupUI, and the
// spacers belong to their layouts.
CustomDialog::~CustomDialog() = default;

// Builds the frame from the outside in, each part only if its pointer is null. After a failed
// allocation the finished parts stay and a second call goes on from the gap; once everything
// exists, a call changes nothing and returns true. Within a row or column the order of adding is
// the order on screen, so a new part belongs at its place in this sequence.
bool CustomDialog::SetupUI(QDialog* pDlg)
{
    if (pDlg == nullptr) {
        return false;
    }
    if (verticalLayout == nullptr) {
        verticalLayout = new (std::nothrow) QVBoxLayout(pDlg);
        if (verticalLayout == nullptr) {
            return false;
        }
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(1, 1, 1, 1);
    }
    if (m_pBorderContainer == nullptr) {
        m_pBorderContainer = new (std::nothrow) QWidget(pDlg);
        if (m_pBorderContainer == nullptr) {
            return false;
        }
        m_pBorderContainer->setObjectName(QStringLiteral("m_pBorderContainer"));
    }
    if (verticalLayout_2 == nullptr) {
        verticalLayout_2 = new (std::nothrow) QVBoxLayout(m_pBorderContainer);
        if (verticalLayout_2 == nullptr) {
            return false;
        }
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(1, 1, 1, 1);
    }
    if (!CreateTitleBar(m_pTitleBarContainer, m_pBorderContainer)) {
        return false;
    }
    if (horizontalLayout == nullptr) {
        horizontalLayout = new (std::nothrow) QHBoxLayout(m_pTitleBarContainer);
        if (horizontalLayout == nullptr) {
            return false;
        }
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(11);
        horizontalLayout->setContentsMargins(11, 0, 11, 0);
    }
    if (m_pLabelIcon == nullptr) {
        m_pLabelIcon = new (std::nothrow) QLabel(m_pTitleBarContainer);
        if (m_pLabelIcon == nullptr) {
            return false;
        }
        m_pLabelIcon->setObjectName(QStringLiteral("m_pLabelIcon"));
        horizontalLayout->addWidget(m_pLabelIcon);
    }
    if (m_pLabelTitle == nullptr) {
        m_pLabelTitle = new (std::nothrow) TextLabel(m_pTitleBarContainer);
        if (m_pLabelTitle == nullptr) {
            return false;
        }
        // ReTranslateUI's SetFontCfg renames it "TextLabel" so that its own sheet applies.
        m_pLabelTitle->setObjectName(QStringLiteral("m_pLabelTitle"));
        horizontalLayout->addWidget(m_pLabelTitle);
    }
    if (horizontalSpacer == nullptr) {
        // Takes up the free width between the title and the buttons, which pushes the buttons to
        // the right. The layout owns it from addItem on.
        horizontalSpacer = new (std::nothrow) QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        if (horizontalSpacer == nullptr) {
            return false;
        }
        horizontalLayout->addItem(horizontalSpacer);
    }
    if (m_pBtnMinimize == nullptr) {
        m_pBtnMinimize = new (std::nothrow) CSkinButton(m_pTitleBarContainer);
        if (m_pBtnMinimize == nullptr) {
            return false;
        }
        m_pBtnMinimize->setObjectName(QStringLiteral("m_pBtnMinimize"));
        // A policy made from scratch has the height-for-width flag off, so the button's own
        // setting is carried over before its policy is replaced.
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        policy.setHorizontalStretch(0);
        policy.setVerticalStretch(0);
        policy.setHeightForWidth(m_pBtnMinimize->sizePolicy().hasHeightForWidth());
        m_pBtnMinimize->setSizePolicy(policy);
        InitFrameButton(m_pBtnMinimize);
        horizontalLayout->addWidget(m_pBtnMinimize);
    }
    if (m_pBtnMaximize == nullptr) {
        m_pBtnMaximize = new (std::nothrow) CSkinButton(m_pTitleBarContainer);
        if (m_pBtnMaximize == nullptr) {
            return false;
        }
        m_pBtnMaximize->setObjectName(QStringLiteral("m_pBtnMaximize"));
        InitFrameButton(m_pBtnMaximize);
        horizontalLayout->addWidget(m_pBtnMaximize);
    }
    if (m_pBtnExit == nullptr) {
        m_pBtnExit = new (std::nothrow) CSkinButton(m_pTitleBarContainer);
        if (m_pBtnExit == nullptr) {
            return false;
        }
        m_pBtnExit->setObjectName(QStringLiteral("m_pBtnExit"));
        InitFrameButton(m_pBtnExit);
        horizontalLayout->addWidget(m_pBtnExit);
        // The title bar joins the column together with its last button; inside the null check of
        // m_pBtnExit this happens only once.
        verticalLayout_2->addWidget(m_pTitleBarContainer);
    }
    if (m_pLabelSpaceLine_1 == nullptr) {
        m_pLabelSpaceLine_1 = new (std::nothrow) QLabel(m_pBorderContainer);
        if (m_pLabelSpaceLine_1 == nullptr) {
            return false;
        }
        m_pLabelSpaceLine_1->setObjectName(QStringLiteral("m_pLabelSpaceLine_1"));
        // Minimum and maximum height are both 1, which makes the label a one-pixel line.
        m_pLabelSpaceLine_1->setMinimumSize(0, 1);
        m_pLabelSpaceLine_1->setMaximumSize(c_nMaxSize, 1);
        m_pLabelSpaceLine_1->setStyleSheet(QStringLiteral("background-color: rgb(33, 58, 68);"));
        verticalLayout_2->addWidget(m_pLabelSpaceLine_1);
    }
    // The space for the window's own content, empty here. It is the only row without a height
    // limit, as the others are fixed at 30, 1, 1 and 35 pixels, and so takes the height that is
    // left.
    if (m_pClientContainer == nullptr) {
        m_pClientContainer = new (std::nothrow) QWidget(m_pBorderContainer);
        if (m_pClientContainer == nullptr) {
            return false;
        }
        m_pClientContainer->setObjectName(QStringLiteral("m_pClientContainer"));
        verticalLayout_2->addWidget(m_pClientContainer);
    }
    if (m_pLabelSpaceLine_2 == nullptr) {
        m_pLabelSpaceLine_2 = new (std::nothrow) QLabel(m_pBorderContainer);
        if (m_pLabelSpaceLine_2 == nullptr) {
            return false;
        }
        m_pLabelSpaceLine_2->setObjectName(QStringLiteral("m_pLabelSpaceLine_2"));
        m_pLabelSpaceLine_2->setMinimumSize(0, 1);
        m_pLabelSpaceLine_2->setMaximumSize(c_nMaxSize, 1);
        m_pLabelSpaceLine_2->setStyleSheet(QStringLiteral("background-color: rgb(33, 58, 68);"));
        verticalLayout_2->addWidget(m_pLabelSpaceLine_2);
    }
    if (m_pModalBtnsContainer == nullptr) {
        m_pModalBtnsContainer = new (std::nothrow) QWidget(m_pBorderContainer);
        if (m_pModalBtnsContainer == nullptr) {
            return false;
        }
        m_pModalBtnsContainer->setObjectName(QStringLiteral("m_pModalBtnsContainer"));
        m_pModalBtnsContainer->setMinimumSize(0, 35);
        m_pModalBtnsContainer->setMaximumSize(c_nMaxSize, 35);
    }
    if (horizontalLayout_2 == nullptr) {
        horizontalLayout_2 = new (std::nothrow) QHBoxLayout(m_pModalBtnsContainer);
        if (horizontalLayout_2 == nullptr) {
            return false;
        }
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(6);
        horizontalLayout_2->setContentsMargins(0, 0, 5, 0);
    }
    if (horizontalSpacer_2 == nullptr) {
        // First in its row, so the three buttons sit at the right, 5 pixels from the edge by the
        // margin above.
        horizontalSpacer_2 = new (std::nothrow) QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        if (horizontalSpacer_2 == nullptr) {
            return false;
        }
        horizontalLayout_2->addItem(horizontalSpacer_2);
    }
    if (m_pBtnOK == nullptr) {
        m_pBtnOK = new (std::nothrow) CSkinButton(m_pModalBtnsContainer);
        if (m_pBtnOK == nullptr) {
            return false;
        }
        m_pBtnOK->setObjectName(QStringLiteral("m_pBtnOK"));
        InitFrameButton(m_pBtnOK);
        horizontalLayout_2->addWidget(m_pBtnOK);
    }
    if (m_pBtnCancel == nullptr) {
        m_pBtnCancel = new (std::nothrow) CSkinButton(m_pModalBtnsContainer);
        if (m_pBtnCancel == nullptr) {
            return false;
        }
        m_pBtnCancel->setObjectName(QStringLiteral("m_pBtnCancel"));
        InitFrameButton(m_pBtnCancel);
        horizontalLayout_2->addWidget(m_pBtnCancel);
    }
    if (m_pBtnApply == nullptr) {
        m_pBtnApply = new (std::nothrow) CSkinButton(m_pModalBtnsContainer);
        if (m_pBtnApply == nullptr) {
            return false;
        }
        m_pBtnApply->setObjectName(QStringLiteral("m_pBtnApply"));
        InitFrameButton(m_pBtnApply);
        horizontalLayout_2->addWidget(m_pBtnApply);
        // The button row closes the inner column, then the whole border container goes into the
        // dialog's layout. After a build that stopped earlier, the container is a child of the
        // dialog but not yet sized by that layout.
        verticalLayout_2->addWidget(m_pModalBtnsContainer);
        verticalLayout->addWidget(m_pBorderContainer);
    }
    return true;
}

// Puts the texts of the current language on the parts that exist, and can run again after a
// language change. It works on the members; pDlg is not read.
void CustomDialog::ReTranslateUI(QDialog* pDlg)
{
    Q_UNUSED(pDlg);
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    if (m_pLabelTitle != nullptr) {
        m_pLabelTitle->SetFontCfg(QColor(206, 207, 208), strFamily, 14, true);
    }

    QString strText;
    if (m_pBtnMinimize != nullptr) {
        CLanguageParser::FindString("IDS_MainWnd_Minimize", strText, QStringLiteral("Minimize"));
        m_pBtnMinimize->SetToolTipText(strText);
    }
    if (m_pBtnMaximize != nullptr) {
        // The tip names what a click would do, so it depends on the window state at the moment of
        // this call.
        if (isMaximized()) {
            CLanguageParser::FindString("IDS_MainWnd_RestoreWindow", strText, QStringLiteral("Restore window"));
        } else {
            CLanguageParser::FindString("IDS_MainWnd_Maximize", strText, QStringLiteral("Maximize"));
        }
        m_pBtnMaximize->SetToolTipText(strText);
    }
    if (m_pBtnExit != nullptr) {
        CLanguageParser::FindString("IDS_Global_Exit", strText, QStringLiteral("Exit"));
        m_pBtnExit->SetToolTipText(strText);
    }

    // QFont counts in points and SetFontCfg in pixels, so this 10 and the title's 14 are different
    // units.
    const QFont fontCaption(strFamily, 10, QFont::Normal);
    const QColor clrOK(255, 255, 255);
    const QColor clrOther(193, 196, 201);
    if (m_pBtnOK != nullptr) {
        CLanguageParser::FindString("IDS_Global_OK", strText, QStringLiteral("OK"));
        m_pBtnOK->SetCenterWndText(strText, fontCaption, clrOK, clrOK, clrOK, clrOK);
    }
    if (m_pBtnCancel != nullptr) {
        CLanguageParser::FindString("IDS_Global_Cancel", strText, QStringLiteral("Cancel"));
        m_pBtnCancel->SetCenterWndText(strText, fontCaption, clrOther, clrOther, clrOther, clrOther);
    }
    if (m_pBtnApply != nullptr) {
        CLanguageParser::FindString("IDS_Global_Apply", strText, QStringLiteral("Apply"));
        m_pBtnApply->SetCenterWndText(strText, fontCaption, clrOther, clrOther, clrOther, clrOther);
    }
}

// Call it once, after SetupUI: a second call would connect each button again, and one click would
// then run its slot twice, which for On_ShowMaximized means maximizing and restoring at once. The
// result is true even when buttons are missing.
bool CustomDialog::ConnectSignals()
{
    if (m_pBtnMinimize != nullptr) {
        connect(m_pBtnMinimize, &QAbstractButton::clicked, this, &CustomDialog::On_ShowMinimized);
    }
    if (m_pBtnMaximize != nullptr) {
        connect(m_pBtnMaximize, &QAbstractButton::clicked, this, &CustomDialog::On_ShowMaximized);
    }
    // Through the virtual slots, so that a subclass's override runs.
    if (m_pBtnExit != nullptr) {
        connect(m_pBtnExit, &QAbstractButton::clicked, this, &CustomDialog::On_Exit);
    }
    if (m_pBtnOK != nullptr) {
        connect(m_pBtnOK, &QAbstractButton::clicked, this, &CustomDialog::On_OK);
    }
    if (m_pBtnCancel != nullptr) {
        connect(m_pBtnCancel, &QAbstractButton::clicked, this, &CustomDialog::On_Cancel);
    }
    if (m_pBtnApply != nullptr) {
        connect(m_pBtnApply, &QAbstractButton::clicked, this, &CustomDialog::On_Apply);
    }
    return true;
}

// Gives the parts their colours and the buttons their images. Each sheet selects by "#name", which
// keeps it from spreading to child widgets, so the names are set again here and a part renamed
// later loses its look.
bool CustomDialog::InitBkgs()
{
    // Replaces a name the dialog was given before.
    setObjectName(QStringLiteral("CustomDialog"));
    setStyleSheet(QStringLiteral("#CustomDialog{\n     border: 3px solid rgb(0, 0, 0);\n}"));
    if (m_pBorderContainer != nullptr) {
        m_pBorderContainer->setObjectName(QStringLiteral("m_pBorderContainer"));
        m_pBorderContainer->setStyleSheet(
            QStringLiteral("#m_pBorderContainer{\n     border: 3px solid rgb(33, 58, 68);\n}"));
    }
    if (m_pTitleBarContainer != nullptr) {
        m_pTitleBarContainer->setObjectName(QStringLiteral("m_pTitleBarContainer"));
        m_pTitleBarContainer->setStyleSheet(
            QStringLiteral("#m_pTitleBarContainer{\nbackground-color: rgb(0, 45, 62);\n}"));
    }
    if (m_pClientContainer != nullptr) {
        m_pClientContainer->setObjectName(QStringLiteral("m_pClientContainer"));
        m_pClientContainer->setStyleSheet(
            QStringLiteral("#m_pClientContainer{\nbackground-color: rgb(0, 28, 39);\n}"));
    }
    if (m_pModalBtnsContainer != nullptr) {
        m_pModalBtnsContainer->setObjectName(QStringLiteral("m_pModalBtnsContainer"));
        m_pModalBtnsContainer->setStyleSheet(
            QStringLiteral("#m_pModalBtnsContainer{\nbackground-color: rgb(0, 28, 39);\n}"));
    }

    // Every image is tried; a missing one makes the whole set-up report failure.
    bool bOK = true;
    // The flag goes to SetBitmap as its second argument. The top_max image fits a window that is
    // not maximized; On_ShowMaximized changes it from then on.
    const struct
    {
        CSkinButton* pButton;
        const char* pszPath;
        bool bNoDisabledRow;
    } aButtons[] = {
        {m_pBtnMinimize, ":/Resources/top_minimize.png", true},
        {m_pBtnMaximize, ":/Resources/top_max.png", true},
        {m_pBtnExit, ":/Resources/top_close.png", true},
        {m_pBtnOK, ":/Resources/btns_1.png", false},
        {m_pBtnCancel, ":/Resources/btns_2.png", false},
        {m_pBtnApply, ":/Resources/btns_2.png", false},
    };
    for (const auto& button : aButtons) {
        // A button not yet built counts as a failure too, so a call before SetupUI returns false.
        if (button.pButton == nullptr) {
            bOK = false;
            continue;
        }
        if (!button.pButton->SetBitmap(QString::fromLatin1(button.pszPath), button.bNoDisabledRow, false)) {
            bOK = false;
        }
    }
    return bOK;
}

bool CustomDialog::On_ShowMinimized()
{
    showMinimized();
    return true;
}

// Toggles between maximized and normal. The button shows the next step: top_restore while
// maximized, top_max otherwise. SetBitmap's result is not looked at, so the window changes state
// even when an image fails to load.
bool CustomDialog::On_ShowMaximized()
{
    if (isMaximized()) {
        showNormal();
        if (m_pBtnMaximize != nullptr) {
            m_pBtnMaximize->SetBitmap(QStringLiteral(":/Resources/top_max.png"), true, false);
        }
    } else {
        showMaximized();
        if (m_pBtnMaximize != nullptr) {
            m_pBtnMaximize->SetBitmap(QStringLiteral(":/Resources/top_restore.png"), true, false);
        }
    }
    return true;
}

// Goes through the close event, which QDialog answers with reject(), so exec() returns 0 as after
// Cancel. A subclass can keep the window open in closeEvent.
bool CustomDialog::On_Exit()
{
    close();
    return true;
}

// 1 is QDialog::Accepted, the value exec() returns. Since done() is called directly, an override
// of accept() does not run.
bool CustomDialog::On_OK()
{
    done(1);
    return true;
}

// 0 is QDialog::Rejected; an override of reject() does not run here, though it does through
// On_Exit.
bool CustomDialog::On_Cancel()
{
    done(0);
    return true;
}

// Leaves the dialog open and changes nothing; the click is connected so that a subclass's override
// takes effect.
bool CustomDialog::On_Apply()
{
    return true;
}

void CustomDialog::mousePressEvent(QMouseEvent* event)
{
    TitleDragPress(this, m_pTitleBarContainer, event, m_bDragging, m_ptDragOffset);
    QDialog::mousePressEvent(event);
}

void CustomDialog::mouseMoveEvent(QMouseEvent* event)
{
    TitleDragMove(this, event, m_bDragging, m_ptDragOffset);
    QDialog::mouseMoveEvent(event);
}

void CustomDialog::mouseReleaseEvent(QMouseEvent* event)
{
    TitleDragRelease(this, m_bDragging);
    QDialog::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------

CustomWidget::CustomWidget(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , verticalLayout(nullptr)
    , m_pTitleBarContainer(nullptr)
    , horizontalLayout(nullptr)
    , m_pLabelTitle(nullptr)
    , horizontalSpacer(nullptr)
    , m_pBtnMinimize(nullptr)
    , m_pBtnMaximize(nullptr)
    , m_pBtnExit(nullptr)
    , m_pClientContainer(nullptr)
    , m_ptDragOffset(0, 0)
    , m_bDragging(false)
{
    // Inside a constructor these calls run CustomWidget's own versions, even if a subclass has
    // others. A failed SetupUI is not reported; the two steps after it then skip the missing
    // parts.
    SetupUI(this);
    ReTranslateUI(this);
    ConnectSignals();
}

CustomWidget::~CustomWidget() = default;

// Works part by part like CustomDialog's SetupUI, but the title bar goes straight into the outer
// layout, without a border container or a button row.
bool CustomWidget::SetupUI(QWidget* pWidget)
{
    if (pWidget == nullptr) {
        return false;
    }
    if (pWidget->objectName().isEmpty()) {
        pWidget->setObjectName(QStringLiteral("pThis"));
    }
    // Outside the null checks, so a repeated call sets the size back to 614 x 460.
    pWidget->resize(614, 460);
    if (verticalLayout == nullptr) {
        verticalLayout = new (std::nothrow) QVBoxLayout(pWidget);
        if (verticalLayout == nullptr) {
            return false;
        }
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (!CreateTitleBar(m_pTitleBarContainer, pWidget)) {
        return false;
    }
    if (horizontalLayout == nullptr) {
        horizontalLayout = new (std::nothrow) QHBoxLayout(m_pTitleBarContainer);
        if (horizontalLayout == nullptr) {
            return false;
        }
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(1);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (m_pLabelTitle == nullptr) {
        m_pLabelTitle = new (std::nothrow) QLabel(m_pTitleBarContainer);
        if (m_pLabelTitle == nullptr) {
            return false;
        }
        m_pLabelTitle->setObjectName(QStringLiteral("m_pLabelTitle"));
        horizontalLayout->addWidget(m_pLabelTitle);
    }
    if (horizontalSpacer == nullptr) {
        horizontalSpacer = new (std::nothrow) QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        if (horizontalSpacer == nullptr) {
            return false;
        }
        horizontalLayout->addItem(horizontalSpacer);
    }
    // Pointers to the members, so that the loop fills the members themselves; the order is left to
    // right on screen.
    QPushButton** const apButtons[] = {&m_pBtnMinimize, &m_pBtnMaximize, &m_pBtnExit};
    const char* const apszNames[] = {"m_pBtnMinimize", "m_pBtnMaximize", "m_pBtnExit"};
    for (int i = 0; i < 3; ++i) {
        QPushButton*& pButton = *apButtons[i];
        if (pButton != nullptr) {
            continue;
        }
        pButton = new (std::nothrow) QPushButton(m_pTitleBarContainer);
        if (pButton == nullptr) {
            return false;
        }
        pButton->setObjectName(QString::fromLatin1(apszNames[i]));
        if (i == 0) {
            QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            policy.setHeightForWidth(pButton->sizePolicy().hasHeightForWidth());
            pButton->setSizePolicy(policy);
        }
        pButton->setMinimumSize(30, 30);
        pButton->setMaximumSize(30, 30);
        pButton->setFocusPolicy(Qt::NoFocus);
        horizontalLayout->addWidget(pButton);
        // With the last button in place, the title bar goes in above the client container. If the
        // exit button already exists, the continue skips this, so the bar is not added twice.
        if (i == 2) {
            verticalLayout->addWidget(m_pTitleBarContainer);
        }
    }
    if (m_pClientContainer == nullptr) {
        m_pClientContainer = new (std::nothrow) QWidget(pWidget);
        if (m_pClientContainer == nullptr) {
            return false;
        }
        m_pClientContainer->setObjectName(QStringLiteral("m_pClientContainer"));
        verticalLayout->addWidget(m_pClientContainer);
    }
    return true;
}

void CustomWidget::ReTranslateUI(QWidget* pWidget)
{
    if (pWidget == nullptr) {
        return;
    }
    // translate() returns the source text itself when no translation is loaded for the context
    // "pThis", so these captions are then shown as written. Qt reads the literals as UTF-8, and
    // the Chinese ones would be garbled in another encoding.
    pWidget->setWindowTitle(QCoreApplication::translate("pThis", "Form"));
    if (m_pLabelTitle != nullptr) {
        m_pLabelTitle->setText(QCoreApplication::translate("pThis", "标题栏"));
    }
    if (m_pBtnMinimize != nullptr) {
        m_pBtnMinimize->setText(QCoreApplication::translate("pThis", "小"));
    }
    if (m_pBtnMaximize != nullptr) {
        m_pBtnMaximize->setText(QCoreApplication::translate("pThis", "大"));
    }
    if (m_pBtnExit != nullptr) {
        m_pBtnExit->setText(QCoreApplication::translate("pThis", "X"));
    }
}

// The constructor has already called this; calling it again would double the connections.
bool CustomWidget::ConnectSignals()
{
    if (m_pBtnMinimize != nullptr) {
        connect(m_pBtnMinimize, &QAbstractButton::clicked, this, &CustomWidget::On_ShowMinimized);
    }
    if (m_pBtnMaximize != nullptr) {
        connect(m_pBtnMaximize, &QAbstractButton::clicked, this, &CustomWidget::On_ShowMaximized);
    }
    if (m_pBtnExit != nullptr) {
        connect(m_pBtnExit, &QAbstractButton::clicked, this, &CustomWidget::On_Exit);
    }
    return true;
}

bool CustomWidget::On_ShowMinimized()
{
    showMinimized();
    return true;
}

// The buttons carry text rather than images here, so only the window state changes.
bool CustomWidget::On_ShowMaximized()
{
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
    return true;
}

bool CustomWidget::On_Exit()
{
    close();
    return true;
}

// The event is not handed to QWidget, whose default ignores it, so it counts as handled and goes
// no further up to a parent.
void CustomWidget::mousePressEvent(QMouseEvent* event)
{
    TitleDragPress(this, m_pTitleBarContainer, event, m_bDragging, m_ptDragOffset);
}

void CustomWidget::mouseMoveEvent(QMouseEvent* event)
{
    TitleDragMove(this, event, m_bDragging, m_ptDragOffset);
}

// The event is not read, since the release of any button ends the drag.
void CustomWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    TitleDragRelease(this, m_bDragging);
}
