// Hosts' JSON material files: read at start-up from the resource folders,
// drawn with the physically based response, a malformed file reported and
// left out alone.
#include "scene_kit.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

using namespace morvo_test;

namespace {

std::string builtResources()
{
    std::ifstream in(std::string(MORVO_RUN_DIR) + "/resources.cfg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two dielectric greys that differ in roughness alone, one unlit colour,
// keys the engine does not read, and a file cut off in the middle.
const char* const kGoodFile = R"({
  "samplers": { "Sampler_1": { "min": "anisotropic" } },
  "macroblocks": { "Macroblock_0": { "depth_check": true } },
  "pbs": {
    "Json/Smooth": { "workflow": "metallic", "macroblock": "Macroblock_0",
                     "diffuse": { "value": [0.5, 0.5, 0.5] }, "metalness": { "value": 0.0 },
                     "roughness": { "value": 0.15 }, "shadow_const_bias": 0.01 },
    "Json/Rough":  { "workflow": "metallic", "diffuse": { "value": [0.5, 0.5, 0.5] },
                     "metalness": { "value": 0.0 }, "roughness": { "value": 0.9 } }
  },
  "unlit": { "Json/Flat": { "diffuse": [0.0, 1.0, 0.0, 1.0] } }
})";
const char* const kBadFile = R"({ "pbs": { "Json/Broken": { "diffuse": { "value": [1, 0, 0] )";

class JsonMaterials : public EngineTest {
protected:
    void SetUp() override
    {
        dir = new RunDirectory({{"resources.cfg", builtResources() + "\n[HostMaterials]\nFileSystem=.\n"},
                                {"scene.material.json", kGoodFile},
                                {"broken.material.json", kBadFile}});
        engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine));
        scene = core().sceneManager();
    }
    MorvoItem* sphere(const Ogre::Vector3& position, const char* material)
    {
        Ogre::Entity* entity = scene->createEntity(Ogre::SceneManager::PT_SPHERE);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(position);
        node->setScale(Ogre::Vector3(0.02f));
        node->attachObject(entity);
        MorvoItem* item = morvo::wrap(entity);
        Item_SetMaterial(item, material);
        return item;
    }
    // The brightest pixel (sum of channels) of the disc where a sphere of
    // radius 1 at `centre` is drawn.
    int peak(const Pixels& pixels, Ogre::Camera* view, const Ogre::Vector3& centre)
    {
        const Ogre::Matrix4 viewProj = view->getProjectionMatrix() * view->getViewMatrix();
        const Ogre::Vector3 c = viewProj * centre, edge = viewProj * (centre + Ogre::Vector3(0.9f, 0, 0));
        const float cx = (c.x * 0.5f + 0.5f) * pixels.width, cy = (0.5f - c.y * 0.5f) * pixels.height;
        const float r = std::fabs(edge.x - c.x) * 0.5f * pixels.width;
        int best = 0;
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
                    const uint8_t* p = pixels.at(uint32_t(x), uint32_t(y));
                    best = std::max(best, p[0] + p[1] + p[2]);
                }
        return best;
    }

    Ogre::SceneManager* scene = nullptr;
};

}  // namespace

TEST_F(JsonMaterials, MalformedFileIsReportedAndTheOthersLoad)
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    EXPECT_TRUE(materials.getByName("Json/Smooth", Ogre::RGN_AUTODETECT));
    EXPECT_TRUE(materials.getByName("Json/Flat", Ogre::RGN_AUTODETECT));
    EXPECT_FALSE(materials.getByName("Json/Broken", Ogre::RGN_AUTODETECT));

    std::ifstream log("Ogre.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("JSON material file 'broken.material.json' in resource group 'HostMaterials' is "
                              "malformed"),
              std::string::npos);
    EXPECT_EQ(text.str().find("scene.material.json"), std::string::npos);
}

// GGX: the smooth sphere's highlight is a small, saturated spot; the rough
// one's spreads so wide that its brightest pixel is little above the
// diffuse light. The unlit material shows its colour whatever the light.
TEST_F(JsonMaterials, RoughnessShapesTheHighlightAndUnlitShowsItsColour)
{
    const Ogre::Vector3 smooth(-1.5f, 0.0f, 0.0f), rough(1.5f, 0.0f, 0.0f), flat(0.0f, -2.5f, 0.0f);
    sphere(smooth, "Json/Smooth");
    sphere(rough, "Json/Rough");
    MorvoItem* unlit = morvo::wrap(scene->createEntity(Ogre::SceneManager::PT_CUBE));
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(flat);
    node->setScale(Ogre::Vector3(0.01f));
    node->attachObject(morvo::unwrap(unlit));
    Item_SetMaterial(unlit, "Json/Flat");

    Ogre::Camera* view = morvo::unwrap(makeCamera(engine, {0.0f, 0.0f, 8.0f}, {0.0f, -0.5f, 0.0f}));
    Engine_CreateGameWorkspace(engine, morvo::wrap(view));
    runFrames(2);
    const Pixels pixels = readWindowPixels(engine);

    const int smoothPeak = peak(pixels, view, smooth), roughPeak = peak(pixels, view, rough);
    EXPECT_GE(smoothPeak, 3 * 245) << smoothPeak;
    EXPECT_LE(roughPeak, smoothPeak - 3 * 40) << roughPeak << " vs " << smoothPeak;
    // A grey of albedo 0.5 lit at normal incidence: 0.5 in linear light.
    EXPECT_GT(roughPeak, 3 * 150) << roughPeak;

    const Ogre::Vector3 p = (view->getProjectionMatrix() * view->getViewMatrix()) * flat;
    const uint8_t* shown = pixels.at(uint32_t((p.x * 0.5f + 0.5f) * pixels.width),
                                     uint32_t((0.5f - p.y * 0.5f) * pixels.height));
    EXPECT_TRUE(near(shown, 0, 255, 0, 4)) << int(shown[0]) << ',' << int(shown[1]) << ',' << int(shown[2]);
}
