// The frame loop driven for real: SDL events pushed into the queue, runs
// ended by a quit event posted from the host's callbacks.
#include "scene_kit.h"

#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace morvo_test;

namespace {

// What the host saw, in order.
std::vector<std::string> trace;
std::vector<float> steps;
int quitAfter = 0;

void postQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void recordUpdate(float dt)
{
    trace.push_back("update");
    steps.push_back(dt);
    if (--quitAfter == 0)
        postQuit();
}
void recordGui() { trace.push_back("gui"); }
void recordDestroy() { trace.push_back("destroy"); }
void recordKeyDown(int32_t scancode) { trace.push_back("down " + std::to_string(scancode)); }
void recordKeyUp(int32_t scancode) { trace.push_back("up " + std::to_string(scancode)); }
void recordMotion(int32_t x, int32_t y) { trace.push_back("motion " + std::to_string(x) + " " + std::to_string(y)); }
void recordButton(uint8_t button) { trace.push_back("button " + std::to_string(button)); }

struct RenderTrace : Ogre::FrameListener {
    bool frameRenderingQueued(const Ogre::FrameEvent&) override
    {
        trace.push_back("render");
        return true;
    }
};

class FrameLoopTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        trace.clear();
        steps.clear();
        core().root()->addFrameListener(&renderTrace);
        Engine_SetOnUpdateCallback(engine, recordUpdate);
        Engine_SetOnUpdateGUICallback(engine, recordGui);
        Engine_SetOnDestroyCallback(engine, recordDestroy);
        Engine_SetOnKeyPressedCallback(engine, recordKeyDown);
        Engine_SetOnKeyReleasedCallback(engine, recordKeyUp);
        Engine_SetOnMouseMovedCallback(engine, recordMotion);
        Engine_SetOnMouseButtonDownCallback(engine, recordButton);
        // Whatever the window system queued at start-up is not part of a test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        core().root()->removeFrameListener(&renderTrace);
        EngineTest::TearDown();
    }
    // Runs until the `iterations`-th update posts the quit event (one more
    // iteration follows: it drains the quit).
    void run(int iterations)
    {
        quitAfter = iterations;
        ASSERT_EQ(Engine_Run(engine), 0);
    }
    static void key(Uint32 type, SDL_Scancode scancode)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    static void text(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static void window(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
    RenderTrace renderTrace;
};

}  // namespace

TEST_F(FrameLoopTest, CallbacksRunInOrderEveryIteration)
{
    run(3);
    const std::vector<std::string> iteration = {"update", "gui", "render"};
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), iteration.begin(), iteration.end());
    expected.push_back("destroy");
    EXPECT_EQ(trace, expected);
    ASSERT_FALSE(steps.empty());
    EXPECT_FLOAT_EQ(steps[0], 1.0f / 60.0f);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i], 0.0f);
        EXPECT_LE(steps[i], 1.0f);
    }
}

namespace {
struct AfterGuiRecord {
    ImGuiContext* engineContext;
    int calls = 0;
    int endOn = 0;
    bool ownContextEachTime = true;
};
bool recordAfterGui(void* context)
{
    auto& record = *static_cast<AfterGuiRecord*>(context);
    trace.push_back("after gui");
    record.ownContextEachTime &= ImGui::GetCurrentContext() == record.engineContext;
    return ++record.calls != record.endOn;
}
// The host's GUI callback may leave another context current (here none):
// the hook still sees the engine's.
void guiLeavingNoContext()
{
    trace.push_back("gui");
    ImGui::SetCurrentContext(nullptr);
}
}  // namespace

// The engine's one hook after the GUI callback: it runs once a frame between
// that callback and the render, with the engine's GUI context current, and
// its false ends the loop after that frame (the frame is still drawn, and
// onDestroy runs).
TEST_F(FrameLoopTest, HookAfterTheGuiCallbackRunsEachFrameAndItsFalseEndsTheLoop)
{
    AfterGuiRecord record{core().overlay().context()};
    record.endOn = 2;
    Engine_SetOnUpdateGUICallback(engine, guiLeavingNoContext);
    core().setAfterGuiHook(recordAfterGui, &record);
    run(1000);  // no quit event comes first
    core().setAfterGuiHook(nullptr, nullptr);
    const std::vector<std::string> expected = {"update", "gui",       "after gui", "render", "update",
                                               "gui",    "after gui", "render",    "destroy"};
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(record.ownContextEachTime);
}

