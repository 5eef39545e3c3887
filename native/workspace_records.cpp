/*
 * Builds a workspace from a viewport with one compositor enabled on it, and keeps the
 * heap-allocated records in the engine's workspaces list. Adding a workspace also registers a
 * single material listener shared by all of them, which supplies the technique for the two special
 * view schemes. removeWorkspace frees a record, so the caller's pointer is dead afterwards;
 * removeAllWorkspaces empties the list first and drops the listener last.
 */
#include "workspace_records.h"

#include "morvoengine.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreCompositorManager.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/RTShaderSystem/OgreShaderGenerator.h>

#include <algorithm>
#include <memory>

namespace {

// The editor's selection mask and the picking view draw every object with
// one material of their own: these schemes resolve to it.
class ViewSchemes : public Ogre::MaterialManager::Listener {
public:
    // Returning null means this listener has no answer, so any scheme but the two named here is
    // left to OGRE's usual handling.
    Ogre::Technique* handleSchemeNotFound(unsigned short, const Ogre::String& scheme, Ogre::Material*,
                                          unsigned short, const Ogre::Renderable*) override
    {
        const char* material = scheme == "MorvoSelectionMask" ? "MorvoEngine/SelectionMask"
                               : scheme == "MorvoPicking"     ? "MorvoEngine/Picking"
                                                              : nullptr;
        if (!material)
            return nullptr;
        Ogre::MaterialPtr override = Ogre::MaterialManager::getSingleton().getByName(
            material, Ogre::RGN_AUTODETECT);
        if (!override)
            return nullptr;
        // Supported techniques are known only once the material is compiled, which loading takes
        // care of; before that the list could be empty.
        override->load();
        // Its own technique, not the best one for the active scheme (which is
        // the very scheme being resolved).
        const Ogre::Material::Techniques& supported = override->getSupportedTechniques();
        return supported.empty() ? nullptr : supported.front();
    }
};

std::unique_ptr<ViewSchemes> viewSchemes;

void installViewSchemes()
{
    if (viewSchemes)
        return;
    viewSchemes = std::make_unique<ViewSchemes>();
    Ogre::MaterialManager::getSingleton().addListener(viewSchemes.get());
}

void uninstallViewSchemes()
{
    if (!viewSchemes)
        return;
    if (auto* materials = Ogre::MaterialManager::getSingletonPtr())
        materials->removeListener(viewSchemes.get());
    viewSchemes.reset();
}

// Counting viewports would not do: with z-orders 0 and 2 left after a removal, the count gives 2,
// which is taken, while the last one plus 1 gives 3.
int nextZOrder(Ogre::RenderTarget* target)
{
    const unsigned short count = target->getNumViewports();
    return count == 0 ? 0 : target->getViewport(count - 1)->getZOrder() + 1;
}

}  // namespace

WorkspaceRecord* addWorkspace(Engine* engine, Ogre::RenderTarget* target, Ogre::Camera* camera,
                              const char* definition)
{
    auto& compositors = Ogre::CompositorManager::getSingleton();
    // Checked before anything is created, so a throw leaves no viewport or record behind.
    if (!compositors.getByName(definition, Ogre::RGN_AUTODETECT))
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    Ogre::String("Workspace definition '") + definition + "' not found",
                    "CompositorManager2::addWorkspace");
    installViewSchemes();

    Ogre::Viewport* viewport = target->addViewport(camera, nextZOrder(target));
    viewport->setOverlaysEnabled(false);
    viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
    compositors.addCompositor(viewport, definition);
    // OGRE adds a compositor in the disabled state.
    compositors.setCompositorEnabled(viewport, definition, true);

    auto* record = new WorkspaceRecord{viewport, camera, definition};
    engine->workspaces.push_back(record);
    return record;
}

void removeWorkspace(Engine* engine, WorkspaceRecord* record)
{
    auto& list = engine->workspaces;
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
    Ogre::Viewport* viewport = record->viewport;
    // The chain is keyed by the viewport, so it goes while the viewport still exists.
    Ogre::CompositorManager::getSingleton().removeCompositorChain(viewport);
    viewport->getTarget()->removeViewport(viewport->getZOrder());
    delete record;
}

void setWorkspaceEnabled(WorkspaceRecord* record, bool enabled)
{
    record->viewport->setAutoUpdated(enabled);
}

void removeAllWorkspaces(Engine* engine)
{
    while (!engine->workspaces.empty())
        removeWorkspace(engine, engine->workspaces.back());
    // Last, since rendering a remaining workspace could still ask for the schemes.
    uninstallViewSchemes();
}
