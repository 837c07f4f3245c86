// CPlayHelper: files, disks, paths, texts and recorded date-time arithmetic. The calls into the
// playback engine and the media analyser are in PlayHelperMedia.cpp.
#include "PlayHelper.h"

#include "GbText.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStorageInfo>
#include <QTime>

#include <climits>
#include <sys/stat.h>
#include <cstring>

// Indexed by month minus one. AddGlobalTime chooses between this table and the leap-year one to
// see whether a step has run one day past the end of the month.
const unsigned long CPlayHelper::m_dwMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const unsigned long CPlayHelper::m_dwLYMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// Recorded times are four-digit years. Far beyond that QDateTime's millisecond count overflows
// without notice, and the second key would too.
const unsigned int c_nMaxYear = 9999;

// The casts to int rely on the caller having passed the record through IsSystemTimeValid, which
// bounds each field first.
QDate DateOf(const MOVIXA_SYSTEM_TIME* pTime)
{
    return QDate(int(pTime->dwYear), int(pTime->dwMonth), int(pTime->dwDay));
}

// The wall-clock second of the record in the local time zone (milliseconds dropped).
QDateTime LocalSecondOf(const MOVIXA_SYSTEM_TIME* pTime)
{
    // Read as local wall-clock time, so differences between two results follow the zone's clock
    // changes.
    return QDateTime(DateOf(pTime), QTime(int(pTime->dwHour), int(pTime->dwMin), int(pTime->dwSec), 0), Qt::LocalTime);
}

// Decimal digits spelling the date and time, so keys order times to the second.
unsigned long long SecondKey(const MOVIXA_SYSTEM_TIME* pTime)
{
    // For example 2024-03-05 07:08:09 becomes 20240305070809. The ULL factors keep the products in
    // 64 bits. Keys are for comparing and not for subtracting: 09:59:59 and 10:00:00 are one
    // second apart, yet their keys differ by 4041.
    return pTime->dwYear * 10000000000ULL + pTime->dwMonth * 100000000ULL + pTime->dwDay * 1000000ULL
           + pTime->dwHour * 10000ULL + pTime->dwMin * 100ULL + pTime->dwSec;
}

// The same to the millisecond, for records already known to be valid.
unsigned long long MillisecondKey(const MOVIXA_SYSTEM_TIME& stTime)
{
    // Three more digits for the milliseconds; with the year capped at 9999 the key has at most 17
    // digits and fits 64 bits.
    return SecondKey(&stTime) * 1000ULL + stTime.dwMillisecond;
}

} // namespace

CPlayHelper::CPlayHelper()
{
}

CPlayHelper::~CPlayHelper()
{
}

// ---- files, disks and paths -----------------------------------------------------------------

bool CPlayHelper::GetFileDiskSize(QString strFilePath, unsigned long long& ullSize)
{
    // ullSize is written on success alone, so after false the caller still holds its earlier
    // value.
    if (strFilePath.isEmpty()) {
        return false;
    }
    strFilePath = QDir::toNativeSeparators(strFilePath);
    if (!QFile::exists(strFilePath)) {
        return false;
    }
    QFile file(strFilePath);
    // Opening for reading makes a file that exists but cannot be read count as a failure.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    ullSize = (unsigned long long)file.size();
    file.close();
    return true;
}

