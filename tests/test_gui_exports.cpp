// The host's GUI panels: the ImGui_* exports driven from inside the real
// frame loop, checked in the GUI library's own state and, where it matters,
// in the window's pixels.
#include "api/gui_format.h"
#include "harness.h"
#include "platform/imgui186/style_vars.h"
#include "scene_kit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Driving the loop: `update` runs in the host's update callback (after the
// loop polled the mouse, before the GUI frame: the place to set this frame's
// input), `gui` inside the GUI frame. Frames count from 1; the loop runs
// `frames` frames and one more while the quit event is drained.

struct Script {
    // May be left empty: scriptUpdate tests it before calling. A test that needs no input passes
    // no second callback to run.
    std::function<void(int)> update;
    // Must hold a function, because scriptGui calls it without a test and an empty std::function
    // throws.
    std::function<void(int)> gui;
    // The frame whose update posts the quit event. The callbacks can still see the number after
    // it, so results stored by frame number may hold one entry more than a test asks about.
    int frames = 0;
    // Starts at 0 and is raised before the callbacks use it, so the first frame they see is 1.
    int frame = 0;
};
// The engine's callbacks are plain functions without a context argument, so they reach the running
// script through this pointer. It is set for the length of one run and is null between runs.
Script* script = nullptr;

// Owns the frame number: it counts first and then calls the script, so update and gui see the same
// number within one frame. The quit test uses equality, so exactly one quit event is posted
// although the counter goes on to frames + 1.
void scriptUpdate(float)
{
    ++script->frame;
    if (script->update)
        script->update(script->frame);
    if (script->frame == script->frames) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// Reads the number that scriptUpdate set earlier in the same frame, so it depends on the update
// callback running before the GUI callback.
void scriptGui() { script->gui(script->frame); }

// Adds the scripted loop to the engine fixture. The tests record what they see into locals
// captured by reference and check them after run has returned.
class GuiTest : public morvo_test::EngineTest {
protected:
    // Blocks until the loop has ended, so lambdas may capture the caller's locals by reference. A
    // test may call it several times on the same engine; each call counts its frames from 1 again.
    // It returns void because ASSERT_EQ needs that.
    void run(int frames, std::function<void(int)> gui, std::function<void(int)> update = {})
    {
        Script s{std::move(update), std::move(gui), frames, 0};
        // The script lives on this stack frame, so the pointer has to be in place before the loop
        // starts and must not outlive this function.
        script = &s;
        Engine_SetOnUpdateCallback(engine, scriptUpdate);
        Engine_SetOnUpdateGUICallback(engine, scriptGui);
        ASSERT_EQ(Engine_Run(engine), 0);
        // The callbacks are detached before the pointer is cleared, so that neither can run with a
        // null script.
        Engine_SetOnUpdateCallback(engine, nullptr);
        Engine_SetOnUpdateGUICallback(engine, nullptr);
        script = nullptr;
    }
};

const ImVec2 kHostPos(400, 100);
const ImVec2 kHostSize(500, 500);
// With these flags a simulated press cannot drag, resize or fold the window, and no saved position
// overrides the one a test sets. Rectangles measured in one frame therefore still hold in the
// next.
constexpr int32_t kFixedWindow =
    MORVO_WINDOW_NO_MOVE | MORVO_WINDOW_NO_RESIZE | MORVO_WINDOW_NO_COLLAPSE | MORVO_WINDOW_NO_SAVED_SETTINGS;

// The host's panel, away from the "Frame Stats" window.
void beginHost(const char* name = "Host")
{
    // Position and size apply to the next window begun, so both calls come before ImGui_Begin and
    // are repeated in each frame.
    ImGui::SetNextWindowPos(kHostPos);
    ImGui::SetNextWindowSize(kHostSize);
    ImGui_Begin(name, nullptr, kFixedWindow);
}

// The item's rectangle in screen coordinates. Read it directly after the widget, since the next
// item replaces it. For a widget built as a group, such as an input with step buttons, it spans
// the whole group.
ImRect lastItemRect() { return GImGui->LastItemData.Rect; }

// Overwrites what the loop polled for this frame, so it belongs in an update callback. A click
// takes two frames: one with the button down and one with it up, both over the target.
void setMouse(ImVec2 pos, bool leftDown)
{
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pos;
    io.MouseDown[0] = leftDown;
}

// The texts a widget renders, as the GUI library's capture sees them: the
// values of input fields and sliders come decorated as "{value}".
std::string trimmed(const std::string& text)
{
    // If the text is empty or all blanks, both searches give npos, and the empty string is
    // returned before substr could be called with a bad position.
    const size_t first = text.find_first_not_of(" \r\n");
    const size_t last = text.find_last_not_of(" \r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Must be called between the begin and end of a window, because the capture follows the items of
// the current window. The blanks and line breaks that the log puts around the text are trimmed
// off.
std::string renderedText(const std::function<void()>& widget)
{
    ImGui::LogToBuffer();
    widget();
    // Copied before LogFinish, which clears the buffer.
    const std::string text = GImGui->LogBuffer.c_str();
    ImGui::LogFinish();
    return trimmed(text);
}

// Picks the braced parts out of the captured text, in the order drawn. From "{1.250} {2.000}" the
// first pair is at 0 and 6, so substr(1, 5) gives "1.250"; the search then goes on behind that
// brace and finds "2.000". It relies on each opening brace having a closing one.
std::vector<std::string> renderedValues(const std::function<void()>& widget)
{
    const std::string text = renderedText(widget);
    std::vector<std::string> values;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        values.push_back(trimmed(text.substr(open + 1, close - open - 1)));
    }
    return values;
}

}  // namespace

// ---------------------------------------------------------------------------
// Number formats, without a window

TEST(GuiNumberFormat, DecimalsGiveTheFormatOfEachFloatInput)
{
    struct Case {
        int32_t decimals;
        const char* oneOrTwoFloats;  // ImGui_InputFloat, ImGui_InputFloat2
        const char* threeFloats;     // ImGui_InputFloat3
    };
    // Negative decimals give a format without a given number of places. The row for -1 is the one
    // where the two builders differ: the three-float input gets "%.6g" there. The INT_MAX format
    // has 13 characters and a terminator.
    const Case cases[] = {
        {3, "%.3f", "%.3f"},   {0, "%.0f", "%.0f"},
        {1, "%.1f", "%.1f"},   {12, "%.12f", "%.12f"},
        {-1, "%f", "%.6g"},    {-2, "%f", "%f"},
        {INT_MIN, "%f", "%f"}, {INT_MAX, "%.2147483647f", "%.2147483647f"},  // the longest: still fits 16 characters
    };
    for (const Case& c : cases) {
        // Both builders write into the same buffer, so the second check also shows that nothing of
        // the first format is left over.
        char format[morvo::api::kNumberFormatSize];
        morvo::api::buildDecimalsFormat(format, c.decimals);
        EXPECT_STREQ(format, c.oneOrTwoFloats) << "decimals " << c.decimals;
        morvo::api::buildDecimalsFormat3(format, c.decimals);
        EXPECT_STREQ(format, c.threeFloats) << "decimals " << c.decimals;
    }
}

// ---------------------------------------------------------------------------
// What the widgets display

TEST_F(GuiTest, NumericWidgetsDisplayTheirValuesWithTheBuiltFormats)
{
    struct Case {
        const char* what;
        std::function<void()> widget;
        std::vector<std::string> shown;
    };
    // Chosen to tell the formats apart: 1.25 is exact in binary, so one decimal rounds the tie to
    // the even digit, "1.2", and no decimals give "1". 1.0e7f shows as "1e+07" with "%.6g" but is
    // written out with "%f".
    float one = 1.25f, two[2] = {1.25f, 2.0f}, three[3] = {1.25f, 2.0f, 1.0e7f}, slid[3] = {0.25f, 0.5f, 0.75f};
    double precise = 0.1;
    int32_t count = 42;
    // Steps of 0 leave the step buttons out. The widgets are stored as functions and run later
    // inside the frame, so the variables they capture by reference must outlive the loop.
    const std::vector<Case> cases = {
        {"InputFloat 2", [&] { ImGui_InputFloat("##f", &one, 0, 0, 2); }, {"1.25"}},
        {"InputFloat 1", [&] { ImGui_InputFloat("##f", &one, 0, 0, 1); }, {"1.2"}},
        {"InputFloat 0", [&] { ImGui_InputFloat("##f", &one, 0, 0, 0); }, {"1"}},
        {"InputFloat -1", [&] { ImGui_InputFloat("##f", &one, 0, 0, -1); }, {"1.250000"}},
        {"InputFloat2 -1", [&] { ImGui_InputFloat2("##f2", two, -1); }, {"1.250000", "2.000000"}},
        {"InputFloat2 3", [&] { ImGui_InputFloat2("##f2", two, 3); }, {"1.250", "2.000"}},
        {"InputFloat3 -1", [&] { ImGui_InputFloat3("##f3", three, -1); }, {"1.25", "2", "1e+07"}},
        {"InputFloat3 -2", [&] { ImGui_InputFloat3("##f3", three, -2); }, {"1.250000", "2.000000", "10000000.000000"}},
        {"InputFloat3 0", [&] { ImGui_InputFloat3("##f3", three, 0); }, {"1", "2", "10000000"}},
        {"InputDouble", [&] { ImGui_InputDouble("##d", &precise, 0, 0); }, {"0.100000"}},
        {"InputInt", [&] { ImGui_InputInt("##i", &count, 0, 0); }, {"42"}},
        {"SliderFloat", [&] { ImGui_SliderFloat("##s", slid, 0, 1); }, {"0.250"}},
        {"SliderFloat2", [&] { ImGui_SliderFloat2("##s2", slid, 0, 1); }, {"0.250", "0.500"}},
        {"SliderFloat3", [&] { ImGui_SliderFloat3("##s3", slid, 0, 1); }, {"0.250", "0.500", "0.750"}},
    };
    std::map<std::string, std::vector<std::string>> shown;
    run(2, [&](int) {
        beginHost();
        for (const Case& c : cases) {
            // Several cases share a label such as "##f". The case's name on the id stack gives
            // each its own widget id, so they do not share state.
            ImGui::PushID(c.what);
            // Stored anew in each frame, so the check after the loop sees the texts of the last
            // frame.
            shown[c.what] = renderedValues(c.widget);
            ImGui::PopID();
        }
        ImGui_End();
    });
    for (const Case& c : cases)
        EXPECT_EQ(shown[c.what], c.shown) << c.what;
}

TEST_F(GuiTest, TextFormatsItsArguments)
{
    std::map<int, std::string> shown;
    run(2, [&](int) {
        beginHost();
        shown[0] = renderedText([] { ImGui_Text("%d apples", 7); });
        // Without arguments the text is still read as a format, so the doubled percent sign comes
        // out as one.
        shown[1] = renderedText([] { ImGui_Text("100%% sure"); });
        shown[2] = renderedText([] { ImGui_Text("plain text"); });
        shown[3] = renderedText([] { ImGui_TextWrapped("%s and %.1f", "pears", 2.5); });
        // Mixes pointers and integers, so an argument list passed on in the wrong order or with
        // the wrong sizes would show.
        shown[4] = renderedText([] { ImGui_Text("%s=%d, %s=%d", "a", 1, "b", -2); });
        ImGui_End();
    });
    EXPECT_EQ(shown[0], "7 apples");
    EXPECT_EQ(shown[1], "100% sure");
    EXPECT_EQ(shown[2], "plain text");
    EXPECT_EQ(shown[3], "pears and 2.5");
    EXPECT_EQ(shown[4], "a=1, b=-2");
}

// On screen: a float input with decimals 2 looks exactly like a text field
// holding "1.50", and not like one holding "1.5".
TEST_F(GuiTest, FloatInputShowsItsFormattedValueOnScreen)
{
    const ImVec2 size(200, 60);
    const ImVec2 places[3] = {{400, 100}, {400, 200}, {400, 300}};
    // Draws one widget in a window of fixed size and item width. The three panels then differ in
    // nothing but their place and the widget's content, which makes their pixels comparable. At 60
    // pixels high and 100 apart they do not overlap.
    auto panel = [&](int index, const std::function<void()>& widget) {
        ImGui::SetNextWindowPos(places[index]);
        ImGui::SetNextWindowSize(size);
        // An opaque background: the scene behind differs from place to place and would otherwise
        // show through and make equal widgets look different.
        ImGui::SetNextWindowBgAlpha(1.0f);
        const std::string name = "Panel" + std::to_string(index);
        // The names must differ for the panels to be separate windows. Without a title bar the
        // name is not drawn, so it cannot affect the comparison.
        ImGui_Begin(name.c_str(), nullptr, kFixedWindow | MORVO_WINDOW_NO_TITLE_BAR);
        ImGui_PushItemWidth(150);
        widget();
        ImGui::PopItemWidth();
        ImGui_End();
    };
    // A scene behind the panels, so that the window has a defined picture.
    Engine_CreateGameWorkspace(engine, morvo_test::makeCamera(engine, {0, 0, 5}, {0, 0, 0}));
    float value = 1.5f;
    char exact[16] = "1.50", shorter[16] = "1.5";
    run(3, [&](int) {
        panel(0, [&] { ImGui_InputFloat("##value", &value, 0, 0, 2); });
        panel(1, [&] { ImGui_InputText("##value", exact, sizeof exact, MORVO_INPUT_TEXT_NONE); });
        panel(2, [&] { ImGui_InputText("##value", shorter, sizeof shorter, MORVO_INPUT_TEXT_NONE); });
    });

    const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);
    // Copies a panel out of the window's picture row by row, at four bytes a pixel: 200 pixels
    // make 800 bytes a row, and 60 rows make 48000 bytes.
    auto crop = [&](int index) {
        std::vector<uint8_t> out;
        for (uint32_t y = 0; y < size.y; ++y) {
            const uint8_t* row = pixels.at(uint32_t(places[index].x), uint32_t(places[index].y) + y);
            out.insert(out.end(), row, row + size_t(size.x) * 4);
        }
        return out;
    };
    EXPECT_TRUE(crop(0) == crop(1)) << "the float input does not show \"1.50\"";
    // The control for the check above: if the panels were blank, or the crop missed them, all the
    // crops would be equal and the first check would pass for nothing.
    EXPECT_FALSE(crop(0) == crop(2)) << "the comparison cannot tell \"1.50\" from \"1.5\"";
}

