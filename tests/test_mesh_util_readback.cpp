// The picking record's snapshot of a mesh: decoding of vertex streams, the
// joining of sub-meshes (own and shared vertices), and the record as the
// host reads it.
#include "harness.h"
#include "mesh_snapshot.h"
#include "test_mesh_util_public_view.h"

#include "MorvoEngineNative.h"
#include "picking/mesh_util.h"
#include "platform/ogre1/mesh_readback.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSubMesh.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Comparing bit patterns rather than floats lets the conversion table check what == can't: a NaN
// never equals itself, and +0 equals -0 although their sign bits differ.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    // memcpy is the well-defined way to reinterpret the bytes; reading the float through a
    // uint32_t pointer would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

TEST(MeshUtilReadBack, HalfFloatsWidenExactly)
{
    struct Case {
        uint16_t half;
        uint32_t single;
        const char* meaning;
    };
    // Each row pairs a half with the bits of the single of equal value. Take 0x3555: its sign is
    // 0, its exponent field 13 and its mantissa 0x155. Rebiasing gives 13 - 15 + 127 = 125, the
    // mantissa moves up 13 bits to 0x2AA000, and together they make 0x3EAAA000. Subnormals need
    // normalising first, because a half's subnormal is a normal single: 0x0001 becomes exponent
    // field 103 with an empty mantissa.
    const Case cases[] = {
        {0x3C00, 0x3F800000, "1"},
        {0xC000, 0xC0000000, "-2"},
        {0x7C00, 0x7F800000, "+infinity"},
        {0xFC00, 0xFF800000, "-infinity"},
        {0x0001, 0x33800000, "2^-24, the smallest subnormal"},
        {0x03FF, 0x387FC000, "the largest subnormal"},
        {0x8200, 0xB8000000, "-2^-15, a negative subnormal"},
        {0x0400, 0x38800000, "2^-14, the smallest normal"},
        {0x7BFF, 0x477FE000, "65504, the largest normal"},
        {0x3555, 0x3EAAA000, "0.333251953125"},
        {0x0000, 0x00000000, "+0"},
        {0x8000, 0x80000000, "-0"},
        {0x7E00, 0x7FC00000, "quiet NaN"},
        {0x7C01, 0x7F802000, "NaN keeping its payload"},
        {0xFE01, 0xFFC02000, "negative NaN keeping its payload"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        EXPECT_EQ(bitsOf(morvo::ogre1::halfToFloat(c.half)), c.single) << std::hex << "half 0x" << c.half;
    }
    // Checks one subnormal as a number too, independent of the hand-written bit patterns; 2^-24 is
    // exact in a single.
    EXPECT_EQ(morvo::ogre1::halfToFloat(0x0001), std::ldexp(1.0f, -24));
}

TEST(MeshUtilReadBack, StreamsAreDecodedElementByElementAtTheirStride)
{
    // Three half4 positions 12 bytes apart (8 bytes of element, 4 of padding
    // that must not be read as data); w is ignored.
    const uint16_t halves[3][6] = {{0x3C00, 0xC000, 0x0000, 0x7C00, 0xAAAA, 0xAAAA},
                                   {0x4000, 0x4200, 0x4400, 0x0000, 0xAAAA, 0xAAAA},
                                   {0x8000, 0x3800, 0xBC00, 0x3C00, 0xAAAA, 0xAAAA}};
    Ogre::Vector3 positions[3];
    // The w values differ on purpose (infinity, 0 and 1), so a decoder that divided by w or mixed
    // it in would spoil at least one of the expected positions.
    morvo::ogre1::decodePositions(reinterpret_cast<const uint8_t*>(halves), 12, 3, morvo::ogre1::ElementEncoding::Half4,
                                  Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE,
                                  positions);
    EXPECT_EQ(positions[0], Ogre::Vector3(1, -2, 0));
    EXPECT_EQ(positions[1], Ogre::Vector3(2, 3, 4));
    EXPECT_EQ(positions[2], Ogre::Vector3(-0.0f, 0.5f, -1));

    // float3 positions in 20-byte records, each scaled, rotated and moved.
    const float records[2][5] = {{1, 2, 3, 99, 99}, {-1, 0, 0.5f, 99, 99}};
    const Ogre::Quaternion quarterTurnAboutZ(Ogre::Degree(90), Ogre::Vector3::UNIT_Z);
    // The order is scale, then rotate, then move. Record 0 goes (1, 2, 3) to (2, 2, 12), the
    // quarter turn maps (x, y) to (-y, x) giving (-2, 2, 12), and the offset makes it (8, 22, 42).
    // Rotating before the uneven scale would end at (6, 21, 42) instead.
    morvo::ogre1::decodePositions(reinterpret_cast<const uint8_t*>(records), 20, 2,
                                  morvo::ogre1::ElementEncoding::Float3, Ogre::Vector3(10, 20, 30), quarterTurnAboutZ,
                                  Ogre::Vector3(2, 1, 4), positions);
    EXPECT_TRUE(positions[0].positionEquals(Ogre::Vector3(8, 22, 42), 1e-5f)) << positions[0];
    EXPECT_TRUE(positions[1].positionEquals(Ogre::Vector3(10, 18, 32), 1e-5f)) << positions[1];

    // Texture coordinates, half2 and float2, each at its own stride.
    const uint16_t halfUv[2][3] = {{0x3800, 0x3400, 0xAAAA}, {0x3C00, 0x0000, 0xAAAA}};
    // The same array takes both decodes. The float2 pass expects other values than the half2 pass
    // left there, so a pass that wrote nothing would fail.
    Ogre::Vector2 uvs[2];
    morvo::ogre1::decodeTexCoords(reinterpret_cast<const uint8_t*>(halfUv), 6, 2, morvo::ogre1::ElementEncoding::Half2,
                                  uvs);
    EXPECT_EQ(uvs[0], Ogre::Vector2(0.5f, 0.25f));
    EXPECT_EQ(uvs[1], Ogre::Vector2(1, 0));
    const float floatUv[2][3] = {{0.125f, 0.75f, 99}, {1, 2, 99}};
    morvo::ogre1::decodeTexCoords(reinterpret_cast<const uint8_t*>(floatUv), 12, 2,
                                  morvo::ogre1::ElementEncoding::Float2, uvs);
    EXPECT_EQ(uvs[0], Ogre::Vector2(0.125f, 0.75f));
    EXPECT_EQ(uvs[1], Ogre::Vector2(1, 2));

    // Encodings that do not apply leave the output alone.
    Ogre::Vector3 untouched[1] = {Ogre::Vector3(7, 7, 7)};
    Ogre::Vector2 untouchedUv[1] = {Ogre::Vector2(7, 7)};
    // These calls carry no namespace: they are found through the namespace of their
    // ElementEncoding argument. The value 7 occurs nowhere in the input, so any write to the
    // output would show.
    for (morvo::ogre1::ElementEncoding encoding :
         {morvo::ogre1::ElementEncoding::Undecoded, morvo::ogre1::ElementEncoding::Float2,
          morvo::ogre1::ElementEncoding::Half2})
        decodePositions(reinterpret_cast<const uint8_t*>(records), 20, 1, encoding, Ogre::Vector3::ZERO,
                        Ogre::Quaternion::IDENTITY, Ogre::Vector3::UNIT_SCALE, untouched);
    for (morvo::ogre1::ElementEncoding encoding :
         {morvo::ogre1::ElementEncoding::Undecoded, morvo::ogre1::ElementEncoding::Float3,
          morvo::ogre1::ElementEncoding::Half4})
        decodeTexCoords(reinterpret_cast<const uint8_t*>(floatUv), 12, 1, encoding, untouchedUv);
    EXPECT_EQ(untouched[0], Ogre::Vector3(7, 7, 7));
    EXPECT_EQ(untouchedUv[0], Ogre::Vector2(7, 7));

    // The mapping goes by exact element type, not by whether the data could be used: four floats
    // hold a position as well, yet count as Undecoded. The float4 mesh test below relies on that.
    EXPECT_EQ(morvo::ogre1::elementEncoding(Ogre::VET_FLOAT3), morvo::ogre1::ElementEncoding::Float3);
    EXPECT_EQ(morvo::ogre1::elementEncoding(Ogre::VET_FLOAT2), morvo::ogre1::ElementEncoding::Float2);
    EXPECT_EQ(morvo::ogre1::elementEncoding(Ogre::VET_FLOAT4), morvo::ogre1::ElementEncoding::Undecoded);
    EXPECT_EQ(morvo::ogre1::elementEncoding(Ogre::VET_SHORT4), morvo::ogre1::ElementEncoding::Undecoded);
}

namespace {

// Vertex data in GPU buffers with shadow copies, as the renderer's meshes
// hold it: positions (float3, or float4 which is not decoded) interleaved
// with optional float2 texture coordinates, or those in a buffer of their own.
struct Vertices {
    std::vector<Ogre::Vector3> positions;
    // When not empty, it needs one entry per position, since makeVertexData reads both lists with
    // the same index.
    std::vector<Ogre::Vector2> uvs;  // empty: no texture coordinate element
    // Has no effect while `uvs` is empty.
    bool uvsInOwnBuffer = false;
    // makeVertexData writes three floats per position and a fourth only for VET_FLOAT4, so a type
    // of another size would make the declared stride disagree with the data.
    Ogre::VertexElementType positionType = Ogre::VET_FLOAT3;
};

// Builds the declaration first, then packs the floats in the same order, then uploads one buffer
// per source. The result is a raw allocation that the caller must hand on; makeMesh gives it to
// the mesh or to a sub-mesh.
Ogre::VertexData* makeVertexData(const Vertices& v)
{
    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    auto* data = new Ogre::VertexData();
    data->vertexCount = v.positions.size();
    Ogre::VertexDeclaration& declaration = *data->vertexDeclaration;
    // The element's size doubles as the offset of interleaved texture coordinates: 12 bytes after
    // a float3, 16 after a float4.
    const size_t positionSize = declaration.addElement(0, 0, v.positionType, Ogre::VES_POSITION).getSize();
    // Also false when there are no texture coordinates at all, which is why the binding of source
    // 1 below tests `uvs` again.
    const bool interleaved = !v.uvs.empty() && !v.uvsInOwnBuffer;
    if (!v.uvs.empty())
        declaration.addElement(interleaved ? 0 : 1, interleaved ? positionSize : 0, Ogre::VET_FLOAT2,
                               Ogre::VES_TEXTURE_COORDINATES);

    // `main` feeds source 0 and `own` source 1; `own` stays empty unless the texture coordinates
    // have a separate buffer.
    std::vector<float> main, own;
    for (size_t i = 0; i < v.positions.size(); ++i) {
        main.insert(main.end(), {v.positions[i].x, v.positions[i].y, v.positions[i].z});
        if (v.positionType == Ogre::VET_FLOAT4)
            main.push_back(1.0f);
        if (!v.uvs.empty())
            (interleaved ? main : own).insert((interleaved ? main : own).end(), {v.uvs[i].x, v.uvs[i].y});
    }
    // The stride comes from the declaration, so every element must be added before this runs. A
    // float3 with an interleaved float2 gives 20 bytes, and four such vertices need 80 bytes,
    // which are the 20 floats collected in `main`.
    const auto bind = [&](unsigned short source, const std::vector<float>& floats) {
        Ogre::HardwareVertexBufferSharedPtr buffer =
            buffers.createVertexBuffer(declaration.getVertexSize(source), v.positions.size(), Ogre::HBU_GPU_ONLY, true);
        buffer->writeData(0, floats.size() * sizeof(float), floats.data(), true);
        data->vertexBufferBinding->setBinding(source, buffer);
    };
    bind(0, main);
    if (!interleaved && !v.uvs.empty())
        bind(1, own);
    return data;
}

// Values count from the sub-mesh's own first vertex, as the renderer reads them; joining the
// sub-meshes is what rebases them.
struct Indices {
    std::vector<uint32_t> values;
    // Chooses 32-bit storage in the buffer; otherwise the values are narrowed to 16 bits.
    bool wide = false;
    // False leaves the sub-mesh without an index buffer, which differs from having an empty list.
    bool present = true;
};

void setIndices(Ogre::SubMesh* subMesh, const Indices& indices)
{
    if (!indices.present)
        return;
    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::HardwareIndexBufferSharedPtr buffer = buffers.createIndexBuffer(
        indices.wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT, indices.values.size(),
        Ogre::HBU_GPU_ONLY, true);
    if (indices.wide) {
        buffer->writeData(0, indices.values.size() * 4, indices.values.data(), true);
    } else {
        // The copy converts value by value, so anything above 65535 would lose its high bits;
        // larger indices need `wide`.
        const std::vector<uint16_t> narrow(indices.values.begin(), indices.values.end());
        buffer->writeData(0, narrow.size() * 2, narrow.data(), true);
    }
    subMesh->indexData->indexBuffer = buffer;
    subMesh->indexData->indexCount = indices.values.size();
}

struct SubMeshSpec {
    Vertices own;  // ignored when `shared`
    bool shared = false;
    Indices indices;
};

// A spec marked shared while `shared` is null yields a sub-mesh with no vertices at all, a case
// the tests use deliberately.
Ogre::MeshPtr makeMesh(const std::string& name, const std::vector<SubMeshSpec>& subMeshes,
                       const Vertices* shared = nullptr)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    if (shared)
        mesh->sharedVertexData = makeVertexData(*shared);
    for (const SubMeshSpec& spec : subMeshes) {
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = spec.shared;
        if (!spec.shared)
            subMesh->vertexData = makeVertexData(spec.own);
        setIndices(subMesh, spec.indices);
    }
    // A mesh assembled by hand gets no bounds from its buffers, so a fixed box is set that
    // encloses all the positions used here, the largest coordinate being 8.
    mesh->_setBounds(Ogre::AxisAlignedBox(-10, -10, -10, 10, 10, 10), false);
    mesh->load();  // only a loaded mesh frees its sub-meshes on destruction
    return mesh;
}

using Snapshot = morvo_test::MeshSnapshot;

// The corners run counter-clockwise seen from +Z, so indices 0, 1, 2 and 0, 2, 3 face +Z, and a
// reversed triple such as 2, 1, 0 faces away.
std::vector<Ogre::Vector3> square(float z) { return {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}}; }

