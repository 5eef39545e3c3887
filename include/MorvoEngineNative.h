/* MorvoEngineNative: the whole flat C interface.
 *
 *   engine.h    Engine_*            create, init, run, destroy, callbacks, input mode, workspaces
 *   scene.h     SceneMgr_*, SceneNode_*, MovableObject_*, Item_*, Camera_*, ray queries
 *   geometry.h  ManualObject_*, MeshManager_CreateManual, MeshUtil_*
 *   physics.h   NewtonWorld_*, NewtonBody_*
 *   gui.h       ImGui_*             only from inside the OnUpdateGUI callback
 *   guarded.h   Guarded_*           every export again, failures reported instead of thrown
 *
 * Every call happens on the thread that runs Engine_Run. */
#ifndef MORVOENGINE_H
#define MORVOENGINE_H

#include "morvoengine/common.h"
#include "morvoengine/engine.h"
#include "morvoengine/geometry.h"
#include "morvoengine/guarded.h"
#include "morvoengine/gui.h"
#include "morvoengine/physics.h"
#include "morvoengine/scene.h"

#endif
