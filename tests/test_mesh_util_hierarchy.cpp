// The picking hierarchy answers exactly like testing every triangle: the
// same triangle, the same parameter bit for bit, the earliest index among
// equally near ones, on random rays over meshes made to be awkward
// (overlapping, coplanar and duplicated triangles, degenerate ones, slivers;
// triangles sharing box centres, a long thin strip, a plane without depth,
// huge triangles over tiny ones)
// and on rays made to be awkward (through vertices, along edges, grazing,
// axis-parallel, starting on the surface).
#include "test_geometry_support.h"

#include "MorvoEngineNative.h"
#include "picking/mesh_util.h"
#include "picking/triangle_bvh.h"

#include <OGRE/OgreEntity.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Mesh {
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint32_t> indices;

    uint32_t add(const Ogre::Vector3& p)
    {
        vertices.push_back(p);
        return uint32_t(vertices.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    void triangle(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c)
    {
        triangle(add(a), add(b), add(c));
    }
};

using Random = std::mt19937;

float uniform(Random& random, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

Ogre::Vector3 inCube(Random& random, float half)
{
    return {uniform(random, -half, half), uniform(random, -half, half), uniform(random, -half, half)};
}

// Triangles of every size scattered through a cube, both windings, plus
// degenerate ones: a repeated vertex, collinear corners, a near sliver.
Mesh soup(Random& random, int count)
{
    Mesh mesh;
    for (int i = 0; i < count; ++i) {
        const Ogre::Vector3 a = inCube(random, 2);
        const float size = std::pow(10.0f, uniform(random, -2.5f, 0.3f));
        const Ogre::Vector3 b = a + inCube(random, size), c = a + inCube(random, size);
        switch (i % 16) {
        case 0: mesh.triangle(a, b, b); break;
        case 1: mesh.triangle(a, b, a + (b - a) * 0.37f); break;
        case 2: mesh.triangle(a, b, a + (b - a) * 0.5f + inCube(random, 1e-6f)); break;
        default: mesh.triangle(a, b, c);
        }
    }
    return mesh;
}

// A shared-vertex grid of quads in one plane (tilted), with some triangles
// repeated later in the index list (exact ties), coplanar overlapping
// triangles, and a second grid stacked a hair above part of it.
Mesh grids(Random& random, int side)
{
    Mesh mesh;
    const Ogre::Quaternion tilt(Ogre::Degree(uniform(random, 0, 60)), inCube(random, 1).normalisedCopy());
    const auto grid = [&](float height, int n) {
        const uint32_t base = uint32_t(mesh.vertices.size());
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x)
                mesh.add(tilt * Ogre::Vector3(x / float(side) - 0.5f, y / float(side) - 0.5f, height));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const uint32_t i = base + uint32_t(y * (n + 1) + x);
                mesh.triangle(i, i + 1, i + uint32_t(n) + 2);
                mesh.triangle(i, i + uint32_t(n) + 2, i + uint32_t(n) + 1);
            }
    };
    grid(0, side);
    const size_t gridIndices = mesh.indices.size();
    for (size_t t = 0; t < gridIndices; t += 3 * 7)
        mesh.indices.insert(mesh.indices.end(), mesh.indices.begin() + t, mesh.indices.begin() + t + 3);
    for (int i = 0; i < side * 4; ++i) {
        const Ogre::Vector3 a(uniform(random, -0.5f, 0.5f), uniform(random, -0.5f, 0.5f), 0);
        const Ogre::Vector3 b = a + Ogre::Vector3(uniform(random, 0, 0.3f), uniform(random, -0.1f, 0.1f), 0);
        const Ogre::Vector3 c = a + Ogre::Vector3(uniform(random, -0.1f, 0.1f), uniform(random, 0, 0.3f), 0);
        mesh.triangle(tilt * a, tilt * b, tilt * c);
    }
    grid(1e-6f, side / 2);
    return mesh;
}

