/*
 * Runs the window in which the user collects video files, puts them in order and joins them into
 * one output file. Added files are probed through Movixa on a short-lived thread and become table
 * rows, each with its JOINTRA_INFO record stored on the name item. RefreshMergeList turns the
 * table, top to bottom, into the merge engine's list and into the totals and label lists that the
 * later checks use, so it has to run after a change to the rows. StartMerge checks everything,
 * starts the worker thread and a progress timer, and OnProThreadFinished brings the window back to
 * rest. Closing passes through On_Exit, which holds the window open until a running merge has
 * reported.
 */
#include "JointraDlg.h"

#include "GbText.h"
#include "JointraDlgText.h"
#include "FileChooser.h"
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

namespace {

const int MAX_MERGE_ROWS = 100;
// 4294967296 is 4 * 1024 * 1024 * 1024. StartMerge refuses a sum equal to it as well as a larger
// one.
const quint64 MAX_MERGE_BYTES = Q_UINT64_C(4294967296);

} // namespace

CJointraDlg::CJointraDlg(QWidget* parent)
    : CustomDialog(parent)
{
}

CJointraDlg::~CJointraDlg()
{
    // Init also calls UnInit when building the window fails, so UnInit can run twice on one object
    // and has to tolerate that.
    UnInit();
}

bool CJointraDlg::Init(bool bHasLanguage, int nLanguage)
{
    // A language number counts only when the flag is set and the number is above zero; otherwise
    // the stored tool setting is loaded. This has to come before the string file is loaded,
    // because m_nLanguage selects the file.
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

void CJointraDlg::SetStatusIcon(QLabel* pLabel, const char* pszPicture, const char* pszTipKey,
                                const QString& strTipDefault)
{
    if (!pLabel)
        return;
    pLabel->setPixmap(QPixmap(pszPicture));
    pLabel->setToolTip(Text(pszTipKey, strTipDefault));
}

// Returns the message box's answer. The callers that offer OK and Cancel go on only when it is 1.
int CJointraDlg::ShowMessage(const char* pszKey, const QString& strDefault, int nType)
{
    return CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                    Text(pszKey, strDefault), nType);
}

// Units step by 1024 and the largest one that the size reaches is used: 1536 gives "1.50 KB" and
// 1023 gives "1023 B". One byte below a step stays in the smaller unit, so 1048575 is shown as
// "1024.00 KB".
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

// Works in three stages: collect the paths that are new, probe them on a thread while a local
// event loop runs, then build the rows on the window's own thread, since widgets may be touched
// only there. A file that fails to open still gets a row, marked with the error icon.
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
        // Paths are compared as text. Each one is recorded at once, so a path that occurs twice in
        // the same selection is also taken only once. RemoveRow takes it out again, which allows
        // the file to be added later.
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
        // The records are captured by reference and live on the caller's stack. That holds because
        // the caller does not touch them or leave the function until wait() has returned.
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
        // The port is closed and given back on this thread after the last file, so the caller has
        // nothing to release once the probe has started.
        Movixa_CloseFile(nPort);
        Movixa_FreePort(nPort);
    });
    {
        QEventLoop loop;
        connect(pProbeThread, &QThread::finished, &loop, &QEventLoop::quit);
        // While this is set, closeEvent ignores a close and only remembers it, because closing now
        // would tear down the window under the nested event loop below.
        m_bProbing = true;
        pProbeThread->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The finished signal is emitted shortly before the thread has really ended, and deleting
        // a QThread that is still running aborts the program. Waiting here closes that gap.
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
        // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole text; otherwise the
        // name starts just after the last separator.
        const QString strName = strNative.mid(strNative.lastIndexOf(QDir::separator()) + 1);

        m_pFileTable->insertRow(nRow);
        QWidget* pCell = new QWidget(this);
        QHBoxLayout* pCellLayout = new QHBoxLayout(pCell);
        pCellLayout->setContentsMargins(5, 5, 5, 5);
        pCellLayout->addStretch();
        // Adding the label to the layout makes the cell its parent in place of the dialog, so the
        // label is deleted together with the cell.
        pCellLayout->addWidget(pStatusLabel);
        pCellLayout->addStretch();
        m_pFileTable->setCellWidget(nRow, COLUMN_STATUS, pCell);
        // The label has to be in the record before QVariant::fromValue copies it below; a later
        // change to info would not reach the table.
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

// Rebuilds from the table everything that depends on it. The label and item lists hold plain
// pointers into the rows, so after a removal they are stale until this has run. Rows are handed to
// the engine from top to bottom, which makes the table's order the order of its list.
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
        // value() gives a copy, so the new row number reaches the item only through the setData
        // call that follows.
        JOINTRA_INFO info = pItem->data(Qt::UserRole).value<JOINTRA_INFO>();
        info.nRow = nRow;
        pItem->setData(Qt::UserRole, QVariant::fromValue(info));

        if (!info.bValid)
        {
            m_bHasInvalidFile = true;
            continue;
        }
        const QByteArray baPath = CGbText::ToBytes(info.strFilePath);
        // The file time, shown in the table with an "s", is passed on multiplied by 1000: 90
        // becomes 90000.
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
            // A file that could be opened may still be refused by the engine. It then counts as
            // invalid and stays out of the size total and of the lists used for progress.
            SetStatusIcon(info.pStatusLabel, PIC_ERROR, "IDS_JointraDlg_Disable", "Disable");
            m_bHasInvalidFile = true;
        }
    }
}

