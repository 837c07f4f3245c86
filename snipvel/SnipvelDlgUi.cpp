// The clip tool's window: building its display and bars and giving them their texts and images.
// What the window does lives in SnipvelDlg.cpp.
#include "SnipvelDlg.h"
#include "SnipvelDlgText.h"

#include "CutAdjustBar.h"
#include "QProgressBarEx.h"

#include "LanguageParser.h"
#include "SkinButton.h"
#include "TextLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

// Creates the window's widget tree, then fills it in separate passes: ReTranslate gives it texts
// and fonts, InitBkgs gives it images and styles, and ConnectSignals ties its controls to the
// slots. The passes share the member pointers set by the builders, and those that find a needed
// widget missing return false. UnInit deletes the tree and clears the pointers, so a second
// SetupClientUI must come after it: otherwise the old widgets would lose their pointers and Qt
// would refuse a second layout on the same parent.
bool CSnipvelDlg::SetupClientUI(QWidget* parent)
{
    // Without a parent the containers would become top-level windows and the client layout would
    // have no owner.
    if (!parent)
        return false;
    // Comes first because it creates m_pClientVLayout, which the three bars join, and
    // m_pDisplayWnd, which holds the start page. The order of the calls is also the order on
    // screen, from top to bottom.
    BuildDisplay(parent);
    BuildStartPage(parent);
    BuildEditBar(parent);
    BuildCuttingBar(parent);
    BuildResultBar(parent);
    return true;
}

// The display on top, where the start page and the preview share one place.
void CSnipvelDlg::BuildDisplay(QWidget* parent)
{
    // Client layout: the display on top, the three control bars below it.
    m_pClientVLayout = new QVBoxLayout(parent);
    m_pClientVLayout->setObjectName(QStringLiteral("verticalLayout"));
    // With no spacing and no margins the display and the bar below it touch each other and the
    // window's edges.
    m_pClientVLayout->setSpacing(0);
    m_pClientVLayout->setContentsMargins(0, 0, 0, 0);

    m_pDisplayWnd = new QWidget(parent);
    m_pDisplayWnd->setObjectName(QStringLiteral("m_pDisplayWnd"));
    // With one 140-pixel bar showing, the client area needs at least 150 + 140 = 290 pixels of
    // height. A hidden bar takes no room, but with all three showing it would be 150 + 3 * 140 =
    // 570.
    m_pDisplayWnd->setMinimumHeight(150);
    // The bars have a fixed height, so the display takes up all the extra height. In a client area
    // 500 pixels high with one bar showing, it gets 360.
    m_pDisplayWnd->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_pClientVLayout->addWidget(m_pDisplayWnd);
    // This layout makes the start page fill the display and follow its size.
    m_pDisplayWndHLayout = new QHBoxLayout(m_pDisplayWnd);
    m_pDisplayWndHLayout->setObjectName(QStringLiteral("m_pDisplayWndHLayout"));
    m_pDisplayWndHLayout->setSpacing(0);
    m_pDisplayWndHLayout->setContentsMargins(0, 0, 0, 0);
}

// The parent argument is unused: the page belongs to m_pDisplayWnd, so BuildDisplay must have run.
// The page is centred by spacers alone. One above and one below hold the icon row and the button
// row in the middle, and each row has its own pair at the left and right.
void CSnipvelDlg::BuildStartPage(QWidget*)
{
    m_pStartPageContainer = new QWidget(m_pDisplayWnd);
    m_pStartPageContainer->setObjectName(QStringLiteral("m_pStartPageContainer"));
    m_pDisplayWndHLayout->addWidget(m_pStartPageContainer);
    m_pStartPageVLayout = new QVBoxLayout(m_pStartPageContainer);
    m_pStartPageVLayout->setObjectName(QStringLiteral("m_pStartPageVLayout"));
    m_pStartPageVLayout->setContentsMargins(0, 0, 0, 0);
    // Its partner is m_pStartPageBottomSpacer. Both expand alike and share the spare height, so
    // removing one would push the rows to that edge.
    m_pStartPageTopSpacer = VSpacer();
    m_pStartPageVLayout->addItem(m_pStartPageTopSpacer);
    // The icon has a row widget of its own so that it can be centred independently of the button's
    // width.
    m_pStartIconContainer = new QWidget(m_pStartPageContainer);
    m_pStartIconContainer->setObjectName(QStringLiteral("m_pStartIconContainer"));
    m_pStartPageVLayout->addWidget(m_pStartIconContainer);
    m_pStartIconHLayout = new QHBoxLayout(m_pStartIconContainer);
    m_pStartIconHLayout->setObjectName(QStringLiteral("m_pStartIconHLayout"));
    m_pStartIconHLayout->setContentsMargins(0, 0, 0, 0);
    // Together with m_pStartIconRightSpacer this centres the icon, whatever the width of the
    // window.
    m_pStartIconLeftSpacer = HSpacer();
    m_pStartIconHLayout->addItem(m_pStartIconLeftSpacer);
    m_pStartIcon = new QLabel(m_pStartIconContainer);
    m_pStartIcon->setObjectName(QStringLiteral("m_pStartIcon"));
    const QPixmap pix(QStringLiteral(":/Resources/MainWndIcon.png"));
    m_pStartIcon->setPixmap(pix);
    m_pStartIcon->resize(pix.size());
    m_pStartIconHLayout->addWidget(m_pStartIcon);
    m_pStartIconRightSpacer = HSpacer();
    m_pStartIconHLayout->addItem(m_pStartIconRightSpacer);
    m_pOpenFileBtnContainer = new QWidget(m_pStartPageContainer);
    m_pOpenFileBtnContainer->setObjectName(QStringLiteral("m_pOpenFileBtnContainer"));
    m_pStartPageVLayout->addWidget(m_pOpenFileBtnContainer);
    m_pOpenFileBtnHLayout = new QHBoxLayout(m_pOpenFileBtnContainer);
    m_pOpenFileBtnHLayout->setObjectName(QStringLiteral("m_pOpenFileBtnHLayout"));
    m_pOpenFileBtnHLayout->setContentsMargins(0, 0, 0, 0);
    m_pOpenFileLeftSpacer = HSpacer();
    m_pOpenFileBtnHLayout->addItem(m_pOpenFileLeftSpacer);
    m_pBtnStartOpenFile = new CSkinButton(m_pOpenFileBtnContainer);
    m_pBtnStartOpenFile->setObjectName(QStringLiteral("m_pBtnStartOpenFile"));
    // A lower limit for short captions; the button can still grow for a longer one.
    m_pBtnStartOpenFile->setMinimumWidth(80);
    m_pOpenFileBtnHLayout->addWidget(m_pBtnStartOpenFile);
    m_pOpenFileRightSpacer = HSpacer();
    m_pOpenFileBtnHLayout->addItem(m_pOpenFileRightSpacer);
    m_pStartPageBottomSpacer = VSpacer();
    m_pStartPageVLayout->addItem(m_pStartPageBottomSpacer);
}


