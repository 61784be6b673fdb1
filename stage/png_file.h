#pragma once

#include "stage/x_screen.h"

#include <string>

// Writes the picture as an RGB PNG file; throws when it cannot.
void writePng(const ScreenImage& image, const std::string& path);
// Reads a PNG file as RGB; throws when it cannot.
ScreenImage readPng(const std::string& path);