// Reuses an item that RemoveRow set aside, or makes a new one. A reused item is cleared of its old
// record first, since that record holds a pointer to a label that has gone with its row. The table
// owns the item once setItem is called.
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

// Takes the items out before the row is removed, because removeRow would delete them; takeItem
// hands them over for TakeTableItem to reuse. The caller has to run RefreshMergeList afterwards if
// the lists are still needed.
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
    const QStringList listFiles = m_fnChooseOpenFiles({this, strCaption, m_strLastOpenDir, strFilter});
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

    // The selection holds one entry for each cell, so a set reduces it to distinct, sorted rows.
    // They are removed from the bottom up to keep the remaining numbers valid: with rows 1 and 3,
    // removing 1 first would move the old row 3 to 2.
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

// No selection gives false silently, while several rows give false with a message.
bool CJointraDlg::IsSelectOneItem()
{
    if (!m_pFileTable)
        return false;
    // A row has three items, name, time and size, because its status column holds a widget
    // instead. Six selected items therefore mean two rows, which relies on whole rows being
    // selected.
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

    // Taking the items passes them to this method, so removing the old row cannot delete them.
    // Their places in the list follow the columns, starting from COLUMN_NAME at index 0.
    QList<QTableWidgetItem*> listItems;
    for (int nColumn = COLUMN_NAME; nColumn <= COLUMN_SIZE; ++nColumn)
        listItems.append(m_pFileTable->takeItem(nFrom, nColumn));

    // Both callers insert below nFrom, so the old row keeps its number and nRemoveAt is still
    // right after the insertion.
    m_pFileTable->insertRow(nInsertAt);
    QWidget* pCell = new QWidget(this);
    QHBoxLayout* pCellLayout = new QHBoxLayout(pCell);
    pCellLayout->setContentsMargins(5, 5, 5, 5);
    pCellLayout->addStretch();
    // Adding the label here moves it out of the old cell, which is what lets it survive the
    // removal of the old row.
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
    // With row 2 selected the call becomes MoveRow(1, 3, 1, 1, false): the contents of row 1 go to
    // a new row 3, old row 1 is removed, and the selected file moves from 2 to 1.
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
    // With row 1 selected the call becomes MoveRow(1, 3, 1, 3, true): the contents go to a new row
    // 3, which is selected, and removing old row 1 shifts it to 2 with its selection.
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

    const QString strPath =
        CFileChooser::CompleteSavePath(m_fnChooseSaveFile({this, strCaption, m_strLastSaveDir, strFilter}));
    // An empty path leaves both the field and the remembered folder as they were.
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
    // The folder is the text before the last slash, so "/video/out.mp4" gives "/video". Text
    // without a slash is itself tested as the folder.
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

// One button both starts and stops. After a stop it stays disabled until OnProThreadFinished
// enables it again, so a second click cannot fall between the request and the worker's end.
void CJointraDlg::OnBtnMergeClicked()
{
    if (m_bMerging)
    {
        // Set before the worker is told to stop, so that its report is taken as a stop and not
        // announced as a failed merge.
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

// Returns true only once the worker has been started. Each check that fails leaves the controls as
// they were, since they are disabled only after the last one.
bool CJointraDlg::StartMerge()
{
    // Comes first so that the checks below, and the engine's list, reflect the table as it is now.
    RefreshMergeList();
    if (!m_pEditSavePath || !m_pProThread || !m_pBtnMerge)
        return false;

    const QString strSavePath = m_pEditSavePath->text();
    if (strSavePath.isEmpty())
    {
        ShowMessage("IDS_JointraDlg_SavePathEmpty", "The save path can not be empty!", MSGBOX_TYPE_OK);
        return false;
    }
    // Counts all rows, valid or not: 100 pass and 101 are refused.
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
    if (IsOutputAnInput(strSavePath))
    {
        // The field keeps the path: the user corrects it rather than typing it again.
        ShowMessage("IDS_JointraDlg_OutputIsInput", "The output file cannot be one of the files to merge.",
                    MSGBOX_TYPE_OK);
        return false;
    }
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

    // The path has to be set before start(), so that it is in place when the worker begins to run.
    m_pProThread->SetOutputPath(CGbText::ToBytes(strSavePath));
    m_pProThread->start(QThread::InheritPriority);

    SetMergeCaption(false);
    if (m_nTimerId < 1)
        m_nTimerId = startTimer(500);
    return true;
}

bool CJointraDlg::IsOutputAnInput(const QString& strSavePath) const
{
    // Whatever way either path is written.
    for (const QString& strPath : m_listAddedPaths)
        if (strSavePath == strPath || CPlayHelper::IsSameFile(strSavePath, strPath))
            return true;
    return false;
}

// Compares the free space with the sizes of the valid files added up by RefreshMergeList; an exact
// fit is accepted. The free space starts at zero, so if the query stores nothing, a total above
// zero is refused.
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
    // The merge button is left out on purpose: during a merge it is the stop button, and only its
    // caption changes.
    QWidget* const apWidgets[] = {m_pBtnAddFile, m_pBtnImportList, m_pBtnDelFile, m_pBtnUp,
                                  m_pBtnDown, m_pBtnDirSelect, m_pBtnDirOpen};
    for (QWidget* pWidget : apWidgets)
        if (pWidget)
            pWidget->setEnabled(bOn);
    SetMergeCaption(bOn);
}

void CJointraDlg::timerEvent(QTimerEvent* event)
{
    // Other timers go to the base class. The test for an id above zero keeps a cleared id from
    // matching.
    if (!event || event->timerId() != m_nTimerId || m_nTimerId <= 0)
    {
        CustomDialog::timerEvent(event);
        return;
    }
    CMergeEngine* pEngine = CMergeEngine::GetInstance();
    if (!pEngine)
        return;
    int nPercent = 0;
    // When the engine has no percentage to give, polling ends. The id is reset so that
    // OnProThreadFinished does not kill the timer a second time.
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

// Gives each file an equal share of 100 percent, rounded down. With three files the share is 33,
// so 50 percent gives 1 and 66 gives 2. At 99 the quotient is 3, which is not below the count, so
// 0 is returned and that tick changes no icon; those already set stay. More than 100 files would
// make the share zero, which is caught before the division.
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

// Only asks the worker to stop and shows a notice. The window is restored later, when the worker's
// report reaches OnProThreadFinished.
void CJointraDlg::StopMerge()
{
    if (m_pProThread)
        m_pProThread->Stop();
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
    m_bMerging = false;
    if (m_pBtnMerge)
        m_pBtnMerge->setEnabled(true);
    if (m_pLabelStatus)
        m_pLabelStatus->clear();

    // An exit was waiting for this report. The window closes through the base class, because this
    // class's own On_Exit returns early while the flag is set, and no result is shown.
    if (m_bExitRequested)
    {
        CustomDialog::On_Exit();
        return;
    }
    if (bState && !m_bStopRequested)
    {
        for (QLabel* pLabel : qAsConst(m_listValidStatusLabels))
            SetStatusIcon(pLabel, PIC_COMPLETE, "IDS_JointraDlg_Finish", "SuccessFul");
    }
    else
    {
        // Nothing was written: every row can be merged again.
        ResetStatusIcons();
    }
    if (m_bStopRequested)
        return;
    if (m_bQuestionOpen)
    {
        // One question at a time: the result waits until the quit question is answered.
        m_nPendingResult = bState ? 1 : 0;
        return;
    }
    ShowMergeResult(bState);
}

void CJointraDlg::ShowMergeResult(bool bState)
{
    if (bState)
        ShowMessage("IDS_JointraDlg_MergeSucc", "Merging complete.", MSGBOX_TYPE_OK);
    else
        ShowMessage("IDS_JointraDlg_MergeFail", "Merging failed.", MSGBOX_TYPE_OK);
}

void CJointraDlg::ResetStatusIcons()
{
    for (QLabel* pLabel : qAsConst(m_listValidStatusLabels))
        SetStatusIcon(pLabel, PIC_WAITING, "IDS_JointraDlg_Enable", "Enable");
}

// Returns true when the window closes now or will close once the worker has reported, and false
// when it stays open or when an exit or its question is already pending. A merge that the user has
// already stopped is not asked about again.
bool CJointraDlg::On_Exit()
{
    if (m_bExitRequested || m_bQuestionOpen)
        return false;
    if (m_pProThread && m_pProThread->isRunning() && !m_bStopRequested)
    {
        m_bQuestionOpen = true;
        // -1 means that no result came in, 0 a failed merge and 1 a successful one.
        // OnProThreadFinished can run while the question is open and leaves its result here.
        m_nPendingResult = -1;
        const int nAnswer =
            ShowMessage("IDS_Jointra_OnExit", "It is Merging File! Do you close Windows!", MSGBOX_TYPE_OK_CANCEL);
        m_bQuestionOpen = false;
        const int nPending = m_nPendingResult;
        m_nPendingResult = -1;
        if (nAnswer != 1)
        {
            // Staying: a merge that ended meanwhile tells its result now.
            if (nPending >= 0)
                ShowMergeResult(nPending == 1);
            return false;
        }
    }
    // Tested afresh after the question: if the merge ended meanwhile, the flag is already clear
    // and the window closes at once. Otherwise the exit is noted and OnProThreadFinished completes
    // it.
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

// Qt calls this for the Escape key in a dialog. Sending it through On_Exit keeps a running merge
// from being hidden without the question.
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
    // and close once the worker has reported. The question is asked after this event: a close
    // asked for inside a close event would be ignored by Qt.
    if (m_pProThread && m_pProThread->isRunning())
    {
        event->ignore();
        QMetaObject::invokeMethod(this, "On_Exit", Qt::QueuedConnection);
        return;
    }
    if (m_pFileTable)
    {
        // The count is taken once because the table shrinks as the loop runs. Row 0 is removed
        // each time, since the rows below move up into its place.
        const int nRows = m_pFileTable->rowCount();
        for (int i = 0; i < nRows; ++i)
            RemoveRow(0);
    }
    // These pointers refer to the rows just removed, so they are dropped before the window goes on
    // closing.
    m_listValidItems.clear();
    m_listValidStatusLabels.clear();
    event->accept();
}
