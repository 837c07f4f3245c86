// The recorded date-time arithmetic and the file, disk, path and text helpers of CPlayHelper.
// Run with TZ=UTC (zen_add_test sets it); the daylight-saving case sets its own zone.
#include "PlayHelper.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/statvfs.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Lets QVariant hold the record, which addColumn and QFETCH need to pass it from a table to its
// test. It has to stand at global scope and ahead of the first use.
Q_DECLARE_METATYPE(MOVIXA_SYSTEM_TIME)

namespace {

// "yyyy-MM-dd hh:mm:ss[.zzz]" as a record; fields are taken as written, valid or not.
MOVIXA_SYSTEM_TIME T(const char* pszText)
{
    // Starting from zero gives a text without a fraction 0 milliseconds, as sscanf leaves fields
    // it does not reach untouched.
    MOVIXA_SYSTEM_TIME st = {0, 0, 0, 0, 0, 0, 0};
    // The result is 6 for a text that ends at the seconds and 7 with milliseconds. The part after
    // the point is read as a whole number, not as a decimal fraction: ".250" is 250, ".5" would be
    // 5, and ".1000" gives the out-of-range 1000 that one table needs.
    const int n = sscanf(pszText, "%u-%u-%u %u:%u:%u.%u", &st.dwYear, &st.dwMonth, &st.dwDay, &st.dwHour, &st.dwMin,
                         &st.dwSec, &st.dwMillisecond);
    // Aborts the run, so that a mistyped table entry cannot pass for a deliberately invalid time.
    if (n < 6) {
        qFatal("bad time text %s", pszText);
    }
    return st;
}

// Turns all seven fields into one string, so a single comparison covers the whole record and a
// failure prints both times in readable form. Invalid fields are printed as they are, without
// being normalised.
QString Text(const MOVIXA_SYSTEM_TIME& st)
{
    return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u.%03u", st.dwYear, st.dwMonth, st.dwDay, st.dwHour, st.dwMin,
                             st.dwSec, st.dwMillisecond);
}

// Put into output records before a call. It is a valid date, but none that a successful row of
// globalTimeByPrecent expects, so finding it afterwards shows that the call wrote nothing.
const MOVIXA_SYSTEM_TIME c_stSentinel = {1998, 1, 1, 0, 0, 0, 0};

// The free bytes the user may write, asked of the system directly.
unsigned long long StatvfsAvailable(const QString& strPath)
{
    struct statvfs st;
    // encodeName turns the path into the byte encoding of the file system, which the C function
    // expects. A failed query is reported as 0, and diskFreeSpace checks for that before it relies
    // on the figure.
    if (statvfs(QFile::encodeName(strPath).constData(), &st) != 0) {
        return 0;
    }
    // f_bavail leaves out blocks reserved for the superuser and is counted in units of f_frsize.
    // The cast comes before the multiplication so that the product is formed in 64 bits.
    return (unsigned long long)st.f_bavail * st.f_frsize;
}

// Switches the time zone of the whole process for the lifetime of the object and puts the old one
// back afterwards. Because the destructor does the restoring, a QVERIFY that fails and returns
// early cannot leave the next tests in the wrong zone.
class CScopedTimeZone
{
public:
    explicit CScopedTimeZone(const char* pszZone)
        : m_baOld(qgetenv("TZ"))
        , m_bHadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", pszZone);
        // Makes the C library read the changed variable; setting the environment alone does not
        // refresh the zone data it already holds.
        tzset();
    }
    ~CScopedTimeZone()
    {
        if (m_bHadOld) {
            qputenv("TZ", m_baOld);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray m_baOld;
    bool m_bHadOld;
};

} // namespace

// Each slot whose name ends in _data fills the table for the slot named without that ending, which
// Qt Test then runs once per row. The class has no fields, so a test passes nothing to the next
// one through it. All the functions tested are static members of CPlayHelper.
class TstPlayHelper : public QObject
{
    Q_OBJECT
private slots:
    void systemTimeValid_data();
    void systemTimeValid();
    void leapYear_data();
    void leapYear();
    void timeSpans_data();
    void timeSpans();
    void globalTimeStamp();
    void oneTimeEarly_data();
    void oneTimeEarly();
    void precentByGlobalTime_data();
    void precentByGlobalTime();
    void globalTimeByPrecent_data();
    void globalTimeByPrecent();
    void fractionRoundTrip_data();
    void fractionRoundTrip();
    void fractionAcrossDaylightSaving();
    void addGlobalTime_data();
    void addGlobalTime();
    void nullArguments();

    void folderFromPath_data();
    void folderFromPath();
    void linkFolderAndFileName_data();
    void linkFolderAndFileName();
    void fileNameFromPath_data();
    void fileNameFromPath();
    void fileDiskSize();
    void fileExist();
    void diskFreeSpace();
    void asciiToUnicode_data();
    void asciiToUnicode();
    void unicodeToAscii_data();
    void unicodeToAscii();
    void browseDirectory();
    void elidedText();
    void tempPathAndUnusedMembers();
};

// ---- date and time ------------------------------------------------------------------------

