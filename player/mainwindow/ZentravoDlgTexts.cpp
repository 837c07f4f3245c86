// The language switch and the texts of the main window's own controls.
#include "ZentravoDlg.h"

#include "PlayWndLayoutMenu.h"
#include "ToolsMenu.h"

#include "CustomSlider.h"
#include "DlgShow.h"
#include "LanguageParser.h"
#include "PlayListSearchBar.h"
#include "Playlist.h"
#include "PlayerSetDlg.h"
#include "SkinButton.h"
#include "SliderTips.h"
#include "TextLabel.h"
#include "WatermarkDlg.h"

#include <QCoreApplication>
#include <QFont>

#include <cmath>

namespace {

// Looks up the texts of the main window's controls by key, each with an English fallback, and
// writes them to buttons, labels and tips. ReTranslateAll is the full pass for a language switch:
// it loads the string file for the configured language first, because the lookups after it read
// from the parser, then renews fonts, titles, state texts and menus, and passes the change on to
// whichever child dialogs exist. ReTranslateUI is the smaller pass, which gathers the present
// control state into one input and rewrites only the language button, the button tips and the play
// state label.
QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// The language texts carry one "%d" for the number; it is filled in as text, never as a format.
QString TextWithNumber(const char* pszKey, const char* pszFallback, int nNumber)
{
    QString strText = Text(pszKey, pszFallback);
    // QString::arg knows only numbered marks, so "%d" is turned into "%1" first: "Speed * %d" with
    // 4 becomes "Speed * %1" and then "Speed * 4". A text with no mark at all comes back without
    // the number.
    strText.replace(QStringLiteral("%d"), QStringLiteral("%1"));
    return strText.arg(nNumber);
}

// The button is used untested, so a caller must know that it exists; ApplyToolTips settles that
// once for its whole list.
void Tip(CSkinButton* pButton, const char* pszKey, const char* pszFallback)
{
    pButton->SetToolTipText(Text(pszKey, pszFallback));
}

// Used for the buttons that toggle: the first text is for the state named by bFirst, the second
// for its opposite.
void TipEither(CSkinButton* pButton, bool bFirst, const char* pszKey1, const char* pszFallback1,
               const char* pszKey2, const char* pszFallback2)
{
    if (bFirst)
        Tip(pButton, pszKey1, pszFallback1);
    else
        Tip(pButton, pszKey2, pszFallback2);
}

}  // namespace

// The speed level is a power of two and counts only while playing: level 2 reads "Speed * 4",
// level -3 reads "Speed / 8" and level 0 reads "Playing". A state other than playing or paused
// reads "Ready".
QString CZentravoDlg::PlayStateText(int nPlayState, int nSpeedLevel)
{
    if (nPlayState == PLAY_STATE_PLAYING) {
        // The cap of 30 keeps the shifted value inside a signed int, since 1 << 31 would not fit.
        if (nSpeedLevel >= 1)
            return TextWithNumber("IDS_MainWnd_SpeedUp", "Speed * %d", 1 << qMin(nSpeedLevel, 30));
        if (nSpeedLevel <= -1)
            return TextWithNumber("IDS_MainWnd_SpeedDown", "Speed / %d", 1 << qMin(-nSpeedLevel, 30));
        return Text("IDS_Global_Play", "Playing");
    }
    if (nPlayState == PLAY_STATE_PAUSED)
        return Text("IDS_Global_Pause", "Pause");
    return Text("IDS_MainWnd_Ready", "Ready");
}

// The state is gathered anew on each call, so toggle tips follow what the window is doing now and
// not what it did at the last switch.
bool CZentravoDlg::ReTranslateUI()
{
    CCtrlStateInput in;
    GatherCtrlStateInput(in);
    return ApplyStateTexts(in);
}

// Tips and play state label are drawn from the same input, so they cannot disagree. The results of
// the first two steps are ignored: a missing button must not keep the label from being updated.
bool CZentravoDlg::ApplyStateTexts(const CCtrlStateInput& in)
{
    ApplyLanguageButton();
    ApplyToolTips(in);
    if (m_pLabelPlayState)
        m_pLabelPlayState->setText(PlayStateText(in.nPlayState, in.nSpeedLevel));
    return true;
}