// ---------------------------------------------------------------------------
// Popups and combo boxes

TEST_F(GuiTest, ModalOpenedInTheSameWindowIsBegunWithoutCloseButton)
{
    // Results by frame number. Reading a frame that was never stored yields false or 0, so a check
    // for true also fails when the frame did not run.
    std::map<int, bool> begun, openBefore;
    std::map<int, int> openPopups;
    // The GUI library keeps its window objects after they close, so the pointer can still be read
    // once the loop has ended.
    ImGuiWindow* modal = nullptr;
    bool closeButton = true;
    // Opened in frame 2, closed from inside in frame 4.
    run(6, [&](int frame) {
        beginHost();
        // The popup's id is made from the current window's id stack, so opening, asking and
        // beginning all have to happen at the same level inside the host window.
        if (frame == 2)
            ImGui_OpenPopup("Confirm");
        openBefore[frame] = ImGui_IsPopupOpen("Confirm");
        begun[frame] = ImGui_BeginPopupModal("Confirm", MORVO_WINDOW_NONE);
        // ImGui_EndPopup may follow only a begin that returned true; otherwise it would end a
        // window that was not begun.
        if (begun[frame]) {
            modal = GImGui->CurrentWindow;
            closeButton = modal->HasCloseButton;
            ImGui_Text("Sure?");
            // The close comes after this frame's begin was recorded, so begun[4] is still true and
            // frame 5 is the first without the modal.
            if (frame == 4)
                ImGui_CloseCurrentPopup();
            ImGui_EndPopup();
        }
        ImGui_End();
        // Counted after the host window has ended, so the entry is what the frame leaves open for
        // the next one.
        openPopups[frame] = GImGui->OpenPopupStack.Size;
    });
    EXPECT_FALSE(begun[1]);
    EXPECT_TRUE(begun[2]) << "begun in the frame that opened it";
    EXPECT_TRUE(begun[3]);
    EXPECT_TRUE(begun[4]);
    EXPECT_FALSE(begun[5]) << "closed from inside in frame 4";
    EXPECT_FALSE(begun[6]);
    EXPECT_TRUE(openBefore[3]);
    EXPECT_FALSE(openBefore[5]);
    EXPECT_EQ(openPopups[3], 1);
    EXPECT_EQ(openPopups[5], 0);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->Flags & ImGuiWindowFlags_Modal);
    EXPECT_FALSE(closeButton);
}

