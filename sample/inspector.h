// The inspector panel, drawn only with the ImGui_* exports from the GUI
// callback: scene tree, selection (name, pose, scale, material, delete),
// the last pick, physics settings and spawn buttons.
#pragma once

namespace sample {

void onUpdateGUI();

}  // namespace sample
