// Footing on ImGui 1.86: hosts pass style-variable indices numbered as in
// the GUI library's version 1.69; 1.86 inserted DisabledAlpha and
// CellPadding into that enumeration, so every index after Alpha moved.
#pragma once

#include <imgui.h>

#include <cstdint>

// The 1.86 index of the 1.69 style variable `index`. An index 1.69 did not
// have becomes ImGuiStyleVar_COUNT, which the GUI library rejects as it
// rejected unknown indices before.
ImGuiStyleVar styleVarFrom169(int32_t index);
