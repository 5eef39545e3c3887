/* MorvoEngineNative: the engine object, its lifecycle and the host callbacks. */
#ifndef MORVOENGINE_ENGINE_H
#define MORVOENGINE_ENGINE_H

#include "common.h"

/* Host callbacks. Null means "not registered": the event is consumed silently.
 * All of them run on the thread that calls Engine_Run. */
typedef void (*OnUpdateCallback)(float timeSinceLast);
typedef void (*OnDestroyCallback)(void);
typedef void (*OnUpdateGUICallback)(void);
typedef void (*OnNodeDestroyedCallback)(MorvoNode* node);
typedef void (*OnMovableObjectDestroyedCallback)(MorvoMovableObject* object);
typedef void (*OnKeyPressedCallback)(int32_t scancode);
typedef void (*OnKeyReleasedCallback)(int32_t scancode);
typedef void (*OnMouseMovedCallback)(int32_t xrel, int32_t yrel);
typedef void (*OnMouseButtonDownCallback)(uint8_t button);
typedef void (*OnMouseButtonUpCallback)(uint8_t button);

/* Lifecycle: Create, set callbacks, Init, Run (blocks until the window
 * closes), Destroy.
 *
 * Engine_Init shows the renderer's configuration dialog at every start.
 * For unattended runs set the environment variable MORVO_CONFIG_DIALOG=0:
 * start-up then skips the dialog and uses "ogre.cfg" when it is valid,
 * else the OpenGL 3+ defaults. The window gets the anti-aliasing chosen
 * there ("FSAA"; an "MSAA" line in "ogre.cfg" is read as "FSAA"); settings
 * the render system lacks are left out with a warning in "Ogre.log".
 *
 * Engine_Init reads its data ("plugins.cfg", "resources.cfg", the media, the
 * font) in the working directory when it holds "plugins.cfg", else in the
 * folder the library was loaded from when that holds it, else in the
 * installed share/MorvoEngineNative/ beside the library's lib folder when
 * that holds it, else in the working directory (where start-up then fails).
 * "ogre.cfg" (read and saved), "Ogre.log" and the GUI's "imgui.ini" go with
 * the data, except installed data or data in a folder where no file can be
 * made: those write into $XDG_DATA_HOME/MorvoEngineNative/
 * (~/.local/share/MorvoEngineNative/ without it). Beyond the interface: the
 * installed folder and the user's folder.
 *
 * Every engine starts with three meshes (beyond the interface), for
 * SceneMgr_CreateItem: "Morvo/Cube" (1 x 1 x 1), "Morvo/Sphere" (radius 0.5),
 * both centred on the origin, and "Morvo/Plane" (1 x 1 in x and z, facing
 * +y), with normals and texture coordinates.
 *
 * Engine_Init returns false when the dialog was cancelled. Start-up failures
 * leave it as C++ exceptions of the renderer's Ogre::Exception family;
 * without an X display, Ogre::RenderingAPIException ("Couldn`t open X
 * display") before the renderer is started.
 * Engine_Run returns 1 at once for an engine whose Engine_Init did not
 * complete (cancelled, failed or never called), else 0 when the window
 * closes.
 *
 * The engine draws its GUI on a context of its own. Engine_Create makes it
 * current, and the engine makes it current again for its own GUI work
 * whatever the host's callbacks made current. Engine_Destroy destroys that
 * context only, and then makes current the host's context it last replaced
 * (the one current at Engine_Destroy or at Engine_Create, or made current in
 * a callback), or none when there was none or the host has destroyed it.
 *
 * An engine whose window was made and that is still alive when the process
 * exits (or the library is unloaded) is destroyed then, without calling the
 * host (its callbacks are cleared first).
 *
 * Engine_Destroy reports the destruction of every listening node and object
 * still alive, each once. From those notices, SceneMgr_DestroySceneNode,
 * SceneMgr_DestroyItem, SceneMgr_DestroyCamera and
 * SceneMgr_DestroyManualObject do nothing (everything goes with the scene)
 * and SceneMgr_FindSceneNodeByName
 * finds nothing; SceneMgr_FindSceneNodeByID finds the nodes not yet
 * destroyed. */
MORVO_API MorvoEngine* Engine_Create(void);
MORVO_API void Engine_Destroy(MorvoEngine* engine);
MORVO_API bool Engine_Init(MorvoEngine* engine);
MORVO_API int32_t Engine_Run(MorvoEngine* engine);

