// Geometry built by the host: manual objects filled vertex by vertex, and
// meshes made in one call from the host's interleaved vertex and index arrays.
#pragma once

#include "morvoengine/common.h"

#include <OGRE/OgreManualObject.h>

#include <cstdint>

class Engine;
namespace Ogre {
class HardwareBufferManagerBase;
}

// Stride of one host vertex record: position 12, normal 12, colour 16,
// tangent 12, texture coordinates 8 bytes, present fields in that order.
uint32_t manualMeshStride(bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords);

// The body of MeshManager_CreateManual with the buffers coming from
// `buffers` (the render system's manager in the export).
void createManualMesh(Ogre::HardwareBufferManagerBase& buffers, const char* name,
                      uint32_t vertexCount, const void* vertexData,
                      uint32_t indexCount, const void* indexData, bool use32BitIndices,
                      bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords);

// Exports (the C declarations for hosts are in morvoengine/geometry.h).
MORVO_API void ManualObject_Begin(Ogre::ManualObject* object, const char* materialName, uint32_t operationType);
MORVO_API void ManualObject_NewPosition(Ogre::ManualObject* object, const Ogre::Vector3* position);
MORVO_API void ManualObject_SetNormal(Ogre::ManualObject* object, const Ogre::Vector3* normal);
MORVO_API void ManualObject_SetColor(Ogre::ManualObject* object, const Ogre::ColourValue* colour);
MORVO_API void ManualObject_SetTangent(Ogre::ManualObject* object, const Ogre::Vector3* tangent);
MORVO_API void ManualObject_AddTextureCoord(Ogre::ManualObject* object, const Ogre::Vector2* uv);
MORVO_API void ManualObject_AddLine(Ogre::ManualObject* object, uint32_t i0, uint32_t i1);
MORVO_API void ManualObject_AddTriangle(Ogre::ManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2);
MORVO_API void ManualObject_AddQuad(Ogre::ManualObject* object, uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3);
MORVO_API Ogre::ManualObject::ManualObjectSection* ManualObject_End(Ogre::ManualObject* object);

MORVO_API void MeshManager_CreateManual(Engine* engine, const char* name,
                                        uint32_t vertexCount, const void* vertexData,
                                        uint32_t indexCount, const void* indexData, bool use32BitIndices,
                                        bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords);
