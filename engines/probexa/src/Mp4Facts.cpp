// A small reader of the MP4 movie box. A demuxer builds the whole sample index of every track
// before it answers anything, which for an hour of recording costs tens of milliseconds; the
// analyser needs only a few facts, so it reads the tables of the video track once, in memory.
// Files it cannot answer with certainty (fragmented files, edit lists that cut pictures, several
// video tracks) are left to the demuxer (bTimesKnown false).
#include "Mp4Facts.h"
#include "Probexa.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace Probexa {

namespace {

const uint64_t kMaxMoovBytes = 64ull * 1024 * 1024;

uint32_t Be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t Be64(const uint8_t* p)
{
    return (uint64_t(Be32(p)) << 32) | Be32(p + 4);
}

uint16_t Be16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

constexpr uint32_t Tag(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3]));
}

// A box inside a buffer.
struct Box
{
    uint32_t nType = 0;
    const uint8_t* pBody = nullptr;
    uint64_t nBodySize = 0;
};

// Iterates the boxes of [pBegin, pEnd). Stops at the first box whose size does not fit.
class CBoxes
{
public:
    CBoxes(const uint8_t* pBegin, uint64_t nSize) : m_p(pBegin), m_nLeft(nSize) {}

    bool Next(Box* pBox)
    {
        if (m_nLeft < 8) {
            return false;
        }
        uint64_t nSize = Be32(m_p);
        uint64_t nHeader = 8;
        if (nSize == 1) {
            if (m_nLeft < 16) {
                return false;
            }
            nSize = Be64(m_p + 8);
            nHeader = 16;
        } else if (nSize == 0) {
            nSize = m_nLeft;
        }
        if (nSize < nHeader || nSize > m_nLeft) {
            m_bDamaged = true;
            return false;
        }
        pBox->nType = Be32(m_p + 4);
        pBox->pBody = m_p + nHeader;
        pBox->nBodySize = nSize - nHeader;
        m_p += nSize;
        m_nLeft -= nSize;
        return true;
    }

    bool Damaged() const { return m_bDamaged; }

private:
    const uint8_t* m_p;
    uint64_t m_nLeft;
    bool m_bDamaged = false;
};

bool FindChild(const Box& parent, uint32_t nType, Box* pChild, uint64_t nSkip = 0)
{
    if (parent.nBodySize < nSkip) {
        return false;
    }
    CBoxes boxes(parent.pBody + nSkip, parent.nBodySize - nSkip);
    Box b;
    while (boxes.Next(&b)) {
        if (b.nType == nType) {
            *pChild = b;
            return true;
        }
    }
    return false;
}

