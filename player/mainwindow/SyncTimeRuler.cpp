/*
 * Holds the time model of the ruler and converts between times and pixels. The axis runs from
 * 00:00:00 on the first day to 23:59:59 on the last. TakeSet stores each file as fractions of that
 * span, so zooming only changes m_nRulerWidth and the label set, and the bars follow by
 * multiplication. Marks, BarRect and PointerX go from time to x, and TimeAtRulerX goes back.
 * Labels are built separately by BuildRulerLabels, which must run after the begin time is set.
 */
#include "SyncTimeRuler.h"

#include "SyncRulerSizes.h"

#include <cmath>

namespace
{
// Gives an empty ruler a real calendar day, so that RulerStart and RulerEnd still span one day and
// labels can be built without a set.
FILE_INFO_SYNC Placeholder()
{
    FILE_INFO_SYNC st{};
    st.stStartTime.dwYear = st.stEndTime.dwYear = 1998;
    st.stStartTime.dwMonth = st.stEndTime.dwMonth = 1;
    st.stStartTime.dwDay = st.stEndTime.dwDay = 1;
    return st;
}

MOVIXA_SYSTEM_TIME DayAt(const MOVIXA_SYSTEM_TIME& stDay, unsigned nHour, unsigned nMin, unsigned nSec)
{
    MOVIXA_SYSTEM_TIME st{};
    st.dwYear = stDay.dwYear;
    st.dwMonth = stDay.dwMonth;
    st.dwDay = stDay.dwDay;
    st.dwHour = nHour;
    st.dwMin = nMin;
    st.dwSec = nSec;
    return st;
}

QString TimeOfDay(const MOVIXA_SYSTEM_TIME& st)
{
    return QString("%1:%2:%3")
        .arg(st.dwHour, 2, 10, QChar('0'))
        .arg(st.dwMin, 2, 10, QChar('0'))
        .arg(st.dwSec, 2, 10, QChar('0'));
}

// Minutes between the entries of the time-of-day lists, by label set.
int MinutesPerEntry(int nLabelSet)
{
    switch (nLabelSet) {
    case RULER_LABELS_30_MIN: return 30;
    case RULER_LABELS_10_MIN: return 10;
    case RULER_LABELS_5_MIN: return 5;
    default: return 60;
    }
}

// Takes st by value, so stepping it leaves the caller's time alone. From midnight, three entries
// at 30 minutes read 00:00:00, 00:30:00 and 01:00:00.
void FillTimeOfDay(std::vector<QString>& vecLabels, MOVIXA_SYSTEM_TIME st, int nCount, int nMinutes)
{
    vecLabels.clear();
    for (int i = 0; i < nCount; ++i) {
        vecLabels.push_back(TimeOfDay(st));
        for (int m = 0; m < nMinutes; ++m) {
            CPlayHelper::AddGlobalTime(&st, RULER_GRADE_MINUTE);
        }
    }
}
}

CSyncTimeRuler::CSyncTimeRuler()
    : m_stBeginInfo(Placeholder()), m_stEndInfo(Placeholder())
{
}

bool CSyncTimeRuler::TakeSet(const std::vector<SyncPlayItem>& vecItems, const FILE_INFO_SYNC& stBegin,
                             const FILE_INFO_SYNC& stEnd)
{
    m_vecSyncPlayItems = vecItems;
    m_stBeginInfo = stBegin;
    m_stEndInfo = stEnd;
    m_vecItemSpans.clear();
    MOVIXA_SYSTEM_TIME stS = RulerStart();
    const unsigned long long ullSpan = SpanSeconds();
    // Checked before the loop, which divides by the span.
    if (ullSpan == 0) {
        return false;
    }
    for (const SyncPlayItem& item : m_vecSyncPlayItems) {
        FILE_INFO_SYNC f = item.stFileTime;
        // A one-day ruler spans 86399 seconds. A file from 06:00:00 to 12:00:00 has a length of
        // 21600 / 86399, about 0.25, and the same begin, so it runs from about 0.25 to 0.5.
        const double dLength = double(CPlayHelper::GetTimeSpan_Second(&f.stStartTime, &f.stEndTime)) / double(ullSpan);
        const double dBegin = double(CPlayHelper::GetTimeSpan_Second(&stS, &f.stStartTime)) / double(ullSpan);
        SyncItemSpan span;
        span.fStart = float(dBegin);
        span.fEnd = float(dBegin + dLength);
        m_vecItemSpans.push_back(span);
    }
    // Both the first and the last day count, so a set within one day gives 0 + 1 = 1.
    m_nDays = int(CPlayHelper::GetTimeSpan_Day(&m_stBeginInfo.stStartTime, &m_stEndInfo.stEndTime)) + 1;
    return true;
}

