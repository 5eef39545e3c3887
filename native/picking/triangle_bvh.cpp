#include "triangle_bvh.h"

#include <OGRE/OgreMath.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include <sched.h>

namespace morvo::picking {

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
//
// Straight-line code, in float where that is exact (corner minima and
// maxima, and the normal as the routine computes it), since the build
// spends most of its time here.
Box acceptedRegion(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c)
{
    const float* pa = a.ptr();
    const float* pb = b.ptr();
    const float* pc = c.ptr();
    Box box;
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = std::min(std::min(pa[k], pb[k]), pc[k]);
        box.hi[k] = std::max(std::max(pa[k], pb[k]), pc[k]);
    }
    const float e1[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const float e2[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float an[3] = {std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])};
    const double nMax = std::max(std::max(an[0], an[1]), an[2]);
    const float l1 = e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2];
    const float l2 = e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2];
    // |n| against |e1| |e2|: the sine of the corner angle at a.
    const double edges = double(l1) * double(l2);
    if (!(nMax * nMax >= 1e-6 * edges) || nMax == 0) {
        const double extent[3] = {box.extent(0), box.extent(1), box.extent(2)};
        for (int k = 0; k < 3; ++k) {
            const double reach = extent[(k + 1) % 3] + extent[(k + 2) % 3];
            box.lo[k] = std::min(box.lo[k], pa[k] - reach);
            box.hi[k] = std::max(box.hi[k], pa[k] + reach);
        }
        return box;
    }
    // Every axis the routine could take as the largest, not only ours.
    const double limit = (1 - 1e-3) * nMax;
    for (int k = 0; k < 3; ++k) {
        if (an[k] < limit)
            continue;
        const int i0 = k == 2 ? 0 : k + 1, i1 = k == 0 ? 2 : k - 1;
        const double ak = pa[k], ai0 = pa[i0], ai1 = pa[i1];
        const double n0 = n[i0], n1 = n[i1], nk = n[k];
        const double liftedB = ak - (n0 * (double(pb[i0]) - ai0) + n1 * (double(pb[i1]) - ai1)) / nk;
        const double liftedC = ak - (n0 * (double(pc[i0]) - ai0) + n1 * (double(pc[i1]) - ai1)) / nk;
        box.lo[k] = std::min(box.lo[k], std::min(liftedB, liftedC));
        box.hi[k] = std::max(box.hi[k], std::max(liftedB, liftedC));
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

// The centre of a triangle's corner box along each axis.
void cornerCentre(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c, float centre[3])
{
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        centre[k] = 0.5f * (std::min({a[k], b[k], c[k]}) + std::max({a[k], b[k], c[k]}));
}

using DigitCounts = uint32_t[3][1024];

// Each thread a build starts costs it about as much as building a few
// thousand triangles (more on a busy machine, where the build waits for it
// to be scheduled), so a build takes one thread per this many triangles.
constexpr uint64_t kTrianglesPerThread = 25000;
constexpr unsigned kMaxThreads = 8;

// The threads a build uses: as asked, or else one per kTrianglesPerThread,
// at most the processors this process may run on and kMaxThreads.
unsigned threadCountFor(uint64_t triangleCount, unsigned requested)
{
    if (requested > 0)
        return unsigned(std::min<uint64_t>(requested, triangleCount));
    const uint64_t wanted = std::min<uint64_t>(triangleCount / kTrianglesPerThread, kMaxThreads);
    if (wanted <= 1)
        return 1;
    cpu_set_t allowed;
    const int available = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return unsigned(std::max<int64_t>(1, std::min<int64_t>(available, int64_t(wanted))));
}

// The threads of one build. A job is a number of chunks, claimed one by one
// by whichever thread is free, the calling thread included, and the caller
// waits only for chunks already claimed: a worker the machine is slow to
// schedule costs nothing but its own chunks. Which thread runs a chunk
// never changes what it computes.
class Workers {
public:
    explicit Workers(unsigned threads)
    {
        for (unsigned i = 1; i < threads; ++i) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;  // fewer helpers; the caller does their share
            }
        }
    }
    ~Workers()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // work(chunk, begin, end) for `chunks` consecutive ranges of [0, count).
    void run(uint32_t chunks, uint64_t count, const std::function<void(uint32_t, uint64_t, uint64_t)>& work)
    {
        const Job job{chunks, count, &work};
        if (threads_.empty()) {
            for (uint32_t chunk = 0; chunk < chunks; ++chunk)
                job.runChunk(chunk);
            return;
        }
        uint32_t generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            generation = ++generation_;
            job_ = job;
            done_ = 0;
            claim_.store(uint64_t(generation) << 32);
        }
        wake_.notify_all();
        help(generation, job);
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return done_ == chunks; });
    }