namespace {
void stallOnce(float dt)
{
    steps.push_back(dt);
    if (steps.size() == 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    if (steps.size() == 3)
        postQuit();
}
}  // namespace

TEST_F(FrameLoopTest, AStallLongerThanASecondGivesExactlyOne)
{
    Engine_SetOnUpdateCallback(engine, stallOnce);
    ASSERT_EQ(Engine_Run(engine), 0);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0], 1.0f / 60.0f);
    EXPECT_EQ(steps[2], 1.0f);
}

TEST_F(FrameLoopTest, QuitInTheMiddleOfTheQueueStillDispatchesTheRest)
{
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    postQuit();
    key(SDL_KEYUP, SDL_SCANCODE_W);
    quitAfter = -1;
    ASSERT_EQ(Engine_Run(engine), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"down 26", "up 26", "update", "gui", "render", "destroy"}));
}

namespace {
MorvoEngine* quitting = nullptr;
void quitOnThirdUpdate(float)
{
    trace.push_back("update");
    if (++quitAfter == 3)
        Engine_Quit(quitting);
}
}  // namespace

// Engine_Quit ends the loop as the window's quit event does: the iteration
// that reads it is the last, then onDestroy.
TEST_F(FrameLoopTest, QuitExportEndsTheLoopLikeClosingTheWindow)
{
    quitting = engine;
    quitAfter = 0;
    Engine_SetOnUpdateCallback(engine, quitOnThirdUpdate);
    ASSERT_EQ(Engine_Run(engine), 0);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), {"update", "gui", "render"});
    expected.push_back("destroy");
    EXPECT_EQ(trace, expected);

    // Before the run: the run stops after its first iteration.
    trace.clear();
    Engine_SetOnUpdateCallback(engine, recordUpdate);
    quitAfter = -1;
    Engine_Quit(engine);
    ASSERT_EQ(Engine_Run(engine), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "gui", "render", "destroy"}));
}

namespace {
std::atomic<int> updatesSeen{0};
void countUpdate(float) { ++updatesSeen; }
}  // namespace

// A worker thread ends a run that is under way (the run would not return
// otherwise: nothing else posts a quit).
TEST_F(FrameLoopTest, QuitExportFromAnotherThreadEndsTheRun)
{
    updatesSeen = 0;
    Engine_SetOnUpdateCallback(engine, countUpdate);
    std::thread other([this] {
        while (updatesSeen < 2)
            std::this_thread::yield();
        Engine_Quit(engine);
    });
    EXPECT_EQ(Engine_Run(engine), 0);
    other.join();
    EXPECT_GE(updatesSeen.load(), 2);
    EXPECT_EQ(trace.back(), "destroy");
}

TEST_F(FrameLoopTest, KeysReachGuiStateAndHost)
{
    key(SDL_KEYDOWN, SDL_SCANCODE_A);
    key(SDL_KEYDOWN, SDL_SCANCODE_A);  // auto-repeat
    key(SDL_KEYUP, SDL_SCANCODE_B);
    run(1);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 3),
              (std::vector<std::string>{"down 4", "down 4", "up 5"}));
    EXPECT_TRUE(ImGui::GetIO().KeysDown[SDL_SCANCODE_A]);
}

namespace {
bool focusText = true;
char textBuffer[64] = "";
void textFieldGui()
{
    trace.push_back("gui");
    ImGui::Begin("Typing");
    if (focusText)
        ImGui::SetKeyboardFocusHere();
    ImGui::InputText("field", textBuffer, sizeof textBuffer);
    ImGui::End();
}
}  // namespace

TEST_F(FrameLoopTest, ActiveTextFieldKeepsKeysFromTheHost)
{
    Engine_SetOnUpdateGUICallback(engine, textFieldGui);
    run(4);  // the field takes the keyboard
    ASSERT_TRUE(ImGui::GetIO().WantCaptureKeyboard);
    trace.clear();
    key(SDL_KEYDOWN, SDL_SCANCODE_X);
    run(1);
    EXPECT_TRUE(ImGui::GetIO().KeysDown[SDL_SCANCODE_X]);
    for (const std::string& entry : trace)
        EXPECT_EQ(entry.rfind("down", 0), std::string::npos) << entry;
}

TEST_F(FrameLoopTest, GameInputModeSendsKeysToTheHostOnly)
{
    Engine_SetInputGameMode(engine, true);
    key(SDL_KEYDOWN, SDL_SCANCODE_X);
    run(1);
    EXPECT_EQ(trace.front(), "down 27");
    EXPECT_FALSE(ImGui::GetIO().KeysDown[SDL_SCANCODE_X]);
    Engine_SetInputGameMode(engine, false);
}

