// Every start-up step made to fail in turn: the step's own failure reaches the
// caller, and destroying the engine then releases everything the steps before
// it had created (the sanitizer build checks that nothing leaks).
#include "harness.h"
#include "engine/startup_faults.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/RTShaderSystem/OgreShaderGenerator.h>

#include <SDL2/SDL.h>
#include <imgui.h>

#include <new>
#include <typeinfo>

using morvo::engine::StartupStep;
using morvo_test::RunDirectory;

namespace {

struct FaultCase {
    const char* name;
    morvo::engine::StartupStep step;
    // null: Engine_Init returns false instead of throwing.
    const std::type_info* type;
    const char* description;  // for renderer exceptions
    bool ownSource;           // raised by the start-up itself
    // What the steps before the failing one left in the engine.
    bool root, sdlWindow, renderWindow, sceneManager, guiBackend;
};

const char* const kInjected = "injected start-up fault";
const char* const kNoWmInfo = "Couldn't get WM Info! (SDL2)";

const FaultCase kCases[] = {
    {"SdlInit", morvo::engine::StartupStep::SdlInit, &typeid(Ogre::InternalErrorException), "Cannot initialize SDL2!",
     true, false, false, false, false, false},
    {"Root", morvo::engine::StartupStep::Root, &typeid(Ogre::InternalErrorException), kInjected, false, false, false,
     false, false, false},
    {"Dialog", morvo::engine::StartupStep::Dialog, nullptr, nullptr, false, false, false, false, false, false},
    // SDL gives no window: the window-manager query of the null window fails.
    {"Window", morvo::engine::StartupStep::Window, &typeid(Ogre::InternalErrorException), kNoWmInfo, true, true, false,
     false, false, false},
    {"WmQuery", morvo::engine::StartupStep::WmQuery, &typeid(Ogre::InternalErrorException), kNoWmInfo, true, true, true,
     false, false, false},
    {"RenderWindow", morvo::engine::StartupStep::RenderWindow, &typeid(Ogre::RenderingAPIException), kInjected, false,
     true, true, false, false, false},
    {"Resources", morvo::engine::StartupStep::Resources, &typeid(Ogre::FileNotFoundException), kInjected, false, true,
     true, true, false, false},
    {"MaterialSystems", morvo::engine::StartupStep::MaterialSystems, &typeid(Ogre::ItemIdentityException), kInjected,
     false, true, true, true, false, false},
    {"ResourceGroups", morvo::engine::StartupStep::ResourceGroups, &typeid(Ogre::FileNotFoundException), kInjected,
     false, true, true, true, false, false},
    {"SceneManager", morvo::engine::StartupStep::SceneManager, &typeid(Ogre::ItemIdentityException), kInjected, false,
     true, true, true, false, false},
    {"GuiStart", morvo::engine::StartupStep::GuiStart, &typeid(std::bad_alloc), nullptr, false, true, true, true, true,
     true},
};

// Test names show the step, not the case's bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

void expectNothingLeft()
{
    EXPECT_EQ(Ogre::Root::getSingletonPtr(), nullptr);
    EXPECT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(Ogre::ResourceGroupManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(Ogre::RTShader::ShaderGenerator::getSingletonPtr(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

class StartupFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void TearDown() override { morvo::engine::startupFault = morvo::engine::StartupStep::None; }
};

TEST_P(StartupFault, ReachesTheCallerAndDestroyReleasesEverything)
{
    const FaultCase& c = GetParam();
    RunDirectory dir;
    MorvoEngine* engine = Engine_Create();
    morvo::engine::startupFault = c.step;

    bool result = true;
    const std::type_info* thrown = nullptr;
    try {
        result = Engine_Init(engine);
    } catch (const Ogre::Exception& e) {
        thrown = &typeid(e);
        EXPECT_EQ(e.getDescription(), c.description);
        if (c.ownSource)
            EXPECT_EQ(e.getSource(), "GraphicsSystem::initialize");
    } catch (const std::exception& e) {
        thrown = &typeid(e);
    }
    morvo::engine::startupFault = morvo::engine::StartupStep::None;

    if (c.type) {
        ASSERT_NE(thrown, nullptr) << "Engine_Init returned " << result;
        EXPECT_EQ(*thrown, *c.type) << thrown->name();
        // Whatever the failed start-up left, the engine does not run.
        EXPECT_EQ(Engine_Run(engine), 1);
    } else {
        EXPECT_EQ(thrown, nullptr);
        EXPECT_FALSE(result);
        EXPECT_EQ(Engine_Run(engine), 1);
    }
    morvo::engine::Engine& core = *morvo::unwrap(engine);
    EXPECT_EQ(core.root() != nullptr, c.root);
    EXPECT_EQ(core.sdlWindow() != nullptr, c.sdlWindow);
    EXPECT_EQ(core.renderWindow() != nullptr, c.renderWindow);
    EXPECT_EQ(core.sceneManager() != nullptr, c.sceneManager);
    EXPECT_EQ(core.overlay().backendStarted(), c.guiBackend);

    Engine_Destroy(engine);
    expectNothingLeft();

    // Nothing of the failed start-up stands in the way of the next one.
    engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    Engine_Destroy(engine);
    expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StartupFault, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
