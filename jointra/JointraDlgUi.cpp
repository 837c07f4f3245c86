// The merge tool's window: building its bars and areas and giving them their texts and images.
// What the window does lives in JointraDlg.cpp.
#include "JointraDlg.h"
#include "JointraDlgText.h"

#include "LanguageParser.h"
#include "QMergeLineEditEx.h"
#include "SkinButton.h"
#include "SkinMergeButton.h"
#include "SplicorProThread.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Room left and right of a caption inside its button.
const int CAPTION_MARGIN = 10;

} // namespace

// Builds the window from the outside in: the base dialog, two stacked containers, the areas inside
// them, the worker thread, then signals. False means that the base set-up failed or gave no client
// container, in which case nothing below was created, or that a signal could not be connected at
// the end.
bool CJointraDlg::SetupClientUI()
{
    if (!CustomDialog::SetupUI(this) || !m_pClientContainer)
        return false;

    m_pClientLayout = new QVBoxLayout(m_pClientContainer);
    m_pClientLayout->setContentsMargins(1, 0, 1, 0);
    m_pClientLayout->setSpacing(0);
    // Both containers start without a parent; addWidget hands them to m_pClientContainer, because
    // m_pClientLayout is already installed there.
    m_pMainWidget = new QWidget();
    m_pBottomWidget = new QWidget();
    m_pClientLayout->addWidget(m_pMainWidget);
    m_pClientLayout->addWidget(m_pBottomWidget);
    m_pMainLayout = new QVBoxLayout(m_pMainWidget);

    // These three only create widgets and free layouts. They must run before the addLayout and
    // addWidget calls below, which take the pointers they set and give everything m_pMainWidget as
    // its parent.
    BuildButtonBar();
    BuildFileTable();
    BuildOutputArea();
    m_pMainLayout->addSpacing(5);
    m_pMainLayout->addLayout(m_pBtnsLayout);
    m_pMainLayout->addWidget(m_pFileTable);
    m_pMainLayout->addLayout(m_pStatusLayout);
    m_pMainLayout->addSpacing(10);
    m_pMainLayout->addWidget(m_pLabelOutputSetting);
    m_pMainLayout->addLayout(m_pOutputLayout);
    BuildBottomBar();

    // The thread object must exist before ConnectWidgets, because connect returns false for a null
    // sender.
    m_pProThread = new CSplicorProThread();

    setFixedSize(540, 540);
    CustomDialog::ReTranslateUI(this);
    if (m_pBtnMaximize)
        m_pBtnMaximize->hide();
    if (m_pLabelSpaceLine_2)
        m_pLabelSpaceLine_2->hide();
    if (m_pModalBtnsContainer)
        m_pModalBtnsContainer->hide();
    // The base connects first; if it fails, ConnectWidgets is not run at all.
    return CustomDialog::ConnectSignals() && ConnectWidgets();
}

// The stretch keeps adding and importing at the left edge and the three buttons that act on
// selected rows at the right. The layout has no parent until SetupClientUI puts it into
// m_pMainLayout.
void CJointraDlg::BuildButtonBar()
{
    m_pBtnsLayout = new QHBoxLayout();
    m_pBtnAddFile = new SkinMergeButton(nullptr);
    m_pBtnImportList = new CSkinButton(nullptr);
    m_pBtnDelFile = new CSkinButton(nullptr);
    m_pBtnUp = new CSkinButton(nullptr);
    m_pBtnDown = new CSkinButton(nullptr);
    m_pBtnsLayout->addWidget(m_pBtnAddFile);
    m_pBtnsLayout->addWidget(m_pBtnImportList);
    m_pBtnsLayout->addStretch();
    m_pBtnsLayout->addWidget(m_pBtnDelFile);
    m_pBtnsLayout->addWidget(m_pBtnUp);
    m_pBtnsLayout->addWidget(m_pBtnDown);
}

