/*
 * Converts between ScreenImage and PNG files through libpng's simplified png_image interface.
 * Pixels are packed or unpacked as three bytes each, in row order, and any libpng failure becomes
 * a runtime_error that carries libpng's message.
 */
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
    // A row stride of zero tells libpng that rows are packed with no padding (width × 3 bytes
    // each), and the null colormap fits plain RGB.
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + path + ": " + png.message);
    }
}

ScreenImage readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) throw std::runtime_error("cannot read " + path + ": " + png.message);
    // Setting the format after begin_read asks libpng to convert whatever the file holds to
    // three-byte RGB, so PNG_IMAGE_SIZE then yields width × height × 3.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        throw std::runtime_error("cannot read " + path + ": " + png.message);
    }
    ScreenImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.reserve(rgb.size() / 3);
    // The i + 2 bound stops at the last whole triple, so a buffer whose size is not a multiple of
    // three drops its tail instead of reading past the end.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) image.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    return image;
}
