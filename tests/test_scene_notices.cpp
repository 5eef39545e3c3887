// Destruction notices: which nodes and objects report to the host, once, with
// their managed instance still readable, also during the engine's teardown.
#include "harness.h"
#include "platform/ogre1/node_registry.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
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
    const size_t registered = morvo::ogre1::registeredNodeCount();
    MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, root);
    SceneNode_SetName(child, "registered");
    MorvoManualObject* object = SceneMgr_CreateManualObject(engine, sm);
    SceneMgr_DestroySceneNode(sm, child);
    SceneMgr_DestroyManualObject(sm, object);
    EXPECT_TRUE(nodeNotices.empty());
    EXPECT_TRUE(objectNotices.empty());
    EXPECT_EQ(morvo::ogre1::registeredNodeCount(), registered);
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
    EXPECT_EQ(morvo::ogre1::registeredNodeCount(), 0u);
}

namespace {

// The scene manager's own list of its nodes (the root apart), which every
// destruction must leave consistent.
struct SceneNodeListAccess : Ogre::SceneManager {
    using Ogre::SceneManager::mSceneNodes;
};
const std::vector<Ogre::SceneNode*>& sceneNodes(MorvoSceneManager* sm)
{
    return morvo::unwrap(sm)->*(&SceneNodeListAccess::mSceneNodes);
}
bool listed(MorvoSceneManager* sm, const void* node)
{
    const auto& nodes = sceneNodes(sm);
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// What a host does inside a node's own destruction notice.
MorvoSceneManager* noticeScene = nullptr;
enum class Ask { Id, Name, IdAndName };
Ask askInNotice = Ask::Id;
uint32_t idInNotice = 0;
std::string nameInNotice;
const char* const kNameInNotice = "named inside its notice";

void askDuringNotice(MorvoNode* handle)
{
    recordNode(handle);
    auto* node = reinterpret_cast<MorvoSceneNode*>(handle);
    if (askInNotice != Ask::Name)
        idInNotice = SceneNode_GetID(node);
    if (askInNotice != Ask::Id)
        SceneNode_SetName(node, kNameInNotice);
    nameInNotice = SceneNode_GetName(node);
    // The node is going: lookups no longer find it.
    if (idInNotice)
        EXPECT_EQ(SceneMgr_FindSceneNodeByID(noticeScene, idInNotice), nullptr);
    EXPECT_EQ(SceneMgr_FindSceneNodeByName(noticeScene, kNameInNotice), nullptr);
}

}  // namespace

// Inside its own notice a node's id and name read as they were; nothing the
// host asks for there gives it a registry entry that outlives it.
TEST_F(SceneNotices, IdsAndNamesAskedForInTheNodesOwnNoticeDoNotOutliveIt)
{
    noticeScene = sm;
    Engine_SetOnNodeDestroyedCallback(engine, askDuringNotice);
    const size_t registered = morvo::ogre1::registeredNodeCount();
    for (Registered how : kRegistrations) {
        for (Ask ask : {Ask::Id, Ask::Name, Ask::IdAndName}) {
            SCOPED_TRACE(testing::Message() << "registered " << int(how) << ", asked " << int(ask));
            nodeNotices.clear();
            idInNotice = 0;
            askInNotice = ask;
            MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, root);
            registerNode(child, how);
            const uint32_t id = how == Registered::WithId ? SceneNode_GetID(child) : 0;
            const std::string name = SceneNode_GetName(child);

            SceneMgr_DestroySceneNode(sm, child);
            ASSERT_EQ(nodeNotices.size(), 1u);
            if (ask != Ask::Name)
                EXPECT_EQ(idInNotice, id);  // 0: none was handed out, and none is made now
            EXPECT_EQ(nameInNotice, name);
            EXPECT_EQ(morvo::ogre1::registeredNodeCount(), registered);
            EXPECT_EQ(SceneMgr_FindSceneNodeByName(sm, kNameInNotice), nullptr);

            // Nodes made afterwards (one of them likely where the dead one
            // was) start fresh.
            std::vector<MorvoSceneNode*> later;
            for (int i = 0; i < 8; ++i) {
                later.push_back(SceneNode_CreateChildSceneNode(engine, root));
                EXPECT_STREQ(SceneNode_GetName(later.back()), "");
                EXPECT_EQ(SceneNode_GetID(later.back()) == idInNotice, false);
            }
            askInNotice = Ask::Id;
            Engine_SetOnNodeDestroyedCallback(engine, recordNode);
            for (MorvoSceneNode* node : later)
                SceneMgr_DestroySceneNode(sm, node);
            Engine_SetOnNodeDestroyedCallback(engine, askDuringNotice);
            EXPECT_EQ(morvo::ogre1::registeredNodeCount(), registered);
        }
    }
}

