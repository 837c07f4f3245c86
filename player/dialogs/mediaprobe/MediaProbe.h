// The media header probe: names a recording's container and its video and audio codecs from the
// start of the file itself, without the playback engine. Plain functions over stdio streams: no Qt,
// no allocation, no state between calls. The result record and the work buffer belong to the
// caller, so two probes may run at once with separate records and buffers.
//
// Every input is untrusted: each parse stays inside the bytes actually read, and every walk over
// boxes, chunks, packets or blocks moves forward and ends with the data (or the file).
#pragma once

#include <cstdint>
#include <cstdio>

// Results of ProbeMediaHeader.
enum : uint32_t
{
    MEDIA_PROBE_OK = 0,                  // a try recognised the file
    MEDIA_PROBE_NOT_RECOGNISED = 1,      // no try recognised it; the record holds what the tries left
    MEDIA_PROBE_ERR_PARAM = 0x80000001u, // null path, record or buffer, or a size of 0
    MEDIA_PROBE_ERR_READ = 0x80000002u,  // the file cannot be opened (also: a try read too little)
};

// Results of the tries (signed): 0 recognised, anything else not.
enum : int32_t
{
    MEDIA_TRY_OK = 0,
    MEDIA_TRY_NOT_RECOGNISED = 1,
    MEDIA_TRY_SHORT_DATA = -1,                     // a header reaches past the bytes read
    MEDIA_TRY_REFUSED = -2,                        // bad arguments, buffer below 1 MiB, malformed
    MEDIA_TRY_ERR_READ = (int32_t)0x80000002u,     // too few bytes read; MP4: any failure
    MEDIA_TRY_ERR_ENTRIES = (int32_t)0x80000004u,  // MP4 sample description without exactly one entry
};

// wSystemFormat
enum : uint16_t
{
    MEDIA_SYSTEM_NONE = 0,
    MEDIA_SYSTEM_QEN = 1,
    MEDIA_SYSTEM_PS = 2,
    MEDIA_SYSTEM_TS = 3,
    MEDIA_SYSTEM_RTP = 4,
    MEDIA_SYSTEM_MP4 = 5,
    MEDIA_SYSTEM_AVI = 7,
};

// wVideoFormat
enum : uint16_t
{
    MEDIA_VIDEO_NONE = 0,
    MEDIA_VIDEO_QEN264 = 1,
    MEDIA_VIDEO_MPEG2 = 2,
    MEDIA_VIDEO_MPEG4 = 3,
    MEDIA_VIDEO_MJPEG = 4,
    MEDIA_VIDEO_PRIVATE_B2 = 5,
    MEDIA_VIDEO_PRIVATE_80 = 6,
    MEDIA_VIDEO_H264 = 0x100,
};

// wAudioFormat
enum : uint16_t
{
    MEDIA_AUDIO_NONE = 0,
    MEDIA_AUDIO_ADPCM = 0x1000,
    MEDIA_AUDIO_MPEG = 0x2000,
    MEDIA_AUDIO_AAC = 0x2001,
    MEDIA_AUDIO_AMR_NB = 0x3000,
    MEDIA_AUDIO_RAW8 = 0x7000,
    MEDIA_AUDIO_RAW_U16 = 0x7001,
    MEDIA_AUDIO_G711_U = 0x7110,
    MEDIA_AUDIO_G711_A = 0x7111,
    MEDIA_AUDIO_G722 = 0x7221,
    MEDIA_AUDIO_G723 = 0x7231,
    MEDIA_AUDIO_G726 = 0x7260,
    MEDIA_AUDIO_G726_2 = 0x7262,
    MEDIA_AUDIO_G729 = 0x7290,
};

// Size of the block every block-reading try reads from offset 0, and the least buffer they accept.
constexpr uint32_t MEDIA_PROBE_BLOCK_SIZE = 1048576;

