// The one mapping between the interface's opaque handles and the objects
// behind them. A handle is the object's own address: the host holds it as it
// is and the library keeps no tables. wrap() gives the host's handle for an
// object, unwrap() the object behind a handle; nothing else casts.
//
// Items, cameras and manual objects are also movable-object handles: each of
// those renderer types has Ogre::MovableObject as its first base, so the two
// views share one address (checked by the interface tests).
#pragma once

#include "MorvoEngineNative.h"

#include <OGRE/OgreManualObject.h>  // ManualObjectSection is a nested type
#include <OGRE/OgreSceneQuery.h>    // RaySceneQueryResult is a typedef

namespace morvo::engine {
class Engine;
}
namespace morvo::picking {
struct MeshUtil;
}
namespace morvo::ogre1 {
struct WorkspaceRecord;
}
namespace morvo::bullet {
struct NewtonWorld;
struct NewtonBody;
struct NewtonCollision;
}  // namespace morvo::bullet
namespace Ogre {
class Camera;
class Entity;
class ManualObject;
class MovableObject;
class Node;
class RaySceneQuery;
class SceneManager;
class SceneNode;
}  // namespace Ogre

namespace morvo {

#define MORVO_HANDLE(Handle, Object)                                                                    \
    inline Handle* wrap(Object* object) { return reinterpret_cast<Handle*>(object); }                   \
    inline const Handle* wrap(const Object* object) { return reinterpret_cast<const Handle*>(object); } \
    inline Object* unwrap(Handle* handle) { return reinterpret_cast<Object*>(handle); }                 \
    inline const Object* unwrap(const Handle* handle) { return reinterpret_cast<const Object*>(handle); }

MORVO_HANDLE(MorvoEngine, engine::Engine)
MORVO_HANDLE(MorvoSceneManager, Ogre::SceneManager)
MORVO_HANDLE(MorvoNode, Ogre::Node)
MORVO_HANDLE(MorvoSceneNode, Ogre::SceneNode)
MORVO_HANDLE(MorvoMovableObject, Ogre::MovableObject)
MORVO_HANDLE(MorvoItem, Ogre::Entity)
MORVO_HANDLE(MorvoCamera, Ogre::Camera)
MORVO_HANDLE(MorvoManualObject, Ogre::ManualObject)
MORVO_HANDLE(MorvoRaySceneQuery, Ogre::RaySceneQuery)
MORVO_HANDLE(MorvoRaySceneQueryResult, Ogre::RaySceneQueryResult)
MORVO_HANDLE(MorvoManualObjectSection, Ogre::ManualObject::ManualObjectSection)
MORVO_HANDLE(MorvoWorkspace, ogre1::WorkspaceRecord)
MORVO_HANDLE(MorvoMeshUtil, picking::MeshUtil)
MORVO_HANDLE(MorvoNewtonWorld, bullet::NewtonWorld)
MORVO_HANDLE(MorvoNewtonBody, bullet::NewtonBody)
MORVO_HANDLE(MorvoNewtonCollision, bullet::NewtonCollision)

#undef MORVO_HANDLE

}  // namespace morvo