bool CZentravoDlg::ApplyLanguageButton()
{
    if (!m_pBtnLanguage)
        return false;
    const int nLanguage = m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage;
    // Only these two languages have a name to show here. With another one the button is hidden,
    // which still counts as success.
    if (nLanguage != LANGUAGE_TYPE_CHINESE_SIMPLIFIED && nLanguage != LANGUAGE_TYPE_ENGLISH) {
        m_pBtnLanguage->hide();
        return true;
    }
    m_pBtnLanguage->show();
    const QString strName = nLanguage == LANGUAGE_TYPE_CHINESE_SIMPLIFIED
                                ? Text("IDS_MainWnd_LangChinese_SI", "Chinese")
                                : Text("IDS_MainWnd_LangEnglish", "English");
    const QColor colour(132, 141, 151);
    // The parser's language string serves as the font family, so the string file must be loaded
    // before this runs.
    m_pBtnLanguage->SetCenterWndText(strName, QFont(CLanguageParser::CurrentLanguageTypeStr(), 9), colour, colour,
                                     colour, colour);
    m_pBtnLanguage->setToolTip(strName);
    return true;
}

bool CZentravoDlg::ApplyToolTips(const CCtrlStateInput& in)
{
    // SetupButtonRow makes the layout button last, after every other button of the window, so this
    // one test stands for all the buttons below.
    if (!m_pBtnLayout)
        return false;
    Tip(m_pBtnMainMenu, "IDS_MainWnd_MainMenu", "Main Menu");
    Tip(m_pBtnMin, "IDS_MainWnd_Minimize", "Minimize");
    TipEither(m_pBtnMax, in.bMaximized, "IDS_MainWnd_RestoreWindow", "Restore window", "IDS_MainWnd_Maximize",
              "Maximize");
    Tip(m_pBtnExit, "IDS_Global_Exit", "Exit");
    Tip(m_pBtnListAdd, "IDS_MainWnd_AddFileToPlaylist", "Add Files");
    Tip(m_pBtnListDelete, "IDS_MainWnd_DelFileInPlaylist", "Delete Files");
    Tip(m_pBtnPlayMode, "IDS_MainWnd_PlayMode", "Play Mode");
    TipEither(m_pBtnPartZoom, in.bPartZoom, "IDS_Global_CancelPart", "Cancel Partial Zoom", "IDS_Global_Part",
              "Partial Zoom");
    Tip(m_pBtnCapPic, "IDS_Global_Capture", "Capture");
    TipEither(m_pBtnConCapPic, in.bConCapPicRunning, "IDS_Global_ConCapPicCancel", "Cancel Continuous Capture",
              "IDS_Global_ContinuousCapture", "Continuous Capture");
    // A mode that is none of the three leaves the old tip in place.
    if (in.nTopMode == TOP_MODE_NEVER)
        Tip(m_pBtnTopMode, "IDS_MainWnd_NeverTop", "Never");
    else if (in.nTopMode == TOP_MODE_PLAYING)
        Tip(m_pBtnTopMode, "IDS_MainWnd_PlayTop", "Only When Playing");
    else if (in.nTopMode == TOP_MODE_ALWAYS)
        Tip(m_pBtnTopMode, "IDS_MainWnd_AlwaysTop", "Always");
    TipEither(m_pBtnFullScreen, in.bFullScreen, "IDS_MainWnd_FullScreenCancel", "Cancel Full Screen",
              "IDS_MainWnd_FullScreen", "Full Screen");
    TipEither(m_pBtnPlaylist, in.bShowPlaylist, "IDS_MainWnd_HidePlaylist", "Hide Playlist",
              "IDS_MainWnd_ShowPlaylist", "Show Playlist");
    Tip(m_pBtnOpenFiles, "IDS_Global_Open", "Open");
    Tip(m_pBtnTools, "IDS_Global_ToolBox", "Toolbox");
    TipEither(m_pBtnReversePlay, in.bBackPlay, "IDS_MainWnd_CancelBackPlay", "Cancel Reverse Play",
              "IDS_MainWnd_StartBackPlay", "Start Reverse Play");
    Tip(m_pBtnSlow, "IDS_Global_SpeedDown", "Slow Forward");
    Tip(m_pBtnFast, "IDS_Global_SpeedUp", "Fast Forward");
    // The tip names what a click will do, not the current state, so paused and stopped both read
    // "Play".
    TipEither(m_pBtnPlayOrPause, in.nPlayState == PLAY_STATE_PLAYING, "IDS_Global_Pause", "Pause",
              "IDS_Global_Play", "Play");
    Tip(m_pBtnStop, "IDS_Global_Stop", "Stop");
    Tip(m_pBtnNextFrame, "IDS_Global_NextFrame", "Forward One Frame");
    Tip(m_pBtnLastFrame, "IDS_Global_LastFrame", "Backward One Frame");
    TipEither(m_pBtnSyncPlay, in.bSyncPlay, "IDS_MainWnd_SyncPlayCancel", "Cancel Synchronous Play",
              "IDS_MainWnd_SyncPlay", "Synchronous Play");
    TipEither(m_pBtnMute, in.bMute, "IDS_MainWnd_MuteOff", "Cancel Mute", "IDS_MainWnd_MuteOn", "Mute");
    Tip(m_pBtnLayout, "IDS_PlayWnd_PlayWndLayout", "Layout");
    return true;
}