// Meshes that defeat spatial splits: a few points each at the centre of
// hundreds of triangles' boxes (every size, every direction, exact copies
// among them), so that sort keys are equal and boxes nest.
Mesh commonCentres(Random& random, int count)
{
    Mesh mesh;
    const Ogre::Vector3 centres[] = {{0, 0, 0}, {0.5f, -0.25f, 0.125f}, {-1, 1, 0.75f}};
    for (int i = 0; i < count; ++i) {
        const Ogre::Vector3& centre = centres[i % 3];
        if (i % 11 == 10) {  // a copy of an earlier triangle
            const size_t t = 3 * (random() % (mesh.indices.size() / 3));
            mesh.triangle(mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]);
            continue;
        }
        // Corners centre - d and centre + d span the box; the third stays inside it.
        const Ogre::Vector3 d = inCube(random, std::pow(10.0f, uniform(random, -3, 0.3f)));
        const Ogre::Vector3 inside(d.x * uniform(random, -1, 1), d.y * uniform(random, -1, 1),
                                   d.z * uniform(random, -1, 1));
        if (i % 2)
            mesh.triangle(centre - d, centre + d, centre + inside);
        else
            mesh.triangle(centre + inside, centre + d, centre - d);
    }
    return mesh;
}

// A strip two thousand units long and a hundredth wide, waving, with small
// triangles scattered along it: one axis holds all the extent.
Mesh longStrip(Random& random, int cells)
{
    Mesh mesh;
    for (int i = 0; i <= cells; ++i) {
        const float x = 2000.0f * i / cells - 1000, y = 0.5f * std::sin(x * 0.05f);
        mesh.add({x, y, -0.005f});
        mesh.add({x, y + 0.001f, 0.005f});
    }
    for (uint32_t i = 0; i < uint32_t(cells); ++i) {
        mesh.triangle(2 * i, 2 * i + 2, 2 * i + 1);
        mesh.triangle(2 * i + 1, 2 * i + 2, 2 * i + 3);
    }
    for (int i = 0; i < cells / 2; ++i) {
        const Ogre::Vector3 a(uniform(random, -1000, 1000), uniform(random, -1, 1), uniform(random, -0.05f, 0.05f));
        mesh.triangle(a, a + inCube(random, 0.02f), a + inCube(random, 0.02f));
    }
    return mesh;
}

// Every triangle in the plane z = 0.25, overlapping, of every size, both
// windings, some degenerate: the boxes have no extent along z.
Mesh onePlane(Random& random, int count)
{
    Mesh mesh;
    const auto inPlane = [&](float half) {
        return Ogre::Vector3(uniform(random, -half, half), uniform(random, -half, half), 0);
    };
    const Ogre::Vector3 plane(0, 0, 0.25f);
    for (int i = 0; i < count; ++i) {
        const Ogre::Vector3 a = plane + inPlane(2);
        const float size = std::pow(10.0f, uniform(random, -3, 0.5f));
        const Ogre::Vector3 b = a + inPlane(size), c = a + inPlane(size);
        switch (i % 9) {
        case 0: mesh.triangle(a, b, a + (b - a) * 0.25f); break;
        case 1: mesh.triangle(c, b, a); break;
        default: mesh.triangle(a, b, c);
        }
    }
    return mesh;
}

// Triangles ten thousand units across over clusters of ones a thousandth
// across, in one index list.
Mesh hugeAndTiny(Random& random, int count)
{
    Mesh mesh;
    for (int i = 0; i < count; ++i) {
        if (i % 25 == 0) {
            const Ogre::Vector3 a = inCube(random, 5000);
            mesh.triangle(a, a + inCube(random, 10000), a + inCube(random, 10000));
        } else {
            const Ogre::Vector3 a = inCube(random, 0.01f) + Ogre::Vector3(float(i % 4), 0, 0);
            mesh.triangle(a, a + inCube(random, 1e-3f), a + inCube(random, 1e-3f));
        }
    }
    return mesh;
}

