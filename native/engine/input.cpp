// Window and input events: window events go to the renderer's window; keys,
// text, buttons and the wheel to the GUI's input state (outside game input
// mode; platform/imgui186/sdl_input.h) and to the host's callbacks (unless
// the GUI wants them).
#include "engine/engine_core.h"
#include "platform/imgui186/sdl_input.h"

#include <OGRE/OgreRenderWindow.h>

#include <SDL2/SDL.h>

#include <cstring>

namespace morvo::engine {

void Engine::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN: renderWindow_->setVisible(true); break;
    case SDL_WINDOWEVENT_HIDDEN: renderWindow_->setVisible(false); break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: renderWindow_->windowMovedOrResized(); break;
    default:
        // Focus is not passed on: a deactivated window stops rendering, which
        // losing focus must not do.
        break;
    }
}

void Engine::handleKey(const SDL_KeyboardEvent& event, bool down)
{
    // Read as the plain integer it is: a synthetic event may carry a value
    // outside the scancode enumeration.
    int32_t scancode;
    std::memcpy(&scancode, &event.keysym.scancode, sizeof scancode);
    if (!inputGameMode_)
        imgui186::addKey(scancode, down);
    if (imgui186::wantsKeyboard())
        return;
    if (down && callbacks_.onKeyPressed)
        callbacks_.onKeyPressed(scancode);
    else if (!down && callbacks_.onKeyReleased)
        callbacks_.onKeyReleased(scancode);
}

void Engine::handleEvent(const SDL_Event& event, bool& quit)
{
    switch (event.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key, event.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT:
        if (!inputGameMode_)
            imgui186::addText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (!imgui186::wantsMouse() && callbacks_.onMouseMoved)
            callbacks_.onMouseMoved(event.motion.xrel, event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (!inputGameMode_)
            overlay_.notePress(event.button.button);
        if (!imgui186::wantsMouse() && callbacks_.onMouseButtonDown)
            callbacks_.onMouseButtonDown(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (!imgui186::wantsMouse() && callbacks_.onMouseButtonUp)
            callbacks_.onMouseButtonUp(event.button.button);
        break;
    case SDL_MOUSEWHEEL:
        if (!inputGameMode_)
            imgui186::addWheel(event.wheel.x, event.wheel.y);
        break;
    default: break;
    }
}

}  // namespace morvo::engine
