#include "mesh_util_ogre1.h"

#include <OGRE/OgreNode.h>

namespace morvo {

namespace {

// Names the node's protected recompute-from-parent step, which is exactly
// what is needed and has no side effects on the update schedule. Never
// instantiated.
struct DerivedTransformAccess : Ogre::Node {
    static void updateFromParent(const Ogre::Node& node)
    {
        (node.*&DerivedTransformAccess::_updateFromParent)();
    }
};

}  // namespace

void updateDerivedTransform(const Ogre::Node& node)
{
    if (const Ogre::Node* parent = node.getParent())
        updateDerivedTransform(*parent);
    DerivedTransformAccess::updateFromParent(node);
}

}  // namespace morvo
