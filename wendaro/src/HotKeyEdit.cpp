/*
 * Shows and records one keyboard shortcut in a read-only line edit whose key events are caught by
 * an event filter. Each press rebuilds a candidate code and text from scratch; the release of a
 * key that is no modifier offers a changed candidate through Sig_NewHotKey and then stores it as
 * the saved pair. A receiver that finds a conflict calls SetSaveKey during that signal to put the
 * saved pair back, so it has to be connected directly. m_nSavedKey goes with m_strSavedText,
 * m_nCurKey with the building and working texts.
 */
#include "HotKeyEdit.h"

#include "LanguageParser.h"
#include "StyledWidgets.h"

#include <QDebug>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimerEvent>
#include <QToolTip>

namespace {

// These are the values of Qt's modifier flags, so a code is modifier bits plus key and can go
// straight into QKeySequence: Ctrl+A is 0x04000000 + 0x41 = 0x04000041.
const int c_nCtrlBit = 0x04000000;
const int c_nAltBit = 0x08000000;
const int c_nShiftBit = 0x02000000;
const int c_nHintMs = 3000;
// X11 and Wayland report xkb key codes, which are the keyboard's scan codes plus 8.
const int c_nXkbKeycodeOffset = 8;

bool IsModifierKey(int nKey)
{
    return nKey == Qt::Key_Shift || nKey == Qt::Key_Alt || nKey == Qt::Key_Control;
}

} // namespace

CHotKeyEdit::CHotKeyEdit(QWidget* parent)
    : QWidget(parent)
    , m_pLineEdit(nullptr)
    , m_nSavedKey(0)
    , m_nCurKey(0)
    , m_nHintTimerId(0)
{
    resize(120, 20);
    m_pLineEdit = new QLineEditEx(this);
    m_pLineEdit->setText(QString());
    m_pLineEdit->setGeometry(0, 0, 120, 20);
    m_pLineEdit->setReadOnly(true);
    m_pLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pLineEdit->installEventFilter(this);
    setObjectName("QLineEditEx");
    setStyleSheet("#QLineEditEx{ background-color: rgb(0, 28, 39);}");
}

CHotKeyEdit::~CHotKeyEdit()
{
}

// Sets the saved, current and displayed state together, so a release without a new press sees no
// change and sends no signal.
bool CHotKeyEdit::SetKey(int nKey)
{
    m_nSavedKey = nKey;
    m_nCurKey = nKey;
    m_strSavedText = QKeySequence(nKey).toString(QKeySequence::NativeText);
    m_strBuildingText = m_strSavedText;
    m_strWorkingText = m_strSavedText;
    if (m_pLineEdit != nullptr) {
        m_pLineEdit->setText(m_strSavedText);
    }
    return true;
}

int CHotKeyEdit::GetKey()
{
    return m_nSavedKey;
}

int CHotKeyEdit::GetCurKey()
{
    return m_nCurKey;
}

bool CHotKeyEdit::SetSaveKey()
{
    // With the working text equal to the saved one, the rest of OnKeyRelease stores the old key
    // again when this runs inside Sig_NewHotKey.
    m_nCurKey = m_nSavedKey;
    m_strWorkingText = m_strSavedText;
    m_strBuildingText = m_strSavedText;
    if (m_pLineEdit != nullptr) {
        m_pLineEdit->setText(m_strWorkingText);
    }
    QString strTip;
    CLanguageParser::FindString("IDS_PlaySetDlg_HotKeyConflict", strTip, "Hotkey conflicted.");
    ShowTip(strTip, true);
    return true;
}

bool CHotKeyEdit::SetFontCfg(QColor colour, QString strFamily, int nSize, bool bBold)
{
    Q_UNUSED(colour);
    if (m_pLineEdit == nullptr) {
        return false;
    }
    // 75 and 50 are QFont::Bold and QFont::Normal on Qt's weight scale from 0 to 99.
    m_pLineEdit->setFont(QFont(strFamily, nSize, bBold ? 75 : 50, false));
    return true;
}

