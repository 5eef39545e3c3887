#include "triangle_bvh.h"

#include <OGRE/OgreMath.h>

#include <algorithm>
#include <cmath>
#include <limits>

TriangleHit everyTriangleFrontFaceHit(const Ogre::Vector3* v, const uint32_t* index, uint64_t indexCount,
                                      const Ogre::Ray& ray)
{
    // Visiting triangles in index order and replacing only on a strictly
    // smaller parameter yields the (distance, index) minimum.
    TriangleHit best;
    for (uint64_t i = 0; i + 2 < indexCount; i += 3) {
        const std::pair<bool, Ogre::Real> hit =
            Ogre::Math::intersects(ray, v[index[i]], v[index[i + 1]], v[index[i + 2]], true, false);
        if (hit.first && (!best.found || hit.second < best.distance)) {
            best.found = true;
            best.distance = hit.second;
            best.index = i;
        }
    }
    return best;
}

namespace {

// Coordinates (of vertices, and of the ray's origin and direction) up to
// this size keep every intermediate of the intersection routine finite, so
// the bounds below hold.
constexpr double kCoordinateLimit = 1e5;
// Widening relative to a triangle's own extent: covers the routine's edge
// tolerance (1e-6 of the triangle) and the rounding of its edge tests.
constexpr double kTriangleMargin = 1e-4;
// Widening relative to the size of the coordinates involved: covers the
// rounding of the plane parameter and of the hit point (a few float
// epsilons of |vertex| + |origin|).
constexpr double kMagnitudeMargin = 2e-5;
constexpr uint32_t kLeafSize = 4;

struct Box {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

    void add(int axis, double value)
    {
        lo[axis] = std::min(lo[axis], value);
        hi[axis] = std::max(hi[axis], value);
    }
    void add(const Ogre::Vector3& p)
    {
        for (int k = 0; k < 3; ++k)
            add(k, p[k]);
    }
    void add(const Box& b)
    {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], b.lo[k]);
            hi[k] = std::max(hi[k], b.hi[k]);
        }
    }
    double extent(int axis) const { return hi[axis] - lo[axis]; }
    double maxExtent() const { return std::max({extent(0), extent(1), extent(2)}); }
};

// Every point the intersection routine can accept on triangle (a, b, c).
// The routine intersects the plane through `a` with the normal n = (b - a) x
// (c - a) as it computes it, then checks the point inside the triangle
// projected along n's largest axis k. Accepted points are therefore the
// projected triangle lifted onto that plane: its corners are a and b, c with
// their k coordinate moved onto the plane. For slivers, whose computed normal
// is mostly rounding, k and the plane are arbitrary; since n_k is the largest
// component, a lifted point still lies within the sum of the other two
// extents of a_k.
Box acceptedRegion(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c)
{
    Box box;
    box.add(a);
    box.add(b);
    box.add(c);
    const Ogre::Vector3 e1 = b - a, e2 = c - a;
    const Ogre::Vector3 n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
    const double nMax = std::max({std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)});
    // |n| against |e1| |e2|: the sine of the corner angle at a.
    const double edges = double(e1.squaredLength()) * double(e2.squaredLength());
    const Box corners = box;
    if (!(nMax * nMax >= 1e-6 * edges) || nMax == 0) {
        for (int k = 0; k < 3; ++k) {
            const double reach = corners.extent((k + 1) % 3) + corners.extent((k + 2) % 3);
            box.add(k, a[k] - reach);
            box.add(k, a[k] + reach);
        }
    } else {
        // Every axis the routine could take as the largest, not only ours.
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(n[k]) < (1 - 1e-3) * nMax)
                continue;
            const int i0 = (k + 1) % 3, i1 = (k + 2) % 3;
            for (const Ogre::Vector3* p : {&b, &c}) {
                const double lifted = double(a[k]) - (double(n[i0]) * (double((*p)[i0]) - a[i0]) +
                                                      double(n[i1]) * (double((*p)[i1]) - a[i1])) / n[k];
                box.add(k, lifted);
            }
        }
    }
    return box;
}