// A modal opened in the very first GUI frame, before the engine's own
// "Frame Stats" window exists: the GUI library would have to place that new
// window behind the modal. It shows from that frame until closed, inside a
// host window or at the top level.
TEST_F(GuiTest, ModalOpenedInTheFirstFrameShows)
{
    // The popup's id depends on the window in which it is opened, so the second pass opens a
    // different popup. At the top level the GUI library's own fallback window takes the host's
    // place.
    for (const bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in a host window" : "at the top level");
        std::map<int, bool> begun;
        run(6, [&](int frame) {
            if (inWindow)
                beginHost();
            if (frame == 1)
                ImGui_OpenPopup("First");
            begun[frame] = ImGui_BeginPopupModal("First", MORVO_WINDOW_NONE);
            if (begun[frame]) {
                ImGui_Text("Shown at once");
                if (frame == 4)
                    ImGui_CloseCurrentPopup();
                ImGui_EndPopup();
            }
            if (inWindow)
                ImGui_End();
        });
        for (int frame = 1; frame <= 4; ++frame)
            EXPECT_TRUE(begun[frame]) << "frame " << frame;
        EXPECT_FALSE(begun[5]);
        EXPECT_FALSE(begun[6]);
        ImGuiWindow* stats = ImGui::FindWindowByName("Frame Stats");
        // Asserted before the pointer is used: the search returns null when no window of that name
        // was ever created.
        ASSERT_NE(stats, nullptr);
        // The GUI library copies Active into WasActive when a new frame starts, so this still
        // tells about a finished frame after the loop has ended.
        EXPECT_TRUE(stats->WasActive) << "the engine's window is still drawn";
    }
}

// The popup id lives in the window that opens it: another window's modal of
// the same name is a different popup.
TEST_F(GuiTest, ModalOfAnotherWindowIsNotBegun)
{
    std::map<int, bool> begun, openHere, openThere;
    run(3, [&](int frame) {
        // Just below the host panel, which ends at y = 600, so the two windows do not cover each
        // other.
        ImGui::SetNextWindowPos(ImVec2(400, 620));
        ImGui_Begin("Opener", nullptr, kFixedWindow);
        if (frame == 1)
            ImGui_OpenPopup("Confirm");
        openThere[frame] = ImGui_IsPopupOpen("Confirm");
        ImGui_End();
        beginHost();
        openHere[frame] = ImGui_IsPopupOpen("Confirm");
        begun[frame] = ImGui_BeginPopupModal("Confirm", MORVO_WINDOW_NONE);
        // Not expected to happen, but if the modal were begun it has to be ended, so that the test
        // fails in its checks and not in an unbalanced window stack.
        if (begun[frame])
            ImGui_EndPopup();
        ImGui_End();
    });
    // Shows that the popup really is open in its own window in frame 2. Without this, the checks
    // for false would also pass if nothing had been opened.
    EXPECT_TRUE(openThere[2]);
    EXPECT_FALSE(openHere[2]);
    EXPECT_FALSE(begun[1]);
    EXPECT_FALSE(begun[2]);
}

// A combo box opened by a click is ended by either export: afterwards the
// host draws into its own window again and no popup is being begun. Picking
// an item closes the box.
class GuiComboEnd : public GuiTest, public ::testing::WithParamInterface<void (*)()> {};

