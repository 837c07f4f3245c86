// The decryption-key dialog: one masked key field per encrypted file, OK only when every key is
// present and fits the engine's 16 bytes.
#pragma once

#include "CustomDialog.h"

#include <QList>
#include <QMap>
#include <QString>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEditEx;
class QScrollArea;
class QVBoxLayout;
class CSkinButton;
class TextLabel;

// One row; the widgets belong to the dialog's items container, the record only points at them.
struct DecryptKeyItem
{
    TextLabel* pLabelFileName = nullptr;
    QLineEditEx* pEditKey = nullptr;
    CSkinButton* pBtnApplyAll = nullptr;
    QString strFilePath;
};

// Opener: Init(), SetFileKeyMap(map), resize(400, n > 6 ? 375 : 30 n + 185), exec(); on 1,
// GetFileKeyMap(map). Keys are held only while the dialog runs: the fields are wiped when it
// closes and the dialog's map when GetFileKeyMap hands it over or the dialog is destroyed.
class CGetDecryptKeyDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstGetDecryptKeyDlg;

public:
    // The engine takes at most this many bytes of key, in the form CGbText::ToBytes gives.
    static const int c_nMaxKeyBytes = 16;

    explicit CGetDecryptKeyDlg(QWidget* parent);
    ~CGetDecryptKeyDlg() override;

    bool Init();
    void SetFileKeyMap(const QMap<QString, QString>& map);
    void GetFileKeyMap(QMap<QString, QString>& map);

    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool SetupClientUI(QWidget* parent);
    bool ReTranslateClientUI(QWidget* parent);
    void RebuildItems();

    // 0 a usable key, 1 empty, 2 longer than the engine takes.
    static int CheckKey(const QString& strKey);

public slots:
    bool On_BtnApplyAllPressed(QAbstractButton* pBtn);
    bool On_OK() override;
    bool On_Cancel() override;

public:
    void done(int nResult) override;

private:
    void RemoveItems();
    bool PlaceItems(const QString& strFamily);
    void ShowWarning(const QString& strFamily);

    QMap<QString, QString> m_mapFileKey;
    QList<DecryptKeyItem> m_listItems;
    QVBoxLayout* m_pMainLayout = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pItemsContainer = nullptr;
    QButtonGroup* m_pBtnGroupApplyAll = nullptr;
    QWidget* m_pWarningContainer = nullptr;
    QHBoxLayout* m_pWarningLayout = nullptr;
    QLabel* m_pLabelLock = nullptr;
    TextLabel* m_pLabelWarning = nullptr;
};
