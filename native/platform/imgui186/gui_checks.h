// What ImGui 1.86 ends the process on (its assertions), tested on its
// current context before a call is made, so that the guarded GUI entries can
// refuse the call instead. Each *Problem function gives why the call would
// fail, or "" when the GUI library takes it.
#pragma once

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvo::imgui186 {

// `frame` is the current context and has a frame begun and not yet ended.
bool frameOpen(ImGuiContext* frame);

// A widget whose id is its label's hash gets the window's own id from an
// empty label at the root of the window's id stack ("Cannot have an empty ID
// at the root of a window"); inside a tree node the same label is taken.
bool labelLacksId(const char* label);

// ImGui_End: a window begun by ImGui_Begin is the innermost open one, and
// what was opened inside it is closed.
std::string endWindowProblem();
// ImGui_EndPopup and ImGui_EndCombo: a popup or combo box begun with a true
// result is the innermost open window, and what was opened inside it is closed.
std::string endPopupProblem();
// ImGui_TreePop: the current window has an open tree node.
std::string treePopProblem();
// ImGui_PopStyleVar: `count` style variables are pushed.
std::string popStyleVarProblem(int32_t count);
// ImGui_PushStyleVarFloat (vec2 false) and ImGui_PushStyleVarVec2: the
// variable (1.86 numbering) is one and takes that kind of value.
bool styleVarTakesVec2(ImGuiStyleVar var);

// Widget arguments the GUI library asserts on, whatever the frame holds.
// ImGui_Begin, ImGui_BeginPopupModal: the flags the GUI library keeps for its
// own child windows, tooltips, popups and menus.
std::string windowFlagsProblem(int32_t windowFlags);
// ImGui_SliderFloat/2/3: the slider asserts on a range reaching past half
// the float range (it takes the range's width), and so on NaN bounds.
bool sliderRangeTaken(float minimum, float maximum);
// ImGui_InputText (multiline false) and ImGui_InputTextMultiline: a null
// buffer, the callback flags (no callback crosses the interface), the
// multiline flag on a single line; a capacity that fits the GUI library's int.
std::string inputTextProblem(const char* buffer, int32_t inputTextFlags, bool multiline);
bool inputCapacityTaken(size_t capacity);
// ImGui_BeginCombo: no arrow and no preview together, or more than one height.
std::string comboFlagsProblem(int32_t comboFlags);
// ImGui_IsItemClicked: one of the GUI library's mouse buttons.
bool mouseButtonTaken(int32_t button);

// At the end of a GUI callback: what it left open (windows, tree nodes,
// style variables), or "" when the frame is back where it began.
std::string leftOpen();
// Closes everything left open in the current frame, innermost first.
void closeLeftOpen();
// Ends the current context's frame if one is begun (after closing what is
// left open), without drawing it.
void endAbandonedFrame();

}  // namespace morvo::imgui186
