#include "JointraDlg.h"

#include "GbText.h"
#include "LanguageParser.h"
#include "MergeEngine.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "QMergeLineEditEx.h"
#include "SkinButton.h"
#include "SkinMergeButton.h"
#include "SplicorProThread.h"
#include "TextLabel.h"
#include "ToolStartup.h"

#include "Dravix.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QTimerEvent>
#include <QThread>
#include <QUrl>
#include <QVector>
#include <QVBoxLayout>
#include <QtDebug>

#include <set>
#include <sys/stat.h>

namespace {

const char* const PIC_WAITING = ":/Resources/combine_waiting.png";
const char* const PIC_ERROR = ":/Resources/combine_error.png";
const char* const PIC_WORKING = ":/Resources/combine_working.png";
const char* const PIC_COMPLETE = ":/Resources/combine_complete.png";

const int COLUMN_STATUS = 0;
const int COLUMN_NAME = 1;
const int COLUMN_TIME = 2;
const int COLUMN_SIZE = 3;

const int MAX_MERGE_ROWS = 100;
const quint64 MAX_MERGE_BYTES = Q_UINT64_C(4294967296);

QString Text(const char* pszKey, const QString& strDefault)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, strDefault);
    return strText;
}

QFont CaptionFont()
{
    return QFont(CLanguageParser::CurrentLanguageTypeStr(), 10);
}

} // namespace

CJointraDlg::CJointraDlg(QWidget* parent)
    : CustomDialog(parent)
    , m_pMainWidget(nullptr)
    , m_pBottomWidget(nullptr)
    , m_pBtnAddFile(nullptr)
    , m_pBtnImportList(nullptr)
    , m_pBtnDelFile(nullptr)
    , m_pBtnUp(nullptr)
    , m_pBtnDown(nullptr)
    , m_pFileTable(nullptr)
    , m_pLabelOutputSetting(nullptr)
    , m_pLabelFormat(nullptr)
    , m_pLabelSavePath(nullptr)
    , m_pEditSavePath(nullptr)
    , m_pBtnDirSelect(nullptr)
    , m_pBtnDirOpen(nullptr)
    , m_pBtnMerge(nullptr)
    , m_pClientLayout(nullptr)
    , m_pMainLayout(nullptr)
    , m_pBtnsLayout(nullptr)
    , m_pOutputLayout(nullptr)
    , m_pSavePathLayout(nullptr)
    , m_pBottomLayout(nullptr)
    , m_pProThread(nullptr)
    , m_bHasInvalidFile(false)
    , m_nTotalFileSize(0)
    , m_bMerging(false)
    , m_bStopRequested(false)
    , m_pLabelStatus(nullptr)
    , m_pStatusLayout(nullptr)
    , m_nLanguage(0)
    , m_nTimerId(0)
    , m_nStopTimerId(0)
    , m_nValidFileCount(0)
    , m_bExitRequested(false)
    , m_bProbing(false)
    , m_bExitAfterProbe(false)
{
}

CJointraDlg::~CJointraDlg()
{
    UnInit();
}

bool CJointraDlg::Init(bool bHasLanguage, int nLanguage)
{
    if (bHasLanguage && nLanguage > 0)
        m_nLanguage = nLanguage;
    else
        LoadGlobalConfig();

    CLanguageParser* pParser = CLanguageParser::GetInstance();
    if (!pParser)
        return false;
    // A language file that cannot be read leaves every text at its English default.
    pParser->LoadStringFile(m_nLanguage);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);

    if (!SetupClientUI())
    {
        UnInit();
        return false;
    }
    if (!ReTranslate())
        return false;
    if (m_pBtnImportList)
        m_pBtnImportList->hide();
    return true;
}

bool CJointraDlg::LoadGlobalConfig()
{
    m_nLanguage = LoadToolLanguage();
    return true;
}