namespace {
float wheelSeen = 0;
ImWchar charactersSeen[8] = {};
int characterCount = 0;
bool inputRead = false;
void readInputOnUpdate(float)
{
    if (inputRead)
        return;  // the second iteration only drains the quit
    inputRead = true;
    ImGuiIO& io = ImGui::GetIO();
    wheelSeen = io.MouseWheel;
    characterCount = io.InputQueueCharacters.Size;
    for (int i = 0; i < characterCount && i < 8; ++i)
        charactersSeen[i] = io.InputQueueCharacters[i];
    postQuit();
}
}  // namespace

TEST_F(FrameLoopTest, WheelCountsBySignOnly)
{
    inputRead = false;
    Engine_SetOnUpdateCallback(engine, readInputOnUpdate);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 3;
    SDL_PushEvent(&wheel);
    ASSERT_EQ(Engine_Run(engine), 0);
    EXPECT_FLOAT_EQ(wheelSeen, 1.0f);
}

TEST_F(FrameLoopTest, TextInputDropsCharactersOutsideTheBasicPlane)
{
    inputRead = false;
    Engine_SetOnUpdateCallback(engine, readInputOnUpdate);
    text("a\xC3\xA9\xF0\x9F\x98\x80z");  // a, e-acute, an emoji, z
    text("");
    ASSERT_EQ(Engine_Run(engine), 0);
    ASSERT_EQ(characterCount, 3);
    EXPECT_EQ(charactersSeen[0], 'a');
    EXPECT_EQ(charactersSeen[1], 0xE9);
    EXPECT_EQ(charactersSeen[2], 'z');
}

namespace {
bool buttonsSeen[3] = {};
bool buttonsRead = false;
void readButtonsOnUpdate(float)
{
    if (buttonsRead)
        return;
    buttonsRead = true;
    for (int i = 0; i < 3; ++i)
        buttonsSeen[i] = ImGui::GetIO().MouseDown[i];
    postQuit();
}
}  // namespace

TEST_F(FrameLoopTest, MouseEventsReachTheHostUnlessTheGuiWantsThem)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 5;
    motion.motion.yrel = -2;
    SDL_PushEvent(&motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&button);
    Engine_SetOnUpdateCallback(engine, readButtonsOnUpdate);
    buttonsRead = false;
    ASSERT_EQ(Engine_Run(engine), 0);
    EXPECT_EQ(trace[0], "motion 5 -2");
    EXPECT_EQ(trace[1], "button 3");
    // The press reached the GUI although the button was never held when polled.
    EXPECT_FALSE(buttonsSeen[0]);
    EXPECT_TRUE(buttonsSeen[1]);  // right is the GUI's second button
    EXPECT_FALSE(buttonsSeen[2]);
    EXPECT_FALSE(core().overlay().pressPending(1));
}

TEST_F(FrameLoopTest, EventsTheHostCannotControlAreHarmless)
{
    ImGuiIO& io = ImGui::GetIO();
    bool before[512];
    std::memcpy(before, io.KeysDown, sizeof before);
    key(SDL_KEYDOWN, static_cast<SDL_Scancode>(600));  // beyond the key table
    key(SDL_KEYUP, static_cast<SDL_Scancode>(-1));
    SDL_Event user{};
    user.type = SDL_USEREVENT + 7;
    SDL_PushEvent(&user);
    window(SDL_WINDOWEVENT_TAKE_FOCUS);
    run(1);
    EXPECT_EQ(std::memcmp(before, io.KeysDown, sizeof before), 0);
    EXPECT_EQ(trace[0], "down 600");  // the host still hears of it
}

namespace {
int hiddenUpdates = 0;
void countHiddenUpdates(float dt)
{
    steps.push_back(dt);
    if (++hiddenUpdates == 3)
        postQuit();
}
}  // namespace

TEST_F(FrameLoopTest, HiddenWindowSleepsInsteadOfRendering)
{
    window(SDL_WINDOWEVENT_HIDDEN);
    hiddenUpdates = 0;
    Engine_SetOnUpdateCallback(engine, countHiddenUpdates);
    ASSERT_EQ(Engine_Run(engine), 0);
    EXPECT_FALSE(core().renderWindow()->isVisible());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "gui"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "render"), 0);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_GT(steps[1], 0.45f);  // about twice a second
    EXPECT_LT(steps[1], 0.9f);

    trace.clear();
    window(SDL_WINDOWEVENT_SHOWN);
    Engine_SetOnUpdateCallback(engine, recordUpdate);
    run(1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "render"), 2);
}

