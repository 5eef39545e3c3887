// NewtonWorld_Update against raw Bullet on the same scene: 1000 unit boxes
// dropped in a 10 x 10 x 10 grid onto a static ground box, stepped at 1/60 s
// until they have landed and piled up. Runs of the two alternate; the ratio
// of their medians is printed (target: at most 1.10). The raw side is set up
// with the library's physics defaults (Newton's damping, contact material
// and softness), so that both simulate the same thing.
//
//   bench_physics [steps per run] [runs]
#include "MorvoEngineNative.h"
#include "api/decorated_exports.h"  // the timestep pair, linked here under its placeholder names

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kGrid = 10;
constexpr float kGravity = -10.0f;

// Where box i starts: a grid, spaced 1.5, lowest layer 2 above the ground.
btVector3 boxPosition(int i)
{
    return btVector3(1.5f * (i % kGrid) - 6.75f, 2.0f + 1.5f * (i / (kGrid * kGrid)),
                     1.5f * ((i / kGrid) % kGrid) - 6.75f);
}

using Clock = std::chrono::steady_clock;

// The library's defaults, in raw Bullet: damping as Bullet's per-second
// share (Newton's 0.1, which loses 0.02 x 0.1 of the speed per 1/60 s),
// friction 0.9 below 0.3 m/s of sliding and 0.5 above, elasticity 0.4, the
// solver's error reduction from softness 0.1, and no warm start for contacts
// coming apart faster than a bounce.
const btScalar kDamping = btScalar(1) - std::pow(btScalar(1 - 0.02 * 0.1), btScalar(60));

btVector3 velocityAt(const btCollisionObject* object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

class DefaultsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void step(btScalar timestep)
    {
        getSolverInfo().m_erp = getSolverInfo().m_erp2 = std::min(btScalar(1), btScalar(50 * 0.1) * timestep);
        stepSimulation(timestep, 0);
    }

    void solveConstraints(btContactSolverInfo& info) override
    {
        for (int m = 0; m < getDispatcher()->getNumManifolds(); ++m) {
            btPersistentManifold* manifold = getDispatcher()->getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                btManifoldPoint& point = manifold->getContactPoint(p);
                const btVector3 relative = velocityAt(manifold->getBody0(), point.getPositionWorldOnA()) -
                                           velocityAt(manifold->getBody1(), point.getPositionWorldOnB());
                const btVector3& normal = point.m_normalWorldOnB;
                const btVector3 sliding = relative - normal * normal.dot(relative);
                point.m_combinedFriction = sliding.length2() > btScalar(0.3 * 0.3) ? btScalar(0.5) : btScalar(0.9);
                point.m_combinedRestitution = btScalar(0.4);
                if (normal.dot(relative) > info.m_restitutionVelocityThreshold)
                    point.m_appliedImpulse = point.m_appliedImpulseLateral1 = point.m_appliedImpulseLateral2 = 0;
            }
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

struct Run {
    double seconds;
    float meanHeight;  // after the run: both sides must simulate the same thing
};

Run runLibrary(int steps)
{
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
    for (int s = 0; s < steps; ++s)
        NewtonWorld_Update(world, frame);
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

Run runBullet(int steps)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DefaultsWorld world(&dispatcher, &broadphase, &solver, &configuration);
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
        info.m_linearDamping = info.m_angularDamping = kDamping;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }

    const float frame = 1.0f / 60;
    const auto start = Clock::now();
    for (int s = 0; s < steps; ++s)
        world.step(frame);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    float height = 0;
    for (size_t i = 1; i < bodies.size(); ++i)
        height += bodies[i]->getWorldTransform().getOrigin().y();
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
    return {seconds, height / (bodies.size() - 1)};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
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
