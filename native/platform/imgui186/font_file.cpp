#include "platform/imgui186/font_file.h"

#include "regular_file.h"

#include <imgui_freetype.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace morvo::imgui186 {

namespace {

// The builder's settings: light hinting keeps the spacing of the glyphs.
constexpr unsigned int kBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
// What the builder passes FreeType for these settings.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;

// How many tables the directory of the file's first font lists, or -1 when
// the file has no directory to read.
long listedTables(const unsigned char* data, size_t size)
{
    auto be32 = [data](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    size_t directory = 0;
    if (size >= 16 && std::memcmp(data, "ttcf", 4) == 0)
        directory = be32(12);
    if (directory > size || size - directory < 12)
        return -1;
    return long(data[directory + 4]) << 8 | data[directory + 5];
}

// FreeType leaves out of its directory every table that lies past the end
// of the file: a cut or damaged file.
bool everyTableInside(FT_Face face, const unsigned char* data, size_t size)
{
    if (!FT_IS_SFNT(face))
        return true;
    FT_ULong kept = 0;
    if (FT_Sfnt_Table_Info(face, 0, nullptr, &kept) != 0)
        return false;
    return long(kept) == listedTables(data, size);
}

bool glyphsDraw(FT_Face face, float pixelSize, const ImWchar* ranges)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        return false;
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(static_cast<uint32_t>(pixelSize)) * 64;
    if (FT_Request_Size(face, &request) != 0)
        return false;
    const unsigned int maxExtent = static_cast<unsigned int>(pixelSize * kMaxGlyphExtent);
    for (const ImWchar* range = ranges; range[0] != 0; range += 2) {
        for (unsigned int c = range[0]; c <= range[1]; ++c) {
            const FT_UInt index = FT_Get_Char_Index(face, c);
            if (index == 0) {
                // The GUI's own text is ASCII: a font without it is no GUI font.
                if (c >= 0x20 && c < 0x7F)
                    return false;
                continue;
            }
            if (FT_Load_Glyph(face, index, kLoadFlags) != 0)
                return false;
            FT_GlyphSlot slot = face->glyph;
            if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
                return false;
            // FreeType draws a glyph whose outline lies outside the file as
            // nothing; in ASCII only the space is meant to be empty.
            if (c > 0x20 && c < 0x7F && slot->outline.n_contours <= 0)
                return false;
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
                return false;
            if (slot->bitmap.width > maxExtent || slot->bitmap.rows > maxExtent)
                return false;
        }
    }
    return true;
}

}  // namespace

void drawFontsWithFreeType(ImFontAtlas* atlas)
{
    atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas->FontBuilderFlags = kBuilderFlags;
}

bool fontUsable(const unsigned char* data, size_t size, float pixelSize, const ImWchar* ranges)
{
    if (!data || size == 0 || size > kMaxFontFileSize || !(pixelSize >= 1.0f))
        return false;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    bool usable = false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face) == 0) {
        usable = FT_IS_SCALABLE(face) && face->num_glyphs > 0 && everyTableInside(face, data, size) &&
                 glyphsDraw(face, pixelSize, ranges);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return usable;
}

bool addFontFile(ImFontAtlas* atlas, const char* path, float pixelSize)
{
    // Non-blocking: a pipe in the font's place must not stop the start-up. A
    // file that shrank while it was read is no font to trust.
    const morvo::FileRead file = morvo::readRegularFile(path, kMaxFontFileSize);
    if (file.status != morvo::FileRead::Read || !file.complete)
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(file.contents.data());
    const size_t size = file.contents.size();
    if (!fontUsable(data, size, pixelSize, atlas->GetGlyphRangesDefault()))
        return false;
    // Named as the GUI library names a font it reads from a file.
    ImFontConfig config;
    const char* name = std::strrchr(path, '/');
    std::snprintf(config.Name, sizeof config.Name, "%s, %.0fpx", name ? name + 1 : path, pixelSize);
    // The atlas frees what it owns with the GUI library's allocator.
    void* owned = IM_ALLOC(size);
    std::memcpy(owned, data, size);
    atlas->AddFontFromMemoryTTF(owned, static_cast<int>(size), pixelSize, &config);
    return true;
}

}  // namespace morvo::imgui186
