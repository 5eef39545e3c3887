// Scene nodes: the graph, transforms as the host passes them, and the node
// names and ids the host works with.
#include "harness.h"
#include "platform/ogre1/node_registry.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreMatrix4.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <cmath>
#include <set>
#include <string>

using morvo_test::EngineTest;

namespace {

constexpr float kEps = 1e-5f;

class SceneNodes : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        root = SceneMgr_GetRootNode(sm);
    }
    MorvoSceneNode* child(MorvoSceneNode* parent) { return SceneNode_CreateChildSceneNode(engine, parent); }
    MorvoSceneManager* sm = nullptr;
    MorvoSceneNode* root = nullptr;
};

#define EXPECT_VEC3(out, x, y, z)          \
    do {                                   \
        EXPECT_NEAR((out)[0], (x), 1e-4f); \
        EXPECT_NEAR((out)[1], (y), 1e-4f); \
        EXPECT_NEAR((out)[2], (z), 1e-4f); \
    } while (0)

// The scene-node handle as the node handle of the same object, which is
// what SceneNode_GetChild hands out.
MorvoNode* asNode(MorvoSceneNode* node) { return morvo::wrap(static_cast<Ogre::Node*>(morvo::unwrap(node))); }

bool hasChild(MorvoSceneNode* parent, MorvoSceneNode* node)
{
    for (uint64_t i = 0; i < SceneNode_GetNumChildren(parent); ++i)
        if (SceneNode_GetChild(parent, int32_t(i)) == asNode(node))
            return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Graph

TEST_F(SceneNodes, FreeNodeJoinsTheGraphOnlyThroughAddChild)
{
    MorvoSceneNode* node = SceneMgr_CreateSceneNode(engine, sm);
    EXPECT_EQ(morvo::unwrap(node)->getParent(), nullptr);
    EXPECT_FALSE(hasChild(root, node));
    SceneNode_AddChild(root, node);
    EXPECT_TRUE(hasChild(root, node));
    EXPECT_TRUE(morvo::unwrap(node)->isInSceneGraph());
    SceneNode_RemoveChild(root, node);
    EXPECT_FALSE(hasChild(root, node));
    SceneMgr_DestroySceneNode(sm, node);
}

// A node cannot become its own child or a child of its descendant (a cycle
// the next update would recurse round for ever): refused with the renderer's
// exception and nothing changed. A re-parent elsewhere is fine.
TEST_F(SceneNodes, AddChildRefusesCyclesAndAllowsReparenting)
{
    // Free nodes (no parent), so that only the cycle stands in the way.
    MorvoSceneNode* top = SceneMgr_CreateSceneNode(engine, sm);
    MorvoSceneNode* middle = child(top);
    MorvoSceneNode* bottom = child(middle);
    struct Case {
        const char* what;
        MorvoSceneNode* parent;
        const char* inDescription;
    };
    const Case cases[] = {
        {"itself", top, "itself"},
        {"its child", middle, "ancestors"},
        {"its grandchild", bottom, "ancestors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool refused = false;
        try {
            SceneNode_AddChild(c.parent, top);
        } catch (const Ogre::InvalidParametersException& e) {
            refused = true;
            EXPECT_NE(e.getDescription().find(c.inDescription), std::string::npos) << e.getDescription();
            EXPECT_EQ(e.getSource(), "Node::addChild");
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(morvo::unwrap(top)->getParent(), nullptr);
        EXPECT_EQ(SceneNode_GetNumChildren(c.parent), c.parent == bottom ? 0u : 1u);
    }
    // Guarded: reported, the graph as it was.
    int32_t failed = 0;
    Guarded_SceneNode_AddChild(bottom, top, &failed);
    EXPECT_EQ(failed, MORVO_ERROR_RENDERER);

    // A legal re-parent: the bottom node moves from the middle to the top.
    SceneNode_RemoveChild(middle, bottom);
    SceneNode_AddChild(top, bottom);
    EXPECT_TRUE(hasChild(top, bottom));
    EXPECT_FALSE(hasChild(middle, bottom));
    SceneNode_AddChild(root, top);
    runFrames(2);
    float position[3];
    SceneNode_GetWorldPositionUpdate(bottom, position);
    EXPECT_VEC3(position, 0, 0, 0);
}

TEST_F(SceneNodes, ChildrenInOrderAndNothingOutsideThem)
{
    MorvoSceneNode* parent = child(root);
    MorvoSceneNode* kids[3] = {child(parent), child(parent), child(parent)};
    ASSERT_EQ(SceneNode_GetNumChildren(parent), 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(SceneNode_GetChild(parent, i), asNode(kids[i]));
    EXPECT_EQ(SceneNode_GetChild(parent, 3), nullptr);
    EXPECT_EQ(SceneNode_GetChild(parent, -1), nullptr);
}

TEST_F(SceneNodes, ChildStartsAtTheParentsOrigin)
{
    MorvoSceneNode* parent = child(root);
    const float p[3] = {3, -4, 5};
    SceneNode_SetPosition(parent, p);
    MorvoSceneNode* c = child(parent);
    float local[3], world[3], q[4];
    SceneNode_GetPosition(c, local);
    EXPECT_VEC3(local, 0, 0, 0);
    SceneNode_GetOrientation(c, q);
    EXPECT_EQ(Ogre::Quaternion(q[3], q[0], q[1], q[2]), Ogre::Quaternion::IDENTITY);
    SceneNode_GetWorldPositionUpdate(c, world);
    EXPECT_VEC3(world, 3, -4, 5);
}

TEST_F(SceneNodes, AllChildPositionsWritesThreeFloatsPerChildAndNothingElse)
{
    MorvoSceneNode* parent = child(root);
    const float offset[3] = {100, 100, 100};
    SceneNode_SetPosition(parent, offset);  // local positions, not world ones
    for (int i = 0; i < 3; ++i) {
        const float p[3] = {float(i), float(10 * i), float(-i)};
        SceneNode_SetPosition(child(parent), p);
    }
    float out[10];
    std::fill(std::begin(out), std::end(out), 7.5f);
    SceneNode_GetAllChildPositions(parent, out);
    const float expected[9] = {0, 0, 0, 1, 10, -1, 2, 20, -2};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(out[9], 7.5f);

    float untouched[3] = {7.5f, 7.5f, 7.5f};
    SceneNode_GetAllChildPositions(child(root), untouched);
    EXPECT_VEC3(untouched, 7.5f, 7.5f, 7.5f);
}

// ---------------------------------------------------------------------------
// Transforms

TEST_F(SceneNodes, QuaternionsCrossAsXyzw)
{
    MorvoSceneNode* parent = child(root);
    MorvoSceneNode* node = child(parent);
    const float s = std::sqrt(0.5f);
    struct Case {
        float host[4];  // x, y, z, w
        Ogre::Quaternion renderer;
    } cases[] = {
        {{0, 0, 0, 1}, Ogre::Quaternion::IDENTITY},
        {{0, s, 0, s}, Ogre::Quaternion(s, 0, s, 0)},
        {{0.5f, -0.5f, 0.5f, 0.5f}, Ogre::Quaternion(0.5f, 0.5f, -0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.host[0] << "," << c.host[1] << "," << c.host[2] << "," << c.host[3]);
        float out[4];
        SceneNode_SetOrientation(node, c.host);
        EXPECT_TRUE(morvo::unwrap(node)->getOrientation().equals(c.renderer, Ogre::Radian(kEps)));
        SceneNode_GetOrientation(node, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.host[i], kEps);

        // World setters and getters cross the same way (parent unrotated).
        SceneNode_SetWorldOrientation(node, c.host);
        EXPECT_TRUE(morvo::unwrap(node)->_getDerivedOrientation().equals(c.renderer, Ogre::Radian(kEps)));
        SceneNode_GetWorldOrientation(node, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.host[i], kEps);
        SceneNode_GetWorldOrientationUpdate(node, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.host[i], kEps);
    }
}

TEST_F(SceneNodes, RotationsTakeRadians)
{
    // A quarter turn each, seen on an axis the rotation moves.
    struct Case {
        const char* name;
        void (*rotate)(MorvoSceneNode*, float, int32_t);
        Ogre::Vector3 axis, turned;
    } cases[] = {
        {"yaw", SceneNode_Yaw, Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Vector3::NEGATIVE_UNIT_X},
        {"pitch", SceneNode_Pitch, Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Vector3::UNIT_Y},
        {"roll", SceneNode_Roll, Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorvoSceneNode* node = child(root);
        c.rotate(node, 1.5707964f, MORVO_TRANSFORM_SPACE_LOCAL);
        const Ogre::Vector3 turned = morvo::unwrap(node)->getOrientation() * c.axis;
        EXPECT_TRUE(turned.positionEquals(c.turned, 1e-5f)) << turned;
    }
}

TEST_F(SceneNodes, TransformSpacesPassThrough)
{
    // A parent turned a quarter about Y; the node itself turned a quarter
    // about X. Moving along +Z means something different in each space.
    MorvoSceneNode* parent = child(root);
    SceneNode_Yaw(parent, Ogre::Math::HALF_PI, MORVO_TRANSFORM_SPACE_LOCAL);
    MorvoSceneNode* node = child(parent);
    SceneNode_Pitch(node, Ogre::Math::HALF_PI, MORVO_TRANSFORM_SPACE_LOCAL);
    const float offset[3] = {0, 0, 1};
    struct Case {
        int32_t space;
        Ogre::Vector3 local;  // resulting position relative to the parent
    } cases[] = {
        {MORVO_TRANSFORM_SPACE_LOCAL, Ogre::Vector3(0, -1, 0)},  // the node's own +Z
        {MORVO_TRANSFORM_SPACE_PARENT, Ogre::Vector3(0, 0, 1)},  // the parent's +Z
        {MORVO_TRANSFORM_SPACE_WORLD, Ogre::Vector3(-1, 0, 0)},  // world +Z, seen from the turned parent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        const float zero[3] = {0, 0, 0};
        SceneNode_SetPosition(node, zero);
        SceneNode_Translate(node, offset, c.space);
        float out[3];
        SceneNode_GetPosition(node, out);
        EXPECT_VEC3(out, c.local.x, c.local.y, c.local.z);
    }
}

TEST_F(SceneNodes, LookAtAimsMinusZAtTheTarget)
{
    MorvoSceneNode* node = child(root);
    const float at[3] = {5, 0, 0};
    const float target[3] = {5, 10, 0};
    SceneNode_SetPosition(node, at);
    SceneNode_LookAt(node, target, MORVO_TRANSFORM_SPACE_WORLD);
    const Ogre::Vector3 forward = morvo::unwrap(node)->_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    EXPECT_TRUE(forward.positionEquals(Ogre::Vector3::UNIT_Y, 1e-5f)) << forward;
}

TEST_F(SceneNodes, WorldSettersAndScale)
{
    MorvoSceneNode* parent = child(root);
    const float p[3] = {1, 2, 3}, scale[3] = {2, 2, 2};
    SceneNode_SetPosition(parent, p);
    SceneNode_SetScale(parent, scale);
    MorvoSceneNode* node = child(parent);
    const float world[3] = {5, 2, 3};
    SceneNode_SetWorldPosition(node, world);
    float out[3];
    SceneNode_GetPosition(node, out);
    EXPECT_VEC3(out, 2, 0, 0);  // (5 - 1) / 2
    SceneNode_GetWorldPosition(node, out);
    EXPECT_VEC3(out, 5, 2, 3);

    const float own[3] = {1, 3, 0.5f};
    SceneNode_SetScale(node, own);
    SceneNode_GetScale(node, out);
    EXPECT_VEC3(out, 1, 3, 0.5f);
    SceneNode_GetWorldScale(node, out);
    EXPECT_VEC3(out, 2, 6, 1);
    SceneNode_GetWorldScaleUpdate(node, out);
    EXPECT_VEC3(out, 2, 6, 1);
}

TEST_F(SceneNodes, UpdateGettersSeeAnAncestorsChangeAtOnce)
{
    MorvoSceneNode* grandparent = child(root);
    MorvoSceneNode* parent = child(grandparent);
    MorvoSceneNode* node = child(parent);
    const float offset[3] = {0, 0, -1};
    SceneNode_SetPosition(node, offset);
    float out[4];
    SceneNode_GetWorldPositionUpdate(node, out);  // everything current
    EXPECT_VEC3(out, 0, 0, -1);

    // Change the top of the chain only, then read at the bottom.
    const float moved[3] = {10, 0, 0}, scale[3] = {3, 3, 3};
    SceneNode_SetPosition(grandparent, moved);
    SceneNode_SetScale(grandparent, scale);
    SceneNode_Yaw(grandparent, Ogre::Math::HALF_PI, MORVO_TRANSFORM_SPACE_LOCAL);

    SceneNode_GetWorldPositionUpdate(node, out);
    EXPECT_VEC3(out, 7, 0, 0);  // (0,0,-1) scaled by 3, turned to -X, moved by 10
    SceneNode_GetWorldScaleUpdate(node, out);
    EXPECT_VEC3(out, 3, 3, 3);
    SceneNode_GetWorldOrientationUpdate(node, out);
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(out[1], s, kEps);
    EXPECT_NEAR(out[3], s, kEps);

    SceneNode_SetPosition(parent, moved);  // the matrix too
    // The node's own matrix, not a copy.
    const float* f = SceneNode_UpdateTransform(node);
    EXPECT_EQ(f, morvo::unwrap(node)->_getFullTransform()[0]);
    EXPECT_NEAR(f[3], 7, 1e-4f);
    EXPECT_NEAR(f[7], 0, 1e-4f);
    EXPECT_NEAR(f[11], -30, 1e-4f);
    EXPECT_FLOAT_EQ(f[15], 1.0f);
}

// ---------------------------------------------------------------------------
// Names and ids

TEST_F(SceneNodes, NamesAreTheHostsToSetShareAndFind)
{
    MorvoSceneNode* a = child(root);
    MorvoSceneNode* b = SceneMgr_CreateSceneNode(engine, sm);  // outside the graph
    MorvoSceneNode* c = child(a);
    const char* unnamed = SceneNode_GetName(a);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed, "");
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, "door"), nullptr);

    SceneNode_SetName(a, "door");
    SceneNode_SetName(b, "door");
    SceneNode_SetName(c, "handle");
    EXPECT_STREQ(SceneNode_GetName(a), "door");
    MorvoSceneNode* found = SceneMgr_FindSceneNodeByName(sm, "door");
    EXPECT_TRUE(found == a || found == b);
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, "handle"), c);

    // The text handed out stays put while other nodes are named and looked up.
    const char* name = SceneNode_GetName(c);
    for (int i = 0; i < 200; ++i)
        SceneNode_SetName(child(root), ("filler " + std::to_string(i)).c_str());
    EXPECT_EQ(SceneNode_GetName(c), name);
    EXPECT_STREQ(name, "handle");

    // A rename moves the node to its new name only.
    SceneNode_SetName(a, "gate");
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, "door"), b);
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, "gate"), a);
    SceneNode_SetName(b, "");
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, "door"), nullptr);
    EXPECT_STREQ(SceneNode_GetName(b), "");

    // The renderer's own name of a node never renamed counts too.
    const std::string rootName = morvo::unwrap(root)->getName();
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, rootName.c_str()), root);
    EXPECT_STREQ(SceneNode_GetName(root), rootName.c_str());
}

