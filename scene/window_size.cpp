/*
 * The shared drawing size, and a setter that derives its width-to-height aspect.
 */
#include "scene/window_size.h"

WindowSize windowSize;

void WindowSize::set(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
    if (height != 0) aspect_ = static_cast<float>(width) / static_cast<float>(height);
}
