#pragma once

#include <cstdint>

// Numbers as Windows' file and resource formats store them: little-endian.

inline std::uint16_t readU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

inline std::uint32_t readU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::int32_t readI32(const unsigned char* p) { return static_cast<std::int32_t>(readU32(p)); }
