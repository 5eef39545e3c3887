// Anti-aliasing: the choice saved in "ogre.cfg" reaches the window, under
// this render system's option name ("FSAA") and under "MSAA", the name
// configurations written for other render systems use.
#include "harness.h"
#include "platform/ogre1/saved_config.h"
#include "scene_kit.h"

#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace morvo_test;

TEST(AntiAliasingValue, MsaaSampleCountsBecomeTheNearestOfferedValueBelow)
{
    const Ogre::StringVector offered = {"0", "2", "4", "8"};
    const std::pair<const char*, const char*> cases[] = {
        {"4", "4"},    {"8", "8"},
        {"2", "2"},    {"1", "0"},   // one sample: none
        {"-1", "0"},   {"-8", "0"},  // negative counts: none, not the most offered
        {"0", "0"},    {"", "0"},
        {"none", "0"}, {"16", "8"},  // more than offered: the most offered
        {"6", "4"},                  // between two: the lower
        {" 4", "4"},   {"4 [Quality]", "4"},
    };
    for (const auto& [msaa, fsaa] : cases)
        EXPECT_EQ(morvo::ogre1::antiAliasingValueForMsaa(msaa, offered), fsaa) << '"' << msaa << '"';
    // Nothing offered below the count asked: the first value offered.
    EXPECT_EQ(morvo::ogre1::antiAliasingValueForMsaa("4", {"8", "16"}), "8");
    EXPECT_EQ(morvo::ogre1::antiAliasingValueForMsaa("4", {}), "4");
}

