// The merge tool's only window: an ordered table of recordings, the output file and Start/Stop.
#pragma once

#include "CustomDialog.h"
#include "FileChooser.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class QTimerEvent;
class QVBoxLayout;
class CSkinButton;
class StretchSkinButton;
class TextLabel;
class SkinMergeButton;
class QMergeLineEditEx;
class CSplicorProThread;

// One row of the merge table, kept by value under Qt::UserRole of the row's File Name item.
struct JOINTRA_INFO
{
    bool bValid;              // the playback engine opened the file when it was probed
    unsigned int nFileTime;   // whole seconds; 0 when not valid
    quint64 nFileSize;        // bytes
    QString strFilePath;      // the path as it was added, any length
    QLabel* pStatusLabel;     // the row's status icon
    int nRow;                 // row index written by the last refresh
};
Q_DECLARE_METATYPE(JOINTRA_INFO)

class CJointraDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstJointraDlg;

public:
    explicit CJointraDlg(QWidget* parent = nullptr);
    ~CJointraDlg() override;

    bool Init(bool bHasLanguage, int nLanguage);
    bool LoadGlobalConfig();
    void AddMergeFiles(QStringList listFiles);

    static QString FormatFileSize(qint64 nSize);
    // How many rows, from the top, the progress poll shows as merged at a percent.
    static int CompletedRowCount(int nPercent, int nValidFileCount);

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc ends up here; it takes the same way as the exit button.
    void reject() override;

public slots:
    void OnBtnAddFileClicked();
    void OnBtnImportListClicked();
    void OnBtnDelFileClicked();
    void OnBtnUpClicked();
    void OnBtnDownClicked();
    void OnBtnDirSelectClicked();
    void OnBtnDirOpenClicked();
    void OnBtnMergeClicked();
    void OnProThreadFinished(bool bState);
    bool IsSelectOneItem();
    bool On_Exit() override;

private:
    bool SetupClientUI();
    void BuildButtonBar();
    void BuildFileTable();
    void BuildOutputArea();
    void BuildBottomBar();
    bool ConnectWidgets();
    bool ReTranslate();
    void UnInit();
    void RefreshMergeList();
    void RemoveRow(int nRow);
    QTableWidgetItem* TakeTableItem(QString strText);
    void MoveRow(int nFrom, int nInsertAt, int nRemoveAt, int nSelect, bool bSelectFirst);
    bool StartMerge();
    void StopMerge();
    void SetControlsEnabled(bool bOn);
    bool HasEnoughDiskSpace(QString strPath);
    bool IsOutputAnInput(const QString& strSavePath) const;
    void ShowMergeResult(bool bState);
    void ResetStatusIcons();
    void SetStatusIcon(QLabel* pLabel, const char* pszPicture, const char* pszTipKey,
                       const QString& strTipDefault);
    void SetMergeCaption(bool bStart);
    int ShowMessage(const char* pszKey, const QString& strDefault, int nType);

    QWidget* m_pMainWidget = nullptr;
    QWidget* m_pBottomWidget = nullptr;
    SkinMergeButton* m_pBtnAddFile = nullptr;
    CSkinButton* m_pBtnImportList = nullptr;
    CSkinButton* m_pBtnDelFile = nullptr;
    CSkinButton* m_pBtnUp = nullptr;
    CSkinButton* m_pBtnDown = nullptr;
    QTableWidget* m_pFileTable = nullptr;
    TextLabel* m_pLabelOutputSetting = nullptr;
    TextLabel* m_pLabelFormat = nullptr;
    TextLabel* m_pLabelSavePath = nullptr;
    QMergeLineEditEx* m_pEditSavePath = nullptr;
    StretchSkinButton* m_pBtnDirSelect = nullptr;
    CSkinButton* m_pBtnDirOpen = nullptr;
    CSkinButton* m_pBtnMerge = nullptr;
    QVBoxLayout* m_pClientLayout = nullptr;
    QVBoxLayout* m_pMainLayout = nullptr;
    QHBoxLayout* m_pBtnsLayout = nullptr;
    QVBoxLayout* m_pOutputLayout = nullptr;
    QHBoxLayout* m_pSavePathLayout = nullptr;
    QHBoxLayout* m_pBottomLayout = nullptr;
    QList<QTableWidgetItem*> m_listRecycledItems;
    QList<QTableWidgetItem*> m_listValidItems;
    QList<QLabel*> m_listValidStatusLabels;
    CSplicorProThread* m_pProThread = nullptr;
    bool m_bHasInvalidFile = false;
    quint64 m_nTotalFileSize = 0;
    bool m_bMerging = false;
    bool m_bStopRequested = false;
    TextLabel* m_pLabelStatus = nullptr;
    QHBoxLayout* m_pStatusLayout = nullptr;
    int m_nLanguage = 0;
    int m_nTimerId = 0;
    QStringList m_listAddedPaths;
    int m_nValidFileCount = 0;
    QString m_strSavePath;
    QString m_strLastOpenDir;
    QString m_strLastSaveDir;
    bool m_bExitRequested = false;
    bool m_bProbing = false;         // the files being added are opened on their own thread
    bool m_bExitAfterProbe = false;  // a close came while they were
    bool m_bQuestionOpen = false;    // the quit question is up
    int m_nPendingResult = -1;       // a merge result that waits for it (1 success, 0 failure)

public:
    // The file choosers; a test puts its own answers here.
    FileOpenChooser m_fnChooseOpenFiles = CFileChooser::OpenFiles;
    FileSaveChooser m_fnChooseSaveFile = CFileChooser::SaveFile;
};
