// Window and input events: window events go to the renderer's window; keys,
// text, buttons and the wheel to the GUI's input state (outside game input
// mode) and to the host's callbacks (unless the GUI wants them).
#include "engine/engine.h"

#include <OGRE/OgreRenderWindow.h>

#include <SDL2/SDL.h>

#include <imgui.h>

#include <cstring>

namespace {

// Decodes one UTF-8 sequence at `text` into `codepoint`; returns its length
// (at least 1, so that malformed input still advances). The GUI library's own
// decoder turns characters beyond 0xFFFF into a replacement character; the
// engine drops them instead, so it needs the real code point.
int decodeUtf8(const unsigned char* text, const unsigned char* end, uint32_t& codepoint)
{
    const unsigned char lead = text[0];
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text + length > end) {
        codepoint = 0xFFFD;
        return 1;
    }
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    codepoint = lead & leadMask[length];
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            codepoint = 0xFFFD;
            return i;
        }
        codepoint = (codepoint << 6) | (text[i] & 0x3F);
    }
    return length;
}

// Characters outside the basic multilingual plane are dropped.
void addText(ImGuiIO& io, const char* utf8)
{
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = text + std::strlen(utf8);
    while (text < end) {
        uint32_t c = 0;
        text += decodeUtf8(text, end, c);
        if (c >= 1 && c <= 0xFFFF)
            io.AddInputCharacter(c);
    }
}

}  // namespace

void Engine::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
        renderWindow_->setVisible(true);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        renderWindow_->setVisible(false);
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        renderWindow_->windowMovedOrResized();
        break;
    default:
        // Focus is not passed on: a deactivated window stops rendering, which
        // losing focus must not do.
        break;
    }
}

void Engine::handleKey(const SDL_KeyboardEvent& event, bool down)
{
    ImGuiIO& io = ImGui::GetIO();
    // Read as the plain integer it is: a synthetic event may carry a value
    // outside the scancode enumeration.
    int32_t scancode;
    std::memcpy(&scancode, &event.keysym.scancode, sizeof scancode);
    if (!inputGameMode_) {
        if (scancode >= 0 && scancode < IM_ARRAYSIZE(io.KeysDown))
            io.KeysDown[scancode] = down;
        const SDL_Keymod mods = SDL_GetModState();
        io.KeyShift = (mods & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mods & KMOD_CTRL) != 0;
        io.KeyAlt = (mods & KMOD_ALT) != 0;
        io.KeySuper = (mods & KMOD_GUI) != 0;
    }
    if (io.WantCaptureKeyboard)
        return;
    if (down && callbacks_.onKeyPressed)
        callbacks_.onKeyPressed(scancode);
    else if (!down && callbacks_.onKeyReleased)
        callbacks_.onKeyReleased(scancode);
}

void Engine::handleEvent(const SDL_Event& event, bool& quit)
{
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (!inputGameMode_)
            addText(io, event.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (!io.WantCaptureMouse && callbacks_.onMouseMoved)
            callbacks_.onMouseMoved(event.motion.xrel, event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (!inputGameMode_)
            overlay_.notePress(event.button.button);
        if (!io.WantCaptureMouse && callbacks_.onMouseButtonDown)
            callbacks_.onMouseButtonDown(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (!io.WantCaptureMouse && callbacks_.onMouseButtonUp)
            callbacks_.onMouseButtonUp(event.button.button);
        break;
    case SDL_MOUSEWHEEL:
        if (!inputGameMode_) {
            if (event.wheel.x > 0) io.MouseWheelH += 1;
            if (event.wheel.x < 0) io.MouseWheelH -= 1;
            if (event.wheel.y > 0) io.MouseWheel += 1;
            if (event.wheel.y < 0) io.MouseWheel -= 1;
        }
        break;
    default:
        break;
    }
}