// Creating hardware buffers and meshes needs a running engine, unlike the decoding tests above,
// which work on plain arrays.
class MeshUtilReadBackOfMeshes : public morvo_test::EngineTest {};

}  // namespace

TEST_F(MeshUtilReadBackOfMeshes, SubMeshesAreJoinedWithIndicesRebased)
{
    Vertices first{square(1), {{0, 0}, {0.25f, 0}, {0.25f, 0.5f}, {0, 0.5f}}};
    Vertices second{square(2), {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}}, true};
    // The sub-meshes differ in index width as well as in texture coordinate layout, so one read
    // covers both. The second one's indices move up by the four vertices before it: 0, 1, 2, 2, 3,
    // 0 become 4, 5, 6, 6, 7, 4.
    const Ogre::MeshPtr mesh = makeMesh("MeshUtilTestTwoSubMeshes", {{first, false, {{0, 1, 2, 0, 2, 3}, false}},
                                                                     {second, false, {{0, 1, 2, 2, 3, 0}, true}}});
    Snapshot s;
    s.read(mesh);
    ASSERT_EQ(s.vertexCount, 8u);
    ASSERT_EQ(s.indexCount, 12u);
    EXPECT_EQ(s.indexList(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 6, 7, 4}));
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.vertices[i], first.positions[i]);
        EXPECT_EQ(s.vertices[4 + i], second.positions[i]);
        // float2 texture coordinates, interleaved or in their own buffer.
        EXPECT_EQ(s.texCoords[i], first.uvs[i]);
        EXPECT_EQ(s.texCoords[4 + i], second.uvs[i]);
    }
}

