// The engine: one per process. Owns the SDL window and the renderer root,
// runs the frame loop, turns window events into host callbacks, draws the GUI
// overlay and keeps the workspaces. It listens to the nodes and manual
// objects the host creates through it and reports their destruction.
//
// Its parts live beside it: startup_steps.cpp (Engine_Init as named steps),
// loop.cpp (the frame loop), input.cpp (event translation), overlay.h (the
// GUI), workspaces.h (the views drawn every frame).
//
// What is process-wide, and why: the renderer keeps its root, log, material,
// mesh and buffer managers and the shader generator as singletons, so one
// engine runs at a time; the host names and ids of nodes
// (platform/ogre1/node_registry.h) are found from exports that take no engine.
// Everything else belongs to the engine.
#pragma once

#include "engine/overlay.h"
#include "engine/workspaces.h"
#include "morvoengine/engine.h"

#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgreNode.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

struct ImGuiContext;
struct ImGuiContextHook;
struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
namespace Ogre {
class Exception;
class LogManager;
class RenderWindow;
class Root;
class SceneManager;
}  // namespace Ogre
namespace morvo::ogre1 {
class Batching;
class ShaderGenerator;
}  // namespace morvo::ogre1

namespace morvo::engine {

class Engine : public Ogre::Node::Listener, public Ogre::MovableObject::Listener, public Ogre::FrameListener {
public:
    // The host's callbacks; null means not registered (the event is dropped).
    struct Callbacks {
        OnUpdateCallback onUpdate = nullptr;
        OnDestroyCallback onDestroy = nullptr;
        OnUpdateGUICallback onUpdateGUI = nullptr;
        OnNodeDestroyedCallback onNodeDestroyed = nullptr;
        OnMovableObjectDestroyedCallback onMovableObjectDestroyed = nullptr;
        OnKeyPressedCallback onKeyPressed = nullptr;
        OnKeyReleasedCallback onKeyReleased = nullptr;
        OnMouseMovedCallback onMouseMoved = nullptr;
        OnMouseButtonDownCallback onMouseButtonDown = nullptr;
        OnMouseButtonUpCallback onMouseButtonUp = nullptr;
    };

    // Creates the GUI context and makes it current (the host may build GUI
    // state before Init).
    Engine();
    // Tears down in a fixed order: exception text, GUI pass and back end,
    // workspaces and the root (scene, window, material systems; the scene's
    // notices reach the host), the node registry, the log, the GUI context
    // (the host's current again), the SDL window, SDL.
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // An engine still alive when the process exits (or the library is
    // unloaded) is destroyed then, its callbacks cleared first. Called by
    // start-up once the window exists.
    static void releaseAtExit();

    // Start-up (startup_steps.cpp). False: the configuration dialog was cancelled.
    // Failures leave as exceptions; what was made so far stays for teardown.
    bool init();
    // The frame loop until the window closes (loop.cpp); then onDestroy.
    int32_t run();
    // True once init() has completed; an engine whose start-up failed or was
    // cancelled never runs.
    bool started() const { return started_; }

    Callbacks& callbacks() { return callbacks_; }

    // Called after each return of the host's GUI callback (each frame the
    // window is visible, callback or none), with the engine's GUI context
    // current again: false ends the loop after this frame. One hook at a
    // time; null clears it. The guarded entries' policy sets it
    // (api/guarded_checks.cpp): the engine itself has none.
    using AfterGuiHook = bool (*)(void* context);
    void setAfterGuiHook(AfterGuiHook hook, void* context)
    {
        afterGui_ = hook;
        afterGuiContext_ = context;
    }
    AfterGuiHook afterGuiHook() const { return afterGui_; }
    void* afterGuiContext() const { return afterGuiContext_; }
    // After an exception left the loop: ends the GUI frame it had begun
    // (nothing when none is), so that the next run can begin one.
    void abandonGuiFrame();