// Runs once for each export. Input and drawing work across frames: the gui callback measures the
// rectangles, and the next frame's update aims the mouse at them.
TEST_P(GuiComboEnd, EndsTheComboBox)
{
    void (*endCombo)() = GetParam();
    // The box is measured in frame 1 for the click in frame 2. The "Second" item can be measured
    // only once the list is open, in frames 3 and 4, ahead of the click in frame 5.
    ImRect comboRect, secondRect;
    std::map<int, bool> opened, picked, backInHost;
    std::map<int, int> beginDepth;
    std::map<int, std::string> popupName;
    int selected = 0;
    const char* items[] = {"First", "Second", "Third"};
    const float zero[2] = {0, 0};
    // Frames 2-3 click the box, 5-6 click "Second".
    auto update = [&](int frame) {
        // The mouse stays over the target for the frame of the press and the frame of the release,
        // since a release elsewhere would not count as a click.
        const bool onCombo = frame == 2 || frame == 3, onItem = frame == 5 || frame == 6;
        const ImRect& target = onItem ? secondRect : comboRect;
        // A position of -FLT_MAX is the GUI library's way to say that there is no mouse, so
        // nothing is hovered between the clicks.
        setMouse(onCombo || onItem ? target.GetCenter() : ImVec2(-FLT_MAX, -FLT_MAX), frame == 2 || frame == 5);
    };
    run(
        8,
        [&](int frame) {
            beginHost();
            // Taken before ImGui_BeginCombo, which makes the popup the current window when it
            // opens.
            ImGuiWindow* host = GImGui->CurrentWindow;
            opened[frame] = ImGui_BeginCombo("##pick", items[selected], MORVO_COMBO_NONE);
            // Measured only while closed: once the box has opened, the current window is the popup
            // and the last item is no longer the box.
            if (!opened[frame])
                comboRect = lastItemRect();
            if (opened[frame]) {
                popupName[frame] = GImGui->CurrentWindow->Name;
                for (int i = 0; i < 3; ++i) {
                    if (ImGui_Selectable(items[i], i == selected, MORVO_SELECTABLE_NONE, zero)) {
                        selected = i;
                        picked[frame] = true;
                    }
                    if (i == 1)
                        secondRect = lastItemRect();
                }
                // Read while the popup is still being begun. Compared with the depth after
                // endCombo, it shows that the call took exactly this level off.
                beginDepth[frame] = GImGui->BeginPopupStack.Size;
                endCombo();
                // Both conditions are needed: the host is the current window again, and the stack
                // of popups being begun is empty.
                backInHost[frame] = GImGui->CurrentWindow == host && GImGui->BeginPopupStack.Size == 0;
            }
            ImGui_End();
        },
        update);
    EXPECT_FALSE(opened[2]);
    EXPECT_TRUE(opened[3]) << "opens when the click is released";
    // A search backwards from position 0 can match only at the start, so this tests the prefix and
    // leaves open the number that the GUI library appends.
    EXPECT_EQ(popupName[3].rfind("##Combo_", 0), 0u) << popupName[3];
    EXPECT_EQ(beginDepth[3], 1);
    EXPECT_TRUE(backInHost[3]);
    EXPECT_TRUE(backInHost[4]);
    EXPECT_TRUE(picked[6]);
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(opened[7]) << "picking an item closes the box";
}

INSTANTIATE_TEST_SUITE_P(BothExports, GuiComboEnd, ::testing::Values(ImGui_EndCombo, ImGui_EndPopup),
                         [](const ::testing::TestParamInfo<void (*)()>& info) {
                             // The names become part of the test names, so they have to be unique
                             // and made of letters and digits.
                             return info.param == ImGui_EndCombo ? std::string("EndCombo") : std::string("EndPopup");
                         });

// ---------------------------------------------------------------------------
// Clicks and typing reach the host's values

TEST_F(GuiTest, ClicksChangeTheHostsValues)
{
    // Measured in each frame and used by the next frame's update, so frame 1 has no click and only
    // supplies the positions.
    ImRect buttonRect, checkRect, sliderRect;
    std::map<int, bool> buttonPressed, leftClicked, rightClicked;
    bool checked = false;
    // Starts away from the expected 25, so the final value can come only from the click.
    float slider = 50.0f;
    const float buttonSize[2] = {120, 30};
    // Press and release: the button (2-3), the check box (4-5), the slider at
    // a quarter of its track (6-7).
    auto update = [&](int frame) {
        ImVec2 at(-FLT_MAX, -FLT_MAX);
        if (frame == 2 || frame == 3)
            at = buttonRect.GetCenter();
        if (frame == 4 || frame == 5)
            at = checkRect.GetCenter();
        if (frame == 6 || frame == 7) {
            // The grab's centre travels between the frame's edges inset by
            // the grab padding and half the grab.
            const float inset = 2.0f + GImGui->Style.GrabMinSize / 2;
            // For example, with a grab of 10 and a width of 400, the inset is 2 + 5 = 7 and the
            // grab's centre has 386 pixels to travel. A quarter of that is 96.5, so the mouse goes
            // to 103.5 pixels from the left edge.
            at = ImVec2(sliderRect.Min.x + inset + 0.25f * (sliderRect.GetWidth() - 2 * inset),
                        sliderRect.GetCenter().y);
        }
        setMouse(at, frame == 2 || frame == 4 || frame == 6);
    };
    run(
        8,
        [&](int frame) {
            beginHost();
            buttonPressed[frame] = ImGui_Button("Press", buttonSize);
            buttonRect = lastItemRect();
            // Asks about the last item, so both questions have to come directly after the button
            // and before the check box.
            leftClicked[frame] = ImGui_IsItemClicked(MORVO_GUI_MOUSE_LEFT);
            rightClicked[frame] = ImGui_IsItemClicked(MORVO_GUI_MOUSE_RIGHT);
            ImGui_CheckBox("Enabled", &checked);
            checkRect = lastItemRect();
            ImGui_PushItemWidth(400);
            ImGui_SliderFloat("##amount", &slider, 0.0f, 100.0f);
            sliderRect = lastItemRect();
            ImGui::PopItemWidth();
            ImGui_End();
        },
        update);
    EXPECT_TRUE(leftClicked[2]) << "clicked in the frame of the press";
    EXPECT_FALSE(rightClicked[2]);
    EXPECT_FALSE(buttonPressed[2]);
    EXPECT_TRUE(buttonPressed[3]) << "pressed when released over it";
    // A click toggles once, so true also shows that press and release together counted as one
    // click and not two.
    EXPECT_TRUE(checked);
    // On this track a pixel is worth a little over a quarter of a unit, so the tolerance is just
    // under two pixels.
    EXPECT_NEAR(slider, 25.0f, 0.5f) << "a linear slider puts a quarter of the track at a quarter of the range";
}

