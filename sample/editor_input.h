// Mouse and keys: left click picks; holding the right button turns the
// camera with the mouse (the engine's game input mode hides and holds the
// cursor) and flies it with WASD.
#pragma once

#include <cstdint>

namespace sample {

void onMouseButtonDown(uint8_t button);
void onMouseButtonUp(uint8_t button);
void onMouseMoved(int32_t xrel, int32_t yrel);
void onKeyPressed(int32_t scancode);
void onKeyReleased(int32_t scancode);
// Moves the camera by the keys held, while flying.
void fly(float elapsed);

}  // namespace sample
