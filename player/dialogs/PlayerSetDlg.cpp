// The settings dialog's logic: moving values between its record and its controls.
#include "PlayerSetDlg.h"

#include "CapPicFolder.h"
#include "HotKeyEdit.h"
#include "LanguageParser.h"
#include "PlayHelper.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QButtonGroup>
#include <QDir>
#include <QScrollArea>

namespace {

// Page numbers for ShowPage. They start at 1 and are not indexes into its arrays. A number other
// than 2 or 3 ends on the General page, so 0 or 7 shows the same page as SET_PAGE_COMMON.
enum SetPage
{
    SET_PAGE_COMMON = 1,
    SET_PAGE_CAP_PIC = 2,
    SET_PAGE_HOT_KEYS = 3,
};

} // namespace

// Record order; the place on the HotKey page is the second half of each row.
const CPlayerSetDlg::HotKeyRow CPlayerSetDlg::s_aHotKeyRows[18] = {
    {&CPlayerSetDlg::m_pHotKey_OpenFiles, &CPlayerSetDlg::m_pLabelOpenFiles, &HotKeysCfg::nOpenFiles,
     "m_pHotKey_OpenFiles", "m_pLabelOpenFiles", "IDS_Global_OpenFile_2", "Open File", false, 20},
    {&CPlayerSetDlg::m_pHotKey_OpenFolder, &CPlayerSetDlg::m_pLabelOpenFolder, &HotKeysCfg::nOpenFolder,
     "m_pHotKey_OpenFolder", "m_pLabelOpenFolder", "IDS_Global_OpenFolder_2", "Open Folder", false, 50},
    {&CPlayerSetDlg::m_pHotKey_OpenURL, &CPlayerSetDlg::m_pLabelOpenURL, &HotKeysCfg::nOpenURL,
     "m_pHotKey_OpenURL", "m_pLabelOpenURL", "IDS_Global_OpenURL_2", "Open URL", false, 80},
    {&CPlayerSetDlg::m_pHotKey_PlayOrPause, &CPlayerSetDlg::m_pLabelPlayOrPause, &HotKeysCfg::nPlayOrPause,
     "m_pHotKey_PlayOrPause", "m_pLabelPlayOrPause", "IDS_Global_PlayOrPause_2", "play Or Pause", false, 110},
    {&CPlayerSetDlg::m_pHotKey_Stop, &CPlayerSetDlg::m_pLabelStop, &HotKeysCfg::nStop,
     "m_pHotKey_Stop", "m_pLabelStop", "IDS_Global_Stop_2", "Stop", false, 140},
    {&CPlayerSetDlg::m_pHotKey_FrameForward, &CPlayerSetDlg::m_pLabelNextFrame, &HotKeysCfg::nFrameForward,
     "m_pHotKey_FrameForward", "m_pLabelNextFrame", "IDS_Global_NextFrame_2", "Next Frame", false, 170},
    {&CPlayerSetDlg::m_pHotKey_FrameBackward, &CPlayerSetDlg::m_pLabelLastFrame, &HotKeysCfg::nFrameBackward,
     "m_pHotKey_FrameBackward", "m_pLabelLastFrame", "IDS_Global_LastFrame_2", "Last Frame", false, 200},
    {&CPlayerSetDlg::m_pHotKey_Fast, &CPlayerSetDlg::m_pLabelFast, &HotKeysCfg::nFast,
     "m_pHotKey_Fast", "m_pLabelFast", "IDS_Global_SpeedUp_2", "Fast", true, 20},
    {&CPlayerSetDlg::m_pHotKey_Slow, &CPlayerSetDlg::m_pLabelSlow, &HotKeysCfg::nSlow,
     "m_pHotKey_Slow", "m_pLabelSlow", "IDS_Global_SpeedDown_2", "Slow", true, 50},
    {&CPlayerSetDlg::m_pHotKey_RestoreSpeed, &CPlayerSetDlg::m_pLabelRestoreSpeed, &HotKeysCfg::nRestoreSpeed,
     "m_pHotKey_RestoreSpeed", "m_pLabelRestoreSpeed", "IDS_Global_RestoreCommonSpeed_2", "Restore Common Speed",
     true, 80},
    {&CPlayerSetDlg::m_pHotKey_VolumeUp, &CPlayerSetDlg::m_pLabelSoundUp, &HotKeysCfg::nVolumeUp,
     "m_pHotKey_VolumeUp", "m_pLabelSoundUp", "IDS_Global_SoundUp_2", "Volume Up", false, 230},
    {&CPlayerSetDlg::m_pHotKey_VolumeDown, &CPlayerSetDlg::m_pLabelSoundDown, &HotKeysCfg::nVolumeDown,
     "m_pHotKey_VolumeDown", "m_pLabelSoundDown", "IDS_Global_SoundDown_2", "Volume Down", false, 260},
    {&CPlayerSetDlg::m_pHotKey_GoToBegin, &CPlayerSetDlg::m_pLabelGoToStart, &HotKeysCfg::nGotoBegin,
     "m_pHotKey_GoToBegin", "m_pLabelGoToStart", "IDS_Global_GotoStart_2", "Go To Start", true, 140},
    {&CPlayerSetDlg::m_pHotKey_GoToEnd, &CPlayerSetDlg::m_pLabelGoToEnd, &HotKeysCfg::nGotoEnd,
     "m_pHotKey_GoToEnd", "m_pLabelGoToEnd", "IDS_Global_GotoEnd_2", "Go To End", true, 110},
    {&CPlayerSetDlg::m_pHotKey_CapPic, &CPlayerSetDlg::m_pLabelCapPic, &HotKeysCfg::nCapPic,
     "m_pHotKey_CapPic", "m_pLabelCapPic", "IDS_Global_Capture_2", "Capture", true, 170},
    {&CPlayerSetDlg::m_pHotKey_FullScreen, &CPlayerSetDlg::m_pLabelFullScreen, &HotKeysCfg::nFullScreen,
     "m_pHotKey_FullScreen", "m_pLabelFullScreen", "IDS_PlaySetDlg_NormalOrScreen_2", "Nomal/Full Screen", true, 200},
    {&CPlayerSetDlg::m_pHotKey_Exit, &CPlayerSetDlg::m_pLabelExit, &HotKeysCfg::nExit,
     "m_pHotKey_Exit", "m_pLabelExit", "IDS_Global_Exit_2", "Exit", true, 260},
    {&CPlayerSetDlg::m_pHotKey_RepeatAB, &CPlayerSetDlg::m_pLabelRepeatAB, &HotKeysCfg::nRepeatAB,
     "m_pHotKey_RepeatAB", "m_pLabelRepeatAB", "IDS_MainWnd_ABRepeat_2", "Repeat A-B Segment", true, 230},
};

