/*
 * Translates a style-variable index by its position in kStyleVars169.
 */
#include "platform/imgui186/style_vars.h"

namespace morvo::imgui186 {

ImGuiStyleVar styleVarFrom169(int32_t index)
{
    constexpr int32_t count = static_cast<int32_t>(sizeof kStyleVars169 / sizeof kStyleVars169[0]);
    // The table has 23 entries, so 22 is the last index taken.
    if (index < 0 || index >= count)
        return ImGuiStyleVar_COUNT;
    return kStyleVars169[index];
}

}  // namespace morvo::imgui186
