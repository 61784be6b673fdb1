#pragma once

#include "resources/dib.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Resources compiled into the program: "TEXTFILE" texts, 24-bit bitmaps and the icon,
// addressed by number. Windows reads them from the executable's resource section; Linux from byte
// tables built from the same files.
using ResourceId = std::uint16_t;

// A shader text: up to 32768 bytes followed by four NUL bytes.
constexpr std::size_t kMarkedTextCapacity = 32768;
using MarkedTextBuffer = std::array<char, kMarkedTextCapacity + 4>;

// The whole text of a "TEXTFILE" resource, exactly its stored bytes; empty when there is
// no such resource.
std::string readTextResource(ResourceId id);

// The text of a "TEXTFILE" resource up to (not including) its '~' end marker, followed by
// four NUL bytes; the rest of the buffer is left alone. Without a marker the text runs to
// the resource's end; beyond the capacity it is cut; a missing resource reads as empty.
void readMarkedTextResource(ResourceId id, MarkedTextBuffer& buffer);

// The picture of a 24-bit bitmap resource, read from its stored bits: the same pixels
// whatever the display's depth. Empty when there is no such bitmap.
std::optional<DibView> readBitmapPicture(ResourceId id);

// width * height pixels of a bitmap resource as RGBA floats (byte / 255, alpha 1), row by
// row from the picture's top-left corner; with flipRows the rows come bottom-first.
// Pixels beyond the picture, or of a missing one, are opaque black; a width or height of
// 0 or less writes nothing.
void readBitmapPixels(ResourceId id, int width, int height, bool flipRows, float* rgba);

// The side x side image at 32 bits a pixel of icon resource id as RGBA bytes, not
// premultiplied, rows top to bottom: what a window icon takes. Empty when the icon has no
// such image.
std::vector<std::uint8_t> readIconPixels(ResourceId id, int side);
