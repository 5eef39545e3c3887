#include "platform/ogre1/workspace_records.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreCompositorManager.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/RTShaderSystem/OgreShaderGenerator.h>

#include <algorithm>
#include <memory>

namespace morvo::ogre1 {

ViewSchemes::ViewSchemes(uint32_t selectionFlag) : selectionFlag_(selectionFlag)
{
    Ogre::MaterialManager::getSingleton().addListener(this);
}

ViewSchemes::~ViewSchemes()
{
    if (auto* materials = Ogre::MaterialManager::getSingletonPtr()) {
        materials->removeListener(this);
        if (nothing_)
            materials->remove(nothing_);
    }
}

namespace {

// A manual object's section keeps its object but offers no way to read it.
struct SectionParent : Ogre::ManualObject::ManualObjectSection {
    static const Ogre::ManualObject* of(const Ogre::ManualObject::ManualObjectSection* section)
    {
        return section->*(&SectionParent::mParent);
    }
};

// The object a renderable of an item or manual object belongs to.
const Ogre::MovableObject* ownerOf(const Ogre::Renderable* renderable)
{
    if (auto* sub = dynamic_cast<const Ogre::SubEntity*>(renderable))
        return sub->getParent();
    if (auto* section = dynamic_cast<const Ogre::ManualObject::ManualObjectSection*>(renderable))
        return SectionParent::of(section);
    return dynamic_cast<const Ogre::MovableObject*>(renderable);
}

}  // namespace

Ogre::Technique* ViewSchemes::handleSchemeNotFound(unsigned short, const Ogre::String& scheme, Ogre::Material*,
                                                   unsigned short, const Ogre::Renderable* renderable)
{
    const bool mask = scheme == "MorvoSelectionMask";
    const char* material = mask                       ? "MorvoEngine/SelectionMask"
                           : scheme == "MorvoPicking" ? "MorvoEngine/Picking"
                                                      : nullptr;
    if (!material)
        return nullptr;
    // The mask's pass finds every object, as the view's own pass does (the
    // sun's shadow maps are fitted to what the camera's last pass found),
    // and draws only the selected ones: the others get a technique without
    // passes, which queues nothing.
    if (mask) {
        const Ogre::MovableObject* owner = renderable ? ownerOf(renderable) : nullptr;
        if (!owner || !(owner->getVisibilityFlags() & selectionFlag_))
            return nothingTechnique();
    }
    Ogre::MaterialPtr override = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    if (!override)
        return nullptr;
    override->load();
    // Its own technique, not the best one for the active scheme (which is
    // the very scheme being resolved).
    const Ogre::Material::Techniques& supported = override->getSupportedTechniques();
    return supported.empty() ? nullptr : supported.front();
}

Ogre::Technique* ViewSchemes::nothingTechnique()
{
    if (!nothing_) {
        nothing_ = Ogre::MaterialManager::getSingleton().create("MorvoEngine/Nothing", Ogre::RGN_INTERNAL);
        nothing_->getTechnique(0)->removeAllPasses();
        nothing_->load();
    }
    const Ogre::Material::Techniques& supported = nothing_->getSupportedTechniques();
    return supported.empty() ? nullptr : supported.front();
}

namespace {

// The suffix of a definition's anti-aliased variant, used on targets with
// samples: the scene drawn into a multisampled texture and resolved into the
// target (media/compositors).
const char* const kMultisampled = "/Multisample";

int nextZOrder(Ogre::RenderTarget* target)
{
    const unsigned short count = target->getNumViewports();
    return count == 0 ? 0 : target->getViewport(count - 1)->getZOrder() + 1;
}

}  // namespace

WorkspaceRecord* addWorkspace(Ogre::RenderTarget* target, Ogre::Camera* camera, const char* definition)
{
    auto& compositors = Ogre::CompositorManager::getSingleton();
    if (!compositors.getByName(definition, Ogre::RGN_AUTODETECT))
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    Ogre::String("Workspace definition '") + definition + "' not found",
                    "CompositorManager2::addWorkspace");

    Ogre::Viewport* viewport = target->addViewport(camera, nextZOrder(target));
    viewport->setOverlaysEnabled(false);
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
    std::string compositor = definition;
    const std::string multisampled = compositor + kMultisampled;
    if (target->getFSAA() > 0 && compositors.getByName(multisampled, Ogre::RGN_AUTODETECT))
        compositor = multisampled;
    compositors.addCompositor(viewport, compositor);
    compositors.setCompositorEnabled(viewport, compositor, true);

    return new WorkspaceRecord{viewport, camera, definition, compositor};
}

void removeWorkspace(WorkspaceRecord* record)
{
    Ogre::Viewport* viewport = record->viewport;
    Ogre::CompositorManager::getSingleton().removeCompositorChain(viewport);
    viewport->getTarget()->removeViewport(viewport->getZOrder());
    delete record;
}

void setWorkspaceEnabled(WorkspaceRecord* record, bool enabled)
{
    record->viewport->setAutoUpdated(enabled);
    // The compositor's own targets (the editor's selection mask) are drawn
    // whenever the viewport's target is, updated viewport or not.
    Ogre::CompositorManager::getSingleton().setCompositorEnabled(record->viewport, record->compositor, enabled);
}

}  // namespace morvo::ogre1
