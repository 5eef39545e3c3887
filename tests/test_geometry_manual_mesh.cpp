// Meshes built from the host's arrays: the vertex format declared for each
// combination of fields, the buffers as read back, the bounds, failures of
// the renderer, and the mesh drawn in the window.
#include "test_geometry_support.h"

#include "MorvoEngineNative.h"
#include "platform/ogre1/manual_mesh.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSubMesh.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace geometry_test;

namespace {

// Builds meshes from raw vertex and index arrays through MeshManager_CreateManual, then compares
// what OGRE holds, and what the window shows, with the arrays handed over. Most tests walk a table
// of cases: a case's field flags shape the interleaved records, the same flags go to the creation
// call, and the mesh is looked up again by name. Mesh names carry a running number or a label
// because a registered name cannot be created twice. The refusal test instead calls
// createManualMesh directly, so that it can supply its own buffer manager. The drawing tests
// attach the mesh to the scene, run frames and classify pixels at chosen points.
class GeometryManualMesh : public morvo_test::EngineTest {};

// `size` bytes that end exactly where an inaccessible page begins: reading
// one byte more than the host handed over stops the test.
class GuardedBytes {
public:
    // Copies the content into a private mapping, so the test can overwrite or discard its own copy
    // without touching the source. The bytes sit at the end of the readable area, not at its
    // start, because the overrun to be caught is at the end.
    explicit GuardedBytes(const void* content, size_t size)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        // Rounds the size up to whole pages and adds one more, so a size of zero still leaves a
        // readable page. With 4096-byte pages, 36 bytes round up to 4096 and give 8192 readable
        // bytes. The mapping made next is one page longer again, for the guard.
        readable_ = (size + page - 1) / page * page + page;
        base_ = static_cast<uint8_t*>(
            mmap(nullptr, readable_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // The guard must start on a page boundary, since protection works on whole pages;
        // readable_ is a multiple of the page size for that reason.
        mprotect(base_ + readable_, page, PROT_NONE);
        // Places the last content byte directly before the guard page. For 36 bytes in 8192
        // readable ones the data starts at offset 8156, and reading offset 8192 faults.
        data_ = base_ + readable_ - size;
        std::memcpy(data_, content, size);
        size_ = size;
        total_ = readable_ + page;
    }
    // Unmaps from base_, not data_, and over the full length including the guard page. Copying is
    // deleted because two owners would unmap the same range twice.
    ~GuardedBytes() { munmap(base_, total_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    uint8_t* data() { return data_; }
    size_t size() const { return size_; }

private:
    uint8_t* base_ = nullptr;
    uint8_t* data_ = nullptr;
    // size_ is what the caller asked for, readable_ the accessible part in whole pages, and total_
    // the readable part plus the guard page.
    size_t size_ = 0, readable_ = 0, total_ = 0;
};

// The optional parts of a vertex record, in the order in which they follow the position. An empty
// initialiser turns them all off, which leaves records of three floats.
struct Fields {
    bool normals, colours, tangents, texCoords;
};

// Host records for `positions`, other fields filled with a recognisable
// pattern that is far outside the positions' range.
std::vector<float> records(const std::vector<Ogre::Vector3>& positions, Fields fields)
{
    std::vector<float> out;
    // The filler is raised before it is stored, so the first value written is 2000, then 3000 and
    // so on. No two filler floats are equal, so a field copied from the wrong place shows up in a
    // byte comparison.
    float filler = 1000.0f;
    for (const Ogre::Vector3& p : positions) {
        out.insert(out.end(), {p.x, p.y, p.z});
        // Counts the floats after the position. With all the flags set that is 3 + 4 + 3 + 2 = 12,
        // so a record has 15 floats, or 60 bytes.
        const int extra = (fields.normals ? 3 : 0) + (fields.colours ? 4 : 0) + (fields.tangents ? 3 : 0) +
                          (fields.texCoords ? 2 : 0);
        for (int i = 0; i < extra; ++i)
            out.push_back(filler += 1000.0f);
    }
    return out;
}

// Returns the buffer's whole content as bytes, so that vertex and index buffers can be compared by
// the same means. An empty buffer gives an empty vector without a read.
std::vector<uint8_t> readBack(Ogre::HardwareBuffer& buffer)
{
    std::vector<uint8_t> bytes(buffer.getSizeInBytes());
    if (!bytes.empty())
        buffer.readData(0, bytes.size(), bytes.data());
    return bytes;
}

// One expected entry of a vertex declaration. The source is left out because the test requires
// source 0 for each entry: the fields are interleaved in a single buffer.
struct Element {
    Ogre::VertexElementSemantic semantic;
    Ogre::VertexElementType type;
    size_t offset;
};

}  // namespace

// Checks the layout from both sides: the declaration must describe the records, and the buffers
// must hold their exact bytes. Either one alone could pass while the GPU read the wrong fields.
TEST_F(GeometryManualMesh, DeclaresTheHostsRecordLayoutAndCopiesItExactly)
{
    struct Case {
        const char* label;
        Fields fields;
        uint32_t stride;
        std::vector<Element> elements;
    };
    using E = Element;
    // Offsets are running sums of the fields present, so a missing field moves the later ones
    // forward. Texture coordinates start at 12 after a bare position, at 24 after a normal, and at
    // 52 when normal, colour and tangent (12 + 16 + 12 bytes) come first.
    const Case cases[] = {
        {"positions only", {false, false, false, false}, 12, {E{Ogre::VES_POSITION, Ogre::VET_FLOAT3, 0}}},
        {"uv",
         {false, false, false, true},
         20,
         {E{Ogre::VES_POSITION, Ogre::VET_FLOAT3, 0}, E{Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT2, 12}}},
        {"normal, uv",
         {true, false, false, true},
         32,
         {E{Ogre::VES_POSITION, Ogre::VET_FLOAT3, 0}, E{Ogre::VES_NORMAL, Ogre::VET_FLOAT3, 12},
          E{Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT2, 24}}},
        {"normal, tangent, uv",
         {true, false, true, true},
         44,
         {E{Ogre::VES_POSITION, Ogre::VET_FLOAT3, 0}, E{Ogre::VES_NORMAL, Ogre::VET_FLOAT3, 12},
          E{Ogre::VES_TANGENT, Ogre::VET_FLOAT3, 24}, E{Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT2, 36}}},
        {"colour",
         {false, true, false, false},
         28,
         {E{Ogre::VES_POSITION, Ogre::VET_FLOAT3, 0}, E{Ogre::VES_DIFFUSE, Ogre::VET_FLOAT4, 12}}},
        {"all five",
         {true, true, true, true},
         60,
         {E{Ogre::VES_POSITION, Ogre::VET_FLOAT3, 0}, E{Ogre::VES_NORMAL, Ogre::VET_FLOAT3, 12},
          E{Ogre::VES_DIFFUSE, Ogre::VET_FLOAT4, 24}, E{Ogre::VES_TANGENT, Ogre::VET_FLOAT3, 40},
          E{Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT2, 52}}},
    };
    int meshNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<float> host = records({{1, 2, 3}, {-4, 5, -6}, {7, -8, 9}}, c.fields);
        // Ties the record builder to the table before the mesh is made. For the case with every
        // field, 3 records of 15 floats are 180 bytes, which is 3 times the stride of 60.
        ASSERT_EQ(host.size() * sizeof(float), 3u * c.stride);
        GuardedBytes vertices(host.data(), host.size() * sizeof(float));
        // Deliberately not in ascending order, so indices generated as 0, 1, 2 would not pass for
        // a copy.
        const uint16_t hostIndices[3] = {2, 0, 1};
        GuardedBytes indices(hostIndices, sizeof hostIndices);
        const std::string name = "GeometryTestLayout" + std::to_string(meshNumber++);

        // Both arrays end at a guard page here, so a stride or index width taken too large faults
        // inside this call.
        MeshManager_CreateManual(engine, name.c_str(), 3, vertices.data(), 3, indices.data(), false, c.fields.normals,
                                 c.fields.colours, c.fields.tangents, c.fields.texCoords);
        // The host may reuse its arrays at once.
        std::memset(vertices.data(), 0xEE, vertices.size());
        // After this, a mesh that had kept either pointer would show 0xEE bytes. The comparisons
        // below therefore use host and hostIndices, which are left intact.
        std::memset(indices.data(), 0xEE, indices.size());

        EXPECT_EQ(
            morvo::ogre1::manualMeshStride(c.fields.normals, c.fields.colours, c.fields.tangents, c.fields.texCoords),
            c.stride);
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName(name);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->getGroup(), Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
        const Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
        EXPECT_FALSE(subMesh->useSharedVertices);
        EXPECT_EQ(subMesh->operationType, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        ASSERT_NE(subMesh->vertexData, nullptr);
        EXPECT_EQ(subMesh->vertexData->vertexCount, 3u);

        const Ogre::VertexDeclaration::VertexElementList& declared =
            subMesh->vertexData->vertexDeclaration->getElements();
        // The sizes must match before the walk below, which advances the declaration's iterator
        // once per expected element and would otherwise run past its end.
        ASSERT_EQ(declared.size(), c.elements.size());
        auto element = declared.begin();
        for (const Element& expected : c.elements) {
            EXPECT_EQ(element->getSource(), 0u);
            EXPECT_EQ(element->getSemantic(), expected.semantic);
            EXPECT_EQ(element->getType(), expected.type);
            EXPECT_EQ(element->getOffset(), expected.offset);
            ++element;
        }
        // OGRE computes this from the declared elements of source 0, so equality with the stride
        // means that the record has no undeclared gap or tail.
        EXPECT_EQ(subMesh->vertexData->vertexDeclaration->getVertexSize(0), c.stride);

        // Static GPU buffers with shadow copies, holding the host's bytes.
        const Ogre::HardwareVertexBufferSharedPtr vertexBuffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
        EXPECT_EQ(vertexBuffer->getVertexSize(), c.stride);
        EXPECT_EQ(vertexBuffer->getNumVertices(), 3u);
        EXPECT_EQ(vertexBuffer->getUsage(), Ogre::HBU_GPU_ONLY);
        // A shadow buffer is a copy in system memory. It lets the content be read back although
        // the usage is GPU only.
        EXPECT_TRUE(vertexBuffer->hasShadowBuffer());
        const std::vector<uint8_t> vertexBytes = readBack(*vertexBuffer);
        // A fatal check, because the comparison that follows reads as many bytes from host as the
        // buffer returned.
        ASSERT_EQ(vertexBytes.size(), host.size() * sizeof(float));
        EXPECT_EQ(std::memcmp(vertexBytes.data(), host.data(), vertexBytes.size()), 0);

        const Ogre::HardwareIndexBufferSharedPtr& indexBuffer = subMesh->indexData->indexBuffer;
        ASSERT_TRUE(indexBuffer);
        EXPECT_EQ(indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
        EXPECT_EQ(indexBuffer->getUsage(), Ogre::HBU_GPU_ONLY);
        EXPECT_TRUE(indexBuffer->hasShadowBuffer());
        EXPECT_EQ(subMesh->indexData->indexStart, 0u);
        EXPECT_EQ(subMesh->indexData->indexCount, 3u);
        const std::vector<uint8_t> indexBytes = readBack(*indexBuffer);
        ASSERT_EQ(indexBytes.size(), sizeof hostIndices);
        EXPECT_EQ(std::memcmp(indexBytes.data(), hostIndices, sizeof hostIndices), 0);
    }
}

// Covers the 32-bit path; the layout test covers the 16-bit one. The mesh is only read back, not
// drawn, since its indices point far beyond the three vertices.
TEST_F(GeometryManualMesh, IndicesKeepTheWidthTheHostChose)
{
    const std::vector<float> host = records({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
    // 32-bit indices beyond 16 bits are not cut; the values are not checked.
    const uint32_t wide[3] = {0x12345, 0, 0xFFFFFFFFu};
    GuardedBytes indices(wide, sizeof wide);
    MeshManager_CreateManual(engine, "GeometryTestWide", 3, host.data(), 3, indices.data(), true, false, false, false,
                             false);
    const Ogre::SubMesh* subMesh = Ogre::MeshManager::getSingleton().getByName("GeometryTestWide")->getSubMesh(0);
    EXPECT_EQ(subMesh->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    // The whole 12 bytes are compared, so a value cut to 16 bits fails: 0x12345 would come back as
    // 0x2345.
    const std::vector<uint8_t> bytes = readBack(*subMesh->indexData->indexBuffer);
    ASSERT_EQ(bytes.size(), sizeof wide);
    EXPECT_EQ(std::memcmp(bytes.data(), wide, sizeof wide), 0);
}

// The expected box is the smallest one around the positions and the origin together. Positions (2,
// 5, -7) and (3, 6, -8) give (0, 0, -8) to (3, 6, 0): the origin supplies the minimum in x and y
// and the maximum in z.
TEST_F(GeometryManualMesh, BoundsComeFromThePositionsAndHoldTheOrigin)
{
    struct Case {
        const char* label;
        std::vector<Ogre::Vector3> positions;
        Fields fields;
        Ogre::Vector3 minimum, maximum;
    };
    const Case cases[] = {
        {"one vertex", {{1, 2, 3}}, {}, {0, 0, 0}, {1, 2, 3}},
        {"symmetric", {{-1, -1, -1}, {1, 1, 1}}, {}, {-1, -1, -1}, {1, 1, 1}},
        {"away from the origin", {{2, 5, -7}, {3, 6, -8}}, {}, {0, 0, -8}, {3, 6, 0}},
        // The other fields hold values far outside; only the positions count.
        {"all fields", {{1, 2, 3}, {-0.5f, 4, 1}}, {true, true, true, true}, {-0.5f, 0, 0}, {1, 4, 3}},
        {"no vertices", {}, {}, {0, 0, 0}, {0, 0, 0}},
    };
    int meshNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<float> host = records(c.positions, c.fields);
        const uint16_t index = 0;
        const std::string name = "GeometryTestBounds" + std::to_string(meshNumber++);
        // Without vertices the index count is zero too, so no index refers to a vertex that does
        // not exist. Otherwise the single index 0 is enough, because the bounds do not depend on
        // which vertices are indexed.
        MeshManager_CreateManual(engine, name.c_str(), uint32_t(c.positions.size()), host.data(),
                                 c.positions.empty() ? 0 : 1, &index, false, c.fields.normals, c.fields.colours,
                                 c.fields.tangents, c.fields.texCoords);
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName(name);
        ASSERT_TRUE(mesh);
        const Ogre::AxisAlignedBox& box = mesh->getBounds();
        // OGRE boxes can also be null or infinite. With no vertices the box must still be finite,
        // collapsed to a point at the origin.
        ASSERT_TRUE(box.isFinite());
        EXPECT_EQ(box.getMinimum(), c.minimum);
        EXPECT_EQ(box.getMaximum(), c.maximum);
        const Ogre::Vector3 halfSize = (c.maximum - c.minimum) * 0.5f;
        EXPECT_EQ(box.getCenter(), (c.maximum + c.minimum) * 0.5f);
        EXPECT_EQ(box.getHalfSize(), halfSize);
        // The radius is half the box's diagonal, not the distance from the origin to the farthest
        // vertex. For one vertex at (1, 2, 3) the half size is (0.5, 1, 1.5) and the radius the
        // square root of 3.5, about 1.87.
        EXPECT_FLOAT_EQ(mesh->getBoundingSphereRadius(), halfSize.length());
    }
}

namespace {

// Buffers that the renderer refuses to create, one kind or the other.
class RefusingBuffers : public Ogre::DefaultHardwareBufferManagerBase {
public:
    // The flag decides how far creation gets: false stops it at the vertex buffer, true lets that
    // one through so that the index buffer is the one to fail.
    explicit RefusingBuffers(bool refuseIndices) : refuseIndices_(refuseIndices) {}

    Ogre::HardwareVertexBufferSharedPtr createVertexBuffer(size_t vertexSize, size_t numVerts,
                                                           Ogre::HardwareBuffer::Usage usage,
                                                           bool useShadowBuffer) override
    {
        if (!refuseIndices_)
            OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR, "out of vertex memory", "test");
        // The base class makes a real buffer in system memory, so the code under test has
        // something to fill and later to release.
        Ogre::HardwareVertexBufferSharedPtr buffer =
            DefaultHardwareBufferManagerBase::createVertexBuffer(vertexSize, numVerts, usage, useShadowBuffer);
        vertexBuffer = buffer;
        return buffer;
    }
    Ogre::HardwareIndexBufferSharedPtr createIndexBuffer(Ogre::HardwareIndexBuffer::IndexType type, size_t count,
                                                         Ogre::HardwareBuffer::Usage usage,
                                                         bool useShadowBuffer) override
    {
        // Throws whatever the flag says. When vertex buffers are refused, the vertex exception is
        // the one expected to arrive first.
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR, "out of index memory", "test");
    }

    // A weak reference, so that watching the buffer does not keep it alive. It stays empty, and so
    // counts as expired, when no vertex buffer was made.
    std::weak_ptr<Ogre::HardwareVertexBuffer> vertexBuffer;

private:
    bool refuseIndices_;
};

}  // namespace

// Fixes what a caller finds after a failed creation: the original exception, and a mesh that is
// registered but has no geometry. The name is then taken, so another attempt needs a different
// one.
TEST_F(GeometryManualMesh, RefusedBufferPassesTheRenderersExceptionOn)
{
    struct Case {
        const char* label;
        bool refuseIndices;
        const char* description;
    };
    const Case cases[] = {
        {"vertex buffer refused", false, "out of vertex memory"},
        {"index buffer refused", true, "out of index memory"},
    };
    const std::vector<float> host = records({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
    const uint16_t indices[3] = {0, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh manager for each case, so the weak reference starts empty and the last check
        // cannot see a buffer from the case before.
        RefusingBuffers buffers(c.refuseIndices);
        const std::string name = std::string("GeometryTestRefused ") + c.label;
        try {
            morvo::ogre1::createManualMesh(buffers, name.c_str(), 3, host.data(), 3, indices, false, false, false,
                                           false, false);
            ADD_FAILURE() << "no exception";
        } catch (const Ogre::Exception& e) {
            // The text identifies which of the two refusals arrived, and shows that it was not
            // replaced by another error on the way.
            EXPECT_EQ(e.getDescription(), c.description);
        }
        // The mesh stays registered with its (empty) sub-mesh; a vertex
        // buffer made before the refusal is not kept.
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName(name);
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
        // Null even when only the index buffer was refused, although a vertex buffer had already
        // been made by then.
        EXPECT_EQ(mesh->getSubMesh(0)->vertexData, nullptr);
        EXPECT_FALSE(mesh->getSubMesh(0)->indexData->indexBuffer);
        EXPECT_TRUE(buffers.vertexBuffer.expired());
    }
}

// The second call has the same arguments as the first, so the name is the only reason to fail. The
// exception leaves the exported function and reaches the caller; the existing mesh is not silently
// replaced.
TEST_F(GeometryManualMesh, RegisteredNameIsTheRenderersToRefuse)
{
    const float vertex[3] = {0, 0, 0};
    const uint16_t index = 0;
    MeshManager_CreateManual(engine, "GeometryTestTwice", 1, vertex, 1, &index, false, false, false, false, false);
    EXPECT_THROW(
        MeshManager_CreateManual(engine, "GeometryTestTwice", 1, vertex, 1, &index, false, false, false, false, false),
        Ogre::Exception);
}

// Two triangles, left red and right green, in the window: the records reach
// the GPU as the host laid them out, whatever fields they carry.
TEST_F(GeometryManualMesh, ItemFromTheMeshShowsTheHostsColours)
{
    struct Case {
        const char* label;
        Fields fields;
        bool wideIndices;
    };
    const Case cases[] = {
        {"colour only, 16-bit indices", {false, true, false, false}, false},
        {"all five fields, 32-bit indices", {true, true, true, true}, true},
    };
    // One view serves both cases, so each case must take its own item out of the scene before the
    // next is drawn.
    WindowView view(engine);
    int meshNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Left triangle A B C red, right triangle D E F green, stored as
        // E A F C D B: only the indices pair the vertices up correctly.
        struct Vertex {
            Ogre::Vector3 position;
            bool red;
        };
        const Vertex stored[6] = {{{3, -1, 0}, false},    {{-3, -1, 0}, true},    {{1.75f, 2, 0}, false},
                                  {{-1.75f, 2, 0}, true}, {{0.5f, -1, 0}, false}, {{-0.5f, -1, 0}, true}};
        // Indices 1, 5, 3 pick A, B, C and 4, 0, 2 pick D, E, F, both counter-clockwise seen from
        // positive z. The two arrays hold the same values, so the cases differ in index width and
        // not in shape.
        const uint32_t wide[6] = {1, 5, 3, 4, 0, 2};
        const uint16_t narrow[6] = {1, 5, 3, 4, 0, 2};
        std::vector<float> host;
        // Appends the fields in the order of the record layout. The colour must land at offset 12
        // without normals and at 24 with them; read from the wrong offset, the triangles would
        // take other fields' values as their colour.
        for (const Vertex& v : stored) {
            host.insert(host.end(), {v.position.x, v.position.y, v.position.z});
            if (c.fields.normals)
                host.insert(host.end(), {0, 0, 1});
            if (c.fields.colours)
                host.insert(host.end(), {v.red ? 1.0f : 0.0f, v.red ? 0.0f : 1.0f, 0.0f, 1.0f});
            if (c.fields.tangents)
                host.insert(host.end(), {1, 0, 0});
            if (c.fields.texCoords)
                host.insert(host.end(), {0.5f, 0.5f});
        }
        const std::string meshName = "GeometryTestDrawn" + std::to_string(meshNumber++);
        MeshManager_CreateManual(engine, meshName.c_str(), 6, host.data(), 6,
                                 c.wideIndices ? static_cast<const void*>(wide) : narrow, c.wideIndices,
                                 c.fields.normals, c.fields.colours, c.fields.tangents, c.fields.texCoords);
        Ogre::Entity* item = core().sceneManager()->createEntity(meshName);
        // The creation call takes no material, so one that shows the vertex colours is set on the
        // entity.
        item->setMaterialName(vertexColourMaterial());
        Ogre::SceneNode* node = core().sceneManager()->getRootSceneNode()->createChildSceneNode();
        node->attachObject(item);

        runFrames(3);
        const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);
        const Ogre::Matrix4 viewProjection = view.camera->getProjectionMatrix() * view.camera->getViewMatrix();
        const auto at = [&](float x, float y) {
            // OGRE's product of a 4x4 matrix and a 3D vector divides by w, so the result is
            // already in the range -1 to 1 for visible points.
            const Ogre::Vector3 ndc = viewProjection * Ogre::Vector3(x, y, 0.0f);
            // Maps that range to pixels, with y flipped because rows count downwards. In an 800 by
            // 600 window, (0.5, 0.5) becomes column 600 and row 150.
            return name(classify(pixels.at(uint32_t((ndc.x * 0.5f + 0.5f) * pixels.width),
                                           uint32_t((0.5f - ndc.y * 0.5f) * pixels.height))));
        };
        EXPECT_EQ(at(-1.75f, 0.0f), name(Colour::Red));
        EXPECT_EQ(at(1.75f, 0.0f), name(Colour::Green));
        // This point lies in the gap between the triangles. If the indices were ignored, the
        // stored order would join E, A and F into a triangle that covers it.
        EXPECT_EQ(at(0.0f, 0.5f), name(Colour::Background));
        EXPECT_EQ(at(0.0f, 2.5f), name(Colour::Background));

        // Both cases draw at the same place, so a leftover item could supply the colours expected
        // of the next mesh.
        core().sceneManager()->destroySceneNode(node);
        core().sceneManager()->destroyEntity(item);
    }
}

// Empty arrays are the renderer's to interpret: no vertices draw nothing;
// vertices without indices are drawn by OGRE 1.12 as a plain triangle list.
TEST_F(GeometryManualMesh, EmptyArraysAreDrawnAsTheRendererSees)
{
    struct Case {
        const char* label;
        uint32_t vertexCount, indexCount;
        Colour centre;
    };
    const Case cases[] = {{"no vertices, no indices", 0, 0, Colour::Background},
                          {"vertices, no indices", 3, 0, Colour::White}};
    WindowView view(engine);
    // Three positions with no other fields. At height 0 the triangle spans x from -2.5 to 2.5, so
    // the origin is well inside.
    const float host[] = {-5, -5, 0, 5, -5, 0, 0, 5, 0};  // covers the centre
    int meshNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string meshName = "GeometryTestEmpty" + std::to_string(meshNumber++);
        // The index pointer is null in both cases, which the call must accept with a count of
        // zero. The vertex array is passed even when the vertex count is zero, so the count alone
        // makes the mesh empty.
        MeshManager_CreateManual(engine, meshName.c_str(), c.vertexCount, host, c.indexCount, nullptr, false, false,
                                 false, false, false);
        Ogre::Entity* item = core().sceneManager()->createEntity(meshName);
        item->setMaterialName(unlitWhiteMaterial());
        Ogre::SceneNode* node = core().sceneManager()->getRootSceneNode()->createChildSceneNode();
        node->attachObject(item);
        runFrames(2);
        const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);
        // One pixel tells the cases apart: white if the three vertices were drawn without indices,
        // the background if nothing was.
        EXPECT_EQ(name(classify(pixels.at(pixels.width / 2, pixels.height / 2))), name(c.centre));
        core().sceneManager()->destroySceneNode(node);
        core().sceneManager()->destroyEntity(item);
    }
}
