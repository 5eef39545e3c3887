// The Newton-style physics calls over Bullet. See newton_layer.h for the
// behaviour the rest of the library relies on.
#include "platform/bullet/newton_layer.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace morvo::bullet {

namespace {

// Newton Dynamics 3.14's defaults, in Newton's own measures. Damping: 0.1,
// linear and angular alike; Newton scales the coefficient by 0.02 into the
// share of speed lost each 1/60 s. The default material of every pair of
// bodies: static friction below a sliding speed, kinetic friction above,
// elasticity, and softness, which scales a penetration stiffness into the
// speed at which a penetration is pushed out per unit of depth.
constexpr btScalar kDamping = 0.1f;
constexpr btScalar kDampingScale = 0.02f;
constexpr btScalar kStaticFriction = 0.9f;
constexpr btScalar kKineticFriction = 0.5f;
constexpr btScalar kSlidingSpeed = 0.3f;
constexpr btScalar kElasticity = 0.4f;
constexpr btScalar kSoftness = 0.1f;
constexpr btScalar kPenetrationStiffness = 50.0f;

// Bullet keeps (1 - d) of a body's speed per second: the d that loses what
// Newton's damping loses in sixty sixtieths of a second.
btScalar bulletDamping(btScalar newtonDamping)
{
    return btScalar(1) - std::pow(btScalar(1) - kDampingScale * newtonDamping, btScalar(60));
}

// Removes element `slot` from a vector of records that remember their slot,
// in constant time.
template <typename T>
void eraseSlot(std::vector<T*>& records, size_t slot)
{
    records[slot] = records.back();
    records[slot]->slot = slot;
    records.pop_back();
}

btTransform transformFromMatrix(const dFloat* matrix)
{
    btTransform t;
    t.setFromOpenGLMatrix(matrix);  // same layout: rows 0-2 the axes, 12-14 the position
    return t;
}

btVector3 velocityAt(const btCollisionObject* object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Bullet's world with a step of our own: exactly one internal step of the
// given length, whatever the length (stepSimulation skips lengths below its
// epsilon and interpolates motion states, neither of which is wanted here).
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    template <typename Before, typename After>
    void step(btScalar timestep, Before&& beforeIntegration, After&& afterIntegration)
    {
        // Bullet corrects a penetration by the share erp of its depth per
        // step; Newton's softness asks for stiffness x softness per second.
        btContactSolverInfo& info = getSolverInfo();
        info.m_erp = info.m_erp2 = std::min(btScalar(1), kPenetrationStiffness * kSoftness * timestep);
        beforeIntegration();
        internalSingleStepSimulation(timestep);
        afterIntegration();
        clearForces();
    }

    // Between collision detection and the solver: Newton's material belongs
    // to the pair of bodies, not to each (Bullet multiplies the two bodies'
    // values), and tells static friction from kinetic by the contact's
    // sliding speed. A contact coming apart faster than a bounce starts its
    // solve afresh: the impulses it kept are those of the impact, and
    // starting from them (Bullet's warm start, made for resting contacts)
    // sets a box that bounced flat spinning.
    void solveConstraints(btContactSolverInfo& info) override
    {
        btDispatcher* dispatcher = getDispatcher();
        for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
            btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                btManifoldPoint& point = manifold->getContactPoint(p);
                const btVector3 relative = velocityAt(manifold->getBody0(), point.getPositionWorldOnA()) -
                                           velocityAt(manifold->getBody1(), point.getPositionWorldOnB());
                const btVector3& normal = point.m_normalWorldOnB;
                const btVector3 sliding = relative - normal * normal.dot(relative);
                point.m_combinedFriction =
                    sliding.length2() > kSlidingSpeed * kSlidingSpeed ? kKineticFriction : kStaticFriction;
                point.m_combinedRestitution = kElasticity;
                if (normal.dot(relative) > info.m_restitutionVelocityThreshold)
                    point.m_appliedImpulse = point.m_appliedImpulseLateral1 = point.m_appliedImpulseLateral2 = 0;
            }
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

}  // namespace

struct NewtonCollision {
    NewtonWorld* world;                               // where it was made; null once that world is gone
    size_t slot;                                      // index in world->collisions
    int references = 1;                               // the handle's own, plus one per body
    bool handleReleased = false;                      // the handle's own reference is gone
    std::unique_ptr<btCollisionShape> shape;          // about its own centre, in its own axes
    btTransform offset = btTransform::getIdentity();  // where the shape sits in the body
    bool offsetSet = false;                           // offset is not the identity
};

// Whether two frames in the body, each the identity unless set, are one.
static bool sameFrame(bool setA, const btTransform& a, bool setB, const btTransform& b)
{
    return setA == setB && (!setA || a == b);
}

// Bullet's body lives in the centre-of-mass frame (centred on the centroid,
// along the shape's axes); Newton's poses are of the body origin.
struct NewtonBody {
    NewtonBody(NewtonWorld* w, NewtonCollision* c, const btTransform& pose)
        : rigid(makeInfo(c, pose)), world(w), collision(c), centre(c->offset), centreInverse(c->offset.inverse()),
          centred(!c->offsetSet)
    {}

