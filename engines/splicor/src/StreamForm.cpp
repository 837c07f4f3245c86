// What a stream is, apart from how its container stores it: H.264/H.265 parameter sets from an
// MP4's avcC/hvcC or from Annex B bytes, and the sound's kind. Lets a camera's TS and MP4
// segments of one encoding be recognised as the same stream.
#include "SplicorInternal.h"

#include <algorithm>

namespace Splicor {

namespace {

bool IsH26x(AVCodecID eCodec)
{
    return eCodec == AV_CODEC_ID_H264 || eCodec == AV_CODEC_ID_HEVC;
}

bool IsParameterSet(AVCodecID eCodec, const uint8_t* pNal, size_t nSize)
{
    if (nSize == 0) {
        return false;
    }
    if (eCodec == AV_CODEC_ID_H264) {
        const int nType = pNal[0] & 0x1f;
        return nType == 7 || nType == 8; // SPS, PPS
    }
    const int nType = (pNal[0] >> 1) & 0x3f;
    return nType == 32 || nType == 33 || nType == 34; // VPS, SPS, PPS
}

void AddNal(AVCodecID eCodec, const uint8_t* pNal, size_t nSize, std::vector<std::string>* pSets)
{
    while (nSize > 0 && pNal[nSize - 1] == 0) {
        --nSize; // trailing zero bytes belong to the byte stream, not to the unit
    }
    if (IsParameterSet(eCodec, pNal, nSize)) {
        pSets->emplace_back(reinterpret_cast<const char*>(pNal), nSize);
    }
}

void ParseAnnexB(AVCodecID eCodec, const uint8_t* p, size_t n, std::vector<std::string>* pSets)
{
    size_t i = 0;
    size_t nStart = SIZE_MAX;
    while (i + 3 <= n) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            if (nStart != SIZE_MAX) {
                AddNal(eCodec, p + nStart, i - nStart, pSets);
            }
            i += 3;
            nStart = i;
        } else {
            ++i;
        }
    }
    if (nStart != SIZE_MAX && nStart < n) {
        AddNal(eCodec, p + nStart, n - nStart, pSets);
    }
}

// nCount units, each after its 16-bit length, from p[*pAt] on; false when one runs past n.
bool AddUnits(AVCodecID eCodec, const uint8_t* p, size_t n, int nCount, size_t* pAt, std::vector<std::string>* pSets)
{
    size_t at = *pAt;
    for (int k = 0; k < nCount; ++k) {
        if (at + 2 > n) {
            return false;
        }
        const size_t nLen = size_t(p[at]) << 8 | p[at + 1];
        at += 2;
        if (at + nLen > n) {
            return false;
        }
        AddNal(eCodec, p + at, nLen, pSets);
        at += nLen;
    }
    *pAt = at;
    return true;
}

// avcC: version, profile, compatibility, level, length size, then the SPS and PPS lists.
bool ParseAvcC(const uint8_t* p, size_t n, std::vector<std::string>* pSets)
{
    if (n < 7 || p[0] != 1) {
        return false;
    }
    size_t at = 5;
    for (int nList = 0; nList < 2; ++nList) {
        if (at >= n) {
            return false;
        }
        const int nCount = nList == 0 ? (p[at] & 0x1f) : p[at];
        ++at;
        if (!AddUnits(AV_CODEC_ID_H264, p, n, nCount, &at, pSets)) {
            return false;
        }
    }
    return true;
}

// hvcC: 22 bytes of header, then arrays of units of one type each.
bool ParseHvcC(const uint8_t* p, size_t n, std::vector<std::string>* pSets)
{
    if (n < 23 || p[0] != 1) {
        return false;
    }
    size_t at = 23;
    for (int nArray = 0; nArray < p[22]; ++nArray) {
        if (at + 3 > n) {
            return false;
        }
        const int nCount = p[at + 1] << 8 | p[at + 2];
        at += 3;
        if (!AddUnits(AV_CODEC_ID_HEVC, p, n, nCount, &at, pSets)) {
            return false;
        }
    }
    return true;
}

bool KnownAndDifferent(int a, int b, int nUnknown)
{
    return a != nUnknown && b != nUnknown && a != b;
}

} // namespace

bool IsAnnexBSetup(const AVCodecParameters* pPar)
{
    if (!IsH26x(pPar->codec_id)) {
        return false;
    }
    const uint8_t* p = pPar->extradata;
    const int n = pPar->extradata_size;
    return n < 4 || (p[0] == 0 && p[1] == 0 && (p[2] == 1 || (p[2] == 0 && p[3] == 1)));
}