// "Volume: 50%": the percent sign is the text's own.
bool CZentravoDlg::ApplyVolumeTip()
{
    if (!m_pSliderSound)
        return false;
    // The last percent sign has no digit after it, so arg leaves it alone. Both values go in with
    // one call, so a mark inside the translated word is not filled by the number.
    m_pSliderSound->setToolTip(QStringLiteral("%1: %2%").arg(Text("IDS_Global_SoundVolume", "Volume"),
                                                             QString::number(m_nVolume)));
    return true;
}

bool CZentravoDlg::ApplyLabelFonts()
{
    if (!m_pLabelFrameNum)
        return false;
    // The playlist heading, play state and file name take the language's family; title, times and
    // frame number stay in Arial whatever the language.
    const QString strFamily = CLanguageParser::CurrentLanguageTypeStr();
    const QString strArial = QStringLiteral("Arial");
    m_pLabelTitle->SetFontCfg(QColor(208, 211, 222, 255), strArial, 14, true);
    m_pLabelPlaylist->SetFontCfg(QColor(206, 207, 208, 255), strFamily, 12, true);
    m_pLabelPlayedTime->SetFontCfg(QColor(163, 167, 169, 255), strArial, 10, false);
    m_pLabelTotalTime->SetFontCfg(QColor(163, 167, 169, 255), strArial, 10, false);
    m_pLabelPlayState->SetFontCfg(QColor(141, 147, 150, 255), strFamily, 12, false);
    m_pLabelFileName->SetFontCfg(QColor(141, 147, 150, 255), strFamily, 12, false);
    m_pLabelFrameNum->SetFontCfg(QColor(88, 99, 104, 255), strArial, 12, false);
    return true;
}

void CZentravoDlg::ReTranslateAll()
{
    CLanguageParser* pParser = CLanguageParser::GetInstance();
    if (!pParser)
        return;
    // Has to come before everything below, or the old language's texts and font family would be
    // applied again.
    pParser->LoadStringFile(m_stPlayerConfig.stPlayerCfg.stCommonCfg.nLanguage);
    ApplyLabelFonts();
    // The window title goes through Qt's translator, which returns the source text when it has no
    // entry, while the title label gets fixed text.
    setWindowTitle(QCoreApplication::translate("pThis", "Zentravo"));
    if (m_pLabelTitle)
        m_pLabelTitle->setText(QStringLiteral("Zentravo"));
    if (m_pLabelPlaylist)
        m_pLabelPlaylist->setText(Text("IDS_Global_Playlist", "Playlist"));
    ReTranslateUI();
    // Needed on its own because ApplyStateTexts does not touch the slider's tip.
    ApplyVolumeTip();
    ReTranslateMenus();
    ApplyMenuFonts();
    // The objects from here on may not have been made yet, so each is tested and skipped when
    // null.
    if (m_pToolsMenu)
        m_pToolsMenu->ReTranslate();
    if (m_pPlayWndLayoutMenu)
        m_pPlayWndLayoutMenu->ReTranslate();
    ReTranslateSyncPlayDlgs();
    if (m_pPlayerSetDlg)
        m_pPlayerSetDlg->ReTranslateClientUI(m_pPlayerSetDlg);
    if (m_pWatermarkDlg)
        m_pWatermarkDlg->ReTranslateClientUI(m_pWatermarkDlg);
    if (m_pDlgShow)
        m_pDlgShow->ReTranslate();
    if (m_pPlaylist)
        m_pPlaylist->ReTranslate();
    if (m_pPlayListSearchBar)
        m_pPlayListSearchBar->ReTranslate();
    if (m_pSliderTips)
        m_pSliderTips->ReTranslate();
}
