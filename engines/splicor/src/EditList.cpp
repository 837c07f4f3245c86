// The end of a clip's shown section in the finished MP4. The muxer's edit list shows the video up
// to its last picture; a clip keeps, after its end, the pictures that pictures shown before the end
// need as references. Their time is cut from the edit list (and the track's and the movie's length)
// once the file is complete, so the file shows exactly the chosen section.
#include "SplicorInternal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Splicor {

namespace {

uint32_t Be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint64_t Be64(const uint8_t* p)
{
    return uint64_t(Be32(p)) << 32 | Be32(p + 4);
}

void PutBe32(uint8_t* p, uint32_t n)
{
    p[0] = uint8_t(n >> 24);
    p[1] = uint8_t(n >> 16);
    p[2] = uint8_t(n >> 8);
    p[3] = uint8_t(n);
}

void PutBe64(uint8_t* p, uint64_t n)
{
    PutBe32(p, uint32_t(n >> 32));
    PutBe32(p + 4, uint32_t(n));
}

struct Box
{
    size_t nAt = 0;   // offset of the body in the buffer
    size_t nSize = 0; // body size
};

// The first child of type szType inside [nFrom, nEnd) of the buffer.
bool FindBox(const std::vector<uint8_t>& buf, size_t nFrom, size_t nEnd, const char* szType, Box* pBox)
{
    size_t at = nFrom;
    while (at + 8 <= nEnd) {
        uint64_t llSize = Be32(&buf[at]);
        size_t nHeader = 8;
        if (llSize == 1 && at + 16 <= nEnd) {
            llSize = Be64(&buf[at + 8]);
            nHeader = 16;
        } else if (llSize == 0) {
            llSize = nEnd - at;
        }
        if (llSize < nHeader || llSize > nEnd - at) {
            return false;
        }
        if (memcmp(&buf[at + 4], szType, 4) == 0) {
            pBox->nAt = at + nHeader;
            pBox->nSize = size_t(llSize) - nHeader;
            return true;
        }
        at += size_t(llSize);
    }
    return false;
}

// Offset of the duration field of a full box whose version-0 and version-1 layouts put it at
// nAt0/nAt1 bytes after the version and flags; also its width.
bool DurationField(const std::vector<uint8_t>& buf, const Box& box, size_t nAt0, size_t nAt1, size_t* pAt,
                   bool* pb64)
{
    if (box.nSize < 4) {
        return false;
    }
    *pb64 = buf[box.nAt] == 1;
    *pAt = box.nAt + 4 + (*pb64 ? nAt1 : nAt0);
    return *pAt + (*pb64 ? 8 : 4) <= box.nAt + box.nSize;
}

uint64_t GetField(const std::vector<uint8_t>& buf, size_t at, bool b64)
{
    return b64 ? Be64(&buf[at]) : Be32(&buf[at]);
}

void SetField(std::vector<uint8_t>& buf, size_t at, bool b64, uint64_t n)
{
    if (b64) {
        PutBe64(&buf[at], n);
    } else {
        PutBe32(&buf[at], uint32_t(n > 0xffffffffu ? 0xffffffffu : n));
    }
}

// Sets the shown length of the first track (the video) to llShown movie ticks. False when the
// movie box does not have the expected shape.
bool EditMovie(std::vector<uint8_t>& moov, uint64_t llShownUs)
{
    Box mvhd;
    if (!FindBox(moov, 0, moov.size(), "mvhd", &mvhd) || mvhd.nSize < 20) {
        return false;
    }
    size_t nMvhdDur = 0;
    bool bMvhd64 = false;
    if (!DurationField(moov, mvhd, 12, 20, &nMvhdDur, &bMvhd64)) {
        return false;
    }
    const uint32_t nTimescale = Be32(&moov[nMvhdDur - 4]);
    if (nTimescale == 0) {
        return false;
    }
    const uint64_t llShown = llShownUs * nTimescale / 1000000;
    uint64_t llMovie = 0;
    bool bVideo = true;
    for (size_t at = 0;;) {
        Box trak;
        if (!FindBox(moov, at, moov.size(), "trak", &trak)) {
            break;
        }
        at = trak.nAt + trak.nSize;
        Box tkhd;
        size_t nTkhdDur = 0;
        bool bTkhd64 = false;
        if (!FindBox(moov, trak.nAt, at, "tkhd", &tkhd) || !DurationField(moov, tkhd, 16, 24, &nTkhdDur, &bTkhd64)) {
            return false;
        }
        if (bVideo) {
            Box edts, elst;
            if (!FindBox(moov, trak.nAt, at, "edts", &edts) ||
                !FindBox(moov, edts.nAt, edts.nAt + edts.nSize, "elst", &elst) || elst.nSize < 8) {
                return false;
            }
            const bool bElst64 = moov[elst.nAt] == 1;
            const uint32_t nEntries = Be32(&moov[elst.nAt + 4]);
            const size_t nEntrySize = bElst64 ? 20 : 12;
            if (nEntries == 0 || 8 + size_t(nEntries) * nEntrySize > elst.nSize) {
                return false;
            }
            // The last entry is the one showing media; one before it would be an empty lead-in.
            uint64_t llSum = 0;
            for (uint32_t i = 0; i < nEntries; ++i) {
                const size_t nAt = elst.nAt + 8 + i * nEntrySize;
                if (i + 1 == nEntries && GetField(moov, nAt, bElst64) > llShown) {
                    SetField(moov, nAt, bElst64, llShown);
                }
                llSum += GetField(moov, nAt, bElst64);
            }
            SetField(moov, nTkhdDur, bTkhd64, llSum);
            bVideo = false;
        }
        const uint64_t llTrack = GetField(moov, nTkhdDur, bTkhd64);
        llMovie = llTrack > llMovie ? llTrack : llMovie;
    }
    if (bVideo) {
        return false;
    }
    SetField(moov, nMvhdDur, bMvhd64, llMovie);
    return true;
}

} // namespace