private:
    struct Job {
        uint32_t chunks = 0;
        uint64_t count = 0;
        const std::function<void(uint32_t, uint64_t, uint64_t)>* work = nullptr;

        void runChunk(uint32_t chunk) const { (*work)(chunk, count * chunk / chunks, count * (chunk + 1) / chunks); }
    };

    // Claims carry the job's generation, so a thread still looking for work
    // of a finished job cannot take a chunk of the next one.
    void help(uint32_t generation, const Job& job)
    {
        uint32_t ran = 0;
        for (;;) {
            uint64_t claim = claim_.load();
            do {
                if (uint32_t(claim >> 32) != generation || uint32_t(claim) >= job.chunks)
                    goto claimed_all;
            } while (!claim_.compare_exchange_weak(claim, claim + 1));
            job.runChunk(uint32_t(claim));
            ++ran;
        }
    claimed_all:
        if (ran == 0)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        done_ += ran;
        if (done_ == job.chunks)
            finished_.notify_one();
    }

    void serve()
    {
        uint32_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_)
                return;
            seen = generation_;
            const Job job = job_;
            lock.unlock();
            help(seen, job);
            lock.lock();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    bool stop_ = false;
    uint32_t generation_ = 0;
    Job job_;
    uint32_t done_ = 0;
    std::atomic<uint64_t> claim_{0};
};

}  // namespace

// Triangles sorted along a Morton curve through their corner boxes' centres;
// a range of that order splits where the codes' highest differing bit
// changes (in the middle when all codes are equal), so every node is a
// spatial half of its parent. Leaves are consecutive ranges of the order,
// met from left to right, so the order is the leaves' triangle list as it
// stands, and each triangle's region is computed once, in sequence.
struct TriangleBvhBuilder {
    const uint64_t* order;  // code << 32 | triangle, sorted
    TriangleBvh::Node* nodes;
    uint32_t used;  // the next free node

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

    // The nodes of a range, without bounds, depth first from `used`: a
    // node's children come after it, the first one right after.
    void shape(uint32_t begin, uint32_t end)
    {
        const uint32_t self = used++;
        if (end - begin <= kLeafSize) {
            nodes[self].first = begin;
            nodes[self].count = end - begin;
            return;
        }
        const uint32_t middle = split(begin, end);
        shape(begin, middle);
        nodes[self].first = used;
        nodes[self].count = 0;
        shape(middle, end);
    }

    // A range of the order whose nodes one thread makes, from `root` on.
    // A range of n triangles needs at most 2 n - 1 nodes; one beginning at
    // node r gives its first half room from r + 1 and its second from
    // r + 2 n_first, so ranges never overlap whatever shape each takes, and
    // room left unused is never touched.
    struct Subtree {
        uint32_t begin, end, root;
    };

    // Splits as shape does down to ranges of at most `largest` triangles;
    // the nodes above them are made here, and listed depth first.
    void splitAbove(uint32_t begin, uint32_t end, uint32_t root, uint32_t largest, std::vector<uint32_t>& above,
                    std::vector<Subtree>& subtrees) const
    {
        if (end - begin <= largest || end - begin <= kLeafSize) {
            subtrees.push_back({begin, end, root});
            return;
        }
        const uint32_t middle = split(begin, end);
        above.push_back(root);
        nodes[root].count = 0;
        nodes[root].first = root + 2 * (middle - begin);
        splitAbove(begin, middle, root + 1, largest, above, subtrees);
        splitAbove(middle, end, root + 2 * (middle - begin), largest, above, subtrees);
    }
};

unsigned TriangleBvh::threadsFor(uint64_t triangleCount) { return threadCountFor(triangleCount, 0); }

