// The player's settings dialog: General, Capture and HotKey pages over its own working record.
#pragma once

#include "CustomDialog.h"
#include "PlayerSetDlgCfg.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class CHotKeyEdit;
class CSkinButton;
class QCheckBoxEx;
class QComboBoxEx;
class QDoubleSpinBoxEx;
class QLineEditEx;
class QRadioButtonEx;
class TextLabel;

// The owner fills a PlayerSetDlgCfg (FromPlayerCfg), hands it over with SetPlayerSetting and runs
// the dialog; on ApplyPlayerSetting (Apply and OK) it reads GetPlayerSetting back (ToPlayerCfg)
// and applies the top mode itself. Cancel applies nothing. Hot keys reach GetPlayerSetting as soon
// as a field commits one; everything else only through Apply.
class CPlayerSetDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstPlayerSetDlg;

public:
    explicit CPlayerSetDlg(QWidget* parent);
    ~CPlayerSetDlg() override;

    // Every set-up step, then the General page; false when a step failed (missing skin images
    // leave the dialog working but plain).
    bool Init();
    bool UnInit();
    // 2 Capture, 3 HotKey, anything else General. Returns 0.
    int ShowPage(int nPage);
    bool SetPlayerSetting(const PlayerSetDlgCfg* pCfg);
    bool GetPlayerSetting(PlayerSetDlgCfg* pCfg);

    // The record the owner hands over: its top mode and player settings (the language stays out).
    static PlayerSetDlgCfg FromPlayerCfg(const PlayerCfg& stCfg, int nTopMode);
    // The settings read back into the player's own (the top mode is the owner's to apply).
    static void ToPlayerCfg(const PlayerSetDlgCfg& stDlgCfg, PlayerCfg* pCfg);

    // Set-up steps, in the order Init runs them (widgets in PlayerSetDlgPages.cpp).
    bool SetupClientUI(QWidget* pClient);
    bool InitCtrls();
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool ReTranslateClientUI(QWidget* pUnused);

    // The folder chooser; a test puts its own here.
    std::function<QString(QWidget*, QString, QString)> m_fnBrowseDirectory;

signals:
    bool ApplyPlayerSetting();

public slots:
    bool On_OK() override;
    bool On_Cancel() override;
    bool On_Apply() override;
    bool On_ShowPage(QAbstractButton* pBtn);
    bool On_BrowserCapPicFolder();
    bool On_ResetCommon();
    bool On_ResetCapPic();
    bool On_ResetHotKeys();
    bool On_NewHotKey(CHotKeyEdit* pThis, int nNewKey, int nOldKey);
    bool On_ConCapModeChanged(int nMode);