namespace {

std::string savedConfig(const std::string& lines)
{
    return "Render System=OpenGL 3+ Rendering Subsystem\n"
           "[OpenGL 3+ Rendering Subsystem]\n"
           "Full Screen=No\n"
           "Video Mode=320 x 240\n" +
           lines;
}

std::string readFile(const char* name)
{
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int quitAfter = 0;
void quitSoon(float)
{
    if (--quitAfter == 0) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

const uint8_t kOutline[3] = {255, 140, 0};  // the editor's outline, as authored (1, 0.55, 0)

struct View {
    int blended = 0;  // pixels of neither colour (nor the outline's)
    int outline = 0;
    int outlineEdge = 0;  // pixels mixing the outline's colour with the background's
};

float linear(int c)
{
    const float v = c / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Whether `p` is the outline blended over `under` (the sRGB window blends in
// linear light) at a coverage well inside (0, 1).
bool outlineOver(const uint8_t* p, const uint8_t* under)
{
    const float t = (linear(p[0]) - linear(under[0])) / (linear(kOutline[0]) - linear(under[0]));
    if (!(t > 0.1f && t < 0.9f))
        return false;
    for (int i = 1; i < 3; ++i) {
        const float mixed = linear(under[i]) + t * (linear(kOutline[i]) - linear(under[i]));
        const float encoded = mixed <= 0.0031308f ? mixed * 12.92f : 1.055f * std::pow(mixed, 1.0f / 2.4f) - 0.055f;
        if (std::abs(encoded * 255.0f - p[i]) > 8.0f)
            return false;
    }
    return true;
}

// A flat red square turned 30 degrees on the flat background, filling the
// middle of the window, in the game view or selected in the editor view.
// Counts the lower half's pixels: below the "Frame Stats" window, two of
// the square's edges.
View drawSquare(MorvoEngine* engine, bool editor)
{
    MorvoItem* box = makeBox(engine, Ogre::Vector3::ZERO, Ogre::ColourValue(1, 0, 0));
    auto* entity = static_cast<Ogre::Entity*>(morvo::unwrap(box));
    entity->getParentSceneNode()->roll(Ogre::Degree(30));
    MorvoCamera* camera = makeCamera(engine, Ogre::Vector3(0, 0, 2.4f), Ogre::Vector3::ZERO);
    if (editor) {
        MovableObject_AddVisibilityFlags(morvo::wrap(static_cast<Ogre::MovableObject*>(entity)),
                                         MORVO_SELECTION_VISIBILITY_FLAG);
        Engine_CreateEditorWorkspace(engine, camera);
    } else {
        Engine_CreateGameWorkspace(engine, camera);
    }
    quitAfter = 2;
    Engine_SetOnUpdateCallback(engine, quitSoon);
    EXPECT_EQ(Engine_Run(engine), 0);

    const Pixels pixels = readWindowPixels(engine);
    const uint8_t* inside = pixels.at(pixels.width / 2, pixels.height / 2);
    const uint8_t* outside = pixels.at(pixels.width / 2, 4);
    EXPECT_GT(inside[0], 200) << "the square is not in the middle";
    EXPECT_FALSE(near(inside, outside[0], outside[1], outside[2], 40)) << "no edge to look at";
    View view;
    for (uint32_t y = pixels.height / 2; y < pixels.height; ++y)
        for (uint32_t x = 0; x < pixels.width; ++x) {
            const uint8_t* p = pixels.at(x, y);
            if (near(p, kOutline[0], kOutline[1], kOutline[2], 3))
                ++view.outline;
            else if (outlineOver(p, outside))
                ++view.outlineEdge;
            else if (!near(p, inside[0], inside[1], inside[2], 3) && !near(p, outside[0], outside[1], outside[2], 3))
                ++view.blended;
        }
    if (::testing::Test::HasFailure())
        savePixels(pixels, ::testing::TempDir() + "anti_aliasing.png");
    return view;
}

}  // namespace

// The saved choice decides the window's samples, and a smooth edge shows it.
TEST(AntiAliasing, SavedChoiceReachesTheWindow)
{
    const struct Case {
        const char* lines;
        unsigned samples;
    } cases[] = {
        {"FSAA=4\n", 4},         {"FSAA=0\n", 0}, {"MSAA=4\n", 4},  // the other render systems' name for it
        {"MSAA=1\n", 0},                                            // their "one sample": none
        {"MSAA=0\nFSAA=4\n", 4},                                    // this render system's own line wins
    };
    for (const Case& c : cases) {
        RunDirectory dir({{"ogre.cfg", savedConfig(c.lines)}});
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine)) << c.lines;
        EXPECT_EQ(morvo::unwrap(engine)->renderWindow()->getFSAA(), c.samples) << c.lines;
        const int blended = drawSquare(engine, false).blended;
        if (c.samples)
            EXPECT_GT(blended, 100) << c.lines;
        else
            EXPECT_EQ(blended, 0) << c.lines;
        Engine_Destroy(engine);
    }
}

// A setting this render system does not have is left out, with a line in
// the log, and the rest of the saved choice still holds.
TEST(AntiAliasing, ForeignSettingsAreLeftOut)
{
    RunDirectory dir({{"ogre.cfg", savedConfig("MSAA=4\nNo Such Option=Yes\n")}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    uint32_t width = 0, height = 0;
    Engine_GetWindowSize(engine, &width, &height);
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(morvo::unwrap(engine)->renderWindow()->getFSAA(), 4u);
    // A frame or two, as a host runs them: Mesa's software driver keeps the
    // buffers of a multisampled window that was never drawn into.
    quitAfter = 2;
    Engine_SetOnUpdateCallback(engine, quitSoon);
    EXPECT_EQ(Engine_Run(engine), 0);
    Engine_Destroy(engine);
    const std::string log = readFile("Ogre.log");
    EXPECT_NE(log.find("ogre.cfg: MSAA=4 read as FSAA=4"), std::string::npos);
    EXPECT_NE(log.find("has no option \"No Such Option\"; left out"), std::string::npos);
}

// The editor view is smooth too, and still outlines the selection in its
// authored colour (drawn over the resolved view, from a mask without samples).
TEST(AntiAliasing, EditorViewIsSmoothAndOutlined)
{
    RunDirectory dir({{"ogre.cfg", savedConfig("FSAA=4\n")}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    const View view = drawSquare(engine, true);
    EXPECT_GT(view.blended, 50);
    EXPECT_GT(view.outline, 100);
    Engine_Destroy(engine);
}

// The outline's outer edge fades into the background when the view is
// anti-aliased, and stays a hard step when it is not.
TEST(AntiAliasing, EditorOutlineIsSmoothOnlyWhenMultisampled)
{
    for (const char* lines : {"FSAA=4\n", "FSAA=0\n"}) {
        RunDirectory dir({{"ogre.cfg", savedConfig(lines)}});
        MorvoEngine* engine = Engine_Create();
        ASSERT_TRUE(Engine_Init(engine)) << lines;
        const bool multisampled = morvo::unwrap(engine)->renderWindow()->getFSAA() > 0;
        const View view = drawSquare(engine, true);
        EXPECT_GT(view.outline, 100) << lines;
        if (multisampled)
            EXPECT_GT(view.outlineEdge, 60) << lines;
        else
            EXPECT_EQ(view.outlineEdge, 0) << lines;
        Engine_Destroy(engine);
    }
}

// Drawn multisampled, the view goes through a render texture, which the
// renderer draws upside down (every face's winding turned around): the sun
// must still light the faces turned towards it. A white box seen from the
// sun's side of -x: its top (N.L 0.58) bright, its -x face (turned away) dark.
TEST(AntiAliasing, MultisampledViewLightsTheSunnySide)
{
    RunDirectory dir({{"ogre.cfg", savedConfig("FSAA=4\n")}});
    MorvoEngine* engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    Ogre::SceneManager* scene = morvo::unwrap(engine)->sceneManager();
    Ogre::Entity* box = scene->createEntity(Ogre::SceneManager::PT_CUBE);
    box->setMaterialName("BaseWhite");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    node->setScale(Ogre::Vector3(0.01f));
    node->attachObject(box);
    // Aimed above the box, so that the top lies below the "Frame Stats"
    // window (the GUI covers what it covers).
    MorvoCamera* camera = makeCamera(engine, Ogre::Vector3(-2.5f, 3.1f, 1.0f), Ogre::Vector3(0.0f, 0.6f, 0.0f));
    Engine_CreateGameWorkspace(engine, camera);
    quitAfter = 2;
    Engine_SetOnUpdateCallback(engine, quitSoon);
    ASSERT_EQ(Engine_Run(engine), 0);

    const Pixels pixels = readWindowPixels(engine);
    Ogre::Camera* view = morvo::unwrap(camera);
    const auto brightness = [&](const Ogre::Vector3& world) {
        const Ogre::Vector4 clip =
            view->getProjectionMatrix() * (view->getViewMatrix() * Ogre::Vector4(world.x, world.y, world.z, 1.0f));
        const uint8_t* p = pixels.at(uint32_t((clip.x / clip.w * 0.5f + 0.5f) * pixels.width),
                                     uint32_t((0.5f - clip.y / clip.w * 0.5f) * pixels.height));
        return p[0] + p[1] + p[2];
    };
    const int top = brightness({0, 0.5f, 0}), away = brightness({-0.5f, 0, 0});
    EXPECT_GT(top, 3 * 120) << "the sunlit top";
    EXPECT_LT(away * 2, top) << "the face turned from the sun";
    Engine_Destroy(engine);
}
