// The inspector panel, drawn only with the ImGui_* exports from the GUI
// callback: scene tree, selection (name, pose, scale, material, delete),
// the last pick, physics settings and spawn buttons.
#pragma once

namespace sample {

void onUpdateGUI();

// Where the inspector opens when the GUI's layout file (imgui.ini in the
// working directory) has no place for it: below the engine's "Frame Stats".
constexpr int kInspectorX = 60, kInspectorY = 125;
// Gives the inspector that place in the layout file unless it has one; call
// before the first frame.
void placeInspector();

}  // namespace sample
