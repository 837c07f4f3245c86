// The progress slider's receivers and the time tip above it.
#include "ZentravoDlg.h"

#include "CustomPlayerSlider.h"
#include "DlgShow.h"
#include "Playlist.h"
#include "PlayHelper.h"
#include "SliderTips.h"

// Tracks whether the progress slider is held down and shows a time tip while the mouse moves over
// it. For a playing or paused file, a move fetches the file's recorded range from the playlist,
// turns the slider value into a time within it and places the tip by the slider. The tip's timer
// id is shared state: showing replaces the timer, hiding ends it.
bool CZentravoDlg::On_PlayProgressSliderMousePress()
{
    m_bProgressSliderPressed = true;
    return true;
}

bool CZentravoDlg::On_PlayProgressSliderMouseRelease()
{
    m_bProgressSliderPressed = false;
    return true;
}

// The recorded range of the selected window's file is the playlist's.
bool CZentravoDlg::On_PlayProgressSliderMouseMoveValue(bool bShowGlobalTimeTips, QPoint ptMouse,
                                                       unsigned int nMouseMoveValue)
{
    if (!m_pSliderTips)
        return false;
    const int nState = GetPlayState();
    if (nState != PLAY_STATE_PLAYING && nState != PLAY_STATE_PAUSED)
        return false;
    if (!bShowGlobalTimeTips)
        return HideSliderTimeTip();
    FILE_INFO_SYNC stRange{};
    if (!m_pPlaylist || !m_pDlgShow || !m_pPlaylist->GetFileTimeRange(m_pDlgShow->GetFilePath(), &stRange))
        return false;
    return ShowSliderTimeTip(nMouseMoveValue, stRange, ptMouse);
}

QString CZentravoDlg::TipTimeText(const MOVIXA_SYSTEM_TIME& stTime)
{
    const QChar zero('0');
    // Zero padding keeps the width fixed: 5 March 2024, 7:08:09 gives 2024/03/05 07:08:09.
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(stTime.dwYear, 4, 10, zero)
        .arg(stTime.dwMonth, 2, 10, zero)
        .arg(stTime.dwDay, 2, 10, zero)
        .arg(stTime.dwHour, 2, 10, zero)
        .arg(stTime.dwMin, 2, 10, zero)
        .arg(stTime.dwSec, 2, 10, zero);
}

// A value of the 0..65535 scale is that fraction of the recorded range; a range that gives no
// time leaves the tip as it was.
bool CZentravoDlg::ShowSliderTimeTip(unsigned int nValue, const FILE_INFO_SYNC& range, QPoint ptMouse)
{
    if (!m_pSliderTips || !m_pPlayProgressSlider)
        return false;
    // A zero span would make the division below meaningless, so it ends here. With a span of
    // 65535, a value of 13107 gives the fraction 0.2.
    const int nSpan = m_pPlayProgressSlider->GetMaximum() - m_pPlayProgressSlider->GetMinimum();
    if (nSpan <= 0)
        return false;
    const float fFraction = float(double(nValue) / double(nSpan));
    // The range is const, so the helper works on pointers to local copies.
    MOVIXA_SYSTEM_TIME stFirst = range.stStartTime;
    MOVIXA_SYSTEM_TIME stLast = range.stEndTime;
    MOVIXA_SYSTEM_TIME stTime{};
    if (!CPlayHelper::GetGlobalTimeByPrecent(double(fFraction), &stTime, &stFirst, &stLast))
        return false;
    m_pSliderTips->SetTipText(TipTimeText(stTime));
    const int nTop = m_pPlayProgressSlider->mapToGlobal(QPoint(0, 0)).y();
    // Centred on the mouse, with the bottom edge 15 pixels below the slider's top: top 500 and
    // height 40 give y 475.
    m_pSliderTips->move(ptMouse.x() - m_pSliderTips->width() / 2, nTop - m_pSliderTips->height() + 15);
    m_pSliderTips->show();
    // A Qt timer repeats until killed, and overwriting its id would leave the old one running out
    // of reach.
    if (m_nTipsTimerId != 0)
        killTimer(m_nTipsTimerId);
    m_nTipsTimerId = startTimer(1000);
    return true;
}

bool CZentravoDlg::HideSliderTimeTip()
{
    if (m_pSliderTips)
        m_pSliderTips->hide();
    if (m_nTipsTimerId != 0)
        killTimer(m_nTipsTimerId);
    // Zero means no timer, so a second hide does not kill an id that is already gone.
    m_nTipsTimerId = 0;
    return true;
}