TEST_F(MeshUtilReadBackOfMeshes, SharedVerticesAreReadLikeEachSubMeshsOwn)
{
    const Vertices shared{square(5), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const Vertices own{{{7, 0, 0}, {8, 0, 0}, {8, 1, 0}}, {}};
    const Ogre::MeshPtr mesh =
        makeMesh("MeshUtilTestShared",
                 {{{}, true, {{0, 1, 2, 0, 2, 3}}}, {own, false, {{2, 1, 0}}}, {{}, true, {{3, 2, 1}, true}}}, &shared);
    Snapshot s;
    s.read(mesh);
    // Shared vertices are copied once per sub-mesh that uses them, not once per mesh. The copies
    // take slots 0-3 and 7-10, with the own vertices at 4-6 between them, so the last sub-mesh's
    // 3, 2, 1 become 10, 9, 8.
    ASSERT_EQ(s.vertexCount, 4u + 3u + 4u);
    ASSERT_EQ(s.indexCount, 12u);
    EXPECT_EQ(s.indexList(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 6, 5, 4, 10, 9, 8}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.vertices[i], shared.positions[i]);
        EXPECT_EQ(s.vertices[7 + i], shared.positions[i]);
        EXPECT_EQ(s.texCoords[7 + i], shared.uvs[i]);
    }
    EXPECT_EQ(s.vertices[4], own.positions[0]);
    EXPECT_EQ(s.texCoords[4], Ogre::Vector2::ZERO);  // no texture coordinates in its format
    // Every stored triangle is the one the renderer draws.
    for (size_t i = 0; i < s.indexCount; ++i)
        EXPECT_LT(s.indices[i], s.vertexCount);
}

