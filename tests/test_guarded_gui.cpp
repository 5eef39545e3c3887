// The guarded GUI entries' checks, driven from inside a real engine's GUI
// callback: each call the GUI library would end the process on reaches the
// caller as `failed` with its kind and a message, the call does nothing, and
// the frame and the loop carry on. Calls the GUI library takes pass as they
// are.
#include "harness.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <SDL2/SDL.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using morvo_test::EngineTest;

namespace {

// Failures of the calls around the one under test (they must not fail).
int32_t setupFailed = 0;
// Bodies pass S to the calls that prepare or close a case and their own `f` to the call under
// test, so a failed setup is reported apart from the expected refusal. At namespace scope it can
// be used by lambdas that capture nothing.
int32_t* const S = &setupFailed;

// One frame's worth of GUI calls with the outcome expected of them. The body must close whatever
// it opens, because runCase compares the stack depths before and after it.
struct Case {
    const char* name;
    std::function<void(int32_t* failed)> body;  // from the frame's root back to it
    int32_t kind;                               // MORVO_ERROR_NONE: the call is taken
    // Read when `kind` is an error; the cases that expect success leave it empty.
    const char* message = "";                   // a fragment of the description
};

// Keeps the test windows out of ImGui's saved settings, so a stored position or collapsed state
// cannot change what Begin returns.
constexpr int32_t kWindow = MORVO_WINDOW_NO_SAVED_SETTINGS;

// Call it inside the same window and at the same tree level as the BeginCombo that follows. GetID
// hashes the label with the current id stack, so a call made elsewhere would open a popup under a
// different id and BeginCombo would return false.
void openCombo(const char* label)
{
    // The combo box's popup is opened the way a click opens it.
    ImGui::OpenPopupEx(ImHashStr("##ComboPopup", 0, ImGui::GetID(label)));
}

// Fixture that turns a list of cases into frames of one engine run. The update callback advances
// `frame`, and the GUI callback then runs the case with that number. Both callbacks capture
// nothing and reach the fixture through the static `current`. The counter `ran` is not reset
// between runs, so a test calls runCases once.
class GuardedGui : public EngineTest {
protected:
    // Runs one case per frame inside the GUI callback.
    void runCases(const std::vector<Case>& cases)
    {
        current = this;
        // A pointer is enough: the caller's vector, and the locals its lambdas capture by
        // reference, outlive Engine_Run, which returns before runCases does.
        this->cases = &cases;
        frame = 0;
        Engine_SetOnUpdateCallback(engine, [](float) {
            // With 3 cases the quit event is pushed in the update of frame 3, whose GUI callback
            // still runs the last case. Testing for equality pushes it once, even if a further
            // frame passes before the loop sees the event.
            if (++current->frame == static_cast<int>(current->cases->size())) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        Engine_SetOnUpdateGUICallback(engine, [] { current->runCase(); });
        ASSERT_EQ(Engine_Run(engine), 0);
        // Catches a loop that stopped early. Without this check, cases that never got their frame
        // would pass unnoticed.
        EXPECT_EQ(ran, static_cast<int>(cases.size()));
        // The callbacks go before `current` is cleared, since both dereference it.
        Engine_SetOnUpdateCallback(engine, nullptr);
        Engine_SetOnUpdateGUICallback(engine, nullptr);
        current = nullptr;
    }

private:
    // Runs the case of the current frame and checks four things: the setup calls passed, the
    // tested call gave the expected kind and message, the stacks are as deep as before, and a
    // further draw call is taken.
    void runCase()
    {
        // Frames outside 1 to the number of cases have nothing to run: a GUI callback before the
        // first update sees 0, and with 3 cases the frame that drains the quit event sees 4.
        if (frame < 1 || frame > static_cast<int>(cases->size()))
            return;
        const Case& c = (*cases)[frame - 1];
        SCOPED_TRACE(c.name);
        // Counted before the body, so a case whose ASSERT returns early from its lambda still
        // counts as run.
        ++ran;
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        // The depths are compared with what the frame started with, not with zero, because ImGui
        // keeps a window of its own on the stack during a frame.
        const int windows = g.CurrentWindowStack.Size, styleVars = g.StyleVarStack.Size;
        setupFailed = 0;
        int32_t failed = 0;
        c.body(&failed);
        EXPECT_EQ(setupFailed, 0);
        // `failed` starts at 0, so for a case expecting MORVO_ERROR_NONE this shows that no call
        // left an error in it.
        EXPECT_EQ(failed, c.kind);
        if (c.kind != MORVO_ERROR_NONE) {
            MorvoError error{};
            // Read after the whole body, including the closing calls that succeed after the
            // refusal. The check therefore also relies on a successful call leaving the last error
            // in place.
            EXPECT_EQ(Guarded_GetLastError(&error), c.kind);
            EXPECT_NE(std::string(error.description).find(c.message), std::string::npos) << error.description;
        }
        // The refused call did nothing: the case's own calls left the frame
        // as it found it, and the frame takes more.
        EXPECT_EQ(g.CurrentWindowStack.Size, windows);
        EXPECT_EQ(g.StyleVarStack.Size, styleVars);
        // A separate flag, so that this extra call cannot blur the result of the case.
        int32_t after = 0;
        Guarded_ImGui_Text("%s", "still drawing", &after);
        EXPECT_EQ(after, 0);
    }

    // The running fixture, set for the length of runCases and null otherwise, as the callbacks
    // have no argument to carry it.
    static GuardedGui* current;
    const std::vector<Case>* cases = nullptr;
    int frame = 0;
    int ran = 0;
};

GuardedGui* GuardedGui::current = nullptr;

}  // namespace

// ImGui hashes a label on top of the id of its parent, and hashing an empty string gives back that
// parent id. At the root of a window the widget would thus share the window's own id, which ImGui
// asserts against. The refused cases come first, then labels that look similar but do yield an id
// of their own.
TEST_F(GuardedGui, EmptyIdsAreRefused)
{
    float value = 0, values[3] = {};
    double number = 0;
    int32_t integer = 0;
    bool flag = false;
    char text[16] = "";
    // As a size, zero on both axes lets the GUI library choose the widget's dimensions.
    const float zero[2] = {0, 0};
    // A widget taking its id from an empty label at the root of a window.
    auto inWindow = [](std::function<void(int32_t*)> call) {
        // `call` is captured by copy because the returned function outlives this helper. The
        // window's Begin and End report to S, and an ASSERT inside `call` returns from `call`
        // alone, so the End below it still runs.
        return [call](int32_t* failed) {
            Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
            call(failed);
            Guarded_ImGui_End(S);
        };
    };
    const char* const idMessage = "has no id";
    // The lambdas take the widgets' values by reference. Where a case wraps the call in
    // EXPECT_FALSE, it also fixes that a refused call returns false, so a caller that ignores
    // `failed` does not enter the branch for an open window or a pressed button.
    const std::vector<Case> cases = {
        {"Begin, empty name", [](int32_t* f) { EXPECT_FALSE(Guarded_ImGui_Begin("", nullptr, kWindow, f)); },
         MORVO_ERROR_GUI_EMPTY_ID, "ImGui_Begin: a window needs a name"},
        {"Begin, null name", [](int32_t* f) { Guarded_ImGui_Begin(nullptr, nullptr, kWindow, f); },
         MORVO_ERROR_GUI_EMPTY_ID, "a window needs a name"},
        {"BeginPopupModal, empty name", inWindow([](int32_t* f) { Guarded_ImGui_BeginPopupModal("", kWindow, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, "ImGui_BeginPopupModal: a window needs a name"},
        {"Button", inWindow([&](int32_t* f) { EXPECT_FALSE(Guarded_ImGui_Button("", zero, f)); }),
         MORVO_ERROR_GUI_EMPTY_ID, "ImGui_Button: an empty label at the root of a window has no id"},
        {"Button, null label", inWindow([&](int32_t* f) { Guarded_ImGui_Button(nullptr, zero, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, "a null label"},
        {"TreeNode (an unnamed scene node)", inWindow([](int32_t* f) { EXPECT_FALSE(Guarded_ImGui_TreeNode("", f)); }),
         MORVO_ERROR_GUI_EMPTY_ID, "ImGui_TreeNode: an empty label"},
        {"TreeNodeEx", inWindow([](int32_t* f) { Guarded_ImGui_TreeNodeEx("", MORVO_TREE_NODE_DEFAULT_OPEN, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"CollapsingHeader", inWindow([](int32_t* f) { Guarded_ImGui_CollapsingHeader("", nullptr, 0, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"Selectable", inWindow([&](int32_t* f) { Guarded_ImGui_Selectable("", false, 0, zero, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"BeginCombo", inWindow([](int32_t* f) { Guarded_ImGui_BeginCombo("", "preview", 0, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"CheckBox", inWindow([&](int32_t* f) { Guarded_ImGui_CheckBox("", &flag, f); }), MORVO_ERROR_GUI_EMPTY_ID,
         idMessage},
        {"InputText", inWindow([&](int32_t* f) { Guarded_ImGui_InputText("", text, sizeof text, 0, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"InputTextMultiline",
         inWindow([&](int32_t* f) { Guarded_ImGui_InputTextMultiline("", text, sizeof text, zero, 0, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"InputFloat", inWindow([&](int32_t* f) { Guarded_ImGui_InputFloat("", &value, 1, 10, 2, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"InputDouble", inWindow([&](int32_t* f) { Guarded_ImGui_InputDouble("", &number, 0, 0, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"InputInt", inWindow([&](int32_t* f) { Guarded_ImGui_InputInt("", &integer, 1, 10, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"SliderFloat", inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat("", &value, 0, 1, f); }),
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},
        {"Button in the frame's own window", [&](int32_t* f) { Guarded_ImGui_Button("", zero, f); },
         MORVO_ERROR_GUI_EMPTY_ID, idMessage},

        // What the GUI library takes.
        {"Button ##id", inWindow([&](int32_t* f) { Guarded_ImGui_Button("##id", zero, f); }), MORVO_ERROR_NONE},
        {"Begin ##name",
         [](int32_t* f) {
             // The name is not empty even though its visible title is: the text after ## takes
             // part in the id and is not shown.
             Guarded_ImGui_Begin("##unnamed", nullptr, kWindow, f);
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_NONE},
        {"empty label inside a tree node", inWindow([&](int32_t* f) {
             // The open node pushes its id, so the empty labels below hash to the node's id
             // instead of the window's. That is why the same call refused at the root is taken
             // here.
             Guarded_ImGui_TreeNodeEx("parent", MORVO_TREE_NODE_DEFAULT_OPEN, S);
             Guarded_ImGui_Button("", zero, f);
             // TreeNode pushes a level just when it returns true, so the pop has to depend on the
             // result.
             if (Guarded_ImGui_TreeNode("", f))
                 Guarded_ImGui_TreePop(f);
             Guarded_ImGui_TreePop(S);
         }),
         MORVO_ERROR_NONE},
        {"vector inputs (their label is not their id)", inWindow([&](int32_t* f) {
             // These widgets push their label as a scope and tell their fields apart by index, so
             // the fields have ids even when the label is empty. InputFloat3 uses the three values
             // and SliderFloat2 the first two.
             Guarded_ImGui_InputFloat3("", values, 2, f);
             Guarded_ImGui_SliderFloat2("", values, 0, 1, f);
         }),
         MORVO_ERROR_NONE},
        {"Text with an empty string", inWindow([](int32_t* f) { Guarded_ImGui_Text("%s", "", f); }), MORVO_ERROR_NONE},
    };
    runCases(cases);
}

// After each refusal within an open window, the body closes what is really open through S. Those
// calls can pass only if the refused End or Pop removed nothing, so the closing lines are part of
// the check and must keep the order innermost first.
TEST_F(GuardedGui, EndsAndPopsWithoutTheirBeginOrPushAreRefused)
{
    const float zero[2] = {0, 0};
    const std::vector<Case> cases = {
        {"End without Begin", [](int32_t* f) { Guarded_ImGui_End(f); }, MORVO_ERROR_GUI_UNBALANCED,
         "ImGui_End: no window is open"},
        {"End after Begin and End",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             Guarded_ImGui_End(S);
             // The window opened by this case is already gone. What remains on the stack is the
             // frame's own window, which callers may not end.
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_GUI_UNBALANCED, "no window is open"},
        {"End with a tree node open",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             // The node must be open for the case to mean anything: a closed node pushes no level,
             // and the End below would be accepted.
             ASSERT_TRUE(Guarded_ImGui_TreeNodeEx("open", MORVO_TREE_NODE_DEFAULT_OPEN, S));
             Guarded_ImGui_End(f);
             // The node survived the refused End, so it is popped first, after which the same End
             // is taken.
             Guarded_ImGui_TreePop(S);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "ImGui_End: 1 tree node(s) opened in this window are still open"},
        {"End with a style variable pushed inside",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             // Pushed after Begin, so at End the style stack is one deeper than it was when the
             // window began.
             Guarded_ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_ALPHA, 0.5f, S);
             Guarded_ImGui_End(f);
             Guarded_ImGui_PopStyleVar(1, S);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "style variable(s) pushed in this window are still pushed"},
        {"End of an open combo box",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             // Comes after Begin because the combo box's id depends on the window it lies in.
             openCombo("combo");
             ASSERT_TRUE(Guarded_ImGui_BeginCombo("combo", "preview", 0, S));
             Guarded_ImGui_End(f);
             // Closes the popup as well as ending it, so that it does not stay open into the
             // frames of later cases that use the same window and label.
             Guarded_ImGui_CloseCurrentPopup(S);
             Guarded_ImGui_EndCombo(S);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "the innermost open window is a popup or combo box"},
        {"EndCombo after BeginCombo returned false",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             // This label is never opened, so BeginCombo returns false and puts no window on the
             // stack for EndCombo to remove.
             ASSERT_FALSE(Guarded_ImGui_BeginCombo("closed combo", "preview", 0, S));
             Guarded_ImGui_EndCombo(f);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "ImGui_EndCombo: no popup or combo box is the innermost open window"},
        {"EndPopup without a popup", [](int32_t* f) { Guarded_ImGui_EndPopup(f); }, MORVO_ERROR_GUI_UNBALANCED,
         "ImGui_EndPopup: no popup"},
        {"EndPopup with a window begun inside the modal",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             // OpenPopup and BeginPopupModal run at the same level of the same window, so both
             // work out the same popup id and the modal begins in this very frame.
             Guarded_ImGui_OpenPopup("modal", S);
             ASSERT_TRUE(Guarded_ImGui_BeginPopupModal("modal", kWindow, S));
             // Puts an ordinary window on top of the modal. EndPopup looks at the innermost
             // window, finds no popup there and is refused until Inner has been ended.
             Guarded_ImGui_Begin("Inner", nullptr, kWindow, S);
             Guarded_ImGui_EndPopup(f);
             Guarded_ImGui_End(S);
             Guarded_ImGui_CloseCurrentPopup(S);
             Guarded_ImGui_EndPopup(S);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "no popup or combo box is the innermost open window"},
        {"TreePop without TreeNode",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             Guarded_ImGui_TreePop(f);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "ImGui_TreePop: no tree node of the current window is open"},
        {"TreePop after a closed TreeNode",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             // Without the default-open flag a node seen for the first time is closed, so no level
             // is pushed and there is nothing to pop.
             ASSERT_FALSE(Guarded_ImGui_TreeNode("closed", S));
             Guarded_ImGui_TreePop(f);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "no tree node"},
        {"TreePop of the outer window's node from an inner window",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
             ASSERT_TRUE(Guarded_ImGui_TreeNodeEx("open", MORVO_TREE_NODE_DEFAULT_OPEN, S));
             // Tree levels are counted per window: Guarded has one open node, Inner has none. The
             // pop is refused inside Inner and taken once Guarded is current again.
             Guarded_ImGui_Begin("Inner", nullptr, kWindow, S);
             Guarded_ImGui_TreePop(f);
             Guarded_ImGui_End(S);
             Guarded_ImGui_TreePop(S);
             Guarded_ImGui_End(S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "no tree node"},
        {"PopStyleVar with nothing pushed", [](int32_t* f) { Guarded_ImGui_PopStyleVar(1, f); },
         MORVO_ERROR_GUI_UNBALANCED, "ImGui_PopStyleVar: pops 1 style variable(s), 0 pushed"},
        {"PopStyleVar of more than pushed",
         [](int32_t* f) {
             Guarded_ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_ALPHA, 0.5f, S);
             // Two are asked for and one is pushed. The request is refused whole instead of
             // popping the one, which the next line confirms by popping it.
             Guarded_ImGui_PopStyleVar(2, f);
             Guarded_ImGui_PopStyleVar(1, S);
         },
         MORVO_ERROR_GUI_UNBALANCED, "pops 2 style variable(s), 1 pushed"},

        // Style variables and text formats the GUI library cannot take.
        {"PushStyleVarFloat on a two-float variable",
         [](int32_t* f) { Guarded_ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_WINDOW_PADDING, 1, f); }, MORVO_ERROR_STD,
         "takes two floats: use ImGui_PushStyleVarVec2"},
        {"PushStyleVarVec2 on a float variable",
         [&](int32_t* f) { Guarded_ImGui_PushStyleVarVec2(MORVO_STYLE_VAR_ALPHA, zero, f); }, MORVO_ERROR_STD,
         "takes one float"},
        {"PushStyleVarFloat past the variables",
         [](int32_t* f) { Guarded_ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_COUNT, 1, f); }, MORVO_ERROR_OUT_OF_RANGE,
         "style variable 23 is not one of MorvoStyleVar"},
        {"Text naming an integer", [](int32_t* f) { Guarded_ImGui_Text("%d", "text", f); }, MORVO_ERROR_STD,
         "may name only its one string argument"},
        {"Text of a null string", [](int32_t* f) { Guarded_ImGui_TextWrapped("%s", nullptr, f); }, MORVO_ERROR_STD,
         "the string is null"},
        {"TextWrapped naming the string twice", [](int32_t* f) { Guarded_ImGui_TextWrapped("%s %s", "text", f); },
         MORVO_ERROR_STD, "may name only its one string argument"},

        // What the GUI library takes.
        {"style pushed, window begun, style popped, window ended",
         [](int32_t* f) {
             // The style stack may be shallower at End than at Begin: it is 1 deep when the window
             // begins and 0 when it ends. The refused case above is the reverse, 0 at Begin and 1
             // at End.
             Guarded_ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_ALPHA, 0.5f, f);
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, f);
             Guarded_ImGui_PopStyleVar(1, f);
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_NONE},
        {"a combo box begun true and ended",
         [&](int32_t* f) {
             // Here every call reports to `f`, since the sequence as a whole is what has to be
             // accepted.
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, f);
             openCombo("combo");
             ASSERT_TRUE(Guarded_ImGui_BeginCombo("combo", "preview", 0, f));
             Guarded_ImGui_Selectable("item", true, 0, zero, f);
             Guarded_ImGui_CloseCurrentPopup(f);
             Guarded_ImGui_EndCombo(f);
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_NONE},
        {"a modal closed and ended",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, f);
             Guarded_ImGui_OpenPopup("modal", f);
             ASSERT_TRUE(Guarded_ImGui_BeginPopupModal("modal", kWindow, f));
             Guarded_ImGui_CloseCurrentPopup(f);
             Guarded_ImGui_EndPopup(f);
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_NONE},
        {"nested windows and trees",
         [](int32_t* f) {
             Guarded_ImGui_Begin("Guarded", nullptr, kWindow, f);
             Guarded_ImGui_TreeNodeEx("a", MORVO_TREE_NODE_DEFAULT_OPEN, f);
             Guarded_ImGui_Begin("Inner", nullptr, kWindow, f);
             // Inner ends while the node of Guarded is still open. That is balanced, because the
             // node does not belong to Inner.
             Guarded_ImGui_End(f);
             Guarded_ImGui_TreePop(f);
             // Popping zero variables from an empty stack is within bounds and counts as a valid
             // call.
             Guarded_ImGui_PopStyleVar(0, f);
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_NONE},
        {"text with a literal percent and its string",
         [](int32_t* f) {
             // %% prints a percent sign and is no conversion, which leaves one that takes the
             // string. Precision 3 cuts "done" to "don" and width 8 pads it on the right, giving
             // "100% don" followed by five spaces and the bar.
             Guarded_ImGui_Text("100%% %-8.3s|", "done", f);
             Guarded_ImGui_TextWrapped("no conversion", "ignored", f);
             // A null string is accepted when the format has no conversion that would read it;
             // with %s it is refused, as in the case above.
             Guarded_ImGui_Text("no string needed", nullptr, f);
         },
         MORVO_ERROR_NONE},
    };
    runCases(cases);
}

// Arguments the GUI library asserts on whatever the frame holds (read from
// ImGui 1.86's assertions in the widgets the interface exports): each would
// end the process through a plain or an unchecked call.
TEST_F(GuardedGui, ArgumentsTheGuiLibraryAssertsOnAreRefused)
{
    float value = 0, values[3] = {};
    // Just 16 bytes, while one case below claims a capacity of INT_MAX + 1. The refusal must
    // therefore come before the buffer is touched. That sum is made in size_t, as it would
    // overflow an int.
    char text[16] = "";
    const float zero[2] = {0, 0};
    // Comparisons such as `nan > limit` are false, so a range check that looks for bounds that are
    // too large would let NaN through. It has cases for the lower and the upper bound.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto inWindow = [](std::function<void(int32_t*)> call) {
        return [call](int32_t* failed) {
            Guarded_ImGui_Begin("Guarded", nullptr, kWindow, S);
            call(failed);
            Guarded_ImGui_End(S);
        };
    };
    const char* const range = "reaches past what the GUI library's slider takes";
    const char* const ownFlags = "are the GUI library's own";
    const char* const callback = "ask for a text callback";
    // Bits ImGui sets on windows it creates itself, written out as numbers. The expected messages
    // print them in hexadecimal: 1 << 24 is 0x1000000.
    constexpr int32_t childWindow = 1 << 24, tooltip = 1 << 25, popup = 1 << 26, navFlattened = 1 << 23;
    // Each of these makes ImGui call a text callback, and the exported functions take none. In the
    // messages 1 << 18 appears as 0x40000, 1 << 7 as 0x80 and 1 << 9 as 0x200.
    constexpr int32_t completion = 1 << 6, history = 1 << 7, charFilter = 1 << 9, resize = 1 << 18;
    // Taken from ImGui's internal header: it is the flag InputTextMultiline adds by itself, so
    // callers are pointed to that function.
    constexpr int32_t multiline = ImGuiInputTextFlags_Multiline;
    const std::vector<Case> cases = {
        // Sliders: the range is taken up to half the float range each way.
        {"SliderFloat, the whole float range",
         inWindow([&](int32_t* f) { EXPECT_FALSE(Guarded_ImGui_SliderFloat("s", &value, -FLT_MAX, FLT_MAX, f)); }),
         MORVO_ERROR_OUT_OF_RANGE, range},
        {"SliderFloat, up to FLT_MAX",
         inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat("s", &value, 0, FLT_MAX, f); }), MORVO_ERROR_OUT_OF_RANGE,
         "ImGui_SliderFloat: the range"},
        {"SliderFloat, a NaN bound", inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat("s", &value, nan, 1, f); }),
         MORVO_ERROR_OUT_OF_RANGE, range},
        {"SliderFloat, an infinite bound",
         inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat("s", &value, 0, INFINITY, f); }),
         MORVO_ERROR_OUT_OF_RANGE, range},
        {"SliderFloat2, from -FLT_MAX",
         inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat2("v", values, -FLT_MAX, 0, f); }),
         MORVO_ERROR_OUT_OF_RANGE, "ImGui_SliderFloat2: the range"},
        {"SliderFloat3, up to FLT_MAX",
         inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat3("v", values, 0, FLT_MAX, f); }),
         MORVO_ERROR_OUT_OF_RANGE, "ImGui_SliderFloat3: the range"},
        {"SliderFloat3, a NaN upper bound",
         inWindow([&](int32_t* f) { Guarded_ImGui_SliderFloat3("v", values, 0, nan, f); }), MORVO_ERROR_OUT_OF_RANGE,
         range},

        // Mouse buttons: the GUI library has five.
        {"IsItemClicked, button 7", inWindow([&](int32_t* f) {
             // IsItemClicked asks about the last item, so a button is submitted first to give it
             // one.
             Guarded_ImGui_Button("b", zero, S);
             EXPECT_FALSE(Guarded_ImGui_IsItemClicked(7, f));
         }),
         MORVO_ERROR_OUT_OF_RANGE, "ImGui_IsItemClicked: mouse button 7"},
        {"IsItemClicked, button 5", inWindow([&](int32_t* f) {
             // The count is 5 and the valid buttons are 0 to 4, so this is the first value past
             // the end.
             Guarded_ImGui_Button("b", zero, S);
             Guarded_ImGui_IsItemClicked(ImGuiMouseButton_COUNT, f);
         }),
         MORVO_ERROR_OUT_OF_RANGE, "mouse button 5"},
        {"IsItemClicked, button -1", inWindow([&](int32_t* f) {
             Guarded_ImGui_Button("b", zero, S);
             Guarded_ImGui_IsItemClicked(-1, f);
         }),
         MORVO_ERROR_OUT_OF_RANGE, "mouse button -1"},

        // Window flags the GUI library keeps for its own windows.
        {"Begin, child-window flag",
         [](int32_t* f) { EXPECT_FALSE(Guarded_ImGui_Begin("w", nullptr, childWindow, f)); }, MORVO_ERROR_STD,
         "ImGui_Begin: window flags 0x1000000"},
        {"Begin, flattened navigation without a child",
         [](int32_t* f) { Guarded_ImGui_Begin("w", nullptr, navFlattened, f); }, MORVO_ERROR_STD, ownFlags},
        {"Begin, popup flag with no popup open", [](int32_t* f) { Guarded_ImGui_Begin("w", nullptr, popup, f); },
         MORVO_ERROR_STD, ownFlags},
        {"BeginPopupModal, tooltip flag", inWindow([](int32_t* f) {
             // For a modal that is not open ImGui returns false before it looks at the flags.
             // Opening it first puts the call on the path where the flag matters.
             ImGui::OpenPopup("modal");
             EXPECT_FALSE(Guarded_ImGui_BeginPopupModal("modal", tooltip, f));
             ImGui::CloseCurrentPopup();
         }),
         MORVO_ERROR_STD, "ImGui_BeginPopupModal: window flags"},

        // Combo boxes.
        {"BeginCombo, neither arrow nor preview", inWindow([](int32_t* f) {
             // The popup is left closed on purpose: this pair of flags is invalid for the box
             // itself, whether or not its list is showing.
             EXPECT_FALSE(Guarded_ImGui_BeginCombo("c", "p", MORVO_COMBO_NO_ARROW_BUTTON | MORVO_COMBO_NO_PREVIEW, f));
         }),
         MORVO_ERROR_STD, "ImGui_BeginCombo: no arrow button and no preview"},
        {"BeginCombo open, two heights", inWindow([](int32_t* f) {
             // ImGui looks at the height flags while it lays out the open list, so the popup has
             // to be open for two heights to matter.
             openCombo("c");
             EXPECT_FALSE(Guarded_ImGui_BeginCombo("c", "p", MORVO_COMBO_HEIGHT_SMALL | MORVO_COMBO_HEIGHT_LARGE, f));
         }),
         MORVO_ERROR_STD, "more than one height flag"},

        // Input texts: no callback crosses the interface.
        {"InputText, resize callback",
         inWindow([&](int32_t* f) { EXPECT_FALSE(Guarded_ImGui_InputText("t", text, sizeof text, resize, f)); }),
         MORVO_ERROR_STD, "ImGui_InputText: input-text flags 0x40000 ask for a text callback"},
        {"InputText, completion callback",
         inWindow([&](int32_t* f) { Guarded_ImGui_InputText("t", text, sizeof text, completion, f); }), MORVO_ERROR_STD,
         callback},
        {"InputText, character filter", inWindow([&](int32_t* f) {
             // The read-only flag is acceptable and the filter is not. The message names 0x200
             // alone, so the refusal reports the offending bits and not the whole argument.
             Guarded_ImGui_InputText("t", text, sizeof text, charFilter | MORVO_INPUT_TEXT_READ_ONLY, f);
         }),
         MORVO_ERROR_STD, "flags 0x200 ask"},
        {"InputTextMultiline, history callback",
         inWindow([&](int32_t* f) { Guarded_ImGui_InputTextMultiline("t", text, sizeof text, zero, history, f); }),
         MORVO_ERROR_STD, "ImGui_InputTextMultiline: input-text flags 0x80"},
        {"InputText, the multiline flag",
         inWindow([&](int32_t* f) { Guarded_ImGui_InputText("t", text, sizeof text, multiline, f); }), MORVO_ERROR_STD,
         "use ImGui_InputTextMultiline"},
        {"InputText, a null buffer", inWindow([](int32_t* f) { Guarded_ImGui_InputText("t", nullptr, 16, 0, f); }),
         MORVO_ERROR_STD, "the buffer is null"},
        {"InputText, a capacity past the GUI library's int",
         inWindow([&](int32_t* f) { Guarded_ImGui_InputText("t", text, static_cast<size_t>(INT_MAX) + 1, 0, f); }),
         MORVO_ERROR_OUT_OF_RANGE, "is more than the GUI library takes"},

        // What the GUI library takes.
        {"sliders at half the float range", inWindow([&](int32_t* f) {
             // The largest range taken: FLT_MAX / 2 minus -FLT_MAX / 2 is FLT_MAX, still finite.
             // From -FLT_MAX to FLT_MAX the difference would overflow to infinity.
             Guarded_ImGui_SliderFloat("s", &value, -FLT_MAX / 2, FLT_MAX / 2, f);
             Guarded_ImGui_SliderFloat2("v2", values, -FLT_MAX / 2, FLT_MAX / 2, f);
             Guarded_ImGui_SliderFloat3("v3", values, -FLT_MAX / 2, FLT_MAX / 2, f);
             // The bounds need not be in ascending order; their size is what is limited.
             Guarded_ImGui_SliderFloat("reversed", &value, 1, 0, f);
         }),
         MORVO_ERROR_NONE},
        {"IsItemClicked, each of the five buttons", inWindow([&](int32_t* f) {
             Guarded_ImGui_Button("b", zero, S);
             // Covers 0 to 4. Each returns false because nothing clicks the button, while `f`
             // shows that the index itself was accepted.
             for (int32_t button = 0; button < ImGuiMouseButton_COUNT; ++button)
                 EXPECT_FALSE(Guarded_ImGui_IsItemClicked(button, f));
         }),
         MORVO_ERROR_NONE},
        {"Begin with the interface's flags",
         [](int32_t* f) {
             Guarded_ImGui_Begin("w", nullptr, MORVO_WINDOW_NO_DECORATION | MORVO_WINDOW_NO_INPUTS | kWindow, f);
             Guarded_ImGui_End(f);
         },
         MORVO_ERROR_NONE},
        {"BeginCombo open, one height", inWindow([](int32_t* f) {
             openCombo("c");
             if (Guarded_ImGui_BeginCombo("c", "p", MORVO_COMBO_HEIGHT_LARGE | MORVO_COMBO_NO_ARROW_BUTTON, f))
                 Guarded_ImGui_EndCombo(f);
             else
                 ADD_FAILURE() << "the opened combo box did not begin";
         }),
         MORVO_ERROR_NONE},
        {"InputText with every flag the interface names", inWindow([&](int32_t* f) {
             Guarded_ImGui_InputText("t", text, sizeof text,
                                     MORVO_INPUT_TEXT_CHARS_SCIENTIFIC | MORVO_INPUT_TEXT_PASSWORD |
                                         MORVO_INPUT_TEXT_ALLOW_TAB_INPUT | MORVO_INPUT_TEXT_ENTER_RETURNS_TRUE,
                                     f);
             Guarded_ImGui_InputTextMultiline("m", text, sizeof text, zero, MORVO_INPUT_TEXT_CTRL_ENTER_FOR_NEW_LINE,
                                              f);
             // The lower edge of the capacity: zero is accepted as long as the buffer is not null.
             Guarded_ImGui_InputText("empty", text, 0, 0, f);
         }),
         MORVO_ERROR_NONE},
    };
    runCases(cases);
}

// Outside the GUI callback every guarded GUI entry is refused, from the
// update callback and from outside the loop alike; the GUI callback of the
// same frame then draws.
TEST_F(GuardedGui, CallsOutsideTheGuiFrameAreRefused)
{
    // Static so that the callbacks, which capture nothing, can reach them. They are set again on
    // the next line because a static is initialised once per process, and the test may be repeated
    // within it.
    static int frames = 0, drawn = 0;
    frames = drawn = 0;
    Engine_SetOnUpdateCallback(engine, [](float) {
        int32_t failed = 0;
        const float zero[2] = {0, 0};
        EXPECT_FALSE(Guarded_ImGui_Button("Click", zero, &failed));
        EXPECT_EQ(failed, MORVO_ERROR_GUI_OUTSIDE_FRAME);
        MorvoError error{};
        Guarded_GetLastError(&error);
        EXPECT_NE(std::string(error.description).find("ImGui_Button: called outside the GUI frame"), std::string::npos)
            << error.description;
        EXPECT_STREQ(error.typeName, "MORVO_ERROR_GUI_OUTSIDE_FRAME");
        // Cleared so that the next check sees the result of End and not the kind left by Button.
        failed = 0;
        Guarded_ImGui_End(&failed);
        EXPECT_EQ(failed, MORVO_ERROR_GUI_OUTSIDE_FRAME);
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    Engine_SetOnUpdateGUICallback(engine, [] {
        int32_t failed = 0;
        Guarded_ImGui_Begin("Guarded", nullptr, kWindow, &failed);
        Guarded_ImGui_Text("%s", "drawn", &failed);
        Guarded_ImGui_End(&failed);
        // One flag serves the three calls, which shows that the refusals in the update callback
        // did not carry over into the GUI frame.
        EXPECT_EQ(failed, 0);
        ++drawn;
    });
    ASSERT_EQ(Engine_Run(engine), 0);
    // Each update was followed by one GUI callback. The counts are compared with each other, not
    // with 3, because further frames may pass before the quit event is seen.
    EXPECT_EQ(frames, drawn);

    // Between runs, with the engine's GUI context current.
    int32_t failed = 0;
    EXPECT_FALSE(Guarded_ImGui_IsItemActive(&failed));
    EXPECT_EQ(failed, MORVO_ERROR_GUI_OUTSIDE_FRAME);
    failed = 0;
    Guarded_ImGui_Text("%s", "nowhere", &failed);
    EXPECT_EQ(failed, MORVO_ERROR_GUI_OUTSIDE_FRAME);
}

// A guarded run survives a GUI callback that leaves the GUI unbalanced (the
// GUI library would end the process when the frame ends) and an exception
// leaving the loop mid-frame: the GUI is closed back to balance, the loop
// ends after that frame, the failure reaches Guarded_Engine_Run's caller,
// and the next run draws.
namespace {

// What one run does and what it counted. Assigning a fresh value before a run sets the script and
// clears the counters together.
struct RunScript {
    // Called after the panel in each GUI frame with the number of that frame; null for a run that
    // should stay balanced.
    void (*gui)(int frame) = nullptr;
    int frames = 0, destroyed = 0, drawn = 0;
};
// Global because the engine's callbacks are plain functions without a context argument.
RunScript runScript;

// Ends a run that nothing else stops. A run that fails in frame 2 is over before this count is
// reached.
void scriptedUpdate(float)
{
    if (++runScript.frames == 4) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// Draws a balanced panel first and lets the script misbehave afterwards, so whatever is left open
// comes from the script alone.
void scriptedGui()
{
    int32_t failed = 0;
    Guarded_ImGui_Begin("Guarded", nullptr, kWindow, &failed);
    Guarded_ImGui_Text("%s", "panel", &failed);
    Guarded_ImGui_End(&failed);
    EXPECT_EQ(failed, 0);
    // Counted before the script runs, since a script that throws does not return here.
    ++runScript.drawn;
    if (runScript.gui)
        runScript.gui(runScript.frames);
}

}  // namespace

// The scripts use the plain ImGui_ calls, so the imbalance is met when the callback returns and
// not at the call. They act in frame 2, after one normal frame. Each failing run is followed by a
// clean one on the same engine, which shows that no open window, node or style is left behind.
TEST_F(GuardedGui, GuardedRunSurvivesWhatTheGuiCallbackLeftOpen)
{
    struct RunCase {
        const char* name;
        void (*gui)(int frame);  // the callback's calls after the host's panel
        int32_t kind;
        const char* message;
    };
    const RunCase cases[] = {
        {"a window left open",
         [](int frame) {
             // The frame test keeps the script quiet in frame 1, so the failure strikes a loop
             // that is already running.
             if (frame == 2)
                 ImGui_Begin("Open", nullptr, kWindow);
         },
         MORVO_ERROR_GUI_UNBALANCED, "returned with 1 window(s) or popup(s), 0 tree node(s) and 0 style"},
        {"a tree node left open",
         [](int frame) {
             if (frame == 2)
                 ImGui_TreeNodeEx("node", MORVO_TREE_NODE_DEFAULT_OPEN);  // in the frame's own window
         },
         MORVO_ERROR_GUI_UNBALANCED, "0 window(s) or popup(s), 1 tree node(s)"},
        {"a style variable left pushed",
         [](int frame) {
             if (frame == 2)
                 ImGui_PushStyleVarFloat(MORVO_STYLE_VAR_ALPHA, 0.5f);
         },
         MORVO_ERROR_GUI_UNBALANCED, "1 style variable(s) still open"},
        {"a combo box and a tree inside it left open",
         [](int frame) {
             if (frame == 2) {
                 ImGui_Begin("Open", nullptr, kWindow);
                 openCombo("combo");
                 // The open list is a window too, so together with Open it makes the 2 windows or
                 // popups the message reports, and the node inside it is the 1 tree node.
                 if (ImGui_BeginCombo("combo", "preview", 0))
                     ImGui_TreeNodeEx("node", MORVO_TREE_NODE_DEFAULT_OPEN);
             }
         },
         MORVO_ERROR_GUI_UNBALANCED, "2 window(s) or popup(s), 1 tree node(s)"},
        {"an exception thrown in the GUI callback",
         [](int frame) {
             if (frame == 2) {
                 ImGui_Begin("Open", nullptr, kWindow);
                 // Thrown with a window still open, so the run has to both pass on the failure and
                 // close the GUI.
                 throw std::runtime_error("host failure");
             }
         },
         MORVO_ERROR_STD, "host failure"},
    };
    Engine_SetOnUpdateCallback(engine, scriptedUpdate);
    Engine_SetOnUpdateGUICallback(engine, scriptedGui);
    Engine_SetOnDestroyCallback(engine, [] { ++runScript.destroyed; });
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        runScript = RunScript{c.gui};
        int32_t failed = 0;
        // The return value is 0 even for a failed run; the failure is told through `failed` alone.
        EXPECT_EQ(Guarded_Engine_Run(engine, &failed), 0);
        EXPECT_EQ(failed, c.kind);
        MorvoError error{};
        Guarded_GetLastError(&error);
        EXPECT_NE(std::string(error.description).find(c.message), std::string::npos) << error.description;
        // The loop ended after the frame that failed.
        EXPECT_EQ(runScript.frames, 2);
        // An unbalanced GUI ends the loop in the ordinary way, so the destroy callback runs. An
        // exception leaves the loop without reaching it.
        EXPECT_EQ(runScript.destroyed, c.kind == MORVO_ERROR_GUI_UNBALANCED ? 1 : 0);
        // ImGui sets this between NewFrame and EndFrame. If it were still set, the interrupted
        // frame would not have been closed.
        EXPECT_FALSE(ImGui::GetCurrentContext()->WithinFrameScope);

        // The next run begins its frames and draws the host's panel.
        runScript = RunScript{};
        failed = 0;
        EXPECT_EQ(Guarded_Engine_Run(engine, &failed), 0);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(runScript.frames, 5);  // the quit event of the fourth is drained in a fifth
        EXPECT_EQ(runScript.drawn, 5);
        EXPECT_EQ(runScript.destroyed, 1);
        const ImGuiWindow* panel = ImGui::FindWindowByName("Guarded");
        ASSERT_NE(panel, nullptr);
        // NewFrame copies each window's Active flag into WasActive, so after the run this tells
        // that the panel was drawn in the frame before the last.
        EXPECT_TRUE(panel->WasActive);
        // ImGui keeps a window's record after it stops being drawn, so Open may still be found by
        // name and must then be inactive. If it was never created, the lookup is null and the
        // expression is false as well.
        EXPECT_EQ(ImGui::FindWindowByName("Open") && ImGui::FindWindowByName("Open")->WasActive, false);
    }
    Engine_SetOnDestroyCallback(engine, nullptr);
}
