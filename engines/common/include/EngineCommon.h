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

} // namespace EngineCommon
