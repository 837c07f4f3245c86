// The engine's log: one line per event on the standard error, starting "Dravix ". FFmpeg's own
// messages come through it too, at warning level and above.
#pragma once

#include <atomic>

namespace Dravix {

void LogLine(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Routes FFmpeg's messages through LogLine (once per process; FFmpeg has one log for all).
void InstallFfmpegLog();

// While one lives on a thread, FFmpeg's messages on that thread are dropped once *pCancelled is
// true: what a cancelled read reports ("moov atom not found" for a valid file) is no fault.
class CFfmpegCancelScope
{
public:
    explicit CFfmpegCancelScope(const std::atomic<bool>* pCancelled);
    ~CFfmpegCancelScope();
    CFfmpegCancelScope(const CFfmpegCancelScope&) = delete;
    CFfmpegCancelScope& operator=(const CFfmpegCancelScope&) = delete;

private:
    const std::atomic<bool>* m_pPrevious;
};

} // namespace Dravix
