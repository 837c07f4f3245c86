// Test helpers for the modal dialogs and message boxes of the widget library, shared by the
// library's own tests and the tools' tests.
#pragma once

#include "MessageBox.h"
#include "TextLabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs f on the modal dialog once it is up; gives up (closing every window) after 5 s.
inline void WhenModal(std::function<void(QWidget*)> f, int nTries = 500)
{
    QTimer::singleShot(10, [f, nTries] {
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            f(pModal);
        } else if (nTries > 0) {
            WhenModal(f, nTries - 1);
        } else {
            QApplication::closeAllWindows();
        }
    });
}

// Answers every modal message box that opens, inside whatever event loop is running, and keeps
// the texts it saw in order.
class CBoxAnswerer : public QObject
{
public:
    CBoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Poll(); });
        m_timer.start();
    }

    // Boxes whose text contains one of these are answered with Cancel; all others with OK.
    QStringList m_listCancelTexts;
    QStringList m_listSeen;
    // Runs with the box still open (before it is answered).
    std::function<void(const QString&)> m_fnOnBox;
    // A box whose text contains m_strHoldText is left open (while boxes opened above it are
    // answered) until m_fnHoldUntil() is true or 60 s have passed; then it is answered.
    QString m_strHoldText;
    std::function<bool()> m_fnHoldUntil;
    // The texts in the order the boxes were answered.
    QStringList m_listAnswered;

    bool Saw(const QString& strText) const
    {
        for (const QString& strSeen : m_listSeen)
            if (strSeen.contains(strText))
                return true;
        return false;
    }

private:
    void Poll()
    {
        if (m_bBusy)
            return;
        QScopedValueRollback<bool> busy(m_bBusy, true);
        CustomMessageBox* pBox = qobject_cast<CustomMessageBox*>(QApplication::activeModalWidget());
        if (!pBox || !pBox->isVisible())
            return;
        QStringList listTexts;
        for (TextLabel* pLabel : pBox->findChildren<TextLabel*>())
            if (!pLabel->text().isEmpty())
                listTexts << pLabel->text();
        const QString strText = listTexts.join(" | ");
        if (!m_strHoldText.isEmpty() && strText.contains(m_strHoldText)) {
            if (pBox != m_pHeld) {
                m_pHeld = pBox;
                m_holdTimer.start();
                m_listSeen << strText;
                if (m_fnOnBox)
                    m_fnOnBox(strText);
            }
            if (m_fnHoldUntil && !m_fnHoldUntil() && m_holdTimer.elapsed() < 60000)
                return;
            m_pHeld = nullptr;
        } else {
            m_listSeen << strText;
            if (m_fnOnBox)
                m_fnOnBox(strText);
        }
        m_listAnswered << strText;
        bool bCancel = false;
        for (const QString& strCancel : m_listCancelTexts)
            if (strText.contains(strCancel))
                bCancel = true;
        if (bCancel)
            pBox->On_Cancel();
        else
            pBox->On_OK();
    }

    QTimer m_timer;
    bool m_bBusy = false;
    QWidget* m_pHeld = nullptr;
    QElapsedTimer m_holdTimer;
};