bool CHotKeyEdit::GetShiftChar(int nScanCode, char& ch)
{
    // Scan codes 2 to 10 are the digits 1 to 9 in row order, so 4 gives '1' + 2 = '3'; the 0 key
    // sits after 9 and has code 11.
    if (nScanCode >= 2 && nScanCode <= 10) {
        ch = char('1' + (nScanCode - 2));
        return true;
    }
    if (nScanCode == 11) {
        ch = '0';
        return true;
    }
    return false;
}

bool CHotKeyEdit::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Returning true keeps the event from the line edit, so its text changes only through setText.
    if (pEvent->type() == QEvent::KeyPress) {
        OnKeyPress(static_cast<QKeyEvent*>(pEvent));
        return true;
    }
    if (pEvent->type() == QEvent::KeyRelease) {
        OnKeyRelease(static_cast<QKeyEvent*>(pEvent));
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CHotKeyEdit::timerEvent(QTimerEvent* pEvent)
{
    if (m_nHintTimerId == 0 || pEvent->timerId() != m_nHintTimerId) {
        return;
    }
    QToolTip::hideText();
    // startTimer repeats until it is killed, so this makes the hint timer fire once.
    killTimer(m_nHintTimerId);
    m_nHintTimerId = 0;
}

void CHotKeyEdit::ShowTip(const QString& strText, bool bTimed)
{
    const QPoint ptTip = mapToGlobal(m_pLineEdit != nullptr ? m_pLineEdit->pos() : QPoint(0, 0));
    QToolTip::showText(ptTip, strText, this);
    if (!bTimed) {
        return;
    }
    // Without this the older timer would run on with its id lost, and timerEvent would never kill
    // it.
    if (m_nHintTimerId != 0) {
        killTimer(m_nHintTimerId);
    }
    m_nHintTimerId = startTimer(c_nHintMs);
}

void CHotKeyEdit::OnKeyPress(QKeyEvent* pEvent)
{
    qDebug("evKey->key()=0x%x; evKey->modifiers()=0x%x; evKey->text()=%s; evKey->nativeModifiers()=0x%x; "
           "evKey->count()=%d; evKey->nativeVirtualKey()=0x%x",
           unsigned(pEvent->key()), unsigned(pEvent->modifiers()), qPrintable(pEvent->text()),
           unsigned(pEvent->nativeModifiers()), pEvent->count(), unsigned(pEvent->nativeVirtualKey()));

    m_nCurKey = 0;
    m_strBuildingText.clear();

    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    if (modifiers & Qt::ControlModifier) {
        m_strBuildingText += "Ctrl+";
        m_nCurKey += c_nCtrlBit;
    }
    if (modifiers & Qt::AltModifier) {
        m_strBuildingText += "Alt+";
        m_nCurKey += c_nAltBit;
    }
    if (modifiers & Qt::ShiftModifier) {
        m_strBuildingText += "Shift+";
        m_nCurKey += c_nShiftBit;
    }

    const int nKey = pEvent->key();
    // A modifier's own key code is added as well; releasing that modifier resets the code to the
    // saved one.
    m_nCurKey += nKey;

    if (!IsModifierKey(nKey)) {
        switch (nKey) {
        case Qt::Key_Return: m_strBuildingText += "Return"; break;
        case Qt::Key_Space: m_strBuildingText += "Space"; break;
        case Qt::Key_Escape: m_strBuildingText += "Esc"; break;
        case Qt::Key_Home: m_strBuildingText += "Home"; break;
        case Qt::Key_End: m_strBuildingText += "End"; break;
        case Qt::Key_Insert: m_strBuildingText += "Ins"; break;
        case Qt::Key_Delete: m_strBuildingText += "Del"; break;
        case Qt::Key_PageUp: m_strBuildingText += "PageUp"; break;
        case Qt::Key_PageDown: m_strBuildingText += "PageDown"; break;
        case Qt::Key_Left: m_strBuildingText += "Left"; break;
        case Qt::Key_Right: m_strBuildingText += "Right"; break;
        case Qt::Key_Up: m_strBuildingText += "Up"; break;
        case Qt::Key_Down: m_strBuildingText += "Down"; break;
        // Backspace clears the shortcut at once, saved pair included. The release then finds both
        // texts empty and equal and returns without Sig_NewHotKey.
        case Qt::Key_Backspace:
            m_nSavedKey = 0;
            m_nCurKey = 0;
            m_strSavedText.clear();
            m_strBuildingText.clear();
            if (m_pLineEdit != nullptr) {
                m_pLineEdit->setText(QString());
            }
            break;
        default:
            if (nKey >= Qt::Key_A && nKey <= Qt::Key_Z) {
                m_strBuildingText += QChar(nKey);
            } else if (nKey >= Qt::Key_0 && nKey <= Qt::Key_9) {
                if (m_strBuildingText.isEmpty()) {
                    // A single digit would steal plain typing in every window.
                    m_strBuildingText = m_strSavedText;
                    m_nCurKey = m_nSavedKey;
                    QString strTip;
                    CLanguageParser::FindString("IDS_HotKeyEdit_Number", strTip, "Can't define a single number");
                    ShowTip(strTip, false);
                } else {
                    m_strBuildingText += QChar(nKey);
                }
            } else if (nKey >= Qt::Key_F1 && nKey <= Qt::Key_F35) {
                // Key_F1 to Key_F35 are consecutive, so Key_F5 gives 4 + 1 = 5 and the text "F5".
                m_strBuildingText += QString("F%1").arg(nKey - Qt::Key_F1 + 1);
            } else {
                // A shifted digit arrives as its symbol, which depends on the layout; the key's
                // position on the digit row names it instead. The code keeps the symbol's key.
                char ch = 0;
                if (GetShiftChar(int(pEvent->nativeScanCode()) - c_nXkbKeycodeOffset, ch)) {
                    // The 1 key has xkb code 10, so 10 - 8 = 2 gives '1'. Where Shift with that
                    // key types '!', the text is "Shift+1" and the code 0x02000021.
                    m_strBuildingText += QChar(ch);
                } else {
                    // Taking over the saved pair makes the release look unchanged, so a refused
                    // key is never offered.
                    m_strBuildingText = m_strSavedText;
                    m_nCurKey = m_nSavedKey;
                    QString strTip;
                    CLanguageParser::FindString("IDS_HotKeyEdit_UnSupport", strTip, "Does not support hotkey");
                    ShowTip(strTip, true);
                }
            }
            break;
        }
    }

    m_strWorkingText = m_strBuildingText;
}

void CHotKeyEdit::OnKeyRelease(QKeyEvent* pEvent)
{
    // Letting go of a modifier before the key drops the candidate: both texts and the code return
    // to the saved pair, and the key's later release finds nothing changed.
    if (IsModifierKey(pEvent->key())) {
        if (m_pLineEdit != nullptr) {
            m_pLineEdit->setText(m_strSavedText);
        }
        m_nCurKey = m_nSavedKey;
        m_strWorkingText = m_strSavedText;
        m_strBuildingText = m_strSavedText;
        return;
    }
    if (m_strWorkingText == m_strSavedText) {
        return;
    }
    if (m_strWorkingText.isEmpty()) {
        m_strSavedText.clear();
        m_nSavedKey = 0;
        m_nCurKey = 0;
        if (m_pLineEdit != nullptr) {
            m_pLineEdit->setText(m_strSavedText);
        }
        return;
    }

    emit Sig_NewHotKey(this, m_nCurKey, m_nSavedKey);

    // A receiver may have called SetSaveKey: everything below reads the texts as they are now.
    if (m_strWorkingText.endsWith('+')) {
        // The text holds modifiers without a key, such as "Ctrl+", which is no shortcut.
        m_strWorkingText = m_strSavedText;
        m_strBuildingText = m_strSavedText;
        m_nCurKey = m_nSavedKey;
        if (m_pLineEdit != nullptr) {
            m_pLineEdit->setText(m_strWorkingText);
        }
        return;
    }
    m_strSavedText = m_strWorkingText;
    m_nSavedKey = m_nCurKey;
    m_strBuildingText = m_strSavedText;
    if (m_pLineEdit != nullptr) {
        m_pLineEdit->setText(m_strWorkingText);
    }
}
