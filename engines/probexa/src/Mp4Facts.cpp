// A small reader of the MP4 movie box. A demuxer builds the whole sample index of every track
// before it answers anything, which for an hour of recording costs tens of milliseconds; the
// analyser needs only a few facts, so it reads the tables of the video track once, in memory.
// Files it cannot answer with certainty (fragmented files, edit lists of several pieces, several
// video tracks, tables that claim more samples than their bytes can describe) are left to the
// demuxer (bTimesKnown false).
#include "Mp4Facts.h"
#include "BoxWalk.h"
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

uint16_t Be16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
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

// What the track walk needs from outside the track.
struct TrackContext
{
    uint64_t llFileSize = 0;
    uint64_t llMoovBytes = 0;
    uint32_t nMovieTimescale = 0;
    const Deadline* pDeadline = nullptr;
};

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

// The part of the track an edit list shows: pictures whose composition time lies in
// [llMediaTime, llMediaTime + llMediaDuration), a duration of 0 meaning no edit list.
struct ShownSpan
{
    int64_t llMediaTime = 0;
    int64_t llMediaDuration = 0;
};

// Reads the track's edit list into *pSpan. No edit list shows every picture. Empty edits (a delay
// before the track starts) move nothing, since times count from the first shown picture; a list
// of more than one piece, or one played at another rate, is the demuxer's to interpret (false).
bool ReadShownSpan(const Box& trak, uint32_t nMovieTimescale, uint32_t nMediaTimescale, ShownSpan* pSpan)
{
    *pSpan = ShownSpan();
    Box edts, elst;
    if (!FindChild(trak, Tag("edts"), &edts) || !FindChild(edts, Tag("elst"), &elst)) {
        return true;
    }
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
        const uint8_t* e = elst.pBody + 8 + uint64_t(i) * nEntry;
        const uint64_t llSegment = bV1 ? Be64(e) : Be32(e);
        const int64_t llMediaTime = bV1 ? int64_t(Be64(e + 8)) : int64_t(int32_t(Be32(e + 4)));
        const uint32_t nRate = Be32(e + (bV1 ? 16 : 8));
        if (llMediaTime == -1) {
            if (nUsed > 0) {
                return false;
            }
            continue;
        }
        // A piece without a length, or without a time scale to count it in, is read differently by
        // different players: left to the demuxer.
        if (++nUsed > 1 || llMediaTime < 0 || nRate != 0x00010000u || llSegment == 0 ||
            llSegment > uint64_t(INT32_MAX) * 1000 || nMovieTimescale == 0) {
            return false;
        }
        pSpan->llMediaTime = llMediaTime;
        pSpan->llMediaDuration = av_rescale_q(int64_t(llSegment), AVRational{1, int(nMovieTimescale)},
                                              AVRational{1, int(nMediaTimescale)});
    }
    return true;
}

// The sample tables of a track, checked against the bytes that hold them.
struct SampleTables
{
    Table stts, ctts, stsz, stsc, stco;
    bool bCtts = false;
    bool bCo64 = false;
    uint32_t nConstSize = 0;
};

bool ReadSampleTables(const Box& stbl, uint64_t llMoovBytes, SampleTables* pT)
{
    if (!ReadTable(stbl, Tag("stts"), 8, 0, &pT->stts) || !ReadTable(stbl, Tag("stsc"), 12, 0, &pT->stsc)) {
        return false;
    }
    pT->bCtts = ReadTable(stbl, Tag("ctts"), 8, 0, &pT->ctts);
    // stsz: a constant size, or one size per sample.
    Box stszBox;
    if (!FindChild(stbl, Tag("stsz"), &stszBox) || stszBox.nBodySize < 12) {
        return false;
    }
    pT->nConstSize = Be32(stszBox.pBody + 4);
    pT->stsz.nEntries = Be32(stszBox.pBody + 8);
    pT->stsz.p = stszBox.pBody + 12;
    if (pT->nConstSize == 0 && uint64_t(pT->stsz.nEntries) * 4 > stszBox.nBodySize - 12) {
        return false;
    }
    // A constant size lets a few bytes claim four thousand million samples: the walk below visits
    // each one, so no more are accepted than a table of sizes in this movie box could list.
    if (pT->nConstSize != 0 && uint64_t(pT->stsz.nEntries) > llMoovBytes / 4) {
        return false;
    }
    if (!ReadTable(stbl, Tag("stco"), 4, 0, &pT->stco)) {
        if (!ReadTable(stbl, Tag("co64"), 8, 0, &pT->stco)) {
            return false;
        }
        pT->bCo64 = true;
    }
    return pT->stsz.nEntries != 0 && pT->stsc.nEntries != 0 && pT->stco.nEntries != 0;
}

// Composition times of the first and last shown picture.
struct ShownTimes
{
    int64_t llMinCts = INT64_MAX;
    int64_t llMaxCts = INT64_MIN;
};

