// The checks before the guarded entries' calls (api/guarded_checks.h): each
// turns a call the library or the GUI library would end the process on into
// a thrown failure with a message for the host.
#include "api/guarded_checks.h"

#include "api/guarded_record.h"
#include "engine/engine_core.h"
#include "engine/gui_frame.h"
#include "handles.h"
#include "platform/imgui186/gui_checks.h"
#include "platform/imgui186/style_vars.h"

#include <OGRE/OgreSceneQuery.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace morvo::api {

namespace {

// Every message starts with the entry's name, as in "ImGui_End: ...", so the host can tell which
// call was refused. The kind travels in the exception, and classify() copies it into the error
// record. Problems that are plain bad arguments are thrown as standard exceptions instead.
[[noreturn]] void refuse(MorvoErrorKind kind, const char* entry, const std::string& why)
{
    throw CheckFailure(kind, std::string(entry) + ": " + why);
}

void requireLabelId(const char* entry, const char* label)
{
    // Null and empty labels go through the same test and differ only in the wording. A label such
    // as "##node" shows no text and still gives the item an id.
    if (imgui186::labelLacksId(label))
        refuse(MORVO_ERROR_GUI_EMPTY_ID, entry,
               std::string(label ? "an empty label" : "a null label") +
                   " at the root of a window has no id (the GUI library stops with \"Cannot have an empty ID at "
                   "the root of a window\"); give it one after \"##\", e.g. \"##node\"");
}

void requireWindowName(const char* entry, const char* name)
{
    // The null test must come first, since the second one reads the string. "##panel" passes
    // because its first character is not the terminator.
    if (!name || !name[0])
        refuse(MORVO_ERROR_GUI_EMPTY_ID, entry,
               "a window needs a name (its id); for no visible title give it one after \"##\", e.g. \"##panel\"");
}

void requireBalanced(const char* entry, const std::string& problem)
{
    // An empty problem text means there is nothing to refuse; requireTaken uses the same
    // convention.
    if (!problem.empty())
        refuse(MORVO_ERROR_GUI_UNBALANCED, entry, problem);
}

void requireStyleVar(const char* entry, int32_t styleVar, bool vec2)
{
    // The host's number is translated into the GUI library's own numbering, and
    // ImGuiStyleVar_COUNT stands for a number with no match. That case must leave first, because
    // the next test needs a real variable.
    const ImGuiStyleVar var = imgui186::styleVarFrom169(styleVar);
    if (var == ImGuiStyleVar_COUNT)
        throw std::out_of_range(std::string(entry) + ": style variable " + std::to_string(styleVar) +
                                " is not one of MorvoStyleVar (0 to " + std::to_string(MORVO_STYLE_VAR_COUNT - 1) +
                                ")");
    // vec2 says which entry was called. If ImGui_PushStyleVarFloat (vec2 false) is given a
    // variable that takes two floats, true differs from false and the message names the other
    // entry.
    if (imgui186::styleVarTakesVec2(var) != vec2)
        throw std::invalid_argument(
            std::string(entry) + ": style variable " + std::to_string(styleVar) +
            (vec2 ? " takes one float: use ImGui_PushStyleVarFloat" : " takes two floats: use ImGui_PushStyleVarVec2"));
}

// An argument the GUI library asserts on, whatever the frame holds.
void requireTaken(const char* entry, const std::string& problem)
{
    if (!problem.empty())
        throw std::invalid_argument(std::string(entry) + ": " + problem);
}

void requireSliderRange(const char* entry, float minimum, float maximum)
{
    // A host that passes -FLT_MAX and FLT_MAX to mean "no limit" is refused here, since both
    // bounds lie beyond half of FLT_MAX.
    if (!imgui186::sliderRangeTaken(minimum, maximum))
        throw std::out_of_range(std::string(entry) + ": the range " + std::to_string(minimum) + " to " +
                                std::to_string(maximum) +
                                " reaches past what the GUI library's slider takes (from -FLT_MAX/2 to FLT_MAX/2, "
                                "neither bound NaN)");
}

void requireInputText(const char* entry, const char* buffer, size_t capacity, int32_t inputTextFlags, bool multiline)
{
    requireTaken(entry, imgui186::inputTextProblem(buffer, inputTextFlags, multiline));
    // The capacity arrives as a size_t, which can hold far more than an int. 2147483647 is the
    // largest size the message allows, so 2147483648 is already too many.
    if (!imgui186::inputCapacityTaken(capacity))
        throw std::out_of_range(std::string(entry) + ": a capacity of " + std::to_string(capacity) +
                                " bytes is more than the GUI library takes (" + std::to_string(INT_MAX) + ")");
}

// The text entries pass their one string to the format: it may name that
// string once ("%s", with flags, width or precision) and nothing else, and
// the string it names is not null.
void requireOneStringFormat(const char* entry, const char* format, const char* text)
{
    if (!format)
        throw std::invalid_argument(std::string(entry) + ": the format is null");
    // Counts the conversions that use the string argument. For "%-10.3s" the scan skips the flag
    // '-', the width 10 and the precision .3, then lands on 's' and counts one.
    int strings = 0;
    for (const char* c = format; *c; ++c) {
        if (*c != '%')
            continue;
        ++c;
        // "%%" prints a percent sign and uses no argument. c rests on the second sign, and the
        // loop's own step moves past it, so it is not taken for a new conversion.
        if (*c == '%')
            continue;
        // Flags may repeat and come in any order. '0' is one of them, so leading zeros are
        // consumed here and the width loop sees the remaining digits.
        while (*c && std::string("-+ #0").find(*c) != std::string::npos)
            ++c;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (*c == '.') {
            ++c;
            while (*c >= '0' && *c <= '9')
                ++c;
        }
        // The counter rises only when the letter is 's', because || stops at the first true
        // operand. "%d" fails, and so does "%*s", whose star would read an int that was never
        // passed. A format ending in a lone "%" puts c on the terminator, which also fails here,
        // before the loop could step past the end.
        if (*c != 's' || ++strings > 1)
            throw std::invalid_argument(std::string(entry) + ": the format \"" + format +
                                        "\" may name only its one string argument, once (\"%s\"); write a literal "
                                        "percent sign as \"%%\"");
    }
    // A null text is harmless while the format does not use it: "Ready" with null passes, "%s"
    // with null does not.
    if (strings && !text)
        throw std::invalid_argument(std::string(entry) + ": the format names a string, and the string is null");
}

}  // namespace

