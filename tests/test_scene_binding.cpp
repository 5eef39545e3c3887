// Managed instances on nodes and movable objects: the host's own pointer,
// stored and handed back untouched.
#include "harness.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <functional>
#include <string>
#include <typeinfo>

using morvo_test::EngineTest;

namespace {

// Stores host pointers on a scene node and on a manual object attached to it, then reads them back
// through the exports. The pointers are only compared, so the addresses of two plain ints are
// enough. Slot lets one test body run over both kinds of object, while its bindings accessor goes
// to the Ogre object directly. The fixture builds a fresh node and object for each test, so slots
// start empty.
int hostA, hostB;

// One slot seen through a pair of exports.
struct Slot {
    const char* what;
    std::function<void(void*)> set;
    std::function<void*()> get;
    // Bypasses the exports, so a test can tell a held null from an empty slot or plant a value of
    // another type.
    std::function<Ogre::UserObjectBindings&()> bindings;
};

class SceneBinding : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use engine.
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        node = SceneNode_CreateChildSceneNode(engine, SceneMgr_GetRootNode(sm));
        object = SceneMgr_CreateManualObject(engine, sm);
        SceneNode_AttachObject(node, movable());
    }
    // The manual object seen as the movable object it also is.
    MorvoMovableObject* movable() const
    {
        // The cast is made on the real Ogre types, so the compiler can adjust the address if the
        // base does not start the object.
        return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(object)));
    }
    std::vector<Slot> slots()
    {
        // The lambdas capture this and look up node and object when called, so a Slot must not
        // outlive its fixture.
        return {
            {"node", [this](void* v) { SceneNode_SetManagedInstance(node, v); },
             [this] { return SceneNode_GetManagedInstance(node); },
             [this]() -> Ogre::UserObjectBindings& { return morvo::unwrap(node)->getUserObjectBindings(); }},
            {"object", [this](void* v) { MovableObject_SetManagedInstance(movable(), v); },
             [this] { return MovableObject_GetManagedInstance(movable()); },
             [this]() -> Ogre::UserObjectBindings& { return morvo::unwrap(object)->getUserObjectBindings(); }},
        };
    }
    MorvoSceneManager* sm = nullptr;
    MorvoSceneNode* node = nullptr;
    MorvoManualObject* object = nullptr;
};

}  // namespace

TEST_F(SceneBinding, EmptySlotReadsNullAndTheLastSetWins)
{
    for (const Slot& slot : slots()) {
        SCOPED_TRACE(slot.what);
        EXPECT_EQ(slot.get(), nullptr);
        slot.set(&hostA);
        EXPECT_EQ(slot.get(), &hostA);
        slot.set(&hostB);
        EXPECT_EQ(slot.get(), &hostB);
        // A set of null is a held null, not an emptied slot.
        slot.set(nullptr);
        EXPECT_EQ(slot.get(), nullptr);
        // get returns null for an empty slot too, so only the stored Any shows the difference.
        EXPECT_TRUE(slot.bindings().getUserAny().has_value());
    }
}

TEST_F(SceneBinding, NodeAndAttachedObjectSlotsAreIndependent)
{
    SceneNode_SetManagedInstance(node, &hostA);
    // Checked before the object's own set: a shared slot would already return hostA here.
    EXPECT_EQ(MovableObject_GetManagedInstance(movable()), nullptr);
    MovableObject_SetManagedInstance(movable(), &hostB);
    EXPECT_EQ(SceneNode_GetManagedInstance(node), &hostA);
    EXPECT_EQ(MovableObject_GetManagedInstance(movable()), &hostB);
}

TEST_F(SceneBinding, ChildVariantReadsTheChildsOwnSlot)
{
    // The ints are never read, so they need no values.
    int hosts[3];
    MorvoSceneNode* children[3];
    for (int i = 0; i < 3; ++i)
        children[i] = SceneNode_CreateChildSceneNode(engine, node);
    SceneNode_SetManagedInstance(children[0], &hosts[0]);
    SceneNode_SetManagedInstance(children[2], &hosts[2]);  // child 1 stays empty
    // The parent holds a different pointer, so reading its slot by mistake would give hostA
    // instead of a child's value.
    SceneNode_SetManagedInstance(node, &hostA);

    for (int32_t i = 0; i < 3; ++i) {
        // The downcast from Ogre's node type is valid because these children were created as scene
        // nodes.
        MorvoSceneNode* child = morvo::wrap(static_cast<Ogre::SceneNode*>(morvo::unwrap(SceneNode_GetChild(node, i))));
        EXPECT_EQ(SceneNode_GetChildManagedInstance(node, i), SceneNode_GetManagedInstance(child)) << i;
    }
    EXPECT_EQ(SceneNode_GetChildManagedInstance(node, 0), &hosts[0]);
    EXPECT_EQ(SceneNode_GetChildManagedInstance(node, 1), nullptr);
    // No child there: nothing to read.
    EXPECT_EQ(SceneNode_GetChildManagedInstance(node, 3), nullptr);
    // The three children have indices 0 to 2, so 3 is the first past the end and -1 lies before
    // the start.
    EXPECT_EQ(SceneNode_GetChildManagedInstance(node, -1), nullptr);
}

TEST_F(SceneBinding, ForeignContentRaisesTheInvalidParametersCastError)
{
    // Type names depend on the compiler, so the text is built at run time; GCC gives 'i' and 'Pv'.
    const std::string expected =
        std::string("Bad cast from type '") + typeid(int).name() + "' to '" + typeid(void*).name() + "'";
    for (const Slot& slot : slots()) {
        SCOPED_TRACE(slot.what);
        // The slot now holds an int, so a read that expects void* fails on the type, whatever the
        // value.
        slot.bindings().setUserAny(Ogre::Any(42));
        try {
            slot.get();
            ADD_FAILURE() << "no exception";
        } catch (const Ogre::InvalidParametersException& e) {
            EXPECT_EQ(e.getSource(), "Ogre::any_cast");
            EXPECT_EQ(e.getDescription(), expected);
        }
    }
    // The child variant raises the same, and nothing is captured for the host.
    MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, node);
    // This child has index 0: the manual object is attached to the node but is not one of its
    // child nodes.
    morvo::unwrap(child)->getUserObjectBindings().setUserAny(Ogre::Any(std::string("text")));
    EXPECT_THROW(SceneNode_GetChildManagedInstance(node, 0), Ogre::InvalidParametersException);
    EXPECT_EQ(Engine_GetException(engine), nullptr);
}
