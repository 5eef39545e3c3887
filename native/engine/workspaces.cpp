#include "engine/workspaces.h"

#include "morvoengine/common.h"
#include "platform/ogre1/workspace_records.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>

#include <algorithm>
#include <cmath>

namespace morvo::engine {

namespace {

const char* const kGameDefinition = "MorvoEngineWorkspace";
const char* const kEditorDefinition = "MorvoEngineEditorWorkspace";
const char* const kPickingDefinition = "MorvoEnginePickingWorkspace";

// The editor's outline colour as authored: a display colour.
const Ogre::ColourValue kOutlineColour(1.0f, 0.55f, 0.0f, 1.0f);

float linearFromDisplay(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The outline shader linearises the selection mask's depth with the camera's
// projection parameters A and B of a depth range [0, 1]; B is sent divided by
// the far distance, so that linear depth comes out in [0, 1]. An sRGB window
// encodes what the outline writes, so it gets the colour's linear value and
// shows the authored one.
void primeOutline(Ogre::RenderTarget* window, Ogre::Camera* camera)
{
    const float nearDistance = camera->getNearClipDistance();
    const float farDistance = camera->getFarClipDistance();
    const float a = farDistance / (farDistance - nearDistance);
    const float b = (-farDistance * nearDistance) / (farDistance - nearDistance);
    const float projectionParams[2] = {a, b / farDistance};
    Ogre::ColourValue colour = kOutlineColour;
    if (window->isHardwareGammaEnabled())
        colour = Ogre::ColourValue(linearFromDisplay(colour.r), linearFromDisplay(colour.g),
                                   linearFromDisplay(colour.b), colour.a);

    for (const char* name : {"MorvoEngine/Outline", "MorvoEngine/Outline/Smooth"}) {
        Ogre::MaterialPtr outline = Ogre::static_pointer_cast<Ogre::Material>(
            Ogre::MaterialManager::getSingleton().load(name, Ogre::RGN_AUTODETECT));
        Ogre::GpuProgramParametersSharedPtr params =
            outline->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
        params->setNamedConstant("projectionParams", projectionParams, 1, 2);
        params->setNamedConstant("outlineColour", colour);
    }
}

}  // namespace

Workspaces::Workspaces() = default;

Workspaces::~Workspaces() { destroyAll(); }

ogre1::WorkspaceRecord* Workspaces::add(ogre1::WorkspaceRecord* record)
{
    records_.push_back(record);
    return record;
}

ogre1::WorkspaceRecord* Workspaces::create(Ogre::RenderWindow* window, Ogre::Camera* camera, Kind kind)
{
    if (!viewSchemes_)
        viewSchemes_ = std::make_unique<morvo::ogre1::ViewSchemes>(MORVO_SELECTION_VISIBILITY_FLAG);
    switch (kind) {
    case Kind::Game: return add(morvo::ogre1::addWorkspace(window, camera, kGameDefinition));
    case Kind::Editor: {
        ogre1::WorkspaceRecord* workspace = add(morvo::ogre1::addWorkspace(window, camera, kEditorDefinition));
        primeOutline(window, camera);
        return workspace;
    }
    case Kind::Picking: {
        Ogre::TexturePtr texture =
            Ogre::TextureManager::getSingleton().createManual("pickingTexture", Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D,
                                                              512, 512, 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
        pickingTexture_ = texture.get();
        // The picking view is drawn into the picking texture, not the window.
        return add(
            morvo::ogre1::addWorkspace(pickingTexture_->getBuffer()->getRenderTarget(), camera, kPickingDefinition));
    }
    }
    return nullptr;
}

void Workspaces::destroy(ogre1::WorkspaceRecord* workspace)
{
    records_.erase(std::remove(records_.begin(), records_.end(), workspace), records_.end());
    morvo::ogre1::removeWorkspace(workspace);
}

void Workspaces::setEnabled(ogre1::WorkspaceRecord* workspace, bool enabled)
{
    morvo::ogre1::setWorkspaceEnabled(workspace, enabled);
}

void Workspaces::destroyAll()
{
    while (!records_.empty())
        destroy(records_.back());
    viewSchemes_.reset();
}

}  // namespace morvo::engine