void TstPlayHelper::systemTimeValid_data()
{
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("t");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ordinary") << T("2026-05-17 08:00:00.000") << true;
    // The highest value allowed in each field below the year, all at once; the later rows go one
    // step too far in a single field.
    QTest::newRow("last of everything") << T("2026-12-31 23:59:59.999") << true;
    QTest::newRow("leap day") << T("2016-02-29 12:00:00") << true;
    QTest::newRow("no leap day in 2015") << T("2015-02-29 12:00:00") << false;
    // 1900 can be divided by 4 but is a common year, since centuries are leap years only when 400
    // divides them. A test for division by 4 alone would accept this date.
    QTest::newRow("no leap day in 1900") << T("1900-02-29 12:00:00") << false;
    QTest::newRow("april 31") << T("2015-04-31 00:00:00") << false;
    QTest::newRow("month 0") << T("2015-00-10 00:00:00") << false;
    QTest::newRow("month 13") << T("2015-13-10 00:00:00") << false;
    QTest::newRow("day 0") << T("2015-01-00 00:00:00") << false;
    QTest::newRow("hour 24") << T("2015-01-01 24:00:00") << false;
    QTest::newRow("minute 60") << T("2015-01-01 00:60:00") << false;
    QTest::newRow("second 60") << T("2015-01-01 00:00:60") << false;
    QTest::newRow("millisecond 1000") << T("2015-01-01 00:00:00.1000") << false;
    // The valid years run from 1 to 9999. These four rows stand on both sides of each limit.
    QTest::newRow("year 0") << T("0-01-01 00:00:00") << false;
    QTest::newRow("year 1") << T("1-01-01 00:00:00") << true;
    QTest::newRow("year 9999") << T("9999-12-31 23:59:59") << true;
    QTest::newRow("year 10000") << T("10000-01-01 00:00:00") << false;
    MOVIXA_SYSTEM_TIME stHuge = T("2015-01-01 00:00:00");
    // The fields are unsigned, and this value turns into -1 when converted to a 32-bit int. It
    // must be refused whichever way it is read, so a check of the upper limit alone on a signed
    // copy would not do.
    stHuge.dwYear = 0xFFFFFFFFu;
    QTest::newRow("year that reads as -1") << stHuge << false;
    MOVIXA_SYSTEM_TIME stDay = T("2015-01-01 00:00:00");
    stDay.dwDay = 0xFFFFFFFFu;
    QTest::newRow("day that reads as -1") << stDay << false;
}

void TstPlayHelper::systemTimeValid()
{
    QFETCH(MOVIXA_SYSTEM_TIME, t);
    QFETCH(bool, valid);
    QCOMPARE(CPlayHelper::IsSystemTimeValid(&t), valid);
}

// The rows cover the three steps of the Gregorian rule: 2016 is leap by 4, 1900 and 2100 are not
// because 100 divides them, and 1600 and 2000 are again because 400 does.
void TstPlayHelper::leapYear_data()
{
    QTest::addColumn<qulonglong>("year");
    QTest::addColumn<bool>("leap");
    QTest::newRow("2016") << 2016ULL << true;
    QTest::newRow("2015") << 2015ULL << false;
    QTest::newRow("1900 by 100") << 1900ULL << false;
    QTest::newRow("2000 by 400") << 2000ULL << true;
    QTest::newRow("2100") << 2100ULL << false;
    QTest::newRow("1600") << 1600ULL << true;
    QTest::newRow("2024") << 2024ULL << true;
}

void TstPlayHelper::leapYear()
{
    QFETCH(qulonglong, year);
    QFETCH(bool, leap);
    QCOMPARE(CPlayHelper::IsLeapYear((unsigned long)year), leap);
}

// The two spans measure different things. Seconds are elapsed time, while days count the change of
// calendar date: 23:59:59 to 00:00:00 is 1 second but 1 day, and 00:00:00 to 23:59:59 is 86399
// seconds but 0 days.
void TstPlayHelper::timeSpans_data()
{
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("from");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("to");
    QTest::addColumn<qulonglong>("seconds");
    QTest::addColumn<qulonglong>("days");
    QTest::newRow("same time") << T("2015-06-01 10:00:00") << T("2015-06-01 10:00:00") << 0ULL << 0ULL;
    QTest::newRow("one second over midnight") << T("2015-06-01 23:59:59") << T("2015-06-02 00:00:00") << 1ULL << 1ULL;
    // Milliseconds are dropped from both times before subtracting. Only 100 ms pass here, yet the
    // result is 1 second, from 10:00:00 to 10:00:01.
    QTest::newRow("milliseconds ignored") << T("2015-06-01 10:00:00.900") << T("2015-06-01 10:00:01.000") << 1ULL << 0ULL;
    QTest::newRow("same day, almost 24 h") << T("2015-06-01 00:00:00") << T("2015-06-01 23:59:59") << 86399ULL << 0ULL;
    // 28 February to 1 March is two days in 2016, 2 * 86400 = 172800 seconds, and one day in 2015,
    // as the next row shows.
    QTest::newRow("over a leap day") << T("2016-02-28 00:00:00") << T("2016-03-01 00:00:00") << 172800ULL << 2ULL;
    QTest::newRow("no leap day") << T("2015-02-28 00:00:00") << T("2015-03-01 00:00:00") << 86400ULL << 1ULL;
    QTest::newRow("over a year end") << T("2015-12-31 23:00:00") << T("2016-01-01 01:00:00") << 7200ULL << 1ULL;
    QTest::newRow("45 days") << T("2015-03-01 00:00:00") << T("2015-04-15 00:00:00") << 3888000ULL << 45ULL;
    QTest::newRow("a leap year") << T("2016-01-01 00:00:00") << T("2017-01-01 00:00:00") << 31622400ULL << 366ULL;
    // An invalid time and a reversed pair both give 0, the same as two equal times. A caller who
    // has to tell these cases apart must check the times separately.
    QTest::newRow("invalid from") << T("2015-02-30 00:00:00") << T("2015-03-01 00:00:00") << 0ULL << 0ULL;
    QTest::newRow("invalid to") << T("2015-03-01 00:00:00") << T("2015-03-01 25:00:00") << 0ULL << 0ULL;
    QTest::newRow("to before from") << T("2015-03-02 00:00:00") << T("2015-03-01 00:00:00") << 0ULL << 0ULL;
}

void TstPlayHelper::timeSpans()
{
    QFETCH(MOVIXA_SYSTEM_TIME, from);
    QFETCH(MOVIXA_SYSTEM_TIME, to);
    QFETCH(qulonglong, seconds);
    QFETCH(qulonglong, days);
    // The conversion gives both sides the type of the table column, since the two functions return
    // different integer types.
    QCOMPARE(qulonglong(CPlayHelper::GetTimeSpan_Second(&from, &to)), seconds);
    QCOMPARE(qulonglong(CPlayHelper::GetTimeSpan_Day(&from, &to)), days);
}

