// The sample host: a small editor scene. It drives the engine exactly as a
// managed host does: the library is loaded by path at run time and every
// export is bound by name (the two decorated timestep exports by their
// decorated strings). It sees only the public C header.
//
//   morvo_sample [--frames N] [--click X Y] [--screenshot PATH] [--game-view] [--library PATH]
//
// --frames N  ends the run after N frames (the host posts SDL's quit event)
//             and prints a one-line summary; halfway through, the sample
//             picks once at the window's centre (or at --click X Y, window
//             pixels) and fails the run when nothing was picked.
// --screenshot PATH  writes the window as a PNG just before the end of a
//             --frames run; the run fails when it is blank or does not show
//             sky, ground, the picked body (lit and shaded faces) and the
//             inspector where the scene puts them.
// --game-view starts with the game workspace (no outline) instead of the
//             editor's.
// Without --frames the sample runs until the window is closed.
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
#include "input.h"
#include "inspector.h"
#include "run.h"
#include "scene.h"

#include <dlfcn.h>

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
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
           "/libMorvoEngineNative.so";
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

}  // namespace

int main(int argc, char** argv)
{
    std::string libraryPath = defaultLibraryPath(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            framesLeft = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--click") && i + 2 < argc) {
            clickX = std::atoi(argv[++i]);
            clickY = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshotPath = argv[++i];
        else if (!std::strcmp(argv[i], "--game-view"))
            gameView = true;
        else if (!std::strcmp(argv[i], "--library") && i + 1 < argc)
            libraryPath = argv[++i];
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
