// libFuzzer target for the analyser's own MP4 reader: each input becomes a file that the reader
// answers from, and the same bytes go through the protection walk as a file would. Whatever the
// bytes, the reader answers, its facts hold together, and it answers quickly (libFuzzer's
// per-input time-out stops a slow one).
#include "BoxWalk.h"
#include "Mp4Facts.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

char g_szPath[64];
int g_nFd = -1;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory file, reopened by path: rewriting a disk file for every input would wait on the disk.
    g_nFd = memfd_create("mp4facts-fuzz", 0);
    if (g_nFd < 0) {
        fprintf(stderr, "fuzz_mp4facts memfd_create Fail errno=%d\n", errno);
        abort();
    }
    snprintf(g_szPath, sizeof(g_szPath), "/proc/self/fd/%d", g_nFd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (ftruncate(g_nFd, 0) != 0 || pwrite(g_nFd, pData, nSize, 0) != (ssize_t)nSize) {
        abort();
    }
    const Probexa::Deadline deadline(3000);
    Probexa::Mp4Facts facts;
    const bool bRead = Probexa::ReadMp4Facts(g_szPath, (long long)nSize, deadline, &facts);
    if (deadline.WasExpired()) {
        abort(); // the work on a few KiB must never come near the read deadline
    }
    if (facts.bTimesKnown && (!bRead || !facts.bIsMp4 || facts.llLastPictureMs < 0 ||
                              facts.llLastPictureMs >= 366LL * 24 * 3600 * 1000)) {
        abort();
    }
    Probexa::MemoryReader reader{pData, nSize};
    const bool bProtected = Probexa::HasProtectionBox(reader, 0, nSize, deadline);
    (void)bProtected;
    return 0;
}
