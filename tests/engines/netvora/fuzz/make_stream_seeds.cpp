// Writes the stream format reader's fuzz seeds: headers and packets as the client writes them.
// Usage: netvorastream_seeds DIR
#include "NetvoraStream.h"

#include <fstream>
#include <string>

using namespace NetvoraStream;

namespace {

// Does not create the directory: if the file cannot be opened, the stream is in a failed state,
// the write does nothing and the result is false.
bool Save(const std::string& strDir, const char* pszName, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(strDir + "/" + pszName, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

} // namespace

// Exits with 2 for a wrong argument count, 1 when a seed cannot be built or saved, and 0
// otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string strDir = argv[1];
    StreamHeader head;
    StreamInfo video;
    video.nMediaType = NVS_MEDIA_VIDEO;
    video.nCodecId = 27; // H.264
    video.nWidth = 320;
    video.nHeight = 240;
    video.vecExtraData = {1, 0x64, 0, 0x1f, 0xff, 0xe1, 0, 4, 0x67, 0x64, 0, 0x1f};
    StreamInfo audio;
    audio.nMediaType = NVS_MEDIA_AUDIO;
    audio.nCodecId = 86018; // AAC
    audio.nSampleRate = 44100;
    audio.nChannels = 1;
    audio.nTimeBaseDen = 44100;
    audio.vecExtraData = {0x12, 0x08};
    head.vecStreams = {video, audio};
    std::vector<uint8_t> header, packet, both;
    const uint8_t payload[] = {0, 0, 0, 1, 0x65, 0x88, 0x84, 0x00};
    // The packet names stream 1, which is valid because the header lists two streams, 0 and 1.
    if (!WriteHeader(head, header) || !WritePacket(1, NVS_FLAG_KEY, 3600, 0, 1779000000000000LL, payload,
                                                   sizeof(payload), packet)) {
        return 1;
    }
    // The header's length goes first, low byte first, as the fuzz target reads it: 300 would be
    // stored as 0x2C, 0x01 and read back as 0x2C + 0x100.
    both = {uint8_t(header.size()), uint8_t(header.size() >> 8)};
    both.insert(both.end(), header.begin(), header.end());
    both.insert(both.end(), packet.begin(), packet.end());
    return Save(strDir, "header", header) && Save(strDir, "packet", packet) && Save(strDir, "header_packet", both) ? 0 : 1;
}