void TstPlayHelper::globalTimeStamp()
{
    MOVIXA_SYSTEM_TIME stOrigin = T("1-01-01 00:00:00");
    // The origin is a valid time with stamp 0, which is also the answer for an invalid one, so 0
    // by itself does not prove an error.
    QCOMPARE(CPlayHelper::GetGlobalTimeStamp(&stOrigin), 0ULL);
    MOVIXA_SYSTEM_TIME stSecondDay = T("1-01-02 00:00:00");
    QCOMPARE(CPlayHelper::GetGlobalTimeStamp(&stSecondDay), 86400ULL);
    // The Unix epoch lies 62,135,596,800 s after 0001-01-01 on the proleptic Gregorian calendar.
    MOVIXA_SYSTEM_TIME stEpoch = T("1970-01-01 00:00:00");
    QCOMPARE(CPlayHelper::GetGlobalTimeStamp(&stEpoch), 62135596800ULL);
    // The half second must not count. The difference to the next day at 08:00:00.000 is a full
    // 86400 seconds, although only 86399.5 seconds lie between the two records.
    MOVIXA_SYSTEM_TIME stDay = T("2026-05-17 08:00:00.500");
    MOVIXA_SYSTEM_TIME stNextDay = T("2026-05-18 08:00:00.000");
    const unsigned long long ullDay = CPlayHelper::GetGlobalTimeStamp(&stDay);
    // Seconds counted from year 1 do not fit in 32 bits: the stamp of 1970 is already about 62
    // billion against a limit of about 4.3 billion. This catches a result cut down on its way
    // through a narrower type.
    QVERIFY(ullDay > (1ULL << 32));
    QCOMPARE(CPlayHelper::GetGlobalTimeStamp(&stNextDay) - ullDay, 86400ULL);
    MOVIXA_SYSTEM_TIME stInvalid = T("2026-02-30 00:00:00");
    QCOMPARE(CPlayHelper::GetGlobalTimeStamp(&stInvalid), 0ULL);
}

// Each pair is asked in both directions. Two times within the same second give false both ways,
// and so does a pair with an invalid member, so a false answer does not mean that the other time
// is earlier.
void TstPlayHelper::oneTimeEarly_data()
{
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("a");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("b");
    QTest::addColumn<bool>("aEarly");
    QTest::addColumn<bool>("bEarly");
    QTest::newRow("same second") << T("2015-06-01 10:00:00.100") << T("2015-06-01 10:00:00.900") << false << false;
    QTest::newRow("next second") << T("2015-06-01 10:00:00.900") << T("2015-06-01 10:00:01.000") << true << false;
    QTest::newRow("over a year end") << T("2015-12-31 23:59:59") << T("2016-01-01 00:00:00") << true << false;
    // The day number falls from 31 to 1 while the date moves forward. A comparison that looked at
    // days before months would get this wrong.
    QTest::newRow("month before day") << T("2015-01-31 00:00:00") << T("2015-02-01 00:00:00") << true << false;
    QTest::newRow("invalid a") << T("2015-02-30 00:00:00") << T("2016-01-01 00:00:00") << false << false;
    QTest::newRow("invalid b") << T("2015-01-01 00:00:00") << T("2016-13-01 00:00:00") << false << false;
}

void TstPlayHelper::oneTimeEarly()
{
    QFETCH(MOVIXA_SYSTEM_TIME, a);
    QFETCH(MOVIXA_SYSTEM_TIME, b);
    QFETCH(bool, aEarly);
    QFETCH(bool, bEarly);
    QCOMPARE(CPlayHelper::IsOneTimeEarly(&a, &b), aEarly);
    QCOMPARE(CPlayHelper::IsOneTimeEarly(&b, &a), bEarly);
}

// The fraction is the seconds from start to the given time divided by the seconds from start to
// end. For 09:00 between 08:00 and 10:00 that is 3600 / 7200 = 0.5. Both ends belong to the range.
void TstPlayHelper::precentByGlobalTime_data()
{
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("start");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("end");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("at");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("fraction");
    const MOVIXA_SYSTEM_TIME s = T("2026-05-17 08:00:00"), e = T("2026-05-17 10:00:00");
    QTest::newRow("start") << s << e << s << true << 0.0;
    QTest::newRow("end") << s << e << e << true << 1.0;
    QTest::newRow("middle") << s << e << T("2026-05-17 09:00:00") << true << 0.5;
    QTest::newRow("milliseconds ignored") << s << e << T("2026-05-17 09:00:00.999") << true << 0.5;
    // 1 January to 2 March 2026 is 31 + 28 + 1 = 60 days, and 31 January lies 30 days in, which
    // gives one half.
    QTest::newRow("over 30 days") << T("2026-01-01 00:00:00") << T("2026-03-02 00:00:00") << T("2026-01-31 00:00:00")
                                  << true << 0.5;
    // The forty years hold 40 * 365 + 10 = 14610 days and the first twenty 20 * 365 + 5 = 7305,
    // with the leap day of 2000 counted in both.
    QTest::newRow("over years") << T("2000-01-01 00:00:00") << T("2040-01-01 00:00:00") << T("2020-01-01 00:00:00")
                                << true << (7305.0 / 14610.0);
    // In whole seconds this range has length 0, so it is refused before a division by zero can
    // happen.
    QTest::newRow("start and end in one second") << T("2026-05-17 08:00:00.100") << T("2026-05-17 08:00:00.900")
                                                 << T("2026-05-17 08:00:00.500") << false << 0.0;
    // A time outside the range is refused and not clamped to 0 or 1, even when it is just one
    // second off.
    QTest::newRow("one second before start") << s << e << T("2026-05-17 07:59:59") << false << 0.0;
    QTest::newRow("one second after end") << s << e << T("2026-05-17 10:00:01") << false << 0.0;
    QTest::newRow("start after end") << e << s << T("2026-05-17 09:00:00") << false << 0.0;
    // Minute 75 would come out as 09:15, inside the range, if it were carried over into the hour.
    // The refusal must therefore come from checking the fields, not from the range test.
    QTest::newRow("invalid time inside the range") << s << e << T("2026-05-17 08:75:00") << false << 0.0;
    QTest::newRow("invalid start") << T("2026-02-30 08:00:00") << e << T("2026-05-17 09:00:00") << false << 0.0;
}

