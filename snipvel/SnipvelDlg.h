// Snipvel's only window: preview one recording, choose a section in whole seconds on the ruler and
// clip it into a new file through the clip engine on a worker thread.
#pragma once

#include "CustomDialog.h"
#include "FileChooser.h"
#include "CutFileThread.h"
#include "DravixQen.h"

#include <QString>


// Joins a ruler, a preview player and a worker thread in one dialog that stays usable while a clip
// is written. SetupClientUI has to run before ReTranslate, InitBkgs and ConnectSignals, because
// all three need the widgets it creates; UnInit takes those widgets away again. Once connected, a
// change on the ruler reaches On_CutProgressChangeValue, and the worker's report reaches
// On_CutDone. Sig_CutFinish leads to On_CutFinish with a CutResult code. The GUI thread owns the
// widgets, so the worker talks to the window through signals.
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
    // Zero is a failure in this enum, so a result must be compared with CUT_RESULT_SUCC and not
    // tested as a boolean.
    CUT_RESULT_CREATE_FILE_FAIL = 0,
    CUT_RESULT_ALLOC_MEM_FAIL = 1,
    CUT_RESULT_READ_FILE_FAIL = 2,
    CUT_RESULT_WRITE_FILE_FAIL = 3,
    // The values match the rows of c_aCutResultTexts, where row 4 is the success text; a new code
    // needs a row at the same position.
    CUT_RESULT_SUCC = 4,
    CUT_RESULT_FAIL = 5
};

// InitBkgs and ConnectSignals call the CustomDialog versions themselves, so the base part of the
// window is handled in the same call.
class CSnipvelDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstSnipvelDlg;

public:
    explicit CSnipvelDlg(QWidget* parent);
    ~CSnipvelDlg() override;

    bool Init(bool bHasLang, int nLang);
    // Returns false for a null parent and builds nothing in that case.
    bool SetupClientUI(QWidget* parent);
    // Has to run before the other four builders: they add to the layout and the display widget
    // created here.
    void BuildDisplay(QWidget* parent);
    void BuildStartPage(QWidget* parent);
    void BuildEditBar(QWidget* parent);
    void BuildCuttingBar(QWidget* parent);
    void BuildResultBar(QWidget* parent);
    // Can run again whenever m_nLanguage changes. It returns false before changing a caption if a
    // widget is missing or the language's strings don't load.
    bool ReTranslate(QWidget* parent);
    bool InitBkgs() override;
    bool ConnectSignals() override;
    // nType takes a CtrlBarType value.
    bool SwitchCtrlBar(int nType);
    static QString FormatTime(quint32 nSeconds);
    // Deletes the client area and sets its pointers to null, after which SetupClientUI can build
    // it anew.
    bool UnInit();
    bool LoadGlobalConfig();

    bool OpenSrcFile(QString path);
    // The clip's output size estimated from the source's size and the section's share of its length.
    static quint64 EstimateOutputSize(quint64 nSrcSize, quint32 nSectionSeconds, quint32 nFileSeconds);
    // The clip may start only when more bytes are free than the estimate.
    static bool IsSpaceEnough(quint64 nFreeBytes, quint64 nEstimate) { return nFreeBytes > nEstimate; }

signals:
    // ConnectSignals ties this signal to On_CutFinish of the same window, so emitting it on the
    // GUI thread runs that slot before the emit returns.
    bool Sig_CutFinish(int nErr);

public slots:
    bool On_Exit() override;
    bool On_TrimLastSecond();
    bool On_TrimNextSecond();
    bool On_Preview();
    bool On_CutBtnClick();
    bool On_Stop();
    bool On_CutFinish(int nErr);
    // The worker's report (SPLICOR_OK, SPLICOR_ERR_*), on the GUI thread.
    bool On_CutDone(int nSplicorResult);
    // Serves two buttons: the large one on the start page and the small one beside the source
    // file's name.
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

public:
    // The file choosers; a test puts its own answers here.
    FileOpenChooser m_fnChooseOpenFile = CFileChooser::OpenFile;
    FileSaveChooser m_fnChooseSaveFile = CFileChooser::SaveFile;

