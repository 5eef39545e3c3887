#include "platform/ogre1/manual_mesh.h"

#include <OGRE/OgreAxisAlignedBox.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSubMesh.h>

#include <cstring>
#include <memory>

namespace morvo::ogre1 {

namespace {

constexpr uint32_t kPositionBytes = 12;
constexpr uint32_t kNormalBytes = 12;
constexpr uint32_t kColourBytes = 16;
constexpr uint32_t kTangentBytes = 12;
constexpr uint32_t kTexCoordBytes = 8;

// The host's record layout as a declaration on source 0, in field order.
void declareVertexFormat(Ogre::VertexDeclaration& declaration, bool hasNormals, bool hasColours, bool hasTangents,
                         bool hasTexCoords)
{
    size_t offset = 0;
    offset += declaration.addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    if (hasNormals)
        offset += declaration.addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
    if (hasColours)
        // Four floats: the element then spans the 16 bytes the record holds
        // for it, and the colour reaches the GPU as the host wrote it.
        offset += declaration.addElement(0, offset, Ogre::VET_FLOAT4, Ogre::VES_DIFFUSE).getSize();
    if (hasTangents)
        offset += declaration.addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_TANGENT).getSize();
    if (hasTexCoords)
        declaration.addElement(0, offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
}

// Box over the records' positions (their first 12 bytes). Both corners start
// at the origin, so the box always holds the mesh's own origin.
Ogre::AxisAlignedBox positionBounds(const void* vertexData, uint32_t vertexCount, uint32_t stride)
{
    Ogre::Vector3 minimum = Ogre::Vector3::ZERO;
    Ogre::Vector3 maximum = Ogre::Vector3::ZERO;
    const auto* record = static_cast<const uint8_t*>(vertexData);
    for (uint32_t i = 0; i < vertexCount; ++i, record += stride) {
        float p[3];
        std::memcpy(p, record, sizeof p);
        const Ogre::Vector3 position(p[0], p[1], p[2]);
        minimum.makeFloor(position);
        maximum.makeCeil(position);
    }
    return Ogre::AxisAlignedBox(minimum, maximum);
}

}  // namespace

uint32_t manualMeshStride(bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords)
{
    return kPositionBytes + (hasNormals ? kNormalBytes : 0) + (hasColours ? kColourBytes : 0) +
           (hasTangents ? kTangentBytes : 0) + (hasTexCoords ? kTexCoordBytes : 0);
}

void createManualMesh(Ogre::HardwareBufferManagerBase& buffers, const char* name, uint32_t vertexCount,
                      const void* vertexData, uint32_t indexCount, const void* indexData, bool use32BitIndices,
                      bool hasNormals, bool hasColours, bool hasTangents, bool hasTexCoords)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(
        Ogre::String(name), Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, nullptr);
    // Marked loaded at once (an item made from it would load it anyway): only
    // a loaded mesh frees its sub-meshes and buffers when it goes, also when
    // a buffer below is refused.
    mesh->load();
    Ogre::SubMesh* subMesh = mesh->createSubMesh();

    auto vertices = std::make_unique<Ogre::VertexData>(&buffers);
    declareVertexFormat(*vertices->vertexDeclaration, hasNormals, hasColours, hasTangents, hasTexCoords);
    const uint32_t stride = manualMeshStride(hasNormals, hasColours, hasTangents, hasTexCoords);

    // Static GPU buffers with a shadow copy in system memory: writeData
    // copies the host's array once into the shadow copy, which the buffer
    // owns and uploads from, and which picking reads back. A buffer that
    // fails to be created leaves the exception to the host; a vertex buffer
    // created before a failing index buffer is released with its last
    // reference.
    const Ogre::HardwareVertexBufferSharedPtr vertexBuffer =
        buffers.createVertexBuffer(stride, vertexCount, Ogre::HBU_GPU_ONLY, true);
    if (vertexCount > 0)
        vertexBuffer->writeData(0, size_t(vertexCount) * stride, vertexData, true);

    const Ogre::HardwareIndexBufferSharedPtr indexBuffer = buffers.createIndexBuffer(
        use32BitIndices ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT, indexCount,
        Ogre::HBU_GPU_ONLY, true);
    if (indexCount > 0)
        indexBuffer->writeData(0, size_t(indexCount) * indexBuffer->getIndexSize(), indexData, true);

    // One triangle list over the two buffers, owned by the sub-mesh.
    vertices->vertexCount = vertexCount;
    vertices->vertexBufferBinding->setBinding(0, vertexBuffer);
    subMesh->useSharedVertices = false;
    subMesh->vertexData = vertices.release();
    subMesh->indexData->indexBuffer = indexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = indexCount;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;

    const Ogre::AxisAlignedBox bounds = positionBounds(vertexData, vertexCount, stride);
    mesh->_setBounds(bounds, false);
    mesh->_setBoundingSphereRadius(bounds.getHalfSize().length());
}

}  // namespace morvo::ogre1