void TstPlayHelper::precentByGlobalTime()
{
    QFETCH(MOVIXA_SYSTEM_TIME, start);
    QFETCH(MOVIXA_SYSTEM_TIME, end);
    QFETCH(MOVIXA_SYSTEM_TIME, at);
    QFETCH(bool, ok);
    QFETCH(double, fraction);
    // No fraction can be -7, so the value shows whether a refused call left the output alone.
    double dGot = -7.0;
    QCOMPARE(CPlayHelper::GetPrecentByGlobalTime(&at, dGot, &start, &end), ok);
    if (ok) {
        QCOMPARE(dGot, fraction);
    } else {
        QCOMPARE(dGot, -7.0);
    }
}

// The reverse of the previous calculation: the span in seconds times the fraction, cut to whole
// seconds, is added to the start. Refused rows expect the sentinel, meaning that the output record
// was not written.
void TstPlayHelper::globalTimeByPrecent_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("start");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("end");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("expected");
    const MOVIXA_SYSTEM_TIME s = T("2015-03-01 00:00:00"), e = T("2015-03-02 23:59:59");
    // The offset is added in whole seconds, so the 250 ms of the start pass through to the result.
    QTest::newRow("fraction 0 is the start, milliseconds kept")
        << 0.0 << T("2026-05-17 08:00:00.250") << T("2026-05-17 09:00:00") << true << T("2026-05-17 08:00:00.250");
    // The span is 172799 seconds and half of it 86399.5. Cut to 86399, it lands one second before
    // midnight.
    QTest::newRow("half of two days") << 0.5 << s << e << true << T("2015-03-01 23:59:59");
    QTest::newRow("whole of two days") << 1.0 << s << e << true << e;
    // Half of 3 seconds is 1.5, and the result lies 1 second after the start; rounding would give
    // 2.
    QTest::newRow("offset cut to whole seconds") << 0.5 << T("2015-03-01 00:00:00") << T("2015-03-01 00:00:03") << true
                                                 << T("2015-03-01 00:00:01");
    QTest::newRow("over a leap day") << 0.5 << T("2016-02-28 12:00:00") << T("2016-03-01 12:00:00") << true
                                     << T("2016-02-29 12:00:00");
    QTest::newRow("over a year end") << 0.5 << T("2015-12-31 23:00:00") << T("2016-01-01 01:00:00") << true
                                     << T("2016-01-01 00:00:00");
    // Longer than 30 days: calendar days, not 30-day months.
    QTest::newRow("45 days, whole") << 1.0 << T("2015-03-01 00:00:00") << T("2015-04-15 00:00:00") << true
                                    << T("2015-04-15 00:00:00");
    // A fifth of 45 days is 9 days, so 1 March becomes 10 March.
    QTest::newRow("45 days, a fifth") << 0.2 << T("2015-03-01 00:00:00") << T("2015-04-15 00:00:00") << true
                                      << T("2015-03-10 00:00:00");
    // Half of the 365 days of 2015 is 182.5 days. Counting 182 days from 1 January reaches 2 July,
    // and the rest makes it noon.
    QTest::newRow("half a year") << 0.5 << T("2015-01-01 00:00:00") << T("2016-01-01 00:00:00") << true
                                 << T("2015-07-02 12:00:00");
    QTest::newRow("forty years, whole") << 1.0 << T("2000-01-01 00:00:00") << T("2040-01-01 00:00:00") << true
                                        << T("2040-01-01 00:00:00");
    QTest::newRow("forty years, half") << 0.5 << T("2000-01-01 00:00:00") << T("2040-01-01 00:00:00") << true
                                       << T("2020-01-01 00:00:00");
    QTest::newRow("fraction above 1") << 1.0001 << s << e << false << c_stSentinel;
    QTest::newRow("negative fraction") << -0.1 << s << e << false << c_stSentinel;
    // NaN compares false with everything, so a check written as "below 0 or above 1" would let it
    // through. It has to be caught by a test that asks whether the fraction is in range.
    QTest::newRow("not a number") << std::nan("") << s << e << false << c_stSentinel;
    QTest::newRow("start equal to end") << 0.5 << s << s << false << c_stSentinel;
    // As in the opposite direction, a span of 0 whole seconds counts as no range at all, although
    // the milliseconds differ.
    QTest::newRow("start and end in one second") << 0.5 << T("2015-03-01 00:00:00.100") << T("2015-03-01 00:00:00.900")
                                                 << false << c_stSentinel;
    QTest::newRow("start after end") << 0.5 << e << s << false << c_stSentinel;
    QTest::newRow("invalid end") << 0.5 << s << T("2015-02-29 00:00:00") << false << c_stSentinel;
}

void TstPlayHelper::globalTimeByPrecent()
{
    QFETCH(double, fraction);
    QFETCH(MOVIXA_SYSTEM_TIME, start);
    QFETCH(MOVIXA_SYSTEM_TIME, end);
    QFETCH(bool, ok);
    QFETCH(MOVIXA_SYSTEM_TIME, expected);
    MOVIXA_SYSTEM_TIME stOut = c_stSentinel;
    QCOMPARE(CPlayHelper::GetGlobalTimeByPrecent(fraction, &stOut, &start, &end), ok);
    QCOMPARE(Text(stOut), Text(expected));
    if (ok) {
        // Carrying over days, months and years must end in a real date, not just in the expected
        // text.
        QVERIFY(CPlayHelper::IsSystemTimeValid(&stOut));
    }
}

// The spans of 29 and 31 days lie on either side of a 30-day month. The century is 36525 days or
// 3,155,760,000 seconds, more than a signed 32-bit number can hold.
void TstPlayHelper::fractionRoundTrip_data()
{
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("start");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("end");
    QTest::newRow("two hours") << T("2026-05-17 08:00:00") << T("2026-05-17 10:00:00");
    QTest::newRow("sync day pair") << T("2026-05-17 00:00:00") << T("2026-05-18 23:59:59");
    QTest::newRow("29 days") << T("2026-02-01 00:00:00") << T("2026-03-02 00:00:00");
    QTest::newRow("31 days") << T("2026-01-01 00:00:00") << T("2026-02-01 00:00:00");
    QTest::newRow("a leap year and more") << T("2015-11-30 06:30:00") << T("2017-02-03 18:45:10");
    QTest::newRow("a century") << T("1950-01-01 00:00:00") << T("2050-01-01 00:00:00");
}

