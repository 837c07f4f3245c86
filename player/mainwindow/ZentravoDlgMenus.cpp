// The main window's six pop-up menus and the texts of its menus and actions.
#include "ZentravoDlg.h"

#include "LanguageParser.h"
#include "StyledWidgets.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>

#include <initializer_list>
#include <vector>

namespace {

// One row of the title table in ReTranslateMenus. A row owns nothing: the menu is a child of the
// window, and the two strings are literals that outlive the table.
struct MenuText
{
    // Dereferenced without a null test when the titles are set, so a row may only name a menu that
    // InitMenus has made.
    QMenu* pMenu;
    const char* pszKey;
    const char* pszFallback;
};

// The same kind of row for an action. It is a type of its own because a menu takes its text
// through setTitle and an action through setText.
struct ActionText
{
    QAction* pAction;
    const char* pszKey;
    const char* pszFallback;
};

// Looks up the text for a key in the current language. The result of FindString is not examined:
// whatever it leaves in strText is returned, and the fallback is handed to it for a key without a
// text. For the key IDS_Global_Stop that fallback is "Stop".
QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    // The fallback is decoded as UTF-8 whatever the system's locale, so a literal with characters
    // beyond ASCII must be stored as UTF-8.
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

// Puts existing actions into one group. The list holds copies of the pointers, so the actions must
// have been made before the call. Grouping checks none of them: even an exclusive group starts
// without a mark until one of its actions is checked.
void FillGroup(QActionGroup* pGroup, bool bExclusive, std::initializer_list<QAction*> actions)
{
    // In an exclusive group, checking one action unchecks the one checked before, and a click on
    // the checked action does not clear it. Without exclusivity each checkable action toggles on
    // its own.
    pGroup->setExclusive(bExclusive);
    // An action belongs to one group at a time; adding it to a second would take it out of the
    // first. That is why the lists passed by InitMenus do not overlap.
    for (QAction* pAction : actions)
        pGroup->addAction(pAction);
}

}  // namespace

