// Raycasts against the picking record: front faces only, the nearest hit
// with the earliest index on ties, misses, the node's placement read at
// every cast, scaled nodes, and the triangle under a pixel of the window.
#include "test_geometry_support.h"

#include "MorvoEngineNative.h"
#include "picking/mesh_util.h"

#include <OGRE/OgreEntity.h>

#include <limits>
#include <string>
#include <vector>

using namespace geometry_test;

namespace {

class MeshUtilRaycast : public morvo_test::EngineTest {
protected:
    void TearDown() override
    {
        for (MorvoMeshUtil* record : records_)
            MeshUtil_Destroy(record);
        EngineTest::TearDown();
    }

    // A positions-only mesh from the manual-mesh export, placed on a node.
    Ogre::Entity* item(const std::vector<Ogre::Vector3>& positions, const std::vector<uint32_t>& indices)
    {
        std::vector<float> host;
        for (const Ogre::Vector3& p : positions)
            host.insert(host.end(), {p.x, p.y, p.z});
        const std::string name = "MeshUtilTestMesh" + std::to_string(meshNumber_++);
        MeshManager_CreateManual(engine, name.c_str(), uint32_t(positions.size()), host.data(),
                                 uint32_t(indices.size()), indices.data(), true, false, false, false, false);
        return core().sceneManager()->createEntity(name);
    }

    Ogre::SceneNode* place(Ogre::Entity* entity, Ogre::SceneNode* parent = nullptr)
    {
        Ogre::SceneNode* node = (parent ? parent : core().sceneManager()->getRootSceneNode())->createChildSceneNode();
        node->attachObject(entity);
        return node;
    }

    MorvoMeshUtil* record(Ogre::SceneNode* node, Ogre::Entity* entity)
    {
        records_.push_back(MeshUtil_Create(morvo::wrap(node), morvo::wrap(entity)));
        return records_.back();
    }

private:
    std::vector<MorvoMeshUtil*> records_;
    int meshNumber_ = 0;
};

// A triangle in the plane z = `z`, counter-clockwise seen from +Z (its front).
std::vector<Ogre::Vector3> triangleAt(float z) { return {{-1, -1, z}, {1, -1, z}, {0, 1, z}}; }

std::vector<Ogre::Vector3> join(std::vector<Ogre::Vector3> a, const std::vector<Ogre::Vector3>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Ogre::Vector3 kUntouched(-777, -777, -777);

}  // namespace

TEST_F(MeshUtilRaycast, FrontFacesAreHitBackFacesAreNot)
{
    Ogre::Entity* entity = item(triangleAt(0), {0, 1, 2});
    MorvoMeshUtil* r = record(place(entity), entity);

    Ogre::Vector3 point = kUntouched;
    const Ogre::Ray fromFront(Ogre::Vector3(0.2f, 0.1f, 5), Ogre::Vector3(0, 0, -1));
    ASSERT_TRUE(raycast(r, fromFront, point));
    EXPECT_EQ(r->hitIndex, 0u);
    EXPECT_FLOAT_EQ(r->hitDistance, 5.0f);
    EXPECT_TRUE(point.positionEquals(Ogre::Vector3(0.2f, 0.1f, 0), 1e-5f)) << point;

    point = kUntouched;
    const Ogre::Ray fromBehind(Ogre::Vector3(0.2f, 0.1f, -5), Ogre::Vector3(0, 0, 1));
    EXPECT_FALSE(raycast(r, fromBehind, point));
    EXPECT_EQ(r->hitDistance, -1.0f);
    EXPECT_EQ(point, kUntouched);

    const Ogre::Ray beside(Ogre::Vector3(3, 0, 5), Ogre::Vector3(0, 0, -1));
    EXPECT_FALSE(raycast(r, beside, point));
    // The ray parameter is in units of the direction's length.
    const Ogre::Ray longDirection(Ogre::Vector3(0.2f, 0.1f, 5), Ogre::Vector3(0, 0, -2));
    ASSERT_TRUE(raycast(r, longDirection, point));
    EXPECT_FLOAT_EQ(r->hitDistance, 2.5f);
}

TEST_F(MeshUtilRaycast, NearestTriangleWinsWhateverItsPlaceInTheIndices)
{
    struct Case {
        const char* label;
        std::vector<uint32_t> indices;
        uint64_t nearestIndex;
    };
    // Vertices 0-2: a triangle at z = 0; 3-5: one at z = 1, nearer the ray.
    const Case cases[] = {
        {"nearer first", {3, 4, 5, 0, 1, 2}, 0},
        {"nearer last", {0, 1, 2, 3, 4, 5}, 3},
        {"nearer between", {0, 1, 2, 3, 4, 5, 0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ogre::Entity* entity = item(join(triangleAt(0), triangleAt(1)), c.indices);
        MorvoMeshUtil* r = record(place(entity), entity);
        Ogre::Vector3 point = kUntouched;
        const Ogre::Ray ray(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1));
        ASSERT_TRUE(raycast(r, ray, point));
        EXPECT_EQ(r->hitIndex, c.nearestIndex);
        EXPECT_FLOAT_EQ(r->hitDistance, 4.0f);
        EXPECT_TRUE(point.positionEquals(Ogre::Vector3(0, 0, 1), 1e-5f)) << point;
    }
}

TEST_F(MeshUtilRaycast, EquallyNearTrianglesGoToTheEarliest)
{
    // The same triangle three times, and a back-facing copy first.
    Ogre::Entity* entity = item(triangleAt(0), {0, 2, 1, 0, 1, 2, 1, 2, 0, 2, 0, 1});
    MorvoMeshUtil* r = record(place(entity), entity);
    Ogre::Vector3 point = kUntouched;
    const Ogre::Ray ray(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1));
    ASSERT_TRUE(raycast(r, ray, point));
    EXPECT_EQ(r->hitIndex, 3u);
}

TEST_F(MeshUtilRaycast, MissAfterAHitKeepsTheHitButNotItsDistance)
{
    Ogre::Entity* entity = item(join(triangleAt(0), triangleAt(-2)), {0, 1, 2, 3, 4, 5});
    MorvoMeshUtil* r = record(place(entity), entity);
    Ogre::Vector3 point = kUntouched;
    const Ogre::Ray hit(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1));
    ASSERT_TRUE(raycast(r, hit, point));
    const Ogre::Vector3 hitPoint = point;