// An index past its own sub-mesh's vertices is named, though rebased it
// falls among another sub-mesh's; the record leaves its triangle out of
// picking, so the ray meets the triangle the renderer draws beneath it.
TEST_F(MeshUtilReadBackOfMeshes, IndicesPastTheirSubMeshsVerticesAreLeftOutOfPicking)
{
    const Vertices lower{square(1), {}};
    const Vertices upper{square(2), {}};
    // Rebased, triangle 0, 5, 2 would reach from the lower square up to the
    // upper one, facing +Z, in front of the lower square's first triangle.
    // The upper square's own triangle faces away.
    const Ogre::MeshPtr mesh =
        makeMesh("MeshUtilTestStray", {{lower, false, {{0, 1, 2, 0, 5, 2}}}, {upper, false, {{2, 1, 0}, true}}});
    Snapshot s;
    std::vector<uint64_t> stray;
    s.read(mesh, &stray);
    EXPECT_EQ(s.indexList(), (std::vector<uint32_t>{0, 1, 2, 0, 5, 2, 6, 5, 4}));
    // The list holds places in the joined index list, not vertex numbers: place 4 holds the value
    // 5. Each index has to be checked against its own sub-mesh's 4 vertices, because 5 is within
    // the joined count of 8.
    EXPECT_EQ(stray, (std::vector<uint64_t>{4}));

    Ogre::Entity* entity = core().sceneManager()->createEntity(mesh);
    Ogre::SceneNode* node = core().sceneManager()->getRootSceneNode()->createChildSceneNode();
    node->attachObject(entity);
    MorvoMeshUtil* record = MeshUtil_Create(morvo::wrap(node), morvo::wrap(entity));
    // At (0.75, 0.25) the stray triangle would lie at z = 1.5 and win with distance 3.5 and hit
    // index 3. With it left out, the ray passes the upper square's back face at z = 2 and meets
    // the lower square at z = 1, a distance of 4.
    const float ray[6] = {0.75f, 0.25f, 5, 0, 0, -1};
    float point[3];
    EXPECT_TRUE(MeshUtil_Raycast(record, ray, point));
    EXPECT_EQ(record->hitIndex, 0u);
    EXPECT_FLOAT_EQ(record->hitDistance, 4.0f);
    MeshUtil_Destroy(record);
}

