#pragma once

#include "resources/resources.h"

#include <optional>
#include <string_view>

// The platform's access to the program's own resources; the readers in resources.cpp
// build on these.

// The stored bytes of "TEXTFILE" resource id, valid for the life of the process; empty
// when there is no such resource.
std::optional<std::string_view> textResourceBytes(ResourceId id);

// The stored bytes of the side x side image at 32 bits a pixel of icon resource id (an
// RT_ICON's, a DIB), valid for the life of the process; empty when there is none.
std::optional<std::string_view> iconImageBytes(ResourceId id, int side);

// The stored bytes of bitmap resource id: the DIB without its file header, as an RT_BITMAP
// holds it, valid for the life of the process; empty when there is none.
std::optional<std::string_view> bitmapResourceBytes(ResourceId id);
