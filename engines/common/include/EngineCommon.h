// Helpers every engine shares: path text conversion and FFmpeg opening rules.
#pragma once

#include <string>

struct AVFormatContext;
struct AVDictionary;
struct AVIOInterruptCB;

namespace EngineCommon {

// The programs hand paths over as GB18030 bytes; the file system here speaks UTF-8.
// Returns an empty string when the bytes are not valid GB18030.
std::string Gb18030ToUtf8(const char* pszText);
std::string Utf8ToGb18030(const std::string& strUtf8);

// FFmpeg's text for an error code.
std::string AvErrorText(int nError);

// Opens a local recording through the file protocol only, with no demuxer that pulls in other
// files, bounded probing, and the given interrupt callback (may be null). pszUtf8Path is a plain
// path. On success *ppCtx holds an opened context with stream info read; returns 0 or an AVERROR.
// pOptions (may be null) adds demuxer options such as a decryption key; it is consumed.
int OpenLocalInput(AVFormatContext** ppCtx, const char* pszUtf8Path,
                   const AVIOInterruptCB* pInterrupt, AVDictionary** pOptions);

// Whether a demuxer may be used for local recordings (refuses concat, playlists, images lists...).
bool IsAllowedLocalDemuxer(const char* pszName);

// The recorded date-time of a recording starts at its container's creation time. Returns
// microseconds since 1970-01-01 UTC, or -1 when the container carries none (or carries the
// zero time a muxer writes when it has no clock). Dravix and Probexa both use this, so they agree.
long long CreationTimeUs(const AVFormatContext* pCtx);

// A recorded instant (microseconds since the epoch, UTC) as local calendar fields, the way a user
// reads the camera's clock. Returns false when the instant cannot be represented.
struct LocalTimeParts
{
    unsigned int nYear, nMonth, nDay, nHour, nMin, nSec, nMillisecond;
};
bool ToLocalParts(long long llUs, LocalTimeParts* pParts);

} // namespace EngineCommon
