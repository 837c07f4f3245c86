// The eighteen hot keys, Escape in full screen, and the volume the two volume keys step.
#include "ZentravoDlg.h"

#include "CustomSlider.h"
#include "DlgShow.h"
#include "LanguageParser.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QtGlobal>

#include <functional>

namespace {

QString Text(const char* pszKey, const char* pszFallback)
{
    QString strText;
    CLanguageParser::FindString(pszKey, strText, QString::fromUtf8(pszFallback));
    return strText;
}

}  // namespace

// Every key goes to the hot-key handling; the dialog's own Escape (which would close the window)
// is never reached.
void CZentravoDlg::keyPressEvent(QKeyEvent* event)
{
    On_KeyPressEvent(event);
}

bool CZentravoDlg::On_KeyPressEvent(QKeyEvent* pEvent)
{
    if (!pEvent)
        return true;
    if (pEvent->key() == Qt::Key_Escape && m_bFullScreen) {
        On_FullScreen();
        return true;
    }
    const int nCode = pEvent->key() + int(pEvent->modifiers());
    const HotKeysCfg& keys = m_stPlayerConfig.stPlayerCfg.stHotKeysCfg;
    // In this order: the first equal code acts. RepeatAB is asked before Exit.
    const struct { int nKey; std::function<void()> fnRun; } table[] = {
        {keys.nOpenFiles, [this]() { On_OpenFiles(); }},
        {keys.nOpenFolder, [this]() { On_OpenFolder(); }},
        {keys.nOpenURL, [this]() { On_OpenURL(); }},
        {keys.nPlayOrPause, [this]() { On_PlayOrPause(); }},
        {keys.nStop, [this]() { On_Stop(); }},
        {keys.nFrameForward, [this]() { On_FrameForward(); }},
        {keys.nFrameBackward, [this]() { On_FrameBackward(); }},
        {keys.nFast, [this]() { On_Fast(); }},
        {keys.nSlow, [this]() { On_Slow(); }},
        {keys.nRestoreSpeed, [this]() { On_RestoreCommonSpeed(); }},
        {keys.nVolumeUp, [this]() { StepVolume(true); }},
        {keys.nVolumeDown, [this]() { StepVolume(false); }},
        {keys.nGotoBegin, [this]() { On_GoToBegin(); }},
        {keys.nGotoEnd, [this]() { On_GoToEnd(); }},
        {keys.nCapPic, [this]() { On_CapPic(); }},
        {keys.nFullScreen, [this]() { if (m_pDlgShow && m_pDlgShow->isVisible()) On_FullScreen(); }},
        {keys.nRepeatAB, [this]() { On_ABRepeat(); }},
        {keys.nExit, [this]() { close(); }},
    };
    for (const auto& entry : table) {
        if (entry.nKey != 0 && entry.nKey == nCode) {
            entry.fnRun();
            break;
        }
    }
    return true;
}

// Steps of 10 that always stop once on 100; the slider never shows more than 100.
bool CZentravoDlg::StepVolume(bool bUp)
{
    int nVolume = m_nVolume;
    if (bUp)
        nVolume = (nVolume > 90 && nVolume < 100) ? 100 : qMin(nVolume + 10, 200);
    else
        nVolume = (nVolume > 100 && nVolume < 110) ? 100 : qMax(nVolume - 10, 0);
    if (!SetVolume(nVolume))
        return false;
    if (m_pSliderSound)
        m_pSliderSound->setValue(qMin(nVolume, 100));
    return true;
}

bool CZentravoDlg::SetVolume(int nVolume)
{
    if (!m_pDlgShow || nVolume < 0 || nVolume > 200)
        return false;
    m_pDlgShow->SetVolume(m_pDlgShow->GetSelWndIndex(), true, nVolume, true);
    if (m_pSliderSound)
        m_pSliderSound->setToolTip(QStringLiteral("%1: %2%").arg(Text("IDS_Global_SoundVolume", "Volume"))
                                       .arg(nVolume));
    const bool bCrossesHundred = (nVolume <= 100) != (m_nVolume <= 100);
    const bool bRefresh = bCrossesHundred || m_bMute;
    m_bMute = false;
    m_nVolume = nVolume;
    if (bRefresh)
        On_UpdateCtrlsState();
    return true;
}

// For the pane's tip on the way past 100.
QString CZentravoDlg::GetVolumeUpHotKeyText() const
{
    return QKeySequence(m_stPlayerConfig.stPlayerCfg.stHotKeysCfg.nVolumeUp).toString(QKeySequence::NativeText);
}