TEST_F(MeshUtilReadBackOfMeshes, SubMeshesWithoutVerticesOrIndices)
{
    const Vertices unindexed{{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {}};
    const Vertices indexed{square(4), {}};
    // No shared vertices exist: the first sub-mesh has none at all.
    const Ogre::MeshPtr mesh =
        makeMesh("MeshUtilTestPartial",
                 {{{}, true, {{0, 1, 2}}}, {unindexed, false, {{}, false, false}}, {indexed, false, {{3, 2, 1}}}});
    Snapshot s;
    s.read(mesh);
    // The first sub-mesh adds neither vertices nor its three indices, which would have nothing to
    // refer to. The second adds three vertices and no indices, yet still shifts what follows: 3,
    // 2, 1 become 6, 5, 4.
    ASSERT_EQ(s.vertexCount, 3u + 4u);
    EXPECT_EQ(s.indexList(), (std::vector<uint32_t>{6, 5, 4}));
    EXPECT_EQ(s.vertices[0], unindexed.positions[0]);
    EXPECT_EQ(s.vertices[3], indexed.positions[0]);
}

TEST_F(MeshUtilReadBackOfMeshes, UndecodedPositionsStayZeroAndStillCount)
{
    Vertices fourFloats{square(3), {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}}};
    fourFloats.positionType = Ogre::VET_FLOAT4;
    const Ogre::MeshPtr mesh = makeMesh("MeshUtilTestFloat4", {{fourFloats, false, {{0, 1, 2}}}});
    Snapshot s;
    s.read(mesh);
    // The undecoded vertices keep their slots, so indices and texture coordinates still line up
    // with them.
    ASSERT_EQ(s.vertexCount, 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.vertices[i], Ogre::Vector3::ZERO);
        EXPECT_EQ(s.texCoords[i], fourFloats.uvs[i]);  // read past the wider position
    }
}

