// The picking record's layout as the public C header declares it. This file
// sees only the public header, as a host would.
#include "test_mesh_util_public_view.h"

#include "morvoengine/geometry.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace mesh_util_public_view {

// Reads the record through the public declaration alone, so a caller can compare these values with
// what the engine's own type holds. The record is dereferenced unchecked and must not be null.
Fields readAsHost(const MorvoMeshUtil* record)
{
    // The values are matched to Fields by position, so this order must follow its declaration;
    // mesh is not among them.
    return {record->node,    record->vertexCount, record->indexCount, record->vertices,
            record->indices, record->texCoords,   record->hitIndex,   record->hitDistance};
}

}  // namespace mesh_util_public_view

TEST(MeshUtilPublicRecord, HostDeclarationHasTheRecordsLayout)
{
    struct Field {
        const char* name;
        size_t offset, size;
    };
    const Field fields[] = {
        {"mesh", offsetof(MorvoMeshUtil, mesh), sizeof(MorvoMeshUtil::mesh)},
        {"node", offsetof(MorvoMeshUtil, node), sizeof(MorvoMeshUtil::node)},
        {"vertexCount", offsetof(MorvoMeshUtil, vertexCount), sizeof(MorvoMeshUtil::vertexCount)},
        {"indexCount", offsetof(MorvoMeshUtil, indexCount), sizeof(MorvoMeshUtil::indexCount)},
        {"vertices", offsetof(MorvoMeshUtil, vertices), sizeof(MorvoMeshUtil::vertices)},
        {"indices", offsetof(MorvoMeshUtil, indices), sizeof(MorvoMeshUtil::indices)},
        {"texCoords", offsetof(MorvoMeshUtil, texCoords), sizeof(MorvoMeshUtil::texCoords)},
        {"hitIndex", offsetof(MorvoMeshUtil, hitIndex), sizeof(MorvoMeshUtil::hitIndex)},
        {"hitDistance", offsetof(MorvoMeshUtil, hitDistance), sizeof(MorvoMeshUtil::hitDistance)},
    };
    // Offsets in bytes for a target with 8-byte pointers. Each field starts where the one before
    // ends: mesh fills 0 to 16, so node is at 16.
    const Field expected[] = {
        {"mesh", 0, 16},    {"node", 16, 8},      {"vertexCount", 24, 8}, {"indexCount", 32, 8},  {"vertices", 40, 8},
        {"indices", 48, 8}, {"texCoords", 56, 8}, {"hitIndex", 64, 8},    {"hitDistance", 72, 4},
    };
    // Rows are paired by position and only fields is counted, so both tables need the same order
    // and length.
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].offset, expected[i].offset);
        EXPECT_EQ(fields[i].size, expected[i].size);
    }
    // hitDistance ends at 72 + 4 = 76; alignment to 8 pads the record to 80.
    EXPECT_EQ(sizeof(MorvoMeshUtil), 80u);
}
