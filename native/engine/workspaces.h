// The engine's workspaces: the views the renderer draws every frame, in
// creation order, until the host destroys them or the engine goes.
//   game     the scene through the camera, into the window
//   editor   the same, plus the outline of every selected object
//   picking  flat colours into the 512 x 512 texture "pickingTexture"
#pragma once

#include <memory>
#include <vector>

namespace Ogre {
class Camera;
class RenderWindow;
class Texture;
}  // namespace Ogre
namespace morvo::ogre1 {
struct WorkspaceRecord;
class ViewSchemes;
}  // namespace morvo::ogre1

namespace morvo::engine {

class Workspaces {
public:
    enum class Kind { Game, Editor, Picking };

    Workspaces();
    ~Workspaces();

    // Throws the renderer's exception when it refuses the view; a second
    // picking workspace fails on the texture name. A failure after the
    // record was added leaves it listed, so teardown removes it.
    ogre1::WorkspaceRecord* create(Ogre::RenderWindow* window, Ogre::Camera* camera, Kind kind);
    void destroy(ogre1::WorkspaceRecord* workspace);
    static void setEnabled(ogre1::WorkspaceRecord* workspace, bool enabled);
    // Before the root goes.
    void destroyAll();

    const std::vector<ogre1::WorkspaceRecord*>& list() const { return records_; }
    Ogre::Texture* pickingTexture() const { return pickingTexture_; }

private:
    ogre1::WorkspaceRecord* add(ogre1::WorkspaceRecord* record);

    std::vector<ogre1::WorkspaceRecord*> records_;
    Ogre::Texture* pickingTexture_ = nullptr;
    std::unique_ptr<ogre1::ViewSchemes> viewSchemes_;
};

}  // namespace morvo::engine
