/*
 * Opens an X display, builds a fixed-size About window centred on the primary monitor, and runs
 * its event loop until that window is destroyed. AboutX11::create allocates the colours, sets the
 * window-manager hints, loads the fonts and the picture, and maps the window last; run repaints
 * the whole window on the last Expose of a series and tracks a Button1 press on the drawn button,
 * opening the web page only when the release lands inside it. All drawing goes through one GC
 * whose clip, colour and font each text call sets. The AboutX11 object is destroyed before the
 * display is closed.
 */
#include "about/about_window.h"

#include "about/about_content.h"
#include "about/open_web_page.h"
#include "platform/display_errors.h"
#include "platform/message_box.h"
#include "resources/resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Root-window coordinates; x and y are not zero when the primary monitor is not at the top-left of
// the X screen.
struct MonitorArea {
    int x, y, width, height;
};

// The primary monitor's area of the screen, where Windows centres the window too. The X
// screen spans every monitor; without RandR (or a primary output) it is all there is.
MonitorArea primaryMonitor(Display* display, int screen) {
    // The whole X screen is the fallback, returned unchanged on every early exit below.
    MonitorArea area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) return area;
    const Window root = RootWindow(display, screen);
    const RROutput output = XRRGetOutputPrimary(display, root);
    // The "Current" call returns the server's present configuration without making it poll the
    // outputs first.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    // No primary output (None) falls back to the whole screen too; the resources are freed when
    // only the output was missing.
    if (output == None || resources == nullptr) {
        if (resources != nullptr) XRRFreeScreenResources(resources);
        return area;
    }
    if (XRROutputInfo* info = XRRGetOutputInfo(display, resources, output)) {
        // An output without a CRTC shows nothing, so the whole-screen area stays.
        if (info->crtc != None) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, info->crtc)) {
                // A zero-sized CRTC keeps the screen area. Example: a 1920 x 1080 primary at x
                // 1280 gives {1280, 0, 1920, 1080}, and create centres the window at 1280 + 760 =
                // 2040, 0 + 390 = 390.
                if (crtc->width > 0 && crtc->height > 0) {
                    area = {crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height)};
                }
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return area;
}

// Asks the server for each font name or alias in turn, and the first one it has wins. Null means
// none of them exists, which every drawing path below allows for.
XFontStruct* loadFirstFont(Display* display, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (XFontStruct* font = XLoadQueryFont(display, name)) return font;
    }
    return nullptr;
}

// Widens 8-bit channels to X's 16-bit range: times 257 maps 0 to 0 and 255 to 65535 (177 becomes
// 45489). If the colour cannot be allocated, black is used instead.
unsigned long allocateColour(Display* display, about::Colour c) {
    XColor colour{};
    colour.red = static_cast<unsigned short>(c.red * 257);
    colour.green = static_cast<unsigned short>(c.green * 257);
    colour.blue = static_cast<unsigned short>(c.blue * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour)) {
        return BlackPixel(display, DefaultScreen(display));
    }
    return colour.pixel;
}

// Scales an 8-bit value to the width of a TrueColor mask, rounding to nearest, then shifts it into
// place. Example: mask 0xF800 gives shift 11 and top 31, and value 177 gives (177 * 31 + 127) /
// 255 = 22, so 22 << 11. A zero mask returns early, because the search for its lowest set bit
// would never stop.
unsigned long channel(std::uint8_t value, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return ((value * top + 127) / 255) << shift;
}

// The picture as a server-side pixmap of the window's depth, or None when the bitmap
// is missing or the visual is not TrueColor.
Pixmap loadPicture(Display* display, Window window, int& width, int& height) {
    // An empty optional (no bitmap) leaves width and height at 0, and the check below then returns
    // None.
    const std::optional<DibView> picture = readBitmapPicture(about::kPictureResource);
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    width = picture ? picture->width() : 0;
    height = picture ? picture->height() : 0;
    // The packing below builds each pixel from the visual's colour masks, so it runs only on a
    // TrueColor visual; any other visual draws no picture.
    if (width <= 0 || height <= 0 || visual->c_class != TrueColor) return None;

    const unsigned depth = static_cast<unsigned>(DefaultDepth(display, screen));
    // With null data, XCreateImage only lays out the image: bytes_per_line 0 lets it work out the
    // stride with 32-bit scanline padding. The pixel buffer is attached afterwards.
    XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, 0);
    if (image == nullptr) return None;
    // The buffer is sized from the image's own stride, so XPutPixel's row addressing stays inside
    // it.
    std::vector<char> data(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height));
    image->data = data.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const PixelColour c = picture->pixel(x, y);
            XPutPixel(image, x, y,
                      channel(c.red, visual->red_mask) | channel(c.green, visual->green_mask) |
                          channel(c.blue, visual->blue_mask));
        }
    }
    // The pixmap is created on the window's screen at the default depth, the same depth the window
    // has, so drawAll can XCopyArea from it directly.
    const Pixmap pixmap =
        XCreatePixmap(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height), depth);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    // XDestroyImage frees the data pointer along with the image, so the pointer is cleared first.
    // The vector releases the pixels when this function returns.
    image->data = nullptr;  // the vector owns the pixels
    XDestroyImage(image);
    return pixmap;
}

