// The Newton-style physics calls over Bullet. See newton_layer.h for the
// behaviour the rest of the library relies on.
#include "platform/bullet/newton_layer.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

// Removes element `slot` from a vector of records that remember their slot,
// in constant time.
template <typename T>
void eraseSlot(std::vector<T*>& records, size_t slot) {
    records[slot] = records.back();
    records[slot]->slot = slot;
    records.pop_back();
}

btTransform transformFromMatrix(const dFloat* matrix) {
    btTransform t;
    t.setFromOpenGLMatrix(matrix);  // same layout: rows 0-2 the axes, 12-14 the position
    return t;
}

// Bullet's world with a step of our own: exactly one internal step of the
// given length, whatever the length (stepSimulation skips lengths below its
// epsilon and interpolates motion states, neither of which is wanted here).
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    template <typename Before, typename After>
    void step(btScalar timestep, Before&& beforeIntegration, After&& afterIntegration) {
        beforeIntegration();
        internalSingleStepSimulation(timestep);
        afterIntegration();
        clearForces();
    }
};

}  // namespace

struct NewtonCollision {
    NewtonWorld* world;
    size_t slot;                               // index in world->collisions
    int references = 1;                        // the handle's own, plus one per body
    std::unique_ptr<btCollisionShape> primitive;
    std::unique_ptr<btCompoundShape> offset;   // set when the shape sits off the body origin

    btCollisionShape* shape() const {
        return offset ? static_cast<btCollisionShape*>(offset.get()) : primitive.get();
    }
};

struct NewtonBody {
    NewtonBody(NewtonWorld* w, NewtonCollision* c, const btTransform& pose)
        : rigid(makeInfo(c, pose)), world(w), collision(c) {}

    static btRigidBody::btRigidBodyConstructionInfo makeInfo(NewtonCollision* c, const btTransform& pose) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c->shape());
        info.m_startWorldTransform = pose;
        return info;
    }

    // Awake and not static: integrated by the next step.
    bool simulated() const { return rigid.isActive() && !rigid.isStaticOrKinematicObject(); }

    btRigidBody rigid;
    NewtonWorld* world;
    NewtonCollision* collision;
    size_t slot = 0;  // index in world->bodies
    void* userData = nullptr;
    NewtonSetTransform transform = nullptr;
    NewtonApplyForceAndTorque forceAndTorque = nullptr;
    NewtonBodyDestructor destructor = nullptr;
};

struct NewtonWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    void* userData = nullptr;
    int threads = 1;
    std::vector<NewtonBody*> bodies;
    std::vector<NewtonCollision*> collisions;

    NewtonWorld() { dynamics.setGravity(btVector3(0, 0, 0)); }
};

