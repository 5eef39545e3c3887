// The picking record as a host sees it through the public C header, for
// tests whose translation units use the library's internal types.
#pragma once

#include <cstdint>

namespace mesh_util_public_view {

struct Fields {
    const void* node;
    uint64_t vertexCount;
    uint64_t indexCount;
    const float* vertices;
    const uint32_t* indices;
    const float* texCoords;
    uint64_t hitIndex;
    float hitDistance;
};

// Reads a live record through the public struct MorvoMeshUtil.
Fields readAsHost(const void* record);

}  // namespace mesh_util_public_view
