/*
 * Builds and styles the scroll areas in which the ruler strip and the rows are shown. The inner
 * widgets start out blank, and CSyncRulerDlg later gives them painted pictures as backgrounds and
 * resizes them to fit. The object names set during building are what some of the style rules
 * select by, so names and sheets have to change together.
 */
#include "SyncRulerWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

// Returns the container, owned by pParent, and hands the inner widgets back through the reference
// parameters. These stay owned by their Qt parents, so the caller must not delete them separately.
QWidget* CSyncRulerWidgets::MakeRulerStrip(QWidget* pParent, int nHeight, QHBoxLayout*& pLayout, QScrollArea*& pArea,
                                           QWidget*& pRuler, QLabel*& pSpace)
{
    QWidget* pContainer = new QWidget(pParent);
    pContainer->setObjectName("m_pScrollAreaRulerContainer");
    pContainer->setFixedHeight(nHeight);
    pLayout = new QHBoxLayout(pContainer);
    pLayout->setObjectName("horizontalLayout_2");
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pArea = new QScrollArea(pContainer);
    pArea->setObjectName("m_pScrollAreaRuler");
    pArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The ruler widget must keep the size of its picture. If the area resized it to the viewport,
    // there would be nothing to scroll.
    pArea->setWidgetResizable(false);
    pArea->setFrameShape(QFrame::NoFrame);
    // Needs no parent here, because setWidget makes the scroll area its owner.
    pRuler = new QWidget();
    pRuler->setObjectName("m_pWndTimeRuler");
    // Only a starting size, replaced when the first picture is installed.
    pRuler->resize(442, 69);
    pArea->setWidget(pRuler);
    pLayout->addWidget(pArea);
    pSpace = new QLabel(pContainer);
    pSpace->setObjectName("m_pLabelSpace");
    pSpace->setFixedWidth(15);
    pLayout->addWidget(pSpace);
    return pContainer;
}

QScrollArea* CSyncRulerWidgets::MakeRowsArea(QWidget* pParent, Qt::ScrollBarPolicy eHorizontal, QWidget*& pRows)
{
    QScrollArea* pArea = new QScrollArea(pParent);
    pArea->setObjectName("m_pScrollAreaTimes");
    pArea->setHorizontalScrollBarPolicy(eHorizontal);
    // A bar that is always there keeps the view width, and so the time scale, independent of the
    // number of rows.
    pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pArea->setWidgetResizable(false);
    pArea->setFrameShape(QFrame::NoFrame);
    pRows = new QWidget();
    pRows->setObjectName("m_pWndPlayTimes");
    pRows->resize(467, 133);
    pArea->setWidget(pRows);
    return pArea;
}

// Builds one sheet for either direction by choosing the direction's words first and putting them
// into shared rules. With "up", "down" and true it styles a vertical bar.
QString CSyncRulerWidgets::ScrollBarSheet(const char* pszFirst, const char* pszSecond, bool bVertical)
{
    const QString strBar = bVertical ? "QScrollBar:vertical" : "QScrollBar:horizontal";
    const QString strThick = bVertical ? "width: 14px;" : "height: 14px;";
    const QString strLength = bVertical ? "min-height: 20px;" : "min-width: 20px;";
    const QString strSub = bVertical ? "top" : "left";
    const QString strAdd = bVertical ? "bottom" : "right";
    const QString strArrowSize = bVertical ? "height: 13px;" : "width: 13px;";
    auto arrow = [](const char* pszName, const char* pszState) {
        return QString("image: url(:/Resources/tongbubofang_scroll_%1_%2.png);").arg(pszName, pszState);
    };
    QString s;
    // The 13 px margins at both ends make room for the arrow buttons, which are 13 px long and are
    // placed in the margin by the rules below.
    s += strBar + " { " + strThick + " border: 2px solid rgb(13, 34, 42); background: rgb(13, 34, 42); margin: "
         + (bVertical ? "13px 0 13px 0; }" : "0 13px 0 13px; }");
    // Splits the selector at its colon to put the handle in between: "QScrollBar:vertical" becomes
    // "QScrollBar::handle:vertical".
    s += strBar.section(':', 0, 0) + "::handle:" + strBar.section(':', 1) + " { background: rgb(53, 72, 80); "
         + strLength + " }";
    s += QString("QScrollBar::sub-line:%1 { subcontrol-position: %2; subcontrol-origin: margin; %3 border: none; "
                 "background: rgb(13, 34, 42); }")
             .arg(bVertical ? "vertical" : "horizontal", strSub, strArrowSize);
    s += QString("QScrollBar::add-line:%1 { subcontrol-position: %2; subcontrol-origin: margin; %3 border: none; "
                 "background: rgb(13, 34, 42); }")
             .arg(bVertical ? "vertical" : "horizontal", strAdd, strArrowSize);
    // Each pair is the image suffix and the matching pseudo-state, so "up" with "h" gives
    // tongbubofang_scroll_up_h.png for :hover. Pressed comes last because a pressed arrow is
    // usually hovered too, and of equal rules the later one wins.
    const char* states[3][2] = {{"n", ""}, {"h", ":hover"}, {"p", ":pressed"}};
    for (auto& st : states) {
        s += QString("QScrollBar::%1-arrow%2 { %3 }").arg(bVertical ? "up" : "left", st[1], arrow(pszFirst, st[0]));
        s += QString("QScrollBar::%1-arrow%2 { %3 }").arg(bVertical ? "down" : "right", st[1], arrow(pszSecond, st[0]));
    }
    s += "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";
    return s;
}

// The viewports' rules name the viewport alone: a rule without a selector would reach the ruler and
// rows widgets inside and, at the next polish (a change of window flags re-polishes), replace the
// pictures they show as their background.
void CSyncRulerWidgets::StyleAreas(QScrollArea* pRulerArea, QScrollArea* pRowsArea, QLabel* pSpace)
{
    // These colours equal RulerBackground and RowBackground in SyncRulerColours, so the space
    // around a picture blends with it. Change them together.
    pRulerArea->setStyleSheet("QScrollArea { background: rgb(13, 34, 42); border: none; }");
    pRulerArea->viewport()->setStyleSheet("#qt_scrollarea_viewport { background: rgb(13, 34, 42); }");
    pRowsArea->setStyleSheet("QScrollArea#m_pScrollAreaTimes { background: rgb(10, 25, 31); border: none; }");
    pRowsArea->viewport()->setStyleSheet("#qt_scrollarea_viewport { background: rgb(10, 25, 31); }");
    pSpace->setStyleSheet("QLabel { background: rgb(13, 34, 42); }");
}