void TstPlayHelper::fractionRoundTrip()
{
    // A time found for a fraction lies at that fraction again (to the second), and times step
    // forward with the fraction.
    QFETCH(MOVIXA_SYSTEM_TIME, start);
    QFETCH(MOVIXA_SYSTEM_TIME, end);
    const double dSpan = double(CPlayHelper::GetTimeSpan_Second(&start, &end));
    // The tolerance below is scaled by the span. With a span of 0 it would hold for whatever came
    // back.
    QVERIFY(dSpan > 0);
    unsigned long long ullPrevious = 0;
    // 21 fractions in steps of 0.05, with both ends included.
    for (int i = 0; i <= 20; ++i) {
        const double dFraction = i / 20.0;
        MOVIXA_SYSTEM_TIME stAt = c_stSentinel;
        QVERIFY2(CPlayHelper::GetGlobalTimeByPrecent(dFraction, &stAt, &start, &end), qPrintable(QString::number(i)));
        double dBack = -1;
        QVERIFY2(CPlayHelper::GetPrecentByGlobalTime(&stAt, dBack, &start, &end), qPrintable(Text(stAt)));
        // Multiplying by the span turns the error into seconds. Cutting the offset loses less than
        // one: the "a leap year and more" row spans 37,282,510 seconds, so 0.05 gives 1,864,125.5,
        // stored as 1,864,125, and half a second is lost.
        QVERIFY2(std::fabs(dBack - dFraction) * dSpan < 1.0, qPrintable(Text(stAt)));
        const unsigned long long ullStamp = CPlayHelper::GetGlobalTimeStamp(&stAt);
        // Equal stamps are allowed, since on a short span two fractions may fall into the same
        // second.
        QVERIFY(ullStamp >= ullPrevious);
        ullPrevious = ullStamp;
    }
}

void TstPlayHelper::fractionAcrossDaylightSaving()
{
    // In a zone with daylight saving the span counts real seconds; the time found for a fraction
    // is the start plus that share of real seconds, so the whole span ends at the end.
    CScopedTimeZone zone("Europe/Berlin");
    // On this night the clocks in Berlin go from 02:00 straight to 03:00, so only 5 real hours lie
    // between the two wall-clock times 00:00 and 06:00.
    MOVIXA_SYSTEM_TIME stStart = T("2015-03-29 00:00:00");
    MOVIXA_SYSTEM_TIME stEnd = T("2015-03-29 06:00:00");
    QCOMPARE(CPlayHelper::GetTimeSpan_Second(&stStart, &stEnd), 5ULL * 3600);
    MOVIXA_SYSTEM_TIME stOut = c_stSentinel;
    QVERIFY(CPlayHelper::GetGlobalTimeByPrecent(1.0, &stOut, &stStart, &stEnd));
    QCOMPARE(Text(stOut), Text(stEnd));
    // 0.6 of 18000 seconds is 10800, or 3 real hours. Two of them reach the jump at 02:00, which
    // is then 03:00, and the third ends at 04:00. Arithmetic on the clock fields alone would give
    // 03:00.
    QVERIFY(CPlayHelper::GetGlobalTimeByPrecent(0.6, &stOut, &stStart, &stEnd));
    QCOMPARE(Text(stOut), QString("2015-03-29 04:00:00.000"));
}

// One unit is added to the record in place. Where the call is refused, the expected time equals
// the input, because a failure must leave the record as it was.
void TstPlayHelper::addGlobalTime_data()
{
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("t");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<MOVIXA_SYSTEM_TIME>("expected");
    QTest::newRow("second into a new year") << T("2015-12-31 23:59:59") << int(RULER_GRADE_SECOND) << true
                                            << T("2016-01-01 00:00:00");
    // The year field alone goes up, which gives 29 February 2017. That is one day past the end of
    // the month and becomes 1 March.
    QTest::newRow("year from a leap day") << T("2016-02-29 00:00:00") << int(RULER_GRADE_YEAR) << true
                                          << T("2017-03-01 00:00:00");
    QTest::newRow("year to a leap year") << T("2015-02-28 00:00:00") << int(RULER_GRADE_YEAR) << true
                                         << T("2016-02-28 00:00:00");
    QTest::newRow("month from december") << T("2015-12-15 00:00:00") << int(RULER_GRADE_MONTH) << true
                                         << T("2016-01-15 00:00:00");
    QTest::newRow("month from december 31") << T("2015-12-31 00:00:00") << int(RULER_GRADE_MONTH) << true
                                            << T("2016-01-31 00:00:00");
    // 31 April is one day too many and rolls over to 1 May. It is not pulled back to 30 April.
    QTest::newRow("month from march 31") << T("2015-03-31 00:00:00") << int(RULER_GRADE_MONTH) << true
                                         << T("2015-05-01 00:00:00");
    // 30 February is one day past the end in a leap year, so it still rolls over to 1 March.
    QTest::newRow("month from january 30 of a leap year") << T("2016-01-30 00:00:00") << int(RULER_GRADE_MONTH) << true
                                                          << T("2016-03-01 00:00:00");
    // 31 February 2015 is three days past the end of the month, and 30 February in the next row
    // two. Unlike an excess of one day, these are refused.
    QTest::newRow("month from january 31 has no date") << T("2015-01-31 10:00:00") << int(RULER_GRADE_MONTH) << false
                                                       << T("2015-01-31 10:00:00");
    QTest::newRow("month from january 30 of a common year") << T("2015-01-30 10:00:00") << int(RULER_GRADE_MONTH) << false
                                                            << T("2015-01-30 10:00:00");
    QTest::newRow("day into march") << T("2015-02-28 00:00:00") << int(RULER_GRADE_DAY) << true << T("2015-03-01 00:00:00");
    QTest::newRow("day to a leap day") << T("2016-02-28 00:00:00") << int(RULER_GRADE_DAY) << true
                                       << T("2016-02-29 00:00:00");
    QTest::newRow("hour into the next day") << T("2015-06-30 23:10:00") << int(RULER_GRADE_HOUR) << true
                                            << T("2015-07-01 00:10:00");
    QTest::newRow("minute") << T("2015-06-30 10:59:30") << int(RULER_GRADE_MINUTE) << true << T("2015-06-30 11:00:30");
    // The carry runs through all the fields: 999 ms becomes 0, then second, minute, hour and day
    // wrap in turn, and the month goes from June to July.
    QTest::newRow("millisecond into the next day") << T("2015-06-30 23:59:59.999") << int(RULER_GRADE_MILLISECOND) << true
                                                   << T("2015-07-01 00:00:00.000");
    QTest::newRow("millisecond") << T("2015-06-30 10:00:00.500") << int(RULER_GRADE_MILLISECOND) << true
                                 << T("2015-06-30 10:00:00.501");
    // The result would fall in year 10000, which systemTimeValid_data lists as invalid, so the
    // record keeps its old value.
    QTest::newRow("past the last year") << T("9999-12-31 23:59:59") << int(RULER_GRADE_SECOND) << false
                                        << T("9999-12-31 23:59:59");
    // Numbers that are not a unit, above or below, change nothing and give false.
    QTest::newRow("unit 7") << T("2015-06-30 10:00:00") << 7 << false << T("2015-06-30 10:00:00");
    QTest::newRow("unit -1") << T("2015-06-30 10:00:00") << -1 << false << T("2015-06-30 10:00:00");
    QTest::newRow("invalid time") << T("2015-06-31 10:00:00") << int(RULER_GRADE_SECOND) << false
                                  << T("2015-06-31 10:00:00");
}

