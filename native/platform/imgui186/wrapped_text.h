// Footing on ImGui 1.86: a wrapped text is drawn in one piece, every glyph
// emitted wherever it lies, and 16-bit indices reach 65536 vertices (16384
// glyphs) from one vertex offset, so a longer wrapped text ends the process
// in the GUI library's check. Such a text is laid out here as the GUI library
// lays it out, and drawn a line at a time, only the lines the window shows.
#pragma once

#include <cstddef>

namespace morvo::imgui186 {

// Texts shorter than this (in bytes, so in glyphs too) go to the GUI library
// as they are: four vertices a glyph fit one vertex offset.
inline constexpr size_t kLongWrappedText = 16384;

// ImGui::TextWrapped("%s", text) for a text of any length.
void textWrapped(const char* text);

}  // namespace morvo::imgui186
