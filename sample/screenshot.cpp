/*
 * Copies the engine window's pixels from the X screen, writes them as a PNG and then judges them.
 * The checks compare the pixels with the live scene and the last pick, so the scripted pick must
 * come first and the scene must still exist.
 */
#include "screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <map>

namespace sample {

namespace {

// The engine's window as the X server shows it.
bool grabWindow(Screenshot& shot)
{
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the call below.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    int x = 0, y = 0;
    ::Window child;
    // The image is read from the root window, so the window's corner is needed in screen
    // coordinates; anything lying over the window is captured too.
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgb.resize(size_t(shot.width) * shot.height * 3);
    for (int row = 0; row < shot.height; ++row)
        for (int column = 0; column < shot.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            unsigned char* out = &shot.rgb[(size_t(row) * shot.width + column) * 3];
            // Takes pixels as 0xRRGGBB: 0x336699 becomes 51, 102, 153.
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
        }
    XDestroyImage(image);
    return true;
}

}  // namespace

bool saveScreenshot(const char* path)
{
    Screenshot shot;
    if (!grabWindow(shot))
        return false;
    const bool written = stbi_write_png(path, shot.width, shot.height, 3, shot.rgb.data(), shot.width * 3) != 0;
    std::printf("screenshot %s: %dx%d\n", path, shot.width, shot.height);
    std::map<uint32_t, int> colours;
    // Counting stops at the 16th distinct colour, so a normal picture is not scanned to its end;
    // fewer than 16 counts as blank.
    for (size_t i = 0; i < shot.rgb.size() && colours.size() < 16; i += 3)
        ++colours[uint32_t(shot.rgb[i]) << 16 | uint32_t(shot.rgb[i + 1]) << 8 | shot.rgb[i + 2]];
    if (colours.size() < 16) {
        std::fprintf(stderr, "screenshot: blank\n");
        return false;
    }
    // The check stands first so that its tallies are printed even when the PNG could not be
    // written.
    return checkScreenshot(shot) && written;
}

}  // namespace sample
