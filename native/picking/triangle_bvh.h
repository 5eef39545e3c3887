// A bounding volume hierarchy over a triangle snapshot, answering "nearest
// front-face hit" with exactly the answer of testing every triangle: the
// same triangle, the same ray parameter, ties going to the earliest index.
//
// Exactness comes from two rules. Leaves test triangles with the very same
// intersection routine as the full loop, so every parameter is bit for bit
// the one the loop computes. And a triangle's box does not bound the
// triangle alone but every point that routine can accept for it: the plane
// through its first vertex with the normal the routine computes (which for
// slivers may be tilted), widened by the routine's edge tolerance and by the
// rounding of the hit point. A box can then only be skipped when no
// accepted hit inside it could be nearer than, or as near as, the best one.
// Where those bounds are not proven (non-finite or very large coordinates,
// indices outside the vertices) there is no hierarchy, and callers test
// every triangle.
#pragma once

#include <OGRE/OgreRay.h>
#include <OGRE/OgreVector.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace morvo::picking {

// The nearest triangle a ray meets from its front side: smallest ray
// parameter first, then smallest index.
struct TriangleHit {
    bool found = false;
    float distance = -1.0f;
    uint64_t index = 0;  // first index of the triangle in `indices`
};

// Visits triangles in index order through Ogre::Math::intersects, front
// faces only; the reference answer.
TriangleHit everyTriangleFrontFaceHit(const Ogre::Vector3* vertices, const uint32_t* indices, uint64_t indexCount,
                                      const Ogre::Ray& ray);

class TriangleBvh {
public:
    // Null where the geometry lies outside the range the bounds are proven
    // for; the arrays must stay unchanged while the hierarchy is used.
    // `threads` 0 picks by size and the processors available. Whatever the
    // count, the tree and its answers are the same; only where its nodes
    // lie in memory differs.
    static std::unique_ptr<TriangleBvh> build(const Ogre::Vector3* vertices, uint64_t vertexCount,
                                              const uint32_t* indices, uint64_t indexCount, unsigned threads = 0);

    // The threads build uses for this many triangles when left to choose.
    static unsigned threadsFor(uint64_t triangleCount);

    // False when the ray itself is outside that range (the caller then tests
    // every triangle); otherwise `hit` is the full loop's answer.
    bool nearest(const Ogre::Vector3* vertices, const uint32_t* indices, const Ogre::Ray& ray, TriangleHit& hit) const;

private:
    struct Node {
        float lo[3];
        float hi[3];
        uint32_t first;  // leaf: first slot in triangles_; inner: the second child
        uint32_t count;  // leaf: number of triangles; inner: 0 (first child follows)
    };

    friend struct TriangleBvhBuilder;

    std::unique_ptr<Node[]> nodes_;          // room for 2 n - 1, some of it unused
    std::unique_ptr<uint32_t[]> triangles_;  // triangle numbers (index / 3), grouped by leaf
};

}  // namespace morvo::picking