int COutput::SetEditedLength()
{
    if (m_llShownTicks < 0 || strcmp(m_pCtx->oformat->name, "mp4") != 0) {
        return SPLICOR_OK;
    }
    const uint64_t llShownUs = uint64_t(av_rescale_q(m_llShownTicks, VideoTimeBase(), AV_TIME_BASE_Q));
    // The movie box: the last top-level box the muxer wrote.
    struct stat st;
    if (fstat(m_nFd, &st) != 0) {
        return SPLICOR_ERR_WRITE;
    }
    uint64_t llAt = 0;
    const uint64_t llFileSize = uint64_t(st.st_size);
    while (llAt + 8 <= llFileSize) {
        uint8_t head[16];
        if (pread(m_nFd, head, sizeof(head), off_t(llAt)) < 8) {
            break;
        }
        uint64_t llSize = Be32(head);
        if (llSize == 1) {
            llSize = Be64(head + 8);
        } else if (llSize == 0) {
            llSize = llFileSize - llAt;
        }
        if (llSize < 8 || llSize > llFileSize - llAt) {
            break;
        }
        if (memcmp(head + 4, "moov", 4) == 0 && llSize < (64u << 20)) {
            std::vector<uint8_t> moov(static_cast<size_t>(llSize));
            if (pread(m_nFd, moov.data(), moov.size(), off_t(llAt)) != ssize_t(moov.size())) {
                return SPLICOR_ERR_WRITE;
            }
            std::vector<uint8_t> body(moov.begin() + 8, moov.end());
            if (Be32(moov.data()) == 1) {
                break; // a 64-bit movie box does not occur at these sizes
            }
            if (!EditMovie(body, llShownUs)) {
                fprintf(stderr, "Splicor::%s() edit list not found, the clip shows its whole video\n", m_pszFunc);
                return SPLICOR_OK;
            }
            if (pwrite(m_nFd, body.data(), body.size(), off_t(llAt + 8)) != ssize_t(body.size())) {
                fprintf(stderr, "Splicor::%s() pwrite Fail errno=%d\n", m_pszFunc, errno);
                return SPLICOR_ERR_WRITE;
            }
            return SPLICOR_OK;
        }
        llAt += llSize;
    }
    fprintf(stderr, "Splicor::%s() movie box not found\n", m_pszFunc);
    return SPLICOR_ERR_WRITE;
}

} // namespace Splicor
