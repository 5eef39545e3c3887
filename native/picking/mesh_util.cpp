#include "picking/mesh_util.h"

#include "platform/ogre1/mesh_readback.h"
#include "platform/ogre1/scene_helpers.h"

#include <OGRE/OgreMatrix4.h>

#include <cmath>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// Raycast

namespace morvo::picking {

namespace {

// What MeshUtil_Create allocates: the host's record (the base: the host sees
// its address), then what only the library reads. Picking works in one index
// space, the picked triangles', and a hit leaves it once, as the record's
// index of its triangle.
struct PickingRecord : MeshUtil {
    // Triangles with an index outside their vertices are left out of
    // picking: when some are, the others' indices, and where each of those
    // triangles begins in the record's indices; when none are, the record's
    // own indices are the picked ones.
    bool someLeftOut = false;
    std::vector<uint32_t> pickedIndices;
    std::vector<uint64_t> pickedFirst;
    std::unique_ptr<TriangleBvh> hierarchy;  // over the picked indices; null: none

    const uint32_t* picked() const { return someLeftOut ? pickedIndices.data() : indices; }
    uint64_t pickedCount() const { return someLeftOut ? pickedIndices.size() : indexCount; }

    TriangleHit inRecord(TriangleHit hit) const
    {
        if (hit.found && someLeftOut)
            hit.index = pickedFirst[hit.index / 3];
        return hit;
    }

    TriangleHit everyTriangle(const Ogre::Ray& localRay) const
    {
        return inRecord(everyTriangleFrontFaceHit(vertices, picked(), pickedCount(), localRay));
    }

    TriangleHit nearest(const Ogre::Ray& localRay) const
    {
        TriangleHit hit;
        if (hierarchy && hierarchy->nearest(vertices, picked(), localRay, hit))
            return inRecord(hit);
        return everyTriangle(localRay);
    }
};

// Every record is a PickingRecord's base (morvo::createMeshUtil makes them).
const PickingRecord& picking(const MeshUtil& record) { return static_cast<const PickingRecord&>(record); }

// Leaves out of picking the triangles of `record` that index outside their
// vertices: past the record's vertices, or past their own sub-mesh's
// (`stray`, in order).
void leaveOutStrayTriangles(PickingRecord& record, const std::vector<uint64_t>& stray)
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
        return;
    record.someLeftOut = true;
    for (uint64_t t = 0; t < triangles; ++t) {
        if (left[t])
            continue;
        record.pickedIndices.insert(record.pickedIndices.end(), record.indices + 3 * t, record.indices + 3 * t + 3);
        record.pickedFirst.push_back(3 * t);
    }
}

}  // namespace

TriangleHit nearestFrontFaceHit(const MeshUtil& record, const Ogre::Ray& localRay)
{
    return picking(record).everyTriangle(localRay);
}

const TriangleBvh* hierarchyOf(const MeshUtil& record) { return picking(record).hierarchy.get(); }

// ---------------------------------------------------------------------------
// Records

MeshUtil* createMeshUtil(Ogre::SceneNode* node, Ogre::Entity* item)
{
    auto* made = new PickingRecord();
    std::unique_ptr<MeshUtil, void (*)(MeshUtil*)> owner(made, destroyMeshUtil);
    PickingRecord& record = *made;
    record.node = node;
    record.mesh = item->getMesh();
    morvo::ogre1::updateFromAncestors(node);
    std::vector<uint64_t> stray;
    ogre1::readMeshGeometry(record.mesh, record.vertexCount, record.vertices, record.indexCount, record.indices,
                            record.texCoords, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, node->_getDerivedScale(),
                            &stray);
    record.hitIndex = 0;
    // Checked once here, so that no raycast reads outside the vertices.
    leaveOutStrayTriangles(record, stray);
    record.hierarchy = TriangleBvh::build(record.vertices, record.vertexCount, record.picked(), record.pickedCount());
    return owner.release();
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
    delete static_cast<PickingRecord*>(meshUtil);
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
    morvo::ogre1::updateFromAncestors(&node);
    const Ogre::Quaternion& orientation = node._getDerivedOrientation();
    const Ogre::Affine3 placement(node._getDerivedPosition(), orientation);
    const Ogre::Ray localRay(placement.inverse() * ray.getOrigin(), orientation.Inverse() * ray.getDirection());

    const TriangleHit hit = picking(record).nearest(localRay);
    record.hitDistance = hit.distance;
    if (!hit.found)
        return false;
    record.hitIndex = hit.index;
    outPoint = placement * localRay.getPoint(hit.distance);
    return true;
}

}  // namespace morvo::picking
