// Exports against the OGRE calls they stand on, in one initialised engine:
//
//   export call  SceneNode_SetPosition + SceneNode_GetWorldPositionUpdate
//                through dlsym pointers into the built library, against the
//                same work by direct OGRE calls: Node::setPosition, the
//                ancestors' transforms brought up to date top down (OGRE 1.12
//                does not tell a node its ancestors moved, so a getter that
//                must be current cannot trust the node's own flags), then
//                Node::_getDerivedPosition (target 1.2). The cached read
//                alone, which may be stale, is printed for comparison.
//   mesh build   MeshManager_CreateManual of 1M vertices (position, normal,
//                uv) and a triangle grid over them, against creating the
//                same buffers by hand (target 1.2)
//   picking      MeshUtil_Raycast on a ~100k-triangle terrain against the
//                loop over every triangle on the same rays, in rays per
//                second (target: at least 200 times as many), and the
//                hierarchy's build time against MeshUtil_Create's read-back
//                (target: at most twice it)
//   hierarchy    the same build against the read-back at 1M triangles
//
// Runs of the two sides alternate; ratios are of medians. Each result is
// also printed as a tab-separated "row" line for bench/run_all.sh.
//
//   bench_calls [runs] [calls|mesh|picking|hierarchy ...]
//                                      (from the run directory, with a display)
#include "MorvoEngineNative.h"
#include "engine/engine_core.h"
#include "handles.h"
#include "picking/mesh_util.h"
#include "picking/triangle_bvh.h"
#include "platform/ogre1/mesh_readback.h"
#include "values.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubMesh.h>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `ours` and `baseline` alternately, so that drifts of the machine hit
// both alike; medians of their times.
void alternate(int runs, const std::function<double()>& ours, const std::function<double()>& baseline,
               double& oursMedian, double& baselineMedian)
{
    std::vector<double> a, b;
    for (int r = 0; r < runs; ++r) {
        a.push_back(ours());
        b.push_back(baseline());
    }
    oursMedian = median(a);
    baselineMedian = median(b);
}

// met: "yes", "no", or "-" for a figure that is only reported.
void row(const char* name, const std::string& ours, const std::string& baseline, double ratio, const char* target,
         const char* met)
{
    std::printf("row\t%s\t%s\t%s\t%.3f\t%s\t%s\n", name, ours.c_str(), baseline.c_str(), ratio, target, met);
}

const char* met(bool yes) { return yes ? "yes" : "no"; }

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

volatile float sink;

// Node::_updateFromParent is protected; a member pointer through a derived
// type reaches it without a cast of the node.
struct NodeUpdate : Ogre::Node {
    using Ogre::Node::_updateFromParent;
};

void updateTopDown(const Ogre::Node* node)
{
    if (const Ogre::Node* parent = node->getParent())
        updateTopDown(parent);
    (node->*(&NodeUpdate::_updateFromParent))();
}

// ---------------------------------------------------------------------------

