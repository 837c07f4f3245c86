// MPEG-2 program stream (pack headers and the stream map) and transport stream (PAT and PMT).
#include "MediaProbe.h"
#include "MediaProbeBytes.h"

#include <cstring>

namespace {

using namespace MediaProbeBytes;

constexpr uint32_t kPsTsMinBytes = 1024;
constexpr uint32_t kTsPacket = 188;
// Both are negative so that a parser can return them in the same int64_t as a length, which is 0
// or more. In ScanPs, kNeedMore ends the scan, while kInvalid starts a search for the next usable
// start code.
constexpr int64_t kNeedMore = -1;
constexpr int64_t kInvalid = -2;

// Types taken as video from a program stream map; 0x80 and 0xB2 count here but not in a PMT. Each
// type accepted needs its case in MapStreamTypes, or the caller's record keeps its old format.
bool IsPsVideoType(uint8_t t)
{
    return t == 0x01 || t == 0x02 || t == 0x10 || t == 0x1B || t == 0x80 || t == 0xB0 || t == 0xB1 || t == 0xB2;
}
bool IsPmtVideoType(uint8_t t)
{
    return t == 0x01 || t == 0x02 || t == 0x10 || t == 0x1B || t == 0xB0 || t == 0xB1;
}
bool IsPmtAudioType(uint8_t t)
{
    return t == 0x03 || t == 0x04 || t == 0x0F || t == 0x90 || t == 0x91 || t == 0x92 || t == 0x93 || t == 0x96 ||
           t == 0x99 || t == 0x9C || t == 0x9D;
}
bool IsPsAudioType(uint8_t t) { return IsPmtAudioType(t) || t == 0x98; }

bool IsStartCode(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 1; }

// Program stream map (id 0xBC) of nTotal bytes, all inside the data.
int64_t ParseStreamMap(const uint8_t* d, uint32_t nTotal, PSTS_SCAN_INFO* s)
{
    const uint32_t L = Be16(d + 4);
    if (nTotal < 10)
        return kInvalid;
    // P bytes of descriptors follow the ten header bytes, then a two-byte length M and M bytes of
    // entries. With L = 18, P = 0 and M = 8 the map has 24 bytes: entries at 12 to 19, the CRC at
    // 20, which is L + 2.
    const uint32_t P = Be16(d + 8);
    if (10 + P > nTotal)
        return kInvalid;
    ParseDescriptors(d + 10, P, s);
    if (12 + P > nTotal)
        return kInvalid;
    const uint32_t M = Be16(d + 10 + P);
    if (P + M + 12 > nTotal)
        return kInvalid;
    // The entries run up to the CRC at L + 2; the first one is read in any case.
    uint32_t e = 12 + P;
    do {
        // An entry that runs past the map ends the loop without failing the map, so the types read
        // before it still count.
        if (e + 4 > nTotal)
            break;
        const uint8_t byType = d[e];
        const uint32_t I = Be16(d + e + 2);
        if (e + 4 + I > nTotal)
            break;
        if (IsPsVideoType(byType))
            s->byVideoType = byType;
        else if (IsPsAudioType(byType))
            s->byAudioType = byType;
        // The marker has to come from a map's own descriptors first; without it the descriptors of
        // the entries are passed over.
        if (s->bMarker)
            ParseDescriptors(d + e + 4, I, s);
        e += 4 + I;
    } while (e < L + 2);
    s->bMapSeen = true;
    return nTotal;
}

// The element at d (n bytes left): its length, kNeedMore or kInvalid.
int64_t ParsePsElement(const uint8_t* d, uint32_t n, PSTS_SCAN_INFO* s)
{
    if (n < 4)
        return kNeedMore;
    if (!IsStartCode(d))
        return kInvalid;
    const uint8_t byId = d[3];
    if (byId == 0xBA) {
        if (n < 14)
            return kNeedMore;
        // The low three bits of byte 13 count the stuffing bytes behind the fixed 14. 0xFA means
        // 2, so this pack header takes 16 bytes.
        uint32_t nLen = 14 + (d[13] & 7);
        if (n < nLen)
            return kNeedMore;
        if ((d[4] & 0xC0) != 0x40 || (d[13] & 0xF8) != 0xF8)
            return kInvalid;
        // Four more bytes are needed to tell whether a system header follows. If one does, it is
        // added to the pack's length and the scan steps over both at once.
        if (n < nLen + 4)
            return kNeedMore;
        const uint8_t* h = d + nLen;
        if (IsStartCode(h) && h[3] == 0xBB) {
            const uint32_t nRest = n - nLen;
            if (nRest < 6)
                return kNeedMore;
            const uint32_t nSys = 6 + Be16(h + 4);
            // Byte 11 has to lie inside the system header as well as inside the data.
            if (nSys > nRest || nSys < 12 || (h[11] & 0x7F) != 0x7F)
                return kInvalid;
            nLen += nSys;
        }
        s->bPackSeen = true;
        return nLen;
    }
    if (n < 6)
        return kNeedMore;
    // A length field of 0 gives 6, the bare header. What follows is then parsed as the next
    // element and, if it has no start code, crossed by the search in ScanPs.
    const uint32_t nTotal = 6 + Be16(d + 4);
    if (byId == 0xBC) {
        // Overrunning the data is invalid here, not kNeedMore as for other elements, so a chance
        // start code with a huge length does not end the scan.
        if (nTotal > n || Be16(d + 4) > 1018)
            return kInvalid;
        if (!s->bPackSeen)
            return nTotal;
        return ParseStreamMap(d, nTotal, s);
    }
    if (nTotal > n)
        return kNeedMore;
    return nTotal;
}

// Ids at which ScanPs may pick up again after bad data. They are matched exactly: 0xC0 and 0xE0
// stop the search, 0xC1 and 0xE1 do not.
bool IsResyncId(uint8_t id)
{
    return id == 0xBA || id == 0xBB || id == 0xBC || id == 0xBD || id == 0xBF || id == 0xC0 || id == 0xE0;
}

// A PAT or PMT section of nAvail bytes at sec (the rest of the packet's payload).
int64_t ParseSection(const uint8_t* sec, uint32_t nAvail, bool bPat, PSTS_SCAN_INFO* s)
{
    if (nAvail < 3 || (sec[1] & 0x40) != 0)
        return kInvalid;
    const uint32_t nSecLen = ((sec[1] & 0x0F) << 8) | sec[2];
    const uint32_t nTotal = nSecLen + 3;
    // A section has to end within its packet; one that continues in the next packet is not pieced
    // together and counts as invalid.
    if (nTotal > nAvail)
        return kInvalid;
    // Entries lie inside the section; the header fields must too.
    if (bPat) {
        if (nTotal < 8)
            return kInvalid;
        uint32_t off = 8;
        do {
            if (off + 4 > nTotal)
                return kInvalid;
            const uint16_t wProgram = Be16(sec + off);
            // Entries with program number 0 are skipped. Of several programs the last one listed
            // is kept, and it is that program's map the scan then looks for.
            if (wProgram != 0) {
                s->wProgramNumber = wProgram;
                s->wPmtPid = Be16(sec + off + 2) & 0x1FFF;
                s->bPatSeen = true;
            }
            // The CRC starts at nSecLen - 1. With nSecLen = 13 the section has 16 bytes and one
            // entry at 8; off becomes 12, 13 < 13 fails, and the CRC at 12 is not taken for an
            // entry.
            off += 4;
        } while (off + 1 < nSecLen);
        return 0;
    }
    if (nTotal < 12)
        return kInvalid;
    if (Be16(sec + 3) != s->wProgramNumber)
        return 0; // another program's map
    const uint32_t P = ((sec[10] & 0x0F) << 8) | sec[11];
    if (12 + P > nTotal)
        return kInvalid;
    ParseDescriptors(sec + 12, P, s);
    uint32_t off = 12 + P;
    do {
        if (off + 5 > nTotal)
            return kInvalid;
        const uint8_t byType = sec[off];
        const uint32_t I = ((sec[off + 3] & 0x0F) << 8) | sec[off + 4];
        if (off + 5 + I > nTotal)
            return kInvalid;
        if (IsPmtVideoType(byType))
            s->byVideoType = byType;
        else if (IsPmtAudioType(byType))
            s->byAudioType = byType;
        if (s->bMarker)
            ParseDescriptors(sec + off + 5, I, s);
        off += 5 + I;
    } while (off + 1 < nSecLen);
    // The section number equals the last section number, so the map's final section has been read
    // and ScanTs can stop. Before that, types from earlier sections stay in s.
    if (sec[6] == sec[7])
        s->bPmtComplete = true;
    return 0;
}

// One 188-byte packet: 0 parsed or passed over, kInvalid.
int64_t ParseTsPacket(const uint8_t* d, PSTS_SCAN_INFO* s)
{
    if (d[0] != 0x47)
        return kInvalid;
    const uint32_t nPid = ((d[1] & 0x1F) << 8) | d[2];
    const bool bPat = nPid == 0;
    // A map is known by the PID that a PAT gave, so PMT packets ahead of the first PAT are passed
    // over.
    const bool bPmt = !bPat && s->bPatSeen && nPid == s->wPmtPid;
    if (!bPat && !bPmt)
        return 0;
    const uint32_t nControl = (d[3] >> 4) & 3;
    const uint8_t* pPayload;
    uint32_t nPayload;
    if (nControl == 1) {
        pPayload = d + 4;
        nPayload = 184;
    } else if (nControl == 3) {
        // An adaptation field of 183 bytes fills the packet and leaves nPayload at 0, which the
        // test further down catches before the pointer byte is read.
        if (d[4] > 183)
            return 0;
        pPayload = d + 5 + d[4];
        nPayload = 183 - d[4];
    } else {
        return 0;
    }
    // Only a packet where a section starts is read; the pointer field leads to it.
    if ((d[1] & 0x40) == 0 || nPayload == 0)
        return 0;
    const uint32_t nPointer = pPayload[0];
    if (nPointer + 1 >= nPayload)
        return 0;
    return ParseSection(pPayload + nPointer + 1, nPayload - nPointer - 1, bPat, s);
}

} // namespace

