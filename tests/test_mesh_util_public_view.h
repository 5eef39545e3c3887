// The picking record as a host reads it, field by field through the public
// declaration, compiled where only the public header is seen.
#pragma once

#include "morvoengine/geometry.h"

#include <cstdint>

namespace mesh_util_public_view {

struct Fields {
    const MorvoSceneNode* node;
    uint64_t vertexCount;
    uint64_t indexCount;
    const float* vertices;
    const uint32_t* indices;
    const float* texCoords;
    uint64_t hitIndex;
    float hitDistance;
};

// Reads a live record (the handle MeshUtil_Create returned).
Fields readAsHost(const MorvoMeshUtil* record);

}  // namespace mesh_util_public_view