// Walks up from strPath to the nearest folder that exists and asks for the free space of the
// volume holding it. With /a/b/c given and just /a present, the question is put for /a.
// ullFreeBytes keeps its value when the result is false.
bool CPlayHelper::GetDiskFreeSpaceW(QString strPath, unsigned long long& ullFreeBytes)
{
    if (strPath.isEmpty()) {
        return false;
    }
    strPath = QDir::toNativeSeparators(strPath);
    // A capture folder is made on first use: before that its volume is the one that will hold it.
    QString strExisting = QDir::cleanPath(QFileInfo(strPath).absoluteFilePath());
    while (!QFileInfo::exists(strExisting)) {
        const QString strParent = QFileInfo(strExisting).path();
        // The root is its own parent, so without this test the loop would not end when even the
        // root is not found.
        if (strParent == strExisting) {
            return false;
        }
        strExisting = strParent;
    }
    const QStorageInfo storage(strExisting);
    if (!storage.isValid() || !storage.isReady()) {
        return false;
    }
    // This is the space open to the current user, which can be less than all free space on the
    // volume. A negative value means unknown and must not reach the unsigned cast, where it would
    // turn into a huge size.
    const qint64 llAvailable = storage.bytesAvailable();
    if (llAvailable < 0) {
        return false;
    }
    ullFreeBytes = (unsigned long long)llAvailable;
    return true;
}

// The return value says whether the question could be put, and *pbExist carries the answer: a
// missing file gives true with *pbExist false.
bool CPlayHelper::IsFileExist(QString strPath, bool* pbExist)
{
    if (strPath.isEmpty() || pbExist == nullptr) {
        return false;
    }
    *pbExist = QFile::exists(strPath);
    return true;
}

// Compares device and inode instead of the path text, so two spellings of one path, a symbolic
// link and its target, or two hard links count as the same file. Both paths must exist, otherwise
// the answer is false.
bool CPlayHelper::IsSameFile(const QString& strPath1, const QString& strPath2)
{
    if (strPath1.isEmpty() || strPath2.isEmpty()) {
        return false;
    }
    struct stat st1, st2;
    // stat() takes the file system's byte encoding, which encodeName() produces from the QString.
    if (stat(QFile::encodeName(strPath1).constData(), &st1) != 0 ||
        stat(QFile::encodeName(strPath2).constData(), &st2) != 0) {
        return false;
    }
    return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
}

QString CPlayHelper::BrowseDirectory(QWidget* pParent, QString strTitle, QString strUnused)
{
    Q_UNUSED(strUnused);
    if (pParent == nullptr || strTitle.isEmpty()) {
        return QString();
    }
    const QString strChosen = QFileDialog::getExistingDirectory(pParent, strTitle, QString(), QFileDialog::ShowDirsOnly);
    // Cancelling the dialog gives the same empty string as refused arguments, so callers cannot
    // tell the two apart.
    if (strChosen.isEmpty()) {
        return QString();
    }
    return QDir::toNativeSeparators(strChosen);
}

QString CPlayHelper::GetFileNameFormPath(QString strFilePath)
{
    if (strFilePath.isEmpty()) {
        return QString();
    }
    // A path that ends in a separator has an empty file name.
    return QFileInfo(strFilePath).fileName();
}

QString CPlayHelper::GetFolderFromPath(QString strFilePath)
{
    if (strFilePath.isEmpty()) {
        return QString();
    }
    strFilePath = QDir::toNativeSeparators(strFilePath);
    const int nLast = strFilePath.lastIndexOf(QDir::separator());
    if (nLast < 0) {
        return QString();
    }
    // The separator stays on the result: /rec/a.mp4 gives /rec/. A bare file name has no folder
    // part and gives an empty string.
    return strFilePath.left(nLast + 1);
}

QString CPlayHelper::LinkFolderAndFileName(QString strFolder, QString strFileName)
{
    if (strFolder.isEmpty() || strFileName.isEmpty()) {
        return QString();
    }
    strFolder = QDir::toNativeSeparators(strFolder);
    // Adds a separator where none is present, so /rec and /rec/ both join with a.mp4 to
    // /rec/a.mp4. The file name is appended as given, without converting its separators.
    if (!strFolder.endsWith(QDir::separator())) {
        strFolder += QDir::separator();
    }
    return strFolder + strFileName;
}

QString CPlayHelper::GetUserTempPath()
{
    return QDir::tempPath();
}