// No control is built here: until Init runs, the control pointers are null and IsBuilt() is false.
// The folder chooser is a replaceable function object, so another one can be put in before
// On_BrowserCapPicFolder calls it.
CPlayerSetDlg::CPlayerSetDlg(QWidget* parent)
    : CustomDialog(parent)
    , m_fnBrowseDirectory(&CPlayHelper::BrowseDirectory)
{
}

CPlayerSetDlg::~CPlayerSetDlg()
{
    // The groups have no parent; the widgets go with the dialog's tree.
    delete m_pBtnGroupPages;
    // This runs before the base class takes the buttons down. Deleting a group leaves its buttons
    // alone, and deleting a null group, when InitCtrls never got that far, does nothing.
    delete m_pBtnGroupTopMode;
}

// Each step runs even when an earlier one failed, because the call stands left of && and the old
// result right of it; a single failure still makes the result false. The order matters: InitCtrls
// needs the finished widgets, and ConnectSignals needs the page group that InitCtrls makes. Call
// it once, since ConnectSignals would connect everything a second time.
bool CPlayerSetDlg::Init()
{
    bool bOK = CustomDialog::SetupUI(this);
    bOK = SetupClientUI(m_pClientContainer) && bOK;
    bOK = InitCtrls() && bOK;
    bOK = InitBkgs() && bOK;
    bOK = ConnectSignals() && bOK;
    CustomDialog::ReTranslateUI(this);
    bOK = ReTranslateClientUI(m_pClientContainer) && bOK;
    // Without this the three pages would all be visible, one below the other in the body layout.
    ShowPage(SET_PAGE_COMMON);
    return bOK;
}

