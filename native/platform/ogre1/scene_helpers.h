// Platform footing for the scene exports: what the renderer of this build
// (OGRE 1.12) lacks or does differently, reduced to a few helpers so that the
// exports themselves stay one call deep.
#pragma once

#include <OGRE/OgreAny.h>

#include <cstdint>

namespace Ogre {
class ManualObject;
class Node;
}  // namespace Ogre

namespace morvo::ogre1 {

// The visibility bits that belong to the host. The top two bits are the
// internal shadow-caster and visibility layers of the renderer the interface
// was defined against; they read as clear whatever the object holds.
constexpr uint32_t RESERVED_VISIBILITY_FLAGS = ~((1u << 31) | (1u << 30));

// The query mask ray queries are created with (the query flags that renderer
// gives items). Here every movable object starts with all query flags set,
// so the mask selects every kind; lights (no bounds) and cameras (not among
// the queried objects) are never hit all the same.
constexpr uint32_t QUERY_ENTITY_DEFAULT_MASK = 0x80000000u;

// The content of a user slot as the host's pointer. Content of any other type
// raises Ogre::InvalidParametersException from "Ogre::any_cast" describing
// both types ("Bad cast from type '<held>' to '<void*>'"); OGRE 1.12's own
// any_cast raises std::bad_cast instead. An empty slot must be tested first.
void* anyAsPointer(const Ogre::Any& any);

// Brings the derived (world) transform of `node` up to date from its
// ancestors, top down. OGRE 1.12 updates a node lazily only when the node
// itself changed; a moved ancestor is seen only at the next scene update.
void updateFromAncestors(const Ogre::Node* node);

// The renderer's addChild, refusing a child that is `parent` itself or one of
// its ancestors: OGRE 1.12 would accept it and make a cycle that overflows
// the stack at the next update. Raises InvalidParametersException (source
// "Node::addChild") and changes nothing.
void addChild(Ogre::Node* parent, Ogre::Node* child);

// A line of a line-list section: OGRE 1.12's manual object has no line(), so
// it is the section's next two indices. In a section of another kind it
// raises InvalidStateException ("This method is only valid on line lists")
// and adds nothing.
void addLine(Ogre::ManualObject& object, uint32_t i0, uint32_t i1);

}  // namespace morvo::ogre1