// nBufferCount counts 16-bit units, with the closing zero included. When the text does not fit,
// the call fails and the buffer stays untouched; it is not cut short.
bool CPlayHelper::AsciiToUnicode(char* pszText, unsigned short* pwszBuffer, int nBufferCount)
{
    if (pszText == nullptr || pwszBuffer == nullptr || nBufferCount <= 0) {
        return false;
    }
    const QString strText = CGbText::FromBytes(pszText);
    const int nUnits = strText.size();
    // A text of 3 units needs a count of at least 4. Characters outside the basic plane take two
    // units each.
    if (nBufferCount < nUnits + 1) {
        return false;
    }
    memcpy(pwszBuffer, strText.utf16(), size_t(nUnits) * sizeof(unsigned short));
    pwszBuffer[nUnits] = 0;
    return true;
}

// The reverse of AsciiToUnicode, with nBufferCount counting bytes here. The input must end in a
// zero unit, because its length is found by scanning for one.
bool CPlayHelper::UnicodeToAscii(unsigned short* pwszText, char* pszBuffer, int nBufferCount)
{
    if (pwszText == nullptr || pszBuffer == nullptr || nBufferCount <= 0) {
        return false;
    }
    const QByteArray baText = CGbText::ToBytes(QString::fromUtf16(reinterpret_cast<const char16_t*>(pwszText)));
    const int nBytes = baText.size();
    // Measured after encoding, since one character may take more than one byte.
    if (nBufferCount < nBytes + 1) {
        return false;
    }
    memcpy(pszBuffer, baText.constData(), size_t(nBytes));
    pszBuffer[nBytes] = 0;
    return true;
}

bool CPlayHelper::SetTextLabelElidedText(QLabel* pLabel, QString strText)
{
    if (pLabel == nullptr) {
        return false;
    }
    const QFontMetrics metrics(pLabel->font());
    // The shortened text replaces the full one in the label, so the caller has to keep the full
    // text and call again when the label's width or font changes. Eliding in the middle leaves
    // both the start and the end readable, which suits paths.
    pLabel->setText(metrics.elidedText(strText, Qt::ElideMiddle, pLabel->width()));
    return true;
}

void CPlayHelper::EnumPath(QString strPath, std::vector<QString>& vecPaths, int nReserved)
{
    Q_UNUSED(strPath);
    Q_UNUSED(vecPaths);
    Q_UNUSED(nReserved);
}

bool CPlayHelper::IsPathHasQenMedia(QString strPath)
{
    Q_UNUSED(strPath);
    return false;
}

// ---- recorded date and time -----------------------------------------------------------------

bool CPlayHelper::IsSystemTimeValid(MOVIXA_SYSTEM_TIME* pTime)
{
    if (pTime == nullptr) {
        return false;
    }
    // QDate has no year 0, and the upper limit keeps the later arithmetic in range.
    if (pTime->dwYear == 0 || pTime->dwYear > c_nMaxYear) {
        return false;
    }
    // Every field is range-checked before it is narrowed to int.
    if (pTime->dwMonth > 12 || pTime->dwDay > 31 || pTime->dwHour > 23 || pTime->dwMin > 59 || pTime->dwSec > 59
        || pTime->dwMillisecond > 999) {
        return false;
    }
    // Rejects what the range checks let through: month 0, day 0, and days such as 30 February.
    return QDate::isValid(int(pTime->dwYear), int(pTime->dwMonth), int(pTime->dwDay))
           && QTime::isValid(int(pTime->dwHour), int(pTime->dwMin), int(pTime->dwSec), int(pTime->dwMillisecond));
}

bool CPlayHelper::IsLeapYear(unsigned long ulYear)
{
    // QDate takes an int, so years above INT_MAX are worked out directly by the same Gregorian
    // rule: 2000 is a leap year, 1900 is not.
    if (ulYear <= (unsigned long)INT_MAX) {
        return QDate::isLeapYear(int(ulYear));
    }
    return (ulYear % 4 == 0 && ulYear % 100 != 0) || ulYear % 400 == 0;
}