namespace {

// A host that destroys a node from inside a destruction notice.
MorvoSceneNode* noticeTarget = nullptr;  // whose notice does it
MorvoSceneNode* destroyInNotice = nullptr;
void destroyDuringNotice(MorvoNode* handle)
{
    recordNode(handle);
    if (handle == reinterpret_cast<MorvoNode*>(noticeTarget) && destroyInNotice)
        SceneMgr_DestroySceneNode(noticeScene, destroyInNotice);
}

}  // namespace

// Destroying the node whose notice is running does nothing more: it is going
// already, and it reports once.
TEST_F(SceneNotices, DestroyingTheNodeWhoseNoticeIsRunningIsANoOp)
{
    noticeScene = sm;
    Engine_SetOnNodeDestroyedCallback(engine, destroyDuringNotice);
    const size_t registered = morvo::ogre1::registeredNodeCount();
    for (Registered how : kRegistrations) {
        SCOPED_TRACE(int(how));
        nodeNotices.clear();
        MorvoSceneNode* before = SceneNode_CreateChildSceneNode(engine, root);
        MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, root);
        registerNode(child, how);
        noticeTarget = destroyInNotice = child;
        const size_t listedBefore = sceneNodes(sm).size();

        SceneMgr_DestroySceneNode(sm, child);
        ASSERT_EQ(nodeNotices.size(), 1u);
        EXPECT_EQ(nodeNotices[0].first, child);
        EXPECT_EQ(sceneNodes(sm).size(), listedBefore - 1);
        EXPECT_FALSE(listed(sm, child));
        EXPECT_EQ(morvo::ogre1::registeredNodeCount(), registered);

        noticeTarget = destroyInNotice = nullptr;
        SceneMgr_DestroySceneNode(sm, before);  // the list still works
        EXPECT_FALSE(listed(sm, before));
    }
}

