// libFuzzer target for ProbeMediaHeader: each input becomes a file that the whole probe runs over.
// The work buffer's bytes past the input are poisoned, so under AddressSanitizer a parse that
// reads beyond the bytes read from the file is reported, not only one beyond the buffer.
#include "MediaProbe.h"

#include <sanitizer/asan_interface.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t kBufSize = 2 * 1048576;
char g_szPath[64];
int g_nFd = -1;
uint8_t* g_pBuf = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory file, reopened by path: rewriting a disk file for every input would wait on the disk.
    g_nFd = memfd_create("mediaprobe-fuzz", 0);
    if (g_nFd < 0) {
        fprintf(stderr, "fuzz_mediaprobe memfd_create Fail errno=%d\n", errno);
        abort();
    }
    snprintf(g_szPath, sizeof(g_szPath), "/proc/self/fd/%d", g_nFd);
    g_pBuf = static_cast<uint8_t*>(malloc(kBufSize));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (ftruncate(g_nFd, 0) != 0 || pwrite(g_nFd, pData, nSize, 0) != (ssize_t)nSize)
        abort();
    const size_t nHeld = nSize < MEDIA_PROBE_BLOCK_SIZE ? nSize : MEDIA_PROBE_BLOCK_SIZE;
    ASAN_UNPOISON_MEMORY_REGION(g_pBuf, kBufSize);
    ASAN_POISON_MEMORY_REGION(g_pBuf + nHeld, kBufSize - nHeld);
    MEDIA_PROBE_INFO info;
    const uint32_t nRet = ProbeMediaHeader(g_szPath, &info, g_pBuf, (uint32_t)kBufSize);
    ASAN_UNPOISON_MEMORY_REGION(g_pBuf, kBufSize);
    if (nRet != MEDIA_PROBE_OK && nRet != MEDIA_PROBE_NOT_RECOGNISED)
        abort(); // the file always opens: only these two may come back
    // A failed try leaves at most the block scan's mark: never a code a caller could take for a finding.
    if (nRet == MEDIA_PROBE_NOT_RECOGNISED &&
        (info.wSystemFormat > MEDIA_SYSTEM_QEN || info.wVideoFormat != 0 || info.wFrameRate != 0 ||
         info.wAudioFormat != 0 || info.byChannels != 0 || info.byBitsPerSample != 0 || info.dwSampleRate != 0 ||
         info.dwBitRate != 0))
        abort();
    return 0;
}
