// The merge tool's only window: an ordered table of recordings, the output file and Start/Stop.
#pragma once

#include "CustomDialog.h"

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

    // The save dialog's answer as the output path: ".mp4" is added when no extension was typed.
    static QString CompleteSavePath(const QString& strPath);
    static QString FormatFileSize(qint64 nSize);
    // Whether two paths name the same existing file (same device and inode).
    static bool IsSameFile(const QString& strPath1, const QString& strPath2);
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
    bool ReTranslate();
    void UnInit();
    void RefreshMergeList();
    void RemoveRow(int nRow);
    QTableWidgetItem* TakeTableItem(QString strText);
    void MoveRow(int nFrom, int nInsertAt, int nRemoveAt, int nSelect, bool bSelectFirst);
    bool StartMerge();
    void StopMerge();
    void KillStopTimer();
    void SetControlsEnabled(bool bOn);
    bool HasEnoughDiskSpace(QString strPath);
    void ResetStatusIcons();
    void SetStatusIcon(QLabel* pLabel, const char* pszPicture, const char* pszTipKey,
                       const QString& strTipDefault);
    void SetMergeCaption(bool bStart);
    int ShowMessage(const char* pszKey, const QString& strDefault, int nType);

    QWidget* m_pMainWidget;
    QWidget* m_pBottomWidget;
    SkinMergeButton* m_pBtnAddFile;
    CSkinButton* m_pBtnImportList;
    CSkinButton* m_pBtnDelFile;
    CSkinButton* m_pBtnUp;
    CSkinButton* m_pBtnDown;
    QTableWidget* m_pFileTable;
    TextLabel* m_pLabelOutputSetting;
    TextLabel* m_pLabelFormat;
    TextLabel* m_pLabelSavePath;
    QMergeLineEditEx* m_pEditSavePath;
    StretchSkinButton* m_pBtnDirSelect;
    CSkinButton* m_pBtnDirOpen;
    CSkinButton* m_pBtnMerge;
    QVBoxLayout* m_pClientLayout;
    QVBoxLayout* m_pMainLayout;
    QHBoxLayout* m_pBtnsLayout;
    QVBoxLayout* m_pOutputLayout;
    QHBoxLayout* m_pSavePathLayout;
    QHBoxLayout* m_pBottomLayout;
    QList<QTableWidgetItem*> m_listRecycledItems;
    QList<QTableWidgetItem*> m_listValidItems;
    QList<QLabel*> m_listValidStatusLabels;
    CSplicorProThread* m_pProThread;
    bool m_bHasInvalidFile;
    quint64 m_nTotalFileSize;
    bool m_bMerging;
    bool m_bStopRequested;
    TextLabel* m_pLabelStatus;
    QHBoxLayout* m_pStatusLayout;
    int m_nLanguage;
    int m_nTimerId;
    int m_nStopTimerId;
    QStringList m_listAddedPaths;
    int m_nValidFileCount;
    QString m_strSavePath;
    QString m_strLastOpenDir;
    QString m_strLastSaveDir;
    bool m_bExitRequested;
    bool m_bProbing;         // the files being added are opened on their own thread
    bool m_bExitAfterProbe;  // a close came while they were
};