private:
    int ShowMessage(const char* pszKey, const QString& strDefault);
    // Sets the button's text and its selected look together, so the two can't disagree.
    bool SetPreviewCaption(bool bPlaying);
    // The id is passed by reference, so the function can change the member it is given.
    void KillTimerId(int& nTimerId);

    // Passed to LoadStringFile by ReTranslate; changing it alone leaves the visible texts as they
    // are.
    int m_nLanguage = 0;
    void* m_hClipEngine = nullptr;
    quint32 m_nBeginTime = 0;
    quint32 m_nEndTime = 0;
    // Zero means no timer, as Qt's startTimer gives running timers other ids.
    int m_nPreviewTimerId = 0;
    int m_nProgressTimerId = 0;
    QString m_strSrcFilePath;
    QString m_strDstFilePath;
    // Held by value, so it is destroyed with the window. Qt aborts the program when a QThread
    // object is destroyed while its thread runs, which is why a clip has to be stopped and waited
    // for first.
    CCutFileThread m_CutFileThread;
    QString m_strLastSrcFolder;
    QString m_strLastDstFolder;
    // ReTranslate asks its state to choose between the Preview and Stop captions.
    CDravixQen m_PreviewPlayer;
    bool m_bFirstFrameShown = false;
    bool m_bExiting = false;

    // This pointer and the widget, layout and spacer pointers below it are null until
    // SetupClientUI and again after UnInit. The null checks in the other methods depend on that,
    // so a new member also needs its line in UnInit.
    QVBoxLayout* m_pClientVLayout = nullptr;
    QWidget* m_pDisplayWnd = nullptr;
    QHBoxLayout* m_pDisplayWndHLayout = nullptr;
    QWidget* m_pStartPageContainer = nullptr;
    QVBoxLayout* m_pStartPageVLayout = nullptr;
    QSpacerItem* m_pStartPageTopSpacer = nullptr;
    QWidget* m_pStartIconContainer = nullptr;
    QHBoxLayout* m_pStartIconHLayout = nullptr;
    QSpacerItem* m_pStartIconLeftSpacer = nullptr;
    QLabel* m_pStartIcon = nullptr;
    QSpacerItem* m_pStartIconRightSpacer = nullptr;
    QWidget* m_pOpenFileBtnContainer = nullptr;
    QHBoxLayout* m_pOpenFileBtnHLayout = nullptr;
    QSpacerItem* m_pOpenFileLeftSpacer = nullptr;
    CSkinButton* m_pBtnStartOpenFile = nullptr;
    QSpacerItem* m_pOpenFileRightSpacer = nullptr;
    QSpacerItem* m_pStartPageBottomSpacer = nullptr;

    // Parent of the editing controls; deleting it deletes them too.
    QWidget* m_pCtrlBarContainer_Brfore = nullptr;
    QVBoxLayout* m_pBeforeVLayout = nullptr;
    QWidget* m_pProgressContainer = nullptr;
    QHBoxLayout* m_pProgressHLayout = nullptr;
    TextLabel* m_pLabelBeginTime = nullptr;
    // Sends Sig_ChangeValue, the source of calls to On_CutProgressChangeValue.
    CutAdjustBar* m_pRulerContainer = nullptr;
    TextLabel* m_pLabelEndTime = nullptr;
    QWidget* m_pTrimContainer = nullptr;
    QHBoxLayout* m_pTrimHLayout = nullptr;
    CSkinButton* m_pBtnTrimLastSecond = nullptr;
    TextLabel* m_pLabelTrim = nullptr;
    CSkinButton* m_pBtnTrimNextSecond = nullptr;
    QSpacerItem* m_pTrimSpacer = nullptr;
    CSkinButton* m_pBtnPreview = nullptr;
    CSkinButton* m_pBtnSave = nullptr;
    QLabel* m_pLabelSplitLine = nullptr;
    QWidget* m_pReadyWidgetContainer = nullptr;
    QHBoxLayout* m_pReadyHLayout = nullptr;
    QWidget* m_pSrcFileInfoContainer = nullptr;
    QGridLayout* m_pSrcFileInfoGridLayout = nullptr;
    TextLabel* m_pLabelBeforeName = nullptr;
    TextLabel* m_pLabelBeforeFileName = nullptr;
    CSkinButton* m_pBtnSrcPathBrowse = nullptr;
    TextLabel* m_pLabelBeforeTime = nullptr;
    TextLabel* m_pLabelBeforeFileTime = nullptr;
    QSpacerItem* m_pReadySpacer = nullptr;
    TextLabel* m_pLabelDst = nullptr;
    QLineEdit* m_pEditDstFilePath = nullptr;
    CSkinButton* m_pBtnDstPathBrowse = nullptr;

    QWidget* m_pCtrlBarContainer_Cutting = nullptr;
    QGridLayout* m_pCuttingGridLayout = nullptr;
    TextLabel* m_pLabelCutting = nullptr;
    QProgressBarEx* m_pProgressCutting = nullptr;
    CSkinButton* m_pBtnStopCutting = nullptr;
    TextLabel* m_pLabelCuttingName = nullptr;
    TextLabel* m_pLabelCuttingFileName = nullptr;
    TextLabel* m_pLabelCuttingTime = nullptr;
    TextLabel* m_pLabelCuttingFileTime = nullptr;

    QWidget* m_pCtrlBarContainer_After = nullptr;
    QGridLayout* m_pCutAfterGridLayout = nullptr;
    QSpacerItem* m_pCutAfterLeftSpacer = nullptr;
    QSpacerItem* m_pCutAfterRightSpacer = nullptr;
    QWidget* m_pCutSuccInfoContainer = nullptr;
    QHBoxLayout* m_pCutAfterSuccInfoHLayout = nullptr;
    QLabel* m_pLabelCutSuccessIcon = nullptr;
    TextLabel* m_pLabelCutSuccessText = nullptr;
    QSpacerItem* m_pCutSuccInfoSpacer = nullptr;
    CSkinButton* m_pBtnOpenDstFolder = nullptr;
    CSkinButton* m_pBtnCutOK = nullptr;
};
