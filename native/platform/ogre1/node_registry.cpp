#include "platform/ogre1/node_registry.h"

#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <memory>
#include <unordered_map>

namespace {

// The scene manager's list of its nodes (the root apart) is protected in
// OGRE 1.12 and has no public accessor; a using-declaration in a derived type
// names it publicly without creating such an object.
struct SceneNodeListAccess : Ogre::SceneManager {
    using Ogre::SceneManager::mSceneNodes;
};

struct Entry;

struct Registry {
    std::unordered_map<const Ogre::Node*, std::unique_ptr<Entry>> entries;
    std::unordered_map<uint32_t, Ogre::SceneNode*> byId;
    uint32_t nextId = 1;
};

// Never destroyed: nodes may die during static destruction.
Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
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
    Registry& r = registry();
    auto it = r.entries.find(node);
    return it == r.entries.end() ? nullptr : it->second.get();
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

namespace morvo {

uint32_t nodeId(Ogre::SceneNode* node)
{
    Entry& entry = entryFor(node);
    if (!entry.id) {
        Registry& r = registry();
        // Skips 0 and, after a wrap-around, ids still in use.
        while (r.nextId == 0 || r.byId.count(r.nextId))
            ++r.nextId;
        entry.id = r.nextId++;
        r.byId.emplace(entry.id, node);
    }
    return entry.id;
}

Ogre::SceneNode* findNodeById(Ogre::SceneManager* sceneManager, uint32_t id)
{
    Registry& r = registry();
    auto it = r.byId.find(id);
    if (it == r.byId.end() || it->second->getCreator() != sceneManager)
        return nullptr;
    return it->second;
}

void setNodeName(Ogre::SceneNode* node, const std::string& name)
{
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
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    if (name == nodeName(root))
        return root;
    for (Ogre::SceneNode* node : sceneManager->*(&SceneNodeListAccess::mSceneNodes))
        if (name == nodeName(node))
            return node;
    return nullptr;
}

size_t registeredNodeCount()
{
    return registry().entries.size();
}

}  // namespace morvo