    static btRigidBody::btRigidBodyConstructionInfo makeInfo(NewtonCollision* c, const btTransform& pose)
    {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c->shape.get());
        info.m_startWorldTransform = c->offsetSet ? pose * c->offset : pose;
        info.m_linearDamping = info.m_angularDamping = bulletDamping(kDamping);
        return info;
    }

    // Awake, not static and in the simulation: integrated by the next step.
    bool simulated() const { return inWorld && rigid.isActive() && !rigid.isStaticOrKinematicObject(); }

    // The pose of the body origin.
    btTransform origin() const
    {
        return centred ? rigid.getWorldTransform() : rigid.getWorldTransform() * centreInverse;
    }

    btRigidBody rigid;
    NewtonWorld* world;
    NewtonCollision* collision;
    btTransform centre;  // the centre-of-mass frame in the body
    btTransform centreInverse;
    bool centred;                             // centre is the body origin: poses pass unchanged
    std::unique_ptr<btCompoundShape> placed;  // the shape about the centre, when it is not centred there
    bool inWorld = true;                      // in Bullet's world: collides and is stepped
    size_t slot = 0;                          // index in world->bodies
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

NewtonCollision* addCollision(const NewtonWorld* world, std::unique_ptr<btCollisionShape> shape, int shapeID,
                              const dFloat* offsetMatrix)
{
    NewtonWorld* w = mut(world);
    auto c = std::make_unique<NewtonCollision>();
    c->world = w;
    shape->setUserIndex(shapeID);
    if (offsetMatrix) {
        c->offset = transformFromMatrix(offsetMatrix);
        c->offsetSet = !(c->offset == btTransform::getIdentity());
    }
    c->shape = std::move(shape);
    c->slot = w->collisions.size();
    w->collisions.push_back(c.get());
    return c.release();
}

void releaseCollision(NewtonCollision* c)
{
    if (--c->references > 0)
        return;
    if (c->world)
        eraseSlot(c->world->collisions, c->slot);
    delete c;
}

// Gives the body its own shape as seen from its centre of mass: the shape
// itself when it is centred there, else the shape placed in a compound.
void placeShape(NewtonBody* b)
{
    const NewtonCollision& own = *b->collision;
    if (sameFrame(own.offsetSet, own.offset, !b->centred, b->centre)) {
        b->rigid.setCollisionShape(own.shape.get());
        b->placed.reset();
        return;
    }
    auto placed = std::make_unique<btCompoundShape>(false, 1);
    placed->addChildShape(b->centreInverse * own.offset, own.shape.get());
    placed->setUserIndex(own.shape->getUserIndex());
    b->rigid.setCollisionShape(placed.get());
    b->placed = std::move(placed);
}

// Moves the body's centre of mass to the centroid of `c`'s shape. The body
// origin stays where it is, and every point of the body keeps its velocity.
// The body must be out of Bullet's world.
void placeCentre(NewtonBody* b, const NewtonCollision& c)
{
    if (sameFrame(c.offsetSet, c.offset, !b->centred, b->centre))
        return;
    const btTransform origin = b->origin();
    const btVector3 previous = b->rigid.getCenterOfMassPosition();
    b->centre = c.offset;
    b->centreInverse = c.offset.inverse();
    b->centred = !c.offsetSet;
    const btTransform pose = b->centred ? origin : origin * b->centre;
    const btVector3 shift = pose.getOrigin() - previous;
    b->rigid.setCenterOfMassTransform(pose);
    b->rigid.setLinearVelocity(b->rigid.getLinearVelocity() + b->rigid.getAngularVelocity().cross(shift));
    placeShape(b);
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// World

NewtonWorld* NewtonCreate() { return new NewtonWorld(); }

void NewtonDestroy(const NewtonWorld* world)
{
    NewtonWorld* w = mut(world);
    // Every body reports its destruction while the world is still whole.
    while (!w->bodies.empty())
        NewtonDestroyBody(w->bodies.back());
    // Collision handles die with their world, whether released or not; a
    // collision that a body of another world still uses lives on for that
    // body, no longer listed anywhere.
    const std::vector<NewtonCollision*> collisions = std::move(w->collisions);
    w->collisions.clear();
    for (NewtonCollision* c : collisions) {
        c->world = nullptr;
        if (!c->handleReleased) {
            c->handleReleased = true;
            releaseCollision(c);
        }
    }
    delete w;
}

void NewtonUpdate(const NewtonWorld* world, dFloat timestep)
{
    NewtonWorld* w = mut(world);
    w->dynamics.step(
        timestep,
        [&] {
            for (NewtonBody* b : w->bodies)
                if (b->forceAndTorque && b->simulated())
                    b->forceAndTorque(b, timestep, 0);
        },
        [&] {
            // A body put to sleep during the step was not integrated: it did not move.
            for (NewtonBody* b : w->bodies) {
                if (!b->transform || !b->simulated())
                    continue;
                dFloat matrix[16];
                b->origin().getOpenGLMatrix(matrix);
                b->transform(b, matrix, 0);
            }
        });
}

void NewtonWaitForUpdateToFinish(const NewtonWorld*)
{
    // Updates are synchronous: nothing is ever in flight.
}

void NewtonInvalidateCache(const NewtonWorld* world)
{
    // Drop every contact and pair and start the solver afresh. Re-adding the
    // bodies (rather than only cleaning their pairs) makes the broadphase find
    // resting contacts again at once, and puts the bodies back in creation order.
    NewtonWorld* w = mut(world);
    for (NewtonBody* b : w->bodies)
        if (b->inWorld)
            w->dynamics.removeRigidBody(&b->rigid);
    for (NewtonBody* b : w->bodies) {
        if (!b->inWorld)
            continue;
        int state = b->rigid.getActivationState();
        w->dynamics.addRigidBody(&b->rigid);
        b->rigid.forceActivationState(state);
    }
    w->solver.reset();
}

void NewtonWorldSetUserData(const NewtonWorld* world, void* userData) { mut(world)->userData = userData; }
void* NewtonWorldGetUserData(const NewtonWorld* world) { return world->userData; }

void NewtonSetThreadsCount(const NewtonWorld* world, int threads)
{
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

NewtonCollision* NewtonCreateBox(const NewtonWorld* world, dFloat dx, dFloat dy, dFloat dz, int shapeID,
                                 const dFloat* offsetMatrix)
{
    auto box = std::make_unique<btBoxShape>(btVector3(dx, dy, dz) * btScalar(0.5));
    return addCollision(world, std::move(box), shapeID, offsetMatrix);
}

NewtonCollision* NewtonCreateSphere(const NewtonWorld* world, dFloat radius, int shapeID, const dFloat* offsetMatrix)
{
    return addCollision(world, std::make_unique<btSphereShape>(radius), shapeID, offsetMatrix);
}

void NewtonDestroyCollision(const NewtonCollision* collision)
{
    NewtonCollision* c = mut(collision);
    c->handleReleased = true;
    releaseCollision(c);
}

// ---------------------------------------------------------------------------
// Bodies

NewtonBody* NewtonCreateDynamicBody(const NewtonWorld* world, const NewtonCollision* collision, const dFloat* matrix)
{
    NewtonWorld* w = mut(world);
    NewtonCollision* c = mut(collision);
    auto* b = new NewtonBody(w, c, transformFromMatrix(matrix));
    ++c->references;
    b->slot = w->bodies.size();
    w->bodies.push_back(b);
    w->dynamics.addRigidBody(&b->rigid);
    return b;
}

void NewtonDestroyBody(const NewtonBody* body)
{
    NewtonBody* b = mut(body);
    if (b->destructor)
        b->destructor(b);
    NewtonWorld* w = b->world;
    if (b->inWorld)
        w->dynamics.removeRigidBody(&b->rigid);
    eraseSlot(w->bodies, b->slot);
    releaseCollision(b->collision);
    delete b;
}

void NewtonBodySetMassProperties(const NewtonBody* body, dFloat mass, const NewtonCollision* collision)
{
    NewtonBody* b = mut(body);
    btVector3 inertia(0, 0, 0);
    if (mass > 0)
        collision->shape->calculateLocalInertia(mass, inertia);
    // Bullet sorts bodies into static and dynamic when they enter the world.
    SteppedWorld& dynamics = b->world->dynamics;
    if (b->inWorld)
        dynamics.removeRigidBody(&b->rigid);
    placeCentre(b, *collision);
    b->rigid.setMassProps(mass, inertia);  // mass 0 marks the body static
    b->rigid.updateInertiaTensor();
    if (b->inWorld)
        dynamics.addRigidBody(&b->rigid);
    b->rigid.activate();
}

void NewtonBodySetSimulationState(const NewtonBody* body, int state)
{
    NewtonBody* b = mut(body);
    const bool in = state != 0;
    if (in == b->inWorld)
        return;
    b->inWorld = in;
    if (in) {
        b->world->dynamics.addRigidBody(&b->rigid);
        b->rigid.activate();
    } else {
        b->world->dynamics.removeRigidBody(&b->rigid);
    }
}

void NewtonBodySetUserData(const NewtonBody* body, void* userData) { mut(body)->userData = userData; }
void* NewtonBodyGetUserData(const NewtonBody* body) { return body->userData; }
NewtonWorld* NewtonBodyGetWorld(const NewtonBody* body) { return body->world; }

void NewtonBodySetTransformCallback(const NewtonBody* body, NewtonSetTransform callback)
{
    mut(body)->transform = callback;
}
void NewtonBodySetForceAndTorqueCallback(const NewtonBody* body, NewtonApplyForceAndTorque callback)
{
    mut(body)->forceAndTorque = callback;
}
void NewtonBodySetDestructorCallback(const NewtonBody* body, NewtonBodyDestructor callback)
{
    mut(body)->destructor = callback;
}

void NewtonBodyAddForce(const NewtonBody* body, const dFloat* force)
{
    mut(body)->rigid.applyCentralForce(btVector3(force[0], force[1], force[2]));
}

// The world transform, not a motion state: it is the pose the step produced,
// bit for bit when the centre of mass is the body origin.
void NewtonBodyGetPosition(const NewtonBody* body, dFloat* position)
{
    const btVector3 p = body->origin().getOrigin();
    position[0] = p.x();
    position[1] = p.y();
    position[2] = p.z();
}

void NewtonBodyGetRotation(const NewtonBody* body, dFloat* rotation)
{
    btQuaternion q = body->origin().getRotation();
    rotation[0] = q.x();
    rotation[1] = q.y();
    rotation[2] = q.z();
    rotation[3] = q.w();
}

}  // extern "C"

}  // namespace morvo::bullet
