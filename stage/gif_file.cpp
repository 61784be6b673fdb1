/*
 * Writes frames of one size as a single looping animated GIF89a file. writeGif counts every pixel
 * of every frame into 15-bit colour bins, medianCutPalette turns those bins into one shared
 * 256-colour palette, and nearestColours maps each bin to its closest palette entry once, so each
 * pixel is indexed by a single lookup. The header, palette, loop extension and per-frame blocks
 * are built in memory, each frame's indices compressed by a fresh LzwWriter, and the buffer is
 * written to the path only at the end.
 */
#include "stage/gif_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

// Colours are counted in 15-bit bins (5 bits a channel); each bin keeps the true sums.
constexpr int kBins = 1 << 15;
// The size of the global colour table; the palette is padded to exactly this many entries.
constexpr int kColours = 256;

// Keeps the top five bits of each channel: red in bits 10–14, green in 5–9, blue in 0–4. E.g.
// (255, 128, 7) gives 31<<10 | 16<<5 | 0 = 32256.
int binOf(const Rgb& c) { return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3); }

struct Bin {
    std::uint64_t count = 0, r = 0, g = 0, b = 0;
};

struct Box {
    std::vector<int> bins;
    std::uint64_t count = 0;
};

// which is 0 for red, 1 for green and 2 for blue, matching the layout of binOf.
int channel(int bin, int which) { return (bin >> (10 - 5 * which)) & 31; }

// Splits the most populous box that spans more than one bin along its widest channel at
// its median, until there are enough boxes; each box's mean is a palette colour.
std::vector<Rgb> medianCutPalette(const std::vector<Bin>& bins) {
    // Only non-empty bins enter the first box, so colours no pixel uses get no share of the
    // palette.
    std::vector<Box> boxes(1);
    for (int i = 0; i < kBins; ++i) {
        if (bins[i].count == 0) continue;
        boxes[0].bins.push_back(i);
        boxes[0].count += bins[i].count;
    }
    // Stops at 256 boxes, or earlier once every box is a single bin, as when the frames hold fewer
    // than 256 distinct bins.
    while (static_cast<int>(boxes.size()) < kColours) {
        auto widest = boxes.end();
        for (auto box = boxes.begin(); box != boxes.end(); ++box) {
            if (box->bins.size() > 1 && (widest == boxes.end() || box->count > widest->count)) widest = box;
        }
        if (widest == boxes.end()) break;
        int axis = 0, span = -1;
        for (int which = 0; which < 3; ++which) {
            const auto [low, high] = std::minmax_element(widest->bins.begin(), widest->bins.end(), [&](int a, int b) {
                return channel(a, which) < channel(b, which);
            });
            // Only a strictly larger span replaces the current one, so ties keep the earlier
            // channel.
            if (channel(*high, which) - channel(*low, which) > span) {
                span = channel(*high, which) - channel(*low, which);
                axis = which;
            }
        }
        // Once sorted along the chosen channel, splitting the list into a prefix and a suffix cuts
        // the box across that channel.
        std::sort(widest->bins.begin(), widest->bins.end(),
                  [&](int a, int b) { return channel(a, axis) < channel(b, axis); });
        std::uint64_t seen = 0;
        std::size_t cut = 1;
        while (cut < widest->bins.size() - 1 && (seen += bins[widest->bins[cut - 1]].count) < widest->count / 2) ++cut;
        Box upper;
        upper.bins.assign(widest->bins.begin() + static_cast<std::ptrdiff_t>(cut), widest->bins.end());
        widest->bins.resize(cut);
        for (const int bin : upper.bins) upper.count += bins[bin].count;
        // The upper half's count is moved over, so each box's count stays the sum of its bins'
        // counts.
        widest->count -= upper.count;
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        Bin sum;
        for (const int bin : box.bins) {
            sum.count += bins[bin].count;
            sum.r += bins[bin].r;
            sum.g += bins[bin].g;
            sum.b += bins[bin].b;
        }
        // Every split box holds non-empty bins, so only the starting box can be empty, when the
        // frames have no pixels at all; the palette is then all black.
        if (sum.count == 0) continue;
        // Each entry is the pixel-weighted mean of the true colours in its box, not the centre of
        // its bins.
        palette.push_back({static_cast<int>(sum.r / sum.count), static_cast<int>(sum.g / sum.count),
                           static_cast<int>(sum.b / sum.count)});
    }
    palette.resize(kColours);  // unused entries stay black
    return palette;
}

// The palette index of every bin: its nearest colour.
std::vector<std::uint8_t> nearestColours(const std::vector<Rgb>& palette) {
    // Computed once for all 32768 bins, so indexing a pixel is a lookup instead of a search
    // through 256 entries.
    std::vector<std::uint8_t> index(kBins);
    for (int bin = 0; bin < kBins; ++bin) {
        // Each bin is judged by its centre: channel value 31 becomes 31 * 8 + 4 = 252.
        const int r = channel(bin, 0) * 8 + 4, g = channel(bin, 1) * 8 + 4, b = channel(bin, 2) * 8 + 4;
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < kColours; ++i) {
            const int dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
            const int distance = dr * dr + dg * dg + db * db;
            // Only a strictly smaller distance replaces the best, so among equal distances the
            // lowest index wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        index[bin] = static_cast<std::uint8_t>(best);
    }
    return index;
}

