// NewtonWorld_Update against raw Bullet on the same scene: 1000 unit boxes
// dropped in a 10 x 10 x 10 grid onto a static ground box, stepped at 1/60 s
// until they have landed and piled up. Runs of the two alternate; the ratio
// of their medians is printed (target: at most 1.10).
//
//   bench_physics [steps per run] [runs]
#include "MorvoEngineNative.h"
#include "api/decorated_exports.h"  // the timestep pair, linked here under its placeholder names

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kGrid = 10;
constexpr float kGravity = -10.0f;

// Where box i starts: a grid, spaced 1.5, lowest layer 2 above the ground.
btVector3 boxPosition(int i) {
    return btVector3(1.5f * (i % kGrid) - 6.75f, 2.0f + 1.5f * (i / (kGrid * kGrid)),
                     1.5f * ((i / kGrid) % kGrid) - 6.75f);
}

using Clock = std::chrono::steady_clock;

struct Run {
    double seconds;
    float meanHeight;  // after the run: both sides must simulate the same thing
};

Run runLibrary(int steps) {
    MorvoNewtonWorld* world = NewtonWorld_Create();
    const float g[3] = {0, kGravity, 0};
    NewtonWorld_SetGravity(world, g);
    const float groundPose[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.5f, 0, 1};
    MorvoNewtonCollision* ground = NewtonWorld_CreateBox(world, 100, 1, 100, 0, nullptr);
    NewtonWorld_CreateDynamicBody(world, ground, groundPose);
    NewtonWorld_DestroyCollision(ground);
    MorvoNewtonCollision* cube = NewtonWorld_CreateBox(world, 1, 1, 1, 0, nullptr);
    std::vector<MorvoNewtonBody*> bodies;
    for (int i = 0; i < kGrid * kGrid * kGrid; ++i) {
        const btVector3 p = boxPosition(i);
        const float pose[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, p.x(), p.y(), p.z(), 1};
        MorvoNewtonBody* body = NewtonWorld_CreateDynamicBody(world, cube, pose);
        NewtonBody_SetMassProperties(body, 1, cube);
        bodies.push_back(body);
    }
    NewtonWorld_DestroyCollision(cube);

    const float frame = NewtonWorld_GetTimestep(world);  // one step per update
    const auto start = Clock::now();
    for (int s = 0; s < steps; ++s) NewtonWorld_Update(world, frame);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    float height = 0;
    for (MorvoNewtonBody* body : bodies) {
        float position[3], rotation[4];
        NewtonBody_GetPositionAndRotation(body, position, rotation);
        height += position[1];
    }
    NewtonWorld_Destroy(world);
    return {seconds, height / bodies.size()};
}

Run runBullet(int steps) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, kGravity, 0));

    btBoxShape groundShape(btVector3(50, 0.5f, 50));
    btBoxShape cubeShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape);
    groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
    bodies.push_back(std::make_unique<btRigidBody>(groundInfo));
    world.addRigidBody(bodies.back().get());

    btVector3 inertia;
    cubeShape.calculateLocalInertia(1, inertia);
    for (int i = 0; i < kGrid * kGrid * kGrid; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &cubeShape, inertia);
        info.m_startWorldTransform.setOrigin(boxPosition(i));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }

    const float frame = 1.0f / 60;
    const auto start = Clock::now();
    for (int s = 0; s < steps; ++s) world.stepSimulation(frame, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    float height = 0;
    for (size_t i = 1; i < bodies.size(); ++i) height += bodies[i]->getWorldTransform().getOrigin().y();
    for (auto& body : bodies) world.removeRigidBody(body.get());
    return {seconds, height / (bodies.size() - 1)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 300;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<double> library, bullet;
    Run lastLibrary{}, lastBullet{};
    for (int r = 0; r < runs; ++r) {
        // Alternate, so that drifts of the machine hit both sides alike.
        lastLibrary = runLibrary(steps);
        lastBullet = runBullet(steps);
        library.push_back(lastLibrary.seconds);
        bullet.push_back(lastBullet.seconds);
    }
    const double ratio = median(library) / median(bullet);
    std::printf("physics: 1000 boxes onto a ground, %d steps, %d runs each\n", steps, runs);
    std::printf("  NewtonWorld_Update  median %8.3f ms   mean height after %.3f\n", median(library) * 1e3,
                lastLibrary.meanHeight);
    std::printf("  raw Bullet          median %8.3f ms   mean height after %.3f\n", median(bullet) * 1e3,
                lastBullet.meanHeight);
    std::printf("  ratio %.3f (target <= 1.10)\n", ratio);
    return 0;
}
