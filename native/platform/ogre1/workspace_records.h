// Footing on OGRE 1.12: there are no compositor workspaces. A workspace is a
// record of the library's own: a viewport (z-order = creation order) on its
// target, the camera, and the compositor named like the workspace definition
// enabled on that viewport. The host holds a pointer to the record.
#pragma once

#include <OGRE/OgreMaterialManager.h>

#include <cstdint>
#include <string>

namespace Ogre {
class Camera;
class RenderTarget;
class Viewport;
}  // namespace Ogre

namespace morvo::ogre1 {

struct WorkspaceRecord {
    Ogre::Viewport* viewport;
    Ogre::Camera* camera;
    std::string definition;
    std::string compositor;  // the definition's, or its anti-aliased variant
};

// Adds a viewport for `camera` on `target` after every existing one and
// enables the compositor `definition` on it, or on a target with samples
// (the window made with "FSAA") its variant "<definition>/Multisample" when
// there is one. Throws ItemIdentityException when no such compositor exists.
WorkspaceRecord* addWorkspace(Ogre::RenderTarget* target, Ogre::Camera* camera, const char* definition);
void removeWorkspace(WorkspaceRecord* record);
// A disabled workspace draws nothing: neither its viewport nor the targets
// of its compositor (made anew when it is enabled again).
void setWorkspaceEnabled(WorkspaceRecord* record, bool enabled);

// The editor's selection mask and the picking view draw every object with
// one material of their own: while this lives, their schemes resolve to it.
// The mask draws only objects carrying `selectionFlag` among their
// visibility flags.
class ViewSchemes : public Ogre::MaterialManager::Listener {
public:
    explicit ViewSchemes(uint32_t selectionFlag);
    ~ViewSchemes() override;
    Ogre::Technique* handleSchemeNotFound(unsigned short schemeIndex, const Ogre::String& scheme,
                                          Ogre::Material* material, unsigned short lodIndex,
                                          const Ogre::Renderable* renderable) override;

private:
    Ogre::Technique* nothingTechnique();
    uint32_t selectionFlag_;
    Ogre::MaterialPtr nothing_;
};

}  // namespace morvo::ogre1
