// The synchronised-playback time ruler's geometry: its span, label lists, label and tick places at
// each zoom step, the files' bars, the pointer and the time under a position, also on days that
// change to and from summer time.
#include "SyncRulerPaint.h"
#include "SyncRulerSizes.h"
#include "SyncTestSupport.h"
#include "SyncTimeRuler.h"

#include <QFont>
#include <QImage>
#include <QtTest>

#include <cmath>
#include <ctime>

// Checks that times and pixels on a time ruler agree in both directions, for one day and for two.
// The helper Loaded turns a list of recording ranges into a ready ruler: it finds the earliest
// start and the latest end, hands over the set, sets the base width and builds the label lists.
// The tests then read spans, marks, bars and pointer places from that ruler. Most tests take their
// rows from the function of the same name ending in _data. The expected pixels follow from a day
// that lasts 86399 seconds from its first second to its last.
class TstSyncRuler : public QObject
{
    Q_OBJECT
private slots:
    void span_data();
    void span();
    void labelLists();
    void marksAtZoom_data();
    void marksAtZoom();
    void hourEnds_data();
    void hourEnds();
    void minorTicksAboveForty_data();
    void minorTicksAboveForty();
    void widthCapped();
    void bars_data();
    void bars();
    void paintedRows();
    void pointer_data();
    void pointer();
    void keepInView_data();
    void keepInView();
    void noWidthNoPosition();
    void summerTimeDays_data();
    void summerTimeDays();

private:
    // Stands outside the slots section, so Qt Test does not run it as a test of its own.
    static CSyncTimeRuler Loaded(const std::vector<FILE_INFO_SYNC>& vecRanges, int nWidth);
};

// The list must hold at least one range, since its first entry seeds both ends. The begin and end
// records may come from different files.
CSyncTimeRuler TstSyncRuler::Loaded(const std::vector<FILE_INFO_SYNC>& vecRanges, int nWidth)
{
    std::vector<SyncPlayItem> vecItems;
    FILE_INFO_SYNC stBegin = vecRanges.front();
    FILE_INFO_SYNC stEnd = vecRanges.front();
    for (size_t i = 0; i < vecRanges.size(); ++i) {
        vecItems.push_back(Item(int(i), QString("/rec/file%1.mp4").arg(i), vecRanges[i]));
        // SecondsBetween(a, b) is positive when b is the later time, so this test finds a start
        // before the earliest so far; the one below swaps its arguments to find an end after the
        // latest so far.
        if (SecondsBetween(vecRanges[i].stStartTime, stBegin.stStartTime) > 0) {
            stBegin = vecRanges[i];
        }
        if (SecondsBetween(stEnd.stEndTime, vecRanges[i].stEndTime) > 0) {
            stEnd = vecRanges[i];
        }
    }
    CSyncTimeRuler ruler;
    ruler.TakeSet(vecItems, stBegin, stEnd);
    ruler.SetBaseWidth(nWidth);
    // The day count is read from the ruler itself, so the set has to be taken before the labels
    // are built.
    ruler.BuildRulerLabels(ruler.m_nDays);
    return ruler;
}

void TstSyncRuler::span_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<qulonglong>("seconds");
    QTest::addColumn<int>("days");
    // A recording of 24 seconds still gets the whole calendar day: 23:59:59 minus 00:00:00 is
    // 86399 seconds.
    QTest::newRow("one day") << "2026-05-17 08:00:00" << "2026-05-17 08:00:24" << 86399ull << 1;
    QTest::newRow("whole day") << "2026-05-17 00:00:00" << "2026-05-17 23:59:59" << 86399ull << 1;
    // Four seconds around midnight touch two dates, so the ruler covers both: 2 x 86400 - 1 =
    // 172799 seconds.
    QTest::newRow("over midnight") << "2026-05-17 23:59:58" << "2026-05-18 00:00:02" << 172799ull << 2;
    QTest::newRow("over a month's end") << "2026-05-31 22:00:00" << "2026-06-01 01:00:00" << 172799ull << 2;
    QTest::newRow("leap day") << "2028-02-28 12:00:00" << "2028-02-29 12:00:00" << 172799ull << 2;
}