// Whether a box tree holds a protection box or a protected sample entry anywhere.
bool HasProtection(const uint8_t* p, uint64_t n, int nDepth)
{
    CBoxes boxes(p, n);
    Box b;
    while (boxes.Next(&b)) {
        switch (b.nType) {
        case Tag("pssh"):
        case Tag("sinf"):
        case Tag("encv"):
        case Tag("enca"):
            return true;
        case Tag("trak"):
        case Tag("mdia"):
        case Tag("minf"):
        case Tag("stbl"):
            if (nDepth < 8 && HasProtection(b.pBody, b.nBodySize, nDepth + 1)) {
                return true;
            }
            break;
        case Tag("stsd"):
            if (b.nBodySize > 8 && HasProtection(b.pBody + 8, b.nBodySize - 8, nDepth + 1)) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

unsigned int CodecOf(uint32_t nFormat)
{
    switch (nFormat) {
    case Tag("avc1"):
    case Tag("avc3"):
        return PROBEXA_CODEC_H264;
    case Tag("hvc1"):
    case Tag("hev1"):
        return PROBEXA_CODEC_H265;
    default:
        return PROBEXA_CODEC_OTHER;
    }
}

struct Table
{
    const uint8_t* p = nullptr;
    uint32_t nEntries = 0;
    uint32_t nVersion = 0;
};

// A full box with an entry count after its version and flags, and entries of nEntrySize bytes.
bool ReadTable(const Box& stbl, uint32_t nType, uint32_t nEntrySize, uint32_t nHeaderExtra, Table* pTable)
{
    Box b;
    if (!FindChild(stbl, nType, &b) || b.nBodySize < 8 + nHeaderExtra) {
        return false;
    }
    pTable->nVersion = b.pBody[0];
    const uint8_t* pCount = b.pBody + 4 + nHeaderExtra;
    pTable->nEntries = Be32(pCount);
    pTable->p = pCount + 4;
    return uint64_t(pTable->nEntries) * nEntrySize <= b.nBodySize - 8 - nHeaderExtra;
}

// Times of the video track. False when the tables do not give a sure answer.
bool VideoTimes(const Box& trak, uint64_t llFileSize, Mp4Facts* pFacts)
{
    Box mdia, mdhd, minf, stbl, stsd;
    if (!FindChild(trak, Tag("mdia"), &mdia) || !FindChild(mdia, Tag("mdhd"), &mdhd) ||
        !FindChild(mdia, Tag("minf"), &minf) || !FindChild(minf, Tag("stbl"), &stbl) ||
        !FindChild(stbl, Tag("stsd"), &stsd)) {
        return false;
    }
    if (mdhd.nBodySize < 24) {
        return false;
    }
    const uint32_t nTimescale = mdhd.pBody[0] == 1 ? (mdhd.nBodySize >= 32 ? Be32(mdhd.pBody + 20) : 0)
                                                   : Be32(mdhd.pBody + 12);
    if (nTimescale == 0 || nTimescale > uint32_t(INT32_MAX)) {
        return false;
    }
    // The first sample description: its format, and the picture size.
    Box entry;
    if (stsd.nBodySize < 16) {
        return false;
    }
    CBoxes entries(stsd.pBody + 8, stsd.nBodySize - 8);
    if (!entries.Next(&entry)) {
        return false;
    }
    uint32_t nFormat = entry.nType;
    if (entry.nBodySize >= 28) {
        pFacts->nWidth = Be16(entry.pBody + 24);
        pFacts->nHeight = Be16(entry.pBody + 26);
    }
    if (nFormat == Tag("encv") && entry.nBodySize > 78) {
        Box sinf, frma;
        if (FindChild(entry, Tag("sinf"), &sinf, 78) && FindChild(sinf, Tag("frma"), &frma) &&
            frma.nBodySize >= 4) {
            nFormat = Be32(frma.pBody);
        }
    }
    pFacts->nCodec = CodecOf(nFormat);

    Table stts, ctts, stsz, stsc, stco;
    bool bCo64 = false;
    if (!ReadTable(stbl, Tag("stts"), 8, 0, &stts) || !ReadTable(stbl, Tag("stsc"), 12, 0, &stsc)) {
        return false;
    }
    const bool bCtts = ReadTable(stbl, Tag("ctts"), 8, 0, &ctts);
    // stsz: a constant size, or one size per sample.
    Box stszBox;
    if (!FindChild(stbl, Tag("stsz"), &stszBox) || stszBox.nBodySize < 12) {
        return false;
    }
    const uint32_t nConstSize = Be32(stszBox.pBody + 4);
    stsz.nEntries = Be32(stszBox.pBody + 8);
    stsz.p = stszBox.pBody + 12;
    if (nConstSize == 0 && uint64_t(stsz.nEntries) * 4 > stszBox.nBodySize - 12) {
        return false;
    }
    if (!ReadTable(stbl, Tag("stco"), 4, 0, &stco)) {
        if (!ReadTable(stbl, Tag("co64"), 8, 0, &stco)) {
            return false;
        }
        bCo64 = true;
    }
    const uint32_t nSamples = stsz.nEntries;
    if (nSamples == 0 || stsc.nEntries == 0 || stco.nEntries == 0) {
        return false;
    }

    // Walk every sample once: decoding time from stts, composition offset from ctts, place in
    // the file from stsc/stco/stsz. Only samples that begin inside the file count: a recording cut
    // short keeps its index but not its last pictures, and the playback engine still shows a
    // picture whose data is cut (damaged), so it counts too.
    int64_t llMinCts = INT64_MAX, llMaxCts = INT64_MIN;
    uint32_t nSttsIdx = 0, nSttsLeft = stts.nEntries ? Be32(stts.p) : 0;
    uint32_t nCttsIdx = 0, nCttsLeft = (bCtts && ctts.nEntries) ? Be32(ctts.p) : 0;
    uint32_t nStscIdx = 0;
    int64_t llDts = 0;
    uint32_t nSample = 0;
    for (uint32_t nChunk = 0; nChunk < stco.nEntries && nSample < nSamples; ++nChunk) {
        while (nStscIdx + 1 < stsc.nEntries && Be32(stsc.p + (nStscIdx + 1) * 12) <= nChunk + 1) {
            ++nStscIdx;
        }
        const uint32_t nPerChunk = Be32(stsc.p + nStscIdx * 12 + 4);
        uint64_t llOffset = bCo64 ? Be64(stco.p + uint64_t(nChunk) * 8) : Be32(stco.p + uint64_t(nChunk) * 4);
        for (uint32_t k = 0; k < nPerChunk && nSample < nSamples; ++k, ++nSample) {
            const uint32_t nSize = nConstSize ? nConstSize : Be32(stsz.p + uint64_t(nSample) * 4);
            while (nSttsLeft == 0 && nSttsIdx + 1 < stts.nEntries) {
                ++nSttsIdx;
                nSttsLeft = Be32(stts.p + nSttsIdx * 8);
            }
            const uint32_t nDelta = nSttsIdx < stts.nEntries ? Be32(stts.p + nSttsIdx * 8 + 4) : 0;
            int64_t llOff = 0;
            if (bCtts) {
                while (nCttsLeft == 0 && nCttsIdx + 1 < ctts.nEntries) {
                    ++nCttsIdx;
                    nCttsLeft = Be32(ctts.p + nCttsIdx * 8);
                }
                if (nCttsIdx < ctts.nEntries) {
                    llOff = int32_t(Be32(ctts.p + nCttsIdx * 8 + 4));
                }
                if (nCttsLeft > 0) {
                    --nCttsLeft;
                }
            }
            if (llOffset < llFileSize && nSize > 0) {
                const int64_t llCts = llDts + llOff;
                llMinCts = llCts < llMinCts ? llCts : llMinCts;
                llMaxCts = llCts > llMaxCts ? llCts : llMaxCts;
            }
            llOffset += nSize;
            llDts += nDelta;
            if (nSttsLeft > 0) {
                --nSttsLeft;
            }
        }
    }
    if (llMaxCts == INT64_MIN) {
        return false;
    }

    // Edit list: none, or one that starts at or before the first picture and cuts none at the
    // end, possibly after an empty edit (a delay). Anything else is the demuxer's to interpret.
    Box edts, elst;
    if (FindChild(trak, Tag("edts"), &edts) && FindChild(edts, Tag("elst"), &elst)) {
        if (elst.nBodySize < 8) {
            return false;
        }
        const bool bV1 = elst.pBody[0] == 1;
        const uint32_t nEdits = Be32(elst.pBody + 4);
        const uint64_t nEntry = bV1 ? 20 : 12;
        if (uint64_t(nEdits) * nEntry > elst.nBodySize - 8) {
            return false;
        }
        uint32_t nUsed = 0;
        for (uint32_t i = 0; i < nEdits; ++i) {
            const uint8_t* e = elst.pBody + 8 + i * nEntry;
            const int64_t llMediaTime = bV1 ? int64_t(Be64(e + 8)) : int64_t(int32_t(Be32(e + 4)));
            if (llMediaTime == -1) {
                if (nUsed > 0) {
                    return false;
                }
                continue; // empty edit: the whole track starts later, which moves nothing here
            }
            if (++nUsed > 1 || llMediaTime > llMinCts) {
                return false;
            }
        }
    }
    pFacts->llLastPictureMs = av_rescale_q(llMaxCts - llMinCts, AVRational{1, int(nTimescale)},
                                           AVRational{1, 1000});
    // More than a year of pictures is a damaged table, not a recording.
    return pFacts->llLastPictureMs >= 0 && pFacts->llLastPictureMs < 366LL * 24 * 3600 * 1000;
}

bool ReadAt(FILE* pFile, uint64_t llPos, uint8_t* pBuf, size_t nLen)
{
    return fseeko(pFile, off_t(llPos), SEEK_SET) == 0 && fread(pBuf, 1, nLen, pFile) == nLen;
}

} // namespace

bool ReadMp4Facts(const std::string& strPath, long long llFileSize, Mp4Facts* pFacts)
{
    *pFacts = Mp4Facts();
    FILE* pFile = fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    // The top-level boxes, up to the movie box.
    uint64_t llPos = 0, llMoov = 0, llMoovSize = 0;
    bool bFirst = true, bFragmented = false;
    for (int nBoxes = 0; nBoxes < 4096 && llPos + 8 <= uint64_t(llFileSize); ++nBoxes) {
        uint8_t hdr[16];
        if (!ReadAt(pFile, llPos, hdr, 8)) {
            break;
        }
        uint64_t llSize = Be32(hdr), llHeader = 8;
        const uint32_t nType = Be32(hdr + 4);
        if (llSize == 1) {
            if (!ReadAt(pFile, llPos + 8, hdr + 8, 8)) {
                break;
            }
            llSize = Be64(hdr + 8);
            llHeader = 16;
        } else if (llSize == 0) {
            llSize = uint64_t(llFileSize) - llPos;
        }
        if (bFirst && nType != Tag("ftyp") && nType != Tag("moov") && nType != Tag("free") &&
            nType != Tag("wide") && nType != Tag("mdat") && nType != Tag("skip")) {
            break; // not an ISO/QuickTime file
        }
        bFirst = false;
        if (llSize < llHeader) {
            break;
        }
        if (nType == Tag("moof")) {
            bFragmented = true;
        }
        if (nType == Tag("moov") && llMoov == 0) {
            llMoov = llPos + llHeader;
            llMoovSize = llSize - llHeader;
            if (llPos + llSize > uint64_t(llFileSize)) {
                llMoovSize = uint64_t(llFileSize) - llMoov; // cut short: read what is there
            }
        }
        llPos += llSize;
    }
    if (llMoov == 0 || llMoovSize > kMaxMoovBytes) {
        fclose(pFile);
        return llMoov == 0 ? false : (pFacts->bIsMp4 = true, false);
    }
    std::vector<uint8_t> moov;
    moov.resize(static_cast<size_t>(llMoovSize));
    const bool bRead = ReadAt(pFile, llMoov, moov.data(), moov.size());
    fclose(pFile);
    if (!bRead) {
        return false;
    }
    pFacts->bIsMp4 = true;
    pFacts->bProtected = HasProtection(moov.data(), moov.size(), 0);

    Box root;
    root.pBody = moov.data();
    root.nBodySize = moov.size();
    Box mvhd, mvex;
    if (FindChild(root, Tag("mvex"), &mvex)) {
        bFragmented = true;
    }
    if (FindChild(root, Tag("mvhd"), &mvhd) && mvhd.nBodySize >= 12) {
        // The creation time as FFmpeg reads it: seconds since 1904 (or since 1970 when too
        // small to be that), 0 meaning none.
        uint64_t llTime = mvhd.pBody[0] == 1 ? (mvhd.nBodySize >= 20 ? Be64(mvhd.pBody + 4) : 0)
                                             : Be32(mvhd.pBody + 4);
        if (llTime != 0) {
            if (llTime >= 2082844800ull) {
                llTime -= 2082844800ull;
            }
            if (llTime > 0 && llTime < (1ull << 43)) {
                pFacts->llCreationUs = (long long)(llTime * 1000000ull);
            }
        }
    }
    // The video track: exactly one.
    CBoxes boxes(root.pBody, root.nBodySize);
    Box b, video;
    int nVideo = 0;
    while (boxes.Next(&b)) {
        Box mdia, hdlr;
        if (b.nType == Tag("trak") && FindChild(b, Tag("mdia"), &mdia) && FindChild(mdia, Tag("hdlr"), &hdlr) &&
            hdlr.nBodySize >= 12 && Be32(hdlr.pBody + 8) == Tag("vide")) {
            video = b;
            ++nVideo;
        }
    }
    if (nVideo == 1 && !bFragmented && VideoTimes(video, uint64_t(llFileSize), pFacts)) {
        pFacts->bTimesKnown = true;
    }
    return true;
}

} // namespace Probexa