// Walks every sample once: decoding time from stts, composition offset from ctts, place in the
// file from stsc/stco/stsz. Only samples that begin inside the file count: a recording cut short
// keeps its index but not its last pictures, and the playback engine still shows a picture whose
// data is cut (damaged), so it counts too. The steps are bounded by the table bytes (see
// ReadSampleTables); false when the deadline passes.
bool WalkSamples(const SampleTables& t, const ShownSpan& span, uint64_t llFileSize, const Deadline& deadline,
                 ShownTimes* pTimes)
{
    const uint32_t nSamples = t.stsz.nEntries;
    uint32_t nSttsIdx = 0, nSttsLeft = t.stts.nEntries ? Be32(t.stts.p) : 0;
    uint32_t nCttsIdx = 0, nCttsLeft = (t.bCtts && t.ctts.nEntries) ? Be32(t.ctts.p) : 0;
    uint32_t nStscIdx = 0;
    int64_t llDts = 0;
    uint32_t nSample = 0;
    uint32_t nSteps = 0;
    int64_t llShownEnd = INT64_MAX;
    if (__builtin_add_overflow(span.llMediaTime, span.llMediaDuration, &llShownEnd)) {
        llShownEnd = INT64_MAX;
    }
    for (uint32_t nChunk = 0; nChunk < t.stco.nEntries && nSample < nSamples; ++nChunk) {
        if ((++nSteps & 0xFFFF) == 0 && deadline.Expired()) {
            return false;
        }
        while (nStscIdx + 1 < t.stsc.nEntries && Be32(t.stsc.p + uint64_t(nStscIdx + 1) * 12) <= nChunk + 1) {
            ++nStscIdx;
        }
        const uint32_t nPerChunk = Be32(t.stsc.p + uint64_t(nStscIdx) * 12 + 4);
        uint64_t llOffset = t.bCo64 ? Be64(t.stco.p + uint64_t(nChunk) * 8) : Be32(t.stco.p + uint64_t(nChunk) * 4);
        for (uint32_t k = 0; k < nPerChunk && nSample < nSamples; ++k, ++nSample) {
            if ((++nSteps & 0xFFFF) == 0 && deadline.Expired()) {
                return false;
            }
            const uint32_t nSize = t.nConstSize ? t.nConstSize : Be32(t.stsz.p + uint64_t(nSample) * 4);
            while (nSttsLeft == 0 && nSttsIdx + 1 < t.stts.nEntries) {
                ++nSttsIdx;
                nSttsLeft = Be32(t.stts.p + uint64_t(nSttsIdx) * 8);
            }
            const uint32_t nDelta = nSttsIdx < t.stts.nEntries ? Be32(t.stts.p + uint64_t(nSttsIdx) * 8 + 4) : 0;
            int64_t llOff = 0;
            if (t.bCtts) {
                while (nCttsLeft == 0 && nCttsIdx + 1 < t.ctts.nEntries) {
                    ++nCttsIdx;
                    nCttsLeft = Be32(t.ctts.p + uint64_t(nCttsIdx) * 8);
                }
                if (nCttsIdx < t.ctts.nEntries) {
                    llOff = int32_t(Be32(t.ctts.p + uint64_t(nCttsIdx) * 8 + 4));
                }
                if (nCttsLeft > 0) {
                    --nCttsLeft;
                }
            }
            const int64_t llCts = llDts + llOff;
            const bool bShown = llCts >= span.llMediaTime && (span.llMediaDuration == 0 || llCts < llShownEnd);
            if (llOffset < llFileSize && nSize > 0 && bShown) {
                pTimes->llMinCts = llCts < pTimes->llMinCts ? llCts : pTimes->llMinCts;
                pTimes->llMaxCts = llCts > pTimes->llMaxCts ? llCts : pTimes->llMaxCts;
            }
            llOffset += nSize;
            llDts += nDelta;
            if (nSttsLeft > 0) {
                --nSttsLeft;
            }
        }
    }
    return pTimes->llMaxCts != INT64_MIN;
}

// Times of the video track. False when the tables do not give a sure answer.
bool VideoTimes(const Box& trak, const TrackContext& ctx, Mp4Facts* pFacts)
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

    ShownSpan span;
    SampleTables tables;
    ShownTimes times;
    if (!ReadShownSpan(trak, ctx.nMovieTimescale, nTimescale, &span) ||
        !ReadSampleTables(stbl, ctx.llMoovBytes, &tables) ||
        !WalkSamples(tables, span, ctx.llFileSize, *ctx.pDeadline, &times)) {
        return false;
    }
    pFacts->llLastPictureMs = av_rescale_q(times.llMaxCts - times.llMinCts, AVRational{1, int(nTimescale)},
                                           AVRational{1, 1000});
    // More than a year of pictures is a damaged table, not a recording.
    return pFacts->llLastPictureMs >= 0 && pFacts->llLastPictureMs < 366LL * 24 * 3600 * 1000;
}