// Whole seconds elapsed from pFrom to pTo. Invalid, equal and reversed times all give 0, so
// callers that must tell these apart check validity and order themselves, as
// GetPrecentByGlobalTime does.
unsigned long long CPlayHelper::GetTimeSpan_Second(MOVIXA_SYSTEM_TIME* pFrom, MOVIXA_SYSTEM_TIME* pTo)
{
    if (!IsSystemTimeValid(pFrom) || !IsSystemTimeValid(pTo)) {
        return 0;
    }
    const QDateTime dtFrom = LocalSecondOf(pFrom);
    const QDateTime dtTo = LocalSecondOf(pTo);
    // A date and a time that are each valid can still name a moment the local zone skips when its
    // clocks go forward.
    if (!dtFrom.isValid() || !dtTo.isValid()) {
        return 0;
    }
    const qint64 llSeconds = dtFrom.secsTo(dtTo);
    return llSeconds > 0 ? (unsigned long long)llSeconds : 0;
}

// Counts changes of calendar date, not periods of 24 hours: 23:59 to 00:01 the next day is 1, and
// 00:00 to 23:59 on one day is 0.
unsigned long CPlayHelper::GetTimeSpan_Day(MOVIXA_SYSTEM_TIME* pFrom, MOVIXA_SYSTEM_TIME* pTo)
{
    if (!IsSystemTimeValid(pFrom) || !IsSystemTimeValid(pTo)) {
        return 0;
    }
    const qint64 llDays = DateOf(pFrom).daysTo(DateOf(pTo));
    return llDays > 0 ? (unsigned long)llDays : 0;
}

unsigned long long CPlayHelper::GetGlobalTimeStamp(MOVIXA_SYSTEM_TIME* pTime)
{
    // Seconds are counted from midnight on 1 January of year 1. A null or invalid time gives 0, as
    // does that midnight itself.
    MOVIXA_SYSTEM_TIME stOrigin = {1, 1, 1, 0, 0, 0, 0};
    return GetTimeSpan_Second(&stOrigin, pTime);
}

bool CPlayHelper::IsOneTimeEarly(MOVIXA_SYSTEM_TIME* pA, MOVIXA_SYSTEM_TIME* pB)
{
    if (!IsSystemTimeValid(pA) || !IsSystemTimeValid(pB)) {
        return false;
    }
    // Compared to the second, so two times within the same second are not early to each other.
    // False is also the answer when either time is invalid.
    return SecondKey(pA) < SecondKey(pB);
}

// Gives the position of pTime between pStart and pEnd as a fraction from 0 to 1. With a range of
// 10:00:00 to 10:01:40, the time 10:00:25 gives 25 / 100 = 0.25. GetGlobalTimeByPrecent goes the
// other way.
bool CPlayHelper::GetPrecentByGlobalTime(MOVIXA_SYSTEM_TIME* pTime, double& dPrecent, MOVIXA_SYSTEM_TIME* pStart,
                                         MOVIXA_SYSTEM_TIME* pEnd)
{
    // An invalid time would read as the start of the range (its span counts 0).
    if (!IsSystemTimeValid(pTime) || !IsSystemTimeValid(pStart) || !IsSystemTimeValid(pEnd)) {
        return false;
    }
    // Order is tested on keys because GetTimeSpan_Second returns 0 for a reversed pair and would
    // hide it.
    const unsigned long long ullStart = SecondKey(pStart);
    const unsigned long long ullEnd = SecondKey(pEnd);
    const unsigned long long ullTime = SecondKey(pTime);
    if (ullStart > ullEnd || ullStart > ullTime || ullTime > ullEnd) {
        return false;
    }
    const unsigned long long ullSpan = GetTimeSpan_Second(pStart, pEnd);
    // Start and end in the same second would make the division below one by zero.
    if (ullSpan == 0) {
        return false;
    }
    dPrecent = double(GetTimeSpan_Second(pStart, pTime)) / double(ullSpan);
    return true;
}

