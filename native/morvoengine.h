// The engine object: one per process. Owns the SDL window and the renderer
// root, listens to the root node and to manual objects for their destruction,
// and draws the GUI from the renderer's frame callback.
#pragma once

#include "morvoengine/common.h"

#include <OGRE/OgreConfigOptionMap.h>
#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgreNode.h>

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct GuiPass;
struct WorkspaceRecord;
namespace Ogre {
class Root;
class RenderWindow;
class SceneManager;
class Texture;
class Camera;
class LogManager;
}

using OnUpdateCallback = void (*)(float timeSinceLast);
using OnDestroyCallback = void (*)();
using OnUpdateGUICallback = void (*)();
using OnNodeDestroyedCallback = void (*)(const Ogre::Node* node);
using OnMovableObjectDestroyedCallback = void (*)(Ogre::MovableObject* object);
using OnKeyPressedCallback = void (*)(int32_t scancode);
using OnKeyReleasedCallback = void (*)(int32_t scancode);
using OnMouseMovedCallback = void (*)(int32_t xrel, int32_t yrel);
using OnMouseButtonDownCallback = void (*)(uint8_t button);
using OnMouseButtonUpCallback = void (*)(uint8_t button);

class Engine : public Ogre::Node::Listener,
               public Ogre::MovableObject::Listener,
               public Ogre::FrameListener {
public:
    Engine() = default;
    ~Engine() override;

    // Ogre::Node::Listener
    void nodeDestroyed(const Ogre::Node* node) override;
    // Ogre::MovableObject::Listener
    void objectDestroyed(Ogre::MovableObject* object) override;
    // Ogre::FrameListener
    bool frameRenderingQueued(const Ogre::FrameEvent& event) override;

    bool init();
    int32_t run();
    enum class WorkspaceKind { Game, Editor, Picking };
    WorkspaceRecord* createWorkspace(Ogre::Camera* camera, WorkspaceKind kind);
    void setInputGameMode(bool enabled);

    Ogre::Root* root = nullptr;
    SDL_Window* sdlWindow = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    bool inputGameMode = false;
    int32_t savedMouseX = 0;
    int32_t savedMouseY = 0;
    Ogre::Texture* pickingTexture = nullptr;
    void* d3dDevice = nullptr;   // no Direct3D here: stays null, selects the OpenGL back end
    void* d3dContext = nullptr;
    GuiPass* guiPassDescriptor = nullptr;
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
    char* exceptionText = nullptr;

    // Platform footing: the file-only log the root writes to, and whether
    // the GUI's OpenGL back end was started (it must be shut down while the
    // renderer's GL context still exists).
    Ogre::LogManager* logManager = nullptr;
    bool guiBackendStarted = false;
    // Workspaces in creation order (the host holds pointers to these records).
    std::vector<WorkspaceRecord*> workspaces;

    void captureException(const Ogre::Exception& e);

    // Set by button-down events outside game input mode (left, right,
    // middle, in the GUI's order); the GUI sees them, with the polled
    // buttons, in the next frame.
    bool mousePressed[3] = {false, false, false};

private:
    void initGui();
    void createSun();
    void pollGuiMouse();
    void handleEvent(const SDL_Event& event, bool& quit);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool down);
};

// Start-up rules, kept apart from the window so that they can be checked alone.
struct VideoMode {
    uint32_t width;
    uint32_t height;
};
// Window size from the render system's "Video Mode" option; 1280 x 720 when
// the option is absent. Throws std::out_of_range when the value ends before
// the height.
VideoMode parseVideoMode(const Ogre::ConfigOptionMap& options);
VideoMode parseVideoModeValue(const std::string& value);

// The renderer option's current value, "" when the render system lacks it.
std::string configOptionValue(const Ogre::ConfigOptionMap& options, const std::string& name);

// "resources.cfg" in the working directory.
void loadResourceLocations();
void registerMaterialSystems(Engine* engine);
// The material-system data folder named by "resources.cfg" ("./" when none),
// always ending in "/".
std::string materialDataFolder(const std::string& configured);

// Exports of the engine room (their C declarations for hosts are in the
// public header).
MORVO_API Engine* Engine_Create();
MORVO_API void Engine_Destroy(Engine* engine);
MORVO_API bool Engine_Init(Engine* engine);
MORVO_API int32_t Engine_Run(Engine* engine);
MORVO_API void Engine_SetOnUpdateCallback(Engine* engine, OnUpdateCallback callback);
MORVO_API void Engine_SetOnDestroyCallback(Engine* engine, OnDestroyCallback callback);
MORVO_API void Engine_SetOnUpdateGUICallback(Engine* engine, OnUpdateGUICallback callback);
MORVO_API void Engine_SetOnNodeDestroyedCallback(Engine* engine, OnNodeDestroyedCallback callback);
MORVO_API void Engine_SetOnMovableObjectDestroyedCallback(Engine* engine, OnMovableObjectDestroyedCallback callback);
MORVO_API void Engine_SetOnKeyPressedCallback(Engine* engine, OnKeyPressedCallback callback);
MORVO_API void Engine_SetOnKeyReleasedCallback(Engine* engine, OnKeyReleasedCallback callback);
MORVO_API void Engine_SetOnMouseMovedCallback(Engine* engine, OnMouseMovedCallback callback);
MORVO_API void Engine_SetOnMouseButtonDownCallback(Engine* engine, OnMouseButtonDownCallback callback);
MORVO_API void Engine_SetOnMouseButtonUpCallback(Engine* engine, OnMouseButtonUpCallback callback);
MORVO_API Ogre::SceneManager* Engine_GetSceneManager(Engine* engine);
MORVO_API void Engine_GetWindowSize(Engine* engine, uint32_t* width, uint32_t* height);
MORVO_API uint32_t Engine_GetMouseState(int32_t* x, int32_t* y);
MORVO_API void Engine_SetInputGameMode(Engine* engine, bool enabled);
MORVO_API const char* Engine_GetException(Engine* engine);
MORVO_API void Engine_SetSSAOEnabled(Engine* engine, bool enabled);
MORVO_API WorkspaceRecord* Engine_CreateGameWorkspace(Engine* engine, Ogre::Camera* camera);
MORVO_API WorkspaceRecord* Engine_CreateEditorWorkspace(Engine* engine, Ogre::Camera* camera);
MORVO_API WorkspaceRecord* Engine_CreatePickingWorkspace(Engine* engine, Ogre::Camera* camera);
MORVO_API void Engine_DestroyWorkspace(Engine* engine, WorkspaceRecord* workspace);
MORVO_API void Engine_SetWorkspaceEnabled(WorkspaceRecord* workspace, bool enabled);