void TstSyncRuler::span()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(qulonglong, seconds);
    QFETCH(int, days);
    const CSyncTimeRuler ruler = Loaded({Range(start, end)}, 1000);
    QCOMPARE(ruler.SpanSeconds(), seconds);
    QCOMPARE(ruler.m_nDays, days);
    // The first ten characters are the date, so the ruler has to start at midnight of the first
    // file's day and end in the last second of the final day.
    QCOMPARE(FromRecord(ruler.RulerStart()), start.left(10) + " 00:00:00");
    QCOMPARE(FromRecord(ruler.RulerEnd()), end.left(10) + " 23:59:59");
    // The lists grow by 24, 48, 144 and 288 entries a day, one for each hour, 30, 10 and 5
    // minutes; two days give 576 five-minute labels.
    QCOMPARE(ruler.m_vecHourLabels.size(), size_t(24 * days));
    QCOMPARE(ruler.m_vec30MinLabels.size(), size_t(48 * days));
    QCOMPARE(ruler.m_vec10MinLabels.size(), size_t(144 * days));
    QCOMPARE(ruler.m_vec5MinLabels.size(), size_t(288 * days));
}

void TstSyncRuler::labelLists()
{
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 23:59:58", "2026-05-18 00:00:02")}, 1000);
    QCOMPARE(ruler.m_vecHourLabels.front(), QString("0"));
    QCOMPARE(ruler.m_vecHourLabels[23], QString("23"));
    // Hour labels count on into the second day, up to 47, while the three finer lists return to
    // 00:00:00 there. Entry 145 of the ten-minute list is therefore 144 + 1, the second day's
    // 00:10:00.
    QCOMPARE(ruler.m_vecHourLabels.back(), QString("47"));
    // The time-of-day labels start again in the middle of a two-day ruler.
    QCOMPARE(ruler.m_vec30MinLabels[1], QString("00:30:00"));
    QCOMPARE(ruler.m_vec30MinLabels[47], QString("23:30:00"));
    QCOMPARE(ruler.m_vec30MinLabels[48], QString("00:00:00"));
    QCOMPARE(ruler.m_vec10MinLabels[145], QString("00:10:00"));
    QCOMPARE(ruler.m_vec5MinLabels.back(), QString("23:55:00"));
    // A count of zero days is refused before the lists are touched, so the 48 hour labels built
    // earlier are still there.
    QVERIFY(!ruler.BuildRulerLabels(0));
    QCOMPARE(ruler.m_vecHourLabels.size(), size_t(48));
}

void TstSyncRuler::marksAtZoom_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("labelSet");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("firstLabelLeft");   // box of the first drawn label at base width 600
    // The label set changes between scales 3 and 4, 11 and 12, and 45 and 46; the rows stand on
    // both sides of each change.
    QTest::newRow("scale 1: hours") << 1 << int(RULER_LABELS_HOURS) << 24 << "0" << -5;
    QTest::newRow("scale 3: hours") << 3 << int(RULER_LABELS_HOURS) << 24 << "0" << -5;
    // At scale 4 the ruler is 2400 pixels wide and 48 entries stand 50 apart. Entry 0 is not
    // drawn, so the first label belongs to entry 1 and its box starts 30 pixels left of it, at 20.
    QTest::newRow("scale 4: 30 min") << 4 << int(RULER_LABELS_30_MIN) << 48 << "00:30:00" << 50 - 30;
    QTest::newRow("scale 11: 30 min") << 11 << int(RULER_LABELS_30_MIN) << 48 << "00:30:00" << 137 - 30;
    QTest::newRow("scale 12: 10 min") << 12 << int(RULER_LABELS_10_MIN) << 144 << "00:10:00" << 50 - 30;
    QTest::newRow("scale 45: 10 min") << 45 << int(RULER_LABELS_10_MIN) << 144 << "00:10:00" << 187 - 30;
    // 27600 pixels over 288 entries give a step of 95.83, which is cut to 95 before the 30 are
    // taken off.
    QTest::newRow("scale 46: 5 min") << 46 << int(RULER_LABELS_5_MIN) << 288 << "00:05:00" << 95 - 30;
    QTest::newRow("scale 50: 5 min") << 50 << int(RULER_LABELS_5_MIN) << 288 << "00:05:00" << 104 - 30;
}

