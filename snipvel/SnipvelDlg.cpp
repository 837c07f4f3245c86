/*
 * Lets the user open a recording, preview it, choose a section in whole seconds and clip it to a
 * new file. The section lives in m_nBeginTime and m_nEndTime, which must agree with the ruler's
 * cursors and the time labels; OpenSrcFile() sets them together and the trim and cursor handlers
 * move them. On_CutBtnClick() checks the paths and the disk space, then hands a job to
 * m_CutFileThread while a timer polls its progress. The result returns through On_CutDone() and
 * On_CutFinish(). Leaving the dialog stops the worker and waits for it first.
 */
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

#include "SnipvelDlgText.h"


CSnipvelDlg::CSnipvelDlg(QWidget* parent)
    : CustomDialog(parent)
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
    // A language from the command line wins; without a positive one the configured tool language
    // is loaded. This comes before any text is looked up.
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
    // The ruler stays disabled until OpenSrcFile() has a recording whose length it can show.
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

bool CSnipvelDlg::SwitchCtrlBar(int nType)
{
    if (!m_pCtrlBarContainer_Brfore || !m_pCtrlBarContainer_Cutting || !m_pCtrlBarContainer_After)
        return false;
    // All three bars are hidden first, so at most one is visible afterwards; an unknown type
    // leaves none.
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
            // The maximum is set before the value, and the value goes back to 0 so that the bar
            // does not open with the percentage of the previous clip.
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

// 3725 seconds give 01:02:05. The hours are not limited to two digits: 360000 seconds give
// 100:00:00.
QString CSnipvelDlg::FormatTime(quint32 nSeconds)
{
    const quint32 nHours = nSeconds / 3600;
    const quint32 nMinutes = (nSeconds % 3600) / 60;
    const quint32 nSecs = nSeconds % 60;
    return QString::asprintf("%02u:%02u:%02u", nHours, nMinutes, nSecs);
}

// 0 stands for no timer. The id is passed by reference and cleared, so a second call does nothing
// and timerEvent() no longer matches the old id.
void CSnipvelDlg::KillTimerId(int& nTimerId)
{
    if (nTimerId != 0)
        killTimer(nTimerId);
    nTimerId = 0;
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

    // The preview timer and the button caption belong to the file being replaced, so they are
    // reset while the state still says PLAYING; CloseFile() below changes it.
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
    {
        KillTimerId(m_nPreviewTimerId);
        SetPreviewCaption(false);
    }
    if (m_PreviewPlayer.GetState() != PREVIEW_STATE_CLOSED)
        m_PreviewPlayer.CloseFile();

    // The callback is enabled and the flag cleared before the file plays, so the first decoded
    // picture finds On_DecCallBack() ready to stop on it.
    m_PreviewPlayer.EnableDecCallBack(true);
    m_bFirstFrameShown = false;
    const QByteArray baPath = CGbText::ToBytes(path);
    if (!m_PreviewPlayer.OpenFile(baPath.constData()))
        return false;

    const QString strZero = QStringLiteral("00:00:00");
    // A file time of 0 or 1 is refused: the window goes back to its start page and the source path
    // is emptied, so that preview, trimming and clipping find no file.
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
    // The section starts as the whole recording; 125 seconds show as 00:00:00 to 00:02:05.
    m_nBeginTime = 0;
    m_nEndTime = m_PreviewPlayer.GetFileTime();
    m_pLabelBeginTime->setText(strZero);
    m_pLabelBeforeFileTime->setText(FormatTime(m_nEndTime));
    m_pLabelEndTime->setText(FormatTime(m_nEndTime));
    // SetRange() moves the ruler's cursors itself, which brings them in line with the two times
    // set above.
    m_pRulerContainer->SetRange(m_nEndTime);
    m_pRulerContainer->SetDisabled(false);
    return true;
}

// OpenSrcFile() starts playback only to get a picture on the screen. The first decoded picture
// pauses it, returns to frame 0 and repaints. The signal comes for later pictures too, and the
// flag lets those pass, so a real preview is not paused.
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
    const QStringList listChosen =
        m_fnChooseOpenFile({this, Text("IDS_Global_OpenFile", "Open File"), m_strLastSrcFolder, strFilter});
    // A cancelled chooser gives an empty path, which OpenSrcFile() refuses before it touches the
    // file that is open.
    return OpenSrcFile(listChosen.isEmpty() ? QString() : listChosen.first());
}