void CSyncTimeRuler::Clear(int nViewWidth)
{
    m_stBeginInfo = Placeholder();
    m_stEndInfo = Placeholder();
    m_vecSyncPlayItems.clear();
    m_vecItemSpans.clear();
    m_nDays = 1;
    m_nBaseWidth = m_nRulerWidth = nViewWidth;
    m_nLabelSet = RULER_LABELS_HOURS;
    m_nRulerScale = 1;
    // Comes after the placeholder dates are in place, since the time-of-day lists start from
    // RulerStart.
    BuildRulerLabels(1);
}

// Builds all four lists at once, so a scale change only has to pick another one. Two days give 48
// hour labels, numbered 0 to 47, and 96, 288 and 576 time-of-day labels. Fewer than one day is
// refused and the old lists stay.
bool CSyncTimeRuler::BuildRulerLabels(int nDays)
{
    if (nDays < 1) {
        return false;
    }
    m_vecHourLabels.clear();
    for (int i = 0; i < nDays * 24; ++i) {
        m_vecHourLabels.push_back(QString::number(i));
    }
    const MOVIXA_SYSTEM_TIME stS = RulerStart();
    FillTimeOfDay(m_vec30MinLabels, stS, nDays * 48, 30);
    FillTimeOfDay(m_vec10MinLabels, stS, nDays * 144, 10);
    FillTimeOfDay(m_vec5MinLabels, stS, nDays * 288, 5);
    return true;
}

bool CSyncTimeRuler::SetRulerScale(int nScale)
{
    if (nScale < 1 || nScale > MAX_SCALE) {
        return false;
    }
    if (nScale == m_nRulerScale) {
        return true;
    }
    m_nRulerScale = nScale;
    // The product is formed in 64 bits, so a large scale cannot overflow before the cap is
    // applied.
    m_nRulerWidth = int(qMin<long long>((long long)m_nBaseWidth * nScale, MAX_RULER_WIDTH));
    // Finer labels come in once there is room for them. With one day and a base width of 800,
    // scale 3 gives 2400 / 24 = 100 px per hour, and scale 4 gives 3200 / 48, about 67 px per half
    // hour, enough for the 60 px label box.
    if (nScale <= 3) {
        m_nLabelSet = RULER_LABELS_HOURS;
    } else if (nScale <= 11) {
        m_nLabelSet = RULER_LABELS_30_MIN;
    } else if (nScale <= 45) {
        m_nLabelSet = RULER_LABELS_10_MIN;
    } else {
        m_nLabelSet = RULER_LABELS_5_MIN;
    }
    return true;
}

void CSyncTimeRuler::SetBaseWidth(int nWidth)
{
    m_nBaseWidth = m_nRulerWidth = nWidth;
}

bool CSyncTimeRuler::WidenTo(int nViewWidth)
{
    // The ruler only grows here: at 800 px a view of 1000 widens it to 1000, while a view of 600
    // leaves it at 800, to be scrolled.
    if (nViewWidth <= m_nRulerWidth) {
        return false;
    }
    m_nBaseWidth = m_nRulerWidth = nViewWidth;
    return true;
}

MOVIXA_SYSTEM_TIME CSyncTimeRuler::RulerStart() const
{
    return DayAt(m_stBeginInfo.stStartTime, 0, 0, 0);
}

MOVIXA_SYSTEM_TIME CSyncTimeRuler::RulerEnd() const
{
    return DayAt(m_stEndInfo.stEndTime, 23, 59, 59);
}

unsigned long long CSyncTimeRuler::SpanSeconds() const
{
    MOVIXA_SYSTEM_TIME stS = RulerStart();
    MOVIXA_SYSTEM_TIME stE = RulerEnd();
    return CPlayHelper::GetTimeSpan_Second(&stS, &stE);
}