TEST_F(GuiTest, StepButtonsAddTheStepOrWithCtrlTheFastStep)
{
    float single = 1.0f;
    double precise = 1.0;
    int32_t whole = 1;
    // One rectangle for each case, indexed by the case number. A further case needs a longer
    // array.
    ImRect rects[3];
    // One input per run. The "+" button ends each input: a click at frames
    // 2-3, and one with Ctrl held at 4-5.
    struct Case {
        const char* what;
        std::function<void()> widget;
        // Reads the variable as a double, so one check serves all three types.
        std::function<double()> value;
        double afterStep, afterFastStep;
    };
    const std::vector<Case> cases = {
        {"InputFloat", [&] { ImGui_InputFloat("##f", &single, 0.25f, 10.0f, 2); }, [&] { return double(single); }, 1.25,
         11.25},
        {"InputDouble", [&] { ImGui_InputDouble("##d", &precise, 0.5, 20.0); }, [&] { return precise; }, 1.5, 21.5},
        {"InputInt", [&] { ImGui_InputInt("##i", &whole, 5, 100); }, [&] { return double(whole); }, 6, 106},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::map<int, double> values;
        run(
            6,
            [&](int frame) {
                beginHost();
                c.widget();
                rects[i] = lastItemRect();
                // Read after the widget has run, so the value already includes a step taken in
                // this frame. The releases fall in frames 3 and 5, the frames checked below.
                values[frame] = c.value();
                ImGui_End();
            },
            [&](int frame) {
                // Written in every frame, so Ctrl is let go again in frame 6. It is held for both
                // the press and the release of the second click.
                ImGui::GetIO().KeyCtrl = frame == 4 || frame == 5;
                // The step buttons are squares as high as the field.
                const float button = rects[i].GetHeight();
                // The label is hidden by "##", so nothing stands to the right of the "+" button
                // and it ends at the group's right edge. With a height of 20 its centre is 10
                // pixels in from that edge.
                const ImVec2 plus(rects[i].Max.x - button / 2, rects[i].GetCenter().y);
                setMouse(frame >= 2 && frame <= 5 ? plus : ImVec2(-FLT_MAX, -FLT_MAX), frame == 2 || frame == 4);
            });
        EXPECT_DOUBLE_EQ(values[3], c.afterStep) << c.what;
        EXPECT_DOUBLE_EQ(values[5], c.afterFastStep) << c.what;
    }
}

TEST_F(GuiTest, TypingEditsTheHostsBufferWithinItsCapacity)
{
    // Capacity 6 of a 16-byte array: the rest must stay untouched.
    char storage[16];
    // The filler marks bytes that nobody has written. Only the first byte is then cleared, so the
    // field starts as an empty string.
    std::memset(storage, 'X', sizeof storage);
    storage[0] = '\0';
    std::map<int, bool> changed, active;
    ImRect field;
    // A click into the field (frames 2-3), then text posted in frame 3.
    auto update = [&](int frame) {
        const bool clicking = frame == 2 || frame == 3;
        setMouse(clicking ? field.GetCenter() : ImVec2(-FLT_MAX, -FLT_MAX), frame == 2);
        // The click is finished by now and the field is active, so the text has a place to go when
        // the next frame handles the event.
        if (frame == 3) {
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            // SDL's text event holds 32 bytes, and this text needs 12 with its terminator.
            std::strcpy(text.text.text, "hello world");
            SDL_PushEvent(&text);
        }
    };
    run(
        6,
        [&](int frame) {
            beginHost();
            // The capacity counts the terminator: 6 leaves room for five characters, so "hello
            // world" is cut to "hello". Passing sizeof storage here would defeat the check of the
            // remaining bytes.
            changed[frame] = ImGui_InputText("##name", storage, 6, MORVO_INPUT_TEXT_NONE);
            active[frame] = ImGui_IsItemActive();
            // Measured after the active state was asked for; both concern the input field as the
            // last item.
            field = lastItemRect();
            ImGui_End();
        },
        update);
    EXPECT_STREQ(storage, "hello");
    for (size_t i = 6; i < sizeof storage; ++i)
        EXPECT_EQ(storage[i], 'X') << "byte " << i << " is past the capacity";
    EXPECT_TRUE(changed[4]) << "the text arrives in the frame after it was posted";
    EXPECT_TRUE(active[4]);
    EXPECT_FALSE(changed[5]);
}

// ---------------------------------------------------------------------------
// Key state

TEST_F(GuiTest, KeyStateFollowsTheWindowsKeyEvents)
{
    struct Seen {
        bool shift, ctrl, alt, super, a, b, negative, past, huge;
    };
    std::map<int, Seen> seen;
    // Each key event is posted in one frame's update and handled at the start
    // of the next frame.
    auto update = [&](int frame) {
        // The modifiers are set separately, because pushing an event into the queue does not
        // change SDL's modifier state. The pairs mix left and right keys and do not overlap, so
        // each modifier is seen once down and once up.
        SDL_Event key{};
        key.key.keysym.scancode = SDL_SCANCODE_A;
        if (frame == 1) {
            SDL_SetModState(SDL_Keymod(KMOD_LSHIFT | KMOD_RALT));
            key.type = SDL_KEYDOWN;
            SDL_PushEvent(&key);
        } else if (frame == 2) {
            SDL_SetModState(SDL_Keymod(KMOD_RCTRL | KMOD_LGUI));
            key.type = SDL_KEYUP;
            SDL_PushEvent(&key);
        }
    };
    run(
        3,
        [&](int frame) {
            // Fills Seen by position, so the calls must stay in the order of its members. The last
            // three ask for codes outside SDL's table: one below zero, 512 as the first past the
            // end, and the largest integer.
            seen[frame] = {ImGui_KeyShift(),
                           ImGui_KeyCtrl(),
                           ImGui_KeyAlt(),
                           ImGui_KeySuper(),
                           ImGui_IsKeyDown(SDL_SCANCODE_A),
                           ImGui_IsKeyDown(SDL_SCANCODE_B),
                           ImGui_IsKeyDown(-1),
                           ImGui_IsKeyDown(512),
                           ImGui_IsKeyDown(INT32_MAX)};
        },
        update);
    // The modifier state belongs to the whole process, so it is reset here to keep later tests
    // from starting with Ctrl held.
    SDL_SetModState(KMOD_NONE);

    // Frame 2 sees what was posted in frame 1, and frame 3 what was posted in frame 2.
    const Seen& down = seen[2];
    EXPECT_TRUE(down.shift);
    EXPECT_FALSE(down.ctrl);
    EXPECT_TRUE(down.alt);
    EXPECT_FALSE(down.super);
    EXPECT_TRUE(down.a);
    EXPECT_FALSE(down.b);
    const Seen& up = seen[3];
    EXPECT_FALSE(up.shift);
    EXPECT_TRUE(up.ctrl);
    EXPECT_FALSE(up.alt);
    EXPECT_TRUE(up.super);
    EXPECT_FALSE(up.a);
    for (const auto& [frame, s] : seen) {
        EXPECT_FALSE(s.negative) << "frame " << frame;
        EXPECT_FALSE(s.past) << "frame " << frame;
        EXPECT_FALSE(s.huge) << "frame " << frame;
    }
}

