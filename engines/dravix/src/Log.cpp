#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

namespace Dravix {

namespace {

thread_local const std::atomic<bool>* t_pCancelled = nullptr;
thread_local std::string t_strPartial; // a message FFmpeg hands over in pieces
thread_local int t_nPrintPrefix = 1;    // FFmpeg's own state: the prefix only at a line's start

void WriteLine(const char* pszText)
{
    // One write per line, so lines of several threads do not interleave.
    std::string str = std::string("Dravix ") + pszText;
    if (str.empty() || str.back() != '\n') {
        str += '\n';
    }
    fputs(str.c_str(), stderr);
}

void FfmpegLog(void* pAvcl, int nLevel, const char* pszFormat, va_list args)
{
    if (nLevel > AV_LOG_WARNING || (t_pCancelled != nullptr && t_pCancelled->load())) {
        return;
    }
    char szLine[1024];
    av_log_format_line2(pAvcl, nLevel, pszFormat, args, szLine, sizeof(szLine), &t_nPrintPrefix);
    t_strPartial += szLine;
    if (t_strPartial.empty() || t_strPartial.back() != '\n') {
        return;
    }
    const std::string str = "FFmpeg " + t_strPartial;
    t_strPartial.clear();
    WriteLine(str.c_str());
}

} // namespace

void LogLine(const char* pszFormat, ...)
{
    char szLine[1024];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szLine, sizeof(szLine), pszFormat, args);
    va_end(args);
    WriteLine(szLine);
}

void InstallFfmpegLog()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { av_log_set_callback(FfmpegLog); });
}

CFfmpegCancelScope::CFfmpegCancelScope(const std::atomic<bool>* pCancelled) : m_pPrevious(t_pCancelled)
{
    t_pCancelled = pCancelled;
}

CFfmpegCancelScope::~CFfmpegCancelScope()
{
    t_pCancelled = m_pPrevious;
}

} // namespace Dravix