// GIF's variable-width LZW (8-bit pixels), packed LSB first into 255-byte sub-blocks.
class LzwWriter {
public:
    explicit LzwWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void encode(const std::vector<std::uint8_t>& pixels) {
        // Entry prefix * 256 + pixel holds the code of that string extended by one byte; new codes
        // start at 258, so 0 can mark an absent entry.
        std::vector<std::uint16_t> table(4096 * 256, 0);
        int next = kEnd + 1;
        int size = 9;
        put(kClear, size);
        // An empty frame yields -1, and only the clear and end codes are written.
        int prefix = pixels.empty() ? -1 : pixels[0];
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            const std::size_t key = static_cast<std::size_t>(prefix) * 256 + pixels[i];
            // The longer string is already known: its code becomes the prefix and the next pixel
            // is tried.
            if (table[key] != 0) {
                prefix = table[key];
                continue;
            }
            put(prefix, size);
            table[key] = static_cast<std::uint16_t>(next++);
            // Widens the codes once the next code would no longer fit, never beyond 12 bits.
            if (next > (1 << size) && size < 12) ++size;
            // At 4096 codes the dictionary is full; a clear code at the current width tells the
            // reader to reset along with the writer.
            if (next == 4096) {  // the table is full: start a new one
                put(kClear, size);
                std::fill(table.begin(), table.end(), 0);
                next = kEnd + 1;
                size = 9;
            }
            prefix = pixels[i];
        }
        if (prefix >= 0) {
            put(prefix, size);
            if (next + 1 > (1 << size) && size < 12) ++size;  // the reader adds one more entry here
        }
        put(kEnd, size);
        // Writes out the last partial byte; its unused high bits are zero.
        if (bitCount_ > 0) block_.push_back(static_cast<std::uint8_t>(bits_));
        flushBlock();
        // The zero-length sub-block ends the image's data.
        out_.push_back(0);
    }

private:
    static constexpr int kClear = 256;
    static constexpr int kEnd = 257;

    void put(int code, int size) {
        // New codes go above the pending bits, so the stream is least-significant bit first; fewer
        // than 8 bits are pending before each put and codes have at most 12, so 32 bits suffice.
        bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += size;
        while (bitCount_ >= 8) {
            block_.push_back(static_cast<std::uint8_t>(bits_ & 0xff));
            bits_ >>= 8;
            bitCount_ -= 8;
            // A sub-block holds at most 255 bytes, so a full one is written out at once.
            if (block_.size() == 255) flushBlock();
        }
    }
    void flushBlock() {
        if (block_.empty()) return;
        // Each sub-block is its length byte followed by that many data bytes.
        out_.push_back(static_cast<std::uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<std::uint8_t>& out_;
    std::vector<std::uint8_t> block_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

// GIF's 16-bit fields are little-endian.
void put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xff));
}

}  // namespace

void writeGif(const std::vector<ScreenImage>& frames, int delayCentiseconds, const std::string& path) {
    if (frames.empty()) throw std::runtime_error("no frames for " + path);
    const int width = frames[0].width, height = frames[0].height;
    // One histogram over all frames, so a single global palette serves the whole animation.
    std::vector<Bin> bins(kBins);
    for (const ScreenImage& frame : frames) {
        if (frame.width != width || frame.height != height) throw std::runtime_error("frames of different sizes");
        for (const Rgb& p : frame.pixels) {
            Bin& bin = bins[binOf(p)];
            ++bin.count;
            bin.r += p.r;
            bin.g += p.g;
            bin.b += p.b;
        }
    }
    const std::vector<Rgb> palette = medianCutPalette(bins);
    const std::vector<std::uint8_t> nearest = nearestColours(palette);

    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, width);
    put16(out, height);
    out.insert(out.end(), {0xf7, 0, 0});  // a global table of 256 colours
    for (const Rgb& c : palette) {
        out.insert(out.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                               static_cast<std::uint8_t>(c.b)});
    }
    // The NETSCAPE2.0 application extension makes viewers repeat the animation; its loop count of
    // 0 means without end.
    const std::uint8_t loop[] = {0x21, 0xff, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    out.insert(out.end(), std::begin(loop), std::end(loop));
    // One index buffer reused for every frame, since all frames share this size.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    for (const ScreenImage& frame : frames) {
        out.insert(out.end(), {0x21, 0xf9, 4, 0x04});  // each frame stays until the next covers it
        put16(out, delayCentiseconds);
        // Ends the graphic control block and starts the image descriptor, placed at the canvas
        // origin and covering all of it.
        out.insert(out.end(), {0, 0, 0x2c});
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        // No local colour table; the LZW minimum code size is 8, matching the writer's 256 literal
        // codes.
        out.insert(out.end(), {0, 8});
        std::transform(frame.pixels.begin(), frame.pixels.end(), indices.begin(),
                       [&](const Rgb& p) { return nearest[binOf(p)]; });
        // A new writer for each frame starts with empty bit and sub-block state.
        LzwWriter(out).encode(indices);
    }
    // The GIF trailer byte ends the file.
    out.push_back(0x3b);
    // The file is opened only after the whole image is built, so a throw above leaves no file
    // behind.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}