// Rays of every awkward kind, aimed at the mesh's own features.
Ogre::Ray awkwardRay(Random& random, const Mesh& mesh, int kind)
{
    const auto vertex = [&]() { return mesh.vertices[random() % mesh.vertices.size()]; };
    const auto edge = [&](Ogre::Vector3& a, Ogre::Vector3& b) {
        const size_t t = 3 * (random() % (mesh.indices.size() / 3));
        a = mesh.vertices[mesh.indices[t + random() % 3]];
        b = mesh.vertices[mesh.indices[t + random() % 3]];
    };
    const Ogre::Vector3 from = inCube(random, 4);
    Ogre::Vector3 a, b;
    switch (kind % 8) {
    case 0:  // anywhere
        return {from, inCube(random, 1)};
    case 1:  // through a vertex
        return {from, vertex() - from};
    case 2:  // through a point of an edge
        edge(a, b);
        return {from, a + (b - a) * uniform(random, 0, 1) - from};
    case 3:  // along an edge, from before it
        edge(a, b);
        return {a - (b - a) * 2.0f, b - a};
    case 4: {  // axis-parallel, one or two components zero
        Ogre::Vector3 d = Ogre::Vector3::ZERO;
        d[random() % 3] = random() % 2 ? 1.0f : -1.0f;
        if (random() % 2)
            d[random() % 3] = uniform(random, -1, 1);
        return {vertex() - d * 3.0f + inCube(random, 1e-3f), d};
    }
    case 5:  // grazing: nearly within a triangle's plane
        edge(a, b);
        return {a - (b - a) * 3.0f + inCube(random, 1e-5f), (b - a) + inCube(random, 1e-5f)};
    case 6:  // starting on the surface
        edge(a, b);
        return {a + (b - a) * 0.5f, inCube(random, 1)};
    default:  // unnormalised, long or short directions
        return {from, (vertex() - from) * std::pow(10.0f, uniform(random, -3, 3))};
    }
}

float outermost(const Ogre::Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

::testing::AssertionResult sameHit(const morvo::picking::TriangleHit& expected,
                                   const morvo::picking::TriangleHit& actual)
{
    if (expected.found == actual.found &&
        (!expected.found ||
         (expected.index == actual.index && std::memcmp(&expected.distance, &actual.distance, sizeof(float)) == 0)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "every triangle: found " << expected.found << " index " << expected.index
                                         << " distance " << expected.distance << "; hierarchy: found " << actual.found
                                         << " index " << actual.index << " distance " << actual.distance;
}

}  // namespace

TEST(MeshUtilHierarchy, RandomRaysGiveTheSameHitsAsEveryTriangle)
{
    struct Case {
        const char* label;
        Mesh (*make)(Random&);
        int meshes;
        int raysPerMesh;
    };
    const Case cases[] = {
        {"soup", [](Random& r) { return soup(r, 1500); }, 3, 14000},
        {"grids with ties", [](Random& r) { return grids(r, 24); }, 3, 20000},
        {"common centres", [](Random& r) { return commonCentres(r, 1800); }, 2, 10000},
        {"long strip", [](Random& r) { return longStrip(r, 1000); }, 2, 10000},
        {"one plane", [](Random& r) { return onePlane(r, 1500); }, 2, 10000},
        {"huge and tiny", [](Random& r) { return hugeAndTiny(r, 1500); }, 2, 10000},
    };
    Random random(20261222);
    long rays = 0, hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int m = 0; m < c.meshes; ++m) {
            const Mesh mesh = c.make(random);
            const std::unique_ptr<morvo::picking::TriangleBvh> bvh = morvo::picking::TriangleBvh::build(
                mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size());
            ASSERT_TRUE(bvh);
            for (int r = 0; r < c.raysPerMesh; ++r) {
                const Ogre::Ray ray = awkwardRay(random, mesh, r);
                morvo::picking::TriangleHit actual;
                if (!bvh->nearest(mesh.vertices.data(), mesh.indices.data(), ray, actual)) {
                    // Declined only for rays beyond the coordinates the bounds are proven for
                    // (long directions over the large meshes); those go to the full loop.
                    ASSERT_GT(std::max(outermost(ray.getOrigin()), outermost(ray.getDirection())), 1e5f)
                        << "mesh " << m << " ray " << r;
                    continue;
                }
                ++rays;
                const morvo::picking::TriangleHit expected = morvo::picking::everyTriangleFrontFaceHit(
                    mesh.vertices.data(), mesh.indices.data(), mesh.indices.size(), ray);
                ASSERT_TRUE(sameHit(expected, actual))
                    << "mesh " << m << " ray " << r << " " << ray.getOrigin() << " " << ray.getDirection();
                hits += expected.found;
            }
        }
    }
    EXPECT_GE(rays, 100000);
    // The rays must actually meet the meshes for the comparison to mean much.
    EXPECT_GT(hits, rays / 4);
}