TEST_F(SceneNodes, IdsAreUniqueStableAndFindLiveNodesOnly)
{
    std::set<uint32_t> ids;
    std::vector<MorvoSceneNode*> nodes = {root};
    for (int i = 0; i < 20; ++i)
        nodes.push_back(i % 2 ? child(nodes.back()) : SceneMgr_CreateSceneNode(engine, sm));
    for (MorvoSceneNode* node : nodes)
        ids.insert(SceneNode_GetID(node));
    EXPECT_EQ(ids.size(), nodes.size());
    for (MorvoSceneNode* node : nodes) {
        const uint32_t id = SceneNode_GetID(node);
        EXPECT_EQ(SceneNode_GetID(node), id);
        EXPECT_EQ(SceneMgr_FindSceneNodeByID(sm, id), node);  // in the graph or not
    }
    uint32_t unused = 1;
    while (ids.count(unused))
        ++unused;
    EXPECT_EQ(SceneMgr_FindSceneNodeByID(sm, unused), nullptr);
}

TEST_F(SceneNodes, IdsOfAnEngineGoneFindNothingInTheNext)
{
    // The registry goes with the last engine; the ids it handed out must not
    // come back with the next one, where a host's stale id would find a
    // stranger's node.
    std::set<uint32_t> old;
    old.insert(SceneNode_GetID(root));
    for (int i = 0; i < 5; ++i)
        old.insert(SceneNode_GetID(child(root)));
    Engine_Destroy(engine);
    EXPECT_EQ(morvo::ogre1::registeredNodeCount(), 0u);
    engine = Engine_Create();
    ASSERT_TRUE(Engine_Init(engine));
    sm = Engine_GetSceneManager(engine);
    root = SceneMgr_GetRootNode(sm);
    std::vector<MorvoSceneNode*> fresh = {root};
    for (int i = 0; i < 5; ++i)
        fresh.push_back(child(root));
    for (MorvoSceneNode* node : fresh)
        EXPECT_EQ(old.count(SceneNode_GetID(node)), 0u);
    for (uint32_t id : old)
        EXPECT_EQ(SceneMgr_FindSceneNodeByID(sm, id), nullptr);
}