// Destroying another node from a notice: that node goes once the destruction
// in progress has finished, and reports once, after the first.
TEST_F(SceneNotices, NodeDestroyedFromAnotherNodesNoticeGoesAfterIt)
{
    struct Case {
        const char* name;
        // Builds the nodes; returns {the node destroyed, the one its notice destroys}.
        std::pair<MorvoSceneNode*, MorvoSceneNode*> (*build)(MorvoEngine*, MorvoSceneNode* root);
        bool lastListed;  // nothing made after them: the one destroyed first ends the node list
    };
    const auto child = [](MorvoEngine* e, MorvoSceneNode* r) {
        MorvoSceneNode* parent = SceneNode_CreateChildSceneNode(e, r);
        return std::make_pair(parent, SceneNode_CreateChildSceneNode(e, parent));
    };
    const auto parent = [](MorvoEngine* e, MorvoSceneNode* r) {
        MorvoSceneNode* parent = SceneNode_CreateChildSceneNode(e, r);
        return std::make_pair(SceneNode_CreateChildSceneNode(e, parent), parent);
    };
    const auto earlier = [](MorvoEngine* e, MorvoSceneNode* r) {
        MorvoSceneNode* earlier = SceneNode_CreateChildSceneNode(e, r);
        return std::make_pair(SceneNode_CreateChildSceneNode(e, r), earlier);
    };
    const auto later = [](MorvoEngine* e, MorvoSceneNode* r) {
        MorvoSceneNode* first = SceneNode_CreateChildSceneNode(e, r);
        return std::make_pair(first, SceneNode_CreateChildSceneNode(e, r));
    };
    const Case cases[] = {
        {"its child", child, false},
        {"its parent", parent, false},
        {"its parent, it last listed", parent, true},
        {"a node made before it", earlier, false},
        {"a node made before it, it last listed", earlier, true},
        {"a node made after it", later, false},
    };
    noticeScene = sm;
    Engine_SetOnNodeDestroyedCallback(engine, destroyDuringNotice);
    const size_t listedAtStart = sceneNodes(sm).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nodeNotices.clear();
        // A bystander ahead in the node list and, unless the case ends the
        // list, one behind.
        MorvoSceneNode* ahead = SceneNode_CreateChildSceneNode(engine, root);
        const auto [target, other] = c.build(engine, root);
        MorvoSceneNode* behind = c.lastListed ? nullptr : SceneNode_CreateChildSceneNode(engine, root);
        SceneNode_GetID(other);
        noticeTarget = target;
        destroyInNotice = other;

        SceneMgr_DestroySceneNode(sm, target);
        ASSERT_EQ(nodeNotices.size(), 2u);
        EXPECT_EQ(nodeNotices[0].first, target);
        EXPECT_EQ(nodeNotices[1].first, other);
        EXPECT_FALSE(listed(sm, target));
        EXPECT_FALSE(listed(sm, other));
        EXPECT_TRUE(listed(sm, ahead));
        EXPECT_EQ(sceneNodes(sm).size(), listedAtStart + (behind ? 2 : 1));

        noticeTarget = destroyInNotice = nullptr;
        for (MorvoSceneNode* bystander : {ahead, behind}) {
            if (!bystander)
                continue;
            EXPECT_TRUE(listed(sm, bystander));
            SceneMgr_DestroySceneNode(sm, bystander);
            EXPECT_FALSE(listed(sm, bystander));
        }
        EXPECT_EQ(nodeNotices.size(), behind ? 4u : 3u);
    }
    EXPECT_EQ(sceneNodes(sm).size(), listedAtStart);
}

namespace {

// A host that, in the notices of the engine's teardown, destroys nodes and
// looks them up.
std::map<const void*, MorvoSceneNode*> teardownDestroys;
std::vector<std::pair<const void*, MorvoSceneNode*>> teardownLookups;  // notice, node found by name
void destroyDuringTeardown(MorvoNode* handle)
{
    recordNode(handle);
    auto it = teardownDestroys.find(handle);
    if (it != teardownDestroys.end())
        SceneMgr_DestroySceneNode(noticeScene, it->second);
    teardownLookups.emplace_back(handle, SceneMgr_FindSceneNodeByName(noticeScene, "teardown"));
}

}  // namespace

// Engine_Destroy with a host that destroys nodes from their notices: the
// teardown completes and every node reports once.
TEST_F(SceneNotices, NodesDestroyedFromTeardownNoticesReportOnce)
{
    noticeScene = sm;
    teardownDestroys.clear();
    teardownLookups.clear();
    std::vector<const void*> listening = {root};
    for (Registered how : kRegistrations) {
        MorvoSceneNode* parent = SceneNode_CreateChildSceneNode(engine, root);
        MorvoSceneNode* child = SceneNode_CreateChildSceneNode(engine, parent);
        MorvoSceneNode* self = SceneNode_CreateChildSceneNode(engine, root);
        MorvoSceneNode* loose = SceneMgr_CreateSceneNode(engine, sm);  // silent, not yet destroyed
        registerNode(parent, how);
        registerNode(child, how);
        registerNode(self, how);
        SceneNode_SetName(loose, "teardown");
        teardownDestroys[parent] = child;
        teardownDestroys[self] = self;
        teardownDestroys[child] = loose;
        listening.insert(listening.end(), {parent, child, self});
    }
    Engine_SetOnNodeDestroyedCallback(engine, destroyDuringTeardown);

    Engine_Destroy(engine);
    engine = nullptr;

    EXPECT_EQ(nodeNotices.size(), listening.size());
    for (const void* node : listening)
        EXPECT_EQ(count(nodeNotices, node), 1u);
    EXPECT_EQ(morvo::ogre1::registeredNodeCount(), 0u);
    // During the teardown the scene's node list is being dismantled: name
    // lookups find nothing rather than a node already gone.
    for (const auto& [notice, found] : teardownLookups)
        EXPECT_EQ(found, nullptr);
}