void benchExportCalls(MorvoEngine* engine, int runs)
{
    const std::string path = std::string(MORVO_RUN_DIR) + "/libMorvoEngineNative.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::printf("export call: cannot load %s: %s\n", path.c_str(), dlerror());
        return;
    }
    using SetPosition = decltype(&SceneNode_SetPosition);
    using GetWorldPosition = decltype(&SceneNode_GetWorldPositionUpdate);
    const auto setPosition = reinterpret_cast<SetPosition>(dlsym(library, "SceneNode_SetPosition"));
    const auto getWorldPosition =
        reinterpret_cast<GetWorldPosition>(dlsym(library, "SceneNode_GetWorldPositionUpdate"));
    if (!setPosition || !getWorldPosition) {
        std::printf("export call: exports not found\n");
        return;
    }

    // A node two levels below a moved and turned parent: every read after a
    // write recomputes its world transform.
    Ogre::SceneManager* scene = morvo::unwrap(engine)->sceneManager();
    Ogre::SceneNode* parent = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(1, 2, 3));
    parent->yaw(Ogre::Degree(30));
    Ogre::SceneNode* middle = parent->createChildSceneNode(Ogre::Vector3(0, 1, 0));
    Ogre::SceneNode* node = middle->createChildSceneNode();
    // The handle a host holds for the same node.
    MorvoSceneNode* handle = morvo::wrap(node);

    constexpr int kCalls = 2000000;
    const auto viaExports = [&] {
        return seconds([&] {
            float sum = 0;
            for (int i = 0; i < kCalls; ++i) {
                const float p[3] = {float(i & 1023), 1, 2};
                float out[3];
                setPosition(handle, p);
                getWorldPosition(handle, out);
                sum += out[0];
            }
            sink = sum;
        });
    };
    const auto directCalls = [&](bool updateAncestors) {
        return seconds([&] {
            float sum = 0;
            for (int i = 0; i < kCalls; ++i) {
                const float p[3] = {float(i & 1023), 1, 2};
                float out[3];
                node->setPosition(Ogre::Vector3(p[0], p[1], p[2]));
                if (updateAncestors)
                    updateTopDown(node);
                const Ogre::Vector3& world = node->_getDerivedPosition();
                out[0] = world.x, out[1] = world.y, out[2] = world.z;
                sum += out[0];
            }
            sink = sum;
        });
    };
    double ours, baseline, ours2, cachedOnly;
    alternate(
        runs, viaExports, [&] { return directCalls(true); }, ours, baseline);
    alternate(
        runs, viaExports, [&] { return directCalls(false); }, ours2, cachedOnly);
    const double ratio = ours / baseline;
    std::printf("export call: set + world position update, %d pairs, %d runs each\n", kCalls, runs);
    std::printf("  through dlsym                  %8.2f ns per pair\n", ours / kCalls * 1e9);
    std::printf("  direct OGRE, same work         %8.2f ns per pair\n", baseline / kCalls * 1e9);
    std::printf("  direct OGRE, cached read only  %8.2f ns per pair (ratio %.3f; may read a stale value)\n",
                cachedOnly / kCalls * 1e9, ours2 / cachedOnly);
    row("export call (ns per set+get)", format("%.2f", ours / kCalls * 1e9), format("%.2f", baseline / kCalls * 1e9),
        ratio, "<= 1.20", met(ratio <= 1.2));
    scene->destroySceneNode(node);
    scene->destroySceneNode(middle);
    scene->destroySceneNode(parent);
    dlclose(library);
}

// ---------------------------------------------------------------------------

// A side x side grid of vertices (position, normal, uv: 32 bytes each) over
// a rolling height field, and its triangles (two per cell, facing +Y).
struct Terrain {
    int side;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;

    explicit Terrain(int side) : side(side)
    {
        vertices.reserve(size_t(side) * side * 8);
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                const float u = x / float(side - 1), v = z / float(side - 1);
                const float px = (u - 0.5f) * 100, pz = (v - 0.5f) * 100;
                const float py = 3 * std::sin(px * 0.2f) * std::cos(pz * 0.15f);
                vertices.insert(vertices.end(), {px, py, pz, 0, 1, 0, u, v});
            }
        indices.reserve(size_t(side - 1) * (side - 1) * 6);
        for (int z = 0; z + 1 < side; ++z)
            for (int x = 0; x + 1 < side; ++x) {
                const uint32_t i = uint32_t(z * side + x), below = i + uint32_t(side);
                indices.insert(indices.end(), {i, below, i + 1, i + 1, below, below + 1});
            }
    }
    uint32_t vertexCount() const { return uint32_t(vertices.size() / 8); }
};

// What a program written against OGRE alone does for the same mesh: one
// interleaved vertex buffer and one index buffer, static with a shadow copy
// (so the mesh can be read back for picking), and the bounds.
void createByHand(const std::string& name, const Terrain& terrain)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::HardwareVertexBufferSharedPtr vertexBuffer =
        buffers.createVertexBuffer(32, terrain.vertexCount(), Ogre::HBU_GPU_ONLY, true);
    vertexBuffer->writeData(0, terrain.vertices.size() * sizeof(float), terrain.vertices.data(), true);
    subMesh->vertexData->vertexCount = terrain.vertexCount();
    subMesh->vertexData->vertexBufferBinding->setBinding(0, vertexBuffer);
    Ogre::HardwareIndexBufferSharedPtr indexBuffer = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_32BIT, terrain.indices.size(), Ogre::HBU_GPU_ONLY, true);
    indexBuffer->writeData(0, terrain.indices.size() * 4, terrain.indices.data(), true);
    subMesh->indexData->indexBuffer = indexBuffer;
    subMesh->indexData->indexCount = terrain.indices.size();
    Ogre::AxisAlignedBox bounds;
    for (size_t i = 0; i < terrain.vertices.size(); i += 8)
        bounds.merge(Ogre::Vector3(terrain.vertices[i], terrain.vertices[i + 1], terrain.vertices[i + 2]));
    mesh->_setBounds(bounds, false);
    mesh->_setBoundingSphereRadius(bounds.getHalfSize().length());
    mesh->load();  // a mesh without a loader is marked loaded, so that it frees its buffers when removed
}