TEST_F(SceneNodes, DestroyedNodeLeavesNothingToFind)
{
    const size_t before = morvo::ogre1::registeredNodeCount();
    // Destroyed directly, and as the child of a destroyed parent (then only
    // orphaned, and destroyed on its own).
    MorvoSceneNode* parent = child(root);
    MorvoSceneNode* kid = child(parent);
    MorvoSceneNode* loose = SceneMgr_CreateSceneNode(engine, sm);
    MorvoSceneNode* nodes[3] = {parent, kid, loose};
    uint32_t ids[3];
    for (int i = 0; i < 3; ++i) {
        SceneNode_SetName(nodes[i], "doomed");
        ids[i] = SceneNode_GetID(nodes[i]);
    }
    SceneMgr_DestroySceneNode(sm, parent);
    EXPECT_EQ(SceneMgr_FindSceneNodeByID(sm, ids[0]), nullptr);
    EXPECT_EQ(SceneMgr_FindSceneNodeByID(sm, ids[1]), kid);
    SceneMgr_DestroySceneNode(sm, kid);
    SceneMgr_DestroySceneNode(sm, loose);
    for (uint32_t id : ids)
        EXPECT_EQ(SceneMgr_FindSceneNodeByID(sm, id), nullptr);
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, "doomed"), nullptr);
    EXPECT_EQ(morvo::ogre1::registeredNodeCount(), before);

    // A new node, wherever it lands in memory, starts unnamed with a new id.
    for (int i = 0; i < 3; ++i) {
        MorvoSceneNode* fresh = child(root);
        EXPECT_STREQ(SceneNode_GetName(fresh), "");
        const uint32_t id = SceneNode_GetID(fresh);
        EXPECT_TRUE(id != ids[0] && id != ids[1] && id != ids[2]);
    }
}