bool CPlayerSetDlg::UnInit()
{
    return true;
}

// Hides and deselects all three pages first, then shows one, so a switch does not leave two pages
// in view. The result is 0 on every path, the null exit included, so it tells a caller nothing.
int CPlayerSetDlg::ShowPage(int nPage)
{
    QWidget* const apPages[] = {m_pCommonConfigPage, m_pCapPicPage, m_pHotKeysPage};
    CSkinButton* const apButtons[] = {m_pBtnCommonConfig, m_pBtnCapPic, m_pBtnHotKeys};
    for (int i = 0; i < 3; ++i) {
        // SetupClientUI starts the HotKey page only after the other two succeeded. Passing this
        // test for all three therefore also proves that the General page's check boxes, used
        // further down, exist.
        if (apPages[i] == nullptr || apButtons[i] == nullptr) {
            return 0;
        }
        apPages[i]->hide();
        apButtons[i]->SetSelected(false);
    }
    if (nPage == SET_PAGE_CAP_PIC) {
        m_pCapPicPage->show();
        m_pBtnCapPic->SetSelected(true);
    } else if (nPage == SET_PAGE_HOT_KEYS) {
        m_pHotKeysPage->show();
        m_pBtnHotKeys->SetSelected(true);
    } else {
        m_pCommonConfigPage->show();
        m_pBtnCommonConfig->SetSelected(true);
        // Their options pass through unchanged; the page offers only the top mode and the playlist.
        m_pCheckExitSavePlayProgress->hide();
        m_pCheckAutoAddSimilarFiles->hide();
        m_pCheckAutoShowGuide->hide();
    }
    return 0;
}

// Keeps a full copy of the record, then shows it in the controls. A null record or an unbuilt
// dialog changes nothing and gives false. The controls can differ from the copy: a maximum of 500
// pictures is held to the spin box's 200, while GetPlayerSetting still gives 500 until an Apply
// writes 200.
bool CPlayerSetDlg::SetPlayerSetting(const PlayerSetDlgCfg* pCfg)
{
    if (pCfg == nullptr || !IsBuilt()) {
        return false;
    }
    m_stPlayerSetDlgCfg = *pCfg;
    ShowCommonSetting(m_stPlayerSetDlgCfg);
    ShowCapPicSetting(m_stPlayerSetDlgCfg.stCapPicCfg);
    for (const HotKeyRow& row : s_aHotKeyRows) {
        (this->*row.pField)->SetKey(m_stPlayerSetDlgCfg.stHotKeysCfg.*row.pCode);
    }
    return true;
}

// Checking one radio button unchecks the other two through m_pBtnGroupTopMode, so only the wanted
// one is set. A top mode that is neither TOP_MODE_PLAYING nor TOP_MODE_ALWAYS shows as Never Top.
void CPlayerSetDlg::ShowCommonSetting(const PlayerSetDlgCfg& stCfg)
{
    if (stCfg.nTopMode == TOP_MODE_PLAYING) {
        m_pRadioPlayTop->setChecked(true);
    } else if (stCfg.nTopMode == TOP_MODE_ALWAYS) {
        m_pRadioAlwaysTop->setChecked(true);
    } else {
        m_pRadioNeverTop->setChecked(true);
    }
    m_pCheckExitSavePlaylistFiles->setChecked(stCfg.bExitKeepPlaylistFiles);
    // This box and the next two are hidden by ShowPage but must still be filled: On_Apply reads
    // them back and would otherwise overwrite the options with a stale state.
    m_pCheckExitSavePlayProgress->setChecked(stCfg.bKeepPlayProgress);
    m_pCheckAutoAddSimilarFiles->setChecked(stCfg.bAutoAddSimilarFileName);
    m_pCheckAutoShowGuide->setChecked(stCfg.bAutoShowGuide);
}