// Stacks the editing controls in rows: the ruler between its two times, the trim, preview and save
// buttons, a dividing line, and the source file beside the destination path. The rows have fixed
// heights, so a wider window stretches only the ruler, the spacers and the path field. Captions
// stay empty until ReTranslate, and images until InitBkgs.
void CSnipvelDlg::BuildEditBar(QWidget* parent)
{
    m_pCtrlBarContainer_Brfore = new QWidget(parent);
    m_pCtrlBarContainer_Brfore->setObjectName(QStringLiteral("m_pCtrlBarContainer_Brfore"));
    // All three bars have this height, so exchanging one for another doesn't resize the display or
    // the picture in it.
    FixHeight(m_pCtrlBarContainer_Brfore, 140);
    m_pClientVLayout->addWidget(m_pCtrlBarContainer_Brfore);
    m_pBeforeVLayout = new QVBoxLayout(m_pCtrlBarContainer_Brfore);
    m_pBeforeVLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_pBeforeVLayout->setSpacing(0);
    m_pBeforeVLayout->setContentsMargins(0, 0, 0, 0);

    m_pProgressContainer = new QWidget(m_pCtrlBarContainer_Brfore);
    m_pProgressContainer->setObjectName(QStringLiteral("m_pProgressContainer"));
    FixHeight(m_pProgressContainer, 30);
    m_pBeforeVLayout->addWidget(m_pProgressContainer);
    m_pProgressHLayout = new QHBoxLayout(m_pProgressContainer);
    m_pProgressHLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pProgressHLayout->setContentsMargins(8, 0, 8, 0);
    m_pLabelBeginTime = new TextLabel(m_pProgressContainer);
    m_pLabelBeginTime->setObjectName(QStringLiteral("m_pLabelBeginTime"));
    // The same fixed width on both sides keeps the ruler in place when the times change. In a row
    // 500 pixels wide, 500 - 16 for margins - 110 for labels leaves 374, less the layout's
    // spacing, for the ruler.
    FixWidth(m_pLabelBeginTime, 55);
    m_pLabelBeginTime->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    m_pProgressHLayout->addWidget(m_pLabelBeginTime);
    // Has no fixed width, so it takes what the two time labels leave.
    m_pRulerContainer = new CutAdjustBar(m_pProgressContainer);
    m_pRulerContainer->setObjectName(QStringLiteral("m_pRulerContainer"));
    m_pProgressHLayout->addWidget(m_pRulerContainer);
    m_pLabelEndTime = new TextLabel(m_pProgressContainer);
    m_pLabelEndTime->setObjectName(QStringLiteral("m_pLabelEndTime"));
    FixWidth(m_pLabelEndTime, 55);
    m_pLabelEndTime->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    m_pProgressHLayout->addWidget(m_pLabelEndTime);

    m_pTrimContainer = new QWidget(m_pCtrlBarContainer_Brfore);
    m_pTrimContainer->setObjectName(QStringLiteral("m_pTrimContainer"));
    FixHeight(m_pTrimContainer, 50);
    m_pBeforeVLayout->addWidget(m_pTrimContainer);
    m_pTrimHLayout = new QHBoxLayout(m_pTrimContainer);
    m_pTrimHLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pTrimHLayout->setSpacing(11);
    {
        // Only the left and right margins are replaced. The top and bottom ones come from the
        // widget style, so they have to be read first and passed back.
        const QMargins margins = m_pTrimHLayout->contentsMargins();
        m_pTrimHLayout->setContentsMargins(11, margins.top(), 11, margins.bottom());
    }
    m_pBtnTrimLastSecond = new CSkinButton(m_pTrimContainer);
    m_pBtnTrimLastSecond->setObjectName(QStringLiteral("m_pBtnTrimLastSecond"));
    FixWidth(m_pBtnTrimLastSecond, 20);
    // Without a focus policy the button takes no keyboard focus from a click or the Tab key, so
    // focus stays where it was while the user steps through seconds.
    m_pBtnTrimLastSecond->setFocusPolicy(Qt::NoFocus);
    m_pTrimHLayout->addWidget(m_pBtnTrimLastSecond);
    m_pLabelTrim = new TextLabel(m_pTrimContainer);
    m_pLabelTrim->setObjectName(QStringLiteral("m_pLabelTrim"));
    m_pLabelTrim->setAlignment(Qt::AlignCenter);
    m_pTrimHLayout->addWidget(m_pLabelTrim);
    m_pBtnTrimNextSecond = new CSkinButton(m_pTrimContainer);
    m_pBtnTrimNextSecond->setObjectName(QStringLiteral("m_pBtnTrimNextSecond"));
    FixWidth(m_pBtnTrimNextSecond, 20);
    m_pBtnTrimNextSecond->setFocusPolicy(Qt::NoFocus);
    m_pTrimHLayout->addWidget(m_pBtnTrimNextSecond);
    // Takes the free width in the middle, which keeps the trim controls at the left edge and the
    // preview and save buttons at the right.
    m_pTrimSpacer = HSpacer();
    m_pTrimHLayout->addItem(m_pTrimSpacer);
    m_pBtnPreview = new CSkinButton(m_pTrimContainer);
    m_pBtnPreview->setObjectName(QStringLiteral("m_pBtnPreview"));
    m_pBtnPreview->setFocusPolicy(Qt::NoFocus);
    m_pTrimHLayout->addWidget(m_pBtnPreview);
    m_pBtnSave = new CSkinButton(m_pTrimContainer);
    m_pBtnSave->setObjectName(QStringLiteral("m_pBtnSave"));
    m_pBtnSave->setFocusPolicy(Qt::NoFocus);
    m_pTrimHLayout->addWidget(m_pBtnSave);

    m_pLabelSplitLine = new QLabel(m_pCtrlBarContainer_Brfore);
    m_pLabelSplitLine->setObjectName(QStringLiteral("m_pLabelSplitLine"));
    // A label without text, one pixel high, serves as the dividing line; its colour comes from the
    // style sheet.
    FixHeight(m_pLabelSplitLine, 1);
    m_pLabelSplitLine->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    m_pBeforeVLayout->addWidget(m_pLabelSplitLine);

    m_pReadyWidgetContainer = new QWidget(m_pCtrlBarContainer_Brfore);
    m_pReadyWidgetContainer->setObjectName(QStringLiteral("m_pReadyWidgetContainer"));
    FixHeight(m_pReadyWidgetContainer, 60);
    m_pBeforeVLayout->addWidget(m_pReadyWidgetContainer);
    m_pReadyHLayout = new QHBoxLayout(m_pReadyWidgetContainer);
    m_pReadyHLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_pReadyHLayout->setSpacing(0);
    m_pReadyHLayout->setContentsMargins(6, 3, 6, 3);
    m_pSrcFileInfoContainer = new QWidget(m_pReadyWidgetContainer);
    m_pSrcFileInfoContainer->setObjectName(QStringLiteral("m_pSrcFileInfoContainer"));
    // The fixed width limits the file name: 220 - 12 for margins - 70 for the caption - 20 for the
    // browse button leaves 118 pixels, less the grid's spacing. Longer names are shortened to fit.
    FixWidth(m_pSrcFileInfoContainer, 220);
    m_pReadyHLayout->addWidget(m_pSrcFileInfoContainer);
    m_pSrcFileInfoGridLayout = new QGridLayout(m_pSrcFileInfoContainer);
    m_pSrcFileInfoGridLayout->setObjectName(QStringLiteral("gridLayout_2"));
    m_pSrcFileInfoGridLayout->setContentsMargins(6, 3, 6, 3);
    m_pLabelBeforeName = new TextLabel(m_pSrcFileInfoContainer);
    m_pLabelBeforeName->setObjectName(QStringLiteral("m_pLabelBeforeName"));
    FixWidth(m_pLabelBeforeName, 70);
    // Captions go in column 0, values in column 1 and the browse button in column 2. Row 0 stays
    // empty and takes no height.
    m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeName, 1, 0);
    m_pLabelBeforeFileName = new TextLabel(m_pSrcFileInfoContainer);
    m_pLabelBeforeFileName->setObjectName(QStringLiteral("m_pLabelBeforeFileName"));
    // A long name is shortened in its middle, keeping its start and its extension.
    m_pLabelBeforeFileName->SetElideMode(Qt::ElideMiddle);
    m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeFileName, 1, 1);
    m_pBtnSrcPathBrowse = new CSkinButton(m_pSrcFileInfoContainer);
    m_pBtnSrcPathBrowse->setObjectName(QStringLiteral("m_pBtnSrcPathBrowse"));
    FixWidth(m_pBtnSrcPathBrowse, 20);
    m_pSrcFileInfoGridLayout->addWidget(m_pBtnSrcPathBrowse, 1, 2);
    m_pLabelBeforeTime = new TextLabel(m_pSrcFileInfoContainer);
    m_pLabelBeforeTime->setObjectName(QStringLiteral("m_pLabelBeforeTime"));
    m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeTime, 2, 0);
    m_pLabelBeforeFileTime = new TextLabel(m_pSrcFileInfoContainer);
    m_pLabelBeforeFileTime->setObjectName(QStringLiteral("m_pLabelBeforeFileTime"));
    m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeFileTime, 2, 1);
    // Separates the source details from the destination. The path field expands too, so the two
    // share the row's free width.
    m_pReadySpacer = HSpacer();
    m_pReadyHLayout->addItem(m_pReadySpacer);
    m_pLabelDst = new TextLabel(m_pReadyWidgetContainer);
    m_pLabelDst->setObjectName(QStringLiteral("m_pLabelDst"));
    FixWidth(m_pLabelDst, 80);
    m_pReadyHLayout->addWidget(m_pLabelDst);
    m_pEditDstFilePath = new QLineEdit(m_pReadyWidgetContainer);
    m_pEditDstFilePath->setObjectName(QStringLiteral("m_pEditDstFilePath"));
    FixHeight(m_pEditDstFilePath, 24);
    // The field takes focus from a click but not from the Tab key, so keys aren't typed into the
    // path until the user chooses it.
    m_pEditDstFilePath->setFocusPolicy(Qt::ClickFocus);
    m_pReadyHLayout->addWidget(m_pEditDstFilePath);
    m_pBtnDstPathBrowse = new CSkinButton(m_pReadyWidgetContainer);
    m_pBtnDstPathBrowse->setObjectName(QStringLiteral("m_pBtnDstPathBrowse"));
    m_pReadyHLayout->addWidget(m_pBtnDstPathBrowse);
}