MORVO_API void Engine_SetOnUpdateCallback(MorvoEngine* engine, OnUpdateCallback callback);
MORVO_API void Engine_SetOnDestroyCallback(MorvoEngine* engine, OnDestroyCallback callback);
MORVO_API void Engine_SetOnUpdateGUICallback(MorvoEngine* engine, OnUpdateGUICallback callback);
MORVO_API void Engine_SetOnNodeDestroyedCallback(MorvoEngine* engine, OnNodeDestroyedCallback callback);
MORVO_API void Engine_SetOnMovableObjectDestroyedCallback(MorvoEngine* engine,
                                                          OnMovableObjectDestroyedCallback callback);
MORVO_API void Engine_SetOnKeyPressedCallback(MorvoEngine* engine, OnKeyPressedCallback callback);
MORVO_API void Engine_SetOnKeyReleasedCallback(MorvoEngine* engine, OnKeyReleasedCallback callback);
MORVO_API void Engine_SetOnMouseMovedCallback(MorvoEngine* engine, OnMouseMovedCallback callback);
MORVO_API void Engine_SetOnMouseButtonDownCallback(MorvoEngine* engine, OnMouseButtonDownCallback callback);
MORVO_API void Engine_SetOnMouseButtonUpCallback(MorvoEngine* engine, OnMouseButtonUpCallback callback);

MORVO_API MorvoSceneManager* Engine_GetSceneManager(MorvoEngine* engine);
MORVO_API void Engine_GetWindowSize(MorvoEngine* engine, uint32_t* width, uint32_t* height);
/* SDL_GetMouseState itself: cursor in window pixels, button mask
 * (bit 0 left, 1 middle, 2 right, 3-4 extra). */
MORVO_API uint32_t Engine_GetMouseState(int32_t* x, int32_t* y);
/* Game input mode: relative mouse motion, no input reaches the GUI; when it
 * ends the cursor returns to where it was when it began. A button press
 * that began the mode (from the button-down callback) or was made during
 * it never reaches the GUI: a button still held when the mode ends reads as
 * up to the GUI until it is released. */
MORVO_API void Engine_SetInputGameMode(MorvoEngine* engine, bool enabled);
/* Description of the last renderer exception an item or camera creation
 * caught; null when none. Valid until replaced or the engine is destroyed. */
MORVO_API const char* Engine_GetException(MorvoEngine* engine);
/* Accepted and ignored: the workspaces here have no ambient-occlusion pass. */
MORVO_API void Engine_SetSSAOEnabled(MorvoEngine* engine, bool enabled);

/* Beyond the interface (as the guarded entries are): ends Engine_Run the way
 * closing the window does, so that a host needs no SDL of its own. It pushes
 * SDL's quit event: the loop reads it at the start of its next iteration,
 * finishes that iteration (callbacks and the frame included), calls
 * onDestroy and returns 0. Called between Engine_Init and Engine_Run, it ends
 * that run after its first iteration. Any thread may call it (SDL's event
 * queue is thread-safe); the engine is not read. */
MORVO_API void Engine_Quit(MorvoEngine* engine);

/* Workspaces: the views drawn every frame, in creation order.
 *   game     clears the window and renders the scene with the camera
 *   editor   the same, plus an orange outline around every object carrying
 *            MORVO_SELECTION_VISIBILITY_FLAG
 *   picking  every object in a flat colour of its own, on black, into the
 *            512 x 512 texture "pickingTexture" (nothing reaches the window);
 *            one per engine (the texture name is fixed, a second one fails)
 * A workspace is created enabled. A disabled one draws nothing at all (the
 * editor's selection mask included) and keeps its handle valid; enabled
 * again it draws as before. Those the host does not destroy are removed by
 * Engine_Destroy. */
MORVO_API MorvoWorkspace* Engine_CreateGameWorkspace(MorvoEngine* engine, MorvoCamera* camera);
MORVO_API MorvoWorkspace* Engine_CreateEditorWorkspace(MorvoEngine* engine, MorvoCamera* camera);
MORVO_API MorvoWorkspace* Engine_CreatePickingWorkspace(MorvoEngine* engine, MorvoCamera* camera);
MORVO_API void Engine_DestroyWorkspace(MorvoEngine* engine, MorvoWorkspace* workspace);
MORVO_API void Engine_SetWorkspaceEnabled(MorvoWorkspace* workspace, bool enabled);

#endif