// Serves both the owner's record and the defaults of On_ResetCapPic, and touches only controls.
// The combo positions are those set by InitCtrls and FillConCapModes: 0 is BMP or by time, 1 is
// JPEG or by frame. Any other stored value lands on position 1, and the next On_Apply writes it
// back as JPEG or by frame.
void CPlayerSetDlg::ShowCapPicSetting(const CapPicCfg& stCfg)
{
    m_pComboCapSaveType->setCurrentIndex(stCfg.nCapPicSaveType == CAP_PIC_SAVE_BMP ? 0 : 1);
    m_pEditCapSaveFolder->setText(stCfg.strCapPicFolder);
    m_pComboConCapMode->setCurrentIndex(stCfg.nConCapPicMode == CON_CAP_BY_TIME ? 0 : 1);
    m_pSpinConCapGap->setValue(stCfg.nConCapPicGap);
    m_pSpinConCapMaxNum->setValue(stCfg.nMaxConCapPicNum);
}

// Joins two sources: the working record as last set or applied, and the keys straight from their
// fields. Edits made on the first two pages since the last Apply are therefore absent. When the
// result is false, pCfg is left as it was.
bool CPlayerSetDlg::GetPlayerSetting(PlayerSetDlgCfg* pCfg)
{
    if (pCfg == nullptr || !IsBuilt()) {
        return false;
    }
    pCfg->nTopMode = m_stPlayerSetDlgCfg.nTopMode;
    pCfg->bExitKeepPlaylistFiles = m_stPlayerSetDlgCfg.bExitKeepPlaylistFiles;
    pCfg->bKeepPlayProgress = m_stPlayerSetDlgCfg.bKeepPlayProgress;
    pCfg->bAutoAddSimilarFileName = m_stPlayerSetDlgCfg.bAutoAddSimilarFileName;
    pCfg->bAutoShowGuide = m_stPlayerSetDlgCfg.bAutoShowGuide;
    pCfg->stCapPicCfg = m_stPlayerSetDlgCfg.stCapPicCfg;
    // The keys last committed in the fields: hot keys need no Apply.
    for (const HotKeyRow& row : s_aHotKeyRows) {
        pCfg->stHotKeysCfg.*row.pCode = (this->*row.pField)->GetKey();
    }
    return true;
}

// Starts from a fresh record, so a field not assigned below, such as bAutoShowGuide, keeps its
// initial value from PlayerSetDlgCfg. A setting added to the dialog needs a line here and one in
// ToPlayerCfg to make the round trip.
PlayerSetDlgCfg CPlayerSetDlg::FromPlayerCfg(const PlayerCfg& stCfg, int nTopMode)
{
    PlayerSetDlgCfg stDlgCfg;
    stDlgCfg.nTopMode = nTopMode;
    stDlgCfg.bExitKeepPlaylistFiles = stCfg.stCommonCfg.bExitKeepPlaylistFiles;
    stDlgCfg.bKeepPlayProgress = stCfg.stCommonCfg.bKeepPlayProgress;
    stDlgCfg.bAutoAddSimilarFileName = stCfg.stCommonCfg.bAutoAddSimilarFileName;
    stDlgCfg.stCapPicCfg = stCfg.stCapPicCfg;
    stDlgCfg.stHotKeysCfg = stCfg.stHotKeysCfg;
    return stDlgCfg;
}

// Writes only the fields named below, so a caller that passes its existing configuration keeps the
// rest of it. A null pCfg is ignored.
void CPlayerSetDlg::ToPlayerCfg(const PlayerSetDlgCfg& stDlgCfg, PlayerCfg* pCfg)
{
    if (pCfg == nullptr) {
        return;
    }
    pCfg->stCommonCfg.bExitKeepPlaylistFiles = stDlgCfg.bExitKeepPlaylistFiles;
    pCfg->stCommonCfg.bKeepPlayProgress = stDlgCfg.bKeepPlayProgress;
    pCfg->stCommonCfg.bAutoAddSimilarFileName = stDlgCfg.bAutoAddSimilarFileName;
    pCfg->stCapPicCfg = stDlgCfg.stCapPicCfg;
    pCfg->stHotKeysCfg = stDlgCfg.stHotKeysCfg;
}

