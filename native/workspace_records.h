// Footing on OGRE 1.12: there are no compositor workspaces. A workspace is a
// record of the library's own: a viewport on the window (z-order = creation
// order), its camera, and the compositor named like the workspace definition.
#pragma once

#include <string>

class Engine;
namespace Ogre {
class Camera;
class CompositorInstance;
class Viewport;
}

struct WorkspaceRecord {
    Ogre::Viewport* viewport;
    Ogre::Camera* camera;
    std::string definition;
    Ogre::CompositorInstance* compositor;
};

// Removes every workspace the host left, before the root goes.
void removeAllWorkspaces(Engine* engine);
