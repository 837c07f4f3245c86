// A-B repeat of the selected window: its two points set from the command, from dragged slider
// marks, and the marks following the points.
#include "ZentravoDlg.h"

#include "CustomPlayerSlider.h"
#include "DlgShow.h"

bool CZentravoDlg::SetRepeatPointA(unsigned int nFrame)
{
    if (!m_pDlgShow || m_pDlgShow->IsSyncPlay())
        return false;
    m_pDlgShow->SetRepeatA(nFrame);
    UpdateRepeatPointMarks();
    return true;
}

bool CZentravoDlg::SetRepeatPointB(unsigned int nFrame)
{
    if (!m_pDlgShow || m_pDlgShow->IsSyncPlay())
        return false;
    m_pDlgShow->SetRepeatB(nFrame);
    UpdateRepeatPointMarks();
    return true;
}

bool CZentravoDlg::UpdateRepeatPointMarks()
{
    if (!m_pDlgShow || !m_pPlayProgressSlider || m_pDlgShow->IsSyncPlay())
        return false;
    const unsigned int nTotal = m_pDlgShow->GetFileTotalFrames();
    if (nTotal == 0)
        return false;
    bool bA = false, bB = false;
    unsigned int nA = 0, nB = 0;
    m_pDlgShow->GetRepeatA(&bA, &nA);
    m_pDlgShow->GetRepeatB(&bB, &nB);
    const int nRange = m_pPlayProgressSlider->GetMaximum() - m_pPlayProgressSlider->GetMinimum();
    if (bA)
        m_pPlayProgressSlider->SetAPoint(static_cast<unsigned int>(nRange * (float(nA) / float(nTotal))));
    if (bB)
        m_pPlayProgressSlider->SetBPoint(static_cast<unsigned int>(nRange * (float(nB) / float(nTotal))));
    if (!bA && !bB)
        m_pPlayProgressSlider->ClearABPoint();
    return true;
}

// A mark dragged past the other one is not taken.
bool CZentravoDlg::On_ChangeRepeatPointValue(bool bPointAOrPointB, unsigned int nValue)
{
    if (!m_pDlgShow || !m_pPlayProgressSlider)
        return false;
    const unsigned int nTotal = m_pDlgShow->GetFileTotalFrames();
    const int nRange = m_pPlayProgressSlider->GetMaximum() - m_pPlayProgressSlider->GetMinimum();
    if (nTotal == 0 || nRange <= 0)
        return false;
    const unsigned int nFrame = static_cast<unsigned int>(double(nTotal) * nValue / nRange);
    bool bA = false, bB = false;
    unsigned int nA = 0, nB = 0;
    m_pDlgShow->GetRepeatA(&bA, &nA);
    m_pDlgShow->GetRepeatB(&bB, &nB);
    if (bPointAOrPointB && (!bB || nFrame < nB))
        SetRepeatPointA(nFrame);
    else if (!bPointAOrPointB && (!bA || nFrame > nA))
        SetRepeatPointB(nFrame);
    return true;
}

// The repeat runs from the current frame to the end, or in reverse from the start to it; the
// end is the last frame, which the window can reach.
bool CZentravoDlg::On_ABRepeat()
{
    if (!m_pDlgShow || m_pDlgShow->IsSyncPlay())
        return false;
    bool bA = false, bB = false;
    unsigned int nA = 0, nB = 0;
    m_pDlgShow->GetRepeatA(&bA, &nA);
    m_pDlgShow->GetRepeatB(&bB, &nB);
    if (bA && bB) {
        m_pDlgShow->CancelRepeatAB();
        UpdateRepeatPointMarks();
        return true;
    }
    const unsigned int nCurrent = m_pDlgShow->GetCurrentFrameNum();
    const unsigned int nTotal = m_pDlgShow->GetFileTotalFrames();
    const unsigned int nLast = nTotal > 0 ? nTotal - 1 : 0;
    const bool bBack = m_pDlgShow->IsBackPlay();
    if (!SetRepeatPointA(bBack ? 0 : nCurrent))
        return false;
    return SetRepeatPointB(bBack ? nCurrent : nLast);
}
