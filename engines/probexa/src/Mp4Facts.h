// What the analyser reads straight from an MP4's movie box, without a demuxer: the creation
// time, the video track's first and last picture time, and whether a track is protected.
#pragma once

#include "Deadline.h"

#include <cstdint>
#include <string>

namespace Probexa {

struct Mp4Facts
{
    bool bIsMp4 = false;        // the file is an ISO/QuickTime file with a movie box
    bool bProtected = false;    // encv/enca sample entry, sinf or pssh box
    bool bTimesKnown = false;   // the fields below hold (else another reader must find them)
    long long llCreationUs = -1; // the creation time as FFmpeg reports it, -1 for none
    long long llLastPictureMs = 0; // last shown picture's time from the first shown, whole ms (rounded)
    unsigned int nWidth = 0;
    unsigned int nHeight = 0;
    unsigned int nCodec = 0;    // PROBEXA_CODEC_*
};

// Reads the facts; bounded: at most the movie box (up to 64 MB) and the top-level box headers are
// read, and the work done on them is proportional to their bytes. Returns false when the file
// could not be read or the deadline passed.
bool ReadMp4Facts(const std::string& strPath, long long llFileSize, const Deadline& deadline, Mp4Facts* pFacts);

} // namespace Probexa
