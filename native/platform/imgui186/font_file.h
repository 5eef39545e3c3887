// Footing on ImGui 1.86: its own rasteriser (stb_truetype) trusts a font file
// as it is, reading wherever the file's tables point and asserting on glyphs
// it cannot draw, so a damaged font ends the process. The GUI's fonts are
// drawn with FreeType instead (the GUI library's FreeType builder), and a
// font file reaches the GUI library only after FreeType has opened it and
// drawn every glyph the atlas will hold, as the builder will draw them.
#pragma once

#include <imgui.h>

#include <cstddef>

namespace morvo::imgui186 {

// A font file is read whole; a larger one is taken for no font.
inline constexpr size_t kMaxFontFileSize = size_t(64) << 20;
// A glyph drawn wider or taller than this many times the font size is
// damage, and would not fit the atlas.
inline constexpr int kMaxGlyphExtent = 16;

// Makes `atlas` draw its fonts with FreeType; before it is built.
void drawFontsWithFreeType(ImFontAtlas* atlas);

// Whether the FreeType builder makes an atlas of the font in `data` at
// `pixelSize` for the glyph ranges `ranges`: FreeType opens it, finds its
// Unicode map, and loads and draws every glyph of the ranges the font maps,
// printable ASCII included, without an error. Reads `size` bytes and no more.
bool fontUsable(const unsigned char* data, size_t size, float pixelSize, const ImWchar* ranges);

// Adds the font of file `path` to `atlas` at `pixelSize` when the file is a
// regular file of at most kMaxFontFileSize bytes holding a usable font;
// returns whether it did. The atlas keeps the bytes that were checked.
bool addFontFile(ImFontAtlas* atlas, const char* path, float pixelSize);

}  // namespace morvo::imgui186