// Also makes the status line that SetupClientUI places under the table. The column headers stay
// without texts here; ReTranslate creates them.
void CJointraDlg::BuildFileTable()
{
    m_pFileTable = new QTableWidget(nullptr);
    m_pFileTable->setRowCount(0);
    m_pFileTable->setColumnCount(4);
    m_pFileTable->verticalHeader()->hide();
    // A click takes the whole row, and Ctrl or Shift extends the selection, so code that reads it
    // must expect several rows. Without edit triggers the user cannot open a cell for typing.
    m_pFileTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pFileTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pFileTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths add up to 50 + 270 + 95 + 100 = 515 in a window of 540. The last one is only a
    // starting value, since that section is stretched.
    m_pFileTable->setColumnWidth(COLUMN_STATUS, 50);
    m_pFileTable->setColumnWidth(COLUMN_NAME, 270);
    m_pFileTable->setColumnWidth(COLUMN_TIME, 95);
    m_pFileTable->setColumnWidth(COLUMN_SIZE, 100);
    m_pFileTable->horizontalHeader()->setFixedHeight(32);
    // The four columns fill the table; the last one gives way to a vertical scroll bar.
    m_pFileTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pFileTable->horizontalHeader()->setStretchLastSection(true);
    // Selected rows in the skin's accent, also when the table does not have the focus.
    QPalette palette = m_pFileTable->palette();
    // The Disabled group is left out, so a disabled table keeps the highlight colours it had.
    for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive})
    {
        palette.setColor(eGroup, QPalette::Highlight, SKIN_ACCENT);
        palette.setColor(eGroup, QPalette::HighlightedText, Qt::white);
    }
    m_pFileTable->setPalette(palette);

    m_pStatusLayout = new QHBoxLayout();
    m_pLabelStatus = new TextLabel(nullptr);
    m_pStatusLayout->addWidget(m_pLabelStatus);
}

// The path row sits inside m_pOutputLayout, below the format line. m_pLabelOutputSetting belongs
// to neither layout; SetupClientUI adds it to the main one, above them.
void CJointraDlg::BuildOutputArea()
{
    m_pLabelOutputSetting = new TextLabel(nullptr);
    m_pOutputLayout = new QVBoxLayout();
    m_pLabelFormat = new TextLabel(nullptr);
    m_pSavePathLayout = new QHBoxLayout();
    m_pLabelSavePath = new TextLabel(nullptr);
    m_pEditSavePath = new QMergeLineEditEx(nullptr);
    m_pBtnDirSelect = new StretchSkinButton(nullptr);
    m_pBtnDirOpen = new CSkinButton(nullptr);
    // The user can select and copy the path but not type one, so the text changes only through
    // code. The height of 23 equals the one ReTranslate gives the Browse button beside it.
    m_pEditSavePath->setReadOnly(true);
    m_pEditSavePath->setFixedHeight(23);
    m_pSavePathLayout->addWidget(m_pLabelSavePath);
    m_pSavePathLayout->addWidget(m_pEditSavePath);
    // The negative spacing draws Browse 7 pixels towards the edit, while the 5 further on set the
    // next button apart.
    m_pSavePathLayout->addSpacing(-7);
    m_pSavePathLayout->addWidget(m_pBtnDirSelect);
    m_pSavePathLayout->addSpacing(5);
    m_pSavePathLayout->addWidget(m_pBtnDirOpen);
    m_pOutputLayout->addWidget(m_pLabelFormat);
    m_pOutputLayout->addLayout(m_pSavePathLayout);
}

// Unlike the other bars, this layout is installed on its container by the constructor, so
// m_pBottomWidget must exist first. The stretch pushes the merge button to the right.
void CJointraDlg::BuildBottomBar()
{
    m_pBottomLayout = new QHBoxLayout(m_pBottomWidget);
    m_pBtnMerge = new CSkinButton(nullptr);
    m_pBottomLayout->addStretch();
    m_pBottomLayout->addWidget(m_pBtnMerge);
}

// The chain stops at the first connection that fails and leaves the later ones unmade. Signals and
// slots are matched by their text at run time, so a renamed slot still compiles and shows up only
// as false here. With the default connection type, a SigMergeFinish emitted on another thread is
// queued and handled on the window's own thread.
bool CJointraDlg::ConnectWidgets()
{
    return connect(m_pBtnAddFile, SIGNAL(clicked()), this, SLOT(OnBtnAddFileClicked()))
           && connect(m_pBtnImportList, SIGNAL(clicked()), this, SLOT(OnBtnImportListClicked()))
           && connect(m_pBtnDelFile, SIGNAL(clicked()), this, SLOT(OnBtnDelFileClicked()))
           && connect(m_pBtnUp, SIGNAL(clicked()), this, SLOT(OnBtnUpClicked()))
           && connect(m_pBtnDown, SIGNAL(clicked()), this, SLOT(OnBtnDownClicked()))
           && connect(m_pBtnDirSelect, SIGNAL(clicked()), this, SLOT(OnBtnDirSelectClicked()))
           && connect(m_pBtnDirOpen, SIGNAL(clicked()), this, SLOT(OnBtnDirOpenClicked()))
           && connect(m_pBtnMerge, SIGNAL(clicked()), this, SLOT(OnBtnMergeClicked()))
           && connect(m_pProThread, SIGNAL(SigMergeFinish(bool)), this, SLOT(OnProThreadFinished(bool)));
}