void TstSyncRuler::marksAtZoom()
{
    QFETCH(int, scale);
    QFETCH(int, labelSet);
    QFETCH(int, entries);
    QFETCH(QString, firstText);
    QFETCH(int, firstLabelLeft);
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")}, 600);
    QVERIFY(ruler.SetRulerScale(scale));
    QCOMPARE(ruler.m_nRulerWidth, qMin(600 * scale, 30000));
    QCOMPARE(ruler.m_nLabelSet, labelSet);
    QCOMPARE(int(ruler.CurrentLabels().size()), entries);
    const std::vector<CRulerMark> vecMarks = ruler.Marks(5, 17);
    QVERIFY(!vecMarks.empty());
    QCOMPARE(vecMarks.front().strText, firstText);
    QCOMPARE(vecMarks.front().rcLabel.left(), firstLabelLeft);
    QCOMPARE(vecMarks.front().rcLabel.top(), 5);
    QCOMPARE(vecMarks.front().rcLabel.height(), 17);
    // Every tick stands where its time is, less than a pixel from the even step.
    const double dStep = double(ruler.m_nRulerWidth) / entries;
    int nTicks = 0;
    for (const CRulerMark& mark : vecMarks) {
        // A negative dX marks an entry that carries a label but no tick, such as the closing 24 of
        // a day; counting it would shift the index of the ticks.
        if (mark.dX < 0) {
            continue;
        }
        // The first hour tick is entry 0, at midnight, but the first tick of the finer sets is
        // entry 1, so the hour set counts from one lower.
        const int i = ++nTicks - (labelSet == RULER_LABELS_HOURS ? 1 : 0);
        // Ticks are placed on a span of 86399 seconds and the even step assumes 86400, so they
        // drift apart towards the right end, by at most width / 86399: about 0.35 pixels at 30000.
        QVERIFY2(std::fabs(mark.dX - i * dStep) < 1.0, qPrintable(mark.strText));
    }
    // Entry 0 of the time-of-day sets draws nothing.
    QCOMPARE(nTicks, labelSet == RULER_LABELS_HOURS ? entries : entries - 1);
}

void TstSyncRuler::hourEnds_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("boxes24");   // left edges of the boxes reading "24"
    QTest::newRow("one day: 24 at the right end") << "2026-05-17 09:00:00" << 1200 << QList<int>{1200 - 15};
    // Entry 24's own label and the first day's end, five pixels apart.
    QTest::newRow("two days: 24 twice") << "2026-05-18 01:00:00" << 1200 << QList<int>{600 - 15, 600 - 10};
}

void TstSyncRuler::hourEnds()
{
    QFETCH(QString, end);
    QFETCH(int, width);
    QFETCH(QList<int>, boxes24);
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 08:00:00", end)}, width);
    QList<int> got;
    // The boxes are collected in the order in which Marks returns them. With two days on 1200
    // pixels, hour 24 falls at 600; the box of the day's end (585) has to come before that of the
    // entry itself (590).
    for (const CRulerMark& mark : ruler.Marks(5, 17)) {
        if (mark.strText == "24") {
            got << mark.rcLabel.left();
            QCOMPARE(mark.rcLabel.width(), 20);
        }
        if (mark.strText == "0") {
            QCOMPARE(mark.rcLabel, QRect(-5, 5, 15, 17));
        }
    }
    QCOMPARE(got, boxes24);
}

void TstSyncRuler::minorTicksAboveForty_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minorPerLabel");
    QTest::newRow("step 40: none") << 960 << 0;
    // 961 / 24 is 40.04, just over the limit, while 960 / 24 is exactly 40 and still gets no minor
    // ticks.
    QTest::newRow("step just above 40") << 961 << 4;
    QTest::newRow("step 25: none") << 600 << 0;
}

void TstSyncRuler::minorTicksAboveForty()
{
    QFETCH(int, width);
    QFETCH(int, minorPerLabel);
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")}, width);
    const std::vector<CRulerMark> vecMarks = ruler.Marks(5, 17);
    QCOMPARE(int(vecMarks.front().vecMinorX.size()), minorPerLabel);
    if (minorPerLabel > 0) {
        const double dStep = vecMarks[1].dX - vecMarks[0].dX;
        // Four minor ticks cut the step into five parts. The first mark stands at 0, so its first
        // minor tick can be compared with a fifth of the step directly, about 8 pixels here.
        QVERIFY(std::fabs(vecMarks[0].vecMinorX[0] - dStep / 5) < 0.01);
    }
}