// Half-open on the right and bottom: for kButtonRect, x from 150 to 249 and y from 210 to 241 are
// inside.
bool inside(const about::Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Splits on CR LF into views of the static notice string, which outlives them. The text after the
// last separator is always added, so a notice without CR LF gives one line and the current one
// gives three.
std::vector<std::string_view> noticeLines() {
    std::vector<std::string_view> lines;
    std::string_view text = about::kNoticeText;
    // Each pass adds the text up to the separator, then drops that text and the separator's two
    // characters.
    for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
        lines.push_back(text.substr(0, end));
    }
    lines.push_back(text);
    return lines;
}

// Holds every server resource of the About window except the display, which it borrows. create
// must succeed before run is called. The destructor frees whatever create obtained, however far it
// got. Copying is deleted, because two copies would free the same handles twice.
class AboutX11 {
public:
    explicit AboutX11(Display* display) : display_(display), screen_(DefaultScreen(display)) {}
    ~AboutX11();
    AboutX11(const AboutX11&) = delete;
    AboutX11& operator=(const AboutX11&) = delete;

    bool create();
    void run();

private:
    void drawAll();
    void drawText(XFontStruct* font, unsigned long colour, const about::Rect& clip, int x, int baseline,
                  std::string_view text);
    void drawButton();

    // Borrowed: the AboutWindow constructor closes it only after this object is destroyed.
    Display* display_;
    int screen_;
    Window window_ = None;
    GC gc_ = nullptr;
    XFontStruct* textFont_ = nullptr;
    XFontStruct* captionFont_ = nullptr;
    // Server-side copy of the picture, or None; its size is filled in by loadPicture.
    Pixmap picture_ = None;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    // Pixel values from allocateColour, set once in create and used on every repaint.
    unsigned long background_ = 0, captionColour_ = 0, noticeColour_ = 0;
    unsigned long buttonFace_ = 0, buttonPressedFace_ = 0, buttonBorder_ = 0, buttonPressedBorder_ = 0;
    // Matched against ClientMessage events to recognise the window manager's close request.
    Atom protocols_ = None;
    Atom deleteWindow_ = None;
    // True from a Button1 press inside the button until the next Button1 release; it selects the
    // pressed colours in drawButton.
    bool buttonPressed_ = false;
};

// The window itself is not destroyed here: run returns only after its DestroyNotify, and
// XCloseDisplay releases whatever else the connection still holds.
AboutX11::~AboutX11() {
    if (picture_ != None) XFreePixmap(display_, picture_);
    if (textFont_ != nullptr) XFreeFont(display_, textFont_);
    if (captionFont_ != nullptr) XFreeFont(display_, captionFont_);
    if (gc_ != nullptr) XFreeGC(display_, gc_);
}