bool CPlayHelper::GetGlobalTimeByPrecent(double dPrecent, MOVIXA_SYSTEM_TIME* pOut, MOVIXA_SYSTEM_TIME* pStart,
                                         MOVIXA_SYSTEM_TIME* pEnd)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(dPrecent >= 0.0 && dPrecent <= 1.0)) {
        return false;
    }
    if (pOut == nullptr || !IsSystemTimeValid(pStart) || !IsSystemTimeValid(pEnd) || !IsOneTimeEarly(pStart, pEnd)) {
        return false;
    }
    const unsigned long long ullSpan = GetTimeSpan_Second(pStart, pEnd);
    // The fraction of a second is cut off: 0.5 of a 5 second range moves 2 seconds from the start.
    const qint64 llOffset = qint64(dPrecent * double(ullSpan));

    // Exact calendar arithmetic over any span: the start (with its milliseconds) plus the offset.
    const QDateTime dtStart(DateOf(pStart),
                            QTime(int(pStart->dwHour), int(pStart->dwMin), int(pStart->dwSec), int(pStart->dwMillisecond)),
                            Qt::LocalTime);
    const QDateTime dtResult = dtStart.addSecs(llOffset);
    if (!dtStart.isValid() || !dtResult.isValid()) {
        return false;
    }
    const QDate date = dtResult.date();
    const QTime time = dtResult.time();
    if (date.year() <= 0) {
        return false;
    }
    // Built in a local record and copied at the end, so pOut may be the same record as pStart or
    // pEnd and stays unchanged on failure.
    MOVIXA_SYSTEM_TIME stResult;
    stResult.dwYear = unsigned(date.year());
    stResult.dwMonth = unsigned(date.month());
    stResult.dwDay = unsigned(date.day());
    stResult.dwHour = unsigned(time.hour());
    stResult.dwMin = unsigned(time.minute());
    stResult.dwSec = unsigned(time.second());
    stResult.dwMillisecond = unsigned(time.msec());
    if (!IsSystemTimeValid(&stResult)) {
        return false;
    }
    *pOut = stResult;
    return true;
}

// Moves pTime on by one unit of eGrade and carries upwards: one millisecond after 2023-12-31
// 23:59:59.999 is 2024-01-01 00:00:00.000. The work is done on a copy, so a refused step leaves
// *pTime as it was.
bool CPlayHelper::AddGlobalTime(MOVIXA_SYSTEM_TIME* pTime, RulerGradeType eGrade)
{
    const int nGrade = int(eGrade);
    if (pTime == nullptr || nGrade < RULER_GRADE_YEAR || nGrade > RULER_GRADE_MILLISECOND || !IsSystemTimeValid(pTime)) {
        return false;
    }
    MOVIXA_SYSTEM_TIME st = *pTime;
    switch (nGrade) {
    case RULER_GRADE_YEAR: ++st.dwYear; break;
    case RULER_GRADE_MONTH: ++st.dwMonth; break;
    case RULER_GRADE_DAY: ++st.dwDay; break;
    case RULER_GRADE_HOUR: ++st.dwHour; break;
    case RULER_GRADE_MINUTE: ++st.dwMin; break;
    case RULER_GRADE_SECOND: ++st.dwSec; break;
    default: ++st.dwMillisecond; break;
    }

    // Each carry once, smallest unit first.
    if (st.dwMillisecond == 1000) {
        ++st.dwSec;
        st.dwMillisecond = 0;
    }
    if (st.dwSec == 60) {
        ++st.dwMin;
        st.dwSec = 0;
    }
    if (st.dwMin == 60) {
        ++st.dwHour;
        st.dwMin = 0;
    }
    if (st.dwHour == 24) {
        ++st.dwDay;
        st.dwHour = 0;
    }
    // A month step from December has made the month 13 here, which would index past the end of the
    // table.
    if (st.dwMonth >= 1 && st.dwMonth <= 12) {
        const unsigned long* pMonths = IsLeapYear(st.dwYear) ? m_dwLYMonth : m_dwMonth;
        // Adding a day to 28 February 2023 gives day 29, equal to 28 + 1, and moves to 1 March; in
        // 2024 the leap table keeps it as 29 February.
        if (st.dwDay == pMonths[st.dwMonth - 1] + 1) {
            ++st.dwMonth;
            st.dwDay = 1;
        }
    }
    // Reached by a month step in December or by a day carry from 31 December. After year 9999 the
    // final check refuses the result.
    if (st.dwMonth == 13) {
        ++st.dwYear;
        st.dwMonth = 1;
    }

    // A month step can leave a day the month lacks (31 January to February): no such date.
    if (!IsSystemTimeValid(&st)) {
        return false;
    }
    *pTime = st;
    return true;
}