// The reverse of ShowCommonSetting and ShowCapPicSetting: the controls go into the working record,
// then the owner is told. Hot keys are not copied, because GetPlayerSetting takes them from the
// fields.
bool CPlayerSetDlg::On_Apply()
{
    if (!IsBuilt()) {
        return false;
    }
    PlayerSetDlgCfg& stCfg = m_stPlayerSetDlgCfg;
    // Never Top is the fallback, so its button is not asked; with no button checked the result is
    // TOP_MODE_NEVER as well.
    stCfg.nTopMode = m_pRadioPlayTop->isChecked()     ? TOP_MODE_PLAYING
                     : m_pRadioAlwaysTop->isChecked() ? TOP_MODE_ALWAYS
                                                      : TOP_MODE_NEVER;
    stCfg.bExitKeepPlaylistFiles = m_pCheckExitSavePlaylistFiles->isChecked();
    stCfg.bKeepPlayProgress = m_pCheckExitSavePlayProgress->isChecked();
    stCfg.bAutoAddSimilarFileName = m_pCheckAutoAddSimilarFiles->isChecked();
    stCfg.bAutoShowGuide = m_pCheckAutoShowGuide->isChecked();
    stCfg.stCapPicCfg.nCapPicSaveType = m_pComboCapSaveType->currentIndex() == 0 ? CAP_PIC_SAVE_BMP : CAP_PIC_SAVE_JPEG;
    stCfg.stCapPicCfg.strCapPicFolder = m_pEditCapSaveFolder->text();
    stCfg.stCapPicCfg.nConCapPicMode = m_pComboConCapMode->currentIndex() == 0 ? CON_CAP_BY_TIME : CON_CAP_BY_FRAME;
    // SetupCapPicPage gives both spin boxes no decimals, so the cast from double drops nothing:
    // 5.0 becomes 5.
    stCfg.stCapPicCfg.nConCapPicGap = int(m_pSpinConCapGap->value());
    stCfg.stCapPicCfg.nMaxConCapPicNum = int(m_pSpinConCapMaxNum->value());
    // The owner reads the record back before this returns (direct connection).
    emit ApplyPlayerSetting();
    return true;
}

// On_Apply signals before done() ends the dialog, so a directly connected owner has the settings
// before exec() returns. The dialog closes with 1 even when On_Apply gave false.
bool CPlayerSetDlg::On_OK()
{
    On_Apply();
    done(1);
    return true;
}

// Closes without touching record or controls. If the same dialog is opened again, the controls
// still hold the abandoned edits until SetPlayerSetting fills them.
bool CPlayerSetDlg::On_Cancel()
{
    done(0);
    return true;
}

// Tells the buttons apart by pointer, since InitCtrls adds them to the group without ids. A null
// or foreign button changes no page and still gives true.
bool CPlayerSetDlg::On_ShowPage(QAbstractButton* pBtn)
{
    if (pBtn == nullptr) {
        return true;
    }
    if (pBtn == m_pBtnCommonConfig) {
        ShowPage(SET_PAGE_COMMON);
    } else if (pBtn == m_pBtnCapPic) {
        ShowPage(SET_PAGE_CAP_PIC);
    } else if (pBtn == m_pBtnHotKeys) {
        ShowPage(SET_PAGE_HOT_KEYS);
    }
    return true;
}

bool CPlayerSetDlg::On_BrowserCapPicFolder()
{
    if (m_pEditCapSaveFolder == nullptr || !m_fnBrowseDirectory) {
        return false;
    }
    QString strTitle;
    CLanguageParser::FindString("IDS_Global_OpenFolder", strTitle, QStringLiteral("Open Folder"));
    const QString strFolder = m_fnBrowseDirectory(this, strTitle, QDir::currentPath());
    // An empty path means that no folder was chosen; the folder shown so far stays.
    if (strFolder.isEmpty()) {
        return false;
    }
    // On Windows this turns C:/Pictures into C:\Pictures. Only the edit field changes; the record
    // gets the folder at the next Apply.
    m_pEditCapSaveFolder->setText(QDir::toNativeSeparators(strFolder));
    return true;
}

