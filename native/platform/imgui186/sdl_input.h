// The GUI library's input back end for SDL2: what SDL reports of keys, text
// and the wheel, given to the GUI's input state in the form ImGui 1.86 reads
// it (its key array indexed by scancode, UTF-16 characters, wheel steps).
#pragma once

#include <cstdint>

namespace morvo::imgui186 {

// A key went down or up; the modifier keys are read from SDL's state. A
// scancode outside the GUI's key array is left out.
void addKey(int32_t scancode, bool down);

// Text typed, as SDL hands it over (UTF-8). Characters outside the basic
// multilingual plane are dropped: the GUI library would show a replacement
// character for them.
void addText(const char* utf8);

// One wheel step per event and direction, as the GUI library expects.
void addWheel(int32_t x, int32_t y);

// Whether the GUI takes the keyboard or the mouse this frame (the host's
// callbacks then do not see them).
bool wantsKeyboard();
bool wantsMouse();

}  // namespace morvo::imgui186
