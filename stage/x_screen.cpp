/*
 * XScreen holds one Xlib connection to a display, opened with retries, and reads the display's
 * state through it: root size, RandR monitors, window titles, positions and icons, and the pixels
 * of the whole root. Input is injected through XTest, and each input or drawing call ends in an
 * XSync, so the server has handled it before the caller captures or looks again. titledWindows
 * walks the whole window tree, and waitForWindow polls it until a title matches. capture turns
 * each pixel into 8-bit channels through the image's colour masks, so 16-bit and 24-bit screens
 * give comparable values.
 */
#include "stage/x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

std::string windowTitle(Display* display, unsigned long window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    // long_length 1024 counts 32-bit units, so up to 4096 bytes of UTF-8 are read; with format 8,
    // count is the byte count, and a property of another type gives zero items, so the title stays
    // empty.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    // An empty _NET_WM_NAME, or none at all, falls back to the classic WM_NAME.
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Up to 50 attempts 100 ms apart, about 5 s, before giving up with an exception.
XScreen::XScreen(const std::string& displayName) : display_(nullptr) {
    // A server that has just reported itself ready can still refuse for a moment.
    for (int attempt = 0; attempt < 50 && display_ == nullptr; ++attempt) {
        display_ = XOpenDisplay(displayName.c_str());
        if (display_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (display_ == nullptr) throw std::runtime_error("cannot open display " + displayName);
}

XScreen::~XScreen() { XCloseDisplay(display_); }

// The root window's size as it is now: RandR changes it with the monitors, and Xlib's
// own record of the screen is not brought up to date.
int XScreen::width() const {
    XWindowAttributes root{};
    XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
    return root.width;
}

int XScreen::height() const {
    XWindowAttributes root{};
    XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
    return root.height;
}

// Only active monitors are asked for (True). Each primary one is put at the front and the others
// keep RandR's order, e.g. A, P, B becomes P, A, B.
std::vector<ScreenMonitor> XScreen::monitors() {
    std::vector<ScreenMonitor> found;
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display_, DefaultRootWindow(display_), True, &count);
    for (int i = 0; i < count; ++i) {
        char* name = XGetAtomName(display_, info[i].name);
        ScreenMonitor monitor{name != nullptr ? name : "", info[i].x, info[i].y, info[i].width, info[i].height,
                              info[i].primary != 0};
        if (name != nullptr) XFree(name);
        found.insert(monitor.primary ? found.begin() : found.end(), monitor);
    }
    if (info != nullptr) XRRFreeMonitors(info);
    return found;
}

namespace {

// Reads exactly one WINDOW item of format 32; any other type, format or count gives no value. Xlib
// hands format-32 data back as longs, hence the unsigned long read.
std::optional<unsigned long> windowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

}  // namespace

bool XScreen::windowManagerRuns() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const auto window = windowProperty(display_, DefaultRootWindow(display_), check);
    // Both reads must agree: the root names window W, and W's own property names W again. A
    // missing property, or a W that names another window, gives false.
    return window && windowProperty(display_, *window, check) == window;
}

void XScreen::setDesktopColour(Rgb colour) {
    // Packs the colour as 0xRRGGBB, e.g. {177, 232, 179} becomes 0xB1E8B3; XClearWindow then
    // repaints the root with the new background.
    const unsigned long pixel = static_cast<unsigned long>(colour.r) << 16 | static_cast<unsigned long>(colour.g) << 8 |
                                static_cast<unsigned long>(colour.b);
    XSetWindowBackground(display_, DefaultRootWindow(display_), pixel);
    XClearWindow(display_, DefaultRootWindow(display_));
    sync();
}

std::vector<ScreenWindow> XScreen::titledWindows() {
    std::vector<ScreenWindow> found;
    const Window root = DefaultRootWindow(display_);
    // Depth-first over the whole tree, descending into untitled and unmapped windows too, so
    // titled windows nested inside containers are found.
    std::function<void(Window)> visit = [&](Window parent) {
        Window rootReturn = 0, parentReturn = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count)) return;
        for (unsigned int i = 0; i < count; ++i) {
            const Window child = children[i];
            XWindowAttributes attributes{};
            // A window whose attributes cannot be read is skipped together with its whole subtree,
            // since the continue comes before visit.
            if (!XGetWindowAttributes(display_, child, &attributes)) continue;
            const std::string title = windowTitle(display_, child);
            if (!title.empty() && attributes.map_state == IsViewable) {
                int x = 0, y = 0;
                Window unused = 0;
                // The attributes give a position relative to the parent, so the child's origin is
                // translated into root coordinates.
                XTranslateCoordinates(display_, child, root, 0, 0, &x, &y, &unused);
                found.push_back({child, title, x, y, attributes.width, attributes.height, true});
            }
            visit(child);
        }
        if (children != nullptr) XFree(children);
    };
    visit(root);
    return found;
}