// Lays out what is shown during a clip in a grid of three columns. The heading and the progress
// bar span columns 0 and 1, the stop button stands in column 2 beside the bar, and the file's name
// and time follow below as pairs of caption and value.
void CSnipvelDlg::BuildCuttingBar(QWidget* parent)
{
    m_pCtrlBarContainer_Cutting = new QWidget(parent);
    m_pCtrlBarContainer_Cutting->setObjectName(QStringLiteral("m_pCtrlBarContainer_Cutting"));
    FixHeight(m_pCtrlBarContainer_Cutting, 140);
    m_pClientVLayout->addWidget(m_pCtrlBarContainer_Cutting);
    m_pCuttingGridLayout = new QGridLayout(m_pCtrlBarContainer_Cutting);
    m_pCuttingGridLayout->setObjectName(QStringLiteral("gridLayout_3"));
    m_pCuttingGridLayout->setHorizontalSpacing(10);
    m_pCuttingGridLayout->setVerticalSpacing(3);
    // Of the bar's 140 pixels, 140 - 72 = 68 are left between the top and bottom margins. Four
    // used rows have three gaps of 3 pixels, so 59 remain for their contents; larger fonts or
    // another row must fit into that.
    m_pCuttingGridLayout->setContentsMargins(55, 36, 55, 36);
    m_pLabelCutting = new TextLabel(m_pCtrlBarContainer_Cutting);
    m_pLabelCutting->setObjectName(QStringLiteral("m_pLabelCutting"));
    m_pCuttingGridLayout->addWidget(m_pLabelCutting, 0, 0, 1, 2);
    m_pProgressCutting = new QProgressBarEx(m_pCtrlBarContainer_Cutting);
    m_pProgressCutting->setObjectName(QStringLiteral("m_pProgressCutting"));
    // The last two arguments are the spans: one row and two columns. This lets the progress bar
    // run over both the caption and the value column.
    m_pCuttingGridLayout->addWidget(m_pProgressCutting, 1, 0, 1, 2);
    m_pBtnStopCutting = new CSkinButton(m_pCtrlBarContainer_Cutting);
    m_pBtnStopCutting->setObjectName(QStringLiteral("m_pBtnStopCutting"));
    FixWidth(m_pBtnStopCutting, 120);
    m_pCuttingGridLayout->addWidget(m_pBtnStopCutting, 1, 2);
    m_pLabelCuttingName = new TextLabel(m_pCtrlBarContainer_Cutting);
    m_pLabelCuttingName->setObjectName(QStringLiteral("m_pLabelCuttingName"));
    // Sets the width of the caption column, so the file names start at the same place in each
    // language.
    FixWidth(m_pLabelCuttingName, 70);
    m_pCuttingGridLayout->addWidget(m_pLabelCuttingName, 2, 0);
    m_pLabelCuttingFileName = new TextLabel(m_pCtrlBarContainer_Cutting);
    m_pLabelCuttingFileName->setObjectName(QStringLiteral("m_pLabelCuttingFileName"));
    // A long name is shortened in its middle, keeping its start and its extension.
    m_pLabelCuttingFileName->SetElideMode(Qt::ElideMiddle);
    m_pCuttingGridLayout->addWidget(m_pLabelCuttingFileName, 2, 1);
    m_pLabelCuttingTime = new TextLabel(m_pCtrlBarContainer_Cutting);
    m_pLabelCuttingTime->setObjectName(QStringLiteral("m_pLabelCuttingTime"));
    // Rows 3 and 4 hold nothing and take no height, so the time appears directly below the name.
    m_pCuttingGridLayout->addWidget(m_pLabelCuttingTime, 5, 0);
    m_pLabelCuttingFileTime = new TextLabel(m_pCtrlBarContainer_Cutting);
    m_pLabelCuttingFileTime->setObjectName(QStringLiteral("m_pLabelCuttingFileTime"));
    m_pCuttingGridLayout->addWidget(m_pLabelCuttingFileTime, 5, 1);
}


