// The suite's message boxes on the skinned frame: a modal one and one process-wide non-modal one.
#pragma once

#include "WendaroGlobal.h"
#include "CustomDialog.h"

#include <QList>
#include <QString>

class QVBoxLayout;
class TextLabel;

// Buttons of a CustomMessageBox; any other value shows both, like MSGBOX_TYPE_OK_CANCEL.
enum MsgBoxType
{
    MSGBOX_TYPE_OK = 0,
    MSGBOX_TYPE_CANCEL = 1,
    MSGBOX_TYPE_OK_CANCEL = 2
};

class WENDARO_EXPORT CustomMessageBox : public CustomDialog
{
    Q_OBJECT
public:
    // Runs a modal 300 x 150 box: 1 after OK; 0 after Cancel, the close button or Escape.
    static int MsgBox(QWidget* parent, QString title, QString text, int nType);

    CustomMessageBox(QString title, QString text, QWidget* parent, int nType);
    virtual ~CustomMessageBox();

    bool Init();
    bool UnInit();
    bool SetupClientUI(QWidget* pClient);
    bool ReTranslateClientUI(QWidget* pClient);
    bool InitBkgs() override;
    bool ConnectSignals() override;

protected:
    QString m_strTitle;
    QString m_strText;
    int m_nType;
    QVBoxLayout* m_pClientLayout;
    TextLabel* m_pLabelText;
};

// One kept message of the non-modal box.
struct MsgInfo
{
    QString strTime; // local time of arrival, "hh:mm:ss"
    QString strText;
};

// A parentless box on top that shows the last three messages without blocking. It does not keep
// the program running once the other windows have closed.
class WENDARO_EXPORT NonModalMessageBox : public CustomDialog
{
    Q_OBJECT
public:
    // Adds the text (a hidden box starts afresh) and shows the box; 1, or 0 when it cannot be
    // created. The title is not used: the caption is always the "Information" text.
    static int MsgBox(QWidget* parent, QString title, QString text);
    // Created on the first call, without a parent; null when that fails.
    static NonModalMessageBox* Instance();

signals:
    bool Sig_UpdateMsgsView();

private slots:
    bool On_UpdateMsgsView();

private:
    explicit NonModalMessageBox(QWidget* parent = nullptr);
    virtual ~NonModalMessageBox();

    bool Init();
    bool UnInit();
    bool SetupClientUI(QWidget* pClient);
    bool ReTranslateClientUI(QWidget* pClient);
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool InsertMsgInfo(QString strTime, QString strText);
    bool ClearMsgInfo();

    QVBoxLayout* m_pClientLayout;
    TextLabel* m_pLabelMsgs[3];
    QList<MsgInfo> m_listMsgInfo;
    static NonModalMessageBox* m_pCustomMessageBox;
};
