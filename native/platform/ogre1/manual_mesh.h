// Footing on OGRE 1.12: a mesh built in one call from the host's interleaved
// vertex and index arrays, as hardware buffers with shadow copies (the
// picking read-back reads those copies).
#pragma once

#include <cstdint>

namespace Ogre {
class HardwareBufferManagerBase;
}

namespace morvo::ogre1 {

// Stride of one host vertex record: position 12, normal 12, colour 16,
// tangent 12, texture coordinates 8 bytes, present fields in that order.
uint32_t manualMeshStride(bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords);

// A triangle-list mesh named `name` with the buffers coming from `buffers`
// (the render system's manager, or a test's). Buffer failures pass on as the
// renderer's exceptions.
void createManualMesh(Ogre::HardwareBufferManagerBase& buffers, const char* name, uint32_t vertexCount,
                      const void* vertexData, uint32_t indexCount, const void* indexData, bool use32BitIndices,
                      bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords);

}  // namespace morvo::ogre1
