// Footing on OGRE 1.12: items that share a sub-mesh and a material are drawn
// in one instanced draw per view, while each stays an entity of its own on
// its own node (so culling, visibility and query flags, shadow casting, ray
// queries and picking see every item as before).
//
// In each view of the scene (the window's views and the sun's cascades; not
// the selection mask or the picking view, which draw items with materials of
// their own), the sub-entities the renderer finds are grouped by sub-mesh,
// material and render queue. A group of at least `minimumItems` is drawn as
// one instance batch: the items' world matrices go into a per-instance vertex
// stream, and the material's instanced variant (made by the shader generator
// in the instanced scheme, see lighting.h) builds each vertex's world
// transform from it. Smaller groups, and sub-entities the batch cannot stand
// for (skeletal or morph animation, mesh levels of detail, custom shader
// parameters, transparent or hand-written-shader materials, meshes using
// texture coordinate sets 5 to 7), are queued one by one as without batching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Ogre {
class SceneManager;
}

namespace morvo::ogre1 {

class Batching {
public:
    // Groups smaller than this are drawn item by item.
    static constexpr size_t kDefaultMinimumItems = 16;

    // Batches the views of `sceneManager`; the environment variable
    // MORVO_BATCHING=0 turns batching off (for comparisons).
    explicit Batching(Ogre::SceneManager* sceneManager);
    ~Batching();
    Batching(const Batching&) = delete;
    Batching& operator=(const Batching&) = delete;

    void setEnabled(bool enabled);
    bool enabled() const;
    void setMinimumItems(size_t count);
    size_t minimumItems() const;

    // What the last view drew: instanced draws and the items in them.
    struct Counts {
        size_t batches = 0;
        size_t batchedItems = 0;
    };
    Counts lastViewCounts() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace morvo::ogre1
