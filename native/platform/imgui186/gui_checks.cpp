/*
 * Reads the current ImGui context's window, id, popup and style-variable stacks, and the arguments
 * of a planned call, and turns what the GUI library would assert on into a message or a bool. The
 * checks change nothing; only closeLeftOpen and endAbandonedFrame alter the frame. Most stack
 * checks dereference GImGui untested, so frameOpen has to have held first. After a callback,
 * leftOpen must run before closeLeftOpen, which removes what it reports.
 */
#include "platform/imgui186/gui_checks.h"

#include <imgui_internal.h>

#include <cfloat>
#include <climits>
#include <cstdio>

namespace morvo::imgui186 {

namespace {

std::string hex(uint32_t bits)
{
    // 32 bits take at most 8 hex digits, so 16 characters hold them and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%x", bits);
    return text;
}

// What was opened inside the innermost window and is still open: End would
// find its stacks grown since its Begin.
std::string openInsideWindow()
{
    const ImGuiContext& g = *GImGui;
    const ImGuiWindow* window = g.CurrentWindow;
    // back() needs a non-empty stack, so both callers first rule out a stack of one or fewer.
    // Variables pushed before Begin are part of this baseline and do not count as left open.
    const ImGuiStackSizes& atBegin = g.CurrentWindowStack.back().StackSizesOnBegin;
    // With one id at Begin and three now, two tree nodes are reported; style variables are looked
    // at only once the ids match.
    if (window->IDStack.Size > atBegin.SizeOfIDStack)
        return std::to_string(window->IDStack.Size - atBegin.SizeOfIDStack) +
               " tree node(s) opened in this window are still open: ImGui_TreePop each first";
    if (g.StyleVarStack.Size > atBegin.SizeOfStyleVarStack)
        return std::to_string(g.StyleVarStack.Size - atBegin.SizeOfStyleVarStack) +
               " style variable(s) pushed in this window are still pushed: ImGui_PopStyleVar them first";
    return "";
}

}  // namespace

// The null test comes first, as a null `frame` would otherwise equal an absent current context and
// be dereferenced.
bool frameOpen(ImGuiContext* frame) { return frame && ImGui::GetCurrentContext() == frame && frame->WithinFrameScope; }

bool labelLacksId(const char* label)
{
    if (!label)
        return true;
    const ImGuiWindow* window = GImGui->CurrentWindow;
    // The id stack starts with the window's own id, so finding that id on top means no tree node
    // has added another.
    return label[0] == '\0' && window && window->IDStack.back() == window->ID;
}

std::string endWindowProblem()
{
    const ImGuiContext& g = *GImGui;
    // The frame's implicit window is always at the bottom of the stack.
    if (g.CurrentWindowStack.Size <= 1)
        return "no window is open (an ImGui_End without its ImGui_Begin)";
    const ImGuiWindowFlags flags = g.CurrentWindow->Flags;
    // Tested before the child flag, so a window carrying both, such as a submenu, is reported as a
    // popup.
    if (flags & ImGuiWindowFlags_Popup)
        return "the innermost open window is a popup or combo box: end it with ImGui_EndPopup or ImGui_EndCombo";
    if (flags & ImGuiWindowFlags_ChildWindow)
        return "the innermost open window is a child window";
    return openInsideWindow();
}

std::string endPopupProblem()
{
    const ImGuiContext& g = *GImGui;
    // A plain window begun inside the popup and not yet ended is the current one, lacks the popup
    // flag and so fails here.
    if (g.CurrentWindowStack.Size <= 1 || !(g.CurrentWindow->Flags & ImGuiWindowFlags_Popup) ||
        g.BeginPopupStack.Size == 0)
        return "no popup or combo box is the innermost open window (end one only after its Begin returned "
               "true, and after ending what was begun inside it)";
    return openInsideWindow();
}

std::string treePopProblem()
{
    const ImGuiWindow* window = GImGui->CurrentWindow;
    if (!window || window->DC.TreeDepth <= 0 || window->IDStack.Size <= 1)
        return "no tree node of the current window is open (an ImGui_TreePop without a TreeNode that "
               "returned true)";
    return "";
}

std::string popStyleVarProblem(int32_t count)
{
    const int pushed = GImGui->StyleVarStack.Size;
    // The whole stack counts, including pushes made before the current window began. Popping 3
    // with 2 pushed is refused.
    if (count > pushed)
        return "pops " + std::to_string(count) + " style variable(s), " + std::to_string(pushed) + " pushed";
    return "";
}

bool styleVarTakesVec2(ImGuiStyleVar var)
{
    switch (var) {
    case ImGuiStyleVar_WindowPadding:
    case ImGuiStyleVar_WindowMinSize:
    case ImGuiStyleVar_WindowTitleAlign:
    case ImGuiStyleVar_FramePadding:
    case ImGuiStyleVar_ItemSpacing:
    case ImGuiStyleVar_ItemInnerSpacing:
    case ImGuiStyleVar_CellPadding:
    case ImGuiStyleVar_ButtonTextAlign:
    case ImGuiStyleVar_SelectableTextAlign: return true;
    // False covers ImGuiStyleVar_COUNT as well as the float variables, so it does not by itself
    // prove that a variable takes a float.
    default: return false;
    }
}

std::string windowFlagsProblem(int32_t windowFlags)
{
    // Begin takes these from BeginChild, BeginTooltip, BeginPopup and
    // BeginMenu only: on their own it asserts at once (a flattened window
    // that is no child) or reads the popup stack past its end.
    constexpr ImGuiWindowFlags internal = ImGuiWindowFlags_NavFlattened | ImGuiWindowFlags_ChildWindow |
                                          ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup | ImGuiWindowFlags_Modal |
                                          ImGuiWindowFlags_ChildMenu;
    // Only the offending bits are reported: ImGuiWindowFlags_NoTitleBar with
    // ImGuiWindowFlags_Popup, 0x4000001, is named as 0x4000000.
    if (windowFlags & internal)
        return "window flags 0x" + hex(windowFlags & internal) +
               " are the GUI library's own (child windows, tooltips, popups, menus): give only MorvoWindowFlags";
    return "";
}

bool sliderRangeTaken(float minimum, float maximum)
{
    // The assertion's own comparison: false for NaN as well.
    return minimum >= -FLT_MAX / 2.0f && maximum <= FLT_MAX / 2.0f;
}

// A larger capacity would not survive the narrowing to int.
bool inputCapacityTaken(size_t capacity) { return capacity <= static_cast<size_t>(INT_MAX); }

std::string inputTextProblem(const char* buffer, int32_t inputTextFlags, bool multiline)
{
    if (!buffer)
        return "the buffer is null";
    // Completion, history, always and edit assert on the missing callback
    // when the field is active, resize at once; a character filter would
    // call through a null pointer.
    constexpr ImGuiInputTextFlags callbacks = ImGuiInputTextFlags_CallbackCompletion |
                                              ImGuiInputTextFlags_CallbackHistory | ImGuiInputTextFlags_CallbackAlways |
                                              ImGuiInputTextFlags_CallbackCharFilter |
                                              ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit;
    if (inputTextFlags & callbacks)
        return "input-text flags 0x" + hex(inputTextFlags & callbacks) +
               " ask for a text callback, and no callback crosses the interface";
    if (!multiline && (inputTextFlags & ImGuiInputTextFlags_Multiline))
        return "the multiline flag on a single-line input: use ImGui_InputTextMultiline";
    return "";
}

std::string comboFlagsProblem(int32_t comboFlags)
{
    constexpr ImGuiComboFlags neither = ImGuiComboFlags_NoArrowButton | ImGuiComboFlags_NoPreview;
    if ((comboFlags & neither) == neither)
        return "no arrow button and no preview together leave the combo box nothing to show";
    const int heights = comboFlags & ImGuiComboFlags_HeightMask_;
    // Subtracting one and masking clears the lowest set bit, so anything left is a second flag:
    // small and regular give 6 & 5 = 4, small alone 2 & 1 = 0. No height flag at all passes too.
    if (heights & (heights - 1))
        return "more than one height flag (small, regular, large, largest): give one";
    return "";
}

bool mouseButtonTaken(int32_t button) { return button >= 0 && button < ImGuiMouseButton_COUNT; }

std::string leftOpen()
{
    const ImGuiContext& g = *GImGui;
    int trees = 0;
    // Tree depth is kept per window, so it is summed over the stack, the implicit window included.
    for (const ImGuiWindowStackData& entry : g.CurrentWindowStack)
        trees += entry.Window->DC.TreeDepth;
    // One is taken off for the implicit window, which the frame itself opened.
    const int windows = g.CurrentWindowStack.Size - 1, styleVars = g.StyleVarStack.Size;
    if (windows <= 0 && trees == 0 && styleVars == 0)
        return "";
    return "the GUI callback returned with " + std::to_string(windows > 0 ? windows : 0) + " window(s) or popup(s), " +
           std::to_string(trees) + " tree node(s) and " + std::to_string(styleVars) +
           " style variable(s) still open: end and pop each before it returns";
}

// The null is the log callback: everything is closed without a report.
void closeLeftOpen() { ImGui::ErrorCheckEndFrameRecover(nullptr); }

void endAbandonedFrame()
{
    if (!GImGui || !GImGui->WithinFrameScope)
        return;
    // EndFrame asserts when windows beyond the implicit one are still open, so the closing comes
    // first. EndFrame then clears WithinFrameScope, which makes a second call return early.
    ImGui::ErrorCheckEndFrameRecover(nullptr);
    ImGui::EndFrame();
}

}  // namespace morvo::imgui186