// Decides whether the files can be played in step: at most 16, every pair overlapping, and no more
// than one date change overall. pFirst receives the file that starts earliest and pLast the one
// that ends latest, and both are written on success alone.
bool CPlayHelper::IsSynchronizeFiles(std::vector<QString>& vecFilePaths, FILE_INFO_SYNC* pFirst, FILE_INFO_SYNC* pLast,
                                     std::vector<FILE_INFO_SYNC>& vecFileInfos)
{
    if (vecFilePaths.empty() || pFirst == nullptr || pLast == nullptr) {
        return false;
    }
    std::vector<FILE_INFO_SYNC> vecWork;
    for (const QString& strPath : vecFilePaths) {
        FILE_INFO_SYNC stInfo;
        memset(&stInfo, 0, sizeof(stInfo));
        // GetTimeInfo succeeds only with two valid times, which the keys and the day count below
        // depend on.
        if (!GetTimeInfo(strPath, &stInfo)) {
            return false;
        }
        vecWork.push_back(stInfo);
        // The caller's list is appended to, not cleared, and keeps the entries added so far even
        // when a later file or test fails.
        vecFileInfos.push_back(stInfo);
    }
    if (vecWork.size() > 16) {
        return false;
    }

    // Among equal starts (or ends) the last file wins.
    size_t nFirst = 0;
    size_t nLast = 0;
    for (size_t i = 0; i < vecWork.size(); ++i) {
        if (MillisecondKey(vecWork[i].stStartTime) <= MillisecondKey(vecWork[nFirst].stStartTime)) {
            nFirst = i;
        }
        if (MillisecondKey(vecWork[i].stEndTime) >= MillisecondKey(vecWork[nLast].stEndTime)) {
            nLast = i;
        }
    }
    // With a single file there are no pairs to compare, so this is the test that refuses an empty
    // or reversed range.
    if (MillisecondKey(vecWork[nLast].stEndTime) <= MillisecondKey(vecWork[nFirst].stStartTime)) {
        return false;
    }
    // Every pair must overlap; ranges that only touch do not.
    for (size_t i = 0; i < vecWork.size(); ++i) {
        for (size_t j = i + 1; j < vecWork.size(); ++j) {
            const unsigned long long ullStartI = MillisecondKey(vecWork[i].stStartTime);
            const unsigned long long ullEndI = MillisecondKey(vecWork[i].stEndTime);
            const unsigned long long ullStartJ = MillisecondKey(vecWork[j].stStartTime);
            const unsigned long long ullEndJ = MillisecondKey(vecWork[j].stEndTime);
            // 10:00 to 10:10 and 10:10 to 10:20 fail, because the second start is not before the
            // first end. When every pair of proper ranges overlaps, all of them share a common
            // stretch.
            if (!(ullStartJ < ullEndI && ullStartI < ullEndJ)) {
                return false;
            }
        }
    }
    const unsigned long ulDays = GetTimeSpan_Day(&vecWork[nFirst].stStartTime, &vecWork[nLast].stEndTime);
    // One midnight may be crossed. From 23:30 on the 1st to 00:30 on the 3rd counts as 2 days and
    // is refused, though it lasts 25 hours.
    if (ulDays > 1) {
        return false;
    }
    *pFirst = vecWork[nFirst];
    *pLast = vecWork[nLast];
    return true;
}