// Lays out the result in two rows: an icon with a message, and below it the buttons for opening
// the folder and for confirming. Spacers in the outer columns keep the group in the middle of the
// window.
void CSnipvelDlg::BuildResultBar(QWidget* parent)
{
    m_pCtrlBarContainer_After = new QWidget(parent);
    m_pCtrlBarContainer_After->setObjectName(QStringLiteral("m_pCtrlBarContainer_After"));
    FixHeight(m_pCtrlBarContainer_After, 140);
    m_pClientVLayout->addWidget(m_pCtrlBarContainer_After);
    m_pCutAfterGridLayout = new QGridLayout(m_pCtrlBarContainer_After);
    m_pCutAfterGridLayout->setObjectName(QStringLiteral("m_pCutAfterGridLayout"));
    m_pCutAfterGridLayout->setVerticalSpacing(20);
    {
        // Keeps the style's left and right margins and replaces the other two. 140 - 33 - 36 = 71
        // pixels remain, and after the gap of 20 there are 51 for the two rows.
        const QMargins margins = m_pCutAfterGridLayout->contentsMargins();
        m_pCutAfterGridLayout->setContentsMargins(margins.left(), 33, margins.right(), 36);
    }
    // Column 0 here and column 6 below grow alike, so the columns between them stay centred.
    m_pCutAfterLeftSpacer = HSpacer();
    m_pCutAfterGridLayout->addItem(m_pCutAfterLeftSpacer, 1, 0);
    m_pCutAfterRightSpacer = HSpacer();
    m_pCutAfterGridLayout->addItem(m_pCutAfterRightSpacer, 1, 6);
    m_pCutSuccInfoContainer = new QWidget(m_pCtrlBarContainer_After);
    m_pCutSuccInfoContainer->setObjectName(QStringLiteral("m_pCutSuccInfoContainer"));
    // Spans columns 1 to 4, while the buttons use only 1 and 2. The message can therefore be wider
    // than the buttons without pushing them apart by its full width.
    m_pCutAfterGridLayout->addWidget(m_pCutSuccInfoContainer, 1, 1, 1, 4);
    m_pCutAfterSuccInfoHLayout = new QHBoxLayout(m_pCutSuccInfoContainer);
    m_pCutAfterSuccInfoHLayout->setObjectName(QStringLiteral("m_pCutAfterSuccInfoHLayout"));
    m_pCutAfterSuccInfoHLayout->setSpacing(10);
    m_pCutAfterSuccInfoHLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabelCutSuccessIcon = new QLabel(m_pCutSuccInfoContainer);
    m_pLabelCutSuccessIcon->setObjectName(QStringLiteral("m_pLabelCutSuccessIcon"));
    m_pCutAfterSuccInfoHLayout->addWidget(m_pLabelCutSuccessIcon);
    m_pLabelCutSuccessText = new TextLabel(m_pCutSuccInfoContainer);
    m_pLabelCutSuccessText->setObjectName(QStringLiteral("m_pLabelCutSuccessText"));
    m_pCutAfterSuccInfoHLayout->addWidget(m_pLabelCutSuccessText);
    // Takes the free width behind the text, so the icon and the message stay together at the left
    // of their container.
    m_pCutSuccInfoSpacer = HSpacer();
    m_pCutAfterSuccInfoHLayout->addItem(m_pCutSuccInfoSpacer);
    m_pBtnOpenDstFolder = new CSkinButton(m_pCtrlBarContainer_After);
    m_pBtnOpenDstFolder->setObjectName(QStringLiteral("m_pBtnOpenDstFolder"));
    m_pCutAfterGridLayout->addWidget(m_pBtnOpenDstFolder, 2, 1);
    m_pBtnCutOK = new CSkinButton(m_pCtrlBarContainer_After);
    m_pBtnCutOK->setObjectName(QStringLiteral("m_pBtnCutOK"));
    m_pCutAfterGridLayout->addWidget(m_pBtnCutOK, 2, 2);
}