// Equally near triangles: the earliest index wins, whatever order the
// hierarchy visits them in.
TEST(MeshUtilHierarchy, TiesGoToTheEarliestIndex)
{
    // Five triangles in the plane z = 3, scaled by powers of two about the
    // axis (so every one gives the same parameter bit for bit, yet they sit
    // in different boxes), spread through the index list among small
    // triangles scattered around and below them.
    Random random(7);
    Mesh mesh;
    std::vector<uint64_t> copies;
    for (float scale : {4.0f, 1.0f, 8.0f, 2.0f, 16.0f}) {
        const Ogre::Vector3 a(-5 * scale, -5 * scale, 3), b(5 * scale, -5 * scale, 3), c(0, 5 * scale, 3);
        for (int i = 0; i < 60; ++i) {
            const Ogre::Vector3 at = inCube(random, 6) - Ogre::Vector3(0, 0, 8);
            mesh.triangle(at, at + inCube(random, 0.3f), at + inCube(random, 0.3f));
        }
        copies.push_back(mesh.indices.size());
        mesh.triangle(a, b, c);
    }
    const std::unique_ptr<morvo::picking::TriangleBvh> bvh = morvo::picking::TriangleBvh::build(
        mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size());
    ASSERT_TRUE(bvh);
    for (int r = 0; r < 200; ++r) {
        const Ogre::Vector3 target(uniform(random, -1, 1), uniform(random, -2, 1), 3);  // inside it
        const Ogre::Vector3 from = target + Ogre::Vector3(uniform(random, -3, 3), uniform(random, -3, 3), 7);
        const Ogre::Ray ray(from, target - from);
        morvo::picking::TriangleHit hit;
        ASSERT_TRUE(bvh->nearest(mesh.vertices.data(), mesh.indices.data(), ray, hit));
        ASSERT_TRUE(hit.found);
        EXPECT_EQ(hit.index, copies.front()) << "ray " << r;
    }
}

// Geometry or rays outside the proven range are left to the full loop.
TEST(MeshUtilHierarchy, OutOfRangeGeometryAndRaysAreLeftToTheFullLoop)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* label;
        Ogre::Vector3 odd;
    } cases[] = {{"NaN", {nan, 0, 0}}, {"infinity", {0, inf, 0}}, {"huge", {0, 0, 1e7f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Mesh mesh;
        mesh.triangle({-1, -1, 0}, {1, -1, 0}, {0, 1, 0});
        mesh.triangle({-1, -1, 1}, {1, -1, 1}, c.odd);
        EXPECT_FALSE(morvo::picking::TriangleBvh::build(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(),
                                                        mesh.indices.size()));
    }
    Mesh mesh;
    mesh.triangle({-1, -1, 0}, {1, -1, 0}, {0, 1, 0});
    mesh.indices.push_back(7);  // a partial triangle is ignored, as by the full loop
    const auto bvh =
        morvo::picking::TriangleBvh::build(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), 4);
    ASSERT_TRUE(bvh);
    morvo::picking::TriangleHit hit;
    EXPECT_FALSE(bvh->nearest(mesh.vertices.data(), mesh.indices.data(),
                              Ogre::Ray(Ogre::Vector3(0, 0, 1e7f), Ogre::Vector3(0, 0, -1)), hit));
    ASSERT_TRUE(bvh->nearest(mesh.vertices.data(), mesh.indices.data(),
                             Ogre::Ray(Ogre::Vector3(0, 0, 5), Ogre::Vector3(0, 0, -1)), hit));
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.index, 0u);

    mesh.indices = {0, 1, 5};  // an index beyond the vertices
    EXPECT_FALSE(
        morvo::picking::TriangleBvh::build(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), 3));
}