void TstSyncRuler::widthCapped()
{
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")}, 1200);
    // 1200 x 30 would be 36000 pixels; the width stops at 30000 although the scale is accepted.
    QVERIFY(ruler.SetRulerScale(30));
    QCOMPARE(ruler.m_nRulerWidth, 30000);
    QVERIFY(ruler.SetRulerScale(2));
    QCOMPARE(ruler.m_nRulerWidth, 2400);
    // The accepted scales run from 1 to 50, and a refused one leaves the scale at 2.
    QVERIFY(!ruler.SetRulerScale(0));
    QVERIFY(!ruler.SetRulerScale(51));
    QCOMPARE(ruler.m_nRulerScale, 2);
    // A wider view widens the ruler and becomes the base; a narrower one changes nothing.
    QVERIFY(!ruler.WidenTo(2000));
    // The comparison is with the present width of 2400, not with the base of 1200, which is why
    // 2000 was refused above.
    QVERIFY(ruler.WidenTo(2500));
    QCOMPARE(ruler.m_nBaseWidth, 2500);
}

void TstSyncRuler::bars_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("width");
    // One day at 86 399 pixels would be a second a pixel; at 8 639.9 it is ten seconds.
    QTest::newRow("first hour") << "2026-05-17 00:00:00" << "2026-05-17 01:00:00" << 0 << 0 << 360;
    // One second is a tenth of a pixel at this width, so the bar needs a minimum width to be seen
    // at all.
    QTest::newRow("one second: one pixel") << "2026-05-17 12:00:00" << "2026-05-17 12:00:01" << 1 << 4320 << 1;
    QTest::newRow("ten minutes") << "2026-05-17 12:00:00" << "2026-05-17 12:10:00" << 2 << 4320 << 60;
    QTest::newRow("to the end") << "2026-05-17 23:00:00" << "2026-05-17 23:59:59" << 3 << 8280 << 360;
}

void TstSyncRuler::bars()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, row);
    QFETCH(int, x1);
    QFETCH(int, width);
    // Rows above the one looked at cover the day's ends, so that the ruler is the whole day.
    std::vector<FILE_INFO_SYNC> vecRanges;
    for (int r = 0; r < row; ++r) {
        vecRanges.push_back(Range("2026-05-17 00:00:00", "2026-05-17 23:59:59"));
    }
    vecRanges.push_back(Range(start, end));
    CSyncTimeRuler ruler = Loaded(vecRanges, 8640);
    const QRect rc = ruler.BarRect(size_t(row), CSyncRulerSizes::ProgressDlg());
    // One pixel of tolerance covers the rounding that comes from 8640 pixels standing for 86399
    // seconds.
    QVERIFY(std::abs(rc.left() - x1) <= 1);
    QVERIFY(std::abs(rc.width() - width) <= 1);
    // Row 2, for example, has its bar at y 70 in the progress dialog (33 x 2 + 4) and at y 49 in
    // the full-screen bar (23 x 2 + 3).
    QCOMPARE(rc.top(), 33 * row + 4);
    QCOMPARE(rc.height(), 24);
    const QRect rcFull = ruler.BarRect(size_t(row), CSyncRulerSizes::FullScreen());
    QCOMPARE(rcFull.top(), 23 * row + 3);
    QCOMPARE(rcFull.height(), 16);
    // The row looked at is the last one loaded, so the next index has no file and yields a null
    // rectangle.
    QVERIFY(ruler.BarRect(size_t(row) + 1, CSyncRulerSizes::ProgressDlg()).isNull());
}

