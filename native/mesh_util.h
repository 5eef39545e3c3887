// Triangle-exact picking on one item: its mesh is read back once into plain
// arrays (the MeshUtil record, which the host also reads directly), and a
// world ray is cast against those triangles as often as needed.
#pragma once

#include "morvoengine/common.h"
#include "triangle_bvh.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreRay.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The record the host reads: these fields in this order, 80 bytes. The
// arrays are a snapshot taken at creation; the node's position and
// orientation are read anew at every raycast.
struct MeshUtil {
    Ogre::MeshPtr mesh;           // keeps the mesh alive while the record lives
    Ogre::SceneNode* node;        // not owned
    uint64_t vertexCount;
    uint64_t indexCount;
    Ogre::Vector3* vertices;      // positions times the node's derived scale at creation
    uint32_t* indices;            // every sub-mesh's, rebased onto `vertices`
    Ogre::Vector2* texCoords;     // one per vertex
    uint64_t hitIndex;            // first index of the last hit triangle
    float hitDistance;            // ray parameter of the last raycast, -1 on a miss
};

static_assert(sizeof(Ogre::MeshPtr) == 16, "the mesh reference is two pointers");
static_assert(sizeof(Ogre::Vector3) == 12 && sizeof(Ogre::Vector2) == 8, "vectors are plain floats");
static_assert(sizeof(Ogre::Ray) == 24, "a ray is six floats, origin then direction");
static_assert(std::is_standard_layout<MeshUtil>::value, "the host reads the record's fields");
static_assert(offsetof(MeshUtil, mesh) == 0, "record layout");
static_assert(offsetof(MeshUtil, node) == 16, "record layout");
static_assert(offsetof(MeshUtil, vertexCount) == 24, "record layout");
static_assert(offsetof(MeshUtil, indexCount) == 32, "record layout");
static_assert(offsetof(MeshUtil, vertices) == 40, "record layout");
static_assert(offsetof(MeshUtil, indices) == 48, "record layout");
static_assert(offsetof(MeshUtil, texCoords) == 56, "record layout");
static_assert(offsetof(MeshUtil, hitIndex) == 64, "record layout");
static_assert(offsetof(MeshUtil, hitDistance) == 72, "record layout");
static_assert(sizeof(MeshUtil) == 80, "record layout");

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
                     const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                     const Ogre::Vector3& scale, Ogre::Vector3* out);
void decodeTexCoords(const uint8_t* first, size_t stride, size_t count, ElementEncoding encoding,
                     Ogre::Vector2* out);

// Joins every sub-mesh's positions (transformed as above), texture
// coordinates and indices (rebased onto the joined positions) into new
// arrays. Entries whose stream is missing or undecoded are zero. Each array
// is handed to its out-reference as soon as it is allocated, so a caller
// that owns the references frees them even when reading throws.
void readMeshGeometry(const Ogre::MeshPtr& mesh, uint64_t& vertexCount, Ogre::Vector3*& vertices,
                      uint64_t& indexCount, uint32_t*& indices, Ogre::Vector2*& texCoords,
                      const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                      const Ogre::Vector3& scale);

// The nearest triangle a local ray meets from its front side: smallest ray
// parameter first, then smallest index, found by testing every triangle.
TriangleHit nearestFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay);

// The same answer, found through the record's hierarchy when it has one.
TriangleHit acceleratedFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay);

// The hierarchy MeshUtil_Create built for the record, or null (nothing to
// search, or geometry it cannot bound).
const TriangleBvh* hierarchyOf(const MeshUtil& record);

// Exports (the C declarations for hosts are in morvoengine/geometry.h).
MORVO_API MeshUtil* MeshUtil_Create(Ogre::SceneNode* node, Ogre::Entity* item);
MORVO_API void MeshUtil_Destroy(MeshUtil* meshUtil);
MORVO_API bool MeshUtil_Raycast(MeshUtil* meshUtil, const Ogre::Ray* ray, Ogre::Vector3* outPoint);