// Walks records of tag, length and body for both the stream map and the PMT. Returns 0 at the end,
// -1 for a record cut off by dwLen and -2 for a wrong length on a checked tag. What was found
// before an error stays in pScan.
int32_t ParseDescriptors(const uint8_t* pData, uint32_t dwLen, PSTS_SCAN_INFO* pScan)
{
    if (pData == nullptr || pScan == nullptr)
        return 0;
    uint32_t off = 0;
    while (off < dwLen) {
        if (dwLen - off < 2)
            return -1;
        const uint8_t byTag = pData[off];
        const uint32_t nLen = pData[off + 1];
        if (nLen > dwLen - off - 2)
            return -1;
        static const uint8_t kLengths[5] = {14, 18, 14, 10, 10}; // tags 0x40 to 0x44
        // The reads below use fixed offsets and rely on this check: b[8] needs nine bytes, and tag
        // 0x43 is held to 10.
        if (byTag >= 0x40 && byTag <= 0x44 && nLen != kLengths[byTag - 0x40])
            return -2;
        const uint8_t* b = pData + off + 2;
        if ((byTag == 0x40 || byTag == 0x41) && b[0] == 'Q' && b[1] == 'N') {
            pScan->bMarker = true;
        } else if (byTag == 0x43 && pScan->bMarker) {
            pScan->byChannels = (uint8_t)((b[2] & 1) + 1);
            // 22-bit values: sixteen bits, then the top six of the next byte. The bytes 02 B1 10
            // give 689 * 64 + 4 = 44100.
            pScan->dwSampleRate = (uint32_t)Be16(b + 3) * 64 + (b[5] >> 2);
            pScan->dwBitRate = (uint32_t)Be16(b + 6) * 64 + (b[8] >> 2);
        }
        off += 2 + nLen;
    }
    return 0;
}

