// Snipvel's only window: preview one recording, choose a section in whole seconds on the ruler and
// clip it into a new file through the clip engine on a worker thread.
#pragma once

#include "CustomDialog.h"
#include "CutFileThread.h"
#include "DravixQen.h"

#include <QString>

#include <atomic>

class QCloseEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QResizeEvent;
class QShowEvent;
class QSpacerItem;
class QTimerEvent;
class QVBoxLayout;
class CSkinButton;
class CutAdjustBar;
class QProgressBarEx;
class TextLabel;

// Which control bar SwitchCtrlBar shows.
enum CtrlBarType
{
    CTRL_BAR_BEFORE = 0,  // editing
    CTRL_BAR_CUTTING = 1, // a clip runs
    CTRL_BAR_AFTER = 2    // the result
};

// What Sig_CutFinish carries; the worker sends only CUT_RESULT_SUCC and CUT_RESULT_FAIL.
enum CutResult
{
    CUT_RESULT_CREATE_FILE_FAIL = 0,
    CUT_RESULT_ALLOC_MEM_FAIL = 1,
    CUT_RESULT_READ_FILE_FAIL = 2,
    CUT_RESULT_WRITE_FILE_FAIL = 3,
    CUT_RESULT_SUCC = 4,
    CUT_RESULT_FAIL = 5
};

class CSnipvelDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstSnipvelDlg;

public:
    explicit CSnipvelDlg(QWidget* parent);
    ~CSnipvelDlg() override;

    bool Init(bool bHasLang, int nLang);
    bool SetupClientUI(QWidget* parent);
    bool ReTranslate(QWidget* parent);
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SwitchCtrlBar(int nType);
    static QString FormatTime(quint32 nSeconds);
    bool UnInit();
    bool LoadGlobalConfig();

    bool OpenSrcFile(QString path);
    // Runs on the worker thread.
    bool DoCut();

    // Whether two paths name one existing file (same device and inode), however they are written.
    static bool IsSameFile(const QString& strPath1, const QString& strPath2);
    // The clip's output size estimated from the source's size and the section's share of its length.
    static quint64 EstimateOutputSize(quint64 nSrcSize, quint32 nSectionSeconds, quint32 nFileSeconds);
    // The clip may start only when more bytes are free than the estimate.
    static bool IsSpaceEnough(quint64 nFreeBytes, quint64 nEstimate) { return nFreeBytes > nEstimate; }

signals:
    bool Sig_CutFinish(int nErr);

public slots:
    bool On_Exit() override;
    bool On_TrimLastSecond();
    bool On_TrimNextSecond();
    bool On_Preview();
    bool On_CutBtnClick();
    bool On_Stop();
    bool On_CutFinish(int nErr);
    bool On_BrowseSrcFilePath();
    bool On_BrowseDstFilePath();
    bool On_OpenDstFileFolder();
    bool On_CutSuccOK();
    bool On_DecCallBack();
    bool On_CutProgressChangeValue(bool bBeginOrEnd, int nValue);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Esc and the window manager's close take the exit button's way: a running clip is stopped
    // and waited for before the window goes.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    int ShowMessage(const char* pszKey, const QString& strDefault);
    bool SetPreviewCaption(bool bPlaying);
    void KillTimerId(int& nTimerId);

    int m_nLanguage;
    void* m_hClipEngine;
    quint32 m_nBeginTime;
    quint32 m_nEndTime;
    int m_nPreviewTimerId;
    int m_nProgressTimerId;
    QString m_strSrcFilePath;
    QString m_strDstFilePath;
    CCutFileThread m_CutFileThread;
    std::atomic<bool> m_bStopCut;
    QString m_strLastSrcFolder;
    QString m_strLastDstFolder;
    CDravixQen m_PreviewPlayer;
    bool m_bFirstFrameShown;
    bool m_bExiting;

    QVBoxLayout* m_pClientVLayout;
    QWidget* m_pDisplayWnd;
    QHBoxLayout* m_pDisplayWndHLayout;
    QWidget* m_pStartPageContainer;
    QVBoxLayout* m_pStartPageVLayout;
    QSpacerItem* m_pStartPageTopSpacer;
    QWidget* m_pStartIconContainer;
    QHBoxLayout* m_pStartIconHLayout;
    QSpacerItem* m_pStartIconLeftSpacer;
    QLabel* m_pStartIcon;
    QSpacerItem* m_pStartIconRightSpacer;
    QWidget* m_pOpenFileBtnContainer;
    QHBoxLayout* m_pOpenFileBtnHLayout;
    QSpacerItem* m_pOpenFileLeftSpacer;
    CSkinButton* m_pBtnStartOpenFile;
    QSpacerItem* m_pOpenFileRightSpacer;
    QSpacerItem* m_pStartPageBottomSpacer;

    QWidget* m_pCtrlBarContainer_Brfore;
    QVBoxLayout* m_pBeforeVLayout;
    QWidget* m_pProgressContainer;
    QHBoxLayout* m_pProgressHLayout;
    TextLabel* m_pLabelBeginTime;
    CutAdjustBar* m_pRulerContainer;
    TextLabel* m_pLabelEndTime;
    QWidget* m_pTrimContainer;
    QHBoxLayout* m_pTrimHLayout;
    CSkinButton* m_pBtnTrimLastSecond;
    TextLabel* m_pLabelTrim;
    CSkinButton* m_pBtnTrimNextSecond;
    QSpacerItem* m_pTrimSpacer;
    CSkinButton* m_pBtnPreview;
    CSkinButton* m_pBtnSave;
    QLabel* m_pLabelSplitLine;
    QWidget* m_pReadyWidgetContainer;
    QHBoxLayout* m_pReadyHLayout;
    QWidget* m_pSrcFileInfoContainer;
    QGridLayout* m_pSrcFileInfoGridLayout;
    TextLabel* m_pLabelBeforeName;
    TextLabel* m_pLabelBeforeFileName;
    CSkinButton* m_pBtnSrcPathBrowse;
    TextLabel* m_pLabelBeforeTime;
    TextLabel* m_pLabelBeforeFileTime;
    QSpacerItem* m_pReadySpacer;
    TextLabel* m_pLabelDst;
    QLineEdit* m_pEditDstFilePath;
    CSkinButton* m_pBtnDstPathBrowse;

    QWidget* m_pCtrlBarContainer_Cutting;
    QGridLayout* m_pCuttingGridLayout;
    TextLabel* m_pLabelCutting;
    QProgressBarEx* m_pProgressCutting;
    CSkinButton* m_pBtnStopCutting;
    TextLabel* m_pLabelCuttingName;
    TextLabel* m_pLabelCuttingFileName;
    TextLabel* m_pLabelCuttingTime;
    TextLabel* m_pLabelCuttingFileTime;

    QWidget* m_pCtrlBarContainer_After;
    QGridLayout* m_pCutAfterGridLayout;
    QSpacerItem* m_pCutAfterLeftSpacer;
    QSpacerItem* m_pCutAfterRightSpacer;
    QWidget* m_pCutSuccInfoContainer;
    QHBoxLayout* m_pCutAfterSuccInfoHLayout;
    QLabel* m_pLabelCutSuccessIcon;
    TextLabel* m_pLabelCutSuccessText;
    QSpacerItem* m_pCutSuccInfoSpacer;
    CSkinButton* m_pBtnOpenDstFolder;
    CSkinButton* m_pBtnCutOK;
};