void createThroughExport(MorvoEngine* engine, const std::string& name, const Terrain& terrain)
{
    MeshManager_CreateManual(engine, name.c_str(), terrain.vertexCount(), terrain.vertices.data(),
                             uint32_t(terrain.indices.size()), terrain.indices.data(), true, true, false, false, true);
}

void benchMeshBuild(MorvoEngine* engine, int runs)
{
    // Every buffer of this size in fresh pages, for both sides alike: left
    // to itself, the allocator's sliding mmap threshold hands one side
    // memory the other just freed, depending only on the order of the runs.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const Terrain terrain(1000);  // 1M vertices, ~2M triangles
    int made = 0;
    const auto timed = [&](bool throughExport) {
        const std::string name = "BenchMesh" + std::to_string(made++);
        const double s = seconds([&] {
            if (throughExport)
                createThroughExport(engine, name, terrain);
            else
                createByHand(name, terrain);
        });
        Ogre::MeshManager::getSingleton().remove(name, Ogre::RGN_DEFAULT);
        return s;
    };
    timed(true), timed(false);  // first-touch costs of the buffer manager
    double ours, baseline;
    alternate(
        runs, [&] { return timed(true); }, [&] { return timed(false); }, ours, baseline);
    const double ratio = ours / baseline;
    std::printf("mesh build: %u vertices, %zu indices, %d runs each\n", terrain.vertexCount(), terrain.indices.size(),
                runs);
    std::printf("  MeshManager_CreateManual %8.2f ms\n", ours * 1e3);
    std::printf("  by hand                  %8.2f ms\n", baseline * 1e3);
    row("mesh build 1M vertices (ms)", format("%.2f", ours * 1e3), format("%.2f", baseline * 1e3), ratio, "<= 1.20",
        met(ratio <= 1.2));
}

// ---------------------------------------------------------------------------

// The two parts of MeshUtil_Create on their own, alternating: the read-back
// of the item's mesh, and the hierarchy's build over what it read, as
// MeshUtil_Create runs it and on one thread. Neither side's time includes
// freeing what it made.
void buildAgainstReadBack(Ogre::Entity* item, Ogre::SceneNode* node, int runs, double& build, double& buildOneThread,
                          double& readBack)
{
    // Large buffers in fresh pages for both sides, whichever benchmarks ran
    // before (see benchMeshBuild).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    std::vector<double> readBacks, builds, oneThreadBuilds;
    for (int r = 0; r < runs; ++r) {
        uint64_t vertexCount, indexCount;
        Ogre::Vector3* vertices = nullptr;
        uint32_t* indices = nullptr;
        Ogre::Vector2* texCoords = nullptr;
        readBacks.push_back(seconds([&] {
            morvo::ogre1::readMeshGeometry(item->getMesh(), vertexCount, vertices, indexCount, indices, texCoords,
                                           Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, node->_getDerivedScale());
        }));
        std::unique_ptr<morvo::picking::TriangleBvh> hierarchy;
        // Which build goes first alternates too.
        for (int side = 0; side < 2; ++side) {
            const bool oneThread = (side == 0) == (r % 2 == 0);
            const double time = seconds([&] {
                hierarchy =
                    morvo::picking::TriangleBvh::build(vertices, vertexCount, indices, indexCount, oneThread ? 1 : 0);
            });
            (oneThread ? oneThreadBuilds : builds).push_back(time);
            hierarchy.reset();
        }
        delete[] vertices;
        delete[] indices;
        delete[] texCoords;
    }
    build = median(builds);
    buildOneThread = median(oneThreadBuilds);
    readBack = median(readBacks);
}