// What the user sees: the "Frame Stats" window over the scene, the scene
// around it untouched, and the same pass target after a resize.
TEST_F(FrameLoopTest, GuiOverlayDrawsOverTheSceneOnly)
{
    MorvoCamera* camera = makeCamera(engine, {0, 0, 5}, {0, 0, 0});
    Engine_CreateGameWorkspace(engine, camera);
    run(2);
    Pixels pixels = readWindowPixels(engine);

    ImGuiWindow* stats = ImGui::FindWindowByName("Frame Stats");
    ASSERT_NE(stats, nullptr);
    const int x0 = int(stats->Pos.x), y0 = int(stats->Pos.y);
    const int x1 = int(stats->Pos.x + stats->Size.x), y1 = int(stats->Pos.y + stats->Size.y);
    ASSERT_GT(x1 - x0, 20);
    // The game view's clear colour (0.2, 0.4, 0.6) in the sRGB window.
    const uint8_t* background = pixels.at(pixels.width - 5, pixels.height - 5);
    EXPECT_TRUE(near(background, 124, 170, 203, 3))
        << int(background[0]) << ',' << int(background[1]) << ',' << int(background[2]);
    int covered = 0, total = 0;
    for (int y = y0 + 2; y < y1 - 2; ++y)
        for (int x = x0 + 2; x < x1 - 2; ++x, ++total)
            covered += !near(pixels.at(x, y), background[0], background[1], background[2], 6);
    EXPECT_GT(covered, total * 9 / 10) << "the GUI window is not drawn";
    for (int y = y1 + 5; y < int(pixels.height); y += 37)
        for (int x = 0; x < int(pixels.width); x += 41)
            ASSERT_TRUE(near(pixels.at(x, y), background[0], background[1], background[2], 0)) << x << ',' << y;

    morvo::ogre1::GuiPass* pass = core().overlay().pass();
    ASSERT_NE(pass, nullptr);
    SDL_SetWindowSize(core().sdlWindow(), 640, 480);
    run(3);
    EXPECT_EQ(core().overlay().pass(), pass);
    uint32_t width = 0, height = 0;
    Engine_GetWindowSize(engine, &width, &height);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    Pixels resized = readWindowPixels(engine);
    EXPECT_FALSE(near(resized.at(x0 + 10, y0 + 10), background[0], background[1], background[2], 6));
}

namespace {

// A window of one flat colour (no title, no border) in the lower right
// quarter, far from "Frame Stats".
ImVec4 swatchColour;
ImVec2 swatchAt, swatchSize;
void drawSwatch()
{
    ImGui::SetNextWindowPos(swatchAt);
    ImGui::SetNextWindowSize(swatchSize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, swatchColour);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("Swatch", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

// The GUI library's own 8-bit blend of `colour` over `under`, in display
// space: its colours are packed to bytes, then blended by alpha.
int guiBlend(float colour, float alpha, uint8_t under)
{
    const auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float a = byte(alpha) / 255.0f;
    return int(byte(colour) * a + under * (1.0f - a) + 0.5f);
}

}  // namespace

// The GUI's colours reach the window as the GUI library blends them: the
// same pixel without the GUI window and with it, against that blend. The
// sRGB window must not encode them again (that turns a dark panel grey).
TEST_F(FrameLoopTest, GuiColoursReachTheWindowAsTheGuiBlendsThem)
{
    MorvoCamera* camera = makeCamera(engine, {0, 0, 5}, {0, 0, 0});
    Engine_CreateGameWorkspace(engine, camera);
    run(2);
    const Pixels without = readWindowPixels(engine);
    swatchAt = ImVec2(without.width * 0.6f, without.height * 0.6f);
    swatchSize = ImVec2(without.width * 0.3f, without.height * 0.3f);
    const uint32_t x = uint32_t(swatchAt.x + swatchSize.x / 2), y = uint32_t(swatchAt.y + swatchSize.y / 2);
    const uint8_t* under = without.at(x, y);

    const struct {
        const char* name;
        ImVec4 colour;
    } cases[] = {
        {"the default window background", ImVec4(0.06f, 0.06f, 0.06f, 0.94f)},
        {"a translucent panel", ImVec4(0.1f, 0.3f, 0.5f, 0.5f)},
        {"an opaque dark grey", ImVec4(0.04f, 0.04f, 0.04f, 1.0f)},
        {"an opaque button blue", ImVec4(0.16f, 0.29f, 0.48f, 1.0f)},
    };
    Engine_SetOnUpdateGUICallback(engine, drawSwatch);
    for (const auto& c : cases) {
        swatchColour = c.colour;
        run(2);
        const Pixels with = readWindowPixels(engine);
        const uint8_t* p = with.at(x, y);
        const float rgb[3] = {c.colour.x, c.colour.y, c.colour.z};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], guiBlend(rgb[i], c.colour.w, under[i]), 2)
                << c.name << ", channel " << i << " over " << int(under[i]);
    }
}