bool ReadAt(FILE* pFile, uint64_t llPos, uint8_t* pBuf, size_t nLen)
{
    return fseeko(pFile, off_t(llPos), SEEK_SET) == 0 && fread(pBuf, 1, nLen, pFile) == nLen;
}

// Where the movie box lies among the top-level boxes, and whether fragments follow it.
struct MovieBoxPlace
{
    uint64_t llBody = 0; // 0: none found
    uint64_t llSize = 0;
    bool bFragmented = false;
};

MovieBoxPlace FindMovieBox(FILE* pFile, uint64_t llFileSize, const Deadline& deadline)
{
    MovieBoxPlace place;
    uint64_t llPos = 0;
    bool bFirst = true;
    for (int nBoxes = 0; nBoxes < 4096 && llPos + 8 <= llFileSize && !deadline.Expired(); ++nBoxes) {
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
            llSize = llFileSize - llPos;
        }
        if (bFirst && nType != Tag("ftyp") && nType != Tag("moov") && nType != Tag("free") &&
            nType != Tag("wide") && nType != Tag("mdat") && nType != Tag("skip")) {
            break; // not an ISO/QuickTime file
        }
        bFirst = false;
        if (llSize < llHeader || llSize > UINT64_MAX - llPos) {
            break;
        }
        if (nType == Tag("moof")) {
            place.bFragmented = true;
        }
        if (nType == Tag("moov") && place.llBody == 0) {
            place.llBody = llPos + llHeader;
            place.llSize = llSize - llHeader;
            if (llPos + llSize > llFileSize) {
                place.llSize = llFileSize - place.llBody; // cut short: read what is there
            }
        }
        llPos += llSize;
    }
    return place;
}

// The creation time as FFmpeg reads it: seconds since 1904 (or since 1970 when too small to be
// that), 0 meaning none. Also the movie's time scale, which the edit list counts in.
void ReadMovieHeader(const Box& root, Mp4Facts* pFacts, uint32_t* pTimescale)
{
    Box mvhd;
    *pTimescale = 0;
    if (!FindChild(root, Tag("mvhd"), &mvhd) || mvhd.nBodySize < 12) {
        return;
    }
    const bool bV1 = mvhd.pBody[0] == 1;
    uint64_t llTime = bV1 ? (mvhd.nBodySize >= 20 ? Be64(mvhd.pBody + 4) : 0) : Be32(mvhd.pBody + 4);
    if (llTime != 0) {
        if (llTime >= 2082844800ull) {
            llTime -= 2082844800ull;
        }
        if (llTime > 0 && llTime < (1ull << 43)) {
            pFacts->llCreationUs = (long long)(llTime * 1000000ull);
        }
    }
    const uint64_t nScaleAt = bV1 ? 20 : 12;
    if (mvhd.nBodySize >= nScaleAt + 4) {
        const uint32_t nScale = Be32(mvhd.pBody + nScaleAt);
        *pTimescale = nScale <= uint32_t(INT32_MAX) ? nScale : 0;
    }
}

} // namespace

bool ReadMp4Facts(const std::string& strPath, long long llFileSize, const Deadline& deadline, Mp4Facts* pFacts)
{
    *pFacts = Mp4Facts();
    FILE* pFile = fopen(strPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    const MovieBoxPlace place = FindMovieBox(pFile, uint64_t(llFileSize), deadline);
    if (place.llBody == 0 || place.llSize > kMaxMoovBytes) {
        fclose(pFile);
        pFacts->bIsMp4 = place.llBody != 0;
        return false;
    }
    std::vector<uint8_t> moov;
    moov.resize(static_cast<size_t>(place.llSize));
    const bool bRead = ReadAt(pFile, place.llBody, moov.data(), moov.size());
    fclose(pFile);
    if (!bRead || deadline.Expired()) {
        return false;
    }
    pFacts->bIsMp4 = true;
    MemoryReader reader{moov.data(), moov.size()};
    pFacts->bProtected = HasProtectionBox(reader, 0, moov.size(), deadline);

    Box root;
    root.pBody = moov.data();
    root.nBodySize = moov.size();
    Box mvex;
    const bool bFragmented = place.bFragmented || FindChild(root, Tag("mvex"), &mvex);
    TrackContext ctx;
    ctx.llFileSize = uint64_t(llFileSize);
    ctx.llMoovBytes = moov.size();
    ctx.pDeadline = &deadline;
    ReadMovieHeader(root, pFacts, &ctx.nMovieTimescale);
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
    if (nVideo == 1 && !bFragmented && VideoTimes(video, ctx, pFacts)) {
        pFacts->bTimesKnown = true;
    }
    return !deadline.Expired();
}

} // namespace Probexa
