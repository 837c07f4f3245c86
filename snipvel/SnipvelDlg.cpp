#include "SnipvelDlg.h"

#include "CutAdjustBar.h"
#include "QProgressBarEx.h"

#include "GbText.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "SkinButton.h"
#include "TextLabel.h"
#include "ToolStartup.h"

#include "Splicor.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpacerItem>
#include <QThread>
#include <QTimerEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {

const int c_nMaxSize = 16777215;
const QColor c_clrGrey(193, 196, 200);
const QColor c_clrWhite(255, 255, 255);
const QColor c_clrCaption(152, 158, 160);

QString Text(const char* pszKey, const QString& strDefault)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strDefault);
    return strText;
}

QFont ButtonFont(int nSize)
{
    return QFont(CLanguageParser::CurrentLanguageTypeStr(), nSize, QFont::Normal, false);
}

void SetButtonText(CSkinButton* pButton, const QString& strText, int nSize, const QColor& clr)
{
    pButton->SetCenterWndText(strText, ButtonFont(nSize), clr, clr, clr, clr);
}

QSpacerItem* HSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem* VSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

void FixHeight(QWidget* pWidget, int nHeight)
{
    pWidget->setMinimumHeight(nHeight);
    pWidget->setMaximumHeight(nHeight);
}

void FixWidth(QWidget* pWidget, int nWidth)
{
    pWidget->setMinimumWidth(nWidth);
    pWidget->setMaximumWidth(nWidth);
}

struct CutResultText
{
    const char* pszKey;
    const char* pszDefault;
};

const CutResultText c_aCutResultTexts[] = {
    {"IDS_SnipvelDlg_CreateFileFail", "Fail to cut the file!"},
    {"IDS_SnipvelDlg_AllocMemFail", "Fail to request memory!"},
    {"IDS_SnipvelDlg_ReadFileFail", "Fail to read file!"},
    {"IDS_SnipvelDlg_WriteFileFail", "Fail to write file!"},
    {"IDS_SnipvelDlg_CutSucc", "Cutting succeeded!"},
    {"IDS_SnipvelDlg_CutFail", "Cutting failed!"},
};

} // namespace

CSnipvelDlg::CSnipvelDlg(QWidget* parent)
    : CustomDialog(parent)
    , m_nLanguage(0)
    , m_hClipEngine(nullptr)
    , m_nBeginTime(0)
    , m_nEndTime(0)
    , m_nPreviewTimerId(0)
    , m_nProgressTimerId(0)
    , m_bStopCut(false)
    , m_bFirstFrameShown(false)
    , m_bExiting(false)
    , m_pClientVLayout(nullptr)
    , m_pDisplayWnd(nullptr)
    , m_pDisplayWndHLayout(nullptr)
    , m_pStartPageContainer(nullptr)
    , m_pStartPageVLayout(nullptr)
    , m_pStartPageTopSpacer(nullptr)
    , m_pStartIconContainer(nullptr)
    , m_pStartIconHLayout(nullptr)
    , m_pStartIconLeftSpacer(nullptr)
    , m_pStartIcon(nullptr)
    , m_pStartIconRightSpacer(nullptr)
    , m_pOpenFileBtnContainer(nullptr)
    , m_pOpenFileBtnHLayout(nullptr)
    , m_pOpenFileLeftSpacer(nullptr)
    , m_pBtnStartOpenFile(nullptr)
    , m_pOpenFileRightSpacer(nullptr)
    , m_pStartPageBottomSpacer(nullptr)
    , m_pCtrlBarContainer_Brfore(nullptr)
    , m_pBeforeVLayout(nullptr)
    , m_pProgressContainer(nullptr)
    , m_pProgressHLayout(nullptr)
    , m_pLabelBeginTime(nullptr)
    , m_pRulerContainer(nullptr)
    , m_pLabelEndTime(nullptr)
    , m_pTrimContainer(nullptr)
    , m_pTrimHLayout(nullptr)
    , m_pBtnTrimLastSecond(nullptr)
    , m_pLabelTrim(nullptr)
    , m_pBtnTrimNextSecond(nullptr)
    , m_pTrimSpacer(nullptr)
    , m_pBtnPreview(nullptr)
    , m_pBtnSave(nullptr)
    , m_pLabelSplitLine(nullptr)
    , m_pReadyWidgetContainer(nullptr)
    , m_pReadyHLayout(nullptr)
    , m_pSrcFileInfoContainer(nullptr)
    , m_pSrcFileInfoGridLayout(nullptr)
    , m_pLabelBeforeName(nullptr)
    , m_pLabelBeforeFileName(nullptr)
    , m_pBtnSrcPathBrowse(nullptr)
    , m_pLabelBeforeTime(nullptr)
    , m_pLabelBeforeFileTime(nullptr)
    , m_pReadySpacer(nullptr)
    , m_pLabelDst(nullptr)
    , m_pEditDstFilePath(nullptr)
    , m_pBtnDstPathBrowse(nullptr)
    , m_pCtrlBarContainer_Cutting(nullptr)
    , m_pCuttingGridLayout(nullptr)
    , m_pLabelCutting(nullptr)
    , m_pProgressCutting(nullptr)
    , m_pBtnStopCutting(nullptr)
    , m_pLabelCuttingName(nullptr)
    , m_pLabelCuttingFileName(nullptr)
    , m_pLabelCuttingTime(nullptr)
    , m_pLabelCuttingFileTime(nullptr)
    , m_pCtrlBarContainer_After(nullptr)
    , m_pCutAfterGridLayout(nullptr)
    , m_pCutAfterLeftSpacer(nullptr)
    , m_pCutAfterRightSpacer(nullptr)
    , m_pCutSuccInfoContainer(nullptr)
    , m_pCutAfterSuccInfoHLayout(nullptr)
    , m_pLabelCutSuccessIcon(nullptr)
    , m_pLabelCutSuccessText(nullptr)
    , m_pCutSuccInfoSpacer(nullptr)
    , m_pBtnOpenDstFolder(nullptr)
    , m_pBtnCutOK(nullptr)
{
}

CSnipvelDlg::~CSnipvelDlg()
{
    // Whatever way the program ends, a running clip is stopped and waited for: a QThread destroyed
    // while it runs ends the process, and the engine must not write on after the dialog is gone.
    if (m_CutFileThread.isRunning())
        On_Stop();
    // The engine stops painting into the preview widget before the widget goes.
    if (m_PreviewPlayer.GetState() != PREVIEW_STATE_CLOSED)
        m_PreviewPlayer.CloseFile();
    UnInit();
}

bool CSnipvelDlg::Init(bool bHasLang, int nLang)
{
    if (bHasLang && nLang > 0)
        m_nLanguage = nLang;
    else
        LoadGlobalConfig();

    if (!CustomDialog::SetupUI(this))
        return false;
    if (!SetupClientUI(m_pClientContainer))
        return false;
    if (!ReTranslate(m_pClientContainer))
        return false;
    if (!InitBkgs())
        return false;
    if (!ConnectSignals())
        return false;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);

    if (!m_pLabelTitle || !m_pLabelIcon)
        return false;
    const QString strTitle = Text("IDS_Global_Cut", "Cut");
    m_pLabelTitle->setText(strTitle);
    setWindowTitle(strTitle);
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/Resources/Snipvel_TitleIcon.png"))
                                .scaled(18, 18, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    setFixedSize(657, 627);
    if (!SwitchCtrlBar(CTRL_BAR_BEFORE))
        return false;
    if (!m_pLabelCutting || !m_pRulerContainer || !m_pLabelBeginTime || !m_pLabelBeforeFileTime
        || !m_pLabelCuttingFileTime || !m_pLabelEndTime)
        return false;
    m_pLabelCutting->hide();
    m_pRulerContainer->Init();
    m_pRulerContainer->SetDisabled(true);
    const QString strZero = QStringLiteral("00:00:00");
    m_pLabelBeginTime->setText(strZero);
    m_pLabelBeforeFileTime->setText(strZero);
    m_pLabelCuttingFileTime->setText(strZero);
    m_pLabelEndTime->setText(strZero);
    return true;
}

