// The engine exports: lifecycle, callbacks, window and input queries, and
// the workspaces.
#include "morvoengine/engine.h"

#include "engine/engine_core.h"
#include "handles.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRenderWindow.h>

#include <SDL2/SDL.h>

using morvo::unwrap;
using morvo::wrap;
using morvo::engine::Engine;
using morvo::engine::Workspaces;

// The caller owns the returned engine and must give it back to Engine_Destroy, whose delete
// matches this new. Creation and start-up are separate steps: nothing is initialised here beyond
// the constructor, so a host calls Engine_Init next.
MORVO_API MorvoEngine* Engine_Create(void) { return wrap(new Engine()); }

// The engine goes at once, so no handle to it may be passed to another export afterwards.
MORVO_API void Engine_Destroy(MorvoEngine* engine) { delete unwrap(engine); }

MORVO_API bool Engine_Init(MorvoEngine* engine) { return unwrap(engine)->init(); }

MORVO_API int32_t Engine_Run(MorvoEngine* engine)
{
    // An engine that is not started is turned away with exit code 1 before run() is entered. Past
    // this check the result is whatever run() returns.
    if (!unwrap(engine)->started())
        return 1;
    return unwrap(engine)->run();
}

MORVO_API void Engine_SetOnUpdateCallback(MorvoEngine* engine, OnUpdateCallback callback)
{
    // There is one slot per event, so a second registration replaces the first rather than adding
    // to it. The setter takes no context argument, and the function must stay callable for as long
    // as it is registered. The setters below follow the same pattern.
    unwrap(engine)->callbacks().onUpdate = callback;
}

MORVO_API void Engine_SetOnDestroyCallback(MorvoEngine* engine, OnDestroyCallback callback)
{
    unwrap(engine)->callbacks().onDestroy = callback;
}

MORVO_API void Engine_SetOnUpdateGUICallback(MorvoEngine* engine, OnUpdateGUICallback callback)
{
    unwrap(engine)->callbacks().onUpdateGUI = callback;
}

MORVO_API void Engine_SetOnNodeDestroyedCallback(MorvoEngine* engine, OnNodeDestroyedCallback callback)
{
    unwrap(engine)->callbacks().onNodeDestroyed = callback;
}

MORVO_API void Engine_SetOnMovableObjectDestroyedCallback(MorvoEngine* engine,
                                                          OnMovableObjectDestroyedCallback callback)
{
    unwrap(engine)->callbacks().onMovableObjectDestroyed = callback;
}

MORVO_API void Engine_SetOnKeyPressedCallback(MorvoEngine* engine, OnKeyPressedCallback callback)
{
    unwrap(engine)->callbacks().onKeyPressed = callback;
}

MORVO_API void Engine_SetOnKeyReleasedCallback(MorvoEngine* engine, OnKeyReleasedCallback callback)
{
    unwrap(engine)->callbacks().onKeyReleased = callback;
}

MORVO_API void Engine_SetOnMouseMovedCallback(MorvoEngine* engine, OnMouseMovedCallback callback)
{
    unwrap(engine)->callbacks().onMouseMoved = callback;
}

MORVO_API void Engine_SetOnMouseButtonDownCallback(MorvoEngine* engine, OnMouseButtonDownCallback callback)
{
    unwrap(engine)->callbacks().onMouseButtonDown = callback;
}

MORVO_API void Engine_SetOnMouseButtonUpCallback(MorvoEngine* engine, OnMouseButtonUpCallback callback)
{
    unwrap(engine)->callbacks().onMouseButtonUp = callback;
}

MORVO_API MorvoSceneManager* Engine_GetSceneManager(MorvoEngine* engine)
{
    return wrap(unwrap(engine)->sceneManager());
}

MORVO_API void Engine_GetWindowSize(MorvoEngine* engine, uint32_t* width, uint32_t* height)
{
    // The window is dereferenced straight away and both results are stored without a test, so the
    // engine must already have its render window and neither output pointer may be null.
    const Ogre::RenderWindow* window = unwrap(engine)->renderWindow();
    *width = window->getWidth();
    *height = window->getHeight();
}

// The engine plays no part: SDL keeps the mouse state for the process. The return value is SDL's
// button mask, where button n is bit n-1, so left (1) and right (3) held together give 1 + 4 = 5.
// SDL accepts null for a coordinate that is not wanted.
MORVO_API uint32_t Engine_GetMouseState(int32_t* x, int32_t* y) { return SDL_GetMouseState(x, y); }

MORVO_API void Engine_SetInputGameMode(MorvoEngine* engine, bool enabled) { unwrap(engine)->setInputGameMode(enabled); }

MORVO_API const char* Engine_GetException(MorvoEngine* engine) { return unwrap(engine)->exceptionText(); }

// Accepted and ignored: the workspaces have no ambient-occlusion pass.
MORVO_API void Engine_SetSSAOEnabled(MorvoEngine*, bool) {}

// SDL's own quit event rather than a flag of the engine's: the loop ends
// exactly as when the window is closed, and a call from another thread
// touches nothing but SDL's locked queue.
MORVO_API void Engine_Quit(MorvoEngine*)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so a local is enough. The call returns once the event
    // is queued, not once the loop has ended.
    SDL_PushEvent(&quit);
}

// ---------------------------------------------------------------------------
// Workspaces

namespace {

// Shared by the three create exports, which differ only in the kind they pass. The workspace is
// made for the engine's own render window and the given camera.
MorvoWorkspace* createWorkspace(MorvoEngine* engine, MorvoCamera* camera, Workspaces::Kind kind)
{
    Engine* e = unwrap(engine);
    return wrap(e->workspaces().create(e->renderWindow(), unwrap(camera), kind));
}

}  // namespace

MORVO_API MorvoWorkspace* Engine_CreateGameWorkspace(MorvoEngine* engine, MorvoCamera* camera)
{
    return createWorkspace(engine, camera, Workspaces::Kind::Game);
}

MORVO_API MorvoWorkspace* Engine_CreateEditorWorkspace(MorvoEngine* engine, MorvoCamera* camera)
{
    return createWorkspace(engine, camera, Workspaces::Kind::Editor);
}

MORVO_API MorvoWorkspace* Engine_CreatePickingWorkspace(MorvoEngine* engine, MorvoCamera* camera)
{
    return createWorkspace(engine, camera, Workspaces::Kind::Picking);
}

MORVO_API void Engine_DestroyWorkspace(MorvoEngine* engine, MorvoWorkspace* workspace)
{
    // The engine must be the one the workspace was created with, because the same collection that
    // made it takes it back.
    unwrap(engine)->workspaces().destroy(unwrap(workspace));
}

MORVO_API void Engine_SetWorkspaceEnabled(MorvoWorkspace* workspace, bool enabled)
{
    // setEnabled is static, so the workspace handle alone is enough and no engine is asked for.
    Workspaces::setEnabled(unwrap(workspace), enabled);
}