// Builds everything in dependent steps: menus, actions and groups first, then the menu trees, then
// the group members, since the later steps use the pointers set by the earlier ones. It is meant
// to run once per window; a second run would overwrite the members while the first set lived on as
// children of the window. The entries have no text until ReTranslateMenus runs. No shortcuts are
// set here, because hot keys are matched in On_KeyPressEvent.
void CZentravoDlg::InitMenus()
{
    // The loop goes over the addresses of the members, so that each new menu is stored in the
    // member itself; a loop over plain pointers would only change copies. The window is the parent
    // and deletes the menus, as addMenu does not pass ownership to the menu above.
    for (QMenu** ppMenu : {&m_pMenuMain, &m_pMenuOpen, &m_pMenuLanguage, &m_pMenuPlaylist, &m_pMenuPlaylistDel,
                           &m_pMenuPlayMode, &m_pMenuPlayWnd, &m_pMenuPlayWndPrecent, &m_pMenuTopDisplay,
                           &m_pMenuPlayControl, &m_pMenuThrowFrame, &m_pMenuMotionFlow, &m_pMenuImageControl,
                           &m_pMenuImageScale, &m_pMenuImgRotate, &m_pMenuIVS, &m_pMenuLayout})
        *ppMenu = new QMenuEx(this);
    // The pointer is taken by reference for the same reason: the caller's member has to receive
    // the new action.
    auto newAction = [this](QAction*& pAction, bool bCheckable) {
        pAction = new QAction(this);
        pAction->setCheckable(bCheckable);
    };
    // Plain commands, which carry no check mark. The four picture sizes are among them: they
    // resize the window once and are not shown as a lasting state.
    for (QAction** ppAction :
         {&m_pActionOpenFiles, &m_pActionOpenFolder, &m_pActionOpenURL, &m_pActionSetting, &m_pActionUserManual,
          &m_pActionAbout, &m_pActionPlayOrPause, &m_pActionDelSelFiles, &m_pActionClearInvalidFiles,
          &m_pActionClearPlaylist, &m_pActionOpenCurFileFolder, &m_pActionInputKey, &m_pActionStop,
          &m_pActionTimeStampLocate, &m_pActionFrameLocate, &m_pActionGlobalTimeLocate, &m_pActionFrameForward,
          &m_pActionFrameBackward, &m_pActionFast, &m_pActionSlow, &m_pActionRestoreCommonSpeed,
          &m_pActionGoToBegin, &m_pActionGoToEnd, &m_pActionColorAdjust, &m_pActionWatermark,
          &m_pActionDoubleSize, &m_pActionNormalSize, &m_pActionHalfSize, &m_pActionQuarterSize,
          &m_pActionCapPic, &m_pActionCut, &m_pActionConvert, &m_pActionMerge, &m_pActionFileInfo})
        newAction(*ppAction, false);
    // Actions that show a state. A click flips the mark of an ungrouped one, such as full screen
    // or mute, before its triggered signal goes out, so the mark alone does not prove that the
    // command succeeded.
    for (QAction** ppAction :
         {&m_pActionLangEnglish, &m_pActionLangChinese, &m_pActionSinglePlay, &m_pActionListPlay,
          &m_pActionSingleRepeat, &m_pActionListRepeat, &m_pActionFullScreen, &m_pActionPlayTop,
          &m_pActionNeverTop, &m_pActionAlwaysTop, &m_pActionReversePlay, &m_pActionNoThrow, &m_pActionThrowB1,
          &m_pActionThrowB2, &m_pActionNoMotionFlow, &m_pActionMotionFlowCPU, &m_pActionMotionFlowGPU,
          &m_pActionABRepeat, &m_pActionMute, &m_pActionTurn0, &m_pActionTurnLeft90, &m_pActionTurnRight90,
          &m_pActionTurn180, &m_pActionIVSAnaIntelData, &m_pActionIVSMD, &m_pActionIVSAddPos,
          &m_pActionRatioOriginal, &m_pActionRatio4_3, &m_pActionRatio16_9, &m_pActionRatioCovered,
          &m_pActionLayout1, &m_pActionLayout4, &m_pActionLayout9, &m_pActionLayout16, &m_pActionConCapPic,
          &m_pActionPartZoom})
        newAction(*ppAction, true);
    // The groups also belong to the window. They do not own the actions put into them, so deleting
    // a group leaves its actions alive.
    for (QActionGroup** ppGroup : {&m_pActionGroupLanguage, &m_pActionGroupPlayMode, &m_pActionGroupPlayWndPrecent,
                                   &m_pActionGroupTopMode, &m_pActionGroupImageScale, &m_pActionGroupLayout,
                                   &m_pActionGroupThrowFrame, &m_pActionGroupMotionFlow, &m_pActionGroupImgRotate,
                                   &m_pActionGroupIVS})
        *ppGroup = new QActionGroup(this);

    // The main menu.
    m_pMenuMain->addMenu(m_pMenuOpen);
    // The submenu was attached while still empty. The main menu refers to the menu object itself,
    // so entries added afterwards appear in it all the same.
    m_pMenuOpen->addAction(m_pActionOpenFiles);
    m_pMenuOpen->addAction(m_pActionOpenFolder);
    m_pMenuOpen->addAction(m_pActionOpenURL);
    m_pMenuMain->addMenu(m_pMenuLanguage);
    m_pMenuLanguage->addAction(m_pActionLangEnglish);
    m_pMenuLanguage->addAction(m_pActionLangChinese);
    m_pMenuMain->addAction(m_pActionSetting);
    m_pMenuMain->addAction(m_pActionUserManual);
    m_pMenuMain->addAction(m_pActionAbout);

    // The playlist's context menu and its delete menu share their actions.
    m_pMenuPlaylist->addAction(m_pActionPlayOrPause);
    // Entries appear in the order they are added, so moving a statement, separators included,
    // moves the entry on screen.
    m_pMenuPlaylist->addSeparator();
    m_pMenuPlaylist->addAction(m_pActionDelSelFiles);
    m_pMenuPlaylist->addAction(m_pActionClearInvalidFiles);
    m_pMenuPlaylist->addAction(m_pActionClearPlaylist);
    m_pMenuPlaylist->addSeparator();
    m_pMenuPlaylist->addAction(m_pActionOpenCurFileFolder);
    m_pMenuPlaylist->addSeparator();
    m_pMenuPlaylist->addAction(m_pActionInputKey);
    // These are the same action objects as in the context menu, not copies: disabling or renaming
    // one shows in both menus, and one connection serves both.
    m_pMenuPlaylistDel->addAction(m_pActionDelSelFiles);
    m_pMenuPlaylistDel->addAction(m_pActionClearInvalidFiles);
    m_pMenuPlaylistDel->addAction(m_pActionClearPlaylist);

    // Filled once here and attached further down as a submenu of the play window's menu, so the
    // marks agree wherever it opens.
    m_pMenuPlayMode->addAction(m_pActionSinglePlay);
    m_pMenuPlayMode->addAction(m_pActionListPlay);
    m_pMenuPlayMode->addAction(m_pActionSingleRepeat);
    m_pMenuPlayMode->addAction(m_pActionListRepeat);

    // The play window's context menu.
    QMenu* pWnd = m_pMenuPlayWnd;
    pWnd->addSeparator();
    pWnd->addAction(m_pActionFullScreen);
    pWnd->addSeparator();
    pWnd->addMenu(m_pMenuTopDisplay);
    m_pMenuTopDisplay->addAction(m_pActionPlayTop);
    m_pMenuTopDisplay->addAction(m_pActionNeverTop);
    m_pMenuTopDisplay->addAction(m_pActionAlwaysTop);
    pWnd->addMenu(m_pMenuPlayControl);
    QMenu* pCtrl = m_pMenuPlayControl;
    // Also an entry of the playlist's context menu. Any change of its text or enabled state
    // therefore shows in both places.
    pCtrl->addAction(m_pActionPlayOrPause);
    pCtrl->addAction(m_pActionStop);
    pCtrl->addSeparator();
    // The list sets the order on screen. Reverse play is the one checkable action in it; the
    // others are single commands.
    for (QAction* pAction : {m_pActionReversePlay, m_pActionTimeStampLocate, m_pActionFrameLocate,
                             m_pActionGlobalTimeLocate, m_pActionFrameForward, m_pActionFrameBackward, m_pActionFast,
                             m_pActionSlow, m_pActionRestoreCommonSpeed, m_pActionGoToBegin, m_pActionGoToEnd})
        pCtrl->addAction(pAction);
    pCtrl->addSeparator();
    pCtrl->addMenu(m_pMenuThrowFrame);
    m_pMenuThrowFrame->addAction(m_pActionNoThrow);
    m_pMenuThrowFrame->addAction(m_pActionThrowB1);
    m_pMenuThrowFrame->addAction(m_pActionThrowB2);
    pCtrl->addMenu(m_pMenuMotionFlow);
    m_pMenuMotionFlow->addAction(m_pActionNoMotionFlow);
    m_pMenuMotionFlow->addAction(m_pActionMotionFlowCPU);
    m_pMenuMotionFlow->addAction(m_pActionMotionFlowGPU);
    pCtrl->addSeparator();
    pCtrl->addAction(m_pActionABRepeat);
    pWnd->addMenu(m_pMenuPlayMode);
    pWnd->addAction(m_pActionMute);
    pWnd->addMenu(m_pMenuImageControl);
    m_pMenuImageControl->addMenu(m_pMenuImgRotate);
    for (QAction* pAction : {m_pActionTurn0, m_pActionTurnLeft90, m_pActionTurnRight90, m_pActionTurn180})
        m_pMenuImgRotate->addAction(pAction);
    m_pMenuImageControl->addSeparator();
    m_pMenuImageControl->addAction(m_pActionColorAdjust);
    m_pMenuImageControl->addSeparator();
    m_pMenuImageControl->addAction(m_pActionWatermark);
    m_pMenuImageControl->addMenu(m_pMenuIVS);
    for (QAction* pAction : {m_pActionIVSAnaIntelData, m_pActionIVSMD, m_pActionIVSAddPos})
        m_pMenuIVS->addAction(pAction);
    pWnd->addMenu(m_pMenuImageScale);
    for (QAction* pAction : {m_pActionRatioOriginal, m_pActionRatio4_3, m_pActionRatio16_9, m_pActionRatioCovered})
        m_pMenuImageScale->addAction(pAction);
    // The window-size submenu sits below the aspect ratios, but its actions form a separate group,
    // so choosing a size leaves the ratio's mark alone.
    m_pMenuImageScale->addMenu(m_pMenuPlayWndPrecent);
    // On_SwitchPlayWndPrecentMode recognises these by pointer, not by position, so their order
    // here is free. For a picture 640 wide, half size gives 640 * 1 / 2 = 320, to which the width
    // around the pane is added.
    for (QAction* pAction : {m_pActionDoubleSize, m_pActionNormalSize, m_pActionHalfSize, m_pActionQuarterSize})
        m_pMenuPlayWndPrecent->addAction(pAction);
    pWnd->addSeparator();
    pWnd->addMenu(m_pMenuLayout);
    // On_SwitchLayoutMode likewise compares pointers: m_pActionLayout9 leads to
    // On_ChangePlayWndNum(9). A further layout needs an action, a branch there, and a pane count
    // that the play area accepts.
    for (QAction* pAction : {m_pActionLayout1, m_pActionLayout4, m_pActionLayout9, m_pActionLayout16})
        m_pMenuLayout->addAction(pAction);
    pWnd->addSeparator();
    pWnd->addAction(m_pActionCapPic);
    pWnd->addAction(m_pActionConCapPic);
    pWnd->addAction(m_pActionPartZoom);
    pWnd->addSeparator();
    pWnd->addAction(m_pActionCut);
    pWnd->addAction(m_pActionConvert);
    pWnd->addAction(m_pActionMerge);
    pWnd->addSeparator();
    // Shared with the main menu, where the same action was added above.
    pWnd->addAction(m_pActionSetting);
    pWnd->addAction(m_pActionFileInfo);

    FillGroup(m_pActionGroupLanguage, true, {m_pActionLangEnglish, m_pActionLangChinese});
    FillGroup(m_pActionGroupPlayMode, true,
              {m_pActionSinglePlay, m_pActionListPlay, m_pActionSingleRepeat, m_pActionListRepeat});
    // These actions are not checkable, so exclusivity would have nothing to act on. The group
    // still gathers them behind one triggered signal that carries the chosen action.
    FillGroup(m_pActionGroupPlayWndPrecent, false,
              {m_pActionDoubleSize, m_pActionNormalSize, m_pActionHalfSize, m_pActionQuarterSize});
    // Exclusive, as the window keeps a single stay-on-top mode in m_nTopMode.
    FillGroup(m_pActionGroupTopMode, true, {m_pActionPlayTop, m_pActionNeverTop, m_pActionAlwaysTop});
    FillGroup(m_pActionGroupImageScale, true,
              {m_pActionRatioOriginal, m_pActionRatio4_3, m_pActionRatio16_9, m_pActionRatioCovered});
    FillGroup(m_pActionGroupLayout, true, {m_pActionLayout1, m_pActionLayout4, m_pActionLayout9, m_pActionLayout16});
    FillGroup(m_pActionGroupThrowFrame, true, {m_pActionNoThrow, m_pActionThrowB1, m_pActionThrowB2});
    FillGroup(m_pActionGroupMotionFlow, true, {m_pActionNoMotionFlow, m_pActionMotionFlowCPU, m_pActionMotionFlowGPU});
    FillGroup(m_pActionGroupImgRotate, true,
              {m_pActionTurn0, m_pActionTurnLeft90, m_pActionTurnRight90, m_pActionTurn180});
    // Not exclusive, unlike the other checkable groups: the three overlays can be marked in any
    // combination.
    FillGroup(m_pActionGroupIVS, false, {m_pActionIVSAnaIntelData, m_pActionIVSMD, m_pActionIVSAddPos});
}

