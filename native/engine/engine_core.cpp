#include "engine/engine_core.h"

#include "handles.h"
#include "platform/ogre1/batching.h"
#include "platform/ogre1/node_registry.h"
#include "platform/ogre1/renderer_startup.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

#include <SDL2/SDL.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace morvo::engine {

namespace {

// The engines alive in this process. A plain pointer, made on first use and
// freed with the last engine, so that nothing here is torn down at exit.
std::vector<Engine*>* liveEngines = nullptr;
bool releaseAtExitRegistered = false;

void releaseLiveEngines()
{
    while (liveEngines && !liveEngines->empty()) {
        Engine* engine = liveEngines->back();
        // The host's code may be gone by now (a managed runtime shut down,
        // its statics destroyed): no notices, no callbacks.
        engine->callbacks() = Engine::Callbacks();
        delete engine;
    }
}

}  // namespace

Engine::Engine()
{
    if (!liveEngines)
        liveEngines = new std::vector<Engine*>;
    liveEngines->push_back(this);
    // The GUI library makes a new context current only when none is.
    useOwnGuiContext();
}

void Engine::releaseAtExit()
{
    // Registered once per load of the library, after the graphics driver's
    // own exit handlers (it is loaded with the first window), so that this
    // runs before them and before the library's and the renderer's statics
    // go: a static of the shader generator's factories refuses to die while
    // its render states live. At dlclose it runs before the library goes.
    if (releaseAtExitRegistered)
        return;
    releaseAtExitRegistered = true;
    std::atexit(releaseLiveEngines);
}

Engine::~Engine()
{
    liveEngines->erase(std::find(liveEngines->begin(), liveEngines->end(), this));
    const bool last = liveEngines->empty();
    if (last) {
        delete liveEngines;
        liveEngines = nullptr;
    }
    std::free(exceptionText_);
    exceptionText_ = nullptr;
    caughtException_ = nullptr;

    // The back end to stop is on the engine's context.
    useOwnGuiContext();
    overlay_.releasePass();
    overlay_.stopBackend();

    if (root_) {
        workspaces_.destroyAll();
        batching_.reset();
        shaderGenerator_.reset();
        // The window, the scene (its notices reach the host) and the material
        // systems; the scene's nodes go with it whatever the notices ask.
        const morvo::ogre1::SceneTeardown teardown(sceneManager_);
        delete root_;
        root_ = nullptr;
        sceneManager_ = nullptr;
    }
    // The registry is process-wide: another engine's nodes may still hold entries.
    if (last)
        morvo::ogre1::releaseNodeRegistry();
    delete logManager_;
    logManager_ = nullptr;

    useOwnGuiContext();  // the notices may have made a host context current
    overlay_.destroyContext();
    ImGuiContext* const host = hostGuiContext_;
    forgetHostGuiContext();
    ImGui::SetCurrentContext(host);

    if (sdlWindow_) {
        SDL_SetWindowFullscreen(sdlWindow_, 0);
        SDL_DestroyWindow(sdlWindow_);
        sdlWindow_ = nullptr;
    }
    SDL_Quit();
}

void Engine::nodeDestroyed(const Ogre::Node* node)
{
    if (!callbacks_.onNodeDestroyed)
        return;
    // The host's code runs while the node is half destroyed.
    const morvo::ogre1::NodeNotice notice(node);
    callbacks_.onNodeDestroyed(morvo::wrap(const_cast<Ogre::Node*>(node)));
}

void Engine::objectDestroyed(Ogre::MovableObject* object)
{
    if (callbacks_.onMovableObjectDestroyed)
        callbacks_.onMovableObjectDestroyed(morvo::wrap(object));
}

bool Engine::frameRenderingQueued(const Ogre::FrameEvent&)
{
    useOwnGuiContext();
    overlay_.draw(root_->getRenderSystem(), renderWindow_);
    return true;
}

void Engine::setInputGameMode(bool enabled)
{
    // Called from the host's input callbacks too: the press that begins
    // the mode is the mode's, not the GUI's.
    if (enabled && !inputGameMode_) {
        SDL_GetMouseState(&savedMouseX_, &savedMouseY_);
        SDL_SetRelativeMouseMode(SDL_TRUE);
        overlay_.consumePresses();
    } else if (!enabled && inputGameMode_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_WarpMouseInWindow(sdlWindow_, savedMouseX_, savedMouseY_);
        overlay_.consumePresses();
    }
    inputGameMode_ = enabled;
}

void Engine::useOwnGuiContext()
{
    ImGuiContext* const current = ImGui::GetCurrentContext();
    if (current == overlay_.context())
        return;
    if (current)
        rememberHostGuiContext(current);
    ImGui::SetCurrentContext(overlay_.context());
}

void Engine::rememberHostGuiContext(ImGuiContext* context)
{
    if (context == hostGuiContext_)
        return;
    forgetHostGuiContext();
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = &Engine::hostGuiContextShutdown;
    hook.UserData = this;
    hostGuiContextHook_ = ImGui::AddContextHook(context, &hook);
    hostGuiContext_ = context;
}

void Engine::forgetHostGuiContext()
{
    if (hostGuiContext_)
        ImGui::RemoveContextHook(hostGuiContext_, hostGuiContextHook_);
    hostGuiContext_ = nullptr;
    hostGuiContextHook_ = 0;
}

void Engine::hostGuiContextShutdown(ImGuiContext*, ImGuiContextHook* hook)
{
    // The context is being destroyed: its hooks go with it.
    Engine* engine = static_cast<Engine*>(hook->UserData);
    engine->hostGuiContext_ = nullptr;
    engine->hostGuiContextHook_ = 0;
}

void Engine::captureException(const Ogre::Exception& e)
{
    std::free(exceptionText_);
    exceptionText_ = strdup(e.getDescription().c_str());
    caughtException_ = std::current_exception();
}

void Engine::rethrowCaughtException() const
{
    if (caughtException_)
        std::rethrow_exception(caughtException_);
}

}  // namespace morvo::engine