void TstSyncRuler::paintedRows()
{
    // Two files: three rows in the progress dialog (the third empty), two in the full-screen bar.
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 00:00:00", "2026-05-17 12:00:00"),
                                   Range("2026-05-17 06:00:00", "2026-05-17 23:59:59")},
                                  800);
    // The last argument of BarRows is matched against this window index, so passing 5 selects the
    // second file.
    ruler.m_vecSyncPlayItems[1].nWndIndex = 5;
    const QImage img = SyncRulerPaint::BarRows(ruler, CSyncRulerSizes::ProgressDlg(), 5).toImage();
    QCOMPARE(img.size(), QSize(800, 99));
    // At 800 pixels a day, x 200 is 06:00 and x 600 is 18:00. The first file ends at noon (x 400),
    // so at 600 its row shows bare background while the second file's row shows a bar.
    QCOMPARE(QColor(img.pixel(200, 16)), SyncRulerColours::Bar());
    QCOMPARE(QColor(img.pixel(600, 33 + 16)), SyncRulerColours::SelectedBar());
    QCOMPARE(QColor(img.pixel(600, 16)), SyncRulerColours::RowBackground());
    QCOMPARE(QColor(img.pixel(400, 66 + 16)), SyncRulerColours::RowBackground());
    // In the dialog the separator is the last line of a row, y 32 of the 33 lines from 0; the
    // full-screen check further down finds it at y 23, the first line below row 0.
    QCOMPARE(QColor(img.pixel(400, 32)), SyncRulerColours::Separator());
    QCOMPARE(QColor(img.pixel(400, 98)), SyncRulerColours::Separator());
    const QImage imgFull = SyncRulerPaint::BarRows(ruler, CSyncRulerSizes::FullScreen(), 0).toImage();
    QCOMPARE(imgFull.size(), QSize(800, 46));
    QCOMPARE(QColor(imgFull.pixel(200, 10)), SyncRulerColours::SelectedBar());
    QCOMPARE(QColor(imgFull.pixel(400, 23)), SyncRulerColours::Separator());
    // The strip: ticks where the marks are, on the strip's background elsewhere.
    QFont font("Arial");
    font.setPointSize(8);
    const QImage imgStrip = SyncRulerPaint::RulerStrip(ruler, CSyncRulerSizes::ProgressDlg(), font).toImage();
    QCOMPARE(imgStrip.size(), QSize(800, 32));
    // Mark 6 is 06:00, at x 200. Its tick shows at y 25 but has not begun at y 19.
    const int xTick = int(ruler.Marks(5, 17)[6].dX);
    QCOMPARE(QColor(imgStrip.pixel(xTick, 25)), SyncRulerColours::Tick());
    QCOMPARE(QColor(imgStrip.pixel(xTick, 19)), SyncRulerColours::RulerBackground());
}

void TstSyncRuler::pointer_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<int>("x");
    QTest::newRow("at the ruler start") << "2026-05-17 00:00:00" << true << 0;
    QTest::newRow("at the ruler end") << "2026-05-17 23:59:59" << true << 1000;
    // 43200 of 86399 seconds on 1000 pixels is 500.006, cut to 500.
    QTest::newRow("noon") << "2026-05-17 12:00:00" << true << 500;
    QTest::newRow("before the start") << "2026-05-16 23:59:59" << false << 0;
    QTest::newRow("after the end") << "2026-05-18 00:00:00" << false << 0;
}

void TstSyncRuler::pointer()
{
    QFETCH(QString, at);
    QFETCH(bool, placed);
    QFETCH(int, x);
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")}, 1000);
    int nX = -1;
    QCOMPARE(ruler.PointerX(ToRecord(at), nX), placed);
    if (!placed) {
        return;
    }
    QCOMPARE(nX, x);
    // The time under the pointer's x lies within the pixel that holds it.
    double dFraction = -1;
    MOVIXA_SYSTEM_TIME st{};
    QVERIFY(ruler.TimeAtRulerX(nX, dFraction, st));
    QCOMPARE(dFraction, nX / 1000.0);
    const long long llBack = SecondsBetween(st, ToRecord(at));
    // One pixel holds 86.4 seconds, and the time read back is the pixel's left edge, so it may lag
    // by up to 86 seconds. At x 500 it is half of 86399, within a second of noon.
    QVERIFY2(llBack >= 0 && llBack < 87, qPrintable(FromRecord(st)));
}

void TstSyncRuler::keepInView_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("newScroll");
    // A view 500 wide over a ruler 2000 wide (scroll 0..1500).
    QTest::newRow("inside stays") << 700 << 500 << 1500 << 500;
    QTest::newRow("up to 5 left stays") << 495 << 500 << 1500 << 500;
    // Scrolling to the left puts the pointer 5 pixels inside the view: 300 - 5 = 295. With x at 3
    // the result would be -2 and is held at the minimum, 0.
    QTest::newRow("further left scrolls") << 300 << 500 << 1500 << 295;
    QTest::newRow("left near the start") << 3 << 500 << 1500 << 0;
    // On the right the same margin applies: 1200 - 500 + 5 = 705. In the row below, 2000 - 500 + 5
    // = 1505 is held at the maximum, 1500.
    QTest::newRow("right scrolls 5 inside") << 1200 << 500 << 1500 << 705;
    QTest::newRow("at the very end") << 2000 << 1000 << 1500 << 1500;
}