// Checks everything it needs, loads the strings for m_nLanguage, and only then sets fonts and
// texts. A failure thus leaves the client area in its former language and not in a mixture of two.
// File names and times get a new font here but no new text, since they don't depend on the
// language.
bool CSnipvelDlg::ReTranslate(QWidget*)
{
    // The pointers are null before SetupClientUI and after UnInit, so a call at such a time ends
    // here. A widget newly used below belongs in this check as well.
    if (!m_pLabelBeginTime || !m_pLabelEndTime || !m_pLabelTrim || !m_pLabelBeforeName || !m_pLabelBeforeFileName
        || !m_pLabelBeforeTime || !m_pLabelBeforeFileTime || !m_pLabelDst || !m_pLabelCutting
        || !m_pLabelCuttingName || !m_pLabelCuttingFileName || !m_pLabelCuttingTime || !m_pLabelCuttingFileTime
        || !m_pLabelCutSuccessText || !m_pBtnPreview || !m_pBtnSave || !m_pBtnSrcPathBrowse
        || !m_pBtnDstPathBrowse || !m_pBtnStartOpenFile || !m_pBtnStopCutting || !m_pBtnOpenDstFolder
        || !m_pBtnCutOK || !m_pBtnTrimLastSecond || !m_pBtnTrimNextSecond || !m_pEditDstFilePath)
        return false;

    CLanguageParser* pParser = CLanguageParser::GetInstance();
    if (!pParser)
        return false;
    // Must come before the first lookup, since the base dialog's texts and those below are to come
    // from the newly loaded language.
    if (!pParser->LoadStringFile(m_nLanguage))
        return false;
    CustomDialog::ReTranslateUI(this);

    // Read after the strings are loaded, so that the family belongs to the new language. With the
    // former family, characters of the new language might be missing from the font.
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pEditDstFilePath->setFont(QFont(strFamily, 10, QFont::Normal, false));

    // These labels use Arial in every language, so the digits of a time keep the same shape and
    // width after a language change. The begin, end and file times themselves are left as they
    // are.
    for (TextLabel* pLabel : {m_pLabelBeginTime, m_pLabelEndTime, m_pLabelCuttingTime, m_pLabelBeforeFileTime,
                              m_pLabelCuttingFileTime})
        pLabel->SetFontCfg(c_clrCaption, QStringLiteral("Arial"), 12, false);
    // These labels can show translated words or file names, so they use the family of the current
    // language.
    for (TextLabel* pLabel : {m_pLabelTrim, m_pLabelBeforeName, m_pLabelBeforeTime, m_pLabelDst, m_pLabelCuttingName,
                              m_pLabelBeforeFileName, m_pLabelCutting, m_pLabelCuttingFileName,
                              m_pLabelCutSuccessText})
        pLabel->SetFontCfg(c_clrCaption, strFamily, 12, false);

    // The caption depends on the player as well as the language. If a preview is playing during
    // the change, the button must still read Stop in the new language and not go back to Preview.
    SetPreviewCaption(m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING);
    SetButtonText(m_pBtnSave, Text("IDS_Global_Cut", "Cut"), 10, c_clrWhite);
    m_pLabelTrim->setText(Text("IDS_SnipvelDlg_Trimming", "Trim"));
    // One lookup serves both the editing bar and the cutting bar, so the two name the file in the
    // same words.
    const QString strFilePath = Text("IDS_FileInfoDlg_FilePath_2", "File Path:");
    m_pLabelBeforeName->setText(strFilePath);
    m_pLabelCuttingName->setText(strFilePath);
    const QString strFileTime = Text("IDS_FileInfoDlg_FileTime_2", "File Time:");
    m_pLabelBeforeTime->setText(strFileTime);
    m_pLabelCuttingTime->setText(strFileTime);
    m_pLabelDst->setText(Text("IDS_PlaySetDlg_SavePath", "Saving Path:"));
    // This button is only 20 pixels wide and shows an image without a caption, so its meaning goes
    // into a tooltip.
    m_pBtnSrcPathBrowse->SetToolTipText(Text("IDS_Global_Browse", "Browse"));
    SetButtonText(m_pBtnDstPathBrowse, Text("IDS_Global_Browse", "Browse"), 10, c_clrWhite);
    // White on the accent: the skin's accent keeps it at 4.5:1 or more in every state.
    SetButtonText(m_pBtnStartOpenFile, Text("IDS_Global_OpenFile", "Open File"), 11, c_clrWhite);
    m_pLabelCutting->setText(Text("IDS_SnipvelDlg_SnipvelWait", "File cutting,please wait......"));
    SetButtonText(m_pBtnStopCutting, Text("IDS_Global_Stop", "Stop"), 10, c_clrGrey);
    m_pLabelCutSuccessText->setText(Text("IDS_SnipvelDlg_CutSucc", "Clipping completed."));
    // Like the Stop and OK captions this one is grey; the Cut, Browse and Open File captions are
    // white.
    SetButtonText(m_pBtnOpenDstFolder, Text("IDS_JointraDlg_OPENDIR", "Open Dir"), 10, c_clrGrey);
    SetButtonText(m_pBtnCutOK, Text("IDS_Global_OK", "OK"), 10, c_clrGrey);
    return true;
}