// m_pBtnResetCommon is the last control SetupCommonPage creates, so a non-null pointer proves that
// the radio buttons and check boxes exist. Only the controls change until Apply. The three hidden
// boxes are cleared too, so that Apply then stores false for them.
bool CPlayerSetDlg::On_ResetCommon()
{
    if (m_pBtnResetCommon == nullptr) {
        return false;
    }
    m_pRadioNeverTop->setChecked(true);
    m_pCheckExitSavePlayProgress->setChecked(false);
    m_pCheckAutoAddSimilarFiles->setChecked(false);
    m_pCheckAutoShowGuide->setChecked(false);
    m_pCheckExitSavePlaylistFiles->setChecked(true);
    return true;
}

// The defaults go through ShowCapPicSetting like any other record, which keeps the combo positions
// in one place. The working record stays as it is until Apply.
bool CPlayerSetDlg::On_ResetCapPic()
{
    if (m_pBtnResetCapPic == nullptr) {
        return false;
    }
    CapPicCfg stDefault;
    stDefault.strCapPicFolder = DefaultCapPicFolder();
    stDefault.nCapPicSaveType = CAP_PIC_SAVE_JPEG;
    stDefault.nConCapPicMode = CON_CAP_BY_TIME;
    stDefault.nConCapPicGap = 1;
    stDefault.nMaxConCapPicNum = 100;
    ShowCapPicSetting(stDefault);
    return true;
}

// The defaults are those of a newly constructed HotKeysCfg. Unlike the other two resets this one
// does not wait for Apply, because GetPlayerSetting reads the keys from the fields.
bool CPlayerSetDlg::On_ResetHotKeys()
{
    if (!IsBuilt()) {
        return false;
    }
    const HotKeysCfg stDefault;
    for (const HotKeyRow& row : s_aHotKeyRows) {
        (this->*row.pField)->SetKey(stDefault.*row.pCode);
    }
    return true;
}

// Keeps a key from serving two actions. If Stop already holds the key that Fast has just taken,
// the loop meets Stop's row and sends Fast's field back to its old key; Stop keeps its own.
// nOldKey is not needed, as the field restores the key itself.
bool CPlayerSetDlg::On_NewHotKey(CHotKeyEdit* pThis, int nNewKey, int nOldKey)
{
    Q_UNUSED(nOldKey);
    if (pThis == nullptr || !IsBuilt()) {
        return false;
    }
    // Every other field is asked; the field then commits its old key again.
    for (const HotKeyRow& row : s_aHotKeyRows) {
        CHotKeyEdit* pField = this->*row.pField;
        if (pField != pThis && pField->GetCurKey() == nNewKey) {
            pThis->SetSaveKey();
        }
    }
    return true;
}

// Changes only the unit word beside the gap and does not convert the number, so a gap of 5 seconds
// turns into 5 frames. A mode that matches neither constant leaves the word alone and still gives
// true. ReTranslateClientUI calls this as well, to bring the word into the current language.
bool CPlayerSetDlg::On_ConCapModeChanged(int nMode)
{
    if (m_pLabelConCapUnit == nullptr) {
        return false;
    }
    QString strText;
    if (nMode == CON_CAP_BY_TIME) {
        CLanguageParser::FindString("IDS_MainWnd_Locate_UnitSecond", strText, QStringLiteral("Second"));
        m_pLabelConCapUnit->setText(strText);
    } else if (nMode == CON_CAP_BY_FRAME) {
        CLanguageParser::FindString("IDS_MainWnd_Locate_UnitFrameIndex", strText, QStringLiteral("Frame"));
        m_pLabelConCapUnit->setText(strText);
    }
    return true;
}
