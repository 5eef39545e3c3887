/*
 * Turns mouse and key events into picking and camera flight. The event handlers only record state
 * or turn the camera; fly, called with the time passed, does the moving. Both turning and moving
 * are ignored unless the right button is held.
 */
#include "editor_input.h"

#include "exports.h"
#include "picking.h"
#include "editor_scene.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace sample {

namespace {

bool flying = false;
bool keysDown[512] = {};

}  // namespace

void onMouseButtonDown(uint8_t button)
{
    if (button == SDL_BUTTON_LEFT) {
        int32_t x = 0, y = 0;
        api->Engine_GetMouseState(&x, &y);
        pickAt(x, y);
    } else if (button == SDL_BUTTON_RIGHT) {
        flying = true;
        api->Engine_SetInputGameMode(engine, true);
    }
}

void onMouseButtonUp(uint8_t button)
{
    if (button == SDL_BUTTON_RIGHT && flying) {
        flying = false;
        api->Engine_SetInputGameMode(engine, false);
        // Forgets held keys, so that the next flight does not start with a key whose release was
        // missed.
        std::memset(keysDown, 0, sizeof keysDown);
    }
}

void onMouseMoved(int32_t xrel, int32_t yrel)
{
    if (!flying)
        return;
    // Yaw about the world's vertical and pitch about the camera's own side axis keep the horizon
    // level.
    api->SceneNode_Yaw(cameraNode, -0.003f * xrel, MORVO_TRANSFORM_SPACE_WORLD);
    api->SceneNode_Pitch(cameraNode, -0.003f * yrel, MORVO_TRANSFORM_SPACE_LOCAL);
}

void onKeyPressed(int32_t scancode)
{
    if (scancode >= 0 && scancode < 512)
        keysDown[scancode] = true;
}
void onKeyReleased(int32_t scancode)
{
    if (scancode >= 0 && scancode < 512)
        keysDown[scancode] = false;
}

void fly(float elapsed)
{
    if (!flying)
        return;
    const float speed = 8.0f * elapsed;
    // Opposite keys cancel out; W gives negative z, the way a camera looks.
    const float offset[3] = {speed * (keysDown[SDL_SCANCODE_D] - keysDown[SDL_SCANCODE_A]), 0,
                             speed * (keysDown[SDL_SCANCODE_S] - keysDown[SDL_SCANCODE_W])};
    api->SceneNode_Translate(cameraNode, offset, MORVO_TRANSFORM_SPACE_LOCAL);
}

}  // namespace sample