// ---------------------------------------------------------------------------
// Layout, sizes and style

TEST_F(GuiTest, SizesAndOffsetsReachTheLayout)
{
    // Measured and expected values under the same name. The expected ones are stored inside the
    // frame too, since some of them come from the style in use there.
    std::map<std::string, float> got, want;
    run(2, [&](int frame) {
        // Everything is measured in frame 2 alone. The other frames show an empty host window, so
        // the frame that follows the quit event cannot overwrite the results.
        if (frame != 2) {
            beginHost();
            ImGui_End();
            return;
        }
        beginHost();
        ImGuiWindow* window = GImGui->CurrentWindow;
        const ImGuiStyle& style = ImGui::GetStyle();

        const float buttonSize[2] = {120, 30};
        ImGui_Button("Sized", buttonSize);
        got["button width"] = lastItemRect().GetWidth();
        got["button height"] = lastItemRect().GetHeight();
        want["button width"] = 120;
        want["button height"] = 30;

        // An offset other than 0 counts from the window's left edge, whatever was drawn before.
        // With an offset a negative spacing counts as none, so the button starts exactly at 250.
        ImGui_SameLine(250, -1);
        ImGui_Button("Placed", buttonSize);
        got["same line offset"] = lastItemRect().Min.x - window->Pos.x;
        want["same line offset"] = 250;
        // Kept before the next button replaces the last item; the spacing is measured from here.
        const float placedRight = lastItemRect().Max.x;
        // An offset of 0 continues behind the previous item, at the given spacing in place of the
        // style's own.
        ImGui_SameLine(0, 17);
        ImGui_Button("Spaced", buttonSize);
        got["same line spacing"] = lastItemRect().Min.x - placedRight;
        want["same line spacing"] = 17;

        char text[64] = "notes";
        const float editSize[2] = {220, 80};
        ImGui_InputTextMultiline("##notes", text, sizeof text, editSize, MORVO_INPUT_TEXT_NONE);
        got["multiline width"] = lastItemRect().GetWidth();
        got["multiline height"] = lastItemRect().GetHeight();
        want["multiline width"] = 220;
        want["multiline height"] = 80;

        const float rowSize[2] = {150, 25};
        // The advance is measured from the cursor and not from the item's rectangle, because the
        // GUI library widens a selectable's rectangle by the item spacing. The cursor moves by the
        // height asked for and one spacing.
        const float before = window->DC.CursorPos.y;
        ImGui_Selectable("Row", false, MORVO_SELECTABLE_NONE, rowSize);
        got["selectable advance"] = window->DC.CursorPos.y - before;
        want["selectable advance"] = 25 + style.ItemSpacing.y;

        float value = 0;
        ImGui_PushItemWidth(150);
        // The hidden label matters: a visible one would be part of the item's rectangle and make
        // it wider than 150.
        ImGui_InputFloat("##narrow", &value, 0, 0, 2);
        ImGui::PopItemWidth();
        got["item width"] = lastItemRect().GetWidth();
        want["item width"] = 150;

        const float left = window->DC.CursorPos.x;
        // A width of 0 stands for the style's indent, and indents add up. If the style's were 21,
        // the cursor would be at 21 and then, after the next call, at 51.
        ImGui_Indent(0);
        got["indent 0"] = window->DC.CursorPos.x - left;
        want["indent 0"] = style.IndentSpacing;
        ImGui_Indent(30);
        got["indent 30"] = window->DC.CursorPos.x - left;
        want["indent 30"] = style.IndentSpacing + 30;
        // Each indent is taken back with the same argument, so the lines that follow start at the
        // old margin again.
        ImGui_Unindent(30);
        ImGui_Unindent(0);
        got["unindented"] = window->DC.CursorPos.x - left;
        want["unindented"] = 0;

        // Taken before the alignment, which moves the next text down within the line by the frame
        // padding. The text's top is compared with this point.
        const float lineStart = window->DC.CursorPos.y;
        ImGui_AlignTextToFramePadding();
        ImGui_Text("aligned");
        got["aligned text top"] = lastItemRect().Min.y - lineStart;
        want["aligned text top"] = style.FramePadding.y;

        got["font size"] = ImGui_GetFontSize();
        want["font size"] = 14;  // the engine's font
        got["tree label spacing"] = ImGui_GetTreeNodeToLabelSpacing();
        want["tree label spacing"] = 14 + style.FramePadding.x * 2;
        ImGui_End();
    });
    for (const auto& [name, value] : want)
        EXPECT_FLOAT_EQ(got[name], value) << name;
}

TEST_F(GuiTest, TreesAndHeadersFollowTheirFlags)
{
    std::map<std::string, bool> shown;
    std::map<std::string, int> idDepth;
    run(2, [&](int) {
        beginHost();
        ImGuiWindow* window = GImGui->CurrentWindow;
        // The depth before any node, so the checks do not depend on how many ids the window itself
        // has pushed.
        const int depth = window->IDStack.Size;
        shown["closed node"] = ImGui_TreeNode("Closed");
        // An open node pushes an id that ImGui_TreePop takes off, and a closed one pushes nothing.
        // Popping after a closed node would unbalance the stack.
        if (shown["closed node"])
            ImGui_TreePop();
        shown["default open"] = ImGui_TreeNodeEx("Open", MORVO_TREE_NODE_DEFAULT_OPEN);
        if (shown["default open"]) {
            idDepth["inside"] = window->IDStack.Size - depth;
            ImGui_TreePop();
        }
        idDepth["after pop"] = window->IDStack.Size - depth;

        // A header whose visible flag is false is skipped and reports false, even though its flags
        // would have it open.
        bool visible = false;
        shown["hidden header"] = ImGui_CollapsingHeader("Hidden", &visible, MORVO_TREE_NODE_DEFAULT_OPEN);
        visible = true;
        shown["open header"] = ImGui_CollapsingHeader("Shown", &visible, MORVO_TREE_NODE_DEFAULT_OPEN);
        shown["closed header"] = ImGui_CollapsingHeader("Plain", nullptr, MORVO_TREE_NODE_NONE);
        ImGui_End();
    });
    EXPECT_FALSE(shown["closed node"]);
    EXPECT_TRUE(shown["default open"]);
    EXPECT_EQ(idDepth["inside"], 1);
    EXPECT_EQ(idDepth["after pop"], 0);
    EXPECT_FALSE(shown["hidden header"]);
    EXPECT_TRUE(shown["open header"]);
    EXPECT_FALSE(shown["closed header"]);
}

