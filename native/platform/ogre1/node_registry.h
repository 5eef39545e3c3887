// Host names and ids of scene nodes, and the rules that keep them and the
// scene's node list sound while host code runs inside a node's destruction
// notice.
//
// OGRE 1.12 gives a node a fixed name at creation (unique, or empty) and no
// id. The host renames nodes, lets several share a name and finds them by id,
// so the library keeps those two values itself, here and nowhere else. A node
// gets an entry the first time the host names it or asks for its id; until
// then its name is the renderer's own.
//
// An entry lives exactly as long as its node: the entry is the node's
// listener and passes every event on to the listener the node had before
// (for host-created children and the root, the Engine), so the host sees the
// same notices as without it; on the node's destruction it passes the notice
// on first, while the node's name and id still read, then hands the node its
// previous listener back and deletes itself. Nodes with an entry must not be
// given another listener directly.
//
// The entries are freed with the last engine (releaseNodeRegistry); ids are
// never reused within the process until they wrap around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Ogre {
class Node;
class SceneManager;
class SceneNode;
}  // namespace Ogre

namespace morvo::ogre1 {

// Unique among live nodes and stable for the node's life. 0 for a node in
// its destruction notice that never had one: none is handed out then.
uint32_t nodeId(Ogre::SceneNode* node);
// The live node of `sceneManager` with that id, null when there is none.
Ogre::SceneNode* findNodeById(Ogre::SceneManager* sceneManager, uint32_t id);

// Does nothing to a node in its destruction notice.
void setNodeName(Ogre::SceneNode* node, const std::string& name);
// Valid until the node is renamed or destroyed; "" for an unnamed node.
const char* nodeName(const Ogre::SceneNode* node);
// A live node of `sceneManager` (the root included) currently named `name`,
// the first in creation order; null when there is none, and always while the
// scene is being torn down (its node list then still holds nodes already
// freed).
Ogre::SceneNode* findNodeByName(Ogre::SceneManager* sceneManager, const std::string& name);

// Number of live entries (for checks that none outlives its node).
size_t registeredNodeCount();
// Frees the entries' storage once no node has one (after the last engine's
// scene is gone); a later entry makes it anew.
void releaseNodeRegistry();

// Marks `node` as going for the length of its destruction notice (the host
// code in it): lookups no longer find it, its name and id can be read but
// not set, and destroying it again does nothing.
class NodeNotice {
public:
    explicit NodeNotice(const Ogre::Node* node);
    ~NodeNotice();
    NodeNotice(const NodeNotice&) = delete;
    NodeNotice& operator=(const NodeNotice&) = delete;

private:
    friend bool inNotice(const Ogre::Node* node);
    const Ogre::Node* node_;
    NodeNotice* outer_;
};
bool inNotice(const Ogre::Node* node);

// While it lives, `sceneManager` is being destroyed with all of its nodes
// and objects (the engine's teardown).
class SceneTeardown {
public:
    explicit SceneTeardown(Ogre::SceneManager* sceneManager);
    ~SceneTeardown();
    SceneTeardown(const SceneTeardown&) = delete;
    SceneTeardown& operator=(const SceneTeardown&) = delete;
};

// Whether `sceneManager` is being torn down: its lists of nodes and objects
// are being dismantled, so destroying anything of it then would free what is
// already freed (or about to be). Everything goes with the scene anyway.
bool inTeardown(const Ogre::SceneManager* sceneManager);

// The renderer's destroySceneNode, safe to call from a destruction notice:
// - a node in its own notice is going already: nothing is done;
// - a node destroyed from another node's notice goes once the destruction
//   that raised that notice has finished (the renderer's node list is being
//   changed under it until then), and its own notice follows;
// - while its scene is torn down nothing is done: the node goes with the
//   scene, reporting once.
// A renderer exception (a node of another scene) leaves after every
// destruction already asked for has been carried out.
void destroyNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node);

}  // namespace morvo::ogre1