// Turns the preview button into a switch. True gives the text Stop and the selected look, false
// gives Preview and the normal look. Code that starts or stops the player should use this method,
// so that the button tells what a click will do next.
bool CSnipvelDlg::SetPreviewCaption(bool bPlaying)
{
    // Returns false when the button doesn't exist, that is before SetupClientUI and after UnInit.
    if (!m_pBtnPreview)
        return false;
    const QString strText = bPlaying ? Text("IDS_Global_Stop", "Stop") : Text("IDS_SnipvelDlg_Preview", "Preview");
    SetButtonText(m_pBtnPreview, strText, 10, c_clrGrey);
    m_pBtnPreview->SetSelected(bPlaying);
    return true;
}

// Gives the controls their images and styles after the base dialog has prepared its own part. It
// returns false before changing anything if a widget is missing, including the three that
// CustomDialog provides. The buttons are fitted to their captions here, and it is ReTranslate that
// sets those captions.
bool CSnipvelDlg::InitBkgs()
{
    if (!m_pBtnTrimLastSecond || !m_pBtnTrimNextSecond || !m_pBtnPreview || !m_pBtnSave || !m_pBtnSrcPathBrowse
        || !m_pBtnDstPathBrowse || !m_pBtnStopCutting || !m_pBtnOpenDstFolder || !m_pBtnCutOK
        || !m_pBtnStartOpenFile || !m_pEditDstFilePath || !m_pProgressCutting || !m_pStartIcon || !m_pBtnMaximize
        || !m_pLabelSpaceLine_2 || !m_pModalBtnsContainer)
        return false;
    // The base goes first so that the hiding below has the last word on its controls. If it fails,
    // the client area gets no images.
    if (!CustomDialog::InitBkgs())
        return false;

    // No maximise button and no OK/Cancel strip.
    m_pBtnMaximize->hide();
    m_pLabelSpaceLine_2->hide();
    m_pModalBtnsContainer->hide();

    // Pairs a button with its image so that one loop can serve all of them.
    struct Skin
    {
        CSkinButton* pButton;
        const char* pszImage;
    };
    // A new button needs a row here to get its image. The paths are Qt resources built into the
    // program, and two buttons may share one image, as the folder and OK buttons do. The table
    // copies the pointers, so it has to be filled after the null check above.
    const Skin aSkins[] = {
        {m_pBtnTrimLastSecond, ":/Resources/Snipvel_TrimLast.png"},
        {m_pBtnTrimNextSecond, ":/Resources/Snipvel_TrimNext.png"},
        {m_pBtnPreview, ":/Resources/btns_2.png"},
        {m_pBtnSave, ":/Resources/btns_1.png"},
        {m_pBtnSrcPathBrowse, ":/Resources/file.png"},
        {m_pBtnDstPathBrowse, ":/Resources/btns_5_extra.png"},
        {m_pBtnStopCutting, ":/Resources/stop_btns.png"},
        {m_pBtnOpenDstFolder, ":/Resources/open_ok_btns.png"},
        {m_pBtnCutOK, ":/Resources/open_ok_btns.png"},
        {m_pBtnStartOpenFile, ":/Resources/btns_5_extra_2.png"},
    };
    // The two trim buttons and the source browse button get an image here but are left out of the
    // fitting that follows. They have no caption, and their width is fixed at 20 pixels.
    for (const Skin& skin : aSkins)
        skin.pButton->SetBitmap(QString::fromLatin1(skin.pszImage), false, false);
    // Captions differ in length by language: each keeps a margin inside its button.
    for (CSkinButton* pButton : {m_pBtnPreview, m_pBtnSave, m_pBtnDstPathBrowse, m_pBtnStopCutting, m_pBtnOpenDstFolder,
                                 m_pBtnCutOK, m_pBtnStartOpenFile})
        pButton->FitToCaption(10);

    // The style sheet below finds the field by this name. If the name and the selectors differ,
    // the rules no longer apply and the field falls back to its default look.
    m_pEditDstFilePath->setObjectName(QStringLiteral("m_pEditDstFilePath"));
    // Because the selectors name one object, the style doesn't spread to other line edits. The
    // image changes both on focus and under the mouse.
    m_pEditDstFilePath->setStyleSheet(QStringLiteral(
        "#m_pEditDstFilePath{background-color: rgb(0, 28, 39); border: 2px solid grey;"
        " border-image: url(:/Resources/LineEdit_Normal.png);"
        " selection-background-color: rgb(0, 112, 140); selection-color: rgb(255, 255, 255);"
        " color: rgb(37, 37, 37);}"
        "#m_pEditDstFilePath:focus, #m_pEditDstFilePath::hover{border-image: url(:/Resources/LineEdit_Hover.png);}"));

    // The images come from resources, so the bar can be drawn without files on disk.
    m_pProgressCutting->SetPixmaps(QStringLiteral(":/Resources/cut_progress2.png"),
                                   QStringLiteral(":/Resources/cut_progress1.png"));

    const QPixmap pixIcon(QStringLiteral(":/Resources/MainWndIcon.png"));
    m_pStartIcon->setPixmap(pixIcon);
    m_pStartIcon->resize(pixIcon.size());
    return true;
}

