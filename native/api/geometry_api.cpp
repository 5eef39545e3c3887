// The geometry exports: manual objects, manual meshes and picking records.
#include "morvoengine/geometry.h"

#include "handles.h"
#include "picking/mesh_util.h"
#include "platform/ogre1/manual_mesh.h"
#include "platform/ogre1/scene_helpers.h"
#include "values.h"

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreManualObject.h>

using morvo::unwrap;
using morvo::wrap;

// ---------------------------------------------------------------------------
// Manual objects

MORVO_API void ManualObject_Begin(MorvoManualObject* object, const char* materialName, uint32_t operationType)
{
    // Opens a section that stays open until ManualObject_End; the calls between the two fill it.
    // The name is turned into a string, so it must not be null, and the operation type is cast
    // unchecked, so it must be the number of an Ogre operation type.
    unwrap(object)->begin(Ogre::String(materialName), static_cast<Ogre::RenderOperation::OperationType>(operationType));
}

MORVO_API void ManualObject_NewPosition(MorvoManualObject* object, const float* position)
{
    // Each position starts a new vertex. The normal, colour, tangent and texture coordinate calls
    // that follow belong to that vertex, so the position has to come first.
    unwrap(object)->position(morvo::toVector3(position));
}

MORVO_API void ManualObject_SetNormal(MorvoManualObject* object, const float* normal)
{
    unwrap(object)->normal(morvo::toVector3(normal));
}

MORVO_API void ManualObject_SetColor(MorvoManualObject* object, const float* colour)
{
    // Four floats are read, so the caller's array must include alpha even for an opaque colour.
    unwrap(object)->colour(colour[0], colour[1], colour[2], colour[3]);
}

MORVO_API void ManualObject_SetTangent(MorvoManualObject* object, const float* tangent)
{
    unwrap(object)->tangent(morvo::toVector3(tangent));
}

MORVO_API void ManualObject_AddTextureCoord(MorvoManualObject* object, const float* uv)
{
    // Repeated calls on one vertex fill successive texture coordinate sets: the first call gives
    // set 0, the second set 1.
    unwrap(object)->textureCoord(morvo::toVector2(uv));
}

MORVO_API void ManualObject_AddLine(MorvoManualObject* object, uint32_t i0, uint32_t i1)
{
    // Ogre's manual object has calls for triangles and quads but none for a line, hence the
    // helper.
    morvo::ogre1::addLine(*unwrap(object), i0, i1);
}

MORVO_API void ManualObject_AddTriangle(MorvoManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2)
{
    // Indices count from the first vertex of the open section, and Ogre accepts this call only in
    // a section begun as a triangle list.
    unwrap(object)->triangle(i0, i1, i2);
}

MORVO_API void ManualObject_AddQuad(MorvoManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3)
{
    // Ogre splits the quad into two triangles, so the corners must be given in order around its
    // edge: 0, 1, 2, 3 becomes 0, 1, 2 and 2, 3, 0.
    unwrap(object)->quad(i0, i1, i2, i3);
}

// The section belongs to the manual object and is not the host's to free. Ogre drops a section
// that received no vertices and returns null for it.
MORVO_API MorvoManualObjectSection* ManualObject_End(MorvoManualObject* object) { return wrap(unwrap(object)->end()); }

// ---------------------------------------------------------------------------
// Manual meshes

MORVO_API void MeshManager_CreateManual(MorvoEngine*, const char* name, uint32_t vertexCount, const void* vertexData,
                                        uint32_t indexCount, const void* indexData, bool use32BitIndices,
                                        bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords)
{
    // The engine is not needed: the render system's buffer manager is a
    // process-wide singleton that lives as long as the engine's root.
    morvo::ogre1::createManualMesh(Ogre::HardwareBufferManager::getSingleton(), name, vertexCount, vertexData,
                                   indexCount, indexData, use32BitIndices, hasNormals, hasColours, hasTangents,
                                   hasTexCoords);
}

// ---------------------------------------------------------------------------
// Picking

MORVO_API MorvoMeshUtil* MeshUtil_Create(MorvoSceneNode* node, MorvoItem* item)
{
    // The record returned here is released with MeshUtil_Destroy.
    return wrap(morvo::picking::createMeshUtil(unwrap(node), unwrap(item)));
}

MORVO_API void MeshUtil_Destroy(MorvoMeshUtil* meshUtil) { morvo::picking::destroyMeshUtil(unwrap(meshUtil)); }

MORVO_API bool MeshUtil_Raycast(MorvoMeshUtil* meshUtil, const float* ray, float* outPoint)
{
    Ogre::Vector3 point;
    // A miss returns before anything is written, so outPoint keeps its old contents and may be
    // read only after a true result.
    if (!morvo::picking::raycast(*unwrap(meshUtil), morvo::toRay(ray), point))
        return false;
    morvo::write(point, outPoint);
    return true;
}
