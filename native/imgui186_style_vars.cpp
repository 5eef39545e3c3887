/*
 * Translates old style-variable numbers through a table whose positions are the old numbers, so
 * the named enumerators supply the current values.
 */
#include "imgui186_style_vars.h"

namespace {

// In the order of the 1.69 enumeration.
constexpr ImGuiStyleVar kStyleVars169[] = {
    ImGuiStyleVar_Alpha,
    ImGuiStyleVar_WindowPadding,
    ImGuiStyleVar_WindowRounding,
    ImGuiStyleVar_WindowBorderSize,
    ImGuiStyleVar_WindowMinSize,
    ImGuiStyleVar_WindowTitleAlign,
    ImGuiStyleVar_ChildRounding,
    ImGuiStyleVar_ChildBorderSize,
    ImGuiStyleVar_PopupRounding,
    ImGuiStyleVar_PopupBorderSize,
    ImGuiStyleVar_FramePadding,
    ImGuiStyleVar_FrameRounding,
    ImGuiStyleVar_FrameBorderSize,
    ImGuiStyleVar_ItemSpacing,
    ImGuiStyleVar_ItemInnerSpacing,
    ImGuiStyleVar_IndentSpacing,
    ImGuiStyleVar_ScrollbarSize,
    ImGuiStyleVar_ScrollbarRounding,
    ImGuiStyleVar_GrabMinSize,
    ImGuiStyleVar_GrabRounding,
    ImGuiStyleVar_TabRounding,
    ImGuiStyleVar_ButtonTextAlign,
    ImGuiStyleVar_SelectableTextAlign,
};

}  // namespace

ImGuiStyleVar styleVarFrom169(int32_t index)
{
    constexpr int32_t count = static_cast<int32_t>(sizeof kStyleVars169 / sizeof kStyleVars169[0]);
    // The table has 23 entries, so 0 to 22 pass. The index is signed, and -1 would otherwise read
    // before the table.
    if (index < 0 || index >= count)
        return ImGuiStyleVar_COUNT;
    // For example, index 1 gives ImGuiStyleVar_WindowPadding, which is 2 in version 1.86.
    return kStyleVars169[index];
}