private:
    // One hot key: its field and caption, its code in the record, its caption text and place.
    struct HotKeyRow
    {
        CHotKeyEdit* CPlayerSetDlg::*pField;
        TextLabel* CPlayerSetDlg::*pCaption;
        int HotKeysCfg::*pCode;
        const char* pszFieldName;
        const char* pszCaptionName;
        const char* pszKey;
        const char* pszFallback;
        bool bRightColumn;
        int nY;
    };
    static const HotKeyRow s_aHotKeyRows[18];

    // SetupClientUI creates the HotKey page's Restore button last of all its controls.
    bool IsBuilt() const { return m_pBtnResetHotKeys != nullptr; }
    bool SetupPageHead(QWidget* pClient);
    bool SetupCommonPage();
    bool SetupCapPicPage();
    bool SetupHotKeysPage();
    void ShowCommonSetting(const PlayerSetDlgCfg& stCfg);
    void ShowCapPicSetting(const CapPicCfg& stCfg);
    void ReTranslatePageButtons(const QString& strFamily);
    void ReTranslateCaptions(const QString& strFamily);
    void ReTranslateInputs(const QString& strFamily);
    void FillConCapModes();

    PlayerSetDlgCfg m_stPlayerSetDlgCfg;
    QButtonGroup* m_pBtnGroupPages = nullptr;
    QButtonGroup* m_pBtnGroupTopMode = nullptr;

    // Head and body.
    QVBoxLayout* m_pClientLayout = nullptr;   // "verticalLayout"
    QWidget* m_pConfigPageHead = nullptr;
    QHBoxLayout* m_pHeadLayout = nullptr;     // "horizontalLayout_3"
    CSkinButton* m_pBtnCommonConfig = nullptr;
    CSkinButton* m_pBtnCapPic = nullptr;
    CSkinButton* m_pBtnHotKeys = nullptr;
    QWidget* m_pConfigPageBody = nullptr;
    QVBoxLayout* m_pBodyLayout = nullptr;     // "verticalLayout_3"

    // General page.
    QWidget* m_pCommonConfigPage = nullptr;
    TextLabel* m_pLabelTopMode = nullptr;
    QRadioButtonEx* m_pRadioPlayTop = nullptr;
    QRadioButtonEx* m_pRadioNeverTop = nullptr;
    QRadioButtonEx* m_pRadioAlwaysTop = nullptr;
    QCheckBoxEx* m_pCheckExitSavePlaylistFiles = nullptr;
    QCheckBoxEx* m_pCheckExitSavePlayProgress = nullptr;
    QCheckBoxEx* m_pCheckAutoShowGuide = nullptr;
    QCheckBoxEx* m_pCheckAutoAddSimilarFiles = nullptr;
    CSkinButton* m_pBtnResetCommon = nullptr;

    // Capture page.
    QWidget* m_pCapPicPage = nullptr;
    TextLabel* m_pLabelOutputType = nullptr;
    TextLabel* m_pLabelSaveType = nullptr;
    QComboBoxEx* m_pComboCapSaveType = nullptr;
    TextLabel* m_pLabelSaveFolder = nullptr;
    QLineEditEx* m_pEditCapSaveFolder = nullptr;
    CSkinButton* m_pBtnCapSaveFolder = nullptr;
    TextLabel* m_pLabelConCapSet = nullptr;
    TextLabel* m_pLabelConCapMode = nullptr;
    QComboBoxEx* m_pComboConCapMode = nullptr;
    TextLabel* m_pLabelConCapSpace = nullptr;
    QDoubleSpinBoxEx* m_pSpinConCapGap = nullptr;
    TextLabel* m_pLabelConCapUnit = nullptr;
    TextLabel* m_pLabelConCapMaxNum = nullptr;
    QDoubleSpinBoxEx* m_pSpinConCapMaxNum = nullptr;
    CSkinButton* m_pBtnResetCapPic = nullptr;

    // HotKey page.
    QScrollArea* m_pHotKeysPage = nullptr;
    QWidget* m_pHotKeysContainer = nullptr;
    TextLabel* m_pLabelOpenFiles = nullptr;
    TextLabel* m_pLabelOpenFolder = nullptr;
    TextLabel* m_pLabelOpenURL = nullptr;
    TextLabel* m_pLabelPlayOrPause = nullptr;
    TextLabel* m_pLabelStop = nullptr;
    TextLabel* m_pLabelNextFrame = nullptr;
    TextLabel* m_pLabelLastFrame = nullptr;
    TextLabel* m_pLabelFast = nullptr;
    TextLabel* m_pLabelSlow = nullptr;
    TextLabel* m_pLabelRestoreSpeed = nullptr;
    TextLabel* m_pLabelSoundUp = nullptr;
    TextLabel* m_pLabelSoundDown = nullptr;
    TextLabel* m_pLabelGoToStart = nullptr;
    TextLabel* m_pLabelGoToEnd = nullptr;
    TextLabel* m_pLabelCapPic = nullptr;
    TextLabel* m_pLabelFullScreen = nullptr;
    TextLabel* m_pLabelExit = nullptr;
    TextLabel* m_pLabelRepeatAB = nullptr;
    CHotKeyEdit* m_pHotKey_OpenFiles = nullptr;
    CHotKeyEdit* m_pHotKey_OpenFolder = nullptr;
    CHotKeyEdit* m_pHotKey_OpenURL = nullptr;
    CHotKeyEdit* m_pHotKey_PlayOrPause = nullptr;
    CHotKeyEdit* m_pHotKey_Stop = nullptr;
    CHotKeyEdit* m_pHotKey_FrameForward = nullptr;
    CHotKeyEdit* m_pHotKey_FrameBackward = nullptr;
    CHotKeyEdit* m_pHotKey_Fast = nullptr;
    CHotKeyEdit* m_pHotKey_Slow = nullptr;
    CHotKeyEdit* m_pHotKey_RestoreSpeed = nullptr;
    CHotKeyEdit* m_pHotKey_VolumeUp = nullptr;
    CHotKeyEdit* m_pHotKey_VolumeDown = nullptr;
    CHotKeyEdit* m_pHotKey_GoToBegin = nullptr;
    CHotKeyEdit* m_pHotKey_GoToEnd = nullptr;
    CHotKeyEdit* m_pHotKey_CapPic = nullptr;
    CHotKeyEdit* m_pHotKey_FullScreen = nullptr;
    CHotKeyEdit* m_pHotKey_Exit = nullptr;
    CHotKeyEdit* m_pHotKey_RepeatAB = nullptr;
    CSkinButton* m_pBtnResetHotKeys = nullptr;
};
