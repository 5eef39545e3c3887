// Footing of mesh picking on OGRE 1.12.
#pragma once

namespace Ogre {
class Node;
}

namespace morvo {

// Brings the derived (world) transform of `node` and of all its ancestors up
// to date, root first. OGRE 1.12 recomputes a node's derived transform on
// demand only when the node itself changed: after an ancestor moved, the
// node's cached world transform stays stale until the next scene-graph
// update, whereas picking must see where the node is now. Nothing else is
// touched: the scene manager's own update schedule stays as it was.
void updateDerivedTransform(const Ogre::Node& node);

}  // namespace morvo