struct MEDIA_PROBE_INFO
{
    uint16_t wSystemFormat;   // container code
    uint16_t wVideoFormat;    // video codec code
    uint16_t wFrameRate;      // frames per second; only the AVI try writes it
    uint16_t wAudioFormat;    // audio codec code
    uint8_t byChannels;       // audio channels
    uint8_t byBitsPerSample;  // bits per audio sample
    uint32_t dwSampleRate;    // audio samples per second
    uint32_t dwBitRate;       // audio rate as the source states it (AVI: average bytes per second)
};

// Working record of the PS and TS scans, cleared when a scan starts.
struct PSTS_SCAN_INFO
{
    bool bPackSeen;          // PS: an MPEG-2 pack header was parsed
    bool bMapSeen;           // PS: a program stream map was read
    bool bPatSeen;           // TS: a PAT noted a program
    bool bPmtComplete;       // TS: the last PMT section of the noted program was read
    uint16_t wProgramNumber; // TS: from the PAT
    uint16_t wPmtPid;        // TS: from the PAT
    uint8_t byVideoType;     // last video stream type listed
    uint8_t byAudioType;     // last audio stream type listed
    bool bMarker;            // the maker's marker descriptor was seen
    uint8_t byChannels;      // from the maker's audio descriptor
    uint32_t dwSampleRate;
    uint32_t dwBitRate;
};

// Probes the file at pszPath (a path in the platform's file-name encoding, as fopen takes it:
// QFile::encodeName of the QString path here). Clears *pInfo once, then runs the tries MP4, maker's
// header and block stream, PS then TS, AVI; the first that recognises the file wins. pBuf is the
// caller's work buffer of dwBufSize bytes; the block-reading tries need 1 MiB of it and are skipped
// with less. A try that fails may leave wSystemFormat = 1 (the block scan marks the file before it
// scans); no failed try leaves a codec code behind.
uint32_t ProbeMediaHeader(const char* pszPath, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize);

// The tries. Each expects the stream at offset 0 and may leave it anywhere.

// Finds the top-level "moov" box and the first sample entry of every track. Reads box headers
// through the whole file with 64-bit sizes and offsets. Writes the record only when it recognises
// the file. When the stream cannot tell its length, a buffer starting "IIII" followed by the
// length as a 64-bit little-endian number supplies it.
int32_t ProbeMp4(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize);
// The maker's 40-byte or older header, else the raw block stream of the first 1 MiB.
int32_t ProbeQenHeader(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize);
// Program stream, then transport stream, over the first 1 MiB.
int32_t ProbePsTs(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize);
// RIFF AVI header list of the first 1 MiB; the only try that writes wFrameRate. Writes nothing
// when it fails.
int32_t ProbeAvi(FILE* fp, MEDIA_PROBE_INFO* pInfo, uint8_t* pBuf, uint32_t dwBufSize);

// Scans over bytes already read: 0 recognised, 1 not.

// Sets wSystemFormat = 1, then looks for codec codes in the maker's groups of blocks. Decides on
// the codes it finds itself, whatever the record held before.
int32_t ScanQenBlocks(const uint8_t* pData, uint32_t dwLen, MEDIA_PROBE_INFO* pInfo);
int32_t ScanPs(const uint8_t* pData, uint32_t dwLen, MEDIA_PROBE_INFO* pInfo);
int32_t ScanTs(const uint8_t* pData, uint32_t dwLen, MEDIA_PROBE_INFO* pInfo);

// Walks one descriptor loop for the maker's private descriptors. 0, or the code of the fault
// that ended the walk (-1 a descriptor reaching past the loop, -2 a private tag of the wrong length).
int32_t ParseDescriptors(const uint8_t* pData, uint32_t dwLen, PSTS_SCAN_INFO* pScan);

// Writes the codec codes (and, after the maker's marker, the audio parameters) from a scan.
void MapStreamTypes(const PSTS_SCAN_INFO* pScan, MEDIA_PROBE_INFO* pInfo);

// A FourCC (as the little-endian value of its bytes in file order) or a wave format tag -> code.
uint32_t MapAviFourCC(uint32_t dwFourCC);
