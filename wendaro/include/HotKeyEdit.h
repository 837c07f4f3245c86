// The field in which the user defines a keyboard shortcut by pressing it.
#pragma once

#include "WendaroGlobal.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEditEx;
class QKeyEvent;

// A hot-key code is the Qt key code plus Qt's modifier bits for Ctrl (0x04000000), Alt
// (0x08000000) and Shift (0x02000000); 0 means no key.
class WENDARO_EXPORT CHotKeyEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CHotKeyEdit(QWidget* parent);
    virtual ~CHotKeyEdit();

    // Makes nKey the committed and the current key and shows its toolkit name. True.
    bool SetKey(int nKey);
    int GetKey();
    int GetCurKey();
    // Throws away the combination just entered, shows the saved key again and the tip
    // "Hotkey conflicted.". Called from a receiver of Sig_NewHotKey, it vetoes the change. True.
    bool SetSaveKey();
    // The line edit's font; the colour is not used. False when the line edit is missing.
    bool SetFontCfg(QColor colour, QString strFamily, int nSize, bool bBold);
    // Digit-row scan codes (2 -> '1' ... 10 -> '9', 11 -> '0') to their digit.
    static bool GetShiftChar(int nScanCode, char& ch);

signals:
    // At the release of a new combination, before it is committed.
    void Sig_NewHotKey(CHotKeyEdit* pThis, int nNewKey, int nOldKey);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;

private:
    void OnKeyPress(QKeyEvent* pEvent);
    void OnKeyRelease(QKeyEvent* pEvent);
    void ShowTip(const QString& strText, bool bTimed);

    QString m_strSavedText;
    QString m_strBuildingText;
    QString m_strWorkingText;
    QLineEditEx* m_pLineEdit;
    int m_nSavedKey;
    int m_nCurKey;
    int m_nHintTimerId;
};