bool CJointraDlg::SetupClientUI()
{
    if (!CustomDialog::SetupUI(this) || !m_pClientContainer)
        return false;

    if (!m_pClientLayout && !(m_pClientLayout = new QVBoxLayout(m_pClientContainer)))
        return false;
    m_pClientLayout->setContentsMargins(1, 0, 1, 0);
    m_pClientLayout->setSpacing(0);

    if (!m_pMainWidget && !(m_pMainWidget = new QWidget()))
        return false;
    if (!m_pBottomWidget && !(m_pBottomWidget = new QWidget()))
        return false;
    m_pClientLayout->addWidget(m_pMainWidget);
    m_pClientLayout->addWidget(m_pBottomWidget);

    if (!m_pMainLayout && !(m_pMainLayout = new QVBoxLayout(m_pMainWidget)))
        return false;
    if (!m_pBtnsLayout && !(m_pBtnsLayout = new QHBoxLayout()))
        return false;
    if (!m_pBtnAddFile && !(m_pBtnAddFile = new SkinMergeButton(nullptr)))
        return false;
    if (!m_pBtnImportList && !(m_pBtnImportList = new CSkinButton(nullptr)))
        return false;
    if (!m_pBtnDelFile && !(m_pBtnDelFile = new CSkinButton(nullptr)))
        return false;
    if (!m_pBtnUp && !(m_pBtnUp = new CSkinButton(nullptr)))
        return false;
    if (!m_pBtnDown && !(m_pBtnDown = new CSkinButton(nullptr)))
        return false;
    m_pBtnsLayout->addWidget(m_pBtnAddFile);
    m_pBtnsLayout->addWidget(m_pBtnImportList);
    m_pBtnsLayout->addStretch();
    m_pBtnsLayout->addWidget(m_pBtnDelFile);
    m_pBtnsLayout->addWidget(m_pBtnUp);
    m_pBtnsLayout->addWidget(m_pBtnDown);

    if (!m_pFileTable && !(m_pFileTable = new QTableWidget(nullptr)))
        return false;
    m_pFileTable->setRowCount(0);
    m_pFileTable->setColumnCount(4);
    m_pFileTable->verticalHeader()->hide();
    m_pFileTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pFileTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pFileTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pFileTable->setColumnWidth(COLUMN_STATUS, 50);
    m_pFileTable->setColumnWidth(COLUMN_NAME, 270);
    m_pFileTable->setColumnWidth(COLUMN_TIME, 95);
    m_pFileTable->setColumnWidth(COLUMN_SIZE, 100);
    m_pFileTable->horizontalHeader()->setFixedHeight(32);
    // The four columns fill the table; the last one gives way to a vertical scroll bar.
    m_pFileTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pFileTable->horizontalHeader()->setStretchLastSection(true);

    if (!m_pStatusLayout && !(m_pStatusLayout = new QHBoxLayout()))
        return false;
    if (!m_pLabelStatus && !(m_pLabelStatus = new TextLabel(nullptr)))
        return false;
    m_pStatusLayout->addWidget(m_pLabelStatus);

    if (!m_pLabelOutputSetting && !(m_pLabelOutputSetting = new TextLabel(nullptr)))
        return false;
    if (!m_pOutputLayout && !(m_pOutputLayout = new QVBoxLayout()))
        return false;
    if (!m_pLabelFormat && !(m_pLabelFormat = new TextLabel(nullptr)))
        return false;
    if (!m_pSavePathLayout && !(m_pSavePathLayout = new QHBoxLayout()))
        return false;
    if (!m_pLabelSavePath && !(m_pLabelSavePath = new TextLabel(nullptr)))
        return false;
    if (!m_pEditSavePath && !(m_pEditSavePath = new QMergeLineEditEx(nullptr)))
        return false;
    if (!m_pBtnDirSelect && !(m_pBtnDirSelect = new StretchSkinButton(nullptr)))
        return false;
    if (!m_pBtnDirOpen && !(m_pBtnDirOpen = new CSkinButton(nullptr)))
        return false;
    m_pEditSavePath->setReadOnly(true);
    m_pEditSavePath->setFixedHeight(23);
    m_pSavePathLayout->addWidget(m_pLabelSavePath);
    m_pSavePathLayout->addWidget(m_pEditSavePath);
    m_pSavePathLayout->addSpacing(-7);
    m_pSavePathLayout->addWidget(m_pBtnDirSelect);
    m_pSavePathLayout->addSpacing(5);
    m_pSavePathLayout->addWidget(m_pBtnDirOpen);
    m_pOutputLayout->addWidget(m_pLabelFormat);
    m_pOutputLayout->addLayout(m_pSavePathLayout);

    m_pMainLayout->addSpacing(5);
    m_pMainLayout->addLayout(m_pBtnsLayout);
    m_pMainLayout->addWidget(m_pFileTable);
    m_pMainLayout->addLayout(m_pStatusLayout);
    m_pMainLayout->addSpacing(10);
    m_pMainLayout->addWidget(m_pLabelOutputSetting);
    m_pMainLayout->addLayout(m_pOutputLayout);

    if (!m_pBottomLayout && !(m_pBottomLayout = new QHBoxLayout(m_pBottomWidget)))
        return false;
    if (!m_pBtnMerge && !(m_pBtnMerge = new CSkinButton(nullptr)))
        return false;
    m_pBottomLayout->addStretch();
    m_pBottomLayout->addWidget(m_pBtnMerge);

    if (!m_pProThread && !(m_pProThread = new CSplicorProThread()))
        return false;

    setFixedSize(540, 540);
    CustomDialog::ReTranslateUI(this);

    if (m_pBtnMaximize)
        m_pBtnMaximize->hide();
    if (m_pLabelSpaceLine_2)
        m_pLabelSpaceLine_2->hide();
    if (m_pModalBtnsContainer)
        m_pModalBtnsContainer->hide();

    if (!CustomDialog::ConnectSignals())
        return false;
    if (!connect(m_pBtnAddFile, SIGNAL(clicked()), this, SLOT(OnBtnAddFileClicked())))
        return false;
    if (!connect(m_pBtnImportList, SIGNAL(clicked()), this, SLOT(OnBtnImportListClicked())))
        return false;
    if (!connect(m_pBtnDelFile, SIGNAL(clicked()), this, SLOT(OnBtnDelFileClicked())))
        return false;
    if (!connect(m_pBtnUp, SIGNAL(clicked()), this, SLOT(OnBtnUpClicked())))
        return false;
    if (!connect(m_pBtnDown, SIGNAL(clicked()), this, SLOT(OnBtnDownClicked())))
        return false;
    if (!connect(m_pBtnDirSelect, SIGNAL(clicked()), this, SLOT(OnBtnDirSelectClicked())))
        return false;
    if (!connect(m_pBtnDirOpen, SIGNAL(clicked()), this, SLOT(OnBtnDirOpenClicked())))
        return false;
    if (!connect(m_pBtnMerge, SIGNAL(clicked()), this, SLOT(OnBtnMergeClicked())))
        return false;
    if (!connect(m_pProThread, SIGNAL(SigMergeFinish(bool)), this, SLOT(OnProThreadFinished(bool))))
        return false;
    return true;
}