// The hierarchy's build at a million triangles, against the read-back, and
// a sample of its answers against the loop over every triangle.
void benchHierarchyBuild(MorvoEngine* engine, int runs)
{
    const Terrain terrain(709);  // 708 x 708 cells: 1002528 triangles
    createThroughExport(engine, "BenchHierarchyTerrain", terrain);
    Ogre::SceneManager* scene = morvo::unwrap(engine)->sceneManager();
    Ogre::Entity* item = scene->createEntity("BenchHierarchyTerrain");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    node->attachObject(item);

    double build, buildOneThread, readBack;
    buildAgainstReadBack(item, node, runs, build, buildOneThread, readBack);

    MorvoMeshUtil* record = MeshUtil_Create(morvo::wrap(node), morvo::wrap(item));
    const morvo::picking::MeshUtil& internal = *morvo::unwrap(record);
    std::mt19937 random(2468);
    std::uniform_real_distribution<float> across(-55, 55), height(1, 40);
    int mismatches = 0, hits = 0;
    constexpr int kRays = 100;  // the full loop takes milliseconds a ray here
    for (int i = 0; i < kRays; ++i) {
        const Ogre::Vector3 from(across(random), height(random), across(random));
        const Ogre::Vector3 to(across(random), 0, across(random));
        const Ogre::Ray ray(from, (to - from).normalisedCopy());
        float hostRay[6], point[3];
        morvo::write(ray, hostRay);
        const bool hit = MeshUtil_Raycast(record, hostRay, point);
        const morvo::picking::TriangleHit expected = nearestFrontFaceHit(internal, ray);
        hits += hit;
        if (hit != expected.found ||
            (hit && (record->hitIndex != expected.index || record->hitDistance != expected.distance)))
            ++mismatches;
    }
    std::printf("hierarchy: %llu triangles, %d runs; %d rays (%d hit), %d differing answers\n",
                (unsigned long long)(internal.indexCount / 3), runs, kRays, hits, mismatches);
    std::printf("  read-back %.2f ms, hierarchy %.2f ms on %u threads, %.2f ms on one\n", readBack * 1e3, build * 1e3,
                morvo::picking::TriangleBvh::threadsFor(internal.indexCount / 3), buildOneThread * 1e3);
    row("hierarchy build vs read-back, 1M triangles (ms)", format("%.2f", build * 1e3), format("%.2f", readBack * 1e3),
        build / readBack, "<= 2.00", met(build <= 2 * readBack && mismatches == 0));
    row("hierarchy build on one thread vs read-back, 1M triangles (ms)", format("%.2f", buildOneThread * 1e3),
        format("%.2f", readBack * 1e3), buildOneThread / readBack, "<= 2.00",
        met(buildOneThread <= 2 * readBack && mismatches == 0));

    MeshUtil_Destroy(record);
    scene->destroySceneNode(node);
    scene->destroyEntity(item);
    Ogre::MeshManager::getSingleton().remove("BenchHierarchyTerrain", Ogre::RGN_DEFAULT);
}