bool CSnipvelDlg::LoadGlobalConfig()
{
    m_nLanguage = LoadToolLanguage();
    return true;
}

bool CSnipvelDlg::SetupClientUI(QWidget* parent)
{
    if (!parent)
        return false;

    // Client layout: the display on top, the three control bars below it.
    if (!m_pClientVLayout && !(m_pClientVLayout = new QVBoxLayout(parent)))
        return false;
    m_pClientVLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pClientVLayout->setSpacing(0);
    m_pClientVLayout->setContentsMargins(0, 0, 0, 0);

    if (!m_pDisplayWnd)
    {
        if (!(m_pDisplayWnd = new QWidget(parent)))
            return false;
        m_pDisplayWnd->setObjectName(QStringLiteral("m_pDisplayWnd"));
        m_pDisplayWnd->setMinimumHeight(150);
        m_pDisplayWnd->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_pClientVLayout->addWidget(m_pDisplayWnd);
    }
    if (!m_pDisplayWndHLayout && !(m_pDisplayWndHLayout = new QHBoxLayout(m_pDisplayWnd)))
        return false;
    m_pDisplayWndHLayout->setObjectName(QStringLiteral("m_pDisplayWndHLayout"));
    m_pDisplayWndHLayout->setSpacing(0);
    m_pDisplayWndHLayout->setContentsMargins(0, 0, 0, 0);

    // Start page.
    if (!m_pStartPageContainer)
    {
        if (!(m_pStartPageContainer = new QWidget(m_pDisplayWnd)))
            return false;
        m_pStartPageContainer->setObjectName(QStringLiteral("m_pStartPageContainer"));
        m_pDisplayWndHLayout->addWidget(m_pStartPageContainer);
    }
    if (!m_pStartPageVLayout && !(m_pStartPageVLayout = new QVBoxLayout(m_pStartPageContainer)))
        return false;
    m_pStartPageVLayout->setObjectName(QStringLiteral("m_pStartPageVLayout"));
    m_pStartPageVLayout->setContentsMargins(0, 0, 0, 0);
    if (!m_pStartPageTopSpacer)
    {
        if (!(m_pStartPageTopSpacer = VSpacer()))
            return false;
        m_pStartPageVLayout->addItem(m_pStartPageTopSpacer);
    }
    if (!m_pStartIconContainer)
    {
        if (!(m_pStartIconContainer = new QWidget(m_pStartPageContainer)))
            return false;
        m_pStartIconContainer->setObjectName(QStringLiteral("m_pStartIconContainer"));
        m_pStartPageVLayout->addWidget(m_pStartIconContainer);
    }
    if (!m_pStartIconHLayout && !(m_pStartIconHLayout = new QHBoxLayout(m_pStartIconContainer)))
        return false;
    m_pStartIconHLayout->setObjectName(QStringLiteral("m_pStartIconHLayout"));
    m_pStartIconHLayout->setContentsMargins(0, 0, 0, 0);
    if (!m_pStartIconLeftSpacer)
    {
        if (!(m_pStartIconLeftSpacer = HSpacer()))
            return false;
        m_pStartIconHLayout->addItem(m_pStartIconLeftSpacer);
    }
    if (!m_pStartIcon)
    {
        if (!(m_pStartIcon = new QLabel(m_pStartIconContainer)))
            return false;
        m_pStartIcon->setObjectName(QStringLiteral("m_pStartIcon"));
        const QPixmap pix(QStringLiteral(":/Resources/MainWndIcon.png"));
        m_pStartIcon->setPixmap(pix);
        m_pStartIcon->resize(pix.size());
        m_pStartIconHLayout->addWidget(m_pStartIcon);
    }
    if (!m_pStartIconRightSpacer)
    {
        if (!(m_pStartIconRightSpacer = HSpacer()))
            return false;
        m_pStartIconHLayout->addItem(m_pStartIconRightSpacer);
    }
    if (!m_pOpenFileBtnContainer)
    {
        if (!(m_pOpenFileBtnContainer = new QWidget(m_pStartPageContainer)))
            return false;
        m_pOpenFileBtnContainer->setObjectName(QStringLiteral("m_pOpenFileBtnContainer"));
        m_pStartPageVLayout->addWidget(m_pOpenFileBtnContainer);
    }
    if (!m_pOpenFileBtnHLayout && !(m_pOpenFileBtnHLayout = new QHBoxLayout(m_pOpenFileBtnContainer)))
        return false;
    m_pOpenFileBtnHLayout->setObjectName(QStringLiteral("m_pOpenFileBtnHLayout"));
    m_pOpenFileBtnHLayout->setContentsMargins(0, 0, 0, 0);
    if (!m_pOpenFileLeftSpacer)
    {
        if (!(m_pOpenFileLeftSpacer = HSpacer()))
            return false;
        m_pOpenFileBtnHLayout->addItem(m_pOpenFileLeftSpacer);
    }
    if (!m_pBtnStartOpenFile)
    {
        if (!(m_pBtnStartOpenFile = new CSkinButton(m_pOpenFileBtnContainer)))
            return false;
        m_pBtnStartOpenFile->setObjectName(QStringLiteral("m_pBtnStartOpenFile"));
        m_pBtnStartOpenFile->setMinimumWidth(80);
        m_pOpenFileBtnHLayout->addWidget(m_pBtnStartOpenFile);
    }
    if (!m_pOpenFileRightSpacer)
    {
        if (!(m_pOpenFileRightSpacer = HSpacer()))
            return false;
        m_pOpenFileBtnHLayout->addItem(m_pOpenFileRightSpacer);
    }
    if (!m_pStartPageBottomSpacer)
    {
        if (!(m_pStartPageBottomSpacer = VSpacer()))
            return false;
        m_pStartPageVLayout->addItem(m_pStartPageBottomSpacer);
    }

    // Editing bar.
    if (!m_pCtrlBarContainer_Brfore)
    {
        if (!(m_pCtrlBarContainer_Brfore = new QWidget(parent)))
            return false;
        m_pCtrlBarContainer_Brfore->setObjectName(QStringLiteral("m_pCtrlBarContainer_Brfore"));
        FixHeight(m_pCtrlBarContainer_Brfore, 140);
        m_pClientVLayout->addWidget(m_pCtrlBarContainer_Brfore);
    }
    if (!m_pBeforeVLayout && !(m_pBeforeVLayout = new QVBoxLayout(m_pCtrlBarContainer_Brfore)))
        return false;
    m_pBeforeVLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_pBeforeVLayout->setSpacing(0);
    m_pBeforeVLayout->setContentsMargins(0, 0, 0, 0);

    if (!m_pProgressContainer)
    {
        if (!(m_pProgressContainer = new QWidget(m_pCtrlBarContainer_Brfore)))
            return false;
        m_pProgressContainer->setObjectName(QStringLiteral("m_pProgressContainer"));
        FixHeight(m_pProgressContainer, 30);
        m_pBeforeVLayout->addWidget(m_pProgressContainer);
    }
    if (!m_pProgressHLayout && !(m_pProgressHLayout = new QHBoxLayout(m_pProgressContainer)))
        return false;
    m_pProgressHLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pProgressHLayout->setContentsMargins(8, 0, 8, 0);
    if (!m_pLabelBeginTime)
    {
        if (!(m_pLabelBeginTime = new TextLabel(m_pProgressContainer)))
            return false;
        m_pLabelBeginTime->setObjectName(QStringLiteral("m_pLabelBeginTime"));
        FixWidth(m_pLabelBeginTime, 55);
        m_pLabelBeginTime->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        m_pProgressHLayout->addWidget(m_pLabelBeginTime);
    }
    if (!m_pRulerContainer)
    {
        if (!(m_pRulerContainer = new CutAdjustBar(m_pProgressContainer)))
            return false;
        m_pRulerContainer->setObjectName(QStringLiteral("m_pRulerContainer"));
        m_pProgressHLayout->addWidget(m_pRulerContainer);
    }
    if (!m_pLabelEndTime)
    {
        if (!(m_pLabelEndTime = new TextLabel(m_pProgressContainer)))
            return false;
        m_pLabelEndTime->setObjectName(QStringLiteral("m_pLabelEndTime"));
        FixWidth(m_pLabelEndTime, 55);
        m_pLabelEndTime->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        m_pProgressHLayout->addWidget(m_pLabelEndTime);
    }

    if (!m_pTrimContainer)
    {
        if (!(m_pTrimContainer = new QWidget(m_pCtrlBarContainer_Brfore)))
            return false;
        m_pTrimContainer->setObjectName(QStringLiteral("m_pTrimContainer"));
        FixHeight(m_pTrimContainer, 50);
        m_pBeforeVLayout->addWidget(m_pTrimContainer);
    }
    if (!m_pTrimHLayout && !(m_pTrimHLayout = new QHBoxLayout(m_pTrimContainer)))
        return false;
    m_pTrimHLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pTrimHLayout->setSpacing(11);
    {
        const QMargins margins = m_pTrimHLayout->contentsMargins();
        m_pTrimHLayout->setContentsMargins(11, margins.top(), 11, margins.bottom());
    }
    if (!m_pBtnTrimLastSecond)
    {
        if (!(m_pBtnTrimLastSecond = new CSkinButton(m_pTrimContainer)))
            return false;
        m_pBtnTrimLastSecond->setObjectName(QStringLiteral("m_pBtnTrimLastSecond"));
        FixWidth(m_pBtnTrimLastSecond, 20);
        m_pBtnTrimLastSecond->setFocusPolicy(Qt::NoFocus);
        m_pTrimHLayout->addWidget(m_pBtnTrimLastSecond);
    }
    if (!m_pLabelTrim)
    {
        if (!(m_pLabelTrim = new TextLabel(m_pTrimContainer)))
            return false;
        m_pLabelTrim->setObjectName(QStringLiteral("m_pLabelTrim"));
        m_pLabelTrim->setAlignment(Qt::AlignCenter);
        m_pTrimHLayout->addWidget(m_pLabelTrim);
    }
    if (!m_pBtnTrimNextSecond)
    {
        if (!(m_pBtnTrimNextSecond = new CSkinButton(m_pTrimContainer)))
            return false;
        m_pBtnTrimNextSecond->setObjectName(QStringLiteral("m_pBtnTrimNextSecond"));
        FixWidth(m_pBtnTrimNextSecond, 20);
        m_pBtnTrimNextSecond->setFocusPolicy(Qt::NoFocus);
        m_pTrimHLayout->addWidget(m_pBtnTrimNextSecond);
    }
    if (!m_pTrimSpacer)
    {
        if (!(m_pTrimSpacer = HSpacer()))
            return false;
        m_pTrimHLayout->addItem(m_pTrimSpacer);
    }
    if (!m_pBtnPreview)
    {
        if (!(m_pBtnPreview = new CSkinButton(m_pTrimContainer)))
            return false;
        m_pBtnPreview->setObjectName(QStringLiteral("m_pBtnPreview"));
        m_pBtnPreview->setFocusPolicy(Qt::NoFocus);
        m_pTrimHLayout->addWidget(m_pBtnPreview);
    }
    if (!m_pBtnSave)
    {
        if (!(m_pBtnSave = new CSkinButton(m_pTrimContainer)))
            return false;
        m_pBtnSave->setObjectName(QStringLiteral("m_pBtnSave"));
        m_pBtnSave->setFocusPolicy(Qt::NoFocus);
        m_pTrimHLayout->addWidget(m_pBtnSave);
    }

    if (!m_pLabelSplitLine)
    {
        if (!(m_pLabelSplitLine = new QLabel(m_pCtrlBarContainer_Brfore)))
            return false;
        m_pLabelSplitLine->setObjectName(QStringLiteral("m_pLabelSplitLine"));
        FixHeight(m_pLabelSplitLine, 1);
        m_pLabelSplitLine->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
        m_pBeforeVLayout->addWidget(m_pLabelSplitLine);
    }

    if (!m_pReadyWidgetContainer)
    {
        if (!(m_pReadyWidgetContainer = new QWidget(m_pCtrlBarContainer_Brfore)))
            return false;
        m_pReadyWidgetContainer->setObjectName(QStringLiteral("m_pReadyWidgetContainer"));
        FixHeight(m_pReadyWidgetContainer, 60);
        m_pBeforeVLayout->addWidget(m_pReadyWidgetContainer);
    }
    if (!m_pReadyHLayout && !(m_pReadyHLayout = new QHBoxLayout(m_pReadyWidgetContainer)))
        return false;
    m_pReadyHLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_pReadyHLayout->setSpacing(0);
    m_pReadyHLayout->setContentsMargins(6, 3, 6, 3);
    if (!m_pSrcFileInfoContainer)
    {
        if (!(m_pSrcFileInfoContainer = new QWidget(m_pReadyWidgetContainer)))
            return false;
        m_pSrcFileInfoContainer->setObjectName(QStringLiteral("m_pSrcFileInfoContainer"));
        FixWidth(m_pSrcFileInfoContainer, 220);
        m_pReadyHLayout->addWidget(m_pSrcFileInfoContainer);
    }
    if (!m_pSrcFileInfoGridLayout && !(m_pSrcFileInfoGridLayout = new QGridLayout(m_pSrcFileInfoContainer)))
        return false;
    m_pSrcFileInfoGridLayout->setObjectName(QStringLiteral("gridLayout_2"));
    m_pSrcFileInfoGridLayout->setContentsMargins(6, 3, 6, 3);
    if (!m_pLabelBeforeName)
    {
        if (!(m_pLabelBeforeName = new TextLabel(m_pSrcFileInfoContainer)))
            return false;
        m_pLabelBeforeName->setObjectName(QStringLiteral("m_pLabelBeforeName"));
        FixWidth(m_pLabelBeforeName, 70);
        m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeName, 1, 0);
    }
    if (!m_pLabelBeforeFileName)
    {
        if (!(m_pLabelBeforeFileName = new TextLabel(m_pSrcFileInfoContainer)))
            return false;
        m_pLabelBeforeFileName->setObjectName(QStringLiteral("m_pLabelBeforeFileName"));
        m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeFileName, 1, 1);
    }
    if (!m_pBtnSrcPathBrowse)
    {
        if (!(m_pBtnSrcPathBrowse = new CSkinButton(m_pSrcFileInfoContainer)))
            return false;
        m_pBtnSrcPathBrowse->setObjectName(QStringLiteral("m_pBtnSrcPathBrowse"));
        FixWidth(m_pBtnSrcPathBrowse, 20);
        m_pSrcFileInfoGridLayout->addWidget(m_pBtnSrcPathBrowse, 1, 2);
    }
    if (!m_pLabelBeforeTime)
    {
        if (!(m_pLabelBeforeTime = new TextLabel(m_pSrcFileInfoContainer)))
            return false;
        m_pLabelBeforeTime->setObjectName(QStringLiteral("m_pLabelBeforeTime"));
        m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeTime, 2, 0);
    }
    if (!m_pLabelBeforeFileTime)
    {
        if (!(m_pLabelBeforeFileTime = new TextLabel(m_pSrcFileInfoContainer)))
            return false;
        m_pLabelBeforeFileTime->setObjectName(QStringLiteral("m_pLabelBeforeFileTime"));
        m_pSrcFileInfoGridLayout->addWidget(m_pLabelBeforeFileTime, 2, 1);
    }
    if (!m_pReadySpacer)
    {
        if (!(m_pReadySpacer = HSpacer()))
            return false;
        m_pReadyHLayout->addItem(m_pReadySpacer);
    }
    if (!m_pLabelDst)
    {
        if (!(m_pLabelDst = new TextLabel(m_pReadyWidgetContainer)))
            return false;
        m_pLabelDst->setObjectName(QStringLiteral("m_pLabelDst"));
        FixWidth(m_pLabelDst, 80);
        m_pReadyHLayout->addWidget(m_pLabelDst);
    }
    if (!m_pEditDstFilePath)
    {
        if (!(m_pEditDstFilePath = new QLineEdit(m_pReadyWidgetContainer)))
            return false;
        m_pEditDstFilePath->setObjectName(QStringLiteral("m_pEditDstFilePath"));
        FixHeight(m_pEditDstFilePath, 24);
        m_pEditDstFilePath->setFocusPolicy(Qt::ClickFocus);
        m_pReadyHLayout->addWidget(m_pEditDstFilePath);
    }
    if (!m_pBtnDstPathBrowse)
    {
        if (!(m_pBtnDstPathBrowse = new CSkinButton(m_pReadyWidgetContainer)))
            return false;
        m_pBtnDstPathBrowse->setObjectName(QStringLiteral("m_pBtnDstPathBrowse"));
        m_pReadyHLayout->addWidget(m_pBtnDstPathBrowse);
    }

    // Cutting bar.
    if (!m_pCtrlBarContainer_Cutting)
    {
        if (!(m_pCtrlBarContainer_Cutting = new QWidget(parent)))
            return false;
        m_pCtrlBarContainer_Cutting->setObjectName(QStringLiteral("m_pCtrlBarContainer_Cutting"));
        FixHeight(m_pCtrlBarContainer_Cutting, 140);
        m_pClientVLayout->addWidget(m_pCtrlBarContainer_Cutting);
    }
    if (!m_pCuttingGridLayout && !(m_pCuttingGridLayout = new QGridLayout(m_pCtrlBarContainer_Cutting)))
        return false;
    m_pCuttingGridLayout->setObjectName(QStringLiteral("gridLayout_3"));
    m_pCuttingGridLayout->setHorizontalSpacing(10);
    m_pCuttingGridLayout->setVerticalSpacing(3);
    m_pCuttingGridLayout->setContentsMargins(55, 36, 55, 36);
    if (!m_pLabelCutting)
    {
        if (!(m_pLabelCutting = new TextLabel(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pLabelCutting->setObjectName(QStringLiteral("m_pLabelCutting"));
        m_pCuttingGridLayout->addWidget(m_pLabelCutting, 0, 0, 1, 2);
    }
    if (!m_pProgressCutting)
    {
        if (!(m_pProgressCutting = new QProgressBarEx(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pProgressCutting->setObjectName(QStringLiteral("m_pProgressCutting"));
        m_pCuttingGridLayout->addWidget(m_pProgressCutting, 1, 0, 1, 2);
    }
    if (!m_pBtnStopCutting)
    {
        if (!(m_pBtnStopCutting = new CSkinButton(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pBtnStopCutting->setObjectName(QStringLiteral("m_pBtnStopCutting"));
        FixWidth(m_pBtnStopCutting, 120);
        m_pCuttingGridLayout->addWidget(m_pBtnStopCutting, 1, 2);
    }
    if (!m_pLabelCuttingName)
    {
        if (!(m_pLabelCuttingName = new TextLabel(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pLabelCuttingName->setObjectName(QStringLiteral("m_pLabelCuttingName"));
        FixWidth(m_pLabelCuttingName, 70);
        m_pCuttingGridLayout->addWidget(m_pLabelCuttingName, 2, 0);
    }
    if (!m_pLabelCuttingFileName)
    {
        if (!(m_pLabelCuttingFileName = new TextLabel(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pLabelCuttingFileName->setObjectName(QStringLiteral("m_pLabelCuttingFileName"));
        m_pCuttingGridLayout->addWidget(m_pLabelCuttingFileName, 2, 1);
    }
    if (!m_pLabelCuttingTime)
    {
        if (!(m_pLabelCuttingTime = new TextLabel(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pLabelCuttingTime->setObjectName(QStringLiteral("m_pLabelCuttingTime"));
        m_pCuttingGridLayout->addWidget(m_pLabelCuttingTime, 5, 0);
    }
    if (!m_pLabelCuttingFileTime)
    {
        if (!(m_pLabelCuttingFileTime = new TextLabel(m_pCtrlBarContainer_Cutting)))
            return false;
        m_pLabelCuttingFileTime->setObjectName(QStringLiteral("m_pLabelCuttingFileTime"));
        m_pCuttingGridLayout->addWidget(m_pLabelCuttingFileTime, 5, 1);
    }

    // Result bar.
    if (!m_pCtrlBarContainer_After)
    {
        if (!(m_pCtrlBarContainer_After = new QWidget(parent)))
            return false;
        m_pCtrlBarContainer_After->setObjectName(QStringLiteral("m_pCtrlBarContainer_After"));
        FixHeight(m_pCtrlBarContainer_After, 140);
        m_pClientVLayout->addWidget(m_pCtrlBarContainer_After);
    }
    if (!m_pCutAfterGridLayout && !(m_pCutAfterGridLayout = new QGridLayout(m_pCtrlBarContainer_After)))
        return false;
    m_pCutAfterGridLayout->setObjectName(QStringLiteral("m_pCutAfterGridLayout"));
    m_pCutAfterGridLayout->setVerticalSpacing(20);
    {
        const QMargins margins = m_pCutAfterGridLayout->contentsMargins();
        m_pCutAfterGridLayout->setContentsMargins(margins.left(), 33, margins.right(), 36);
    }
    if (!m_pCutAfterLeftSpacer)
    {
        if (!(m_pCutAfterLeftSpacer = HSpacer()))
            return false;
        m_pCutAfterGridLayout->addItem(m_pCutAfterLeftSpacer, 1, 0);
    }
    if (!m_pCutAfterRightSpacer)
    {
        if (!(m_pCutAfterRightSpacer = HSpacer()))
            return false;
        m_pCutAfterGridLayout->addItem(m_pCutAfterRightSpacer, 1, 6);
    }
    if (!m_pCutSuccInfoContainer)
    {
        if (!(m_pCutSuccInfoContainer = new QWidget(m_pCtrlBarContainer_After)))
            return false;
        m_pCutSuccInfoContainer->setObjectName(QStringLiteral("m_pCutSuccInfoContainer"));
        m_pCutAfterGridLayout->addWidget(m_pCutSuccInfoContainer, 1, 1, 1, 4);
    }
    if (!m_pCutAfterSuccInfoHLayout && !(m_pCutAfterSuccInfoHLayout = new QHBoxLayout(m_pCutSuccInfoContainer)))
        return false;
    m_pCutAfterSuccInfoHLayout->setObjectName(QStringLiteral("m_pCutAfterSuccInfoHLayout"));
    m_pCutAfterSuccInfoHLayout->setSpacing(10);
    m_pCutAfterSuccInfoHLayout->setContentsMargins(0, 0, 0, 0);
    if (!m_pLabelCutSuccessIcon)
    {
        if (!(m_pLabelCutSuccessIcon = new QLabel(m_pCutSuccInfoContainer)))
            return false;
        m_pLabelCutSuccessIcon->setObjectName(QStringLiteral("m_pLabelCutSuccessIcon"));
        m_pCutAfterSuccInfoHLayout->addWidget(m_pLabelCutSuccessIcon);
    }
    if (!m_pLabelCutSuccessText)
    {
        if (!(m_pLabelCutSuccessText = new TextLabel(m_pCutSuccInfoContainer)))
            return false;
        m_pLabelCutSuccessText->setObjectName(QStringLiteral("m_pLabelCutSuccessText"));
        m_pCutAfterSuccInfoHLayout->addWidget(m_pLabelCutSuccessText);
    }
    if (!m_pCutSuccInfoSpacer)
    {
        if (!(m_pCutSuccInfoSpacer = HSpacer()))
            return false;
        m_pCutAfterSuccInfoHLayout->addItem(m_pCutSuccInfoSpacer);
    }
    if (!m_pBtnOpenDstFolder)
    {
        if (!(m_pBtnOpenDstFolder = new CSkinButton(m_pCtrlBarContainer_After)))
            return false;
        m_pBtnOpenDstFolder->setObjectName(QStringLiteral("m_pBtnOpenDstFolder"));
        m_pCutAfterGridLayout->addWidget(m_pBtnOpenDstFolder, 2, 1);
    }
    if (!m_pBtnCutOK)
    {
        if (!(m_pBtnCutOK = new CSkinButton(m_pCtrlBarContainer_After)))
            return false;
        m_pBtnCutOK->setObjectName(QStringLiteral("m_pBtnCutOK"));
        m_pCutAfterGridLayout->addWidget(m_pBtnCutOK, 2, 2);
    }
    return true;
}

bool CSnipvelDlg::ReTranslate(QWidget*)
{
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
    if (!pParser->LoadStringFile(m_nLanguage))
        return false;
    CustomDialog::ReTranslateUI(this);

    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    m_pEditDstFilePath->setFont(QFont(strFamily, 10, QFont::Normal, false));

    for (TextLabel* pLabel : {m_pLabelBeginTime, m_pLabelEndTime, m_pLabelCuttingTime, m_pLabelBeforeFileTime,
                              m_pLabelCuttingFileTime})
        pLabel->SetFontCfg(c_clrCaption, QStringLiteral("Arial"), 12, false);
    for (TextLabel* pLabel : {m_pLabelTrim, m_pLabelBeforeName, m_pLabelBeforeTime, m_pLabelDst, m_pLabelCuttingName,
                              m_pLabelBeforeFileName, m_pLabelCutting, m_pLabelCuttingFileName,
                              m_pLabelCutSuccessText})
        pLabel->SetFontCfg(c_clrCaption, strFamily, 12, false);

    SetPreviewCaption(m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING);
    SetButtonText(m_pBtnSave, Text("IDS_Global_Cut", "Cut"), 10, c_clrWhite);
    m_pLabelTrim->setText(Text("IDS_SnipvelDlg_Trimming", "Trim"));
    const QString strFilePath = Text("IDS_FileInfoDlg_FilePath_2", "File Path:");
    m_pLabelBeforeName->setText(strFilePath);
    m_pLabelCuttingName->setText(strFilePath);
    const QString strFileTime = Text("IDS_FileInfoDlg_FileTime_2", "File Time:");
    m_pLabelBeforeTime->setText(strFileTime);
    m_pLabelCuttingTime->setText(strFileTime);
    m_pLabelDst->setText(Text("IDS_PlaySetDlg_SavePath", "Saving Path:"));
    m_pBtnSrcPathBrowse->SetToolTipText(Text("IDS_Global_Browse", "Browse"));
    SetButtonText(m_pBtnDstPathBrowse, Text("IDS_Global_Browse", "Browse"), 10, c_clrWhite);
    SetButtonText(m_pBtnStartOpenFile, Text("IDS_Global_OpenFile", "Open File"), 11, c_clrGrey);
    m_pLabelCutting->setText(Text("IDS_SnipvelDlg_SnipvelWait", "File cutting,please wait......"));
    SetButtonText(m_pBtnStopCutting, Text("IDS_Global_Stop", "Stop"), 10, c_clrGrey);
    m_pLabelCutSuccessText->setText(Text("IDS_SnipvelDlg_CutSucc", "Clipping completed."));
    SetButtonText(m_pBtnOpenDstFolder, Text("IDS_JointraDlg_OPENDIR", "Open Dir"), 10, c_clrGrey);
    SetButtonText(m_pBtnCutOK, Text("IDS_Global_OK", "OK"), 10, c_clrGrey);
    return true;
}

bool CSnipvelDlg::SetPreviewCaption(bool bPlaying)
{
    if (!m_pBtnPreview)
        return false;
    const QString strText = bPlaying ? Text("IDS_Global_Stop", "Stop") : Text("IDS_SnipvelDlg_Preview", "Preview");
    SetButtonText(m_pBtnPreview, strText, 10, c_clrGrey);
    m_pBtnPreview->SetSelected(bPlaying);
    return true;
}

bool CSnipvelDlg::InitBkgs()
{
    if (!m_pBtnTrimLastSecond || !m_pBtnTrimNextSecond || !m_pBtnPreview || !m_pBtnSave || !m_pBtnSrcPathBrowse
        || !m_pBtnDstPathBrowse || !m_pBtnStopCutting || !m_pBtnOpenDstFolder || !m_pBtnCutOK
        || !m_pBtnStartOpenFile || !m_pEditDstFilePath || !m_pProgressCutting || !m_pStartIcon || !m_pBtnMaximize
        || !m_pLabelSpaceLine_2 || !m_pModalBtnsContainer)
        return false;
    if (!CustomDialog::InitBkgs())
        return false;

    // No maximise button and no OK/Cancel strip.
    m_pBtnMaximize->hide();
    m_pLabelSpaceLine_2->hide();
    m_pModalBtnsContainer->hide();

    struct Skin
    {
        CSkinButton* pButton;
        const char* pszImage;
    };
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
    for (const Skin& skin : aSkins)
        skin.pButton->SetBitmap(QString::fromLatin1(skin.pszImage), false, false);

    m_pEditDstFilePath->setObjectName(QStringLiteral("m_pEditDstFilePath"));
    m_pEditDstFilePath->setStyleSheet(QStringLiteral(
        "#m_pEditDstFilePath{background-color: rgb(0, 28, 39); border: 2px solid grey;"
        " border-image: url(:/Resources/LineEdit_Normal.png);"
        " selection-background-color: rgb(51, 153, 255); selection-color: rgb(255, 255, 255);"
        " color: rgb(37, 37, 37);}"
        "#m_pEditDstFilePath:focus, #m_pEditDstFilePath::hover{border-image: url(:/Resources/LineEdit_Hover.png);}"));

    m_pProgressCutting->SetPixmaps(QStringLiteral(":/Resources/cut_progress2.png"),
                                   QStringLiteral(":/Resources/cut_progress1.png"));

    const QPixmap pixIcon(QStringLiteral(":/Resources/MainWndIcon.png"));
    m_pStartIcon->setPixmap(pixIcon);
    m_pStartIcon->resize(pixIcon.size());
    return true;
}

bool CSnipvelDlg::ConnectSignals()
{
    CustomDialog::ConnectSignals();
    if (!connect(m_pBtnTrimLastSecond, SIGNAL(clicked()), this, SLOT(On_TrimLastSecond())))
        return false;
    if (!connect(m_pBtnTrimNextSecond, SIGNAL(clicked()), this, SLOT(On_TrimNextSecond())))
        return false;
    if (!connect(m_pBtnPreview, SIGNAL(clicked()), this, SLOT(On_Preview())))
        return false;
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
    if (!connect(this, SIGNAL(Sig_CutFinish(int)), this, SLOT(On_CutFinish(int))))
        return false;
    if (!connect(&m_PreviewPlayer, SIGNAL(Sig_DecCallBack()), this, SLOT(On_DecCallBack())))
        return false;
    if (!connect(m_pRulerContainer, SIGNAL(Sig_ChangeValue(bool, int)), this,
                 SLOT(On_CutProgressChangeValue(bool, int))))
        return false;
    return true;
}

bool CSnipvelDlg::SwitchCtrlBar(int nType)
{
    if (!m_pCtrlBarContainer_Brfore || !m_pCtrlBarContainer_Cutting || !m_pCtrlBarContainer_After)
        return false;
    m_pCtrlBarContainer_Brfore->hide();
    m_pCtrlBarContainer_Cutting->hide();
    m_pCtrlBarContainer_After->hide();
    switch (nType)
    {
    case CTRL_BAR_BEFORE:
        m_pCtrlBarContainer_Brfore->show();
        break;
    case CTRL_BAR_CUTTING:
        if (m_pProgressCutting)
        {
            m_pProgressCutting->SetMaximum(100);
            m_pProgressCutting->SetValue(0);
        }
        m_pCtrlBarContainer_Cutting->show();
        break;
    case CTRL_BAR_AFTER:
        m_pCtrlBarContainer_After->show();
        break;
    default:
        break;
    }
    return true;
}

QString CSnipvelDlg::FormatTime(quint32 nSeconds)
{
    const quint32 nHours = nSeconds / 3600;
    const quint32 nMinutes = (nSeconds % 3600) / 60;
    const quint32 nSecs = nSeconds % 60;
    return QString::asprintf("%02u:%02u:%02u", nHours, nMinutes, nSecs);
}

void CSnipvelDlg::KillTimerId(int& nTimerId)
{
    if (nTimerId != 0)
        killTimer(nTimerId);
    nTimerId = 0;
}

bool CSnipvelDlg::UnInit()
{
    KillTimerId(m_nPreviewTimerId);
    KillTimerId(m_nProgressTimerId);
    // The four top containers own every other widget, layout and spacer of the client area.
    delete m_pDisplayWnd;
    delete m_pCtrlBarContainer_Brfore;
    delete m_pCtrlBarContainer_Cutting;
    delete m_pCtrlBarContainer_After;
    delete m_pClientVLayout;

    m_pClientVLayout = nullptr;
    m_pDisplayWnd = nullptr;
    m_pDisplayWndHLayout = nullptr;
    m_pStartPageContainer = nullptr;
    m_pStartPageVLayout = nullptr;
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
    m_pRulerContainer = nullptr;
    m_pLabelEndTime = nullptr;
    m_pTrimContainer = nullptr;
    m_pTrimHLayout = nullptr;
    m_pBtnTrimLastSecond = nullptr;
    m_pLabelTrim = nullptr;
    m_pBtnTrimNextSecond = nullptr;
    m_pTrimSpacer = nullptr;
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
    return true;
}

int CSnipvelDlg::ShowMessage(const char* pszKey, const QString& strDefault)
{
    return CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"), Text(pszKey, strDefault),
                                    MSGBOX_TYPE_OK);
}

// ---- opening, preview and the section ---------------------------------------------------------

bool CSnipvelDlg::OpenSrcFile(QString path)
{
    if (!m_pLabelBeforeFileName || !m_pBtnPreview || !m_pDisplayWnd || !m_pStartPageContainer || !m_pRulerContainer
        || !m_pLabelBeginTime || !m_pLabelEndTime || !m_pLabelBeforeFileTime)
        return false;
    if (path.isEmpty())
        return false;
    if (!CPlayHelper::CheckFile(path))
    {
        ShowMessage("IDS_AVIConvertDlg_NoneFile", "Invalid file.");
        return false;
    }

    m_strSrcFilePath = path;
    m_strLastSrcFolder = CPlayHelper::GetFolderFromPath(path);
    m_pLabelBeforeFileName->setText(CPlayHelper::GetFileNameFormPath(path));

    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
    {
        KillTimerId(m_nPreviewTimerId);
        SetPreviewCaption(false);
    }
    if (m_PreviewPlayer.GetState() != PREVIEW_STATE_CLOSED)
        m_PreviewPlayer.CloseFile();

    m_PreviewPlayer.EnableDecCallBack(true);
    m_bFirstFrameShown = false;
    const QByteArray baPath = CGbText::ToBytes(path);
    if (!m_PreviewPlayer.OpenFile(baPath.constData()))
        return false;

    const QString strZero = QStringLiteral("00:00:00");
    if (m_PreviewPlayer.GetFileTime() <= 1)
    {
        m_pStartPageContainer->show();
        m_pRulerContainer->SetDisabled(true);
        m_pLabelBeginTime->setText(strZero);
        m_pLabelEndTime->setText(strZero);
        m_pLabelBeforeFileTime->setText(strZero);
        m_strSrcFilePath.clear();
        m_pLabelBeforeFileName->clear();
        ShowMessage("IDS_MainWnd_FileTimeLess1Second",
                    "Failed to clip the file. The video length is less than 1 second.");
        return false;
    }

    m_pStartPageContainer->hide();
    // The engine paints into the widget itself (its window handle is the QWidget*).
    m_PreviewPlayer.Play(reinterpret_cast<HWND>(m_pDisplayWnd));
    m_nBeginTime = 0;
    m_nEndTime = m_PreviewPlayer.GetFileTime();
    m_pLabelBeginTime->setText(strZero);
    m_pLabelBeforeFileTime->setText(FormatTime(m_nEndTime));
    m_pLabelEndTime->setText(FormatTime(m_nEndTime));
    m_pRulerContainer->SetRange(m_nEndTime);
    m_pRulerContainer->SetDisabled(false);
    return true;
}

bool CSnipvelDlg::On_DecCallBack()
{
    if (!m_bFirstFrameShown)
    {
        m_bFirstFrameShown = true;
        QThread::msleep(100);
        m_PreviewPlayer.Pause();
        m_PreviewPlayer.GotoStart();
        m_PreviewPlayer.RefreshPlay();
    }
    return true;
}

bool CSnipvelDlg::On_BrowseSrcFilePath()
{
    if (!m_pDisplayWnd)
        return false;
    const QString strFilter = tr("Media File (*.mp4 *.264);;ALL File (*.*);");
    if (m_strLastSrcFolder.isEmpty())
        m_strLastSrcFolder = QDir::currentPath();
    const QString strPath =
        QFileDialog::getOpenFileName(this, Text("IDS_Global_OpenFile", "Open File"), m_strLastSrcFolder, strFilter);
    return OpenSrcFile(strPath);
}

bool CSnipvelDlg::On_TrimLastSecond()
{
    if (m_strSrcFilePath.isEmpty())
        return false;
    if (!m_pRulerContainer || !m_pLabelBeginTime || !m_pLabelEndTime)
        return false;
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
        On_Preview();
    const quint32 b = m_pRulerContainer->GetValue(true);
    const quint32 e = m_pRulerContainer->GetValue(false);
    const quint32 n = m_pRulerContainer->GetRange();
    if (n == 0)
        return false;
    const bool bBegin = m_pRulerContainer->IsBeginSelected();
    quint32 v = 0;
    if (bBegin)
    {
        if (!(b > 0))
            return false;
        v = b - 1;
    }
    else
    {
        if (!(e > b + 1))
            return false;
        v = e - 1;
    }
    m_PreviewPlayer.SetTimePos(int(v));
    m_PreviewPlayer.RefreshPlay();
    m_pRulerContainer->SetValue(bBegin, v);
    (bBegin ? m_pLabelBeginTime : m_pLabelEndTime)->setText(FormatTime(v));
    (bBegin ? m_nBeginTime : m_nEndTime) = v;
    return true;
}

bool CSnipvelDlg::On_TrimNextSecond()
{
    if (m_strSrcFilePath.isEmpty())
        return false;
    if (!m_pRulerContainer || !m_pLabelBeginTime || !m_pLabelEndTime)
        return false;
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
        On_Preview();
    const quint32 b = m_pRulerContainer->GetValue(true);
    const quint32 e = m_pRulerContainer->GetValue(false);
    const quint32 n = m_pRulerContainer->GetRange();
    if (n == 0)
        return false;
    const bool bBegin = m_pRulerContainer->IsBeginSelected();
    quint32 v = 0;
    if (bBegin)
    {
        if (!(b + 1 < e))
            return false;
        v = b + 1;
    }
    else
    {
        if (!(e < n))
            return false;
        v = e + 1;
    }
    m_PreviewPlayer.SetTimePos(int(v));
    m_PreviewPlayer.RefreshPlay();
    m_pRulerContainer->SetValue(bBegin, v);
    (bBegin ? m_pLabelBeginTime : m_pLabelEndTime)->setText(FormatTime(v));
    (bBegin ? m_nBeginTime : m_nEndTime) = v;
    return true;
}

bool CSnipvelDlg::On_CutProgressChangeValue(bool bBeginOrEnd, int nValue)
{
    if (!m_pLabelBeginTime || !m_pLabelEndTime)
        return false;
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
        On_Preview();
    const quint32 n = m_PreviewPlayer.GetFileTime();
    if (n == 0 || quint32(nValue) > n)
        return false;
    m_PreviewPlayer.SetTimePos(nValue);
    if (bBeginOrEnd)
    {
        m_nBeginTime = quint32(nValue);
        m_pLabelBeginTime->setText(FormatTime(m_nBeginTime));
    }
    else
    {
        m_nEndTime = quint32(nValue);
        m_pLabelEndTime->setText(FormatTime(m_nEndTime));
    }
    return true;
}

bool CSnipvelDlg::On_Preview()
{
    if (m_strSrcFilePath.isEmpty())
    {
        ShowMessage("IDS_Convert_SelFile", "Please select a file first.");
        return false;
    }
    if (!m_pDisplayWnd || !m_pBtnPreview)
        return false;

    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
    {
        KillTimerId(m_nPreviewTimerId);
        m_PreviewPlayer.Pause();
        m_PreviewPlayer.SetTimePos(int(m_nBeginTime));
        SetPreviewCaption(false);
        return true;
    }

    m_PreviewPlayer.PlaySound(true, 0xFFFF);
    m_PreviewPlayer.SetTimePos(int(m_nBeginTime));
    m_PreviewPlayer.Play(reinterpret_cast<HWND>(m_pDisplayWnd));
    KillTimerId(m_nPreviewTimerId);
    m_nPreviewTimerId = startTimer(500);
    if (m_nPreviewTimerId == 0)
        return false;
    SetPreviewCaption(true);
    return true;
}

bool CSnipvelDlg::On_BrowseDstFilePath()
{
    if (!m_pEditDstFilePath || !m_pLabelCuttingFileName)
        return false;
    const QString strFilter = tr("Media File (*.mp4 *.264);;ALL File (*.*)");
    if (m_strLastDstFolder.isEmpty())
        m_strLastDstFolder = QDir::currentPath();
    const QString strPath =
        QFileDialog::getSaveFileName(this, Text("IDS_Global_SaveFile", "Save File"), m_strLastDstFolder, strFilter);
    if (strPath.isEmpty())
        return false;
    m_pEditDstFilePath->setText(strPath);
    m_pLabelCuttingFileName->setText(strPath);
    return true;
}

bool CSnipvelDlg::On_OpenDstFileFolder()
{
    if (m_strDstFilePath.isEmpty())
        return false;
    const QString strFolder = CPlayHelper::GetFolderFromPath(m_strDstFilePath);
    if (strFolder.isEmpty())
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(strFolder));
    return true;
}

// ---- clipping -----------------------------------------------------------------------------------

bool CSnipvelDlg::IsSameFile(const QString& strPath1, const QString& strPath2)
{
    if (strPath1.isEmpty() || strPath2.isEmpty())
        return false;
    struct stat st1, st2;
    if (stat(QFile::encodeName(strPath1).constData(), &st1) != 0
        || stat(QFile::encodeName(strPath2).constData(), &st2) != 0)
        return false;
    return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
}

quint64 CSnipvelDlg::EstimateOutputSize(quint64 nSrcSize, quint32 nSectionSeconds, quint32 nFileSeconds)
{
    if (nFileSeconds == 0)
        return 0;
    const float r = float(double(qint32(nSectionSeconds)) * 1.0 / double(nFileSeconds));
    return quint64(double(nSrcSize) * double(r));
}

bool CSnipvelDlg::On_CutBtnClick()
{
    if (!m_pEditDstFilePath || !m_pLabelCuttingFileTime)
        return false;
    // A worker still ending an earlier clip starts nothing, so no cutting bar either; asked first,
    // since that worker may still read the paths and the section.
    if (m_CutFileThread.isRunning())
        return false;
    if (m_strSrcFilePath.isEmpty())
    {
        ShowMessage("IDS_Convert_SelFile", "Please select a file first.");
        return false;
    }
    m_strDstFilePath = m_pEditDstFilePath->text();
    if (m_strDstFilePath.isEmpty())
    {
        ShowMessage("IDS_SnipvelDlg_SaveFolderIsEmpty", "Save folder is empty!");
        return false;
    }
    // Clipping onto the source would destroy the recording, however the path is written.
    if (m_strDstFilePath == m_strSrcFilePath || IsSameFile(m_strDstFilePath, m_strSrcFilePath))
    {
        ShowMessage("IDS_SnipvelDlg_FileAlreadyExist", "The file already exists.");
        return false;
    }
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_CLOSED)
        return false;
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
        On_Preview();

    m_pLabelCuttingFileTime->setText(FormatTime(m_nEndTime - m_nBeginTime));
    const quint32 n = m_PreviewPlayer.GetFileTime();
    if (n == 0)
        return false;

    unsigned long long nSrcSize = 0;
    if (!CPlayHelper::GetFileDiskSize(m_strSrcFilePath, nSrcSize))
        nSrcSize = 0;
    const quint64 nEstimate = EstimateOutputSize(nSrcSize, m_nEndTime - m_nBeginTime, n);
    // The volume that will hold the output is the one of its folder.
    unsigned long long nFree = 0;
    if (!CPlayHelper::GetDiskFreeSpaceW(QFileInfo(m_strDstFilePath).absolutePath(), nFree))
        nFree = 0;
    if (!IsSpaceEnough(nFree, nEstimate))
    {
        ShowMessage("IDS_Global_DiskNotEnough", "No enough space.");
        return false;
    }

    if (!m_hClipEngine)
        m_hClipEngine = SPLICOR_CreateHandle();
    if (!m_hClipEngine)
    {
        ShowMessage("IDS_MainWnd_AVIConvertInfo_4", "Initialization failed!");
        return false;
    }

    m_CutFileThread.SetDlg(this);
    m_bStopCut = false;
    m_CutFileThread.start(QThread::InheritPriority);

    KillTimerId(m_nProgressTimerId);
    m_nProgressTimerId = startTimer(500);
    if (m_nProgressTimerId == 0)
        return false;
    SwitchCtrlBar(CTRL_BAR_CUTTING);
    return true;
}

bool CSnipvelDlg::DoCut()
{
    if (!m_hClipEngine || m_strSrcFilePath.isEmpty() || m_strDstFilePath.isEmpty())
        return false;
    // A stop that came before the engine was entered is not lost.
    if (m_bStopCut)
        return true;
    const QByteArray baSrc = CGbText::ToBytes(m_strSrcFilePath);
    const QByteArray baDst = CGbText::ToBytes(m_strDstFilePath);
    const int r = SPLICOR_Clip(m_hClipEngine, baSrc.constData(), m_nBeginTime * 1000u, m_nEndTime * 1000u,
                               baDst.constData());
    if (r != SPLICOR_OK && r != SPLICOR_ERR_STOPPED)
        qDebug("CSnipvelDlg::DoCut() SPLICOR_Clip Fail nBegin=%u, nEnd=%u, nErr=%d", m_nBeginTime, m_nEndTime, r);
    if (m_bStopCut)
        return true;
    emit Sig_CutFinish(r == 0 ? CUT_RESULT_SUCC : CUT_RESULT_FAIL);
    return true;
}

void CSnipvelDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nPreviewTimerId && m_nPreviewTimerId != 0)
    {
        const quint32 p = m_PreviewPlayer.GetPlayedTime();
        // The last picture of a file starts before its last whole second, so a section that ends
        // with the file also ends when the player holds that picture.
        const quint32 nTotal = m_PreviewPlayer.GetFileTotalFrames();
        const bool bAtFileEnd = nTotal > 0 && m_PreviewPlayer.GetCurrentFrameNum() + 1 >= nTotal;
        if ((p >= m_nEndTime || bAtFileEnd) && m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
            On_Preview();
    }
    if (event->timerId() == m_nProgressTimerId && m_nProgressTimerId != 0)
    {
        int p = 0;
        if (m_hClipEngine)
            SPLICOR_GetPercent(m_hClipEngine, &p);
        if (m_pProgressCutting)
            m_pProgressCutting->SetValue(quint32(p));
    }
    QObject::timerEvent(event);
}

bool CSnipvelDlg::On_Stop()
{
    m_bStopCut = true;
    // Asked again until the worker ends: a stop that reaches the engine before the clip has begun
    // would otherwise be forgotten by it and the clip would run to its end.
    while (m_CutFileThread.isRunning())
    {
        if (m_hClipEngine)
            SPLICOR_Stop(m_hClipEngine);
        m_CutFileThread.wait(20);
    }
    KillTimerId(m_nProgressTimerId);
    SwitchCtrlBar(CTRL_BAR_BEFORE);
    return true;
}

bool CSnipvelDlg::On_CutFinish(int nErr)
{
    if (!m_pLabelCutSuccessText || !m_pLabelCutSuccessIcon)
        return false;
    KillTimerId(m_nProgressTimerId);
    if (nErr >= 0 && nErr <= 5)
        m_pLabelCutSuccessText->setText(Text(c_aCutResultTexts[nErr].pszKey, c_aCutResultTexts[nErr].pszDefault));
    else
        m_pLabelCutSuccessText->clear();
    const QPixmap pix(nErr == CUT_RESULT_SUCC ? QStringLiteral(":/Resources/CutSucc.png")
                                              : QStringLiteral(":/Resources/CutFail.png"));
    m_pLabelCutSuccessIcon->resize(pix.width(), pix.height());
    m_pLabelCutSuccessIcon->setPixmap(pix);
    SwitchCtrlBar(CTRL_BAR_AFTER);
    return true;
}

bool CSnipvelDlg::On_CutSuccOK()
{
    SwitchCtrlBar(CTRL_BAR_BEFORE);
    return true;
}

// ---- leaving ------------------------------------------------------------------------------------

bool CSnipvelDlg::On_Exit()
{
    const bool bWasExiting = m_bExiting;
    m_bExiting = true;
    KillTimerId(m_nPreviewTimerId);
    KillTimerId(m_nProgressTimerId);
    On_Stop();
    const bool bResult = CustomDialog::On_Exit();
    m_bExiting = bWasExiting;
    return bResult;
}

void CSnipvelDlg::reject()
{
    if (m_bExiting)
        QDialog::reject();
    else
        On_Exit();
}

void CSnipvelDlg::closeEvent(QCloseEvent* event)
{
    if (m_bExiting)
    {
        QDialog::closeEvent(event);
        return;
    }
    m_bExiting = true;
    KillTimerId(m_nPreviewTimerId);
    KillTimerId(m_nProgressTimerId);
    On_Stop();
    QDialog::closeEvent(event);
    m_bExiting = false;
}

void CSnipvelDlg::mousePressEvent(QMouseEvent* event)
{
    CustomDialog::mousePressEvent(event);
}

void CSnipvelDlg::mouseReleaseEvent(QMouseEvent* event)
{
    CustomDialog::mouseReleaseEvent(event);
}

void CSnipvelDlg::mouseMoveEvent(QMouseEvent* event)
{
    CustomDialog::mouseMoveEvent(event);
}

void CSnipvelDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
}

void CSnipvelDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}