bool CJointraDlg::ReTranslate()
{
    CustomDialog::InitBkgs();

    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    const QFont fontCaption = CaptionFont();
    const QColor clrCaption(193, 196, 200);

    const QString strTitle = Text("IDS_Global_Merge", "Merge");
    if (m_pLabelTitle)
        m_pLabelTitle->setText(strTitle);
    setWindowTitle(strTitle);
    if (m_pLabelIcon)
        m_pLabelIcon->setPixmap(QPixmap(":/Resources/Jointra_TitleIcon.png")
                                    .scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    if (m_pMainWidget)
    {
        QPalette palette = m_pMainWidget->palette();
        palette.setColor(QPalette::Window, QColor(218, 223, 226));
        m_pMainWidget->setPalette(palette);
        m_pMainWidget->setAutoFillBackground(true);
    }

    if (m_pBtnAddFile)
    {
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
        const char* const apszKeys[4] = {"IDS_JointraDlg_Status", "IDS_JointraDlg_FileName2",
                                         "IDS_JointraDlg_FileTimeLen", "IDS_FileInfoDlg_FileSize"};
        const char* const apszDefaults[4] = {"Status", "File Name", "File Length", "File Size"};
        for (int i = 0; i < 4; ++i)
        {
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
    if (m_pLabelOutputSetting)
    {
        m_pLabelOutputSetting->setText(Text("IDS_JointraDlg_OutputSetting", "Output Setting"));
        m_pLabelOutputSetting->hide();
    }
    if (m_pLabelFormat)
    {
        m_pLabelFormat->SetFontCfg(QColor(0, 0, 0), strFamily, 13, false);
        m_pLabelFormat->setFont(fontCaption);
        m_pLabelFormat->setText(Text("IDS_PlaySetDlg_Format_2", "Format") + "      MP4");
    }
    if (m_pLabelSavePath)
    {
        m_pLabelSavePath->SetFontCfg(QColor(0, 0, 0), strFamily, 13, false);
        m_pLabelSavePath->setText(Text("IDS_PlaySetDlg_SavePath", QString::fromUtf8("Save Path：")));
    }
    if (m_pBtnDirSelect)
    {
        m_pBtnDirSelect->setFixedWidth(50);
        m_pBtnDirSelect->SetBitmap(":/Resources/btns_5_select.png", false, false);
        m_pBtnDirSelect->setFixedHeight(23);
        m_pBtnDirSelect->SetCenterWndText(Text("IDS_Global_Browse", "Browse"), fontCaption, clrCaption,
                                          clrCaption, clrCaption, clrCaption);
    }
    if (m_pBtnDirOpen)
    {
        m_pBtnDirOpen->SetBitmap(":/Resources/btns_2.png", false, false);
        m_pBtnDirOpen->SetCenterWndText(Text("IDS_JointraDlg_OPENDIR", "Open Dir"), fontCaption,
                                        clrCaption, clrCaption, clrCaption, clrCaption);
    }
    if (m_pBtnMerge)
    {
        m_pBtnMerge->SetBitmap(":/Resources/btns_1.png", false, false);
        SetMergeCaption(true);
    }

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

void CJointraDlg::UnInit()
{
    // The worker goes first: its destructor waits for a running merge, and nothing it reports may
    // reach widgets that are already gone.
    delete m_pProThread;
    m_pProThread = nullptr;
    if (m_nTimerId > 0)
    {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    m_listValidItems.clear();
    m_listValidStatusLabels.clear();

    qDeleteAll(m_listRecycledItems);
    m_listRecycledItems.clear();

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
    delete m_pMainWidget;
    m_pMainWidget = nullptr;
    delete m_pBottomWidget;
    m_pBottomWidget = nullptr;
}

void CJointraDlg::SetStatusIcon(QLabel* pLabel, const char* pszPicture, const char* pszTipKey,
                                const QString& strTipDefault)
{
    if (!pLabel)
        return;
    pLabel->setPixmap(QPixmap(pszPicture));
    pLabel->setToolTip(Text(pszTipKey, strTipDefault));
}

int CJointraDlg::ShowMessage(const char* pszKey, const QString& strDefault, int nType)
{
    return CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                    Text(pszKey, strDefault), nType);
}

QString CJointraDlg::CompleteSavePath(const QString& strPath)
{
    if (strPath.isEmpty() || !QFileInfo(strPath).suffix().isEmpty())
        return strPath;
    return strPath.endsWith('.') ? strPath + "mp4" : strPath + ".mp4";
}

QString CJointraDlg::FormatFileSize(qint64 nSize)
{
    if (nSize >= Q_INT64_C(1073741824))
        return QString::asprintf("%.2f GB", nSize / 1073741824.0);
    if (nSize >= Q_INT64_C(1048576))
        return QString::asprintf("%.2f MB", nSize / 1048576.0);
    if (nSize >= 1024)
        return QString::asprintf("%.2f KB", nSize / 1024.0);
    return QString::asprintf("%lld B", static_cast<long long>(nSize));
}

bool CJointraDlg::IsSameFile(const QString& strPath1, const QString& strPath2)
{
    if (strPath1.isEmpty() || strPath2.isEmpty())
        return false;
    struct stat st1, st2;
    if (stat(QFile::encodeName(strPath1).constData(), &st1) != 0
        || stat(QFile::encodeName(strPath2).constData(), &st2) != 0)
        return false;
    return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
}

void CJointraDlg::AddMergeFiles(QStringList listFiles)
{
    if (m_pBtnDelFile)
        m_pBtnDelFile->setEnabled(true);
    if (m_pBtnDown)
        m_pBtnDown->setEnabled(true);
    if (m_pBtnUp)
        m_pBtnUp->setEnabled(true);
    if (m_pBtnMerge)
        m_pBtnMerge->setEnabled(true);

    const QString strPortFail = Text("IDS_PlayWnd_GetPortFail", "Get port fail!");
    const QString strTitle = Text("IDS_Global_Information", "Information");

    if (!m_pFileTable)
        return;
    // One port probes every file: the engine closes the previous file on each open.
    int nPort = -1;
    if (!Movixa_GetPort(&nPort))
    {
        qDebug("CJointraDlg::AddMergeFiles() Movixa_GetPort Fail nPort=%d, dwErrorCode=%d",
               nPort, static_cast<int>(Movixa_GetLastError(nPort)));
        CustomMessageBox::MsgBox(this, strTitle, strPortFail, MSGBOX_TYPE_OK);
        return;
    }

    QVector<JOINTRA_INFO> vecInfos;
    for (const QString& strPath : listFiles)
    {
        if (m_listAddedPaths.contains(strPath))
            continue;
        m_listAddedPaths.append(strPath);
        JOINTRA_INFO info;
        info.bValid = false;
        info.nFileTime = 0;
        info.nFileSize = 0;
        info.strFilePath = strPath;
        info.pStatusLabel = nullptr;
        info.nRow = 0;
        vecInfos.append(info);
    }

    // The files may be large or lie on a slow mount: the engine opens them on a thread of their own
    // while the window keeps painting. Input waits until the rows are there; a close from the
    // window manager is taken up afterwards.
    QThread* pProbeThread = QThread::create([&vecInfos, nPort]() {
        for (JOINTRA_INFO& info : vecInfos)
        {
            const QByteArray baPath = CGbText::ToBytes(info.strFilePath);
            info.bValid = Movixa_OpenFile(nPort, baPath.constData()) != 0;
            if (info.bValid)
                info.nFileTime = Movixa_GetFileTime(nPort);
            else
                qDebug("CJointraDlg::AddMergeFiles() Movixa_OpenFile Fail nPort=%d, dwErrorCode=%d", nPort,
                       static_cast<int>(Movixa_GetLastError(nPort)));
            const QFileInfo fileInfo(info.strFilePath);
            info.nFileSize = fileInfo.exists() ? static_cast<quint64>(fileInfo.size()) : 0;
        }
        Movixa_CloseFile(nPort);
        Movixa_FreePort(nPort);
    });
    {
        QEventLoop loop;
        connect(pProbeThread, &QThread::finished, &loop, &QEventLoop::quit);
        m_bProbing = true;
        pProbeThread->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        pProbeThread->wait();
        m_bProbing = false;
    }
    delete pProbeThread;

    int nRow = m_pFileTable ? m_pFileTable->rowCount() : 0;
    for (JOINTRA_INFO& info : vecInfos)
    {
        if (!m_pFileTable)
            break;
        QLabel* pStatusLabel = new QLabel(this);
        if (info.bValid)
            SetStatusIcon(pStatusLabel, PIC_WAITING, "IDS_JointraDlg_Enable", "Enable");
        else
            SetStatusIcon(pStatusLabel, PIC_ERROR, "IDS_JointraDlg_Disable", "Disable");

        const QString strNative = QDir::toNativeSeparators(info.strFilePath);
        const QString strName = strNative.mid(strNative.lastIndexOf(QDir::separator()) + 1);

        m_pFileTable->insertRow(nRow);
        QWidget* pCell = new QWidget(this);
        QHBoxLayout* pCellLayout = new QHBoxLayout(pCell);
        pCellLayout->setContentsMargins(5, 5, 5, 5);
        pCellLayout->addStretch();
        pCellLayout->addWidget(pStatusLabel);
        pCellLayout->addStretch();
        m_pFileTable->setCellWidget(nRow, COLUMN_STATUS, pCell);
        info.pStatusLabel = pStatusLabel;

        QTableWidgetItem* pNameItem = TakeTableItem(strName);
        pNameItem->setData(Qt::UserRole, QVariant::fromValue(info));
        m_pFileTable->setItem(nRow, COLUMN_NAME, pNameItem);
        m_pFileTable->setItem(nRow, COLUMN_TIME, TakeTableItem(QString::number(info.nFileTime) + "s"));
        m_pFileTable->setItem(nRow, COLUMN_SIZE,
                              TakeTableItem(FormatFileSize(static_cast<qint64>(info.nFileSize))));
        ++nRow;
    }
    RefreshMergeList();

    if (m_bExitAfterProbe)
    {
        m_bExitAfterProbe = false;
        On_Exit();
    }
}

void CJointraDlg::RefreshMergeList()
{
    if (!m_pFileTable)
        return;
    CMergeEngine* pEngine = CMergeEngine::GetInstance();
    if (!pEngine)
        return;

    pEngine->ClearMergeList();
    m_nTotalFileSize = 0;
    m_bHasInvalidFile = false;
    m_nValidFileCount = 0;
    m_strSavePath = m_pEditSavePath ? m_pEditSavePath->text() : QString();
    m_listValidStatusLabels.clear();
    m_listValidItems.clear();

    for (int nRow = 0; nRow < m_pFileTable->rowCount(); ++nRow)
    {
        QTableWidgetItem* pItem = m_pFileTable->item(nRow, COLUMN_NAME);
        if (!pItem)
            continue;
        JOINTRA_INFO info = pItem->data(Qt::UserRole).value<JOINTRA_INFO>();
        info.nRow = nRow;
        pItem->setData(Qt::UserRole, QVariant::fromValue(info));

        if (!info.bValid)
        {
            m_bHasInvalidFile = true;
            continue;
        }
        // The output may not overwrite an input, whatever way its path is written.
        if (!m_strSavePath.isEmpty()
            && (m_strSavePath == info.strFilePath || IsSameFile(m_strSavePath, info.strFilePath))
            && m_pEditSavePath)
            m_pEditSavePath->clear();

        const QByteArray baPath = CGbText::ToBytes(info.strFilePath);
        if (pEngine->AddToMergeList(baPath.constData(), 0, info.nFileTime * 1000u))
        {
            SetStatusIcon(info.pStatusLabel, PIC_WAITING, "IDS_JointraDlg_Enable", "Enable");
            ++m_nValidFileCount;
            m_nTotalFileSize += info.nFileSize;
            m_listValidItems.append(pItem);
            m_listValidStatusLabels.append(info.pStatusLabel);
        }
        else
        {
            SetStatusIcon(info.pStatusLabel, PIC_ERROR, "IDS_JointraDlg_Disable", "Disable");
            m_bHasInvalidFile = true;
        }
    }
}

QTableWidgetItem* CJointraDlg::TakeTableItem(QString strText)
{
    QTableWidgetItem* pItem = nullptr;
    if (!m_listRecycledItems.isEmpty() && m_listRecycledItems.first())
    {
        pItem = m_listRecycledItems.takeFirst();
        pItem->setData(Qt::UserRole, QVariant());
        pItem->setIcon(QIcon());
        pItem->setText(strText);
    }
    else
    {
        pItem = new QTableWidgetItem(strText);
    }
    return pItem;
}

void CJointraDlg::RemoveRow(int nRow)
{
    if (!m_pFileTable || nRow < 0 || nRow >= m_pFileTable->rowCount())
        return;
    QTableWidgetItem* pNameItem = m_pFileTable->item(nRow, COLUMN_NAME);
    if (!pNameItem)
        return;

    const JOINTRA_INFO info = pNameItem->data(Qt::UserRole).value<JOINTRA_INFO>();
    m_listAddedPaths.removeOne(info.strFilePath);

    for (int nColumn = COLUMN_NAME; nColumn <= COLUMN_SIZE; ++nColumn)
    {
        QTableWidgetItem* pItem = m_pFileTable->takeItem(nRow, nColumn);
        if (pItem)
            m_listRecycledItems.append(pItem);
    }
    QTableWidgetItem* pStatusItem = m_pFileTable->takeItem(nRow, COLUMN_STATUS);
    if (pStatusItem)
    {
        pStatusItem->setIcon(QIcon());
        m_listRecycledItems.append(pStatusItem);
    }
    // The row's cell widget, and the status label in it, go with the row.
    m_pFileTable->removeRow(nRow);
}

void CJointraDlg::OnBtnAddFileClicked()
{
    const QString strCaption = Text("IDS_Global_OpenFile", "Open File");
    const QString strFilter = tr("Media File (*.mp4 *.*)");
    if (m_strLastOpenDir.isEmpty())
        m_strLastOpenDir = QDir::currentPath();
    const QStringList listFiles = QFileDialog::getOpenFileNames(this, strCaption, m_strLastOpenDir, strFilter);
    if (!listFiles.isEmpty())
    {
        AddMergeFiles(listFiles);
        m_strLastOpenDir = CPlayHelper::GetFolderFromPath(listFiles.first());
    }
}

void CJointraDlg::OnBtnImportListClicked()
{
}

void CJointraDlg::OnBtnDelFileClicked()
{
    const QString strText = Text("IDS_JointraDlg_DeleteFile", "Please select a file to delete");
    const QString strTitle = Text("IDS_Global_Information", "Information");
    if (!m_pFileTable)
        return;
    const QList<QTableWidgetItem*> listSelected = m_pFileTable->selectedItems();
    if (listSelected.isEmpty())
    {
        CustomMessageBox::MsgBox(this, strTitle, strText, MSGBOX_TYPE_OK);
        return;
    }

    std::set<int> setRows;
    for (QTableWidgetItem* pItem : listSelected)
        setRows.insert(pItem->row());
    for (auto it = setRows.rbegin(); it != setRows.rend(); ++it)
        RemoveRow(*it);

    if (m_pFileTable->rowCount() == 0)
    {
        if (m_pBtnDelFile)
            m_pBtnDelFile->setEnabled(false);
        if (m_pBtnDown)
            m_pBtnDown->setEnabled(false);
        if (m_pBtnUp)
            m_pBtnUp->setEnabled(false);
        if (m_pBtnMerge)
            m_pBtnMerge->setEnabled(false);
    }
    RefreshMergeList();
}

bool CJointraDlg::IsSelectOneItem()
{
    if (!m_pFileTable)
        return false;
    const int nSelectedRows = m_pFileTable->selectedItems().count() / 3;
    if (nSelectedRows == 0)
        return false;
    if (nSelectedRows == 1)
        return true;
    ShowMessage("IDS_Jointra_SelectOneItem", "Please select one file to move", MSGBOX_TYPE_OK);
    return false;
}

// Moves the contents of row nFrom to a new row inserted at nInsertAt, then removes row nRemoveAt
// and selects row nSelect (before the removal when bSelectFirst, so the selection shifts with it). The status label and the record travel with the file; the cell widget
// holding the label is made anew, since the table deletes a removed row's cell widget.
void CJointraDlg::MoveRow(int nFrom, int nInsertAt, int nRemoveAt, int nSelect, bool bSelectFirst)
{
    QTableWidgetItem* pNameItem = m_pFileTable->item(nFrom, COLUMN_NAME);
    QLabel* pStatusLabel = nullptr;
    if (pNameItem)
        pStatusLabel = pNameItem->data(Qt::UserRole).value<JOINTRA_INFO>().pStatusLabel;

    QList<QTableWidgetItem*> listItems;
    for (int nColumn = COLUMN_NAME; nColumn <= COLUMN_SIZE; ++nColumn)
        listItems.append(m_pFileTable->takeItem(nFrom, nColumn));

    m_pFileTable->insertRow(nInsertAt);
    QWidget* pCell = new QWidget(this);
    QHBoxLayout* pCellLayout = new QHBoxLayout(pCell);
    pCellLayout->setContentsMargins(5, 5, 5, 5);
    pCellLayout->addStretch();
    if (pStatusLabel)
        pCellLayout->addWidget(pStatusLabel);
    pCellLayout->addStretch();
    m_pFileTable->setCellWidget(nInsertAt, COLUMN_STATUS, pCell);
    for (int nColumn = COLUMN_NAME; nColumn <= COLUMN_SIZE; ++nColumn)
        m_pFileTable->setItem(nInsertAt, nColumn, listItems.at(nColumn - COLUMN_NAME));

    if (bSelectFirst)
    {
        m_pFileTable->selectRow(nSelect);
        m_pFileTable->removeRow(nRemoveAt);
    }
    else
    {
        m_pFileTable->removeRow(nRemoveAt);
        m_pFileTable->selectRow(nSelect);
    }
}

void CJointraDlg::OnBtnUpClicked()
{
    if (!m_pFileTable || m_pFileTable->rowCount() == 1 || !IsSelectOneItem())
        return;
    const int nRow = m_pFileTable->currentRow();
    if (nRow <= 0)
        return;
    // Row r - 1 goes below row r; the row that was at r ends up at r - 1, still selected.
    MoveRow(nRow - 1, nRow + 1, nRow - 1, nRow - 1, false);
    RefreshMergeList();
}

void CJointraDlg::OnBtnDownClicked()
{
    if (!m_pFileTable || m_pFileTable->rowCount() == 1 || !IsSelectOneItem())
        return;
    const int nRow = m_pFileTable->currentRow();
    if (nRow < 0 || nRow + 1 >= m_pFileTable->rowCount())
        return;
    // Row r goes below row r + 1 and stays selected.
    MoveRow(nRow, nRow + 2, nRow, nRow + 2, true);
    RefreshMergeList();
}

void CJointraDlg::OnBtnDirSelectClicked()
{
    const QString strCaption = Text("IDS_Global_SaveFile", "Save File");
    const QString strFilter = tr("Media File (*.mp4)");
    if (m_strLastSaveDir.isEmpty())
        m_strLastSaveDir = QDir::currentPath();

    QFileDialog dialog(this, strCaption, m_strLastSaveDir, strFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("mp4");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString strPath = CompleteSavePath(dialog.selectedFiles().first());
    if (strPath.isEmpty() || !m_pEditSavePath)
        return;
    m_pEditSavePath->setText(strPath);
    m_strLastSaveDir = CPlayHelper::GetFolderFromPath(strPath);
}

void CJointraDlg::OnBtnDirOpenClicked()
{
    const QString strText = Text("IDS_JointraDlg_DirNotExist", "Directory does not exist");
    const QString strTitle = Text("IDS_Global_Information", "Information");
    const QString strSavePath = m_pEditSavePath ? m_pEditSavePath->text() : QString();
    const int nSlash = strSavePath.lastIndexOf('/');
    const QString strFolder = nSlash >= 0 ? strSavePath.left(nSlash) : strSavePath;
    if (!strFolder.isEmpty() && QFile::exists(strFolder))
    {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strFolder)))
            qDebug("CJointraDlg::OnBtnDirOpenClicked() QDesktopServices::openUrl Fail");
    }
    else
    {
        CustomMessageBox::MsgBox(this, strTitle, strText, MSGBOX_TYPE_OK);
    }
}

void CJointraDlg::OnBtnMergeClicked()
{
    if (m_bMerging)
    {
        m_bStopRequested = true;
        if (m_pBtnMerge)
            m_pBtnMerge->setEnabled(false);
        StopMerge();
    }
    else
    {
        m_bStopRequested = false;
        if (StartMerge())
            m_bMerging = true;
    }
}

bool CJointraDlg::StartMerge()
{
    RefreshMergeList();
    if (!m_pEditSavePath || !m_pProThread || !m_pBtnMerge)
        return false;

    const QString strSavePath = m_pEditSavePath->text();
    if (strSavePath.isEmpty())
    {
        ShowMessage("IDS_JointraDlg_SavePathEmpty", "The save path can not be empty!", MSGBOX_TYPE_OK);
        return false;
    }
    if (m_pFileTable && m_pFileTable->rowCount() > MAX_MERGE_ROWS)
    {
        ShowMessage("IDS_JointraDlg_MaxMergeFileCount", "No more file can be merged.", MSGBOX_TYPE_OK);
        return false;
    }
    if (!CMergeEngine::GetInstance())
        return false;
    if (m_listValidItems.count() <= 1)
    {
        ShowMessage("IDS_JointraDlg_MinMergeValidFileCount", "There must be at least 2 files to be merged.",
                    MSGBOX_TYPE_OK);
        return false;
    }
    if (m_bHasInvalidFile
        && ShowMessage("IDS_JointraDlg_InvalidFile", "Invalid file, whether to continue with!",
                       MSGBOX_TYPE_OK_CANCEL) != 1)
        return false;
    if (!HasEnoughDiskSpace(strSavePath))
    {
        ShowMessage("IDS_Global_DiskNotEnough", "No enough space.", MSGBOX_TYPE_OK);
        return false;
    }
    quint64 nAllSize = 0;
    for (const QString& strPath : qAsConst(m_listAddedPaths))
    {
        unsigned long long nSize = 0;
        if (CPlayHelper::GetFileDiskSize(strPath, nSize))
            nAllSize += nSize;
    }
    if (nAllSize >= MAX_MERGE_BYTES)
    {
        ShowMessage("IDS_MainWnd_MergeResultFileLargeThan4G", "Merging failed: Target file is larger than 4 GB.",
                    MSGBOX_TYPE_OK);
        return false;
    }

    for (QLabel* pLabel : qAsConst(m_listValidStatusLabels))
        SetStatusIcon(pLabel, PIC_WORKING, "IDS_JointraDlg_Working", "Waitting");
    SetControlsEnabled(false);

    m_pProThread->SetOutputPath(strSavePath);
    if (CMergeEngine* pEngine = CMergeEngine::GetInstance())
        pEngine->ResetStop();
    m_pProThread->start(QThread::InheritPriority);

    SetMergeCaption(false);
    if (m_nTimerId < 1)
        m_nTimerId = startTimer(500);
    return true;
}

bool CJointraDlg::HasEnoughDiskSpace(QString strPath)
{
    // The output does not exist yet: its folder's volume is the one that has to hold it.
    unsigned long long nFreeBytes = 0;
    CPlayHelper::GetDiskFreeSpaceW(QFileInfo(strPath).absolutePath(), nFreeBytes);
    return m_nTotalFileSize <= nFreeBytes;
}

void CJointraDlg::SetMergeCaption(bool bStart)
{
    if (!m_pBtnMerge)
        return;
    const QString strText = bStart ? Text("IDS_JointraDlg_Start", "Start") : Text("IDS_JointraDlg_Stop", "Stop");
    m_pBtnMerge->SetCenterWndText(strText, CaptionFont(), Qt::white, Qt::white, Qt::white,
                                  QColor(103, 108, 111));
}

void CJointraDlg::SetControlsEnabled(bool bOn)
{
    QWidget* const apWidgets[] = {m_pBtnAddFile, m_pBtnImportList, m_pBtnDelFile, m_pBtnUp,
                                  m_pBtnDown, m_pBtnDirSelect, m_pBtnDirOpen};
    for (QWidget* pWidget : apWidgets)
        if (pWidget)
            pWidget->setEnabled(bOn);
    SetMergeCaption(bOn);
}

void CJointraDlg::timerEvent(QTimerEvent* event)
{
    if (event && m_nStopTimerId > 0 && event->timerId() == m_nStopTimerId)
    {
        CMergeEngine* pEngine = CMergeEngine::GetInstance();
        if (pEngine && m_pProThread && m_pProThread->isRunning())
            pEngine->Stop();
        else
            KillStopTimer();
        return;
    }
    if (!event || event->timerId() != m_nTimerId || m_nTimerId <= 0)
    {
        CustomDialog::timerEvent(event);
        return;
    }
    CMergeEngine* pEngine = CMergeEngine::GetInstance();
    if (!pEngine)
        return;
    int nPercent = 0;
    if (!pEngine->GetPercent(&nPercent))
    {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
        return;
    }
    const int nDone = CompletedRowCount(nPercent, m_nValidFileCount);
    for (int i = 0; i < nDone && i < m_listValidStatusLabels.count(); ++i)
        SetStatusIcon(m_listValidStatusLabels.at(i), PIC_COMPLETE, "IDS_JointraDlg_Finish", "SuccessFul");
}

int CJointraDlg::CompletedRowCount(int nPercent, int nValidFileCount)
{
    if (nValidFileCount <= 0)
        return 0;
    const unsigned int nStep = 100u / static_cast<unsigned int>(nValidFileCount);
    if (nStep == 0)
        return 0;
    const unsigned int nDone = static_cast<unsigned int>(nPercent) / nStep;
    // The last rows are marked only by the worker's report of success.
    return nDone < static_cast<unsigned int>(nValidFileCount) ? static_cast<int>(nDone) : 0;
}

void CJointraDlg::KillStopTimer()
{
    if (m_nStopTimerId > 0)
        killTimer(m_nStopTimerId);
    m_nStopTimerId = 0;
}

void CJointraDlg::StopMerge()
{
    CMergeEngine* pEngine = CMergeEngine::GetInstance();
    if (!pEngine)
        return;
    pEngine->Stop();
    // Repeated until the worker ends: a stop given before the engine's job has begun is
    // otherwise forgotten by the engine and the merge would run to its end.
    if (m_nStopTimerId == 0)
        m_nStopTimerId = startTimer(20);
    if (m_pLabelStatus)
    {
        m_pLabelStatus->setText(Text("IDS_JointraDlg_STOP", QString::fromUtf8("It is stopping merging，please Waittting！")));
        m_pLabelStatus->setAlignment(Qt::AlignHCenter);
    }
}

void CJointraDlg::OnProThreadFinished(bool bState)
{
    // The report is the worker's last act; once it has ended, closing may go ahead.
    if (m_pProThread)
        m_pProThread->WaitForFinish();

    SetControlsEnabled(true);
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
    KillStopTimer();

    if (m_bExitRequested)
    {
        CustomDialog::On_Exit();
        return;
    }
    if (m_bStopRequested)
    {
        m_bMerging = false;
        if (m_pBtnMerge)
            m_pBtnMerge->setEnabled(true);
        if (m_pLabelStatus)
            m_pLabelStatus->clear();
        ResetStatusIcons();
        return;
    }
    if (bState)
    {
        for (QLabel* pLabel : qAsConst(m_listValidStatusLabels))
            SetStatusIcon(pLabel, PIC_COMPLETE, "IDS_JointraDlg_Finish", "SuccessFul");
        ShowMessage("IDS_JointraDlg_MergeSucc", "Merging complete.", MSGBOX_TYPE_OK);
    }
    else
    {
        ShowMessage("IDS_JointraDlg_MergeFail", "Merging failed.", MSGBOX_TYPE_OK);
    }
    m_bMerging = false;
}

void CJointraDlg::ResetStatusIcons()
{
    for (QLabel* pLabel : qAsConst(m_listValidStatusLabels))
        SetStatusIcon(pLabel, PIC_WAITING, "IDS_JointraDlg_Enable", "Enable");
}

bool CJointraDlg::On_Exit()
{
    if (m_bExitRequested)
        return false;
    if (m_pProThread && m_pProThread->isRunning() && !m_bStopRequested)
    {
        if (ShowMessage("IDS_Jointra_OnExit", "It is Merging File! Do you close Windows!", MSGBOX_TYPE_OK_CANCEL) != 1)
            return false;
    }
    if (m_bMerging)
    {
        if (m_pBtnMerge)
            m_pBtnMerge->setEnabled(false);
        m_bExitRequested = true;
        StopMerge();
        m_bMerging = false;
    }
    else
    {
        CustomDialog::On_Exit();
    }
    return true;
}

void CJointraDlg::reject()
{
    On_Exit();
}

void CJointraDlg::closeEvent(QCloseEvent* event)
{
    if (m_bProbing)
    {
        event->ignore();
        m_bExitAfterProbe = true;
        return;
    }
    // A close from the window manager while the worker runs takes the exit button's way: ask, stop,
    // and close once the worker has reported.
    if (m_pProThread && m_pProThread->isRunning())
    {
        event->ignore();
        On_Exit();
        return;
    }
    if (m_pFileTable)
    {
        const int nRows = m_pFileTable->rowCount();
        for (int i = 0; i < nRows; ++i)
            RemoveRow(0);
    }
    m_listValidItems.clear();
    m_listValidStatusLabels.clear();
    event->accept();
}
