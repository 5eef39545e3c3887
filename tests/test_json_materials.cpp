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
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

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
    const uint8_t* shown =
        pixels.at(uint32_t((p.x * 0.5f + 0.5f) * pixels.width), uint32_t((0.5f - p.y * 0.5f) * pixels.height));
    EXPECT_TRUE(near(shown, 0, 255, 0, 4)) << int(shown[0]) << ',' << int(shown[1]) << ',' << int(shown[2]);
}

namespace {

struct BadFile {
    const char* file;
    std::string content;  // what the file holds; kFifo or kZero: no regular file at all
    const char* logged;   // a fragment of the file's log line
};

const char* const kFifo = "\x01fifo";
const char* const kZero = "\x01zero";

// Each file's first datablock is good on its own: none of a refused file's
// materials may load, the good ones included.
std::string withGoodFirst(const std::string& name, const std::string& rest)
{
    return R"({ "pbs": { ")" + name + R"(": { "roughness": { "value": 0.5 } } }, )" + rest + " }";
}

}  // namespace

// What makes a file refused: it is logged with its reason, adds none of its
// materials, and start-up succeeds with every other file loaded. Before, an
// empty name failed Engine_Init half-loaded, a pipe blocked it for ever,
// wrong types loaded as defaults, and a renderer's name replaced its material.
TEST(JsonMaterialFiles, ARefusedFileAddsNoneOfItsMaterials)
{
    const BadFile files[] = {
        {"empty-pbs-name.material.json", R"({ "pbs": { "Bad/EmptyName": {}, "": {} } })", "has an empty name"},
        {"scalar-section.material.json", withGoodFirst("Bad/Scalar", R"("unlit": 5)"),
         "the 'unlit' section is not an object"},
        {"array-section.material.json", withGoodFirst("Bad/Array", R"("unlit": [{}])"),
         "the 'unlit' section is not an object"},
        {"empty-texture.material.json",
         withGoodFirst("Bad/EmptyTexture",
                       R"("unlit": { "Bad/EmptyTexture2": { "diffuse_map0": { "texture": "" } } })"),
         "diffuse_map0.texture names no texture"},
        {"empty-texture-list.material.json", R"({ "pbs": { "Bad/TextureList": { "diffuse": { "texture": [] } } } })",
         "diffuse.texture names no texture"},
        {"array-colour.material.json", R"({ "pbs": { "Bad/ArrayColour": { "diffuse": [1, 0, 0] } } })",
         "pbs 'Bad/ArrayColour'.diffuse is not an object"},
        {"string-datablock.material.json", withGoodFirst("Bad/StringFirst", R"("unlit": { "Bad/String": "red" })"),
         "unlit 'Bad/String' is not an object"},
        {"bool-roughness.material.json", R"({ "pbs": { "Bad/Bool": { "roughness": { "value": true } } } })",
         "roughness.value is not a number"},
        {"huge-number.material.json", R"({ "pbs": { "Bad/Huge": { "roughness": { "value": 1e300 } } } })",
         "roughness.value is out of a float's range"},
        {"string-workflow.material.json", R"({ "pbs": { "Bad/Workflow": { "workflow": 3 } } })",
         "workflow is not a string"},
        {"short-unlit-colour.material.json", R"({ "unlit": { "Bad/Short": { "diffuse": [1, 0] } } })",
         "diffuse is not three or four numbers"},
        {"renderer-name.material.json",
         withGoodFirst("Bad/RendererFirst", R"("unlit": { "Ogre/StencilShadowVolumes": {} })"),
         "'Ogre/StencilShadowVolumes' is the renderer's own"},
        {"renderer-debug-name.material.json", R"({ "pbs": { "Ogre/Debug/ShadowVolumes": {} } })", "the renderer's own"},
        {"fifo.material.json", kFifo, "is not a regular file"},
        {"zero.material.json", kZero, "is not a regular file"},
    };
    RunDirectory dir({{"resources.cfg", builtResources() + "\n[HostMaterials]\nFileSystem=./host\n"}});
    std::filesystem::create_directory("host");
    dir.write("host/good.material.json", R"({ "unlit": { "Good/Flat": { "diffuse": [0, 1, 0] } } })");
    for (const BadFile& f : files) {
        const std::string path = std::string("host/") + f.file;
        if (f.content == kFifo)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (f.content == kZero)
            std::filesystem::create_symlink("/dev/zero", path);
        else
            dir.write(path, f.content);
    }
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    auto& materials = Ogre::MaterialManager::getSingleton();
    EXPECT_TRUE(materials.getByName("Good/Flat", Ogre::RGN_AUTODETECT));
    for (const char* name : {"Bad/EmptyName", "Bad/Scalar", "Bad/Array", "Bad/EmptyTexture", "Bad/EmptyTexture2",
                             "Bad/TextureList", "Bad/ArrayColour", "Bad/StringFirst", "Bad/String", "Bad/Bool",
                             "Bad/Huge", "Bad/Workflow", "Bad/Short", "Bad/RendererFirst"})
        EXPECT_FALSE(materials.getByName(name, Ogre::RGN_AUTODETECT)) << name;
    // The renderer's own material, if it has made it, is still its own.
    Ogre::MaterialPtr shadows = materials.getByName("Ogre/StencilShadowVolumes", Ogre::RGN_AUTODETECT);
    if (shadows)
        EXPECT_NE(shadows->getGroup(), "HostMaterials");
    Engine_Destroy(engine);

    std::ifstream log("Ogre.log");
    std::stringstream text;
    text << log.rdbuf();
    for (const BadFile& f : files) {
        const std::string line = "JSON material file '" + std::string(f.file) + "' in resource group 'HostMaterials'";
        const size_t at = text.str().find(line);
        ASSERT_NE(at, std::string::npos) << f.file;
        const std::string rest = text.str().substr(at, text.str().find('\n', at) - at);
        EXPECT_NE(rest.find(f.logged), std::string::npos) << rest;
        EXPECT_NE(rest.find("none of its materials loaded"), std::string::npos) << rest;
    }
    EXPECT_EQ(text.str().find("good.material.json"), std::string::npos);
}
