#include "platform/ogre1/scene_helpers.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreManualObject.h>
#include <OGRE/OgreNode.h>

#include <string>
#include <typeinfo>

namespace {

// Node::_updateFromParent is protected in OGRE 1.12; a using-declaration in a
// derived type names it publicly without creating such an object.
struct NodeUpdate : Ogre::Node {
    using Ogre::Node::_updateFromParent;
};

// The section being built is protected; named publicly the same way.
struct ManualObjectAccess : Ogre::ManualObject {
    using Ogre::ManualObject::mCurrentSection;
};

}  // namespace

namespace morvo::ogre1 {

void* anyAsPointer(const Ogre::Any& any)
{
    if (any.type() != typeid(void*)) {
        const std::string description =
            std::string("Bad cast from type '") + any.type().name() + "' " + "to '" + typeid(void*).name() + "'";
        Ogre::ExceptionFactory::throwException(Ogre::Exception::ERR_INVALIDPARAMS, description, "Ogre::any_cast",
                                               __FILE__, __LINE__);
    }
    return *Ogre::any_cast<void*>(&any);
}

void updateFromAncestors(const Ogre::Node* node)
{
    // Top down, without allocating: picking and the "...Update" getters call
    // this every frame.
    if (const Ogre::Node* parent = node->getParent())
        updateFromAncestors(parent);
    (node->*(&NodeUpdate::_updateFromParent))();
}

void addChild(Ogre::Node* parent, Ogre::Node* child)
{
    for (const Ogre::Node* above = parent; above; above = above->getParent())
        if (above == child)
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                        "Node '" + child->getName() + "' cannot become a child of '" + parent->getName() +
                            (above == parent ? "': it is that node itself" : "': it is one of that node's ancestors"),
                        "Node::addChild");
    parent->addChild(child);
}

void addLine(Ogre::ManualObject& object, uint32_t i0, uint32_t i1)
{
    Ogre::ManualObject::ManualObjectSection* section = object.*(&ManualObjectAccess::mCurrentSection);
    // Outside begin() and end() index() raises the renderer's own error.
    if (section && section->getRenderOperation()->operationType != Ogre::RenderOperation::OT_LINE_LIST)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "This method is only valid on line lists",
                    "ManualObject::line");
    object.index(i0);
    object.index(i1);
}

}  // namespace morvo::ogre1