double maxAbs(const Ogre::Vector3& p)
{
    return std::max({std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
}

// Spreads the low 10 bits of v to every third bit.
uint32_t spreadBits(uint32_t v)
{
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

}  // namespace

// Triangles sorted along a Morton curve through their box centres; a range
// of that order splits where the codes' highest differing bit changes (in
// the middle when all codes are equal), so every node is a spatial half of
// its parent. Bounds are unions of the children's, computed on the way back.
struct TriangleBvhBuilder {
    TriangleBvh& bvh;
    const std::vector<Box>& boxes;
    const std::vector<uint64_t>& order;  // code << 32 | triangle, sorted

    uint32_t triangle(uint32_t i) const { return uint32_t(order[i]); }
    uint32_t code(uint32_t i) const { return uint32_t(order[i] >> 32); }

    uint32_t split(uint32_t begin, uint32_t end) const
    {
        const uint32_t first = code(begin), last = code(end - 1);
        if (first == last)
            return begin + (end - begin) / 2;
        const int bit = 31 - __builtin_clz(first ^ last);
        // The first position whose code has `bit` set, with the prefix above it shared.
        uint32_t lo = begin, hi = end - 1;
        while (lo + 1 < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            if ((code(mid) >> bit) == (first >> bit))
                lo = mid;
            else
                hi = mid;
        }
        return hi;
    }

    Box build(uint32_t begin, uint32_t end)
    {
        std::vector<TriangleBvh::Node>& nodes = bvh.nodes_;
        const uint32_t self = uint32_t(nodes.size());
        nodes.push_back(TriangleBvh::Node{});
        Box bounds;
        if (end - begin <= kLeafSize) {
            nodes[self].first = uint32_t(bvh.triangles_.size());
            nodes[self].count = end - begin;
            for (uint32_t i = begin; i < end; ++i) {
                bvh.triangles_.push_back(triangle(i));
                bounds.add(boxes[triangle(i)]);
            }
        } else {
            const uint32_t middle = split(begin, end);
            bounds = build(begin, middle);
            nodes[self].first = uint32_t(nodes.size());
            nodes[self].count = 0;
            bounds.add(build(middle, end));
        }
        for (int k = 0; k < 3; ++k) {
            // The margins dwarf the float rounding of the bounds.
            nodes[self].lo[k] = float(bounds.lo[k]);
            nodes[self].hi[k] = float(bounds.hi[k]);
        }
        return bounds;
    }
};

std::unique_ptr<TriangleBvh> TriangleBvh::build(const Ogre::Vector3* vertices, uint64_t vertexCount,
                                                const uint32_t* indices, uint64_t indexCount)
{
    const uint64_t triangleCount = indexCount / 3;
    if (triangleCount == 0 || triangleCount >= std::numeric_limits<uint32_t>::max() / 2)
        return nullptr;
    double magnitude = 0;
    for (uint64_t i = 0; i < vertexCount; ++i) {
        const double m = maxAbs(vertices[i]);
        if (!(m <= kCoordinateLimit))  // also NaN
            return nullptr;
        magnitude = std::max(magnitude, m);
    }
    for (uint64_t i = 0; i < triangleCount * 3; ++i)
        if (indices[i] >= vertexCount)
            return nullptr;

    std::vector<Box> boxes(triangleCount);
    Box centres;
    for (uint64_t t = 0; t < triangleCount; ++t) {
        Box& box = boxes[t];
        box = acceptedRegion(vertices[indices[3 * t]], vertices[indices[3 * t + 1]], vertices[indices[3 * t + 2]]);
        const double margin = kTriangleMargin * box.maxExtent() + kMagnitudeMargin * magnitude;
        for (int k = 0; k < 3; ++k) {
            box.lo[k] -= margin;
            box.hi[k] += margin;
            centres.add(k, 0.5 * (box.lo[k] + box.hi[k]));
        }
    }
    std::vector<uint64_t> order(triangleCount);
    for (uint64_t t = 0; t < triangleCount; ++t) {
        uint32_t code = 0;
        for (int k = 0; k < 3; ++k) {
            const double extent = centres.extent(k);
            const double at = extent > 0 ? (0.5 * (boxes[t].lo[k] + boxes[t].hi[k]) - centres.lo[k]) / extent : 0;
            code |= spreadBits(uint32_t(std::min(1023.0, std::max(0.0, at * 1024)))) << k;
        }
        order[t] = uint64_t(code) << 32 | t;
    }
    // Least significant digit first, ten code bits a pass; being stable,
    // equal codes keep triangle order.
    std::vector<uint64_t> scratch(triangleCount);
    for (int shift = 32; shift < 62; shift += 10) {
        uint32_t counts[1025] = {};
        for (uint64_t entry : order)
            ++counts[((entry >> shift) & 1023) + 1];
        for (int d = 0; d < 1024; ++d)
            counts[d + 1] += counts[d];
        for (uint64_t entry : order)
            scratch[counts[(entry >> shift) & 1023]++] = entry;
        order.swap(scratch);
    }

    std::unique_ptr<TriangleBvh> bvh(new TriangleBvh);
    bvh->nodes_.reserve(triangleCount);
    bvh->triangles_.reserve(triangleCount);
    TriangleBvhBuilder{*bvh, boxes, order}.build(0, uint32_t(triangleCount));
    return bvh;
}

bool TriangleBvh::nearest(const Ogre::Vector3* vertices, const uint32_t* indices, const Ogre::Ray& ray,
                          TriangleHit& hit) const
{
    const Ogre::Vector3& origin = ray.getOrigin();
    const Ogre::Vector3& direction = ray.getDirection();
    const double originSize = maxAbs(origin);
    if (!(originSize <= kCoordinateLimit) || !(maxAbs(direction) <= kCoordinateLimit))
        return false;

    // The origin's size widens every box once more, by moving the origin
    // towards each box's far side.
    const double pad = kMagnitudeMargin * originSize;
    double towardsLo[3], towardsHi[3], inverse[3];
    bool parallel[3];
    for (int k = 0; k < 3; ++k) {
        towardsLo[k] = double(origin[k]) + pad;
        towardsHi[k] = double(origin[k]) - pad;
        parallel[k] = direction[k] == 0;
        inverse[k] = parallel[k] ? 0 : 1.0 / double(direction[k]);
    }
    // Parameter at which the ray enters the node's box, or false on a miss.
    const auto enter = [&](const Node& node, double& entry) {
        double near = -HUGE_VAL, far = HUGE_VAL;
        for (int k = 0; k < 3; ++k) {
            if (parallel[k]) {
                if (towardsLo[k] < node.lo[k] || towardsHi[k] > node.hi[k])
                    return false;
                continue;
            }
            double t0 = (node.lo[k] - towardsLo[k]) * inverse[k];
            double t1 = (node.hi[k] - towardsHi[k]) * inverse[k];
            if (t0 > t1)
                std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
        }
        entry = near;
        return near <= far && far >= 0;
    };

    TriangleHit best;
    // A box entered beyond the best hit cannot hold a nearer or equally
    // near one; entered exactly there, it may hold an earlier index.
    const auto worthVisiting = [&best](double entry) { return !best.found || entry <= best.distance; };

    // Depth is at most 30 code bits plus the halvings of equal codes.
    uint32_t stack[96];
    double stackEntry[96];
    int depth = 0;
    double entry;
    if (!enter(nodes_[0], entry)) {
        hit = best;
        return true;
    }
    stack[depth] = 0;
    stackEntry[depth++] = entry;
    while (depth > 0) {
        --depth;
        if (!worthVisiting(stackEntry[depth]))
            continue;
        uint32_t at = stack[depth];
        for (;;) {
            const Node& node = nodes_[at];
            if (node.count > 0) {
                for (uint32_t s = node.first; s < node.first + node.count; ++s) {
                    const uint64_t i = uint64_t(triangles_[s]) * 3;
                    const std::pair<bool, Ogre::Real> h = Ogre::Math::intersects(
                        ray, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], true, false);
                    if (h.first && (!best.found || h.second < best.distance ||
                                    (h.second == best.distance && i < best.index))) {
                        best.found = true;
                        best.distance = h.second;
                        best.index = i;
                    }
                }
                break;
            }
            const uint32_t children[2] = {at + 1, node.first};
            double entries[2];
            bool in[2];
            for (int c = 0; c < 2; ++c)
                in[c] = enter(nodes_[children[c]], entries[c]) && worthVisiting(entries[c]);
            if (in[0] && in[1]) {
                const int nearer = entries[1] < entries[0] ? 1 : 0;
                stack[depth] = children[1 - nearer];
                stackEntry[depth++] = entries[1 - nearer];
                at = children[nearer];
            } else if (in[0] || in[1]) {
                at = children[in[0] ? 0 : 1];
            } else {
                break;
            }
        }
    }
    hit = best;
    return true;
}