void TstPlayHelper::addGlobalTime()
{
    QFETCH(MOVIXA_SYSTEM_TIME, t);
    QFETCH(int, unit);
    QFETCH(bool, ok);
    QFETCH(MOVIXA_SYSTEM_TIME, expected);
    // The function works on the fetched local copy of the row, so the table itself stays as it
    // was.
    QCOMPARE(CPlayHelper::AddGlobalTime(&t, RulerGradeType(unit)), ok);
    QCOMPARE(Text(t), Text(expected));
}

// A missing pointer gives false or 0, depending on the return type. The outputs d and out are
// shared by several calls and checked once at the end, which covers all of them together.
void TstPlayHelper::nullArguments()
{
    MOVIXA_SYSTEM_TIME a = T("2015-06-01 10:00:00"), b = T("2015-06-02 10:00:00");
    double d = -1;
    QVERIFY(!CPlayHelper::IsSystemTimeValid(nullptr));
    QCOMPARE(CPlayHelper::GetTimeSpan_Second(nullptr, &b), 0ULL);
    QCOMPARE(CPlayHelper::GetTimeSpan_Day(&a, nullptr), 0UL);
    QCOMPARE(CPlayHelper::GetGlobalTimeStamp(nullptr), 0ULL);
    QVERIFY(!CPlayHelper::IsOneTimeEarly(nullptr, &b));
    QVERIFY(!CPlayHelper::GetPrecentByGlobalTime(nullptr, d, &a, &b));
    QVERIFY(!CPlayHelper::GetPrecentByGlobalTime(&a, d, nullptr, &b));
    QVERIFY(!CPlayHelper::GetGlobalTimeByPrecent(0.5, nullptr, &a, &b));
    MOVIXA_SYSTEM_TIME out = c_stSentinel;
    QVERIFY(!CPlayHelper::GetGlobalTimeByPrecent(0.5, &out, &a, nullptr));
    QVERIFY(!CPlayHelper::AddGlobalTime(nullptr, RULER_GRADE_DAY));
    QCOMPARE(d, -1.0);
    QCOMPARE(Text(out), Text(c_stSentinel));
}

// ---- paths, files, disks, texts -------------------------------------------------------------

void TstPlayHelper::folderFromPath_data()
{
    // The closing separator belongs to the folder, so that folder and file name put together give
    // the path again. Without a separator there is no folder, and the result is empty instead of
    // "." or the current directory.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("file in a folder") << "/a/b.mp4" << "/a/";
    QTest::newRow("file at the root") << "/b.mp4" << "/";
    QTest::newRow("no separator") << "b.mp4" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("relative") << "rec/cam1/b.mp4" << "rec/cam1/";
    // A path that ends in a separator is all folder and comes back unchanged.
    QTest::newRow("folder with closing separator") << "/a/b/" << "/a/b/";
    QTest::newRow("non-ascii") << QString::fromUtf8("/录像/中文录像.mp4") << QString::fromUtf8("/录像/");
}

void TstPlayHelper::folderFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(CPlayHelper::GetFolderFromPath(path), folder);
}

// One separator ends up between the two parts, whether or not the folder brings its own. If either
// part is empty the result is empty too, so a caller never receives a path made of one half.
void TstPlayHelper::linkFolderAndFileName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("separator added") << "/a" << "b.xml" << "/a/b.xml";
    QTest::newRow("separator kept") << "/a/" << "b.xml" << "/a/b.xml";
    QTest::newRow("empty folder") << "" << "b.xml" << "";
    QTest::newRow("empty name") << "/a" << "" << "";
    QTest::newRow("name with a folder of its own") << "/a" << "sub/b.xml" << "/a/sub/b.xml";
    QTest::newRow("root") << "/" << "b.xml" << "/b.xml";
}

void TstPlayHelper::linkFolderAndFileName()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(CPlayHelper::LinkFolderAndFileName(folder, name), path);
}

// The counterpart of the folder split: "/a/b.mp4" gives "b.mp4" here and "/a/" there. A path that
// ends in a separator has no file name, while a bare name is returned whole.
void TstPlayHelper::fileNameFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("file in a folder") << "/a/b.mp4" << "b.mp4";
    QTest::newRow("bare name") << "b.mp4" << "b.mp4";
    QTest::newRow("folder with closing separator") << "/a/" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("non-ascii") << QString::fromUtf8("/录像/中文录像.mp4") << QString::fromUtf8("中文录像.mp4");
}

void TstPlayHelper::fileNameFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(CPlayHelper::GetFileNameFormPath(path), name);
}