    Ogre::Root* root() const { return root_; }
    SDL_Window* sdlWindow() const { return sdlWindow_; }
    Ogre::RenderWindow* renderWindow() const { return renderWindow_; }
    Ogre::SceneManager* sceneManager() const { return sceneManager_; }
    // Null until the scene manager exists.
    ogre1::Batching* batching() const { return batching_.get(); }
    Overlay& overlay() { return overlay_; }
    Workspaces& workspaces() { return workspaces_; }

    // Game input mode: relative mouse, nothing reaches the GUI; the cursor
    // returns to where it was when the mode ends. The presses that began the
    // mode or were made in it never reach the GUI.
    void setInputGameMode(bool enabled);
    bool inputGameMode() const { return inputGameMode_; }
    // Where the cursor was when game input mode began.
    int32_t savedMouseX() const { return savedMouseX_; }
    int32_t savedMouseY() const { return savedMouseY_; }

    // The description of a renderer exception an item or camera creation
    // caught, for Engine_GetException; null when none. Called inside the
    // catch block: the exception itself is kept too, for the guarded entries
    // to report it whole.
    void captureException(const Ogre::Exception& e);
    const char* exceptionText() const { return exceptionText_; }
    // Throws the exception captureException last kept, if any.
    void rethrowCaughtException() const;

    // Ogre::Node::Listener: host-created nodes report their destruction here;
    // while the host's notice runs the node counts as going
    // (ogre1::NodeNotice).
    void nodeDestroyed(const Ogre::Node* node) override;
    // Ogre::MovableObject::Listener: manual objects created with the engine.
    void objectDestroyed(Ogre::MovableObject* object) override;
    // Ogre::FrameListener: the GUI is drawn over the frame the workspaces made.
    bool frameRenderingQueued(const Ogre::FrameEvent& event) override;

private:
    // Start-up steps, in the order init() runs them (startup_steps.cpp).
    void startSdl();
    bool createRoot();
    void createWindow();
    void registerResources();
    void createSceneManager();

    // Frame loop (loop.cpp, input.cpp).
    void createSun();
    void handleEvent(const SDL_Event& event, bool& quit);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool down);

    // The engine's GUI work runs on its own context, whatever the host made
    // current in its callbacks: this makes it current again, remembering a
    // host context it replaces, to be current again after teardown.
    void useOwnGuiContext();
    void rememberHostGuiContext(ImGuiContext* context);
    void forgetHostGuiContext();
    static void hostGuiContextShutdown(ImGuiContext* context, ImGuiContextHook* hook);

    Callbacks callbacks_;
    AfterGuiHook afterGui_ = nullptr;
    void* afterGuiContext_ = nullptr;
    // Where start-up found the configuration (data_folder.h): "" for the
    // working directory, else a folder ending in "/".
    std::string dataFolder_;
    // Where "ogre.cfg", "Ogre.log" and "imgui.ini" go (data_folder.h).
    std::string writeFolder_;
    Ogre::LogManager* logManager_ = nullptr;  // the file-only "Ogre.log", outlives the root
    Ogre::Root* root_ = nullptr;
    SDL_Window* sdlWindow_ = nullptr;
    Ogre::RenderWindow* renderWindow_ = nullptr;
    Ogre::SceneManager* sceneManager_ = nullptr;
    std::unique_ptr<ogre1::ShaderGenerator> shaderGenerator_;
    std::unique_ptr<ogre1::Batching> batching_;  // its buffers go before the root
    Overlay overlay_;
    Workspaces workspaces_;
    bool inputGameMode_ = false;
    int32_t savedMouseX_ = 0;
    int32_t savedMouseY_ = 0;
    char* exceptionText_ = nullptr;
    std::exception_ptr caughtException_;  // released before the root: its type may live in a plug-in
    bool started_ = false;
    // The host's GUI context last replaced by the engine's; forgotten when
    // the host destroys it (a shutdown hook on it).
    ImGuiContext* hostGuiContext_ = nullptr;
    unsigned hostGuiContextHook_ = 0;
};

}  // namespace morvo::engine
