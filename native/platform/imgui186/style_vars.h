// Footing on ImGui 1.86: hosts pass style-variable indices numbered as in
// the GUI library's version 1.69; 1.86 inserted DisabledAlpha and
// CellPadding into that enumeration, so every index after Alpha moved.
#pragma once

#include <imgui.h>

#include <cstdint>

namespace morvo::imgui186 {

// In the order of the 1.69 enumeration.
inline constexpr ImGuiStyleVar kStyleVars169[] = {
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

// The 1.86 index of the 1.69 style variable `index`. An index 1.69 did not
// have becomes ImGuiStyleVar_COUNT, which the GUI library rejects as it
// rejected unknown indices before.
ImGuiStyleVar styleVarFrom169(int32_t index);

}  // namespace morvo::imgui186