const std::vector<QString>& CSyncTimeRuler::CurrentLabels() const
{
    switch (m_nLabelSet) {
    case RULER_LABELS_30_MIN: return m_vec30MinLabels;
    case RULER_LABELS_10_MIN: return m_vec10MinLabels;
    case RULER_LABELS_5_MIN: return m_vec5MinLabels;
    default: return m_vecHourLabels;
    }
}

MOVIXA_SYSTEM_TIME CSyncTimeRuler::LabelTime(int nIndex) const
{
    MOVIXA_SYSTEM_TIME st = RulerStart();
    // Whole hours are stepped first and the remaining minutes after them: entry 3 of the 30-minute
    // set is 90 minutes, so one hour step and 30 minute steps.
    const int nMinutes = MinutesPerEntry(m_nLabelSet) * nIndex;
    for (int h = 0; h < nMinutes / 60; ++h) {
        CPlayHelper::AddGlobalTime(&st, RULER_GRADE_HOUR);
    }
    for (int m = 0; m < nMinutes % 60; ++m) {
        CPlayHelper::AddGlobalTime(&st, RULER_GRADE_MINUTE);
    }
    return st;
}

// Places a time by its fraction of the ruler's span. If the helper cannot place it, the caller's
// fallback is used, which for Marks is an evenly spaced position.
double CSyncTimeRuler::XOfTime(const MOVIXA_SYSTEM_TIME& stTime, double dFallback) const
{
    MOVIXA_SYSTEM_TIME stT = stTime;
    MOVIXA_SYSTEM_TIME stS = RulerStart();
    MOVIXA_SYSTEM_TIME stE = RulerEnd();
    double dFraction = 0;
    if (!CPlayHelper::GetPrecentByGlobalTime(&stT, dFraction, &stS, &stE)) {
        return dFallback;
    }
    return m_nRulerWidth * dFraction;
}

// Works out all positions first, because the minor ticks of an entry need the x of the next one.
// An empty list or a ruler without width gives no marks.
std::vector<CRulerMark> CSyncTimeRuler::Marks(int nLabelTop, int nLabelHeight) const
{
    std::vector<CRulerMark> vecMarks;
    const std::vector<QString>& vecLabels = CurrentLabels();
    const int n = int(vecLabels.size());
    if (n == 0 || m_nRulerWidth <= 0) {
        return vecMarks;
    }
    const float fStep = float(m_nRulerWidth) / float(n);
    // Entry n stands for the ruler's right end, just after the last day's 23:59:59.
    std::vector<double> vecX(size_t(n) + 1, double(m_nRulerWidth));
    for (int i = 0; i < n; ++i) {
        vecX[size_t(i)] = XOfTime(LabelTime(i), double(i) * fStep);
    }
    const bool bHours = m_nLabelSet == RULER_LABELS_HOURS;
    double dLastX = -1;
    for (int i = 0; i < n; ++i) {
        const double dX = vecX[size_t(i)];
        const double dNextX = vecX[size_t(i) + 1];
        // Entry 0 of a time-of-day set sits on the left edge and is not drawn; an hour that the
        // clock skips (the change to summer time) falls on the next one and is not drawn twice.
        if ((!bHours && i == 0) || dX <= dLastX) {
            continue;
        }
        dLastX = dX;
        CRulerMark mark;
        mark.dX = dX;
        mark.strText = vecLabels[size_t(i)];
        if (bHours) {
            // The first hour's box reaches only 5 px left of its tick, so that "0" is not cut off
            // at the ruler's left edge. Later hours are centred on theirs.
            mark.rcLabel = i == 0 ? QRect(int(std::trunc(dX - 5)), nLabelTop, 15, nLabelHeight)
                                  : QRect(int(std::trunc(dX - 10)), nLabelTop, 20, nLabelHeight);
        } else {
            mark.rcLabel = QRect(int(std::trunc(dX - 30)), nLabelTop, 60, nLabelHeight);
        }
        // Minor ticks are drawn only when entries average more than 40 px apart. They divide the
        // gap into five: between 100 and 150 they stand at 110, 120, 130 and 140.
        if (fStep > 40) {
            for (int j = 1; j <= 4; ++j) {
                mark.vecMinorX.push_back(dX + j * (dNextX - dX) / 5);
            }
        }
        vecMarks.push_back(mark);
        if (bHours && i == 23) {
            // The end of the first day, without a tick of its own.
            CRulerMark end;
            end.dX = -1;
            end.strText = "24";
            // An hour list has at least 24 entries and vecX one more, so index 24 exists. On a
            // one-day ruler of 800 px it is the right end, and the box starts at 785, which keeps
            // the text inside the picture.
            end.rcLabel = QRect(int(std::trunc(vecX[24] - 15)), nLabelTop, 20, nLabelHeight);
            vecMarks.push_back(end);
        }
    }
    return vecMarks;
}