    const Ogre::Ray miss(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, 1));
    EXPECT_FALSE(raycast(r, miss, point));
    EXPECT_EQ(r->hitDistance, -1.0f);
    EXPECT_EQ(r->hitIndex, 0u);
    EXPECT_EQ(point, hitPoint);
}

// A ray that is not a ray (non-finite origin or direction, or no direction)
// hits nothing, even through the middle of a triangle.
TEST_F(MeshUtilRaycast, RaysThatAreNotRaysHitNothing)
{
    Ogre::Entity* entity = item(triangleAt(0), {0, 1, 2});
    MorvoMeshUtil* r = record(place(entity), entity);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float ray[6];
    } cases[] = {
        {"NaN origin", {nan, 0.1f, 5, 0, 0, -1}},       {"infinite origin", {0.2f, 0.1f, inf, 0, 0, -1}},
        {"NaN direction", {0.2f, 0.1f, 5, 0, nan, -1}}, {"infinite direction", {0.2f, 0.1f, 5, 0, 0, -inf}},
        {"zero direction", {0.2f, 0.1f, 5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        float point[3] = {-777, -777, -777};
        EXPECT_FALSE(MeshUtil_Raycast(r, c.ray, point)) << c.name;
        EXPECT_EQ(r->hitDistance, -1.0f) << c.name;
        EXPECT_EQ(point[0], -777.0f) << c.name;
    }
    const float ray[6] = {0.2f, 0.1f, 5, 0, 0, -1};
    float point[3];
    EXPECT_TRUE(MeshUtil_Raycast(r, ray, point));
}

TEST_F(MeshUtilRaycast, TrianglesAreWholeTriplesOfIndices)
{
    struct Case {
        const char* label;
        std::vector<uint32_t> indices;
        bool hits;
    };
    const Case cases[] = {
        {"no indices", {}, false},
        {"two indices", {0, 1}, false},
        {"a triangle and a stray index", {0, 1, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ogre::Entity* entity = item(triangleAt(0), c.indices);
        MorvoMeshUtil* r = record(place(entity), entity);
        ASSERT_EQ(r->indexCount, c.indices.size());
        Ogre::Vector3 point = kUntouched;
        const Ogre::Ray ray(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1));
        EXPECT_EQ(raycast(r, ray, point), c.hits);
        EXPECT_EQ(r->hitDistance, c.hits ? 5.0f : -1.0f);
        EXPECT_EQ(r->hitIndex, 0u);
        if (!c.hits)
            EXPECT_EQ(point, kUntouched);
    }
}

// A triangle with an index at or past the vertex count is left out of
// picking (checked once, when the record is made); the others are picked as
// before, and the host reads the indices as the mesh holds them.
TEST_F(MeshUtilRaycast, TrianglesIndexingPastTheVerticesAreLeftOut)
{
    struct Case {
        const char* label;
        std::vector<Ogre::Vector3> vertices;
        std::vector<uint32_t> indices;
        bool hits;
        uint64_t hitIndex;
        float hitDistance;
        bool hierarchy;
    };
    // Vertices 0-2: a triangle at z = 0; 3-5: one at z = 1, nearer the ray.
    const std::vector<Ogre::Vector3> two = join(triangleAt(0), triangleAt(1));
    // A vertex too far out for the hierarchy: every triangle is tested.
    const std::vector<Ogre::Vector3> far = join(two, {{0, 0, 1e7f}});
    const Case cases[] = {
        {"3 vertices, 6 indices", triangleAt(0), {0, 1, 2, 3, 4, 5}, true, 0, 5, true},
        {"the nearer triangle one past the end", two, {0, 1, 2, 3, 4, 6}, true, 0, 5, true},
        {"the nearer triangle far past the end", two, {3, 0xffffffffu, 5, 0, 1, 2}, true, 3, 5, true},
        {"after a triangle past the end", two, {0, 1, 9, 3, 4, 5}, true, 3, 4, true},
        {"every triangle past the end", triangleAt(0), {3, 4, 5, 0, 1, 7}, false, 0, -1, false},
        {"tested one by one, past the end", far, {3, 4, 99, 0, 1, 2}, true, 3, 5, false},
        {"tested one by one, in range", far, {3, 4, 5, 0, 1, 2}, true, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ogre::Entity* entity = item(c.vertices, c.indices);
        MorvoMeshUtil* r = record(place(entity), entity);
        EXPECT_EQ(hierarchyOf(*morvo::unwrap(r)) != nullptr, c.hierarchy);
        Ogre::Vector3 point = kUntouched;
        const Ogre::Ray ray(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1));
        EXPECT_EQ(raycast(r, ray, point), c.hits);
        EXPECT_EQ(r->hitIndex, c.hitIndex);
        EXPECT_FLOAT_EQ(r->hitDistance, c.hitDistance);
        EXPECT_EQ(std::vector<uint32_t>(r->indices, r->indices + r->indexCount), c.indices);
    }
}

// The record keeps the mesh's shape; where the node is, and how it is
// turned, is read at every raycast, including moves of its ancestors that
// no frame has applied yet.
TEST_F(MeshUtilRaycast, NodeMovedAfterCreationIsHitWhereItIsNow)
{
    Ogre::SceneNode* parent = core().sceneManager()->getRootSceneNode()->createChildSceneNode();
    Ogre::Entity* entity = item(triangleAt(0), {0, 1, 2});
    Ogre::SceneNode* node = place(entity, parent);
    MorvoMeshUtil* r = record(node, entity);
    Ogre::Vector3 point = kUntouched;

    // A quarter turn about +Y faces the triangle towards +X.
    node->setPosition(10, 0, 0);
    node->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    const Ogre::Ray alongMinusX(Ogre::Vector3(15, 0.1f, -0.2f), Ogre::Vector3(-1, 0, 0));
    ASSERT_TRUE(raycast(r, alongMinusX, point));
    EXPECT_FLOAT_EQ(r->hitDistance, 5.0f);
    EXPECT_TRUE(point.positionEquals(Ogre::Vector3(10, 0.1f, -0.2f), 1e-5f)) << point;
    const Ogre::Ray whereItWas(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1));
    EXPECT_FALSE(raycast(r, whereItWas, point));

    // Now only the parent moves.
    parent->setPosition(0, 100, 0);
    EXPECT_FALSE(raycast(r, alongMinusX, point));
    const Ogre::Ray raised(Ogre::Vector3(15, 100.1f, -0.2f), Ogre::Vector3(-1, 0, 0));
    ASSERT_TRUE(raycast(r, raised, point));
    EXPECT_TRUE(point.positionEquals(Ogre::Vector3(10, 100.1f, -0.2f), 1e-4f)) << point;
}

// Scaled nodes give true world points and distances (the snapshot carries
// the scale, the ray enters through position and orientation only).
TEST_F(MeshUtilRaycast, ScaledNodeGivesTheTrueWorldPoint)
{
    struct Case {
        const char* label;
        Ogre::Vector3 scale;
        Ogre::Vector3 position;
        Ogre::Quaternion orientation;
        Ogre::Vector3 localPoint;  // on the unscaled triangle at z = 1
    };
    const Case cases[] = {
        {"uniform 2", {2, 2, 2}, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, {0.2f, 0.1f, 1}},
        {"uniform 0.5", {0.5f, 0.5f, 0.5f}, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, {0.2f, 0.1f, 1}},
        {"non-uniform, moved and turned",
         {2, 3, 0.5f},
         {1, 2, 3},
         Ogre::Quaternion(Ogre::Degree(40), Ogre::Vector3(1, 2, 3).normalisedCopy()),
         {-0.3f, -0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ogre::Entity* entity = item(triangleAt(1), {0, 1, 2});
        Ogre::SceneNode* node = place(entity);
        node->setScale(c.scale);
        node->setPosition(c.position);
        node->setOrientation(c.orientation);
        MorvoMeshUtil* r = record(node, entity);

        // Where the surface is in the world, from the node's own transform.
        const Ogre::Vector3 target = c.position + c.orientation * (c.localPoint * c.scale);
        const Ogre::Vector3 facing = c.orientation * Ogre::Vector3::UNIT_Z;
        const Ogre::Ray ray(target + facing * 6.0f, -facing);
        Ogre::Vector3 point = kUntouched;
        ASSERT_TRUE(raycast(r, ray, point));
        EXPECT_TRUE(point.positionEquals(target, 1e-4f)) << point << " expected " << target;
        EXPECT_NEAR(r->hitDistance, 6.0f, 1e-4f);
    }
}

// What the user picks: the ray through a pixel of the window meets the
// triangle that the pixel shows.
TEST_F(MeshUtilRaycast, RayThroughAPixelPicksTheTriangleItShows)
{
    WindowView view(engine);
    // Left triangle red, right triangle green, turned and moved a little.
    const float vertices[] = {
        -3,   -1, 0, 1, 0, 0, 1, -0.5f, -1, 0, 1, 0, 0, 1, -1.75f, 2, 0, 1, 0, 0, 1,
        0.5f, -1, 0, 0, 1, 0, 1, 3,     -1, 0, 0, 1, 0, 1, 1.75f,  2, 0, 0, 1, 0, 1,
    };
    const uint16_t indices[] = {0, 1, 2, 3, 4, 5};
    MeshManager_CreateManual(engine, "MeshUtilTestPicked", 6, vertices, 6, indices, false, false, true, false, false);
    Ogre::Entity* entity = core().sceneManager()->createEntity("MeshUtilTestPicked");
    entity->setMaterialName(vertexColourMaterial());
    Ogre::SceneNode* node = place(entity);
    node->setPosition(0.3f, -0.4f, -1);
    node->setOrientation(Ogre::Quaternion(Ogre::Degree(25), Ogre::Vector3::UNIT_Y) *
                         Ogre::Quaternion(Ogre::Degree(10), Ogre::Vector3::UNIT_Z));
    MorvoMeshUtil* r = record(node, entity);

    runFrames(3);
    const morvo_test::Pixels pixels = morvo_test::readWindowPixels(engine);
    int red = 0, green = 0, background = 0;
    for (uint32_t y = pixels.height / 8; y < pixels.height; y += pixels.height / 16) {
        for (uint32_t x = pixels.width / 32; x < pixels.width; x += pixels.width / 16) {
            const Colour shown = classify(pixels.at(x, y));
            if (shown == Colour::Other)
                continue;  // an edge
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y << " shows " << name(shown));
            const Ogre::Ray ray = view.rayThrough(x, y);
            Ogre::Vector3 point = kUntouched;
            const bool hit = raycast(r, ray, point);
            if (shown == Colour::Background) {
                ++background;
                EXPECT_FALSE(hit);
                continue;
            }
            ASSERT_TRUE(hit);
            ++(shown == Colour::Red ? red : green);
            EXPECT_EQ(r->hitIndex, shown == Colour::Red ? 0u : 3u);
            // The point lies on the ray, at the distance reported.
            EXPECT_TRUE(point.positionEquals(ray.getPoint(r->hitDistance), 1e-3f));
        }
    }
    EXPECT_GT(red, 3);
    EXPECT_GT(green, 3);
    EXPECT_GT(background, 3);
}