// Built on several threads, the hierarchy answers as on one: ranges split
// across chunks and threads merge into the same bounds, sort and leaves,
// and a fault anywhere in the arrays still refuses the build. The large
// grids take the build's paths for large meshes: arrays in their own
// mappings, and sort runs long enough to be sorted by digits.
TEST(MeshUtilHierarchy, AnyNumberOfThreadsGivesTheSameHitsAsEveryTriangle)
{
    const struct {
        const char* label;
        Mesh (*make)(Random&);
        int rays;  // fewer where the full loop is long
    } meshes[] = {
        {"soup", [](Random& r) { return soup(r, 3000); }, 3000},
        {"grids with ties", [](Random& r) { return grids(r, 30); }, 3000},
        {"common centres", [](Random& r) { return commonCentres(r, 2500); }, 3000},
        {"huge and tiny", [](Random& r) { return hugeAndTiny(r, 2000); }, 3000},
        {"large grids with ties", [](Random& r) { return grids(r, 170); }, 300},
    };
    const unsigned threadCounts[] = {1, 2, 3, 7};
    Random random(20261226);
    for (const auto& m : meshes) {
        SCOPED_TRACE(m.label);
        const Mesh mesh = m.make(random);
        for (unsigned threads : threadCounts) {
            SCOPED_TRACE(threads);
            const std::unique_ptr<morvo::picking::TriangleBvh> bvh = morvo::picking::TriangleBvh::build(
                mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size(), threads);
            ASSERT_TRUE(bvh);
            for (int r = 0; r < m.rays; ++r) {
                const Ogre::Ray ray = awkwardRay(random, mesh, r);
                morvo::picking::TriangleHit actual;
                if (!bvh->nearest(mesh.vertices.data(), mesh.indices.data(), ray, actual))
                    continue;  // beyond the proven range, as in the test above
                ASSERT_TRUE(sameHit(morvo::picking::everyTriangleFrontFaceHit(mesh.vertices.data(), mesh.indices.data(),
                                                                              mesh.indices.size(), ray),
                                    actual))
                    << "ray " << r;
            }
        }

        // One bad vertex or index, early, in the middle or last: refused on every thread count.
        const size_t vertexAt[] = {0, mesh.vertices.size() / 2, mesh.vertices.size() - 1};
        const size_t indexAt[] = {0, mesh.indices.size() / 2, mesh.indices.size() - 1};
        for (unsigned threads : threadCounts)
            for (int spot = 0; spot < 3; ++spot) {
                Mesh faulty = mesh;
                faulty.vertices[vertexAt[spot]].y = std::numeric_limits<float>::quiet_NaN();
                EXPECT_FALSE(morvo::picking::TriangleBvh::build(faulty.vertices.data(), faulty.vertices.size(),
                                                                faulty.indices.data(), faulty.indices.size(), threads))
                    << threads << " threads, vertex " << vertexAt[spot];
                faulty = mesh;
                faulty.indices[indexAt[spot]] = uint32_t(faulty.vertices.size());
                EXPECT_FALSE(morvo::picking::TriangleBvh::build(faulty.vertices.data(), faulty.vertices.size(),
                                                                faulty.indices.data(), faulty.indices.size(), threads))
                    << threads << " threads, index " << indexAt[spot];
            }
    }
}