bool AboutX11::create() {
    const MonitorArea primary = primaryMonitor(display_, screen_);
    const int x = primary.x + about::centredOrigin(primary.width, about::kWindowWidth);
    const int y = primary.y + about::centredOrigin(primary.height, about::kWindowHeight);
    background_ = allocateColour(display_, about::kBackground);
    captionColour_ = allocateColour(display_, about::kCaptionColour);
    noticeColour_ = allocateColour(display_, about::kNoticeColour);
    // The button colours are fixed here because this window paints its own button, while the Win32
    // window uses a system push button.
    buttonFace_ = allocateColour(display_, {225, 225, 225});
    buttonBorder_ = allocateColour(display_, {173, 173, 173});
    buttonPressedFace_ = allocateColour(display_, {204, 228, 247});
    buttonPressedBorder_ = allocateColour(display_, {0, 84, 153});

    XSetWindowAttributes attributes{};
    attributes.background_pixel = background_;
    // StructureNotifyMask delivers the DestroyNotify that ends run.
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    window_ = XCreateWindow(display_, RootWindow(display_, screen_), x, y, about::kWindowWidth, about::kWindowHeight,
                            0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (window_ == None) return false;

    // XStoreName sets WM_NAME; _NET_WM_NAME carries the same bytes as UTF-8 for EWMH window
    // managers.
    XStoreName(display_, window_, about::kTitle);
    const std::string_view title = about::kTitle;
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // WM_CLASS takes the instance name first and the class second. The const_casts are there
    // because XClassHint holds char pointers; the strings are only read.
    XClassHint classHint{const_cast<char*>("orlinde-saver"), const_cast<char*>(about::kClassName)};
    XSetClassHint(display_, window_, &classHint);

    // A fixed-size window whose frame, if a window manager adds one, keeps its top-left
    // corner at the centred position.
    XSizeHints hints{};
    // Equal minimum and maximum sizes keep the window from being resized under window managers
    // that honour the hints.
    hints.flags = PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = x;
    hints.y = y;
    hints.width = hints.min_width = hints.max_width = about::kWindowWidth;
    hints.height = hints.min_height = hints.max_height = about::kWindowHeight;
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(display_, window_, &hints);

    protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    // With WM_DELETE_WINDOW, closing from the frame sends a ClientMessage that run handles,
    // instead of the window manager cutting the connection.
    XSetWMProtocols(display_, window_, &deleteWindow_, 1);

    // One GC serves all drawing; drawText sets its clip, foreground and font on each call.
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    // Each list ends with the "fixed" alias, the last resort; both fonts can still be null.
    textFont_ = loadFirstFont(display_, {"-misc-fixed-medium-r-semicondensed--13-*-*-*-c-60-iso8859-1", "6x13", "fixed"});
    captionFont_ = loadFirstFont(display_, {"-misc-fixed-bold-r-normal--18-*-*-*-c-90-iso8859-1",
                                            "-misc-fixed-bold-r-normal--15-*-*-*-c-90-iso8859-1", "fixed"});
    // Loaded after the window exists, because the pixmap is created against it.
    picture_ = loadPicture(display_, window_, pictureWidth_, pictureHeight_);
    // The window is mapped last, so the first Expose finds the colours, fonts and picture ready.
    XMapWindow(display_, window_);
    return true;
}

// Clips the string to `clip`, given in window coordinates, so text cannot spill past its area. The
// clip is cleared afterwards so fills and the picture copy are not cut. A null font keeps the GC's
// current font.
void AboutX11::drawText(XFontStruct* font, unsigned long colour, const about::Rect& clip, int x, int baseline,
                        std::string_view text) {
    XRectangle area{static_cast<short>(clip.x), static_cast<short>(clip.y), static_cast<unsigned short>(clip.width),
                    static_cast<unsigned short>(clip.height)};
    XSetClipRectangles(display_, gc_, 0, 0, &area, 1, Unsorted);
    XSetForeground(display_, gc_, colour);
    if (font != nullptr) XSetFont(display_, gc_, font->fid);
    XDrawString(display_, window_, gc_, x, baseline, text.data(), static_cast<int>(text.size()));
    XSetClipMask(display_, gc_, None);
}

void AboutX11::drawButton() {
    const about::Rect& r = about::kButtonRect;
    XSetForeground(display_, gc_, buttonPressed_ ? buttonPressedFace_ : buttonFace_);
    XFillRectangle(display_, window_, gc_, r.x, r.y, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
    XSetForeground(display_, gc_, buttonPressed_ ? buttonPressedBorder_ : buttonBorder_);
    // XDrawRectangle outlines width + 1 pixels, so width - 1 puts the border exactly on the edge
    // of the filled 100 x 32 area.
    XDrawRectangle(display_, window_, gc_, r.x, r.y, static_cast<unsigned>(r.width - 1),
                   static_cast<unsigned>(r.height - 1));
    const std::string_view text = about::kButtonText;
    int textWidth = 0, ascent = 0, descent = 0;
    if (textFont_ != nullptr) {
        textWidth = XTextWidth(textFont_, text.data(), static_cast<int>(text.size()));
        ascent = textFont_->ascent;
        descent = textFont_->descent;
    }
    // Centres the font's full height in the button. Example: ascent 11 and descent 2 give 210 +
    // (32 - 13) / 2 + 11 = 230. Without a font, width and ascent stay 0 and the text starts at the
    // centre point.
    const int baseline = r.y + (r.height - ascent - descent) / 2 + ascent;
    drawText(textFont_, BlackPixel(display_, screen_), r, r.x + (r.width - textWidth) / 2, baseline, text);
}

// Repaints everything in order: background, caption and underline, notice, picture, and the button
// last.
void AboutX11::drawAll() {
    XSetForeground(display_, gc_, background_);
    XFillRectangle(display_, window_, gc_, 0, 0, about::kWindowWidth, about::kWindowHeight);

    // The caption: bold, with the underline drawn as a line under the baseline.
    const about::Rect& caption = about::kCaptionRect;
    // Without a caption font, the text still goes out in the GC's current font, placed as if its
    // ascent were 12.
    const int captionAscent = captionFont_ != nullptr ? captionFont_->ascent : 12;
    const int captionBaseline = caption.y + captionAscent;
    const std::string_view captionText = about::kCaptionText;
    drawText(captionFont_, captionColour_, caption, caption.x, captionBaseline, captionText);
    if (captionFont_ != nullptr) {
        // These defaults apply to a font that lacks the properties: a line one pixel below the
        // baseline, one pixel thick.
        unsigned long position = 1;
        unsigned long thickness = 1;
        XGetFontProperty(captionFont_, XA_UNDERLINE_POSITION, &position);
        XGetFontProperty(captionFont_, XA_UNDERLINE_THICKNESS, &thickness);
        const int width = XTextWidth(captionFont_, captionText.data(), static_cast<int>(captionText.size()));
        XSetForeground(display_, gc_, captionColour_);
        // The underline is cut to the caption rectangle's width, just as the clipped text is.
        XFillRectangle(display_, window_, gc_, caption.x, captionBaseline + static_cast<int>(position),
                       static_cast<unsigned>(std::min(width, caption.width)), static_cast<unsigned>(thickness));
    }

    const about::Rect& notice = about::kNoticeRect;
    const int ascent = textFont_ != nullptr ? textFont_->ascent : 10;
    const int lineHeight = textFont_ != nullptr ? textFont_->ascent + textFont_->descent : 13;
    // The first baseline is one ascent below the top of the rectangle, and each further line is
    // one font height lower: ascent 11 and descent 2 give 161, 174 and 187.
    int baseline = notice.y + ascent;
    for (const std::string_view line : noticeLines()) {
        drawText(textFont_, noticeColour_, notice, notice.x, baseline, line);
        baseline += lineHeight;
    }

    // Copied at a fixed client position, outside any clip.
    if (picture_ != None) {
        XCopyArea(display_, picture_, window_, gc_, 0, 0, static_cast<unsigned>(pictureWidth_),
                  static_cast<unsigned>(pictureHeight_), about::kPictureX, about::kPictureY);
    }
    drawButton();
}

// Blocks on events until this window's DestroyNotify arrives.
void AboutX11::run() {
    // No key handling at all: Escape, Tab and the rest do nothing, as in the Win32 window.
    for (;;) {
        XEvent event;
        XNextEvent(display_, &event);
        switch (event.type) {
        case Expose:
            // Only the last Expose of a series repaints, and it repaints the whole window, so the
            // earlier ones would add nothing.
            if (event.xexpose.count == 0) drawAll();
            break;
        case ButtonPress:
            // Other mouse buttons, and presses outside the button, are ignored.
            if (event.xbutton.button == Button1 && inside(about::kButtonRect, event.xbutton.x, event.xbutton.y)) {
                buttonPressed_ = true;
                drawButton();
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && buttonPressed_) {
                buttonPressed_ = false;
                drawButton();
                // The flush gets the released look to the server before openWebPage forks and
                // waits.
                XFlush(display_);
                // Like a push button: a press released outside it is no click.
                if (inside(about::kButtonRect, event.xbutton.x, event.xbutton.y)) {
                    openWebPage(nullptr, about::kWebPage);
                }
            }
            break;
        case ClientMessage:
            if (event.xclient.message_type == protocols_ &&
                static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) {
                // Destroying the window produces the DestroyNotify that ends the loop.
                XDestroyWindow(display_, window_);
            }
            break;
        case DestroyNotify:
            // Returning leaves run; the destructor then frees the GC, the fonts and the pixmap.
            if (event.xdestroywindow.window == window_) return;
            break;
        default:
            break;
        }
    }
}

}  // namespace

// Does all its work in the constructor; the Win32 parameters are unused here.
AboutWindow::AboutWindow(void* /*instance*/, int /*showCommand*/) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        showMessageBox("Window Creation Failed!", "Error!", MessageIcon::Exclamation);
        return;
    }
    installDisplayErrorHandler();  // losing the display or the window ends the run with status 0
    {
        // Scoped so the AboutX11 destructor runs while the display is still open, before
        // XCloseDisplay.
        AboutX11 about(display);
        if (about.create()) {
            about.run();
        } else {
            // create reports failure only when XCreateWindow returns None.
            showMessageBox("Window Creation Failed!", "Error!", MessageIcon::Exclamation);
        }
    }
    XCloseDisplay(display);
}
