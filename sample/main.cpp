// The sample host: a small editor scene. It drives the engine exactly as a
// managed host does: the library is loaded by path at run time and every
// export is bound by name (the two decorated timestep exports by their
// decorated strings). It sees only the public C header.
//
//   morvo_sample [--frames N] [--click X Y] [--screenshot PATH] [--game-view] [--library PATH]
//
// --frames N  ends the run after N frames (Engine_Quit)
//             and prints a one-line summary; halfway through, the sample
//             picks once at the window's centre (or at --click X Y, window
//             pixels) and fails the run when nothing was picked.
// --screenshot PATH  writes the window as a PNG just before the end of a
//             --frames run; the run fails when it is blank or does not show
//             sky, ground, the picked body (lit and shaded faces) and the
//             inspector where the scene puts them.
// --game-view starts with the game workspace (no outline) instead of the
//             editor's.
// Without --frames the sample runs until the window is closed. Anything
// else on the command line (an unknown option, a missing or malformed
// value) prints the usage line and exits with status 2 before the library
// is loaded.
//
// The summary run also fails when a body sank into the ground or the slab
// (a box resized and turned as the inspector does it) does not lie flat.
//
// Controls: left click picks an object (outline, hit point in the panel);
// hold the right button for mouse look and WASD fly. The inspector edits the
// selected node's name, position, rotation (degrees: pitch about x, yaw about
// y, roll about z) and scale (one factor for spheres; the ground's is fixed).
//
// Files: exports (binding the library), meshes, rotations, scene (objects,
// selection, set-up), physics (bodies and their nodes), picking, inspector
// (the GUI), input, run (the frame callback, the scripted run and its
// summary), screenshot and screenshot_check.
#include "exports.h"
#include "editor_input.h"
#include "inspector.h"
#include "run.h"
#include "editor_scene.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

using namespace sample;

std::string defaultLibraryPath(const char* argv0)
{
    std::string path = argv0;
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/libMorvoEngineNative.so";
}

void setCallbacks()
{
    api->Engine_SetOnUpdateCallback(engine, onUpdate);
    api->Engine_SetOnUpdateGUICallback(engine, onUpdateGUI);
    api->Engine_SetOnMouseButtonDownCallback(engine, onMouseButtonDown);
    api->Engine_SetOnMouseButtonUpCallback(engine, onMouseButtonUp);
    api->Engine_SetOnMouseMovedCallback(engine, onMouseMoved);
    api->Engine_SetOnKeyPressedCallback(engine, onKeyPressed);
    api->Engine_SetOnKeyReleasedCallback(engine, onKeyReleased);
}

const char usage[] =
    "usage: morvo_sample [--frames N] [--click X Y] [--screenshot PATH] [--game-view] [--library PATH]\n";

// A whole decimal integer in [low, high]; atoi would take "30x" as 30 and
// "x" as 0.
bool parseNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end || errno == ERANGE || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// False, with the reason on stderr, for anything but the options above.
bool parseOptions(int argc, char** argv, std::string& libraryPath)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const int values = !std::strcmp(option, "--click") ? 2
                           : (!std::strcmp(option, "--frames") || !std::strcmp(option, "--screenshot") ||
                              !std::strcmp(option, "--library"))
                               ? 1
                           : !std::strcmp(option, "--game-view") ? 0
                                                                 : -1;
        if (values < 0) {
            std::fprintf(stderr, "morvo_sample: unknown option '%s'\n", option);
            return false;
        }
        if (argc - 1 - i < values) {
            std::fprintf(stderr, "morvo_sample: %s needs %d value%s\n", option, values, values > 1 ? "s" : "");
            return false;
        }
        long number = 0, x = 0, y = 0;
        if (!std::strcmp(option, "--frames")) {
            if (!parseNumber(argv[i + 1], 1, 1L << 30, number)) {
                std::fprintf(stderr, "morvo_sample: --frames takes a positive whole number, not '%s'\n", argv[i + 1]);
                return false;
            }
            framesLeft = number;
        } else if (!std::strcmp(option, "--click")) {
            if (!parseNumber(argv[i + 1], 0, 1 << 16, x) || !parseNumber(argv[i + 2], 0, 1 << 16, y)) {
                std::fprintf(stderr, "morvo_sample: --click takes two pixel coordinates, not '%s %s'\n", argv[i + 1],
                             argv[i + 2]);
                return false;
            }
            clickX = static_cast<int>(x);
            clickY = static_cast<int>(y);
        } else if (!std::strcmp(option, "--screenshot"))
            screenshotPath = argv[i + 1];
        else if (!std::strcmp(option, "--game-view"))
            gameView = true;
        else if (!std::strcmp(option, "--library"))
            libraryPath = argv[i + 1];
        i += values;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string libraryPath = defaultLibraryPath(argv[0]);
    if (!parseOptions(argc, argv, libraryPath)) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (framesLeft > 0)
        pickFrame = framesLeft / 2 > 0 ? framesLeft / 2 : 1;

    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", libraryPath.c_str(), dlerror());
        return 2;
    }
    Exports exports;
    if (!bindExports(library, exports)) {
        dlclose(library);
        return 2;
    }
    api = &exports;

    engine = api->Engine_Create();
    setCallbacks();
    int status = 0;
    try {
        if (!api->Engine_Init(engine)) {
            std::printf("configuration cancelled\n");
        } else {
            setUpScene();
            placeInspector();
            status = api->Engine_Run(engine);
            if (framesLeft == 0 && !printSummary())
                status = 1;
            if (!screenshotOk) {
                std::fprintf(stderr, "screenshot failed: not written, blank or not showing the scene\n");
                status = 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine failed: %s\n", e.what());
        status = 1;
    }
    tearDown();
    api->Engine_Destroy(engine);
    dlclose(library);
    return status;
}