// Sets texts, fonts and pictures, skipping widgets that are null. It also puts the merge button's
// caption and four enabled states back to their starting values, so a call while rows are selected
// or a merge runs would reset those as well.
bool CJointraDlg::ReTranslate()
{
    CustomDialog::InitBkgs();

    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    const QFont fontCaption = CaptionFont();
    const QColor clrCaption(193, 196, 200);

    const QString strTitle = Text("IDS_Global_Merge", "Merge");
    if (m_pLabelTitle)
        m_pLabelTitle->setText(strTitle);
    // The skin draws m_pLabelTitle itself; the window title is what the desktop shows, for
    // instance in the task bar.
    setWindowTitle(strTitle);
    if (m_pLabelIcon)
        m_pLabelIcon->setPixmap(QPixmap(":/Resources/Jointra_TitleIcon.png")
                                    .scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // A plain child widget paints its Window colour only with autoFillBackground on; without it
    // the palette change would not be seen.
    if (m_pMainWidget)
    {
        QPalette palette = m_pMainWidget->palette();
        palette.setColor(QPalette::Window, QColor(218, 223, 226));
        m_pMainWidget->setPalette(palette);
        m_pMainWidget->setAutoFillBackground(true);
    }

    if (m_pBtnAddFile)
    {
        // SetBkBitmap also fixes the button's size to one row of its strip. Both strip calls write
        // the same two flags, so they have to be given the same values.
        m_pBtnAddFile->SetBtnText(Text("IDS_JointraDlg_AddFile", "Add"), clrCaption, fontCaption);
        m_pBtnAddFile->SetBkBitmap(":/Resources/btns_2.png", false, false);
        m_pBtnAddFile->SetBitmap(":/Resources/transcoding_add.png", false, false);
    }
    if (m_pBtnImportList)
    {
        m_pBtnImportList->SetBitmap(":/Resources/BtnTransBkg.png", false, false);
        m_pBtnImportList->SetCenterWndText(Text("IDS_Global_ImportFilelist", "Import"), fontCaption,
                                           clrCaption, clrCaption, clrCaption, clrCaption);
    }
    if (m_pBtnDelFile)
        m_pBtnDelFile->SetBitmap(":/Resources/combine_remove.png", false, false);
    if (m_pBtnUp)
        m_pBtnUp->SetBitmap(":/Resources/combine_move_up.png", false, false);
    if (m_pBtnDown)
        m_pBtnDown->SetBitmap(":/Resources/combine_move_down.png", false, false);

    if (m_pFileTable)
    {
        // Both arrays are in column order: index i is the column number, so they must stay in step
        // with the COLUMN_ constants and the column count of 4.
        const char* const apszKeys[4] = {"IDS_JointraDlg_Status", "IDS_JointraDlg_FileName2",
                                         "IDS_JointraDlg_FileTimeLen", "IDS_FileInfoDlg_FileSize"};
        const char* const apszDefaults[4] = {"Status", "File Name", "File Length", "File Size"};
        for (int i = 0; i < 4; ++i)
        {
            // A header item is null until one is set. A repeated call finds the item, which the
            // table owns, and only changes its text and font.
            QTableWidgetItem* pHeader = m_pFileTable->horizontalHeaderItem(i);
            if (!pHeader)
            {
                pHeader = new QTableWidgetItem();
                m_pFileTable->setHorizontalHeaderItem(i, pHeader);
            }
            pHeader->setText(Text(apszKeys[i], apszDefaults[i]));
            pHeader->setFont(fontCaption);
        }
        m_pFileTable->horizontalHeader()->setStyleSheet(
            "QHeaderView::section{border:1px solid #d6d6d6;"
            "background-image:url(:/Resources/transcoding_list_bg.png);}");
    }

    if (m_pLabelStatus)
        m_pLabelStatus->SetFontCfg(QColor(255, 0, 0), strFamily, 12, false);
    // A hidden widget takes no room in the layout, so the format line moves up.
    if (m_pLabelOutputSetting)
    {
        m_pLabelOutputSetting->setText(Text("IDS_JointraDlg_OutputSetting", "Output Setting"));
        m_pLabelOutputSetting->hide();
    }
    if (m_pLabelFormat)
    {
        m_pLabelFormat->SetFontCfg(QColor(0, 0, 0), strFamily, 13, false);
        m_pLabelFormat->setFont(fontCaption);
        // The format name stands outside the looked-up text and is therefore the same in every
        // language.
        m_pLabelFormat->setText(Text("IDS_PlaySetDlg_Format_2", "Format") + "      MP4");
    }
    if (m_pLabelSavePath)
    {
        m_pLabelSavePath->SetFontCfg(QColor(0, 0, 0), strFamily, 13, false);
        m_pLabelSavePath->setText(Text("IDS_PlaySetDlg_SavePath", QString::fromUtf8("Save Path：")));
    }
    if (m_pBtnDirSelect)
    {
        const QString strBrowse = Text("IDS_Global_Browse", "Browse");
        m_pBtnDirSelect->setFixedWidth(50);
        m_pBtnDirSelect->SetBitmap(":/Resources/btns_5_select.png", false, false);
        m_pBtnDirSelect->setFixedHeight(23);
        m_pBtnDirSelect->SetCenterWndText(strBrowse, fontCaption, clrCaption, clrCaption, clrCaption, clrCaption);
        // Called after the caption and its font are set, since the margin is meant for that
        // caption.
        m_pBtnDirSelect->FitToCaption(CAPTION_MARGIN);
    }
    if (m_pBtnDirOpen)
    {
        const QString strOpenDir = Text("IDS_JointraDlg_OPENDIR", "Open Dir");
        m_pBtnDirOpen->SetBitmap(":/Resources/btns_2.png", false, false);
        m_pBtnDirOpen->SetCenterWndText(strOpenDir, fontCaption, clrCaption, clrCaption, clrCaption, clrCaption);
        m_pBtnDirOpen->FitToCaption(CAPTION_MARGIN);
    }
    if (m_pBtnMerge)
    {
        m_pBtnMerge->SetBitmap(":/Resources/btns_1.png", false, false);
        SetMergeCaption(true);
    }

    // At the start no row is selected and no file is listed, so there is nothing to remove, move
    // or merge.
    if (m_pBtnDelFile)
        m_pBtnDelFile->setEnabled(false);
    if (m_pBtnDown)
        m_pBtnDown->setEnabled(false);
    if (m_pBtnUp)
        m_pBtnUp->setEnabled(false);
    if (m_pBtnMerge)
        m_pBtnMerge->setEnabled(false);
    return true;
}

// Takes down everything SetupClientUI built. Each pointer, the timer id and the lists are reset on
// the way, so a second call finds nothing left to free.
void CJointraDlg::UnInit()
{
    // The worker goes first: its destructor waits for a running merge, and nothing it reports may
    // reach widgets that are already gone.
    delete m_pProThread;
    m_pProThread = nullptr;
    // An id of 0 means no timer runs. It is stopped before the widgets go, so that no timerEvent
    // can come in for them.
    if (m_nTimerId > 0)
    {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    // These lists are emptied without deleting what they point to.
    m_listValidItems.clear();
    m_listValidStatusLabels.clear();

    // QTableWidget frees only the items it still holds, so items taken out of it need a delete of
    // their own.
    qDeleteAll(m_listRecycledItems);
    m_listRecycledItems.clear();

    // A deleted child takes itself out of its parent and layout, so contents may go before
    // containers. The other way round, the parent would free its children and the members here
    // would be deleted a second time.
    delete m_pLabelStatus;
    m_pLabelStatus = nullptr;
    delete m_pStatusLayout;
    m_pStatusLayout = nullptr;
    delete m_pBtnAddFile;
    m_pBtnAddFile = nullptr;
    delete m_pBtnImportList;
    m_pBtnImportList = nullptr;
    delete m_pBtnDelFile;
    m_pBtnDelFile = nullptr;
    delete m_pBtnUp;
    m_pBtnUp = nullptr;
    delete m_pBtnDown;
    m_pBtnDown = nullptr;
    delete m_pBtnDirSelect;
    m_pBtnDirSelect = nullptr;
    delete m_pBtnDirOpen;
    m_pBtnDirOpen = nullptr;
    delete m_pBtnMerge;
    m_pBtnMerge = nullptr;
    delete m_pFileTable;
    m_pFileTable = nullptr;
    delete m_pLabelOutputSetting;
    m_pLabelOutputSetting = nullptr;
    delete m_pLabelFormat;
    m_pLabelFormat = nullptr;
    delete m_pLabelSavePath;
    m_pLabelSavePath = nullptr;
    delete m_pEditSavePath;
    m_pEditSavePath = nullptr;
    // Inner layouts before the ones holding them.
    delete m_pSavePathLayout;
    m_pSavePathLayout = nullptr;
    delete m_pOutputLayout;
    m_pOutputLayout = nullptr;
    delete m_pBtnsLayout;
    m_pBtnsLayout = nullptr;
    delete m_pBottomLayout;
    m_pBottomLayout = nullptr;
    delete m_pMainLayout;
    m_pMainLayout = nullptr;
    delete m_pClientLayout;
    m_pClientLayout = nullptr;
    // Deleting a layout leaves its widgets alive, so the two containers need their own delete.
    // They go last, once the members that lived in them are gone.
    delete m_pMainWidget;
    m_pMainWidget = nullptr;
    delete m_pBottomWidget;
    m_pBottomWidget = nullptr;
}

