/* MorvoEngineNative: geometry built by the host, and triangle-exact picking. */
#ifndef MORVOENGINE_GEOMETRY_H
#define MORVOENGINE_GEOMETRY_H

#include "common.h"

/* What the vertices of a manual-object section make (ManualObject_Begin). */
typedef enum MorvoOperationType {
    MORVO_OPERATION_POINT_LIST = 1,
    MORVO_OPERATION_LINE_LIST = 2,
    MORVO_OPERATION_LINE_STRIP = 3,
    MORVO_OPERATION_TRIANGLE_LIST = 4,
    MORVO_OPERATION_TRIANGLE_STRIP = 5,
    MORVO_OPERATION_TRIANGLE_FAN = 6
} MorvoOperationType;

/* Manual objects, filled vertex by vertex. The object comes from
 * SceneMgr_CreateManualObject. Order: Begin; per vertex NewPosition, then
 * the setters for that vertex; then the primitives (vertex numbers); End.
 * Vectors are float[3], texture coordinates float[2], colours float[4]
 * (r, g, b, a); all are read during the call only. operationType is a
 * MorvoOperationType (the renderer's numbering). The material name is
 * read up to its first NUL; a material no resource group holds is logged to
 * Ogre.log and the section drawn with "BaseWhite". Renderer exceptions (a call out of order, for
 * instance) pass to the caller as C++ exceptions. */
MORVO_API void ManualObject_Begin(MorvoManualObject* object, const char* materialName, uint32_t operationType);
MORVO_API void ManualObject_NewPosition(MorvoManualObject* object, const float* position);
MORVO_API void ManualObject_SetNormal(MorvoManualObject* object, const float* normal);
MORVO_API void ManualObject_SetColor(MorvoManualObject* object, const float* colour);
MORVO_API void ManualObject_SetTangent(MorvoManualObject* object, const float* tangent);
MORVO_API void ManualObject_AddTextureCoord(MorvoManualObject* object, const float* uv);
/* Only in a line list: in a section of any other kind it raises the
 * renderer's InvalidStateException ("This method is only valid on line
 * lists") and adds nothing. */
MORVO_API void ManualObject_AddLine(MorvoManualObject* object, uint32_t i0, uint32_t i1);
MORVO_API void ManualObject_AddTriangle(MorvoManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2);
MORVO_API void ManualObject_AddQuad(MorvoManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3);
/* The finished section; the host may ignore it. */
MORVO_API MorvoManualObjectSection* ManualObject_End(MorvoManualObject* object);

/* A mesh named `name` built from the host's arrays, registered with the
 * renderer until it shuts down; place it with SceneMgr_CreateItem(name).
 *
 * Vertex records are interleaved with no gaps, fields in this order:
 *   position  3 floats  always
 *   normal    3 floats  hasNormals
 *   colour    4 floats  hasColours (r, g, b, a)
 *   tangent   3 floats  hasTangents
 *   uv        2 floats  hasTexCoords
 * (a stride of 12 to 60 bytes). Indices are 16-bit, or 32-bit when
 * use32BitIndices, and form a triangle list. Both arrays are copied during
 * the call. The bounds come from the positions and always include the
 * mesh's origin. Nothing is validated; renderer exceptions pass to the
 * caller as C++ exceptions. */
MORVO_API void MeshManager_CreateManual(MorvoEngine* engine, const char* name, uint32_t vertexCount,
                                        const void* vertexData, uint32_t indexCount, const void* indexData,
                                        bool use32BitIndices, bool hasNormals, bool hasColours, bool hasTangents,
                                        bool hasTexCoords);

/* Picking record of one item's mesh, read directly by the host (80 bytes,
 * 64-bit pointers). The arrays are a snapshot taken by MeshUtil_Create:
 * positions carry the node's world scale as it was then; the node's
 * position and orientation are applied at every raycast. Triangle k is
 * indices[3k], indices[3k+1], indices[3k+2]; the indices are the mesh's,
 * rebased onto `vertices`, as the mesh holds them. */
typedef struct MorvoMeshUtil {
    void* mesh[2]; /* the renderer's reference to the mesh; not for the host */
    MorvoSceneNode* node;
    uint64_t vertexCount;
    uint64_t indexCount;
    float* vertices;   /* vertexCount times x, y, z */
    uint32_t* indices; /* indexCount entries */
    float* texCoords;  /* vertexCount times u, v */
    uint64_t hitIndex; /* first index of the last triangle hit; 0 after creation */
    float hitDistance; /* ray parameter of the last raycast's hit, -1 after a miss */
} MorvoMeshUtil;

/* The geometry comes from the item's mesh, the placement from the node
 * (which must outlive the record). Stalls until the mesh is read back.
 * The indices are checked here, once: a triangle with an index outside its
 * sub-mesh's vertices (for one sub-mesh: not below vertexCount) is left out
 * of picking, and every other triangle is picked as usual. */
MORVO_API MorvoMeshUtil* MeshUtil_Create(MorvoSceneNode* node, MorvoItem* item);
/* Null is ignored. */
MORVO_API void MeshUtil_Destroy(MorvoMeshUtil* meshUtil);
/* ray: float[6], world origin then direction. True when the ray meets a
 * triangle from its front (counter-clockwise) side: the nearest such hit,
 * the earliest in `indices` among equally near ones, sets hitIndex and
 * hitDistance (in units of the direction's length: the world distance when
 * the direction has length 1) and writes the world point to outPoint
 * (float[3]). A miss sets hitDistance to -1 and leaves hitIndex and
 * outPoint as they were. A ray with a non-finite origin or direction, or a
 * zero direction, misses. */
MORVO_API bool MeshUtil_Raycast(MorvoMeshUtil* meshUtil, const float* ray, float* outPoint);

#endif