namespace {

NewtonWorld* mut(const NewtonWorld* w) { return const_cast<NewtonWorld*>(w); }
NewtonBody* mut(const NewtonBody* b) { return const_cast<NewtonBody*>(b); }
NewtonCollision* mut(const NewtonCollision* c) { return const_cast<NewtonCollision*>(c); }

NewtonCollision* addCollision(const NewtonWorld* world, std::unique_ptr<btCollisionShape> primitive,
                              int shapeID, const dFloat* offsetMatrix) {
    NewtonWorld* w = mut(world);
    auto c = std::make_unique<NewtonCollision>();
    c->world = w;
    primitive->setUserIndex(shapeID);
    if (offsetMatrix) {
        c->offset = std::make_unique<btCompoundShape>(false, 1);
        c->offset->addChildShape(transformFromMatrix(offsetMatrix), primitive.get());
        c->offset->setUserIndex(shapeID);
    }
    c->primitive = std::move(primitive);
    c->slot = w->collisions.size();
    w->collisions.push_back(c.get());
    return c.release();
}

void releaseCollision(NewtonCollision* c) {
    if (--c->references > 0) return;
    eraseSlot(c->world->collisions, c->slot);
    delete c;
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// World

NewtonWorld* NewtonCreate() { return new NewtonWorld(); }

void NewtonDestroy(const NewtonWorld* world) {
    NewtonWorld* w = mut(world);
    // Every body reports its destruction while the world is still whole.
    while (!w->bodies.empty()) NewtonDestroyBody(w->bodies.back());
    // Collision handles die with their world, whether released or not.
    for (NewtonCollision* c : w->collisions) delete c;
    w->collisions.clear();
    delete w;
}

void NewtonUpdate(const NewtonWorld* world, dFloat timestep) {
    NewtonWorld* w = mut(world);
    w->dynamics.step(
        timestep,
        [&] {
            for (NewtonBody* b : w->bodies)
                if (b->forceAndTorque && b->simulated()) b->forceAndTorque(b, timestep, 0);
        },
        [&] {
            // A body put to sleep during the step was not integrated: it did not move.
            for (NewtonBody* b : w->bodies) {
                if (!b->transform || !b->simulated()) continue;
                dFloat matrix[16];
                b->rigid.getWorldTransform().getOpenGLMatrix(matrix);
                b->transform(b, matrix, 0);
            }
        });
}

void NewtonWaitForUpdateToFinish(const NewtonWorld*) {
    // Updates are synchronous: nothing is ever in flight.
}

void NewtonInvalidateCache(const NewtonWorld* world) {
    // Drop every contact and pair and start the solver afresh. Re-adding the
    // bodies (rather than only cleaning their pairs) makes the broadphase find
    // resting contacts again at once, and puts the bodies back in creation order.
    NewtonWorld* w = mut(world);
    for (NewtonBody* b : w->bodies) w->dynamics.removeRigidBody(&b->rigid);
    for (NewtonBody* b : w->bodies) {
        int state = b->rigid.getActivationState();
        w->dynamics.addRigidBody(&b->rigid);
        b->rigid.forceActivationState(state);
    }
    w->solver.reset();
}

void NewtonWorldSetUserData(const NewtonWorld* world, void* userData) { mut(world)->userData = userData; }
void* NewtonWorldGetUserData(const NewtonWorld* world) { return world->userData; }

void NewtonSetThreadsCount(const NewtonWorld* world, int threads) {
    // Bullet here is single-threaded; the count is kept, stepping stays serial.
    mut(world)->threads = threads > 0 ? threads : 1;
}

// ---------------------------------------------------------------------------
// Plug-ins: there are none for this layer.

void NewtonLoadPlugins(const NewtonWorld*, const char*) {}
void NewtonUnloadPlugins(const NewtonWorld*) {}
void* NewtonGetPreferedPlugin(const NewtonWorld*) { return nullptr; }
void NewtonSelectPlugin(const NewtonWorld*, void*) {}

// ---------------------------------------------------------------------------
// Collisions

NewtonCollision* NewtonCreateBox(const NewtonWorld* world, dFloat dx, dFloat dy, dFloat dz,
                                 int shapeID, const dFloat* offsetMatrix) {
    auto box = std::make_unique<btBoxShape>(btVector3(dx, dy, dz) * btScalar(0.5));
    return addCollision(world, std::move(box), shapeID, offsetMatrix);
}

NewtonCollision* NewtonCreateSphere(const NewtonWorld* world, dFloat radius, int shapeID,
                                    const dFloat* offsetMatrix) {
    return addCollision(world, std::make_unique<btSphereShape>(radius), shapeID, offsetMatrix);
}

void NewtonDestroyCollision(const NewtonCollision* collision) { releaseCollision(mut(collision)); }

// ---------------------------------------------------------------------------
// Bodies

NewtonBody* NewtonCreateDynamicBody(const NewtonWorld* world, const NewtonCollision* collision,
                                    const dFloat* matrix) {
    NewtonWorld* w = mut(world);
    NewtonCollision* c = mut(collision);
    auto* b = new NewtonBody(w, c, transformFromMatrix(matrix));
    ++c->references;
    b->slot = w->bodies.size();
    w->bodies.push_back(b);
    w->dynamics.addRigidBody(&b->rigid);
    return b;
}

void NewtonDestroyBody(const NewtonBody* body) {
    NewtonBody* b = mut(body);
    if (b->destructor) b->destructor(b);
    NewtonWorld* w = b->world;
    w->dynamics.removeRigidBody(&b->rigid);
    eraseSlot(w->bodies, b->slot);
    releaseCollision(b->collision);
    delete b;
}

void NewtonBodySetMassProperties(const NewtonBody* body, dFloat mass, const NewtonCollision* collision) {
    NewtonBody* b = mut(body);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) collision->shape()->calculateLocalInertia(mass, inertia);
    // Bullet sorts bodies into static and dynamic when they enter the world.
    SteppedWorld& dynamics = b->world->dynamics;
    dynamics.removeRigidBody(&b->rigid);
    b->rigid.setMassProps(mass, inertia);  // mass 0 marks the body static
    b->rigid.updateInertiaTensor();
    dynamics.addRigidBody(&b->rigid);
    b->rigid.activate();
}

void NewtonBodySetUserData(const NewtonBody* body, void* userData) { mut(body)->userData = userData; }
void* NewtonBodyGetUserData(const NewtonBody* body) { return body->userData; }
NewtonWorld* NewtonBodyGetWorld(const NewtonBody* body) { return body->world; }

void NewtonBodySetTransformCallback(const NewtonBody* body, NewtonSetTransform callback) {
    mut(body)->transform = callback;
}
void NewtonBodySetForceAndTorqueCallback(const NewtonBody* body, NewtonApplyForceAndTorque callback) {
    mut(body)->forceAndTorque = callback;
}
void NewtonBodySetDestructorCallback(const NewtonBody* body, NewtonBodyDestructor callback) {
    mut(body)->destructor = callback;
}

void NewtonBodyAddForce(const NewtonBody* body, const dFloat* force) {
    mut(body)->rigid.applyCentralForce(btVector3(force[0], force[1], force[2]));
}

// The world transform, not a motion state: it is the pose the step produced, bit for bit.
void NewtonBodyGetPosition(const NewtonBody* body, dFloat* position) {
    const btVector3& p = body->rigid.getWorldTransform().getOrigin();
    position[0] = p.x();
    position[1] = p.y();
    position[2] = p.z();
}

void NewtonBodyGetRotation(const NewtonBody* body, dFloat* rotation) {
    btQuaternion q = body->rigid.getWorldTransform().getRotation();
    rotation[0] = q.x();
    rotation[1] = q.y();
    rotation[2] = q.z();
    rotation[3] = q.w();
}

}  // extern "C"