// Sets each text again from the current language, so it has to run after InitMenus and once more
// after a change of language. It alters texts only; marks, enabled states and the menu structure
// stay as they are.
void CZentravoDlg::ReTranslateMenus()
{
    // One pointer stands for the whole set, because InitMenus makes all menus and actions in one
    // go. Before that there is nothing to name, and the call does nothing.
    if (!m_pMenuOpen)
        return;
    // The main menu, the playlist's two menus and the play window's menu have no row: InitMenus
    // attaches none of them as a submenu, so no entry would show their title. The keys must match
    // the language data letter for letter, odd spellings included.
    const MenuText aMenus[] = {
        {m_pMenuOpen, "IDS_Global_Open", "Open"},
        {m_pMenuLanguage, "IDS_MainWnd_Language", "Language"},
        {m_pMenuPlayMode, "IDS_MainWnd_PlayMode", "Play Mode"},
        {m_pMenuTopDisplay, "IDS_MainWnd_TopDiaplay", "Display on Top"},
        {m_pMenuPlayControl, "IDS_Global_PlayControl", "Play Control"},
        {m_pMenuThrowFrame, "IDS_MainWnd_ThrowFrame", "Throw frame"},
        {m_pMenuMotionFlow, "IDS_MainWnd_MotionFlow", "Motion flow"},
        {m_pMenuImageControl, "IDS_PlaySetDlg_ImageControl", "Image Control"},
        {m_pMenuImgRotate, "IDS_MainWnd_ImgTurn", "Image rotate angle"},
        {m_pMenuIVS, "IDS_Global_IVS", "VCA Info"},
        {m_pMenuImageScale, "IDS_MainWnd_WHRatio", "Aspect ratio"},
        {m_pMenuPlayWndPrecent, "IDS_MainWnd_PlayWndPrecent", "Play windows precent"},
        {m_pMenuLayout, "IDS_PlayWnd_PlayWndLayout", "Layout"},
    };
    // A submenu's title is also the text of its entry in the menu above, so this renames that
    // entry too.
    for (const MenuText& menu : aMenus)
        menu.pMenu->setTitle(Text(menu.pszKey, menu.pszFallback));
    // Each action made in InitMenus has a row here. A new action needs one as well, or its entry
    // stays blank. The table is built anew on each call from the members; a static one would keep
    // the pointers of the first window that used it.
    const ActionText aActions[] = {
        {m_pActionOpenFiles, "IDS_Global_OpenFile", "Open File"},
        {m_pActionOpenFolder, "IDS_Global_OpenFolder", "Open Folder"},
        {m_pActionOpenURL, "IDS_Global_OpenURL", "Open URL"},
        {m_pActionLangEnglish, "IDS_MainWnd_LangEnglish", "English"},
        {m_pActionLangChinese, "IDS_MainWnd_LangChinese_SI", "Simplified Chinese"},
        {m_pActionSetting, "IDS_Global_Setting", "Setting"},
        {m_pActionUserManual, "IDS_Global_UserManual", "User Manual"},
        {m_pActionAbout, "IDS_Global_About", "About"},
        {m_pActionPlayOrPause, "IDS_Global_PlayOrPause", "Play/Pause"},
        {m_pActionDelSelFiles, "IDS_MainWnd_DelFileInPlaylist", "Delete the Selected File"},
        {m_pActionClearInvalidFiles, "IDS_MainWnd_RemoveInvalidFiles", "Remove invalid files"},
        {m_pActionClearPlaylist, "IDS_MainWnd_ClearPlaylist", "Clear the Playlist"},
        {m_pActionOpenCurFileFolder, "IDS_MainWnd_OpenFolderOfFile", "Open folder of file"},
        {m_pActionInputKey, "IDS_MainWnd_SetSecret", "Enter Key"},
        {m_pActionSinglePlay, "IDS_MainWnd_SinglePlay", "Single Play"},
        {m_pActionListPlay, "IDS_MainWnd_ListPlay", "Playlist Order"},
        {m_pActionSingleRepeat, "IDS_MainWnd_SingleRepeat", "Loop Single File"},
        {m_pActionListRepeat, "IDS_MainWnd_ListRepeat", "Loop Playlist"},
        {m_pActionFullScreen, "IDS_MainWnd_FullScreen", "Full Screen"},
        {m_pActionPlayTop, "IDS_MainWnd_PlayTop", "Only When Playing"},
        {m_pActionNeverTop, "IDS_MainWnd_NeverTop", "Never"},
        {m_pActionAlwaysTop, "IDS_MainWnd_AlwaysTop", "Always"},
        {m_pActionStop, "IDS_Global_Stop", "Stop"},
        {m_pActionReversePlay, "IDS_Global_BackPlay", "Reverse Play"},
        {m_pActionTimeStampLocate, "IDS_PlaySetDlg_TimeStampLocate", "Locate Time Stamp"},
        {m_pActionFrameLocate, "IDS_PlaySetDlg_FrameLocate", "Locate Frame"},
        {m_pActionGlobalTimeLocate, "IDS_PlaySetDlg_GlobalTimeLocate", "Locate Global Time"},
        {m_pActionFrameForward, "IDS_Global_NextFrame", "Forward One Frame"},
        {m_pActionFrameBackward, "IDS_Global_LastFrame", "Backward One Frame"},
        {m_pActionFast, "IDS_Global_SpeedUp", "Fast Forward"},
        {m_pActionSlow, "IDS_Global_SpeedDown", "Slow Forward"},
        {m_pActionRestoreCommonSpeed, "IDS_Global_RestoreCommonSpeed", "Restore Common Speed"},
        {m_pActionGoToBegin, "IDS_Global_GotoStart", "Back to the Opening"},
        {m_pActionGoToEnd, "IDS_Global_GotoEnd", "Go to End"},
        {m_pActionNoThrow, "IDS_PlaySetDlg_DonotThrowB", "Don't drop frame"},
        {m_pActionThrowB1, "IDS_PlaySetDlg_ThrowB1", "Drop 1 frame"},
        {m_pActionThrowB2, "IDS_PlaySetDlg_ThrowB2", "Drop 2 frame"},
        {m_pActionNoMotionFlow, "IDS_MainWnd_MotionFlow_No", "No motion flow"},
        {m_pActionMotionFlowCPU, "IDS_MainWnd_MotionFlow_CPU", "CPU motion flow"},
        {m_pActionMotionFlowGPU, "IDS_MainWnd_MotionFlow_GPU", "GPU motion flow"},
        {m_pActionABRepeat, "IDS_MainWnd_ABRepeat", "A-B repeat"},
        {m_pActionMute, "IDS_Global_Mute", "Mute"},
        {m_pActionTurn0, "IDS_MainWnd_Turn0", "Turn 0"},
        {m_pActionTurnLeft90, "IDS_MainWnd_TurnLeft90", "Turn left 90"},
        {m_pActionTurnRight90, "IDS_MainWnd_TurnRight90", "Turn right 90"},
        {m_pActionTurn180, "IDS_MainWnd_Turn180", "Turn 180"},
        {m_pActionColorAdjust, "IDS_PlaySetDlg_ColorAdjust", "Color Adjustment"},
        {m_pActionWatermark, "IDS_Global_Watermark", "Watermark"},
        {m_pActionIVSAnaIntelData, "IDS_IVS_AnaIntelData", "Intelligent Analysis"},
        {m_pActionIVSMD, "IDS_IVS_MD", "Move Detect"},
        {m_pActionIVSAddPos, "IDS_IVS_AddPos", "POS add"},
        {m_pActionRatioOriginal, "IDS_MainWnd_WHRatio_Original", "Original size"},
        {m_pActionRatio4_3, "IDS_MainWnd_WHRatio_4_3", "4:3"},
        {m_pActionRatio16_9, "IDS_MainWnd_WHRatio_16_9", "16:9"},
        {m_pActionRatioCovered, "IDS_MainWnd_WHRatio_Covered", "Covered window"},
        {m_pActionDoubleSize, "IDS_Global_DoubleSize", "2x"},
        {m_pActionNormalSize, "IDS_Global_NormalSize", "Original Size"},
        {m_pActionHalfSize, "IDS_Global_HalfSize", "1/2 Size"},
        {m_pActionQuarterSize, "IDS_Global_QuarterSize", "1/4 Size"},
        {m_pActionLayout1, "IDS_PlayWnd_1PlayWnd", "1 window"},
        {m_pActionLayout4, "IDS_PlayWnd_4PlayWnd", "4 window"},
        {m_pActionLayout9, "IDS_PlayWnd_9PlayWnd", "9 window"},
        {m_pActionLayout16, "IDS_PlayWnd_16PlayWnd", "16 window"},
        {m_pActionCapPic, "IDS_Global_Capture", "Capture"},
        {m_pActionConCapPic, "IDS_Global_ContinuousCapture", "Continuous Capture"},
        {m_pActionPartZoom, "IDS_Global_Part", "Partial Zoom"},
        {m_pActionCut, "IDS_Global_Cut", "Cut"},
        {m_pActionConvert, "IDS_Global_Convert", "Convert"},
        {m_pActionMerge, "IDS_Global_Merge", "Merge"},
        {m_pActionFileInfo, "IDS_Global_FileInfo", "File Information"},
    };
    // The text is passed on unchanged, so a single & in a translation would be taken as the mark
    // of a mnemonic and not be displayed.
    for (const ActionText& action : aActions)
        action.pAction->setText(Text(action.pszKey, action.pszFallback));
}

// Gives all the menus the font of the current language. Like the texts, it has to be applied again
// when the language changes, since the menus keep the font they were given.
void CZentravoDlg::ApplyMenuFonts()
{
    // Protects the loop below, which dereferences each menu, when the call comes before InitMenus.
    if (!m_pMenuMain)
        return;
    // The language's string serves as the font family; then follow the point size, the weight and
    // no italics.
    const QFont font(CLanguageParser::CurrentLanguageTypeStr(), 10, 50, false);
    // Each menu is set by itself, submenus included: a menu is a window of its own, and by default
    // a window does not take over its parent's font. A menu added to InitMenus must be added here
    // too.
    for (QMenu* pMenu : {m_pMenuMain, m_pMenuOpen, m_pMenuLanguage, m_pMenuPlaylist, m_pMenuPlaylistDel,
                         m_pMenuPlayMode, m_pMenuPlayWnd, m_pMenuPlayWndPrecent, m_pMenuTopDisplay,
                         m_pMenuPlayControl, m_pMenuThrowFrame, m_pMenuMotionFlow, m_pMenuImageControl,
                         m_pMenuImageScale, m_pMenuImgRotate, m_pMenuIVS, m_pMenuLayout})
        pMenu->setFont(font);
}