// Only the root's direct children are looked at. A window passes if it is viewable and wider or
// taller than 1 pixel: 1 x 1 is left out, 1 x 5 is kept.
std::vector<unsigned long> XScreen::shownTopLevelWindows() {
    std::vector<unsigned long> shown;
    Window rootReturn = 0, parentReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &rootReturn, &parentReturn, &children, &count)) return shown;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
            (attributes.width > 1 || attributes.height > 1)) {
            shown.push_back(children[i]);
        }
    }
    if (children != nullptr) XFree(children);
    return shown;
}

std::optional<ScreenWindow> XScreen::waitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A do-while, so a zero timeout still scans once; the first exact title match in depth-first
    // order wins. A failed scan sleeps 50 ms before the deadline is checked.
    do {
        for (const auto& window : titledWindows()) {
            if (window.title == title) return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

namespace {

// One channel of a pixel, by the visual's mask, scaled to 0..255 (a 16-bit screen's
// 5 and 6 bits as the server widens them, by repeating their high bits).
int channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no set bit, and the loops below would never end on it.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) != 0) ++bits;
    const unsigned long value = (pixel & mask) >> shift;
    // Masks of 8 or more bits keep their top 8, e.g. 0xff0000 gives the byte unchanged.
    if (bits >= 8) return static_cast<int>(value >> (bits - 8));
    unsigned long widened = 0;
    // Mask 0xf800: shift 11, bits 5; value v repeats twice into 10 bits and is shifted right by 2,
    // giving v << 3 | v >>2, so 31 becomes 255. A 6-bit mask fills 12 bits and is shifted by 4.
    for (int filled = 0; filled < 8; filled += bits) widened = (widened << bits) | value;
    const int filledBits = ((8 + bits - 1) / bits) * bits;
    return static_cast<int>(widened >> (filledBits - 8));
}

}  // namespace

ScreenImage XScreen::capture() {
    // Requests queued before, such as a background change, are drawn before the read.
    XSync(display_, False);
    ScreenImage image;
    image.width = width();
    image.height = height();
    // The root's current size is read, so after a RandR change the whole new area is captured.
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), 0, 0, image.width, image.height, AllPlanes,
                             ZPixmap);
    if (shot == nullptr) throw std::runtime_error("cannot read the screen");
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long p = XGetPixel(shot, x, y);
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                Rgb{channel(p, shot->red_mask), channel(p, shot->green_mask), channel(p, shot->blue_mask)};
        }
    }
    XDestroyImage(shot);
    return image;
}

void XScreen::moveMouse(int x, int y) {
    // Absolute root coordinates; CurrentTime sends the event without delay.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    sync();
}

void XScreen::pressAndReleaseButton(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    sync();
}

void XScreen::pressAndReleaseKey(const char* keySymName) {
    // The keysym name is turned into a keycode through the server's current keyboard map.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keySymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    sync();
}

std::vector<WindowIconImage> XScreen::windowIcon(unsigned long window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<WindowIconImage> images;
    // Asks for up to 1 << 20 longs. An icon of 16 x 16 then 32 x 32 is 2 + 256 + 2 + 1024 = 1284
    // longs and yields two images.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) != Success ||
        data == nullptr) {
        return images;
    }
    // Format 32 comes as longs: width, height, then width x height pixels, image after image.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        WindowIconImage image;
        image.width = static_cast<int>(values[at]);
        image.height = static_cast<int>(values[at + 1]);
        const unsigned long pixels = values[at] * values[at + 1];
        at += 2;
        // An image whose declared size exceeds the longs left stops the parse, and the images
        // before it are kept. Data of another format yields no images.
        if (pixels > count - at) break;
        for (unsigned long k = 0; k < pixels; ++k) image.argb.push_back(static_cast<std::uint32_t>(values[at + k]));
        at += pixels;
        images.push_back(std::move(image));
    }
    XFree(data);
    return images;
}

// Waits until the server has handled every request sent so far, without discarding queued events.
void XScreen::sync() { XSync(display_, False); }

void XScreen::requestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, as a window
    // manager's would.
    XSendEvent(display_, window, False, NoEventMask, &event);
    sync();
}