// Connects each control, the worker, the player and the ruler to this window, and returns false at
// the first connection that fails; those made before it stay in place. The widgets must exist,
// since Qt refuses a null sender. A second call on the same widgets would double each connection,
// and one click on the next-second button would then run On_TrimNextSecond twice.
bool CSnipvelDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    // SIGNAL and SLOT compare names as text at run time. A renamed or changed slot still compiles,
    // and only the false result of connect reveals it, hence the check on each one.
    if (!connect(m_pBtnTrimLastSecond, SIGNAL(clicked()), this, SLOT(On_TrimLastSecond())))
        return false;
    if (!connect(m_pBtnTrimNextSecond, SIGNAL(clicked()), this, SLOT(On_TrimNextSecond())))
        return false;
    if (!connect(m_pBtnPreview, SIGNAL(clicked()), this, SLOT(On_Preview())))
        return false;
    // The same slot serves this button and the small browse button, so both ways of opening a file
    // behave alike.
    if (!connect(m_pBtnStartOpenFile, SIGNAL(clicked()), this, SLOT(On_BrowseSrcFilePath())))
        return false;
    if (!connect(m_pBtnSrcPathBrowse, SIGNAL(clicked()), this, SLOT(On_BrowseSrcFilePath())))
        return false;
    if (!connect(m_pBtnDstPathBrowse, SIGNAL(clicked()), this, SLOT(On_BrowseDstFilePath())))
        return false;
    if (!connect(m_pBtnSave, SIGNAL(clicked()), this, SLOT(On_CutBtnClick())))
        return false;
    if (!connect(m_pBtnStopCutting, SIGNAL(clicked()), this, SLOT(On_Stop())))
        return false;
    if (!connect(m_pBtnOpenDstFolder, SIGNAL(clicked()), this, SLOT(On_OpenDstFileFolder())))
        return false;
    if (!connect(m_pBtnCutOK, SIGNAL(clicked()), this, SLOT(On_CutSuccOK())))
        return false;
    // The window lives on the GUI thread. When the worker emits this signal from its own thread,
    // Qt queues the call, and On_CutDone runs later in the GUI thread's event loop, where it may
    // touch widgets. A direct connection would run it on the worker instead.
    if (!connect(&m_CutFileThread, SIGNAL(Sig_CutDone(int)), this, SLOT(On_CutDone(int))))
        return false;
    // Sender and receiver are the same object, so this connection doesn't end with the widgets in
    // UnInit. The same holds for those from m_CutFileThread and m_PreviewPlayer.
    if (!connect(this, SIGNAL(Sig_CutFinish(int)), this, SLOT(On_CutFinish(int))))
        return false;
    // Uses the default connection type too: a signal emitted on another thread is queued for the
    // GUI thread, while one emitted on the GUI thread calls the slot at once.
    if (!connect(&m_PreviewPlayer, SIGNAL(Sig_DecCallBack()), this, SLOT(On_DecCallBack())))
        return false;
    // The strings hold the argument types without names; adding a name such as nValue would make
    // the match fail.
    if (!connect(m_pRulerContainer, SIGNAL(Sig_ChangeValue(bool, int)), this,
                 SLOT(On_CutProgressChangeValue(bool, int))))
        return false;
    return true;
}

