#include "picking/mesh_util.h"

#include "platform/ogre1/mesh_readback.h"
#include "platform/ogre1/scene.h"

#include <OGRE/OgreMatrix4.h>

#include <cmath>
#include <memory>

// ---------------------------------------------------------------------------
// Raycast

namespace {

// What MeshUtil_Create allocates: the host's record first, then what only
// the library reads. The host sees a MeshUtil*, the address of the whole.
struct MeshUtilStorage {
    MeshUtil record;
    TriangleBvh* hierarchy;
};
static_assert(std::is_standard_layout<MeshUtilStorage>::value && offsetof(MeshUtilStorage, record) == 0,
              "a record's address is its storage's");

MeshUtilStorage& storageOf(MeshUtil& record)
{
    return *reinterpret_cast<MeshUtilStorage*>(&record);
}

}  // namespace

TriangleHit nearestFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay)
{
    return everyTriangleFrontFaceHit(record.vertices, record.indices, record.indexCount, localRay);
}

const TriangleBvh* hierarchyOf(const MeshUtil& record)
{
    return storageOf(const_cast<MeshUtil&>(record)).hierarchy;
}

TriangleHit acceleratedFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay)
{
    TriangleHit hit;
    const TriangleBvh* hierarchy = hierarchyOf(record);
    if (hierarchy && hierarchy->nearest(record.vertices, record.indices, localRay, hit))
        return hit;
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
    readMeshGeometry(record->mesh, record->vertexCount, record->vertices, record->indexCount,
                     record->indices, record->texCoords, Ogre::Vector3::ZERO,
                     Ogre::Quaternion::IDENTITY, node->_getDerivedScale());
    record->hitIndex = 0;
    storageOf(*record).hierarchy = TriangleBvh::build(record->vertices, record->vertexCount, record->indices,
                                                      record->indexCount).release();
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
