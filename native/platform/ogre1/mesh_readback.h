// Footing on OGRE 1.12: a mesh read back from its hardware buffers (locked
// read-only; static buffers are read from their shadow copies) into plain
// arrays, and the vertex-element decoders that read it.
#pragma once

#include <OGRE/OgreMesh.h>
#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvo::ogre1 {

// Vertex element encodings the read-back decodes: positions as Float3 or
// Half4 (w ignored), texture coordinates as Float2 or Half2. OGRE 1.12 has
// no half-float vertex element type, so elementEncoding never yields the
// half encodings here; the decoders still handle streams that carry halves.
enum class ElementEncoding { Float2, Float3, Half2, Half4, Undecoded };
ElementEncoding elementEncoding(Ogre::VertexElementType type);

// IEEE 754 half to single precision, exactly (subnormals, infinities and
// NaN payloads included).
float halfToFloat(uint16_t half);

// One vertex stream: `count` elements `stride` bytes apart from `first`.
// Positions become orientation * (p * scale) + position. Encodings that do
// not apply leave `out` untouched.
void decodePositions(const uint8_t* first, size_t stride, size_t count, ElementEncoding encoding,
                     const Ogre::Vector3& position, const Ogre::Quaternion& orientation, const Ogre::Vector3& scale,
                     Ogre::Vector3* out);
void decodeTexCoords(const uint8_t* first, size_t stride, size_t count, ElementEncoding encoding, Ogre::Vector2* out);

// Joins every sub-mesh's positions (transformed as above), texture
// coordinates and indices (rebased onto the joined positions) into new
// arrays. Entries whose stream is missing or undecoded are zero. Each array
// is handed to its out-reference as soon as it is allocated, so a caller
// that owns the references frees them even when reading throws. The
// positions in `indices` of entries that lie outside their own sub-mesh's
// vertices (wherever their rebased value points) go to `strayIndices`, in
// order, when it is given.
void readMeshGeometry(const Ogre::MeshPtr& mesh, uint64_t& vertexCount, Ogre::Vector3*& vertices, uint64_t& indexCount,
                      uint32_t*& indices, Ogre::Vector2*& texCoords, const Ogre::Vector3& position,
                      const Ogre::Quaternion& orientation, const Ogre::Vector3& scale,
                      std::vector<uint64_t>* strayIndices = nullptr);

}  // namespace morvo::ogre1