// Hosts number style variables as the GUI library's version 1.69 did. The
// tables keep those numbers themselves (the MorvoStyleVar values), so that a
// renumbering of the interface shows here.
TEST_F(GuiTest, StyleVariablesAreNumberedAsHostsKnowThem)
{
    struct FloatVar {
        int32_t index;
        const char* name;
        // A pointer to the member, so one loop can read each variable from the live style.
        float ImGuiStyle::*member;
    };
    struct Vec2Var {
        int32_t index;
        const char* name;
        ImVec2 ImGuiStyle::*member;
    };
    // Together with the two-component table below, this covers the numbers 0 to 22, each exactly
    // once.
    const FloatVar floats[] = {
        {0, "Alpha", &ImGuiStyle::Alpha},
        {2, "WindowRounding", &ImGuiStyle::WindowRounding},
        {3, "WindowBorderSize", &ImGuiStyle::WindowBorderSize},
        {6, "ChildRounding", &ImGuiStyle::ChildRounding},
        {7, "ChildBorderSize", &ImGuiStyle::ChildBorderSize},
        {8, "PopupRounding", &ImGuiStyle::PopupRounding},
        {9, "PopupBorderSize", &ImGuiStyle::PopupBorderSize},
        {11, "FrameRounding", &ImGuiStyle::FrameRounding},
        {12, "FrameBorderSize", &ImGuiStyle::FrameBorderSize},
        {15, "IndentSpacing", &ImGuiStyle::IndentSpacing},
        {16, "ScrollbarSize", &ImGuiStyle::ScrollbarSize},
        {17, "ScrollbarRounding", &ImGuiStyle::ScrollbarRounding},
        {18, "GrabMinSize", &ImGuiStyle::GrabMinSize},
        {19, "GrabRounding", &ImGuiStyle::GrabRounding},
        {20, "TabRounding", &ImGuiStyle::TabRounding},
    };
    const Vec2Var vec2s[] = {
        {1, "WindowPadding", &ImGuiStyle::WindowPadding},
        {4, "WindowMinSize", &ImGuiStyle::WindowMinSize},
        {5, "WindowTitleAlign", &ImGuiStyle::WindowTitleAlign},
        {10, "FramePadding", &ImGuiStyle::FramePadding},
        {13, "ItemSpacing", &ImGuiStyle::ItemSpacing},
        {14, "ItemInnerSpacing", &ImGuiStyle::ItemInnerSpacing},
        {21, "ButtonTextAlign", &ImGuiStyle::ButtonTextAlign},
        {22, "SelectableTextAlign", &ImGuiStyle::SelectableTextAlign},
    };
    std::map<std::string, float> pushedFloat, restoredFloat, expectedRestored;
    std::map<std::string, ImVec2> pushedVec2;
    bool twoRestored = false;
    run(2, [&](int) {
        beginHost();
        ImGuiStyle& style = ImGui::GetStyle();
        for (const FloatVar& v : floats) {
            // Read before the push, as the value that the pop has to bring back.
            expectedRestored[v.name] = style.*v.member;
            ImGui_PushStyleVarFloat(v.index, 0.75f);
            pushedFloat[v.name] = style.*v.member;
            // Popped at once, so each variable is tried by itself and the style is back to normal
            // for the next one and for the rest of the frame.
            ImGui_PopStyleVar(1);
            restoredFloat[v.name] = style.*v.member;
        }
        for (const Vec2Var& v : vec2s) {
            // The two components differ, so exchanged or repeated ones would be noticed.
            const float value[2] = {3.5f, 1.25f};
            ImGui_PushStyleVarVec2(v.index, value);
            pushedVec2[v.name] = style.*v.member;
            ImGui_PopStyleVar(1);
        }
        const float rounding = style.FrameRounding;
        const ImVec2 padding = style.FramePadding;
        const float value[2] = {9, 9};
        // One float and one two-component variable, taken back by a single call: both kinds share
        // one stack.
        ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_FRAME_ROUNDING, 5.0f);
        ImGui_PushStyleVarVec2(MORVO_STYLE_VAR_FRAME_PADDING, value);
        ImGui_PopStyleVar(2);
        // Exact comparison is right here, since a pop puts back the saved value without any
        // arithmetic.
        twoRestored =
            style.FrameRounding == rounding && style.FramePadding.x == padding.x && style.FramePadding.y == padding.y;
        ImGui_End();
    });
    for (const FloatVar& v : floats) {
        EXPECT_FLOAT_EQ(pushedFloat[v.name], 0.75f) << v.name;
        EXPECT_FLOAT_EQ(restoredFloat[v.name], expectedRestored[v.name]) << v.name;
    }
    for (const Vec2Var& v : vec2s) {
        EXPECT_FLOAT_EQ(pushedVec2[v.name].x, 3.5f) << v.name;
        EXPECT_FLOAT_EQ(pushedVec2[v.name].y, 1.25f) << v.name;
    }
    EXPECT_TRUE(twoRestored) << "PopStyleVar(2) pops both";
}

// The old numbers end at 22, so 23 is the first one past the end. ImGuiStyleVar_COUNT is no
// variable itself and serves as the answer for an unknown number.
TEST(GuiStyleVars, IndicesOutsideTheOldNumberingStayUnknown)
{
    for (int32_t index : {-1, 23, 24, 1000})
        EXPECT_EQ(morvo::imgui186::styleVarFrom169(index), ImGuiStyleVar_COUNT) << index;
}

// ---------------------------------------------------------------------------
// Long texts

