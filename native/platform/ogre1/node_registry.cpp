#include "platform/ogre1/node_registry.h"

#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The scene manager's list of its nodes (the root apart) is protected in
// OGRE 1.12 and has no public accessor; a using-declaration in a derived type
// names it publicly without creating such an object.
struct SceneNodeListAccess : Ogre::SceneManager {
    using Ogre::SceneManager::mSceneNodes;
};

struct Entry;

using DestroyRequests = std::vector<std::pair<Ogre::SceneManager*, Ogre::SceneNode*>>;

// Everything the registry keeps, in one record, made on first use and freed
// by releaseNodeRegistry (with the last engine).
struct Registry {
    std::unordered_map<const Ogre::Node*, std::unique_ptr<Entry>> entries;
    std::unordered_map<uint32_t, Ogre::SceneNode*> byId;
    morvo::ogre1::NodeNotice* innermostNotice = nullptr;
    Ogre::SceneManager* sceneInTeardown = nullptr;
    // The requests of the outermost destroyNode call, while it runs.
    DestroyRequests* pendingDestroys = nullptr;
};

// Plain values, so that nothing here is torn down at exit: nodes may die
// during static destruction. The next id outlives the record: ids are not
// reused within the process (until they wrap around), so that an id a host
// kept from an engine gone finds nothing in the next one.
Registry* registryInstance = nullptr;
uint32_t nextId = 1;

Registry& registry()
{
    if (!registryInstance)
        registryInstance = new Registry;
    return *registryInstance;
}

struct Entry final : Ogre::Node::Listener {
    Ogre::Node::Listener* next = nullptr;  // the node's listener before the entry
    uint32_t id = 0;                       // 0: none handed out yet
    bool named = false;                    // false: the renderer's own name holds
    std::string name;

    void nodeUpdated(const Ogre::Node* node) override
    {
        if (next)
            next->nodeUpdated(node);
    }
    void nodeAttached(const Ogre::Node* node) override
    {
        if (next)
            next->nodeAttached(node);
    }
    void nodeDetached(const Ogre::Node* node) override
    {
        if (next)
            next->nodeDetached(node);
    }
    void nodeDestroyed(const Ogre::Node* node) override
    {
        Ogre::Node::Listener* const previous = next;
        if (previous)
            previous->nodeDestroyed(node);
        // The rest of the node's teardown (leaving its parent) reports there.
        const_cast<Ogre::Node*>(node)->setListener(previous);
        Registry& r = registry();
        auto it = r.entries.find(node);
        std::unique_ptr<Entry> self = std::move(it->second);
        r.entries.erase(it);
        if (self->id)
            r.byId.erase(self->id);
        // `self` (this) is released on return.
    }
};

Entry* find(const Ogre::Node* node)
{
    if (!registryInstance)
        return nullptr;
    auto it = registryInstance->entries.find(node);
    return it == registryInstance->entries.end() ? nullptr : it->second.get();
}

Entry& entryFor(Ogre::SceneNode* node)
{
    if (Entry* entry = find(node))
        return *entry;
    auto entry = std::make_unique<Entry>();
    entry->next = node->getListener();
    Entry& result = *entry;
    registry().entries.emplace(node, std::move(entry));
    node->setListener(&result);
    return result;
}

}  // namespace

namespace morvo::ogre1 {

uint32_t nodeId(Ogre::SceneNode* node)
{
    // A node in its notice gets no entry: nothing would remove it.
    if (inNotice(node)) {
        const Entry* entry = find(node);
        return entry ? entry->id : 0;
    }
    Entry& entry = entryFor(node);
    if (!entry.id) {
        Registry& r = registry();
        // Skips 0 and, after a wrap-around, ids still in use.
        while (nextId == 0 || r.byId.count(nextId))
            ++nextId;
        entry.id = nextId++;
        r.byId.emplace(entry.id, node);
    }
    return entry.id;
}

Ogre::SceneNode* findNodeById(Ogre::SceneManager* sceneManager, uint32_t id)
{
    if (!registryInstance)
        return nullptr;
    auto it = registryInstance->byId.find(id);
    if (it == registryInstance->byId.end() || inNotice(it->second) || it->second->getCreator() != sceneManager)
        return nullptr;
    return it->second;
}

void setNodeName(Ogre::SceneNode* node, const std::string& name)
{
    if (inNotice(node))
        return;
    Entry& entry = entryFor(node);
    entry.name = name;
    entry.named = true;
}

const char* nodeName(const Ogre::SceneNode* node)
{
    const Entry* entry = find(node);
    return entry && entry->named ? entry->name.c_str() : node->getName().c_str();
}

Ogre::SceneNode* findNodeByName(Ogre::SceneManager* sceneManager, const std::string& name)
{
    if (inTeardown(sceneManager))
        return nullptr;
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    if (!inNotice(root) && name == nodeName(root))
        return root;
    for (Ogre::SceneNode* node : sceneManager->*(&SceneNodeListAccess::mSceneNodes))
        if (!inNotice(node) && name == nodeName(node))
            return node;
    return nullptr;
}

size_t registeredNodeCount() { return registryInstance ? registryInstance->entries.size() : 0; }

void releaseNodeRegistry()
{
    // Not while a notice, a teardown or a destruction still refers to it.
    if (registryInstance && registryInstance->entries.empty() && !registryInstance->innermostNotice &&
        !registryInstance->sceneInTeardown && !registryInstance->pendingDestroys) {
        delete registryInstance;
        registryInstance = nullptr;
    }
}

NodeNotice::NodeNotice(const Ogre::Node* node) : node_(node), outer_(registry().innermostNotice)
{
    registry().innermostNotice = this;
}

NodeNotice::~NodeNotice() { registry().innermostNotice = outer_; }

bool inNotice(const Ogre::Node* node)
{
    if (!registryInstance)
        return false;
    for (const NodeNotice* notice = registryInstance->innermostNotice; notice; notice = notice->outer_)
        if (notice->node_ == node)
            return true;
    return false;
}

SceneTeardown::SceneTeardown(Ogre::SceneManager* sceneManager) { registry().sceneInTeardown = sceneManager; }

SceneTeardown::~SceneTeardown() { registry().sceneInTeardown = nullptr; }

bool inTeardown(const Ogre::SceneManager* sceneManager)
{
    return registryInstance && registryInstance->sceneInTeardown && sceneManager == registryInstance->sceneInTeardown;
}

void destroyNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node)
{
    if (inTeardown(sceneManager) || inNotice(node))
        return;
    const DestroyRequests::value_type request(sceneManager, node);
    DestroyRequests*& pendingDestroys = registry().pendingDestroys;
    if (pendingDestroys) {
        // Inside the renderer's destroySceneNode, whose position in its node
        // list a nested destruction would move: later.
        if (std::find(pendingDestroys->begin(), pendingDestroys->end(), request) == pendingDestroys->end())
            pendingDestroys->push_back(request);
        return;
    }
    DestroyRequests pending{request};
    pendingDestroys = &pending;
    std::exception_ptr failure;
    // The list grows while notices ask for more.
    for (size_t i = 0; i < pending.size(); ++i) {
        const DestroyRequests::value_type next = pending[i];
        try {
            next.first->destroySceneNode(next.second);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    pendingDestroys = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace morvo::ogre1