std::vector<std::string> ParameterSets(const AVCodecParameters* pPar)
{
    std::vector<std::string> sets;
    if (!IsH26x(pPar->codec_id) || pPar->extradata == nullptr || pPar->extradata_size <= 0) {
        return sets;
    }
    const uint8_t* p = pPar->extradata;
    const size_t n = size_t(pPar->extradata_size);
    if (IsAnnexBSetup(pPar)) {
        ParseAnnexB(pPar->codec_id, p, n, &sets);
    } else if (pPar->codec_id == AV_CODEC_ID_H264) {
        ParseAvcC(p, n, &sets);
    } else {
        ParseHvcC(p, n, &sets);
    }
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

bool SameVideoStream(const AVCodecParameters* a, const AVCodecParameters* b)
{
    if (a->codec_id != b->codec_id || a->width != b->width || a->height != b->height || a->format != b->format ||
        KnownAndDifferent(a->profile, b->profile, FF_PROFILE_UNKNOWN) ||
        KnownAndDifferent(a->level, b->level, FF_LEVEL_UNKNOWN)) {
        return false;
    }
    if (IsH26x(a->codec_id)) {
        // The parameter sets decide, whichever way each container stores them.
        return ParameterSets(a) == ParameterSets(b);
    }
    return a->extradata_size == b->extradata_size &&
           (a->extradata_size == 0 || memcmp(a->extradata, b->extradata, size_t(a->extradata_size)) == 0);
}

bool SameAudioStream(const AVCodecParameters* a, const AVCodecParameters* b)
{
    // An MP4 keeps AAC's configuration aside, a TS repeats it in every ADTS header: what is
    // compared is what the sound is.
    return a->codec_id == b->codec_id && a->sample_rate == b->sample_rate &&
           a->ch_layout.nb_channels == b->ch_layout.nb_channels &&
           !KnownAndDifferent(a->profile, b->profile, FF_PROFILE_UNKNOWN);
}

CPacketForm::~CPacketForm()
{
    av_bsf_free(&m_pVideoBsf);
    av_bsf_free(&m_pAudioBsf);
}

int CPacketForm::Open(const AVStream* pVideo, bool bToAnnexB, const AVStream* pAudio)
{
    if (bToAnnexB && !IsAnnexBSetup(pVideo->codecpar)) {
        const char* pszName = pVideo->codecpar->codec_id == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb";
        const int nRet = OpenBsf(pszName, pVideo, &m_pVideoBsf);
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
    }
    m_pAudio = pAudio;
    return SPLICOR_OK;
}

int CPacketForm::OpenBsf(const char* pszName, const AVStream* pSt, AVBSFContext** ppBsf)
{
    const AVBitStreamFilter* pFilter = av_bsf_get_by_name(pszName);
    if (pFilter == nullptr || av_bsf_alloc(pFilter, ppBsf) < 0) {
        fprintf(stderr, "Splicor::CPacketForm::OpenBsf() av_bsf_alloc Fail name=%s\n", pszName);
        return SPLICOR_ERR_UNSUPPORTED;
    }
    if (avcodec_parameters_copy((*ppBsf)->par_in, pSt->codecpar) < 0) {
        return SPLICOR_ERR_MEMORY;
    }
    (*ppBsf)->time_base_in = pSt->time_base;
    const int nRet = av_bsf_init(*ppBsf);
    if (nRet < 0) {
        fprintf(stderr, "Splicor::CPacketForm::OpenBsf() av_bsf_init Fail name=%s\n", pszName);
        return SPLICOR_ERR_UNSUPPORTED;
    }
    return SPLICOR_OK;
}

// One packet in, at most one out: both filters used here give one packet for each.
int CPacketForm::Filter(AVBSFContext* pBsf, AVPacket* pPkt)
{
    if (av_bsf_send_packet(pBsf, pPkt) < 0) {
        av_packet_unref(pPkt);
        return SPLICOR_ERR_READ;
    }
    const int nRet = av_bsf_receive_packet(pBsf, pPkt);
    if (nRet == AVERROR(EAGAIN)) {
        return 1; // nothing out for this one
    }
    return nRet < 0 ? SPLICOR_ERR_READ : SPLICOR_OK;
}

int CPacketForm::Video(AVPacket* pPkt)
{
    return m_pVideoBsf != nullptr ? Filter(m_pVideoBsf, pPkt) : SPLICOR_OK;
}

int CPacketForm::Audio(AVPacket* pPkt)
{
    if (m_pAudio == nullptr || m_pAudio->codecpar->codec_id != AV_CODEC_ID_AAC) {
        return SPLICOR_OK;
    }
    const bool bAdts = pPkt->size > 2 && pPkt->data[0] == 0xff && (pPkt->data[1] & 0xf0) == 0xf0;
    if (bAdts && m_pAudioBsf == nullptr) {
        const int nRet = OpenBsf("aac_adtstoasc", m_pAudio, &m_pAudioBsf);
        if (nRet != SPLICOR_OK) {
            return nRet;
        }
    }
    if (m_pAudioBsf == nullptr) {
        return SPLICOR_OK;
    }
    const int nRet = Filter(m_pAudioBsf, pPkt);
    // The configuration the filter found goes into the output's header only once, when the
    // output has none yet (decided by the output).
    return nRet;
}

} // namespace Splicor
