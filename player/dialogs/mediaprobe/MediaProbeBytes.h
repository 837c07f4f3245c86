// Byte helpers shared by the probe's tries. Callers check lengths before every read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace MediaProbeBytes {

inline uint16_t Be16(const uint8_t* p) { return (uint16_t)((p[0] << 8) | p[1]); }
inline uint32_t Be32(const uint8_t* p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}
inline uint64_t Be64(const uint8_t* p) { return ((uint64_t)Be32(p) << 32) | Be32(p + 4); }
inline uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p)
{
    return p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
inline uint64_t Le64(const uint8_t* p) { return Le32(p) | ((uint64_t)Le32(p + 4) << 32); }
inline bool Is4(const uint8_t* p, const char* psz4) { return std::memcmp(p, psz4, 4) == 0; }

// Reads up to one probe block from the stream's position into pBuf; the number of bytes read.
inline uint32_t ReadBlock(FILE* fp, uint8_t* pBuf, uint32_t dwBlock)
{
    return (uint32_t)std::fread(pBuf, 1, dwBlock, fp);
}

} // namespace MediaProbeBytes
