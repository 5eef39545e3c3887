// The sample host. It drives the engine exactly as a managed host does: the
// library is loaded by path at run time and every export is bound by name.
//
//   morvo_sample [--frames N] [--library PATH]
//
// --frames N ends the run after N frames (the host posts SDL's quit event);
// without it the sample runs until the window is closed.
#include "MorvoEngineNative.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

namespace {

void* library = nullptr;

template <typename Fn>
Fn bind(const char* name)
{
    void* symbol = dlsym(library, name);
    if (!symbol) {
        std::fprintf(stderr, "export not found: %s\n", name);
        std::exit(2);
    }
    return reinterpret_cast<Fn>(symbol);
}

#define BIND(name) decltype(&::name) name = bind<decltype(&::name)>(#name)

struct Exports {
    BIND(Engine_Create);
    BIND(Engine_Destroy);
    BIND(Engine_Init);
    BIND(Engine_Run);
    BIND(Engine_GetWindowSize);
    BIND(Engine_SetOnUpdateCallback);
    BIND(Engine_SetOnDestroyCallback);
};

Exports* api = nullptr;
MorvoEngine* engine = nullptr;
long framesLeft = -1;
long framesRun = 0;

void onUpdate(float)
{
    ++framesRun;
    if (framesLeft > 0 && --framesLeft == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void onDestroy()
{
    std::printf("loop ended after %ld frames\n", framesRun);
}

std::string defaultLibraryPath(const char* argv0)
{
    std::string path = argv0;
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
           "/libMorvoEngineNative.so";
}

// The renderer names the render system it started in its log.
void printRenderSystem()
{
    std::ifstream log("Ogre.log");
    std::string line;
    while (std::getline(log, line)) {
        if (line.find("Setting Render System") != std::string::npos ||
            line.find("GL_RENDERER") != std::string::npos)
            std::printf("%s\n", line.substr(line.find(':') + 2).c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string libraryPath = defaultLibraryPath(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            framesLeft = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--library") && i + 1 < argc)
            libraryPath = argv[++i];
    }

    library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", libraryPath.c_str(), dlerror());
        return 2;
    }
    Exports exports;
    api = &exports;

    engine = api->Engine_Create();
    api->Engine_SetOnUpdateCallback(engine, onUpdate);
    api->Engine_SetOnDestroyCallback(engine, onDestroy);
    int status = 0;
    try {
        if (!api->Engine_Init(engine)) {
            std::printf("configuration cancelled\n");
        } else {
            uint32_t width = 0, height = 0;
            api->Engine_GetWindowSize(engine, &width, &height);
            printRenderSystem();
            std::printf("window: %u x %u\n", width, height);
            status = api->Engine_Run(engine);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine failed: %s\n", e.what());
        status = 1;
    }
    api->Engine_Destroy(engine);
    dlclose(library);
    return status;
}
