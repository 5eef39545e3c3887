// Host names and ids of scene nodes.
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
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Ogre {
class SceneManager;
class SceneNode;
}

namespace morvo {

// Unique among live nodes and stable for the node's life.
uint32_t nodeId(Ogre::SceneNode* node);
// The live node of `sceneManager` with that id, null when there is none.
Ogre::SceneNode* findNodeById(Ogre::SceneManager* sceneManager, uint32_t id);

void setNodeName(Ogre::SceneNode* node, const std::string& name);
// Valid until the node is renamed or destroyed; "" for an unnamed node.
const char* nodeName(const Ogre::SceneNode* node);
// A node of `sceneManager` (the root included) currently named `name`, the
// first in creation order; null when there is none.
Ogre::SceneNode* findNodeByName(Ogre::SceneManager* sceneManager, const std::string& name);

// Number of live entries (for checks that none outlives its node).
size_t registeredNodeCount();

}  // namespace morvo
