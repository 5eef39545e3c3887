// The engine's workspaces: the views the renderer draws every frame, in
// creation order, until the host destroys them or the engine goes.
//   game     the scene through the camera, into the window
//   editor   the same, plus the outline of every selected object
//   picking  flat colours into the 512 x 512 texture "pickingTexture"
#pragma once

#include <memory>
#include <vector>

struct WorkspaceRecord;
namespace Ogre {
class Camera;
class RenderWindow;
class Texture;
}
namespace morvo {
class ViewSchemes;
}

class Workspaces {
public:
    enum class Kind { Game, Editor, Picking };

    Workspaces();
    ~Workspaces();

    // Throws the renderer's exception when it refuses the view; a second
    // picking workspace fails on the texture name. A failure after the
    // record was added leaves it listed, so teardown removes it.
    WorkspaceRecord* create(Ogre::RenderWindow* window, Ogre::Camera* camera, Kind kind);
    void destroy(WorkspaceRecord* workspace);
    static void setEnabled(WorkspaceRecord* workspace, bool enabled);
    // Before the root goes.
    void destroyAll();

    const std::vector<WorkspaceRecord*>& list() const { return records_; }
    Ogre::Texture* pickingTexture() const { return pickingTexture_; }

private:
    WorkspaceRecord* add(WorkspaceRecord* record);

    std::vector<WorkspaceRecord*> records_;
    Ogre::Texture* pickingTexture_ = nullptr;
    std::unique_ptr<morvo::ViewSchemes> viewSchemes_;
};
