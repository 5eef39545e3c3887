// Footing on OGRE 1.12: there are no compositor workspaces. A workspace is a
// record of the library's own: a viewport (z-order = creation order) on its
// target, the camera, and the compositor named like the workspace definition
// enabled on that viewport. The host holds a pointer to the record.
#pragma once

#include <string>

class Engine;
namespace Ogre {
class Camera;
class RenderTarget;
class Viewport;
}

struct WorkspaceRecord {
    Ogre::Viewport* viewport;
    Ogre::Camera* camera;
    std::string definition;
};

// Adds a viewport for `camera` on `target` after every existing one and
// enables the compositor `definition` on it. Throws ItemIdentityException
// when no such compositor exists.
WorkspaceRecord* addWorkspace(Engine* engine, Ogre::RenderTarget* target, Ogre::Camera* camera,
                              const char* definition);
void removeWorkspace(Engine* engine, WorkspaceRecord* record);
void setWorkspaceEnabled(WorkspaceRecord* record, bool enabled);
// Removes every workspace the host left, before the root goes.
void removeAllWorkspaces(Engine* engine);
