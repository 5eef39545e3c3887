/*
 * Builds test scenes straight in the engine's scene manager and hands the objects back as the
 * handles the C interface takes. Each object hangs on its own child of the root node, so its
 * position is a world position. Boxes of one colour share a material, and the pixel comparison
 * checks what was drawn.
 */
#include "scene_kit.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTechnique.h>

#include <cstdlib>
#include <sstream>

namespace morvo_test {

MorvoCamera* makeCamera(MorvoEngine* engine, const Ogre::Vector3& position, const Ogre::Vector3& target)
{
    Ogre::SceneManager* scene = morvo::unwrap(engine)->sceneManager();
    // The number is the count of cameras already in the scene: with two present, the new one is
    // "camera2".
    Ogre::Camera* camera = scene->createCamera("camera" + std::to_string(scene->getCameras().size()));
    camera->setNearClipDistance(1.0f);
    camera->setFarClipDistance(1000.0f);
    camera->setAutoAspectRatio(true);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(position);
    node->attachObject(camera);
    node->lookAt(target, Ogre::Node::TS_WORLD);
    return morvo::wrap(camera);
}

MorvoItem* makeBox(MorvoEngine* engine, const Ogre::Vector3& position, const Ogre::ColourValue& colour, float scale)
{
    std::ostringstream name;
    name << "flat/" << colour.r << '/' << colour.g << '/' << colour.b;
    auto& materials = Ogre::MaterialManager::getSingleton();
    // Creating a second material under a taken name would throw, so red, "flat/1/0/0", is made
    // once and then found again.
    Ogre::MaterialPtr material = materials.getByName(name.str(), Ogre::RGN_DEFAULT);
    if (!material) {
        material = materials.create(name.str(), Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        // Black reflectances cancel whatever the lights add, leaving the emissive colour.
        pass->setAmbient(Ogre::ColourValue::Black);
        pass->setDiffuse(Ogre::ColourValue::Black);
        pass->setSpecular(Ogre::ColourValue::Black);
        pass->setSelfIllumination(colour);
    }
    Ogre::SceneManager* scene = morvo::unwrap(engine)->sceneManager();
    Ogre::Entity* box = scene->createEntity(Ogre::SceneManager::PT_CUBE);
    box->setMaterial(material);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(position);
    node->setScale(Ogre::Vector3(scale));
    node->attachObject(box);
    return morvo::wrap(box);
}

bool near(const uint8_t* pixel, int r, int g, int b, int tolerance)
{
    // The bound is inclusive and alpha is ignored: at tolerance 24, a red of 231 matches 255 but
    // 230 does not.
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}

}  // namespace morvo_test
