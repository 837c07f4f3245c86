// The clip and merge tools and the converter beside the player, and the user manual.
#include "ZentravoDlg.h"

#include "DlgShow.h"
#include "DocumentOpener.h"
#include "LanguageParser.h"
#include "MessageBox.h"
#include "PlayHelper.h"
#include "ProgramLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

const char* const kSnipvelPath = "snipvel";
const char* const kJointraPath = "jointra";
// Not part of the suite: only found when a user puts it there.
const char* const kFileConvertPath = "Transmuda/Transmuda";

QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

}  // namespace

QString CZentravoDlg::UserManualName(int nLanguage)
{
    return nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED ? QStringLiteral("Zentravo V7.1.0_CN.pdf")
                                                         : QStringLiteral("Zentravo V7.1.0_EN.pdf");
}

// The tool gets the language number and, when asked, the selected pane's path, each as one
// argument of its own: no shell ever splits or reads them.
bool CZentravoDlg::StartToolProgram(const QString& strRelativePath, bool bAddCurWndPlayFile)
{
    if (strRelativePath.isEmpty())
        return false;
    const QString strPath = CProgramLauncher::BesidePlayer(strRelativePath);
    if (strPath.isEmpty() || !QFileInfo(strPath).isFile()) {
        CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                                 Text("IDS_MainWnd_Need", "Need") + QLatin1Char(' ')
                                     + strRelativePath,
                                 MSGBOX_TYPE_OK);
        return false;
    }
    QStringList listArgs{QString::number(m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage, 10)};
    if (bAddCurWndPlayFile)
        listArgs << (m_pDlgShow ? m_pDlgShow->GetFilePath() : QString());
    return CProgramLauncher::Start(strPath, listArgs);
}

// A file is handed over only while the selected pane plays or pauses a local one.
bool CZentravoDlg::StartRightMenuTool(bool (CZentravoDlg::*pfnShow)(bool))
{
    if (!m_pDlgShow)
        return false;
    const int nSel = m_pDlgShow->GetSelWndIndex();
    const int nState = m_pDlgShow->GetPlayStateByWndIndex(nSel);
    const bool bAddFile = (nState == PLAY_STATE_PLAYING || nState == PLAY_STATE_PAUSED)
                          && m_pDlgShow->GetMediaTypeByWndIndex(nSel) != MEDIA_TYPE_URL;
    (this->*pfnShow)(bAddFile);
    return true;
}

bool CZentravoDlg::On_ShowSnipvelDlg(bool bAddCurWndPlayFile)
{
    return StartToolProgram(QString::fromLatin1(kSnipvelPath), bAddCurWndPlayFile);
}

bool CZentravoDlg::On_ShowFileConvertDlg(bool bAddCurWndPlayFile)
{
    return StartToolProgram(QString::fromLatin1(kFileConvertPath), bAddCurWndPlayFile);
}

bool CZentravoDlg::On_ShowJointraDlg(bool bAddCurWndPlayFile)
{
    return StartToolProgram(QString::fromLatin1(kJointraPath), bAddCurWndPlayFile);
}

bool CZentravoDlg::On_RightMenuSnipvelClick()
{
    return StartRightMenuTool(&CZentravoDlg::On_ShowSnipvelDlg);
}

bool CZentravoDlg::On_RightMenuFileConvertClick()
{
    return StartRightMenuTool(&CZentravoDlg::On_ShowFileConvertDlg);
}

bool CZentravoDlg::On_RightMenuJointraClick()
{
    return StartRightMenuTool(&CZentravoDlg::On_ShowJointraDlg);
}

bool CZentravoDlg::On_ShowUserManual()
{
    const QString strPath = CPlayHelper::LinkFolderAndFileName(
        QCoreApplication::applicationDirPath(), UserManualName(m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage));
    if (QFileInfo(strPath).isFile())
        return CDocumentOpener::Open(strPath);
    CustomMessageBox::MsgBox(this, Text("IDS_Global_Information", "Information"),
                             Text("IDS_Global_NotFindUserManual", "No user manual found."),
                             MSGBOX_TYPE_OK);
    return false;
}