void TstSyncRuler::keepInView()
{
    QFETCH(int, x);
    QFETCH(int, scroll);
    QFETCH(int, max);
    QFETCH(int, newScroll);
    QCOMPARE(CSyncTimeRuler::KeepInView(x, scroll, 500, 0, max), newScroll);
}

void TstSyncRuler::noWidthNoPosition()
{
    CSyncTimeRuler ruler = Loaded({Range("2026-05-17 08:00:00", "2026-05-17 09:00:00")}, 0);
    int nX = -1;
    double dFraction = -1;
    MOVIXA_SYSTEM_TIME st{};
    QVERIFY(!ruler.PointerX(ToRecord("2026-05-17 08:30:00"), nX));
    QVERIFY(!ruler.TimeAtRulerX(0, dFraction, st));
    QVERIFY(!ruler.TimeAtRulerX(10, dFraction, st));
    // The refused calls leave their output alone, so the fraction still has its starting value.
    QCOMPARE(dFraction, -1.0);
    QVERIFY(ruler.Marks(5, 17).empty());
    // Even without a width the painter returns a picture one pixel wide rather than an empty one.
    QCOMPARE(SyncRulerPaint::BarRows(ruler, CSyncRulerSizes::ProgressDlg(), 0).width(), 1);
}

void TstSyncRuler::summerTimeDays_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<qulonglong>("seconds");
    QTest::addColumn<QString>("skippedLabel");
    // The day loses the hour from 02:00 to 03:00, so it lasts 23 x 3600 - 1 = 82799 seconds and
    // has no label 2. The October day has 25 hours, 89999 seconds, and still shows every label.
    QTest::newRow("to summer time: 23 hours") << "2026-03-29" << 82799ull << "2";
    QTest::newRow("to winter time: 25 hours") << "2026-10-25" << 89999ull << "";
    QTest::newRow("an ordinary day") << "2026-05-17" << 86399ull << "";
}

void TstSyncRuler::summerTimeDays()
{
    QFETCH(QString, day);
    QFETCH(qulonglong, seconds);
    QFETCH(QString, skippedLabel);
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library takes up the changed TZ variable here, before the ruler turns its first record
    // into seconds.
    tzset();
    CSyncTimeRuler ruler = Loaded({Range(day + " 08:00:00", day + " 20:00:00")}, 2400);
    const unsigned long long ullSpan = ruler.SpanSeconds();
    const std::vector<CRulerMark> vecMarks = ruler.Marks(5, 17);
    // Every hour's tick stands where the pointer stands at that hour, and the time under the
    // tick is that hour.
    QStringList missing;
    for (int h = 0; h < 24; ++h) {
        const QString strText = QString::number(h);
        auto it = std::find_if(vecMarks.begin(), vecMarks.end(), [&](const CRulerMark& m) { return m.strText == strText; });
        if (it == vecMarks.end()) {
            missing << strText;
            continue;
        }
        int nX = -1;
        QVERIFY(ruler.PointerX(ToRecord(QString("%1 %2:00:00").arg(day).arg(h, 2, 10, QChar('0'))), nX));
        QCOMPARE(nX, int(std::trunc(it->dX)));
        double dFraction = 0;
        MOVIXA_SYSTEM_TIME st{};
        // A pixel is at most 37.5 seconds wide here, so rounding the tick up lands within the
        // first minute of its hour; rounding down could read the hour before.
        QVERIFY(ruler.TimeAtRulerX(int(std::ceil(it->dX)), dFraction, st));
        QCOMPARE(int(st.dwHour), h);
        QVERIFY(st.dwMin == 0);
    }
    qputenv("TZ", oldTz);
    tzset();
    // Compared after the old zone is back, so a mismatch here does not carry the Berlin zone into
    // the next row.
    QCOMPARE(ullSpan, seconds);
    QCOMPARE(missing.join(","), skippedLabel);
}

QTEST_MAIN(TstSyncRuler)
#include "tst_syncruler.moc"
