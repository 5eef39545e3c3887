// A mesh's geometry as the picking record reads it back, at the origin,
// unturned and unscaled; the arrays are freed with the snapshot.
#pragma once

#include "platform/ogre1/mesh_readback.h"

#include <OGRE/OgreMesh.h>
#include <OGRE/OgreVector.h>

#include <cstdint>
#include <vector>

namespace morvo_test {

struct MeshSnapshot {
    uint64_t vertexCount = 0, indexCount = 0;
    Ogre::Vector3* vertices = nullptr;
    uint32_t* indices = nullptr;
    Ogre::Vector2* texCoords = nullptr;

    MeshSnapshot() = default;
    MeshSnapshot(const MeshSnapshot&) = delete;
    MeshSnapshot& operator=(const MeshSnapshot&) = delete;
    ~MeshSnapshot()
    {
        delete[] vertices;
        delete[] indices;
        delete[] texCoords;
    }
    void read(const Ogre::MeshPtr& mesh, std::vector<uint64_t>* strayIndices = nullptr)
    {
        morvo::ogre1::readMeshGeometry(mesh, vertexCount, vertices, indexCount, indices, texCoords, Ogre::Vector3::ZERO,
                                       Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE, strayIndices);
    }
    std::vector<uint32_t> indexList() const { return {indices, indices + indexCount}; }
};

}  // namespace morvo_test
