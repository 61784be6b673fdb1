/*
 * A width and height in pixels, both zero by default.
 */
#pragma once

struct PixelSize {
    int width = 0;
    int height = 0;
};