std::unique_ptr<TriangleBvh> TriangleBvh::build(const Ogre::Vector3* vertices, uint64_t vertexCount,
                                                const uint32_t* indices, uint64_t indexCount, unsigned threads)
{
    const uint64_t triangleCount = indexCount / 3;
    if (triangleCount == 0 || triangleCount >= std::numeric_limits<uint32_t>::max() / 2)
        return nullptr;
    // More chunks than threads, so that a slow thread's share is small;
    // on one thread, one chunk, which lets the sort skip its recounting.
    const unsigned threadCount = threadCountFor(triangleCount, threads);
    const unsigned parts = threadCount == 1 ? 1 : 8 * threadCount;
    Workers workers(threadCount);

    // In float, exactly: the limit is a float, and |x| and maxima are exact.
    struct VertexPart {
        float magnitude = 0;
        bool inRange = true;
    };
    std::vector<VertexPart> vertexParts(parts);
    workers.run(parts, vertexCount, [&](uint32_t part, uint64_t begin, uint64_t end) {
        float magnitude = 0;
        bool inRange = true;
        for (uint64_t i = begin; i < end; ++i)
            for (int k = 0; k < 3; ++k) {
                const float m = std::fabs(vertices[i][k]);
                inRange &= m <= float(kCoordinateLimit);  // also false for NaN
                magnitude = std::max(magnitude, m);
            }
        vertexParts[part] = {magnitude, inRange};
    });
    float magnitude = 0;
    for (const VertexPart& part : vertexParts) {
        if (!part.inRange)
            return nullptr;
        magnitude = std::max(magnitude, part.magnitude);
    }

    // The bounds of the centres, then the codes: the triangles are read
    // twice, in sequence, rather than their centres kept in an array of
    // fresh pages.
    struct CentrePart {
        float lo[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF};
        float hi[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
        bool indicesValid = true;
    };
    std::vector<CentrePart> centreParts(parts);
    workers.run(parts, triangleCount, [&](uint32_t part, uint64_t begin, uint64_t end) {
        CentrePart bounds;
        for (uint64_t t = begin; t < end; ++t) {
            const uint32_t* corner = indices + 3 * t;
            if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount) {
                bounds.indicesValid = false;
                break;
            }
            float centre[3];
            cornerCentre(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]], centre);
            for (int k = 0; k < 3; ++k) {
                bounds.lo[k] = std::min(bounds.lo[k], centre[k]);
                bounds.hi[k] = std::max(bounds.hi[k], centre[k]);
            }
        }
        centreParts[part] = bounds;
    });
    float centresLo[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, centresHi[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
    for (const CentrePart& part : centreParts) {
        if (!part.indicesValid)
            return nullptr;
        for (int k = 0; k < 3; ++k) {
            centresLo[k] = std::min(centresLo[k], part.lo[k]);
            centresHi[k] = std::max(centresHi[k], part.hi[k]);
        }
    }
    float scale[3];
    for (int k = 0; k < 3; ++k) {
        const float extent = centresHi[k] - centresLo[k];
        scale[k] = extent > 0 ? 1024 / extent : 0;
    }

    // With the codes, each part's counts of their three ten-bit digits:
    // parts cover the same positions in every pass of the sort, so the
    // first pass needs no counting of its own, and with one part neither
    // does any.
    std::unique_ptr<uint64_t[]> order(new uint64_t[triangleCount]);
    std::vector<DigitCounts> counts(parts);
    workers.run(parts, triangleCount, [&](uint32_t part, uint64_t begin, uint64_t end) {
        DigitCounts& count = counts[part];
        std::fill(&count[0][0], &count[0][0] + 3 * 1024, 0);
        for (uint64_t t = begin; t < end; ++t) {
            const uint32_t* corner = indices + 3 * t;
            float centre[3];
            cornerCentre(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]], centre);
            uint32_t code = 0;
            for (int k = 0; k < 3; ++k) {
                const float at = (centre[k] - centresLo[k]) * scale[k];
                code |= spreadBits(uint32_t(std::min(1023.0f, std::max(0.0f, at)))) << k;
            }
            order[t] = uint64_t(code) << 32 | t;
            for (int digit = 0; digit < 3; ++digit)
                ++count[digit][(code >> (10 * digit)) & 1023];
        }
    });

    // Least significant digit first; being stable, equal codes keep
    // triangle order, and each part writes its keys of a digit value after
    // those of the parts before it. A digit every code shares needs no pass.
    {
        std::unique_ptr<uint64_t[]> scratch(new uint64_t[triangleCount]);
        bool countsCurrent = true;  // counts[part] describe the part's positions in `order`
        std::vector<uint32_t> start(size_t(parts) * 1024);
        for (int digit = 0; digit < 3; ++digit) {
            const int shift = 32 + 10 * digit;
            if (!countsCurrent) {
                workers.run(parts, triangleCount, [&](uint32_t part, uint64_t begin, uint64_t end) {
                    uint32_t* count = counts[part][digit];
                    std::fill(count, count + 1024, 0);
                    for (uint64_t i = begin; i < end; ++i)
                        ++count[(order[i] >> shift) & 1023];
                });
            }
            // Digit counts over all parts do not change with the order.
            bool shared = false;
            for (int d = 0; d < 1024 && !shared; ++d) {
                uint64_t total = 0;
                for (unsigned part = 0; part < parts; ++part)
                    total += counts[part][digit][d];
                shared = total == triangleCount;
            }
            if (shared)
                continue;
            uint32_t next = 0;
            for (int d = 0; d < 1024; ++d)
                for (unsigned part = 0; part < parts; ++part) {
                    start[size_t(part) * 1024 + d] = next;
                    next += counts[part][digit][d];
                }
            workers.run(parts, triangleCount, [&](uint32_t part, uint64_t begin, uint64_t end) {
                uint32_t* at = start.data() + size_t(part) * 1024;
                for (uint64_t i = begin; i < end; ++i)
                    scratch[at[(order[i] >> shift) & 1023]++] = order[i];
            });
            order.swap(scratch);
            countsCurrent = parts == 1;
        }
    }

    std::unique_ptr<TriangleBvh> bvh(new TriangleBvh);
    // Uninitialised: pages are touched only by the nodes made, and every
    // slot of `triangles` belongs to one leaf, which writes it.
    bvh->nodes_.reset(new Node[2 * triangleCount - 1]);
    bvh->triangles_.reset(new uint32_t[triangleCount]);
    Node* nodes = bvh->nodes_.get();
    uint32_t* triangles = bvh->triangles_.get();
    const TriangleBvhBuilder top{order.get(), nodes, 0};
    std::vector<uint32_t> above;
    std::vector<TriangleBvhBuilder::Subtree> subtrees;
    // On one thread, one range: the whole tree in one block.
    const uint32_t largest =
        parts == 1 ? uint32_t(triangleCount) : std::max<uint32_t>(uint32_t(triangleCount / parts), 1024);
    top.splitAbove(0, uint32_t(triangleCount), 0, largest, above, subtrees);

    // Each range's nodes, then its leaves, met in order of their slots: each
    // triangle's accepted region, widened, unioned, rounded to float. The
    // margins dwarf that rounding, and rounding is monotonic, so the unions
    // of rounded bounds further up are the rounded unions. No box is kept
    // per triangle: for large meshes the fresh pages such an array needs
    // cost more than it saves. The triangles' corners are fetched ahead,
    // since the order scatters them.
    constexpr uint64_t kAhead = 16;
    const auto fetchAhead = [&](uint64_t slot) {
        if (slot + 2 * kAhead < triangleCount)
            __builtin_prefetch(indices + 3 * uint64_t(uint32_t(order[slot + 2 * kAhead])));
        if (slot + kAhead < triangleCount) {
            const uint32_t* corner = indices + 3 * uint64_t(uint32_t(order[slot + kAhead]));
            for (int j = 0; j < 3; ++j)
                __builtin_prefetch(vertices + corner[j]);
        }
    };
    const double magnitudeMargin = kMagnitudeMargin * magnitude;
    const auto boundInner = [nodes](uint32_t n) {
        Node& node = nodes[n];
        const Node &left = nodes[n + 1], &right = nodes[node.first];
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(left.lo[k], right.lo[k]);
            node.hi[k] = std::max(left.hi[k], right.hi[k]);
        }
    };
    workers.run(uint32_t(subtrees.size()), subtrees.size(), [&](uint32_t, uint64_t first, uint64_t last) {
        for (uint64_t s = first; s < last; ++s) {
            const TriangleBvhBuilder::Subtree& range = subtrees[s];
            TriangleBvhBuilder builder{order.get(), nodes, range.root};
            builder.shape(range.begin, range.end);
            for (uint32_t n = range.root; n < builder.used; ++n) {
                Node& node = nodes[n];
                if (node.count == 0)
                    continue;
                Box bounds;
                for (uint32_t slot = node.first; slot < node.first + node.count; ++slot) {
                    fetchAhead(slot);
                    const uint32_t t = uint32_t(order[slot]);
                    triangles[slot] = t;
                    const uint32_t* corner = indices + 3 * uint64_t(t);
                    const Box box = acceptedRegion(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]]);
                    const double margin = kTriangleMargin * box.maxExtent() + magnitudeMargin;
                    for (int k = 0; k < 3; ++k) {
                        bounds.lo[k] = std::min(bounds.lo[k], box.lo[k] - margin);
                        bounds.hi[k] = std::max(bounds.hi[k], box.hi[k] + margin);
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    node.lo[k] = float(bounds.lo[k]);
                    node.hi[k] = float(bounds.hi[k]);
                }
            }
            // Inner nodes from their children, which come after them.
            for (uint32_t n = builder.used; n-- > range.root;)
                if (nodes[n].count == 0)
                    boundInner(n);
        }
    });
    for (size_t i = above.size(); i-- > 0;)
        boundInner(above[i]);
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
                    if (h.first &&
                        (!best.found || h.second < best.distance || (h.second == best.distance && i < best.index))) {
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

}  // namespace morvo::picking