void family::for_ImGui(const char* entry)
{
    // The balance checks below take their answers from the GUI library's current state, which has
    // a meaning only while a frame is open, so this question comes before theirs.
    if (!imgui186::frameOpen(engine::openGuiFrame()))
        refuse(MORVO_ERROR_GUI_OUTSIDE_FRAME, entry,
               "called outside the GUI frame; GUI calls are valid only inside the engine's GUI-update callback "
               "(Engine_SetOnUpdateGUICallback), on the thread running Engine_Run");
}

namespace check {

void for_ImGui_Begin(const char* name, bool*, int32_t windowFlags)
{
    // Name before flags: when both are wrong, the host hears about the name.
    requireWindowName("ImGui_Begin", name);
    requireTaken("ImGui_Begin", imgui186::windowFlagsProblem(windowFlags));
}
void for_ImGui_BeginPopupModal(const char* name, int32_t windowFlags)
{
    requireWindowName("ImGui_BeginPopupModal", name);
    requireTaken("ImGui_BeginPopupModal", imgui186::windowFlagsProblem(windowFlags));
}

// These checks run before the closing call, while the library's stacks still show what is open. An
// end without its begin is therefore reported and never reaches the library.
void for_ImGui_End() { requireBalanced("ImGui_End", imgui186::endWindowProblem()); }
// A combo's list is itself a popup in the GUI library, so both ends share one test.
void for_ImGui_EndCombo() { requireBalanced("ImGui_EndCombo", imgui186::endPopupProblem()); }
void for_ImGui_EndPopup() { requireBalanced("ImGui_EndPopup", imgui186::endPopupProblem()); }
void for_ImGui_TreePop() { requireBalanced("ImGui_TreePop", imgui186::treePopProblem()); }
// The count matters: popping more entries than were pushed is as unbalanced as popping with none.
void for_ImGui_PopStyleVar(int32_t count) { requireBalanced("ImGui_PopStyleVar", imgui186::popStyleVarProblem(count)); }

void for_ImGui_PushStyleVarFloat(int32_t styleVar, float)
{
    // false means the entry supplies one float; the two-float entry below passes true.
    requireStyleVar("ImGui_PushStyleVarFloat", styleVar, false);
}
void for_ImGui_PushStyleVarVec2(int32_t styleVar, const float*)
{
    requireStyleVar("ImGui_PushStyleVarVec2", styleVar, true);
}

void for_ImGui_Text(const char* format, const char* text) { requireOneStringFormat("ImGui_Text", format, text); }
void for_ImGui_TextWrapped(const char* format, const char* text)
{
    requireOneStringFormat("ImGui_TextWrapped", format, text);
}

void for_ImGui_InputText(const char* label, char* buffer, size_t capacity, int32_t inputTextFlags)
{
    requireLabelId("ImGui_InputText", label);
    requireInputText("ImGui_InputText", buffer, capacity, inputTextFlags, false);
}
void for_ImGui_InputTextMultiline(const char* label, char* buffer, size_t capacity, const float*,
                                  int32_t inputTextFlags)
{
    requireLabelId("ImGui_InputTextMultiline", label);
    // Same checks as the single-line entry. The last argument tells the text check that the field
    // is multiline, since the flags are judged together with it.
    requireInputText("ImGui_InputTextMultiline", buffer, capacity, inputTextFlags, true);
}
void for_ImGui_InputFloat(const char* label, float*, float, float, int32_t)
{
    requireLabelId("ImGui_InputFloat", label);
}
void for_ImGui_InputDouble(const char* label, double*, double, double) { requireLabelId("ImGui_InputDouble", label); }
void for_ImGui_InputInt(const char* label, int32_t*, int32_t, int32_t) { requireLabelId("ImGui_InputInt", label); }
void for_ImGui_SliderFloat(const char* label, float*, float minimum, float maximum)
{
    requireLabelId("ImGui_SliderFloat", label);
    requireSliderRange("ImGui_SliderFloat", minimum, maximum);
}
// The vector sliders' label is no id (each component has its own).
void for_ImGui_SliderFloat2(const char*, float*, float minimum, float maximum)
{
    requireSliderRange("ImGui_SliderFloat2", minimum, maximum);
}
void for_ImGui_SliderFloat3(const char*, float*, float minimum, float maximum)
{
    requireSliderRange("ImGui_SliderFloat3", minimum, maximum);
}
void for_ImGui_CheckBox(const char* label, bool*) { requireLabelId("ImGui_CheckBox", label); }
void for_ImGui_TreeNode(const char* label) { requireLabelId("ImGui_TreeNode", label); }
void for_ImGui_TreeNodeEx(const char* label, int32_t) { requireLabelId("ImGui_TreeNodeEx", label); }
void for_ImGui_BeginCombo(const char* label, const char*, int32_t comboFlags)
{
    requireLabelId("ImGui_BeginCombo", label);
    requireTaken("ImGui_BeginCombo", imgui186::comboFlagsProblem(comboFlags));
}
void for_ImGui_Selectable(const char* label, bool, int32_t, const float*) { requireLabelId("ImGui_Selectable", label); }
void for_ImGui_CollapsingHeader(const char* label, bool*, int32_t) { requireLabelId("ImGui_CollapsingHeader", label); }
void for_ImGui_Button(const char* label, const float*) { requireLabelId("ImGui_Button", label); }

void for_ImGui_IsItemClicked(int32_t mouseButton)
{
    // The GUI library has five buttons, 0 to 4, so 3 and 4 pass although the host's enum has no
    // names for them.
    if (!imgui186::mouseButtonTaken(mouseButton))
        throw std::out_of_range("ImGui_IsItemClicked: mouse button " + std::to_string(mouseButton) +
                                " is not one of the GUI library's (0 to " + std::to_string(ImGuiMouseButton_COUNT - 1) +
                                "; MorvoGuiMouseButton names 0 to 2)");
}

void for_RaySceneQueryResult_GetEntry(MorvoRaySceneQueryResult* result, uint64_t index, MorvoRaySceneQueryResultEntry*)
{
    // The index is unsigned, so one comparison covers the whole range: with 3 entries, 2 passes
    // and 3 is refused. An empty result refuses every index. The result itself is dereferenced
    // here and must be a live one.
    const uint64_t count = unwrap(result)->size();
    if (index >= count)
        throw std::out_of_range("RaySceneQueryResult_GetEntry: entry " + std::to_string(index) +
                                " is past the end (the result has " + std::to_string(count) + " entries)");
}

}  // namespace check
namespace after {

void for_SceneMgr_CreateItem(MorvoItem* result, MorvoEngine* engine, MorvoSceneManager*, const char*)
{
    // The create call reports failure by returning null, with the exception kept in the engine.
    // Throwing it again gives the host the real cause instead of a bare null. A non-null result
    // leaves the engine's stored exception alone.
    if (!result)
        unwrap(engine)->rethrowCaughtException();
}

void for_SceneMgr_CreateCamera(MorvoCamera* result, MorvoEngine* engine, MorvoSceneManager*, const char*)
{
    if (!result)
        unwrap(engine)->rethrowCaughtException();
}

}  // namespace after
namespace scope {

// Installs afterGui for the length of one run and remembers the hook it displaces. The previous
// hook and context are read through engine_, so engine_ must be declared before them in the class,
// because members are initialised in declaration order.
for_Engine_Run::for_Engine_Run(MorvoEngine* engine)
    : engine_(*unwrap(engine)), previousHook_(engine_.afterGuiHook()), previousContext_(engine_.afterGuiContext())
{
    engine_.setAfterGuiHook(&for_Engine_Run::afterGui, this);
}

for_Engine_Run::~for_Engine_Run()
{
    // The engine's hook holds a pointer to this object, so it has to be replaced before the object
    // is gone.
    engine_.setAfterGuiHook(previousHook_, previousContext_);
    // finished_ is still false when run() was left by an exception and finish() was never reached.
    // A GUI frame may then be half built, so it is abandoned.
    if (!finished_)
        engine_.abandonGuiFrame();
}

// Static, because the engine stores a plain function and a context pointer; self is the scope
// object given to setAfterGuiHook.
bool for_Engine_Run::afterGui(void* self)
{
    std::string& leftOpen = static_cast<for_Engine_Run*>(self)->leftOpen_;
    // The description is taken before closeLeftOpen, since afterwards there is nothing left open
    // to describe. It is rewritten on each call, so a balanced frame leaves it empty.
    leftOpen = imgui186::leftOpen();
    if (leftOpen.empty())
        return true;
    imgui186::closeLeftOpen();
    // false tells the engine to end the loop. The open items are closed first so that the frame
    // itself can still be completed.
    return false;
}

void for_Engine_Run::finish()
{
    // Set before the refusal below: the run did return normally, so when refuse throws, the
    // destructor must not abandon a frame.
    finished_ = true;
    // The failure is thrown here, after the loop has returned, rather than from the hook, where it
    // would have to pass through the engine's running frame.
    if (!leftOpen_.empty())
        refuse(MORVO_ERROR_GUI_UNBALANCED, "Engine_Run", leftOpen_ + "; the loop ended after that frame");
}

}  // namespace scope
}  // namespace morvo::api
