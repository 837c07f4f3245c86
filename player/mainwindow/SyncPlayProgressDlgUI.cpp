// The progress dialog's widgets and looks.
#include "SyncPlayProgressDlg.h"

#include "LanguageParser.h"
#include "SkinButton.h"
#include "SyncRulerWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

namespace
{
// The fixed 180 pixels match the title and the zoom strip, so the left column keeps its width and
// the right column takes the rest.
QLabel* NameLabel(QWidget* pParent, const char* pszName)
{
    QLabel* pLabel = new QLabel(pParent);
    pLabel->setObjectName(pszName);
    pLabel->setFixedWidth(180);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return pLabel;
}
}

// Lays out a grid of two columns: title, three names and zoom strip on the left, ruler strip and
// rows area on the right. It builds new widgets on each call, so it must run once, before anything
// that uses them.
bool SyncPlayProgressDlg::SetupUI(QDialog* pDlg)
{
    // Of 147 pixels, the title takes 32, the zoom strip 15 and the four gaps 4; the 96 left give
    // each of the three names 32.
    pDlg->setFixedHeight(DIALOG_HEIGHT);
    m_pGridLayout = new QGridLayout(pDlg);
    m_pGridLayout->setObjectName("gridLayout");
    m_pGridLayout->setSpacing(1);
    m_pGridLayout->setContentsMargins(0, 0, 0, 0);

    m_pLabelSyncPlayTitle = NameLabel(pDlg, "m_pLabelSyncPlayTitle");
    // The height equals the 32 passed for the ruler strip, which shares this grid row.
    m_pLabelSyncPlayTitle->setFixedSize(180, 32);
    m_pGridLayout->addWidget(m_pLabelSyncPlayTitle, 0, 0);

    m_pScrollAreaRulerContainer = CSyncRulerWidgets::MakeRulerStrip(pDlg, 32, m_pRulerLayout, m_pScrollAreaRuler,
                                                                   m_pWndTimeRuler, m_pLabelSpace);
    m_pGridLayout->addWidget(m_pScrollAreaRulerContainer, 0, 1);

    const char* names[3] = {"m_pLabelFileName_0", "m_pLabelFileName_1", "m_pLabelFileName_2"};
    for (int k = 0; k < 3; ++k) {
        m_pLabelFileName[k] = NameLabel(pDlg, names[k]);
        m_pGridLayout->addWidget(m_pLabelFileName[k], k + 1, 0);
    }

    m_pScrollAreaTimes = CSyncRulerWidgets::MakeRowsArea(pDlg, Qt::ScrollBarAlwaysOn, m_pWndPlayTimes);
    // Spans grid rows 1 to 4, beside the three names and the zoom strip.
    m_pGridLayout->addWidget(m_pScrollAreaTimes, 1, 1, 4, 1);

    m_pSliderRulerContainer = new QWidget(pDlg);
    m_pSliderRulerContainer->setObjectName("m_pSliderRulerContainer");
    m_pSliderRulerContainer->setFixedSize(180, 15);
    m_pSliderLayout = new QHBoxLayout(m_pSliderRulerContainer);
    m_pSliderLayout->setObjectName("horizontalLayout");
    m_pSliderLayout->setSpacing(10);
    m_pSliderLayout->setContentsMargins(10, 0, 10, 0);
    m_pBtnRulerMinus = new CSkinButton(m_pSliderRulerContainer);
    m_pBtnRulerMinus->setObjectName("m_pBtnRulerMinus");
    // Without a focus policy, clicking or tabbing does not take the keyboard focus to the zoom
    // controls.
    m_pBtnRulerMinus->setFocusPolicy(Qt::NoFocus);
    m_pSliderRulerScale = new QSlider(Qt::Horizontal, m_pSliderRulerContainer);
    m_pSliderRulerScale->setObjectName("m_pSliderRulerScale");
    // The strip's 180 less margins of 20, gaps of 20 and this 120 leaves 20, so 10 for each
    // button.
    m_pSliderRulerScale->setFixedSize(120, 15);
    m_pSliderRulerScale->setFocusPolicy(Qt::NoFocus);
    m_pBtnRulerPlus = new CSkinButton(m_pSliderRulerContainer);
    m_pBtnRulerPlus->setObjectName("m_pBtnRulerPlus");
    m_pBtnRulerPlus->setFocusPolicy(Qt::NoFocus);
    m_pSliderLayout->addWidget(m_pBtnRulerMinus);
    m_pSliderLayout->addWidget(m_pSliderRulerScale);
    m_pSliderLayout->addWidget(m_pBtnRulerPlus);
    m_pGridLayout->addWidget(m_pSliderRulerContainer, 4, 0);
    return true;
}

