#include "platform/imgui186/wrapped_text.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstring>
#include <vector>

namespace morvo::imgui186 {

namespace {

struct Line {
    const char* begin;
    const char* end;
};

// The lines ImFont::RenderText 1.86 makes of a wrapped text: a line ends at a
// newline or at the wrap position, and a wrap skips the blanks and the one
// newline after it. The wrap position is not recomputed at a newline.
void wrapLines(const ImFont* font, float scale, float wrapWidth, const char* text, const char* end,
               std::vector<Line>& lines)
{
    const char* s = text;
    const char* lineBegin = s;
    const char* wrapEnd = nullptr;
    while (s < end) {
        if (!wrapEnd) {
            wrapEnd = font->CalcWordWrapPositionA(scale, s, end, wrapWidth);
            if (wrapEnd == s)
                ++wrapEnd;  // nothing fits: one character a line
        }
        if (s >= wrapEnd) {
            lines.push_back({lineBegin, s});
            wrapEnd = nullptr;
            while (s < end && ImCharIsBlankA(*s))
                ++s;
            if (s < end && *s == '\n')
                ++s;
            lineBegin = s;
            continue;
        }
        const char* const at = s;
        unsigned int c = static_cast<unsigned char>(*s);
        if (c < 0x80) {
            ++s;
        } else {
            s += ImTextCharFromUtf8(&c, s, end);
            if (c == 0)
                break;
        }
        if (c == '\n') {
            lines.push_back({lineBegin, at});
            lineBegin = s;
        }
    }
    lines.push_back({lineBegin, s});
}

// One line, in pieces short enough for one vertex offset each.
void drawLine(ImDrawList* drawList, ImFont* font, float size, ImVec2 pos, ImU32 colour, const Line& line)
{
    const char* s = line.begin;
    while (s < line.end) {
        const char* pieceEnd = line.end;
        if (static_cast<size_t>(line.end - s) >= kLongWrappedText) {
            pieceEnd = s + kLongWrappedText - 1;
            while (pieceEnd > s && (static_cast<unsigned char>(*pieceEnd) & 0xC0) == 0x80)
                --pieceEnd;  // not inside a UTF-8 sequence
        }
        drawList->AddText(font, size, pos, colour, s, pieceEnd);
        pos.x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, pieceEnd).x;
        s = pieceEnd;
    }
}

}  // namespace

void textWrapped(const char* text)
{
    if (!text || std::strlen(text) < kLongWrappedText) {
        ImGui::TextWrapped("%s", text);
        return;
    }
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems)
        return;
    ImGuiContext& g = *GImGui;
    const char* const end = text + std::strlen(text);

    // As ImGui::TextWrapped and ImGui::TextEx lay it out: wrapped at the
    // text wrap position, or at the window's edge when none is pushed.
    const float wrapPosX = window->DC.TextWrapPos < 0.0f ? 0.0f : window->DC.TextWrapPos;
    const float wrapWidth = ImGui::CalcWrapWidthForPos(window->DC.CursorPos, wrapPosX);
    const ImVec2 pos(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
    const ImVec2 size = ImGui::CalcTextSize(text, end, false, wrapWidth);
    const ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::ItemSize(size, 0.0f);
    if (!ImGui::ItemAdd(bb, 0))
        return;

    std::vector<Line> lines;
    ImFont* const font = g.Font;
    wrapLines(font, g.FontSize / font->FontSize, wrapWidth, text, end, lines);
    const ImVec4& clip = window->DrawList->_CmdHeader.ClipRect;
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    const float top = IM_FLOOR(pos.y);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = top + static_cast<float>(i) * g.FontSize;
        if (y > clip.w)
            break;
        if (y + g.FontSize >= clip.y)
            drawLine(window->DrawList, font, g.FontSize, ImVec2(IM_FLOOR(pos.x), y), colour, lines[i]);
    }
    if (g.LogEnabled)
        ImGui::LogRenderedText(&pos, text, end);
}

}  // namespace morvo::imgui186