// Takes the client area down in order: timers, containers, layout, pointers. It can be called
// twice, because deleting a null pointer does nothing. Neither m_PreviewPlayer nor m_CutFileThread
// is touched here, so stopping them is up to the caller.
bool CSnipvelDlg::UnInit()
{
    // The timers go first so that no later tick reaches a handler whose widgets are gone.
    KillTimerId(m_nPreviewTimerId);
    KillTimerId(m_nProgressTimerId);
    // The four top containers own every other widget, layout and spacer of the client area.
    delete m_pDisplayWnd;
    // Deleting a widget also takes it out of m_pClientVLayout and ends its signal connections, so
    // neither needs a step of its own.
    delete m_pCtrlBarContainer_Brfore;
    delete m_pCtrlBarContainer_Cutting;
    delete m_pCtrlBarContainer_After;
    // The layout belongs to the parent and not to one of the four containers, so it needs its own
    // delete. That also leaves the parent free to accept a new layout.
    delete m_pClientVLayout;

    // From here on the members point to deleted objects. Each one is cleared because ReTranslate,
    // InitBkgs and SetPreviewCaption take a pointer that isn't null as proof that the widget
    // exists.
    m_pClientVLayout = nullptr;
    m_pDisplayWnd = nullptr;
    m_pDisplayWndHLayout = nullptr;
    m_pStartPageContainer = nullptr;
    m_pStartPageVLayout = nullptr;
    // A spacer isn't a QObject and has no parent; the layout holding it has already deleted it, so
    // only the pointer remains to be cleared.
    m_pStartPageTopSpacer = nullptr;
    m_pStartIconContainer = nullptr;
    m_pStartIconHLayout = nullptr;
    m_pStartIconLeftSpacer = nullptr;
    m_pStartIcon = nullptr;
    m_pStartIconRightSpacer = nullptr;
    m_pOpenFileBtnContainer = nullptr;
    m_pOpenFileBtnHLayout = nullptr;
    m_pOpenFileLeftSpacer = nullptr;
    m_pBtnStartOpenFile = nullptr;
    m_pOpenFileRightSpacer = nullptr;
    m_pStartPageBottomSpacer = nullptr;
    m_pCtrlBarContainer_Brfore = nullptr;
    m_pBeforeVLayout = nullptr;
    m_pProgressContainer = nullptr;
    m_pProgressHLayout = nullptr;
    m_pLabelBeginTime = nullptr;
    // The ruler's connection to On_CutProgressChangeValue ended with the ruler; a newly built one
    // has to be connected again.
    m_pRulerContainer = nullptr;
    m_pLabelEndTime = nullptr;
    m_pTrimContainer = nullptr;
    m_pTrimHLayout = nullptr;
    m_pBtnTrimLastSecond = nullptr;
    m_pLabelTrim = nullptr;
    m_pBtnTrimNextSecond = nullptr;
    m_pTrimSpacer = nullptr;
    // Once this is null, SetPreviewCaption returns false, so a late change of the preview's state
    // does no harm to the button.
    m_pBtnPreview = nullptr;
    m_pBtnSave = nullptr;
    m_pLabelSplitLine = nullptr;
    m_pReadyWidgetContainer = nullptr;
    m_pReadyHLayout = nullptr;
    m_pSrcFileInfoContainer = nullptr;
    m_pSrcFileInfoGridLayout = nullptr;
    m_pLabelBeforeName = nullptr;
    m_pLabelBeforeFileName = nullptr;
    m_pBtnSrcPathBrowse = nullptr;
    m_pLabelBeforeTime = nullptr;
    m_pLabelBeforeFileTime = nullptr;
    m_pReadySpacer = nullptr;
    m_pLabelDst = nullptr;
    m_pEditDstFilePath = nullptr;
    m_pBtnDstPathBrowse = nullptr;
    // The progress bar and the stop button below went with this container, so code that reports
    // progress must not run past this point without a null check.
    m_pCtrlBarContainer_Cutting = nullptr;
    m_pCuttingGridLayout = nullptr;
    m_pLabelCutting = nullptr;
    m_pProgressCutting = nullptr;
    m_pBtnStopCutting = nullptr;
    m_pLabelCuttingName = nullptr;
    m_pLabelCuttingFileName = nullptr;
    m_pLabelCuttingTime = nullptr;
    m_pLabelCuttingFileTime = nullptr;
    m_pCtrlBarContainer_After = nullptr;
    m_pCutAfterGridLayout = nullptr;
    m_pCutAfterLeftSpacer = nullptr;
    m_pCutAfterRightSpacer = nullptr;
    m_pCutSuccInfoContainer = nullptr;
    m_pCutAfterSuccInfoHLayout = nullptr;
    m_pLabelCutSuccessIcon = nullptr;
    m_pLabelCutSuccessText = nullptr;
    m_pCutSuccInfoSpacer = nullptr;
    m_pBtnOpenDstFolder = nullptr;
    m_pBtnCutOK = nullptr;
    // No step above reports a failure, so the result is true even when there was nothing to
    // delete.
    return true;
}