// Turns the raw types of a finished scan into the record's codes. Type 0 means that none was seen
// and writes NONE over whatever the record held.
void MapStreamTypes(const PSTS_SCAN_INFO* pScan, MEDIA_PROBE_INFO* pInfo)
{
    switch (pScan->byVideoType) {
    case 0x00: pInfo->wVideoFormat = MEDIA_VIDEO_NONE; break;
    case 0x01:
    case 0x02: pInfo->wVideoFormat = MEDIA_VIDEO_MPEG2; break;
    case 0x10: pInfo->wVideoFormat = MEDIA_VIDEO_MPEG4; break;
    case 0x1B: pInfo->wVideoFormat = MEDIA_VIDEO_H264; break;
    case 0x80: pInfo->wVideoFormat = MEDIA_VIDEO_PRIVATE_80; break;
    case 0xB0: pInfo->wVideoFormat = MEDIA_VIDEO_QEN264; break;
    case 0xB1: pInfo->wVideoFormat = MEDIA_VIDEO_MJPEG; break;
    case 0xB2: pInfo->wVideoFormat = MEDIA_VIDEO_PRIVATE_B2; break;
    default: break;
    }
    switch (pScan->byAudioType) {
    case 0x00: pInfo->wAudioFormat = MEDIA_AUDIO_NONE; break;
    case 0x03:
    case 0x04: pInfo->wAudioFormat = MEDIA_AUDIO_MPEG; break;
    case 0x0F: pInfo->wAudioFormat = MEDIA_AUDIO_AAC; break;
    case 0x90: pInfo->wAudioFormat = MEDIA_AUDIO_G711_A; break;
    case 0x91: pInfo->wAudioFormat = MEDIA_AUDIO_G711_U; break;
    case 0x92: pInfo->wAudioFormat = MEDIA_AUDIO_G722; break;
    case 0x93: pInfo->wAudioFormat = MEDIA_AUDIO_G723; break;
    case 0x96: pInfo->wAudioFormat = MEDIA_AUDIO_G726; break;
    case 0x98: pInfo->wAudioFormat = MEDIA_AUDIO_G726_2; break;
    case 0x99: pInfo->wAudioFormat = MEDIA_AUDIO_G729; break;
    case 0x9C: pInfo->wAudioFormat = MEDIA_AUDIO_RAW_U16; break;
    case 0x9D: pInfo->wAudioFormat = MEDIA_AUDIO_RAW8; break;
    default: break;
    }
    // Without the marker these fields keep the caller's values. With it they are overwritten, the
    // channels and rates with 0 if no 0x43 descriptor was read.
    if (pScan->bMarker) {
        pInfo->byChannels = pScan->byChannels;
        pInfo->byBitsPerSample = 16;
        pInfo->dwSampleRate = pScan->dwSampleRate;
        pInfo->dwBitRate = pScan->dwBitRate;
    }
}

