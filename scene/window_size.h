#pragma once

#include <cstdint>

// The drawing size, in pixels. The shell writes it once at start and then only from the
// window-size handler; the frame reads it every frame.
class WindowSize {
public:
    // Recomputes the aspect from the two integers. A zero height (a minimised window
    // reports 0 x 0) keeps the previous aspect, so the projection stays finite.
    void set(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    float aspect() const { return aspect_; }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    float aspect_ = 1.0f;
};

extern WindowSize windowSize;
