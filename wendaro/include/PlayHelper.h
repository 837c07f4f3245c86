// Static helpers every program shares: whether a file plays, its recorded time range and
// encryption flag, file size and free space, paths, text conversion, and the arithmetic of
// recorded date-times (MOVIXA_SYSTEM_TIME of the playback engine).
#pragma once

#include "WendaroGlobal.h"

#include "Dravix.h"

#include <QString>
#include <vector>

class QLabel;
class QWidget;

// The time range of one recording: its first and its last recorded time.
struct FILE_INFO_SYNC
{
    MOVIXA_SYSTEM_TIME stStartTime;
    MOVIXA_SYSTEM_TIME stEndTime;
};
static_assert(sizeof(MOVIXA_SYSTEM_TIME) == 28, "the engines exchange the 28-byte record");
static_assert(sizeof(FILE_INFO_SYNC) == 56, "copied as a whole");

// The unit AddGlobalTime adds one of.
enum RulerGradeType
{
    RULER_GRADE_YEAR = 0,
    RULER_GRADE_MONTH = 1,
    RULER_GRADE_DAY = 2,
    RULER_GRADE_HOUR = 3,
    RULER_GRADE_MINUTE = 4,
    RULER_GRADE_SECOND = 5,
    RULER_GRADE_MILLISECOND = 6
};

class WENDARO_EXPORT CPlayHelper
{
public:
    CPlayHelper();
    ~CPlayHelper();

    // ---- media files (every call takes its own engine port or analyser handle) -------------

    // Whether the playback engine opens the file; the port taken is always freed again.
    static bool CheckFile(QString strFilePath);
    // First and last recorded time. False when the analysis fails or the file carries no
    // recorded time (its times would not be valid dates).
    static bool GetTimeInfo(QString strFilePath, FILE_INFO_SYNC* pFileInfo);
    // *pbEncrypted is set after every analysis that ran (false when it found nothing); the
    // result says whether the analysis succeeded.
    static bool IsEncryption(QString strFilePath, bool* pbEncrypted);
    // Both in one analysis. The flag and the times are written after every analysis that ran;
    // times of a file without recorded time read as all zeros. The result is the analysis'.
    static bool AnalyzeFileInfo(QString strFilePath, bool* pbEncrypted, FILE_INFO_SYNC* pFileInfo);

    // ---- files, disks and paths -------------------------------------------------------------

    static bool GetFileDiskSize(QString strFilePath, unsigned long long& ullSize);
    // The bytes the user may still write on the volume that holds the path (its mount point).
    // A path that does not exist yet is answered for its nearest existing parent folder.
    static bool GetDiskFreeSpaceW(QString strPath, unsigned long long& ullFreeBytes);
    static bool IsFileExist(QString strPath, bool* pbExist);
    // Whether two paths name one existing file (same device and inode), however they are written.
    static bool IsSameFile(const QString& strPath1, const QString& strPath2);
    // The folder picker; "" without a parent, with an empty title or when cancelled.
    static QString BrowseDirectory(QWidget* pParent, QString strTitle, QString strUnused);
    static QString GetFileNameFormPath(QString strFilePath);
    // The folder part in native separators, with its closing separator: "/a/b.mp4" -> "/a/".
    static QString GetFolderFromPath(QString strFilePath);
    // "/a" + "b.xml" -> "/a/b.xml"; "" when either is empty.
    static QString LinkFolderAndFileName(QString strFolder, QString strFileName);
    static QString GetUserTempPath();
    // 8-bit (GB18030) text to UTF-16 and back; the buffer must hold the result and a 0.
    static bool AsciiToUnicode(char* pszText, unsigned short* pwszBuffer, int nBufferCount);
    static bool UnicodeToAscii(unsigned short* pwszText, char* pszBuffer, int nBufferCount);
    static bool SetTextLabelElidedText(QLabel* pLabel, QString strText);
    static void EnumPath(QString strPath, std::vector<QString>& vecPaths, int nReserved);
    static bool IsPathHasQenMedia(QString strPath);

    // ---- recorded date and time -------------------------------------------------------------
    // Times are wall-clock times of the computer's local time zone. A null pointer fails.

    // A real date (years 1 to 9999) and a real time of day to the millisecond.
    static bool IsSystemTimeValid(MOVIXA_SYSTEM_TIME* pTime);
    static bool IsLeapYear(unsigned long ulYear);
    // Seconds from pFrom to pTo (milliseconds ignored); 0 when either is missing or invalid, or
    // when pTo lies before pFrom.
    static unsigned long long GetTimeSpan_Second(MOVIXA_SYSTEM_TIME* pFrom, MOVIXA_SYSTEM_TIME* pTo);
    // Calendar days between the two dates; 0 as above.
    static unsigned long GetTimeSpan_Day(MOVIXA_SYSTEM_TIME* pFrom, MOVIXA_SYSTEM_TIME* pTo);
    // Seconds from 0001-01-01 00:00:00 to the time; 0 when missing or invalid.
    static unsigned long long GetGlobalTimeStamp(MOVIXA_SYSTEM_TIME* pTime);
    // pA earlier than pB to the second.
    static bool IsOneTimeEarly(MOVIXA_SYSTEM_TIME* pA, MOVIXA_SYSTEM_TIME* pB);
    // The position of pTime in [pStart, pEnd] as 0..1.
    static bool GetPrecentByGlobalTime(MOVIXA_SYSTEM_TIME* pTime, double& dPrecent, MOVIXA_SYSTEM_TIME* pStart,
                                       MOVIXA_SYSTEM_TIME* pEnd);
    // pStart plus the fraction of the span (whole seconds), into pOut; pOut is untouched on failure.
    static bool GetGlobalTimeByPrecent(double dPrecent, MOVIXA_SYSTEM_TIME* pOut, MOVIXA_SYSTEM_TIME* pStart,
                                       MOVIXA_SYSTEM_TIME* pEnd);
    // One unit more, with carries; fails, leaving the time unchanged, when the result would not be
    // a valid date (a month step from 31 January).
    static bool AddGlobalTime(MOVIXA_SYSTEM_TIME* pTime, RulerGradeType eGrade);
    // Whether the recordings can be played in step: each has a recorded time, at most 16 of them,
    // every pair overlapping, from the first start to the last end on at most two calendar days.
    // pFirst and pLast receive the records of the earliest-starting and the latest-ending file
    // (the last of equals); vecFileInfos is appended to as the files are read.
    static bool IsSynchronizeFiles(std::vector<QString>& vecFilePaths, FILE_INFO_SYNC* pFirst, FILE_INFO_SYNC* pLast,
                                   std::vector<FILE_INFO_SYNC>& vecFileInfos);

private:
    static const unsigned long m_dwMonth[12];
    static const unsigned long m_dwLYMonth[12];
};
