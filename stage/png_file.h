#pragma once

#include "stage/x_screen.h"

#include <string>

// Writes the picture as an RGB PNG file; throws when it cannot.
void writePng(const ScreenImage& image, const std::string& path);
