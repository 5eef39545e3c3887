// Shared by the geometry and picking tests: a view of the scene in the
// window, unlit vertex-coloured materials, pixel classification, and the
// picking raycast called with the host's values.
#pragma once

#include "harness.h"
#include "values.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/RTShaderSystem/OgreShaderGenerator.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreViewport.h>

#include <string>

namespace geometry_test {

// A camera at (0, 0, 10) looking down -Z, its viewport filling the window
// on a black background, drawn with the shader generator's scheme.
struct WindowView {
    explicit WindowView(MorvoEngine* engine)
    {
        morvo::engine::Engine& core = *morvo::unwrap(engine);
        Ogre::SceneManager* scene = core.sceneManager();
        camera = scene->createCamera("GeometryTestCamera");
        camera->setNearClipDistance(0.1f);
        camera->setFarClipDistance(100.0f);
        node = scene->getRootSceneNode()->createChildSceneNode();
        node->setPosition(0, 0, 10);
        node->attachObject(camera);
        viewport = core.renderWindow()->addViewport(camera);
        viewport->setBackgroundColour(Ogre::ColourValue::Black);
        viewport->setMaterialScheme(Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME);
        viewport->setOverlaysEnabled(false);
        camera->setAspectRatio(Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight()));
    }

    // The world ray through window pixel (x, y).
    Ogre::Ray rayThrough(uint32_t x, uint32_t y) const
    {
        return camera->getCameraToViewportRay((x + 0.5f) / viewport->getActualWidth(),
                                              (y + 0.5f) / viewport->getActualHeight());
    }

    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* node = nullptr;
    Ogre::Viewport* viewport = nullptr;
};

// Lighting off, colour from the vertices: what reaches the window is the
// colour the geometry carries.
inline const std::string& vertexColourMaterial()
{
    static const std::string name = "GeometryTest/VertexColour";
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (!materials.resourceExists(name)) {
        Ogre::MaterialPtr material = materials.create(name, Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(false);
        pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
        pass->setCullingMode(Ogre::CULL_NONE);
    }
    return name;
}

// Lighting off, plain white: shows where geometry without colours lands.
inline const std::string& unlitWhiteMaterial()
{
    static const std::string name = "GeometryTest/UnlitWhite";
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (!materials.resourceExists(name)) {
        Ogre::MaterialPtr material = materials.create(name, Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(false);
        pass->setCullingMode(Ogre::CULL_NONE);
    }
    return name;
}

enum class Colour { Background, Red, Green, Blue, White, Other };

inline Colour classify(const uint8_t* rgba)
{
    const bool r = rgba[0] > 200, g = rgba[1] > 200, b = rgba[2] > 200;
    const bool nr = rgba[0] < 40, ng = rgba[1] < 40, nb = rgba[2] < 40;
    if (nr && ng && nb)
        return Colour::Background;
    if (r && ng && nb)
        return Colour::Red;
    if (nr && g && nb)
        return Colour::Green;
    if (nr && ng && b)
        return Colour::Blue;
    if (r && g && b)
        return Colour::White;
    return Colour::Other;
}

inline std::string name(Colour colour)
{
    switch (colour) {
    case Colour::Background: return "background";
    case Colour::Red: return "red";
    case Colour::Green: return "green";
    case Colour::Blue: return "blue";
    case Colour::White: return "white";
    default: return "other";
    }
}

// MeshUtil_Raycast as a host calls it, the ray as float[6] and the point as
// float[3], for tests that keep rays and points in the renderer's types.
// `point` goes in and comes back out, so what the export leaves alone stays.
inline bool raycast(MorvoMeshUtil* record, const Ogre::Ray& ray, Ogre::Vector3& point)
{
    float hostRay[6];
    morvo::write(ray, hostRay);
    float hostPoint[3];
    morvo::write(point, hostPoint);
    const bool hit = MeshUtil_Raycast(record, hostRay, hostPoint);
    point = morvo::toVector3(hostPoint);
    return hit;
}

}  // namespace geometry_test