// Scales the stored fractions to the current width. At 800 px a span of 0.25 to 0.5 covers x 200
// to 400, and as item 1 of the progress dialog it starts at y 33 + 4 = 37. Rows without an item
// get a null rectangle, which BarRows skips.
QRect CSyncTimeRuler::BarRect(size_t nItem, const CSyncRulerSizes& sizes) const
{
    if (nItem >= m_vecItemSpans.size()) {
        return QRect();
    }
    const SyncItemSpan& span = m_vecItemSpans[nItem];
    const int x1 = int(std::ceil(double(m_nRulerWidth) * double(span.fStart)));
    int x2 = int(std::ceil(double(m_nRulerWidth) * double(span.fEnd)));
    if (x1 == x2) {
        // A file too short for the scale still gets a bar 1 px wide.
        x2 = x1 + 1;
    }
    return QRect(x1, int(nItem) * sizes.nRowPitch + sizes.nBarTop, x2 - x1, sizes.nBarHeight);
}

bool CSyncTimeRuler::PointerX(const MOVIXA_SYSTEM_TIME& stTime, int& nX) const
{
    if (m_nRulerWidth <= 0) {
        return false;
    }
    MOVIXA_SYSTEM_TIME stT = stTime;
    MOVIXA_SYSTEM_TIME stS = RulerStart();
    MOVIXA_SYSTEM_TIME stE = RulerEnd();
    double dFraction = 0;
    if (!CPlayHelper::GetPrecentByGlobalTime(&stT, dFraction, &stS, &stE)) {
        return false;
    }
    // Cut down to a whole pixel; nX is left untouched on every failure.
    nX = int(std::trunc(m_nRulerWidth * dFraction));
    return true;
}

bool CSyncTimeRuler::TimeAtRulerX(int nX, double& dFraction, MOVIXA_SYSTEM_TIME& stTime) const
{
    // A ruler of no width has no positions: nothing is divided by it and nothing is located.
    if (m_nRulerWidth <= 0) {
        return false;
    }
    // The inverse of PointerX: x 200 on a ruler of 800 is the fraction 0.25. The 1.0 forces a
    // floating-point division. Both outputs are written only after the helper has succeeded.
    const double dP = nX * 1.0 / m_nRulerWidth;
    MOVIXA_SYSTEM_TIME stS = RulerStart();
    MOVIXA_SYSTEM_TIME stE = RulerEnd();
    MOVIXA_SYSTEM_TIME stOut{};
    if (!CPlayHelper::GetGlobalTimeByPrecent(dP, &stOut, &stS, &stE)) {
        return false;
    }
    dFraction = dP;
    stTime = stOut;
    return true;
}

// Returns the scroll value that shows nX, changing it only when needed. With a view of 800, scroll
// 600 and range 0 to 1600, x 1000 keeps 600, x 500 gives 495, and x 1500 gives 705, which leaves 5
// px to the right of the pointer.
int CSyncTimeRuler::KeepInView(int nX, int nScroll, int nViewWidth, int nMin, int nMax)
{
    if (nX < nScroll - 5) {
        return nX - 5 > nMin ? nX - 5 : nMin;
    }
    if (nX > nScroll + nViewWidth - 5) {
        // Near the right end the 5 px are dropped: x 2400 would give 1605, beyond the maximum of
        // 1600, so the result is 1600.
        return nX - nViewWidth + 5 < nMax ? nX - nViewWidth + 5 : nX - nViewWidth;
    }
    return nScroll;
}
