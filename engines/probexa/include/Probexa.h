// Probexa, the media file analyser of the suite: the PROBEXA_ functions.
//
// It answers three questions about a recording: its first recorded time, its last recorded time
// and whether it is encrypted. It reads the container's header and index only (no picture is
// decoded), so even a very large file is answered in a few milliseconds; a truncated, damaged or
// hostile file is answered within a bounded time: the work done on what was read is proportional
// to its bytes (a few milliseconds for any file), and one 3 s deadline, armed before the first
// read, covers the reading (PROBEXA_ERR_TIMEOUT).
//
// Recorded times follow the same rule as the playback engine (Movixa_GetSystemTime), over the
// pictures a player shows: first = the container's creation time (the time of the first shown
// picture), last = first + the presentation time of the last shown video picture counted from the
// first shown one. An MP4 edit list decides which pictures are shown: pictures stored only to
// decode from a key picture, before the edit's start or after its end, count for neither time.
// Both are local calendar time, to the millisecond. A file without a creation time has no
// recorded time.
//
// Paths arrive as GB18030 bytes; local files are opened through FFmpeg's file protocol only, never
// through a demuxer that pulls in other files.
//
// Threads: an analysis keeps all its state in the handle and on its own stack; any number of
// handles may analyse on different threads at once. One handle is used by one thread at a time.
#pragma once

#include "Dravix.h" // MOVIXA_SYSTEM_TIME, the suite's recorded date-time record

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define PROBEXA_API __declspec(dllexport)
#else
#define PROBEXA_API __attribute__((visibility("default")))
#endif

typedef void* PROBEXA_HANDLE;

// Results: 0 is success; every failure is negative.
#define PROBEXA_OK 0
#define PROBEXA_ERR_PARA (-1)       // bad handle, null path or record, path not valid GB18030
#define PROBEXA_ERR_OPEN (-2)       // the file does not open or is not a recording we read
#define PROBEXA_ERR_NO_VIDEO (-3)   // no video stream, or no video picture could be found
#define PROBEXA_ERR_NO_TIME (-4)    // the container carries no creation time
#define PROBEXA_ERR_TIMEOUT (-5)    // the file took too long to read (slow or hostile)
#define PROBEXA_ERR_MEMORY (-6)

// Video codec codes of dwVideoCodec.
#define PROBEXA_CODEC_NONE 0
#define PROBEXA_CODEC_H264 1
#define PROBEXA_CODEC_H265 2
#define PROBEXA_CODEC_OTHER 255

// 104 bytes. Bytes 0-43 are the analyser's own facts about the file, filled whenever the file
// opened (also when the analysis then fails for lack of a creation time); the callers read only
// the two times and the flag.
typedef struct PROBEXA_FILE_INFO
{
    unsigned int dwFileSizeLow;      // 0: file size in bytes, low 32 bits
    unsigned int dwFileSizeHigh;     // 4: high 32 bits
    unsigned int dwLastPictureMs;    // 8: time of the last video picture from the first, ms
    unsigned int dwWidth;            // 12: picture width of the video stream
    unsigned int dwHeight;           // 16: picture height
    unsigned int dwVideoCodec;       // 20: PROBEXA_CODEC_*
    unsigned char byReserved[20];    // 24-43: zero
    MOVIXA_SYSTEM_TIME stStartTime;  // 44-71: first recorded time
    MOVIXA_SYSTEM_TIME stEndTime;    // 72-99: last recorded time
    int nEncryptFlag;                // 100-103: 1 for MP4 with common encryption, else 0
} PROBEXA_FILE_INFO;

#ifdef __cplusplus
static_assert(sizeof(PROBEXA_FILE_INFO) == 104, "PROBEXA_FILE_INFO is 104 bytes");
#endif

// A new analyser handle; null only when memory runs out.
PROBEXA_API PROBEXA_HANDLE PROBEXA_CreateHandle(void);

// First and last recorded time of the file. 0 on success, a negative PROBEXA_ERR_* otherwise
// (a file without creation time gives PROBEXA_ERR_NO_TIME). The record is zeroed first; the times
// are written only on success. The encryption flag is not looked at (stays 0).
PROBEXA_API int PROBEXA_AnalyzeFile(PROBEXA_HANDLE hHandle, const char* pszPath,
                                    PROBEXA_FILE_INFO* pInfo);

// As PROBEXA_AnalyzeFile, and also the encryption flag: 1 when the file is an MP4 whose tracks use
// common encryption (an encv/enca sample entry or protection boxes). The flag is written whenever
// the file opened, also when the analysis fails (an encrypted file without creation time gives
// PROBEXA_ERR_NO_TIME with the flag 1). An encrypted file with a creation time gets its times.
// 0 on success, a negative PROBEXA_ERR_* otherwise.
PROBEXA_API int PROBEXA_AnalyzeFileEX(PROBEXA_HANDLE hHandle, const char* pszPath,
                                      PROBEXA_FILE_INFO* pInfo);

// Frees the handle; null is ignored.
PROBEXA_API void PROBEXA_DestroyHandle(PROBEXA_HANDLE hHandle);

#ifdef __cplusplus
}
#endif
