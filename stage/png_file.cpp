#include "stage/png_file.h"

#include <png.h>

#include <stdexcept>
#include <vector>

void writePng(const ScreenImage& image, const std::string& path) {
    std::vector<png_byte> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const Rgb& p : image.pixels) {
        rgb.push_back(static_cast<png_byte>(p.r));
        rgb.push_back(static_cast<png_byte>(p.g));
        rgb.push_back(static_cast<png_byte>(p.b));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + path + ": " + png.message);
    }
}