namespace {

// A host that, in the notices of the engine's teardown, destroys objects of
// every kind: each notice runs the destructions listed for it.
std::map<const void*, std::vector<std::function<void()>>> destroysInNotice;
void runDestroys(const void* notice)
{
    auto it = destroysInNotice.find(notice);
    if (it != destroysInNotice.end())
        for (const auto& destroy : it->second)
            destroy();
}
void nodeNoticeDestroying(MorvoNode* node)
{
    recordNode(node);
    runDestroys(node);
}
void objectNoticeDestroying(MorvoMovableObject* object)
{
    recordObject(object);
    runDestroys(object);
}

}  // namespace

// Engine_Destroy with a host that destroys items, cameras, manual objects and
// nodes from node and manual-object notices: the destroy calls do nothing
// (everything goes with the scene), and every notice arrives once.
TEST_F(SceneNotices, ObjectsDestroyedFromTeardownNoticesGoWithTheScene)
{
    destroysInNotice.clear();
    std::vector<const void*> nodes = {root}, objects;
    struct Victim {
        const char* kind;
        std::function<std::function<void()>(int)> make;  // creates one, returns its destruction
    };
    MorvoEngine* const e = engine;
    MorvoSceneManager* const s = sm;
    const Victim victims[] = {
        {"item",
         [&](int) -> std::function<void()> {
             MorvoItem* item = SceneMgr_CreateItem(e, s, "Prefab_Cube");
             SceneNode_AttachObject(SceneNode_CreateChildSceneNode(e, root), movable(item));
             nodes.push_back(MovableObject_GetParentSceneNode(movable(item)));
             return [s, item] { SceneMgr_DestroyItem(s, item); };
         }},
        {"camera",
         [&](int i) -> std::function<void()> {
             MorvoCamera* camera = SceneMgr_CreateCamera(e, s, ("victim" + std::to_string(i)).c_str());
             return [s, camera] { SceneMgr_DestroyCamera(s, camera); };
         }},
        {"manual object",
         [&](int) -> std::function<void()> {
             MorvoManualObject* object = SceneMgr_CreateManualObject(e, s);
             objects.push_back(object);
             return [s, object] { SceneMgr_DestroyManualObject(s, object); };
         }},
        {"scene node",
         [&](int) -> std::function<void()> {
             MorvoSceneNode* node = SceneNode_CreateChildSceneNode(e, root);
             nodes.push_back(node);
             return [s, node] { SceneMgr_DestroySceneNode(s, node); };
         }},
    };
    // One notice of each kind destroys one victim of each kind.
    MorvoSceneNode* noticeNode = SceneNode_CreateChildSceneNode(engine, root);
    MorvoManualObject* noticeObject = SceneMgr_CreateManualObject(engine, sm);
    nodes.push_back(noticeNode);
    objects.push_back(noticeObject);
    int made = 0;
    for (const void* notice : {static_cast<const void*>(noticeNode), static_cast<const void*>(noticeObject)})
        for (const Victim& victim : victims)
            destroysInNotice[notice].push_back(victim.make(made++));
    Engine_SetOnNodeDestroyedCallback(engine, nodeNoticeDestroying);
    Engine_SetOnMovableObjectDestroyedCallback(engine, objectNoticeDestroying);
    runFrames(1);

    Engine_Destroy(engine);
    engine = nullptr;

    EXPECT_EQ(nodeNotices.size(), nodes.size());
    for (const void* node : nodes)
        EXPECT_EQ(count(nodeNotices, node), 1u);
    EXPECT_EQ(objectNotices.size(), objects.size());
    for (const void* object : objects)
        EXPECT_EQ(count(objectNotices, object), 1u);
    EXPECT_EQ(morvo::ogre1::registeredNodeCount(), 0u);
}
