// The model of the synchronised-playback time ruler: the synchronised set, its span of whole
// calendar days, the zoom, the label lists, and where labels, ticks, bars and the pointer go for
// a ruler width. No widgets: the two synchronised-playback windows paint and place from it.
//
// Every position is a fraction of the span from the first day's 00:00:00 to the last day's
// 23:59:59 in the kit's date-time arithmetic (seconds that really pass in the local time zone),
// the same the play area locates by. Labels and ticks are placed by the fraction of their own
// time, so on a day that changes to or from daylight-saving time they stay under the pointer.
#pragma once

#include "PlayAreaRecords.h"

#include <QRect>
#include <QString>

#include <vector>

struct CSyncRulerSizes;

struct SyncItemSpan
{
    float fStart = 0;   // fraction of the ruler span where the recording starts
    float fEnd = 0;
};

enum RulerLabelSet
{
    RULER_LABELS_HOURS = 0,
    RULER_LABELS_30_MIN = 1,
    RULER_LABELS_10_MIN = 2,
    RULER_LABELS_5_MIN = 3,
};

// One label of the ruler strip with its tick.
struct CRulerMark
{
    double dX = 0;           // the tick's x on the whole ruler
    QRect rcLabel;           // the text's box, the text centred in it
    QString strText;
    std::vector<double> vecMinorX;
};

class CSyncTimeRuler
{
public:
    static constexpr int MAX_RULER_WIDTH = 30000;
    static constexpr int MAX_SCALE = 50;

    CSyncTimeRuler();

    // Copies the set; false (the copies kept, no spans) when its span comes out as 0 seconds.
    bool TakeSet(const std::vector<SyncPlayItem>& vecItems, const FILE_INFO_SYNC& stBegin, const FILE_INFO_SYNC& stEnd);
    // Back to the empty set with the placeholder span.
    void Clear(int nViewWidth);
    bool BuildRulerLabels(int nDays);
    // Scale 1..50: the width follows the base width (capped) and the label set the scale.
    bool SetRulerScale(int nScale);
    void SetBaseWidth(int nWidth);
    // A view wider than the ruler widens it and becomes the base width.
    bool WidenTo(int nViewWidth);

    // S, E and the seconds between them.
    MOVIXA_SYSTEM_TIME RulerStart() const;
    MOVIXA_SYSTEM_TIME RulerEnd() const;
    unsigned long long SpanSeconds() const;

    const std::vector<QString>& CurrentLabels() const;
    // Labels and ticks of the strip at the current width, for a label box of the given top/height.
    std::vector<CRulerMark> Marks(int nLabelTop, int nLabelHeight) const;
    // The bar of item i; an empty rectangle when there is no span i.
    QRect BarRect(size_t nItem, const CSyncRulerSizes& sizes) const;
    // The pointer's x on the whole ruler; false for a time outside the span or a ruler of no width.
    bool PointerX(const MOVIXA_SYSTEM_TIME& stTime, int& nX) const;
    // The fraction and recorded time at x on the whole ruler; false outside it or without width.
    bool TimeAtRulerX(int nX, double& dFraction, MOVIXA_SYSTEM_TIME& stTime) const;
    // The scroll value that keeps x in a view of width vw scrolled to s (range min..max).
    static int KeepInView(int nX, int nScroll, int nViewWidth, int nMin, int nMax);

    FILE_INFO_SYNC m_stBeginInfo;
    FILE_INFO_SYNC m_stEndInfo;
    std::vector<SyncPlayItem> m_vecSyncPlayItems;
    std::vector<SyncItemSpan> m_vecItemSpans;
    int m_nDays = 1;
    int m_nLabelSet = RULER_LABELS_HOURS;
    int m_nRulerScale = 1;
    int m_nBaseWidth = 0;
    int m_nRulerWidth = 0;
    std::vector<QString> m_vecHourLabels;
    std::vector<QString> m_vec30MinLabels;
    std::vector<QString> m_vec10MinLabels;
    std::vector<QString> m_vec5MinLabels;

private:
    // The recorded time of label i of the current set.
    MOVIXA_SYSTEM_TIME LabelTime(int nIndex) const;
    double XOfTime(const MOVIXA_SYSTEM_TIME& stTime, double dFallback) const;
};