// Every triangle reaches the hierarchy whatever the thread count: a ray
// dropped onto each one's centre from just in front of it finds a hit no
// farther than that triangle. A key lost or doubled by the sort would leave
// some triangle out, which random rays over a large mesh rarely notice.
// Sizes on both sides of the build's change of method for large meshes.
TEST(MeshUtilHierarchy, EveryTriangleIsFoundOnAnyNumberOfThreads)
{
    Random random(5150);
    for (int side : {170, 360}) {
        const Mesh mesh = grids(random, side);
        SCOPED_TRACE(mesh.indices.size() / 3);
        const Ogre::Vector3* v = mesh.vertices.data();
        const uint32_t* index = mesh.indices.data();
        for (unsigned threads : {1u, 2u, 5u, 8u}) {
            SCOPED_TRACE(threads);
            const std::unique_ptr<morvo::picking::TriangleBvh> bvh =
                morvo::picking::TriangleBvh::build(v, mesh.vertices.size(), index, mesh.indices.size(), threads);
            ASSERT_TRUE(bvh);
            int missed = 0, tested = 0;
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                const Ogre::Vector3 &a = v[index[i]], &b = v[index[i + 1]], &c = v[index[i + 2]];
                const Ogre::Vector3 normal = (b - a).crossProduct(c - a).normalisedCopy();
                const Ogre::Ray ray((a + b + c) / 3 + normal * 0.01f, -normal);
                const std::pair<bool, Ogre::Real> own = Ogre::Math::intersects(ray, a, b, c, true, false);
                if (!own.first)
                    continue;  // degenerate, or missed by rounding
                ++tested;
                morvo::picking::TriangleHit hit;
                ASSERT_TRUE(bvh->nearest(v, index, ray, hit));
                missed += !hit.found || hit.distance > own.second;
            }
            EXPECT_GT(tested, int(mesh.indices.size() / 3) * 9 / 10);
            EXPECT_EQ(missed, 0);
        }
    }
}

// Through the exports: the record built by MeshUtil_Create carries a
// hierarchy, and MeshUtil_Raycast reports what the full loop finds, point
// included, while the host's view of the record is unchanged.
class MeshUtilHierarchyRecord : public morvo_test::EngineTest {};

TEST_F(MeshUtilHierarchyRecord, RaycastMatchesEveryTriangle)
{
    Random random(99);
    Mesh mesh = soup(random, 3000);
    const Mesh grid = grids(random, 16);
    const uint32_t base = uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), grid.vertices.begin(), grid.vertices.end());
    for (uint32_t i : grid.indices)
        mesh.indices.push_back(i + base);
    std::vector<float> host;
    for (const Ogre::Vector3& p : mesh.vertices)
        host.insert(host.end(), {p.x, p.y, p.z});
    MeshManager_CreateManual(engine, "MeshUtilHierarchyMesh", uint32_t(mesh.vertices.size()), host.data(),
                             uint32_t(mesh.indices.size()), mesh.indices.data(), true, false, false, false, false);
    Ogre::Entity* entity = core().sceneManager()->createEntity("MeshUtilHierarchyMesh");
    Ogre::SceneNode* node = core().sceneManager()->getRootSceneNode()->createChildSceneNode();
    node->attachObject(entity);
    node->setScale(2, 2, 2);  // the snapshot carries the scale; the placement stays the identity
    MorvoMeshUtil* handle = MeshUtil_Create(morvo::wrap(node), morvo::wrap(entity));
    morvo::picking::MeshUtil* record = morvo::unwrap(handle);
    ASSERT_TRUE(morvo::picking::hierarchyOf(*record));
    Mesh snapshot;
    snapshot.vertices.assign(record->vertices, record->vertices + record->vertexCount);
    snapshot.indices.assign(record->indices, record->indices + record->indexCount);

    for (int r = 0; r < 20000; ++r) {
        const Ogre::Ray ray = awkwardRay(random, snapshot, r);
        const morvo::picking::TriangleHit expected = nearestFrontFaceHit(*record, ray);
        Ogre::Vector3 point(-777, -777, -777);
        record->hitIndex = 12345;
        const bool hit = geometry_test::raycast(handle, ray, point);
        ASSERT_EQ(hit, expected.found) << "ray " << r;
        ASSERT_EQ(record->hitDistance, expected.distance) << "ray " << r;
        if (hit) {
            ASSERT_EQ(record->hitIndex, expected.index) << "ray " << r;
            ASSERT_EQ(point, ray.getPoint(expected.distance)) << "ray " << r;
        } else {
            ASSERT_EQ(record->hitIndex, 12345u);
        }
    }
    MeshUtil_Destroy(handle);
}
