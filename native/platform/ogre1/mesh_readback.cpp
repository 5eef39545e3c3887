/*
 * Reads a mesh back in two passes over its sub-meshes: the first sums vertex and index counts so
 * that the output arrays can be allocated, the second fills them through running write positions.
 * For each sub-mesh with vertices, VertexStreams locks the buffers and hands out raw pointers,
 * which the two decoders turn into vectors. Indices are then copied, widened to 32 bits and
 * shifted by the number of vertices already joined. Both passes must skip the same sub-meshes and
 * count alike, or the second would write outside the arrays.
 */
#include "platform/ogre1/mesh_readback.h"

#include <OGRE/OgreHardwareBuffer.h>
#include <OGRE/OgreHardwareIndexBuffer.h>
#include <OGRE/OgreHardwareVertexBuffer.h>
#include <OGRE/OgreSubMesh.h>
#include <OGRE/OgreVertexIndexData.h>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------
// Decoding

namespace morvo::ogre1 {

ElementEncoding elementEncoding(Ogre::VertexElementType type)
{
    switch (type) {
    case Ogre::VET_FLOAT2: return ElementEncoding::Float2;
    case Ogre::VET_FLOAT3: return ElementEncoding::Float3;
    // Other types, VET_FLOAT4 included, end here; the decoders then write nothing, and the entries
    // keep the zeros readMeshGeometry put there.
    default: return ElementEncoding::Undecoded;
    }
}

float halfToFloat(uint16_t half)
{
    // Moves the sign from bit 15 to bit 31. It is kept apart so that negative zero survives:
    // 0x8000 becomes 0x80000000.
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    int32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0 && mantissa == 0) {
        bits = sign;
    } else if (exponent == 0) {
        // Subnormal: normalise, then re-bias like a normal number.
        while (!(mantissa & 0x400u)) {
            // Each shift doubles the mantissa, so the exponent drops by one to keep the value,
            // until the leading one reaches bit 10.
            mantissa <<= 1;
            --exponent;
        }
        // Subnormals have the scale of exponent 1, not 0, hence the extra step. For 0x0001, ten
        // shifts give -10, this makes it -9, and -9 + 112 = 103 encodes 2^(103-127) = 2^-24.
        ++exponent;
        mantissa &= ~0x400u;
        bits = sign | (uint32_t(exponent + 112) << 23) | (mantissa << 13);
    } else if (exponent == 31) {
        bits = sign | 0x7F800000u | (mantissa << 13);  // infinity, or NaN keeping its payload
    } else {
        // 112 is the difference of the biases, 127 - 15, and 13 that of the mantissa widths, 23 -
        // 10. For 0x3C00 the exponent 15 becomes 127, which is 1.0.
        bits = sign | (uint32_t(exponent + 112) << 23) | (mantissa << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace {

// The destination array's size sets how much is read: three halves take 6 bytes, two floats 8.
template <typename T, size_t N>
void load(const uint8_t* from, T (&to)[N])
{
    std::memcpy(to, from, sizeof to);  // vertex data need not be aligned
}

}  // namespace

void decodePositions(const uint8_t* first, size_t stride, size_t count, ElementEncoding encoding,
                     const Ogre::Vector3& position, const Ogre::Quaternion& orientation, const Ogre::Vector3& scale,
                     Ogre::Vector3* out)
{
    const uint8_t* element = first;
    for (size_t i = 0; i < count; ++i, element += stride) {
        Ogre::Vector3 p;
        if (encoding == ElementEncoding::Float3) {
            float xyz[3];
            load(element, xyz);
            p = Ogre::Vector3(xyz[0], xyz[1], xyz[2]);
        } else if (encoding == ElementEncoding::Half4) {
            uint16_t xyzw[3];  // w is not read
            load(element, xyzw);
            p = Ogre::Vector3(halfToFloat(xyzw[0]), halfToFloat(xyzw[1]), halfToFloat(xyzw[2]));
        } else {
            // The encoding is the same for the whole stream, so this returns at the first element.
            // The transform is skipped too: such entries stay at zero rather than moving to
            // `position`.
            return;
        }
        out[i] = orientation * (p * scale) + position;
    }
}

void decodeTexCoords(const uint8_t* first, size_t stride, size_t count, ElementEncoding encoding, Ogre::Vector2* out)
{
    const uint8_t* element = first;
    for (size_t i = 0; i < count; ++i, element += stride) {
        if (encoding == ElementEncoding::Float2) {
            float uv[2];
            load(element, uv);
            out[i] = Ogre::Vector2(uv[0], uv[1]);
        } else if (encoding == ElementEncoding::Half2) {
            uint16_t uv[2];
            load(element, uv);
            out[i] = Ogre::Vector2(halfToFloat(uv[0]), halfToFloat(uv[1]));
        } else {
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Read-back

namespace {

// A sub-mesh drawing from the mesh's shared vertices reads them as if they
// were its own: each such sub-mesh contributes a copy, and its indices are
// rebased onto that copy. Null: the sub-mesh has no vertices.
const Ogre::VertexData* vertexDataOf(const Ogre::Mesh& mesh, const Ogre::SubMesh& subMesh)
{
    return subMesh.useSharedVertices ? mesh.sharedVertexData : subMesh.vertexData;
}

// A sub-mesh without an index buffer counts as zero whatever its indexCount says. Sizing and
// copying both ask here, so their totals agree.
size_t indexCountOf(const Ogre::SubMesh& subMesh)
{
    return subMesh.indexData->indexBuffer ? subMesh.indexData->indexCount : 0;
}

// The streams of one sub-mesh's vertices, each buffer locked read-only once
// (static buffers are read from their shadow copies).
class VertexStreams {
public:
    explicit VertexStreams(const Ogre::VertexData& data) : data_(data) {}

    // First element of `element` at the sub-mesh's first vertex, and the
    // distance between elements; null when there is no such element.
    const uint8_t* first(const Ogre::VertexElement* element, size_t& stride)
    {
        if (!element)
            return nullptr;
        const Ogre::HardwareVertexBufferSharedPtr& buffer = data_.vertexBufferBinding->getBuffer(element->getSource());
        stride = buffer->getVertexSize();
        // Interleaved positions and texture coordinates share a buffer, and the second request
        // reuses the first lock, since OGRE does not accept locking a locked buffer again. A
        // different buffer goes to the second slot. Two slots suffice because readMeshGeometry
        // asks for two elements per object.
        Lock* lock = &locks_[0];
        if (lock->buffer && lock->buffer != buffer.get())
            lock = &locks_[1];
        if (!lock->buffer) {
            lock->buffer = buffer.get();
            lock->guard.lock(buffer.get(), data_.vertexStart * stride, data_.vertexCount * stride,
                             Ogre::HardwareBuffer::HBL_READ_ONLY);
        }
        // The lock starts at vertexStart, so only the element's offset within the record is added.
        // The pointer holds as long as this object, whose guards unlock on destruction.
        return static_cast<const uint8_t*>(lock->guard.pData) + element->getOffset();
    }

private:
    struct Lock {
        const Ogre::HardwareBuffer* buffer = nullptr;
        Ogre::HardwareBufferLockGuard guard;
    };
    const Ogre::VertexData& data_;
    Lock locks_[2];  // positions and texture coordinates: at most two buffers
};

}  // namespace

// Earlier values of the three array references are overwritten without being freed. If an
// allocation throws, the later references keep what the caller put in them, so they should come in
// null.
void readMeshGeometry(const Ogre::MeshPtr& mesh, uint64_t& vertexCount, Ogre::Vector3*& vertices, uint64_t& indexCount,
                      uint32_t*& indices, Ogre::Vector2*& texCoords, const Ogre::Vector3& position,
                      const Ogre::Quaternion& orientation, const Ogre::Vector3& scale,
                      std::vector<uint64_t>* strayIndices)
{
    const unsigned short subMeshCount = mesh->getNumSubMeshes();

    size_t totalVertices = 0;
    size_t totalIndices = 0;
    for (unsigned short s = 0; s < subMeshCount; ++s) {
        const Ogre::SubMesh& subMesh = *mesh->getSubMesh(s);
        if (const Ogre::VertexData* data = vertexDataOf(*mesh, subMesh)) {
            totalVertices += data->vertexCount;
            totalIndices += indexCountOf(subMesh);
        }
    }
    vertexCount = totalVertices;
    indexCount = totalIndices;
    vertices = new Ogre::Vector3[totalVertices];
    // Ogre's default vector constructor leaves its components unset, so the zeros have to be
    // written explicitly.
    std::fill(vertices, vertices + totalVertices, Ogre::Vector3::ZERO);
    indices = new uint32_t[totalIndices]();
    texCoords = new Ogre::Vector2[totalVertices];
    std::fill(texCoords, texCoords + totalVertices, Ogre::Vector2::ZERO);

    size_t vertexWrite = 0;
    size_t indexWrite = 0;
    uint32_t indexBase = 0;
    for (unsigned short s = 0; s < subMeshCount; ++s) {
        const Ogre::SubMesh& subMesh = *mesh->getSubMesh(s);
        const Ogre::VertexData* data = vertexDataOf(*mesh, subMesh);
        if (!data)
            continue;

        const size_t n = data->vertexCount;
        if (n > 0) {
            const Ogre::VertexDeclaration& declaration = *data->vertexDeclaration;
            const Ogre::VertexElement* positionElement = declaration.findElementBySemantic(Ogre::VES_POSITION);
            const Ogre::VertexElement* texCoordElement =
                declaration.findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
            // Lives only in this block, so the vertex buffers are unlocked before the index buffer
            // is locked.
            VertexStreams streams(*data);
            size_t stride = 0;
            if (const uint8_t* first = streams.first(positionElement, stride))
                decodePositions(first, stride, n, elementEncoding(positionElement->getType()), position, orientation,
                                scale, vertices + vertexWrite);
            // A vertex format without texture coordinates leaves them zero.
            if (const uint8_t* first = streams.first(texCoordElement, stride))
                decodeTexCoords(first, stride, n, elementEncoding(texCoordElement->getType()), texCoords + vertexWrite);
        }
        // Advances even when no positions could be decoded, keeping both vertex arrays parallel
        // and in step with indexBase.
        vertexWrite += n;

        const size_t subMeshIndices = indexCountOf(subMesh);
        if (subMeshIndices > 0) {
            const Ogre::HardwareIndexBufferSharedPtr& buffer = subMesh.indexData->indexBuffer;
            const size_t width = buffer->getIndexSize();
            Ogre::HardwareBufferLockGuard lock(buffer, subMesh.indexData->indexStart * width, subMeshIndices * width,
                                               Ogre::HardwareBuffer::HBL_READ_ONLY);
            uint32_t* out = indices + indexWrite;
            const auto copy = [&](const auto* in) {
                for (size_t i = 0; i < subMeshIndices; ++i) {
                    // With two sub-meshes of 4 vertices each, index 3 of the second becomes 3 + 4
                    // = 7. Stray indices are written rebased as well.
                    out[i] = uint32_t(in[i]) + indexBase;
                    // Tests the index before rebasing. Index 5 in a first sub-mesh of 4 vertices
                    // would otherwise pass unnoticed as a vertex of the second.
                    if (in[i] >= n && strayIndices)
                        strayIndices->push_back(indexWrite + i);
                }
            };
            if (width == 2)
                copy(static_cast<const uint16_t*>(lock.pData));
            else
                copy(static_cast<const uint32_t*>(lock.pData));
        }
        indexWrite += subMeshIndices;
        indexBase += uint32_t(n);
    }
}

}  // namespace morvo::ogre1