// Moves the selected cursor one second back, and with it the picture, the label and the section
// time.
bool CSnipvelDlg::On_TrimLastSecond()
{
    if (m_strSrcFilePath.isEmpty())
        return false;
    if (!m_pRulerContainer || !m_pLabelBeginTime || !m_pLabelEndTime)
        return false;
    // On_Preview() is a toggle, so it is called only while playing. It pauses and jumps to the
    // begin time; the seek further down then shows the new second.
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
        // The end stays at least one second after the begin: with begin 4, an end of 6 may move to
        // 5, but an end of 5 stays.
        if (!(e > b + 1))
            return false;
        v = e - 1;
    }
    m_PreviewPlayer.SetTimePos(int(v));
    m_PreviewPlayer.RefreshPlay();
    // The ruler emits nothing for SetValue(), so the label and the section time have to be updated
    // here as well.
    m_pRulerContainer->SetValue(bBegin, v);
    (bBegin ? m_pLabelBeginTime : m_pLabelEndTime)->setText(FormatTime(v));
    (bBegin ? m_nBeginTime : m_nEndTime) = v;
    return true;
}

// The counterpart of On_TrimLastSecond(): one second forward, with the same updates in the same
// order.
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
        // With the end at 9 the begin may move from 7 to 8 but not on to 9, so the section never
        // becomes empty.
        if (!(b + 1 < e))
            return false;
        v = b + 1;
    }
    else
    {
        // The end may reach the range itself, which is the full length of the recording.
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

// Follows a cursor dragged on the ruler. The ruler already shows the value, so only the picture,
// the label and the section time are brought up to it.
bool CSnipvelDlg::On_CutProgressChangeValue(bool bBeginOrEnd, int nValue)
{
    if (!m_pLabelBeginTime || !m_pLabelEndTime)
        return false;
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
        On_Preview();
    const quint32 n = m_PreviewPlayer.GetFileTime();
    // The cast also catches negative values: -1 becomes 4294967295, which lies beyond the file
    // time.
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

// Toggles between playing the section and pausing. Both directions seek to the begin time, so a
// preview does not resume where it was paused but starts again at the section's first second.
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
    // An older timer is ended before the new one starts, so only one polls for the end of the
    // section. At 500 ms the preview can run about half a second past it.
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
    const QString strPath = CFileChooser::CompleteSavePath(
        m_fnChooseSaveFile({this, Text("IDS_Global_SaveFile", "Save File"), m_strLastDstFolder, strFilter}));
    if (strPath.isEmpty())
        return false;
    // The path is only shown here. On_CutBtnClick() reads it back from the edit, so the text
    // standing there at that moment decides where the clip goes.
    m_pEditDstFilePath->setText(strPath);
    m_pLabelCuttingFileName->setText(strPath);
    return true;
}

bool CSnipvelDlg::On_OpenDstFileFolder()
{
    // This is the path taken by the last click on cut, not the text now in the edit; before that
    // click there is no folder to open.
    if (m_strDstFilePath.isEmpty())
        return false;
    const QString strFolder = CPlayHelper::GetFolderFromPath(m_strDstFilePath);
    if (strFolder.isEmpty())
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(strFolder));
    return true;
}

// ---- clipping -----------------------------------------------------------------------------------

quint64 CSnipvelDlg::EstimateOutputSize(quint64 nSrcSize, quint32 nSectionSeconds, quint32 nFileSeconds)
{
    if (nFileSeconds == 0)
        return 0;
    // The output is taken to shrink with the section: 30 of 120 seconds give 0.25, so a source of
    // 600000000 bytes is estimated at 150000000. The float ratio makes this an estimate, not an
    // exact size.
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
    if (m_strDstFilePath == m_strSrcFilePath || CPlayHelper::IsSameFile(m_strDstFilePath, m_strSrcFilePath))
    {
        ShowMessage("IDS_SnipvelDlg_FileAlreadyExist", "The file already exists.");
        return false;
    }
    // The section is only meaningful for an open recording, and its length is read from the player
    // below.
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_CLOSED)
        return false;
    if (m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
        On_Preview();

    m_pLabelCuttingFileTime->setText(FormatTime(m_nEndTime - m_nBeginTime));
    const quint32 n = m_PreviewPlayer.GetFileTime();
    if (n == 0)
        return false;

    unsigned long long nSrcSize = 0;
    // An unreadable source size counts as 0 and so gives an estimate of 0; an unreadable free
    // space counts as no space at all.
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

    // The engine handle is created for the first clip and kept for the following ones.
    if (!m_hClipEngine)
        m_hClipEngine = SPLICOR_CreateHandle();
    if (!m_hClipEngine)
    {
        ShowMessage("IDS_MainWnd_AVIConvertInfo_4", "Initialization failed!");
        return false;
    }

    CClipJob job;
    // The job holds its own bytes of both paths, so the worker does not read the dialog's strings
    // while it runs.
    job.baSrc = CGbText::ToBytes(m_strSrcFilePath);
    job.baDst = CGbText::ToBytes(m_strDstFilePath);
    // Seconds become milliseconds: a section from 5 to 12 is clipped from 5000 to 12000.
    job.nBeginMs = m_nBeginTime * 1000u;
    job.nEndMs = m_nEndTime * 1000u;
    job.hEngine = m_hClipEngine;
    // The job must be in place before start(), and the check at the top made sure that no earlier
    // run still uses the old one.
    m_CutFileThread.SetJob(job);
    m_CutFileThread.start(QThread::InheritPriority);

    KillTimerId(m_nProgressTimerId);
    m_nProgressTimerId = startTimer(500);
    if (m_nProgressTimerId == 0)
        return false;
    SwitchCtrlBar(CTRL_BAR_CUTTING);
    return true;
}