// Runs after SetupUI, whose widgets it uses without checks. The object name must match the one in
// the sheet's selector, or the dialog loses its background.
void SyncPlayProgressDlg::InitStyles()
{
    setObjectName("SyncPlayProgressDlg");
    setStyleSheet("QDialog#SyncPlayProgressDlg { background: rgb(37, 54, 61); }");
    // The handle is 8 pixels high on a groove of 2; the margins of -3 let it stand out by 3 above
    // and below.
    m_pSliderRulerScale->setStyleSheet(
        "QSlider::groove:horizontal { height: 2px; margin: 0 5px 0 4px; }"
        "QSlider::handle:horizontal { image: url(:/Resources/tongbubofang_point_sel.png); width: 8px; height: 8px;"
        " margin: -3px 0 -3px 0; }"
        "QSlider::add-page:horizontal { border-image: url(:/Resources/progress_volume_bg.png); }"
        "QSlider::sub-page:horizontal { border-image: url(:/Resources/progress_volume_bg_sel.png); }");
    m_pScrollAreaTimes->verticalScrollBar()->setStyleSheet(CSyncRulerWidgets::ScrollBarSheet("up", "down", true));
    m_pScrollAreaTimes->horizontalScrollBar()->setStyleSheet(CSyncRulerWidgets::ScrollBarSheet("left", "right", false));
    m_pBtnRulerMinus->SetBitmap(":/Resources/tongbubofang_point_pinch.png", true, true);
    m_pBtnRulerPlus->SetBitmap(":/Resources/tongbubofang_point_spread.png", true, true);
    // Selecting by object name keeps the background off the buttons and the slider inside.
    m_pSliderRulerContainer->setStyleSheet("QWidget#m_pSliderRulerContainer { background: rgb(13, 34, 42); }");
    CSyncRulerWidgets::StyleAreas(m_pScrollAreaRuler, m_pScrollAreaTimes, m_pLabelSpace);
    const QString strLabelSheet = "QLabel { background: rgb(13, 34, 42); color: rgb(166, 169, 171); font-size: 14px; }";
    m_pLabelSyncPlayTitle->setStyleSheet(strLabelSheet);
    for (QLabel* pLabel : m_pLabelFileName) {
        pLabel->setStyleSheet(strLabelSheet);
    }
}

// Stands outside the grid as a direct child of the dialog, because OnPointerPlaced moves it along
// with the pointer. A repeated call keeps the existing label.
bool SyncPlayProgressDlg::MakeTimeLabel()
{
    if (m_pLabelPlayPosSysTime) {
        return true;
    }
    m_pLabelPlayPosSysTime = new (std::nothrow) QLabel(this);
    if (!m_pLabelPlayPosSysTime) {
        return false;
    }
    m_pLabelPlayPosSysTime->setObjectName("m_pLabelPlayPosSysTime");
    // OnPointerPlaced relies on this width: its 49 is half of it and its 99 keeps the label inside
    // the right edge, so the three change together.
    m_pLabelPlayPosSysTime->resize(98, 14);
    m_pLabelPlayPosSysTime->setAlignment(Qt::AlignCenter);
    // The label is raised above its siblings near the pointer; letting the mouse through keeps it
    // from blocking a press on the pointer's head.
    m_pLabelPlayPosSysTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pLabelPlayPosSysTime->setFont(QFont(CLanguageParser::CurrentLanguageTypeStr()));
    // The sheet sets the size in pixels, so the QFont above matters for its family.
    m_pLabelPlayPosSysTime->setStyleSheet(
        "QLabel#m_pLabelPlayPosSysTime { background: rgb(56, 79, 88); color: rgb(230, 192, 19); font-size: 10px; }");
    m_pLabelPlayPosSysTime->show();
    return true;
}
