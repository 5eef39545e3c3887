// Destruction notices: which nodes and objects report to the host, once, with
// their managed instance still readable, also during the engine's teardown.
#include "harness.h"
#include "platform/ogre1/node_registry.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <algorithm>
#include <map>
#include <vector>

using morvo_test::EngineTest;

namespace {

// What the host saw: each reported pointer with the instance read back
// inside the callback.
std::vector<std::pair<const void*, void*>> nodeNotices, objectNotices;

void recordNode(MorvoNode* node)
{
    // Passed on as the opaque handle a host holds: during the notice the
    // node is already down to its Ogre::Node part, so no downcast.
    nodeNotices.emplace_back(node, SceneNode_GetManagedInstance(reinterpret_cast<MorvoSceneNode*>(node)));
}

void recordObject(MorvoMovableObject* object)
{
    objectNotices.emplace_back(object, MovableObject_GetManagedInstance(object));
}

size_t count(const std::vector<std::pair<const void*, void*>>& notices, const void* what)
{
    return std::count_if(notices.begin(), notices.end(), [&](const auto& n) { return n.first == what; });
}

// An item, camera or manual-object handle as the movable-object handle of
// the same object.
template <typename Handle>
MorvoMovableObject* movable(Handle* handle)
{
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(handle)));
}

class SceneNotices : public EngineTest {
protected:
    void SetUp() override
    {
        nodeNotices.clear();
        objectNotices.clear();
        EngineTest::SetUp();
        sm = Engine_GetSceneManager(engine);
        root = SceneMgr_GetRootNode(sm);
        Engine_SetOnNodeDestroyedCallback(engine, recordNode);
        Engine_SetOnMovableObjectDestroyedCallback(engine, recordObject);
    }
    MorvoSceneManager* sm = nullptr;
    MorvoSceneNode* root = nullptr;
};

int hostNode, hostObject;

// Naming a node or asking for its id gives it an entry of the library's
// node registry; none of that may change what the host is told.
enum class Registered { No, Named, WithId };
const Registered kRegistrations[] = {Registered::No, Registered::Named, Registered::WithId};

void registerNode(MorvoSceneNode* node, Registered how)
{
    if (how == Registered::Named)
        SceneNode_SetName(node, "named");
    else if (how == Registered::WithId)
        SceneNode_GetID(node);
}

}  // namespace

TEST_F(SceneNotices, ChildOfCreateChildReportsOnceWithItsInstance)
{
    for (Registered how : kRegistrations) {
        nodeNotices.clear();
        MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, root);
        SceneNode_SetManagedInstance(child, &hostNode);
        registerNode(child, how);
        SceneMgr_DestroySceneNode(sm, child);
        ASSERT_EQ(nodeNotices.size(), 1u) << int(how);
        EXPECT_EQ(nodeNotices[0].first, child);
        EXPECT_EQ(nodeNotices[0].second, &hostNode);
    }
}

TEST_F(SceneNotices, NodeFromCreateSceneNodeIsDestroyedSilently)
{
    for (Registered how : kRegistrations) {
        MorvoSceneNode* node = SceneMgr_CreateSceneNode(engine, sm);
        registerNode(node, how);
        SceneNode_AddChild(root, node);  // in the graph or not makes no difference
        SceneMgr_DestroySceneNode(sm, node);
    }
    EXPECT_TRUE(nodeNotices.empty());
}

TEST_F(SceneNotices, ManualObjectWithEngineReportsItemsAndOthersDoNot)
{
    MorvoManualObject* listening = SceneMgr_CreateManualObject(engine, sm);
    MorvoManualObject* silent = SceneMgr_CreateManualObject(nullptr, sm);
    MorvoItem* item = SceneMgr_CreateItem(engine, sm, "Prefab_Cube");
    ASSERT_NE(item, nullptr);
    MorvoCamera* camera = SceneMgr_CreateCamera(engine, sm, "noticeCamera");
    MovableObject_SetManagedInstance(movable(listening), &hostObject);

    SceneMgr_DestroyManualObject(sm, silent);
    SceneMgr_DestroyItem(sm, item);
    SceneMgr_DestroyCamera(sm, camera);
    EXPECT_TRUE(objectNotices.empty());

    SceneMgr_DestroyManualObject(sm, listening);
    ASSERT_EQ(objectNotices.size(), 1u);
    EXPECT_EQ(objectNotices[0].first, listening);
    EXPECT_EQ(objectNotices[0].second, &hostObject);
}

TEST_F(SceneNotices, WithoutCallbacksDestructionIsSilent)
{
    Engine_SetOnNodeDestroyedCallback(engine, nullptr);
    Engine_SetOnMovableObjectDestroyedCallback(engine, nullptr);
    const size_t registered = morvo::registeredNodeCount();
    MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, root);
    SceneNode_SetName(child, "registered");
    MorvoManualObject* object = SceneMgr_CreateManualObject(engine, sm);
    SceneMgr_DestroySceneNode(sm, child);
    SceneMgr_DestroyManualObject(sm, object);
    EXPECT_TRUE(nodeNotices.empty());
    EXPECT_TRUE(objectNotices.empty());
    EXPECT_EQ(morvo::registeredNodeCount(), registered);
}

TEST_F(SceneNotices, TeardownReportsEveryListenerStillAliveOnce)
{
    std::map<const void*, void*> listeningNodes, listeningObjects;
    int hosts[8];
    listeningNodes[root] = nullptr;
    for (Registered how : kRegistrations) {
        MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, root);
        MorvoSceneNode* grandchild = SceneNode_CreateChildSceneNode(engine, child);
        registerNode(child, how);
        registerNode(grandchild, how);
        SceneNode_SetManagedInstance(grandchild, &hosts[int(how)]);
        listeningNodes[child] = nullptr;
        listeningNodes[grandchild] = &hosts[int(how)];
        // Silent ones, inside and outside the graph.
        MorvoSceneNode* loose = SceneMgr_CreateSceneNode(engine, sm);
        registerNode(loose, how);
        SceneNode_AddChild(child, SceneMgr_CreateSceneNode(engine, sm));
    }
    SceneNode_SetName(root, "root renamed");
    for (int i = 0; i < 2; ++i) {
        MorvoMovableObject* object = movable(SceneMgr_CreateManualObject(engine, sm));
        MovableObject_SetManagedInstance(object, &hosts[4 + i]);
        listeningObjects[object] = &hosts[4 + i];
        SceneNode_AttachObject(root, object);
    }
    SceneMgr_CreateManualObject(nullptr, sm);
    SceneMgr_CreateItem(engine, sm, "Prefab_Sphere");

    Engine_Destroy(engine);
    engine = nullptr;

    EXPECT_EQ(nodeNotices.size(), listeningNodes.size());
    for (const auto& [node, instance] : listeningNodes) {
        EXPECT_EQ(count(nodeNotices, node), 1u);
        for (const auto& notice : nodeNotices)
            if (notice.first == node)
                EXPECT_EQ(notice.second, instance);
    }
    EXPECT_EQ(objectNotices.size(), listeningObjects.size());
    for (const auto& notice : objectNotices) {
        ASSERT_EQ(listeningObjects.count(notice.first), 1u);
        EXPECT_EQ(notice.second, listeningObjects[notice.first]);
    }
    // Nothing of the destroyed nodes is left for a later lookup.
    EXPECT_EQ(morvo::registeredNodeCount(), 0u);
}
