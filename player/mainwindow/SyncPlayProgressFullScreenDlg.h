// The synchronised-playback bar of full-screen mode: a centred box with play/pause and exit over
// the time ruler at scale 1, shaped so that the top strip beside the box lets the picture through.
#pragma once

#include "SyncRulerDlg.h"

class CSkinButton;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

class SyncPlayProgressFullScreenDlg : public CSyncRulerDlg
{
    Q_OBJECT
public:
    static constexpr int BAR_HEIGHT = 115;
    static constexpr int TITLE_HEIGHT = 45;

    explicit SyncPlayProgressFullScreenDlg(QWidget* pParent);
    ~SyncPlayProgressFullScreenDlg() override;

    bool SetMainDlg(CSyncPlayHost* pMainDlg);
    bool Init();
    bool ConnectSignals();
    void ReTranslate();
    bool UpdateWindowMask();

    // Where the bar stands when slid in and out, at the bottom of the screen that shows the play
    // area (not of the primary screen: the full-screen window may be on any of them).
    bool GetSlideGeometry(QWidget* pPlayArea, QRect* pShown, QRect* pHidden) const;
    // Puts the bar slid in on the play area's screen and shows it.
    bool ShowOnScreenOf(QWidget* pPlayArea);

    CSkinButton* PlayPauseButton() const { return m_pBtnPlayPause; }
    CSkinButton* ExitButton() const { return m_pBtnExitSync; }
    QScrollArea* RowsArea() const { return m_pScrollAreaTimes; }

signals:
    void Sig_CancelSyncPlay();
    // Pause or resume every synchronised window; the main window answers at once (direct).
    void Sig_PlayOrPause();

public slots:
    bool On_VScrollBarValueChange(int nValue);
    bool On_VScrollBarSliderRelease();
    bool On_PlayOrPause();
    bool On_ExitSyncPlay();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void OnSetTaken() override;

private:
    bool SetupUI(QDialog* pDlg);
    void InitStyles();
    void ShowPlayState();

    QVBoxLayout* m_pVerticalLayout = nullptr;
    QHBoxLayout* m_pTitleLayout = nullptr;
    QHBoxLayout* m_pBtnsLayout = nullptr;
    QHBoxLayout* m_pRulerLayout = nullptr;
    QSpacerItem* m_pBtnsSpacer = nullptr;
    QWidget* m_pTitleBarContainer = nullptr;
    QWidget* m_pBtnsContainer = nullptr;
    CSkinButton* m_pBtnPlayPause = nullptr;
    CSkinButton* m_pBtnExitSync = nullptr;
    QWidget* m_pScrollAreaRulerContainer = nullptr;
    QLabel* m_pLabelSpace = nullptr;
};
