#include "platform/imgui186/sdl_input.h"

#include <SDL2/SDL.h>

#include <imgui.h>

#include <cstring>

namespace morvo::imgui186 {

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

}  // namespace

void addKey(int32_t scancode, bool down)
{
    ImGuiIO& io = ImGui::GetIO();
    if (scancode >= 0 && scancode < IM_ARRAYSIZE(io.KeysDown))
        io.KeysDown[scancode] = down;
    const SDL_Keymod mods = SDL_GetModState();
    io.KeyShift = (mods & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mods & KMOD_CTRL) != 0;
    io.KeyAlt = (mods & KMOD_ALT) != 0;
    io.KeySuper = (mods & KMOD_GUI) != 0;
}

void addText(const char* utf8)
{
    ImGuiIO& io = ImGui::GetIO();
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned char* end = text + std::strlen(utf8);
    while (text < end) {
        uint32_t c = 0;
        text += decodeUtf8(text, end, c);
        if (c >= 1 && c <= 0xFFFF)
            io.AddInputCharacter(c);
    }
}

void addWheel(int32_t x, int32_t y)
{
    ImGuiIO& io = ImGui::GetIO();
    if (x > 0)
        io.MouseWheelH += 1;
    if (x < 0)
        io.MouseWheelH -= 1;
    if (y > 0)
        io.MouseWheel += 1;
    if (y < 0)
        io.MouseWheel -= 1;
}

bool wantsKeyboard() { return ImGui::GetIO().WantCaptureKeyboard; }

bool wantsMouse() { return ImGui::GetIO().WantCaptureMouse; }

}  // namespace morvo::imgui186