void benchPicking(MorvoEngine* engine, int runs)
{
    const Terrain terrain(225);  // 224 x 224 cells: 100352 triangles
    createThroughExport(engine, "BenchPickedTerrain", terrain);
    Ogre::SceneManager* scene = morvo::unwrap(engine)->sceneManager();
    Ogre::Entity* item = scene->createEntity("BenchPickedTerrain");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    node->attachObject(item);

    // Rays as clicks make them: from a camera-like height towards points of
    // the terrain, a few of them towards the sky.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(-55, 55), height(10, 40), up(0, 1);
    std::vector<Ogre::Ray> rays;
    for (int i = 0; i < 2000; ++i) {
        const Ogre::Vector3 from(across(random), height(random), across(random));
        const Ogre::Vector3 to(across(random), up(random) < 0.05f ? 100.0f : 0.0f, across(random));
        rays.emplace_back(from, (to - from).normalisedCopy());
    }
    // The same rays as a host passes them, six floats each, made before any
    // timing as the renderer's are.
    std::vector<std::array<float, 6>> hostRays(rays.size());
    for (size_t i = 0; i < rays.size(); ++i)
        morvo::write(rays[i], hostRays[i].data());

    MorvoMeshUtil* record = nullptr;
    std::vector<double> creates;
    for (int r = 0; r < runs; ++r) {
        if (record)
            MeshUtil_Destroy(record);
        creates.push_back(seconds([&] { record = MeshUtil_Create(morvo::wrap(node), morvo::wrap(item)); }));
    }
    // The library's view of the record, for the loop over every triangle.
    const morvo::picking::MeshUtil& internal = *morvo::unwrap(record);
    double build, buildOneThread, readBack;
    buildAgainstReadBack(item, node, runs, build, buildOneThread, readBack);

    // Same answers first: the benchmark is only meaningful if they agree.
    int mismatches = 0, hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        float point[3];
        const bool hit = MeshUtil_Raycast(record, hostRays[i].data(), point);
        const morvo::picking::TriangleHit expected = nearestFrontFaceHit(internal, rays[i]);
        hits += hit;
        if (hit != expected.found ||
            (hit && (record->hitIndex != expected.index || record->hitDistance != expected.distance)))
            ++mismatches;
    }

    constexpr int kRepeats = 50;  // the fast side over the same rays, for a measurable time
    const auto accelerated = [&] {
        return seconds([&] {
                   float point[3];
                   for (int k = 0; k < kRepeats; ++k)
                       for (const std::array<float, 6>& ray : hostRays)
                           MeshUtil_Raycast(record, ray.data(), point);
               }) /
               kRepeats;
    };
    const auto everyTriangle = [&] {
        return seconds([&] {
            float sum = 0;
            for (const Ogre::Ray& ray : rays)
                sum += morvo::picking::nearestFrontFaceHit(internal, ray).distance;
            sink = sum;
        });
    };
    double ours, baseline;
    alternate(runs, accelerated, everyTriangle, ours, baseline);
    const double oursRate = rays.size() / ours, baselineRate = rays.size() / baseline;
    const double speedUp = oursRate / baselineRate;
    std::printf("picking: %llu triangles, %zu rays (%d hit), %d differing answers, %d runs each\n",
                (unsigned long long)(record->indexCount / 3), rays.size(), hits, mismatches, runs);
    std::printf("  MeshUtil_Raycast    %12.0f rays/s\n", oursRate);
    std::printf("  every triangle      %12.0f rays/s\n", baselineRate);
    std::printf("  MeshUtil_Create %.2f ms: read-back %.2f ms, hierarchy %.2f ms on %u threads, %.2f ms on one\n",
                median(creates) * 1e3, readBack * 1e3, build * 1e3,
                morvo::picking::TriangleBvh::threadsFor(record->indexCount / 3), buildOneThread * 1e3);
    row("picking 100k triangles (rays/s)", format("%.0f", oursRate), format("%.0f", baselineRate), speedUp,
        ">= 200 (speed-up)", met(speedUp >= 200 && mismatches == 0));
    row("hierarchy build vs read-back, 100k triangles (ms)", format("%.2f", build * 1e3),
        format("%.2f", readBack * 1e3), build / readBack, "<= 2.00", met(build <= 2 * readBack));
    row("hierarchy build on one thread vs read-back, 100k triangles (ms)", format("%.2f", buildOneThread * 1e3),
        format("%.2f", readBack * 1e3), buildOneThread / readBack, "<= 2.00", met(buildOneThread <= 2 * readBack));

    MeshUtil_Destroy(record);
    scene->destroySceneNode(node);
    scene->destroyEntity(item);
    Ogre::MeshManager::getSingleton().remove("BenchPickedTerrain", Ogre::RGN_DEFAULT);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("MORVO_CONFIG_DIALOG", "0", 0);
    if (chdir(MORVO_RUN_DIR) != 0) {
        std::perror(MORVO_RUN_DIR);
        return 1;
    }
    MorvoEngine* engine = Engine_Create();
    if (!Engine_Init(engine)) {
        std::printf("engine did not start: %s\n", Engine_GetException(engine) ? Engine_GetException(engine) : "");
        return 1;
    }
    const auto wanted = [&](const char* part) {
        if (argc <= 2)
            return true;
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], part) == 0)
                return true;
        return false;
    };
    if (wanted("calls"))
        benchExportCalls(engine, runs);
    if (wanted("mesh"))
        benchMeshBuild(engine, runs);
    if (wanted("picking"))
        benchPicking(engine, runs);
    if (wanted("hierarchy"))
        benchHierarchyBuild(engine, runs);
    Engine_Destroy(engine);
    return 0;
}
