// Triangle-exact picking on one item: its mesh is read back once into plain
// arrays (the MeshUtil record, which the host also reads directly), and a
// world ray is cast against those triangles as often as needed.
#pragma once

#include "picking/triangle_bvh.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreRay.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreVector.h>

#include <cstddef>
#include <cstdint>

namespace morvo::picking {

// The record the host reads: these fields in this order, 80 bytes. The
// arrays are a snapshot taken at creation; the node's position and
// orientation are read anew at every raycast.
struct MeshUtil {
    Ogre::MeshPtr mesh;     // keeps the mesh alive while the record lives
    Ogre::SceneNode* node;  // not owned
    uint64_t vertexCount;
    uint64_t indexCount;
    Ogre::Vector3* vertices;   // positions times the node's derived scale at creation
    uint32_t* indices;         // every sub-mesh's, rebased onto `vertices`
    Ogre::Vector2* texCoords;  // one per vertex
    uint64_t hitIndex;         // first index of the last hit triangle
    float hitDistance;         // ray parameter of the last raycast, -1 on a miss
};

// Its layout is the interface's MorvoMeshUtil (checked in api/checks.cpp).

// The nearest triangle a local ray meets from its front side: smallest ray
// parameter first, then smallest index, found by testing every triangle.
TriangleHit nearestFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay);

// The hierarchy MeshUtil_Create built for the record, or null (nothing to
// search, or geometry it cannot bound).
const TriangleBvh* hierarchyOf(const MeshUtil& record);

// A record of `item`'s mesh as `node` places it now (MeshUtil_Create).
MeshUtil* createMeshUtil(Ogre::SceneNode* node, Ogre::Entity* item);
// Null is ignored.
void destroyMeshUtil(MeshUtil* record);
// The nearest front-face hit of a world ray: its world point, and the
// record's hit fields updated (MeshUtil_Raycast).
bool raycast(MeshUtil& record, const Ogre::Ray& ray, Ogre::Vector3& outPoint);

}  // namespace morvo::picking