bool CSnipvelDlg::On_CutDone(int nSplicorResult)
{
    // A stopped clip has already taken the window back to editing.
    if (nSplicorResult == SPLICOR_ERR_STOPPED || m_CutFileThread.IsStopRequested())
        return false;
    // The engine's many error codes shrink to success or failure here; On_CutFinish() works with
    // these result codes, not with the engine's.
    emit Sig_CutFinish(nSplicorResult == SPLICOR_OK ? CUT_RESULT_SUCC : CUT_RESULT_FAIL);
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
        // Frame numbers start at 0, so in a file of 250 frames the player holds the last picture
        // at 249. The recorded state would still say PLAYING there, which is why the frame is
        // compared.
        const bool bAtFileEnd = nTotal > 0 && m_PreviewPlayer.GetCurrentFrameNum() + 1 >= nTotal;
        // The state is asked because On_Preview() toggles: called while paused it would start the
        // section again.
        if ((p >= m_nEndTime || bAtFileEnd) && m_PreviewPlayer.GetState() == PREVIEW_STATE_PLAYING)
            On_Preview();
    }
    if (event->timerId() == m_nProgressTimerId && m_nProgressTimerId != 0)
    {
        // p starts at 0, so a failed query leaves a value the bar can show; one above 100 is
        // refused by SetValue() and the bar keeps its last position.
        int p = 0;
        if (m_hClipEngine)
            SPLICOR_GetPercent(m_hClipEngine, &p);
        if (m_pProgressCutting)
            m_pProgressCutting->SetValue(quint32(p));
    }
    QObject::timerEvent(event);
}

// Blocks the calling thread until the worker has ended. The stop request must come before wait(),
// or the wait would last for the whole clip. With no clip running, wait() returns at once and the
// editing bar is shown.
bool CSnipvelDlg::On_Stop()
{
    m_CutFileThread.Stop();
    m_CutFileThread.wait();
    KillTimerId(m_nProgressTimerId);
    SwitchCtrlBar(CTRL_BAR_BEFORE);
    return true;
}

bool CSnipvelDlg::On_CutFinish(int nErr)
{
    if (!m_pLabelCutSuccessText || !m_pLabelCutSuccessIcon)
        return false;
    KillTimerId(m_nProgressTimerId);
    // The result is used as an index, so the bounds must match the entries of c_aCutResultTexts.
    // Other codes leave the text empty and show the failure picture.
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
    // The flag tells reject() and closeEvent() that the cleanup is already under way. The former
    // value is restored, so a nested call does not clear the flag of an outer one.
    const bool bWasExiting = m_bExiting;
    m_bExiting = true;
    KillTimerId(m_nPreviewTimerId);
    KillTimerId(m_nProgressTimerId);
    On_Stop();
    const bool bResult = CustomDialog::On_Exit();
    m_bExiting = bWasExiting;
    return bResult;
}

// QDialog calls this for the Escape key and from its own closeEvent(). Without the flag it goes
// through On_Exit(), so the clip is stopped first; with the flag set it closes directly, which
// keeps the two from calling each other endlessly.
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
    // Set before QDialog::closeEvent(), which calls reject() on a visible dialog; reject() then
    // closes instead of starting On_Exit().
    m_bExiting = true;
    KillTimerId(m_nPreviewTimerId);
    KillTimerId(m_nProgressTimerId);
    On_Stop();
    QDialog::closeEvent(event);
    // Cleared again, so that a dialog shown once more cleans up on its next close.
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

// Goes straight to QDialog, unlike the mouse handlers above, which pass through CustomDialog;
// showEvent() does the same.
void CSnipvelDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
}

void CSnipvelDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}