namespace {

// Appends whole pieces, so the result may be longer than asked for by less than one piece: 28
// bytes repeated up to 100000 make 3572 pieces and 100016 bytes. A multi-byte glyph is never cut.
// The piece must not be empty, or the loop would not end.
std::string repeated(const std::string& piece, size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

}  // namespace

// A wrapped text longer than one vertex offset can hold draws, and what the
// window shows of it is exactly what the GUI library draws of its beginning.
TEST_F(GuiTest, LongWrappedTextsDrawAsTheirBeginningDoes)
{
    // A glyph takes four vertices, so 16500 of them need 66000, more than the 65536 that a 16-bit
    // index can reach from one offset.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"16500 glyphs without a blank", std::string(16500, 'x')},
        {"100 KB of words", repeated("lorem ipsum dolor sit amet, ", 100000)},
        // Paragraphs that wrap, a line that ends at the window's edge, blank
        // lines.
        {"100 KB of paragraphs",
         repeated("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod "
                  "tempor incididunt ut labore et dolore magna aliqua\ntempor\n\n"
                  "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                  "\n  indented\n",
                  100000)},
        {"50 KB of two-byte glyphs", repeated("\xc3\xa9\xc3\xa8 ", 50000)},
    };
    Engine_CreateGameWorkspace(engine, morvo_test::makeCamera(engine, {0, 0, 5}, {0, 0, 0}));
    // Draws the text in the host window and returns the window's area of the picture: 500 rows of
    // 500 pixels at four bytes, a million bytes. Window and background are the same for each call,
    // so two results differ only by what is visible of the text.
    auto shown = [&](const std::string& text) {
        run(2, [&](int) {
            ImGui::SetNextWindowPos(kHostPos);
            ImGui::SetNextWindowSize(kHostSize);
            ImGui::SetNextWindowBgAlpha(1.0f);
            // No scroll bar: its grab would show the length of the text.
            ImGui_Begin("Host", nullptr, kFixedWindow | MORVO_WINDOW_NO_SCROLLBAR);
            // Passed through "%s", so that a percent sign in a text would not be read as a format.
            ImGui_TextWrapped("%s", text.c_str());
            ImGui_End();
        });
        const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);
        std::vector<uint8_t> out;
        for (uint32_t y = 0; y < kHostSize.y; ++y) {
            const uint8_t* row = pixels.at(uint32_t(kHostPos.x), uint32_t(kHostPos.y) + y);
            out.insert(out.end(), row, row + size_t(kHostSize.x) * 4);
        }
        return out;
    };
    // The picture without text, needed to tell a drawn text from two runs that both drew nothing.
    const std::vector<uint8_t> empty = shown("");
    for (const Case& c : cases) {
        const std::vector<uint8_t> whole = shown(c.text);
        // More than the window holds, and short enough for the GUI library.
        const std::vector<uint8_t> beginning = shown(c.text.substr(0, 6000));
        EXPECT_TRUE(whole == beginning) << c.what;
        EXPECT_FALSE(whole == empty) << c.what << ": nothing drawn";
    }
}

// Scrolled to its end, a long text still draws, and the GUI library's log of
// it holds all of it.
TEST_F(GuiTest, LongWrappedTextDrawsScrolledAndLogsWhole)
{
    const std::string text = repeated("lorem ipsum dolor sit amet, ", 100000);
    std::string logged;
    float scroll = 0, scrollMax = 0;
    // From frame 2 on the window has its scroll bar, and the text its width.
    run(4, [&](int frame) {
        beginHost();
        // The new scroll position takes effect when the window is next begun, so frame 4 is the
        // first one drawn at the end of the text.
        if (frame == 3)
            ImGui::SetScrollY(ImGui::GetScrollMaxY());
        // Logged in this frame alone, when most of the text lies above the visible part. The log
        // is complete only if the clipped lines are passed to it as well.
        if (frame == 4)
            logged = renderedText([&] { ImGui_TextWrapped("%s", text.c_str()); });
        else
            ImGui_TextWrapped("%s", text.c_str());
        scroll = ImGui::GetScrollY();
        scrollMax = ImGui::GetScrollMaxY();
        ImGui_End();
    });
    EXPECT_GT(scroll, 0.0f);
    EXPECT_EQ(scroll, scrollMax);
    // The text ends with a blank, which renderedText trims off, so the expected side is trimmed
    // too.
    EXPECT_EQ(logged, trimmed(text));
}

// Many texts in one window go past 65536 vertices: the back end draws them
// from several vertex offsets.
TEST_F(GuiTest, DrawListsPastSixteenBitIndicesUseVertexOffsets)
{
    // A precondition: the GUI library starts a new vertex offset only for a back end that declares
    // this ability.
    EXPECT_TRUE(ImGui::GetIO().BackendFlags & ImGuiBackendFlags_RendererHasVtxOffset);
    // One text stays below the limit, at 12000 glyphs and 48000 vertices. It is their sum in the
    // window's draw list that goes past it.
    const std::string text(12000, 'x');
    int vertices = 0;
    bool offsets = false;
    run(2, [&](int) {
        beginHost();
        // On top of each other: each is seen, so each is drawn.
        for (int i = 0; i < 8; ++i) {
            // Puts the cursor back to the same place; otherwise each text would start below the
            // one before and soon be outside the window.
            ImGui::SetCursorPos(ImVec2(8, 30));
            ImGui_TextWrapped("%s", text.c_str());
        }
        ImGui_End();
    });
    // The draw data of the last frame stays valid until a new frame begins, so it can be read
    // after the loop.
    const ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    for (int l = 0; l < data->CmdListsCount; ++l) {
        // The largest list counts and not the sum, because the limit of 16-bit indices applies to
        // each draw list by itself.
        vertices = std::max(vertices, data->CmdLists[l]->VtxBuffer.Size);
        for (const ImDrawCmd& cmd : data->CmdLists[l]->CmdBuffer)
            offsets = offsets || cmd.VtxOffset > 0;
    }
    EXPECT_GT(vertices, 1 << 16);
    EXPECT_TRUE(offsets);
}

// ---------------------------------------------------------------------------
// Which copy of the GUI library runs

// The library carries the GUI library it was compiled against: a GUI symbol
// left undefined would bind at run time to whichever copy the process has
// loaded first (OGRE's overlay library holds one).
TEST(GuiLibraryCopy, NoGuiSymbolIsLeftToBindAtRunTime)
{
    // Lists the dynamic symbols that the library expects from elsewhere, with C++ names written
    // out. The quotes keep a path with blanks in one piece.
    const std::string command = "nm -D --undefined-only -C '" + std::string(MORVO_LIBRARY_PATH) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> undefined;
    int symbols = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        ++symbols;
        // A line such as "                 U ImGui::NewFrame()" has the type letter U before the
        // name: the search finds the U, skips it and the blanks, and stops at "ImGui::NewFrame()".
        // A line without a U gives npos and is passed over.
        const std::string text(line);
        // GImGui, ImGui::*, ImDrawList::*, ImFont*::*, ImGuiIO::*, ...
        const size_t name = text.find_first_not_of(" U", text.find('U'));
        // "Im" covers the namespace and the library's types; the global context pointer starts
        // with a G and needs its own test.
        if (name != std::string::npos && (text.compare(name, 2, "Im") == 0 || text.compare(name, 6, "GImGui") == 0))
            undefined.push_back(text.substr(name));
    }
    // Starting the pipe succeeds even if the shell cannot find nm or nm cannot read the file. Such
    // a failure shows only in this exit status.
    EXPECT_EQ(pclose(pipe), 0);
    // An empty listing would satisfy the check below without having examined anything.
    EXPECT_GT(symbols, 0) << "nm listed nothing";
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(undefined.empty()) << undefined.size() << " undefined, first: " << undefined.front();
}