// Steps from element to element until a stream map has been parsed, which needs a pack header
// before it. pInfo is written on success alone, so ScanTs can follow with the same record.
int32_t ScanPs(const uint8_t* pData, uint32_t dwLen, MEDIA_PROBE_INFO* pInfo)
{
    if (pInfo == nullptr || (pData == nullptr && dwLen != 0))
        return MEDIA_TRY_NOT_RECOGNISED;
    PSTS_SCAN_INFO s;
    std::memset(&s, 0, sizeof(s));
    uint32_t p = 0;
    for (;;) {
        int64_t nLen = ParsePsElement(pData + p, dwLen - p, &s);
        if (nLen == kInvalid) {
            uint32_t i = p + 1;
            while (i + 3 < dwLen && !(IsStartCode(pData + i) && IsResyncId(pData[i + 3])))
                ++i;
            // The distance to the start code found serves as the length of the bad stretch.
            // Neither it nor an element's length exceeds the bytes left, so dwLen - p cannot wrap.
            nLen = i + 3 < dwLen ? (int64_t)(i - p) : kNeedMore;
        }
        if (nLen == kNeedMore)
            return MEDIA_TRY_NOT_RECOGNISED;
        if (s.bMapSeen) {
            pInfo->wSystemFormat = MEDIA_SYSTEM_PS;
            MapStreamTypes(&s, pInfo);
            return MEDIA_TRY_OK;
        }
        p += (uint32_t)nLen;
        if (p >= dwLen)
            return MEDIA_TRY_NOT_RECOGNISED;
    }
}

// Walks packets until the PMT is complete. At least 188 bytes lie ahead of p before each call of
// ParseTsPacket, which does no length check of its own. Findings in s survive a resynchronisation,
// so a PAT read earlier still counts.
int32_t ScanTs(const uint8_t* pData, uint32_t dwLen, MEDIA_PROBE_INFO* pInfo)
{
    if (pInfo == nullptr || pData == nullptr || dwLen < kTsPacket)
        return MEDIA_TRY_NOT_RECOGNISED;
    PSTS_SCAN_INFO s;
    std::memset(&s, 0, sizeof(s));
    uint32_t p = 0;
    for (;;) {
        if (ParseTsPacket(pData + p, &s) == kInvalid) {
            uint32_t i = p + 1;
            while (i < dwLen && pData[i] != 0x47)
                ++i;
            if (i < dwLen) {
                p = i;
                if (dwLen - p < kTsPacket)
                    return MEDIA_TRY_NOT_RECOGNISED;
                continue;
            }
            // No sync byte left; a complete PMT would have ended the scan at its own packet.
            return MEDIA_TRY_NOT_RECOGNISED;
        }
        if (s.bPmtComplete) {
            pInfo->wSystemFormat = MEDIA_SYSTEM_TS;
            MapStreamTypes(&s, pInfo);
            return MEDIA_TRY_OK;
        }
        // This packet and the whole next one must fit, 376 bytes in all; a cut-off last packet is
        // not parsed.
        if (dwLen - p < 2 * kTsPacket)
            return MEDIA_TRY_NOT_RECOGNISED;
        p += kTsPacket;
    }
}

// Reads one block from the stream's current position and tries it as a program stream, then as a
// transport stream, without reading again. Unusable arguments are refused before the stream is
// touched.
int32_t ProbePsTs(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize)
{
    if (fp == nullptr || pInfo == nullptr || pBuf == nullptr || dwBufSize < MEDIA_PROBE_BLOCK_SIZE)
        return MEDIA_TRY_REFUSED;
    const uint32_t dwRead = ReadBlock(fp, pBuf, MEDIA_PROBE_BLOCK_SIZE);
    if (dwRead < kPsTsMinBytes)
        return MEDIA_TRY_ERR_READ;
    if (ScanPs(pBuf, dwRead, pInfo) == MEDIA_TRY_OK)
        return MEDIA_TRY_OK;
    return ScanTs(pBuf, dwRead, pInfo);
}