namespace {

// Hosts that switch game input mode from their input callbacks.
MorvoEngine* modeEngine = nullptr;
uint8_t modeButton = 0;
SDL_Scancode modeKey = SDL_SCANCODE_UNKNOWN;
void modeOnWhileButtonHeld(uint8_t button)
{
    if (button == modeButton)
        Engine_SetInputGameMode(modeEngine, true);
}
void modeOffOnButtonRelease(uint8_t button)
{
    if (button == modeButton)
        Engine_SetInputGameMode(modeEngine, false);
}
void modeOnKey(int32_t scancode)
{
    if (scancode == modeKey)
        Engine_SetInputGameMode(modeEngine, true);
}
void modeOffOnKey(int32_t scancode)
{
    if (scancode == modeKey)
        Engine_SetInputGameMode(modeEngine, false);
}

void button(Uint32 type, uint8_t which)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

}  // namespace

// A press that game input mode consumed never reaches the GUI, however the
// mode began and ended: the first frame after the mode shows no button down.
TEST_F(FrameLoopTest, PressConsumedByGameInputModeNeverReachesTheGui)
{
    struct Case {
        const char* name;
        uint8_t button;  // SDL numbering
        int guiButton;
        void (*onDown)(uint8_t);  // turns the mode on, or null
        void (*onUp)(uint8_t);    // turns it off, or null
        bool keyOn, keyOff;       // the mode key turns it on / off
        bool pressBeforeKey;      // the press is queued ahead of the key that turns the mode on
    };
    const Case cases[] = {
        {"hold right to look", SDL_BUTTON_RIGHT, 1, modeOnWhileButtonHeld, modeOffOnButtonRelease, false, false, false},
        {"hold left to look", SDL_BUTTON_LEFT, 0, modeOnWhileButtonHeld, modeOffOnButtonRelease, false, false, false},
        {"middle press on, key off", SDL_BUTTON_MIDDLE, 2, modeOnWhileButtonHeld, nullptr, false, true, false},
        {"press then key in one batch", SDL_BUTTON_LEFT, 0, nullptr, nullptr, true, true, true},
    };
    modeEngine = engine;
    modeKey = SDL_SCANCODE_TAB;
    Engine_SetOnUpdateCallback(engine, readButtonsOnUpdate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modeButton = c.button;
        Engine_SetOnMouseButtonDownCallback(engine, c.onDown);
        Engine_SetOnMouseButtonUpCallback(engine, c.onUp);
        Engine_SetOnKeyPressedCallback(engine, c.keyOn ? modeOnKey : nullptr);
        Engine_SetOnKeyReleasedCallback(engine, c.keyOff ? modeOffOnKey : nullptr);

        // The frame in which the mode begins.
        if (c.pressBeforeKey) {
            button(SDL_MOUSEBUTTONDOWN, c.button);
            key(SDL_KEYDOWN, modeKey);
        } else {
            button(SDL_MOUSEBUTTONDOWN, c.button);
        }
        buttonsRead = false;
        ASSERT_EQ(Engine_Run(engine), 0);
        ASSERT_TRUE(core().inputGameMode());

        // The frame in which it ends, and the GUI's first look after it.
        if (c.onUp)
            button(SDL_MOUSEBUTTONUP, c.button);
        else {
            button(SDL_MOUSEBUTTONUP, c.button);
            key(SDL_KEYUP, modeKey);
        }
        buttonsRead = false;
        ASSERT_EQ(Engine_Run(engine), 0);
        ASSERT_FALSE(core().inputGameMode());
        EXPECT_FALSE(buttonsSeen[c.guiButton]);
        EXPECT_FALSE(ImGui::GetIO().MouseDown[c.guiButton]);
    }

    // Outside the mode a press still reaches the GUI.
    Engine_SetOnMouseButtonDownCallback(engine, nullptr);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    buttonsRead = false;
    ASSERT_EQ(Engine_Run(engine), 0);
    EXPECT_TRUE(buttonsSeen[1]);
}