void TstPlayHelper::fileDiskSize()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFile = dir.filePath(QString::fromUtf8("大小.bin"));
    {
        // The block ends before the size is asked, because closing the file in the destructor is
        // what writes out the buffered bytes.
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(123457, 'x')), 123457LL);
    }
    unsigned long long ullSize = 7;
    QVERIFY(CPlayHelper::GetFileDiskSize(strFile, ullSize));
    // The size is the exact length in bytes, not the space taken up on disk in whole blocks.
    QCOMPARE(ullSize, 123457ULL);

    // A missing file, a folder and an empty path are all refused, and the 7 is still there after
    // the three calls.
    ullSize = 7;
    QVERIFY(!CPlayHelper::GetFileDiskSize(dir.filePath("missing.bin"), ullSize));
    QVERIFY(!CPlayHelper::GetFileDiskSize(dir.path(), ullSize));
    QVERIFY(!CPlayHelper::GetFileDiskSize(QString(), ullSize));
    QCOMPARE(ullSize, 7ULL);
}

// Two answers come back: the return value says whether the question could be asked, and the flag
// says whether the path exists. A missing file is thus a successful call with the flag false,
// while an empty path or a null flag pointer makes the call itself fail.
void TstPlayHelper::fileExist()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFile = dir.filePath("here.mp4");
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    bool bExist = false;
    QVERIFY(CPlayHelper::IsFileExist(strFile, &bExist));
    QVERIFY(bExist);
    // A folder counts as existing, despite the function's name.
    QVERIFY(CPlayHelper::IsFileExist(dir.path(), &bExist));
    QVERIFY(bExist);
    QVERIFY(CPlayHelper::IsFileExist(dir.filePath("gone.mp4"), &bExist));
    QVERIFY(!bExist);
    // Set to true so that the refused call can be seen to leave it alone; it was false from the
    // check before.
    bExist = true;
    QVERIFY(!CPlayHelper::IsFileExist(QString(), &bExist));
    QVERIFY(bExist);
    QVERIFY(!CPlayHelper::IsFileExist(strFile, nullptr));
}

void TstPlayHelper::diskFreeSpace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Free space moves while other tests write; figures asked a moment apart agree to 256 MiB.
    const unsigned long long ullSlack = 256ULL << 20;
    // Always subtracts the smaller from the larger, since an unsigned difference the other way
    // round would wrap to a huge number.
    auto near = [ullSlack](unsigned long long a, unsigned long long b) { return (a > b ? a - b : b - a) <= ullSlack; };

    unsigned long long ullFree = 0;
    QVERIFY(CPlayHelper::GetDiskFreeSpaceW(dir.path(), ullFree));
    const unsigned long long ullSystem = StatvfsAvailable(dir.path());
    QVERIFY(ullSystem > 0);
    QVERIFY2(near(ullFree, ullSystem), qPrintable(QString("%1 vs %2").arg(ullFree).arg(ullSystem)));

    // A capture folder that is made on first use is answered for the volume that will hold it.
    const QString strNotYet = dir.filePath("Screenshot/2026/05");
    // The next checks mean something only while none of the three folder levels exists; statvfs
    // itself would fail on such a path.
    QVERIFY(!QFileInfo::exists(strNotYet));
    // Cleared so that the figure from the first query cannot pass for a new answer.
    ullFree = 0;
    QVERIFY(CPlayHelper::GetDiskFreeSpaceW(strNotYet, ullFree));
    QVERIFY(ullFree > 0);
    QVERIFY(near(ullFree, StatvfsAvailable(dir.path())));
    // A file path in it likewise.
    QVERIFY(CPlayHelper::GetDiskFreeSpaceW(strNotYet + "/picture.bmp", ullFree));
    QVERIFY(ullFree > 0);

    // The answer is the volume's that holds the path, not the root file system's.
    const QString strShm = "/dev/shm";
    // Compared only where /dev/shm is a mount of its own. If it were a plain folder, its free
    // space would be that of the file system around it, and the check could not tell the two
    // apart.
    if (QStorageInfo(strShm).isValid() && QStorageInfo(strShm).rootPath() == strShm) {
        QVERIFY(CPlayHelper::GetDiskFreeSpaceW(strShm + "/not/yet/made", ullFree));
        QVERIFY(near(ullFree, StatvfsAvailable(strShm)));
    }

    // An empty path is refused, and the number passed in stays as it was.
    ullFree = 99;
    QVERIFY(!CPlayHelper::GetDiskFreeSpaceW(QString(), ullFree));
    QCOMPARE(ullFree, 99ULL);
}

// The byte text is decoded as GB18030. The count is in 16-bit units and includes the terminating
// zero: "abc" needs 4, and the four bytes of the two Chinese characters need 2 + 1 = 3.
void TstPlayHelper::asciiToUnicode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("bufferCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("abc into 3 units") << QByteArray("abc") << 3 << false << "";
    QTest::newRow("abc into 4 units") << QByteArray("abc") << 4 << true << "abc";
    QTest::newRow("empty into 1 unit") << QByteArray("") << 1 << true << "";
    QTest::newRow("GB18030 into 3 units") << QByteArray("\xD6\xD0\xCE\xC4") << 3 << true << QString::fromUtf8("中文");
    QTest::newRow("GB18030 into 2 units") << QByteArray("\xD6\xD0\xCE\xC4") << 2 << false << "";
    QTest::newRow("no buffer") << QByteArray("abc") << 0 << false << "";
}

void TstPlayHelper::asciiToUnicode()
{
    QFETCH(QByteArray, text);
    QFETCH(int, bufferCount);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    // Four extra units with a known pattern follow the part the function is told about. They show
    // a write past the end, and they give the row with count 0 something to look at.
    std::vector<unsigned short> vecBuffer(size_t(bufferCount) + 4, 0xBEEF);
    QCOMPARE(CPlayHelper::AsciiToUnicode(text.data(), vecBuffer.data(), bufferCount), ok);
    if (ok) {
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(vecBuffer.data())), expected);
        QCOMPARE(vecBuffer[size_t(expected.size())], (unsigned short)0);
    } else {
        // Text that does not fit is refused as a whole, and not even a shortened beginning is
        // written.
        QCOMPARE(vecBuffer[0], (unsigned short)0xBEEF);
    }
    // Nothing is written past the count given.
    QCOMPARE(vecBuffer[size_t(bufferCount)], (unsigned short)0xBEEF);
}

