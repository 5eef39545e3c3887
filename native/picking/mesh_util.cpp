#include "picking/mesh_util.h"

#include "platform/ogre1/mesh_readback.h"
#include "platform/ogre1/scene.h"

#include <OGRE/OgreMatrix4.h>

#include <cmath>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// Raycast

namespace {

// Triangles of the record with an index outside their vertices are left
// out of picking: the others' indices, and where each of those triangles
// begins in the record's indices.
struct PickedTriangles {
    std::vector<uint32_t> indices;
    std::vector<uint64_t> first;
};

// What MeshUtil_Create allocates: the host's record first, then what only
// the library reads. The host sees a MeshUtil*, the address of the whole.
struct MeshUtilStorage {
    MeshUtil record;
    TriangleBvh* hierarchy;
    PickedTriangles* picked;  // null: every triangle is picked
};
static_assert(std::is_standard_layout<MeshUtilStorage>::value && offsetof(MeshUtilStorage, record) == 0,
              "a record's address is its storage's");

MeshUtilStorage& storageOf(MeshUtil& record)
{
    return *reinterpret_cast<MeshUtilStorage*>(&record);
}

const PickedTriangles* pickedOf(const MeshUtil& record)
{
    return storageOf(const_cast<MeshUtil&>(record)).picked;
}

// The indices picking tests.
const uint32_t* pickedIndices(const MeshUtil& record)
{
    const PickedTriangles* picked = pickedOf(record);
    return picked ? picked->indices.data() : record.indices;
}

uint64_t pickedIndexCount(const MeshUtil& record)
{
    const PickedTriangles* picked = pickedOf(record);
    return picked ? picked->indices.size() : record.indexCount;
}

// A hit among the picked triangles, as the record's index of its triangle.
TriangleHit inRecord(const MeshUtil& record, TriangleHit hit)
{
    const PickedTriangles* picked = pickedOf(record);
    if (picked && hit.found)
        hit.index = picked->first[hit.index / 3];
    return hit;
}

// The triangles of `record` that index outside their vertices: past the
// record's vertices, or past their own sub-mesh's (`stray`, in order).
// Null when there are none.
std::unique_ptr<PickedTriangles> pickableTriangles(const MeshUtil& record, const std::vector<uint64_t>& stray)
{
    const uint64_t triangles = record.indexCount / 3;
    std::vector<bool> left(triangles, false);
    bool any = false;
    for (uint64_t at : stray) {
        if (at / 3 < triangles) {
            left[at / 3] = true;
            any = true;
        }
    }
    for (uint64_t i = 0; i < triangles * 3; ++i) {
        if (record.indices[i] >= record.vertexCount) {
            left[i / 3] = true;
            any = true;
        }
    }
    if (!any)
        return nullptr;
    auto picked = std::make_unique<PickedTriangles>();
    for (uint64_t t = 0; t < triangles; ++t) {
        if (left[t])
            continue;
        picked->indices.insert(picked->indices.end(), record.indices + 3 * t, record.indices + 3 * t + 3);
        picked->first.push_back(3 * t);
    }
    return picked;
}

}  // namespace

TriangleHit nearestFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay)
{
    return inRecord(record, everyTriangleFrontFaceHit(record.vertices, pickedIndices(record),
                                                      pickedIndexCount(record), localRay));
}

const TriangleBvh* hierarchyOf(const MeshUtil& record)
{
    return storageOf(const_cast<MeshUtil&>(record)).hierarchy;
}

TriangleHit acceleratedFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay)
{
    TriangleHit hit;
    const TriangleBvh* hierarchy = hierarchyOf(record);
    if (hierarchy && hierarchy->nearest(record.vertices, pickedIndices(record), localRay, hit))
        return inRecord(record, hit);
    return nearestFrontFaceHit(record, localRay);
}

// ---------------------------------------------------------------------------
// Records

namespace morvo {

MeshUtil* createMeshUtil(Ogre::SceneNode* node, Ogre::Entity* item)
{
    std::unique_ptr<MeshUtil, void (*)(MeshUtil*)> record(&(new MeshUtilStorage{})->record, destroyMeshUtil);
    record->node = node;
    record->mesh = item->getMesh();
    morvo::updateFromAncestors(node);
    std::vector<uint64_t> stray;
    readMeshGeometry(record->mesh, record->vertexCount, record->vertices, record->indexCount,
                     record->indices, record->texCoords, Ogre::Vector3::ZERO,
                     Ogre::Quaternion::IDENTITY, node->_getDerivedScale(), &stray);
    record->hitIndex = 0;
    // Checked once here, so that no raycast reads outside the vertices.
    MeshUtilStorage& storage = storageOf(*record);
    storage.picked = pickableTriangles(*record, stray).release();
    storage.hierarchy = TriangleBvh::build(record->vertices, record->vertexCount, pickedIndices(*record),
                                           pickedIndexCount(*record)).release();
    return record.release();
}

void destroyMeshUtil(MeshUtil* meshUtil)
{
    if (!meshUtil)
        return;
    delete[] meshUtil->vertices;
    delete[] meshUtil->indices;
    delete[] meshUtil->texCoords;
    meshUtil->vertices = nullptr;
    meshUtil->indices = nullptr;
    meshUtil->texCoords = nullptr;
    meshUtil->mesh.reset();
    MeshUtilStorage* storage = &storageOf(*meshUtil);
    delete storage->hierarchy;
    delete storage->picked;
    delete storage;
}

bool raycast(MeshUtil& record, const Ogre::Ray& ray, Ogre::Vector3& outPoint)
{
    // A non-finite or zero direction, or a non-finite origin, is no ray: the
    // intersection arithmetic would report NaN points as hits.
    const Ogre::Vector3& origin = ray.getOrigin();
    const Ogre::Vector3& direction = ray.getDirection();
    const auto finite = [](const Ogre::Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!finite(origin) || !finite(direction) || direction == Ogre::Vector3::ZERO) {
        record.hitDistance = -1.0f;
        return false;
    }

    // The stored vertices already carry the node's scale, so the ray enters
    // their frame through the node's current position and orientation only,
    // and the hit point leaves it the same way. Ray parameters and points
    // are then the true world ones for any scale; for a node of scale 1 this
    // placement is the node's full transform.
    const Ogre::SceneNode& node = *record.node;
    morvo::updateFromAncestors(&node);
    const Ogre::Quaternion& orientation = node._getDerivedOrientation();
    const Ogre::Affine3 placement(node._getDerivedPosition(), orientation);
    const Ogre::Ray localRay(placement.inverse() * ray.getOrigin(),
                             orientation.Inverse() * ray.getDirection());

    const TriangleHit hit = acceleratedFrontFaceHit(record, localRay);
    record.hitDistance = hit.distance;
    if (!hit.found)
        return false;
    record.hitIndex = hit.index;
    outPoint = placement * localRay.getPoint(hit.distance);
    return true;
}

}  // namespace morvo