TEST_F(MeshUtilReadBackOfMeshes, RecordSnapshotsTheItemsMeshAtTheNodesScale)
{
    const Vertices v{square(1), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const Ogre::MeshPtr mesh = makeMesh("MeshUtilTestRecord", {{v, false, {{0, 1, 2, 0, 2, 3}}}});
    Ogre::SceneManager* scene = core().sceneManager();
    Ogre::SceneNode* parent = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(5, 0, 0));
    // The parent's scale multiplies the node's: (2, 2, 2) times (1, 1.5, 0.5) gives the (2, 3, 1)
    // expected of the snapshot. The parent's offset of 5 must not appear there, just like the
    // node's turn.
    parent->setScale(2, 2, 2);
    Ogre::SceneNode* node = parent->createChildSceneNode();
    node->setScale(1, 1.5f, 0.5f);
    node->setOrientation(Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_Y));  // not applied to the snapshot
    Ogre::Entity* item = scene->createEntity(mesh);
    node->attachObject(item);

    MorvoMeshUtil* handle = MeshUtil_Create(morvo::wrap(node), morvo::wrap(item));
    ASSERT_NE(handle, nullptr);
    morvo::picking::MeshUtil* record = morvo::unwrap(handle);
    EXPECT_EQ(record->node, node);
    EXPECT_EQ(record->mesh, mesh);
    ASSERT_EQ(record->vertexCount, 4u);
    ASSERT_EQ(record->indexCount, 6u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record->vertices[i], v.positions[i] * Ogre::Vector3(2, 3, 1));
        EXPECT_EQ(record->texCoords[i], v.uvs[i]);
    }
    // A new record starts at distance 0, whereas a cast that misses sets -1.
    EXPECT_EQ(record->hitIndex, 0u);
    EXPECT_EQ(record->hitDistance, 0.0f);

    // The host reads the same values through the public declaration.
    const mesh_util_public_view::Fields host = mesh_util_public_view::readAsHost(handle);
    EXPECT_EQ(host.node, morvo::wrap(node));
    EXPECT_EQ(host.vertexCount, 4u);
    EXPECT_EQ(host.indexCount, 6u);
    // Equal addresses show that the host reads the record's own array, not a copy. Viewing it as
    // plain floats works because a Vector3 is three consecutive floats, so component c of vertex i
    // is at 3 * i + c.
    EXPECT_EQ(host.vertices, &record->vertices[0].x);
    EXPECT_EQ(host.vertices[3 * 2 + 1], 3.0f);  // y of vertex 2
    EXPECT_EQ(host.indices, record->indices);
    EXPECT_EQ(host.indices[5], 3u);
    EXPECT_EQ(host.texCoords[2 * 1], 1.0f);  // u of vertex 1
    EXPECT_EQ(host.hitIndex, 0u);
    EXPECT_EQ(host.hitDistance, 0.0f);

    // The record's reference alone keeps the mesh.
    scene->destroyEntity(item);
    // With the entity gone, this drops the manager's reference as well, leaving the local `mesh`
    // and the record's.
    Ogre::MeshManager::getSingleton().remove(mesh);
    const Ogre::Mesh* kept = mesh.get();
    // A lower bound, so that a further holder inside the engine would not fail the test.
    EXPECT_GE(record->mesh.use_count(), 2);  // this test's and the record's
    EXPECT_EQ(record->mesh.get(), kept);
    EXPECT_EQ(record->mesh->getNumSubMeshes(), 1u);

    // Ends the life of the record, so `record` and the pointers in `host` must not be used after
    // this.
    MeshUtil_Destroy(handle);
    // Destroying null must simply return; a crash here would fail the test.
    MeshUtil_Destroy(nullptr);
}