// The same conversion backwards, with the count now in bytes. Each of the two Chinese characters
// takes two bytes in GB18030, so 4 + 1 = 5 are needed, where the other direction needed 3 units.
void TstPlayHelper::unicodeToAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bufferCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("abc into 3 bytes") << "abc" << 3 << false << QByteArray();
    QTest::newRow("abc into 4 bytes") << "abc" << 4 << true << QByteArray("abc");
    QTest::newRow("GB18030 into 5 bytes") << QString::fromUtf8("中文") << 5 << true << QByteArray("\xD6\xD0\xCE\xC4");
    QTest::newRow("GB18030 into 4 bytes") << QString::fromUtf8("中文") << 4 << false << QByteArray();
    QTest::newRow("no buffer") << "abc" << -1 << false << QByteArray();
}

void TstPlayHelper::unicodeToAscii()
{
    QFETCH(QString, text);
    QFETCH(int, bufferCount);
    QFETCH(bool, ok);
    QFETCH(QByteArray, expected);
    // The extra element copies the terminating zero that utf16() guarantees, so the function can
    // find the end of the text.
    std::vector<unsigned short> vecText(text.utf16(), text.utf16() + text.size() + 1);
    // The row with count -1 is raised to 0 first, because a negative number converted to size_t
    // becomes a huge one. The function itself still receives the -1.
    std::vector<char> vecBuffer(size_t(qMax(bufferCount, 0)) + 4, '#');
    QCOMPARE(CPlayHelper::UnicodeToAscii(vecText.data(), vecBuffer.data(), bufferCount), ok);
    if (ok) {
        QCOMPARE(QByteArray(vecBuffer.data()), expected);
    } else {
        QCOMPARE(vecBuffer[0], '#');
    }
    QVERIFY(!CPlayHelper::UnicodeToAscii(nullptr, vecBuffer.data(), 4));
    QVERIFY(!CPlayHelper::AsciiToUnicode(nullptr, reinterpret_cast<unsigned short*>(vecText.data()), 4));
}

void TstPlayHelper::browseDirectory()
{
    QWidget wnd;
    wnd.show();
    // A missing parent or an empty title gives an empty result without opening a dialog. No timer
    // is running yet, so a dialog that did open here would wait without an answer.
    QCOMPARE(CPlayHelper::BrowseDirectory(nullptr, "Choose", QString()), QString());
    QCOMPARE(CPlayHelper::BrowseDirectory(&wnd, QString(), QString()), QString());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("Pictures"));
    const QString strChoice = QDir(dir.path()).filePath("Pictures");

    // The user chooses a folder.
    QString strTitleSeen;
    // Has to be started before the call, which does not return until the dialog is closed. The
    // timer then fires inside the dialog's own event loop.
    QTimer::singleShot(200, [&]() {
        auto* pDlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (pDlg == nullptr) {
            return;
        }
        strTitleSeen = pDlg->windowTitle();
        pDlg->setDirectory(strChoice);
        // accept is a protected slot in QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(pDlg, "accept");
    });
    // The third argument does not show in the result, which is the folder chosen in the dialog.
    QCOMPARE(CPlayHelper::BrowseDirectory(&wnd, "Choose the capture folder", "ignored"), strChoice);
    QCOMPARE(strTitleSeen, QString("Choose the capture folder"));

    // The user cancels.
    bool bSeen = false;
    QTimer::singleShot(200, [&]() {
        auto* pDlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (pDlg == nullptr) {
            return;
        }
        bSeen = true;
        // A folder is selected even though the dialog is then cancelled, so the empty result must
        // come from cancelling and not from a lack of choice.
        pDlg->setDirectory(strChoice);
        pDlg->reject();
    });
    QCOMPARE(CPlayHelper::BrowseDirectory(&wnd, "Choose", QString()), QString());
    // Without this the empty result would also pass if the dialog had never been found.
    QVERIFY(bSeen);
}

void TstPlayHelper::elidedText()
{
    QVERIFY(!CPlayHelper::SetTextLabelElidedText(nullptr, "text"));
    QLabel label;
    label.resize(80, 20);
    const QString strLong = "/recordings/camera-entrance-north/2026-05-17/part-0001-of-0999.mp4";
    QVERIFY(CPlayHelper::SetTextLabelElidedText(&label, strLong));
    const QString strShown = label.text();
    QVERIFY(strShown.size() < strLong.size());
    // U+2026 is the single ellipsis character, not three dots.
    QVERIFY(strShown.contains(QChar(0x2026)));
    // First and last character both survive, so the text is cut in the middle and the end of the
    // file name stays readable.
    QVERIFY(strShown.startsWith(strLong.left(1)));
    QVERIFY(strShown.endsWith(strLong.right(1)));
    // Measured with the label's own font, because the width of 80 pixels holds a different number
    // of characters in another one.
    QVERIFY(QFontMetrics(label.font()).horizontalAdvance(strShown) <= 80);

    // With enough room the text is set unchanged, without an ellipsis.
    label.resize(2000, 20);
    QVERIFY(CPlayHelper::SetTextLabelElidedText(&label, "short.mp4"));
    QCOMPARE(label.text(), QString("short.mp4"));
}

void TstPlayHelper::tempPathAndUnusedMembers()
{
    QCOMPARE(CPlayHelper::GetUserTempPath(), QDir::tempPath());
    // The entry is there to show that EnumPath neither clears the list nor adds to it; the size
    // stays 1 even for the root folder.
    std::vector<QString> vecPaths = {"keep"};
    CPlayHelper::EnumPath("/", vecPaths, 0);
    QCOMPARE(vecPaths.size(), size_t(1));
    QVERIFY(!CPlayHelper::IsPathHasQenMedia(QDir::tempPath()));
}

// Supplies the QApplication that the label, the parent window and the file dialog need.
QTEST_MAIN(TstPlayHelper)
#include "tst_playhelper.moc"
