/*
 * Gathers the sub-entities that a view's search for visible objects queues, and replaces large
 * enough groups of them with one instanced draw each. Calls come in a fixed order:
 * preFindVisibleObjects opens the collection and hooks the render queue, renderableQueued moves
 * plain sub-entities out of the queue into groups, and postFindVisibleObjects queues a group as
 * one draw or gives its members back. A group outlives the view, so its vertex layout, instance
 * buffer and technique are reused, while its member list lasts for one view.
 */
#include "platform/ogre1/batching.h"

#include "platform/ogre1/lighting.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreRenderQueue.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreSubMesh.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/RTShaderSystem/OgreShaderGenerator.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace morvo::ogre1 {

namespace {

namespace rt = Ogre::RTShader;

// Three rows of four floats: the affine part of a world matrix, whose fourth row is always 0 0 0 1
// and is not stored. At four bytes a float an instance takes 48 bytes.
constexpr size_t kRowFloats = 12;
constexpr size_t kInstanceBytes = kRowFloats * sizeof(float);
// Groups unused for this many views are let go (their mesh, material and
// buffers with them).
constexpr uint64_t kIdleViews = 256;

// The sub-entity's custom shader parameters are protected in OGRE 1.12 and
// have no public accessor to tell whether any is set.
struct CustomParameterAccess : Ogre::Renderable {
    using Ogre::Renderable::mCustomParameters;
};

bool hasCustomParameters(const Ogre::SubEntity* sub)
{
    // Naming the member through the derived struct passes the access check, yet the pointer has
    // the type of a member of Ogre::Renderable, so it applies to the sub-entity without a cast to
    // a type it does not have.
    return !(sub->*(&CustomParameterAccess::mCustomParameters)).empty();
}

// What must be equal for two sub-entities to share a draw. The pointers are compared by address,
// which is sound while the group holds the mesh and the material: neither address can be reused
// before the group is erased.
struct Key {
    const Ogre::SubMesh* subMesh;
    const Ogre::Material* material;
    uint8_t queueGroup;
    uint16_t priority;
    bool operator==(const Key& other) const
    {
        return subMesh == other.subMesh && material == other.material && queueGroup == other.queueGroup &&
               priority == other.priority;
    }
};

struct KeyHash {
    size_t operator()(const Key& key) const
    {
        size_t h = std::hash<const void*>()(key.subMesh);
        h ^= std::hash<const void*>()(key.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        // The priority fills the low 16 bits and the queue group sits above it, so they never
        // overlap: group 50 with priority 100 gives 50 * 65536 + 100 = 3276900.
        return h ^ (size_t(key.queueGroup) << 16 | key.priority);
    }
};

// One sub-mesh drawn with one material for every item of a view in one draw.
class Group final : public Ogre::Renderable {
public:
    // Any sub-entity with this key will do as the first: only the mesh, sub-mesh and material are
    // taken from it, and it is not kept.
    Group(Ogre::SubEntity* first, const Key& key)
        : key_(key), mesh_(first->getParent()->getMesh()), subMesh_(first->getSubMesh()),
          material_(first->getMaterial())
    {}

    // False when the sub-mesh's vertices cannot take the instance stream.
    bool prepareVertices()
    {
        const Ogre::VertexData* source = sourceVertices();
        if (!source)
            return false;
        // The copied layout is reused from view to view and rebuilt only when the mesh has other
        // buffers or another vertex range than at the last copy.
        if (vertices_ && bindingCurrent(source))
            return true;
        // The instance rows take three texture coordinate sets from kInstanceRowSet on. A mesh
        // with a set at or above that number could clash with them, so it is refused before
        // anything is changed.
        for (const Ogre::VertexElement& element : source->vertexDeclaration->getElements())
            if (element.getSemantic() == Ogre::VES_TEXTURE_COORDINATES && element.getIndex() >= kInstanceRowSet)
                return false;
        // A declaration and binding of the group's own: adding the instance elements to the mesh's
        // would change how its entities are drawn one by one. The vertex buffers themselves are
        // shared, not copied.
        vertices_ = std::make_unique<Ogre::VertexData>();
        for (const Ogre::VertexElement& element : source->vertexDeclaration->getElements())
            vertices_->vertexDeclaration->addElement(element.getSource(), element.getOffset(), element.getType(),
                                                     element.getSemantic(), element.getIndex());
        sourceBuffers_.clear();
        for (const auto& binding : source->vertexBufferBinding->getBindings()) {
            vertices_->vertexBufferBinding->setBinding(binding.first, binding.second);
            sourceBuffers_.push_back(binding.second.get());
        }
        // The first slot after the mesh's own. The rows lie in it at byte offsets 0, 16 and 32,
        // which matches the 48 bytes of an instance.
        instanceSlot_ = source->vertexBufferBinding->getNextIndex();
        for (unsigned short row = 0; row < 3; ++row)
            vertices_->vertexDeclaration->addElement(instanceSlot_, row * 4 * sizeof(float), Ogre::VET_FLOAT4,
                                                     Ogre::VES_TEXTURE_COORDINATES, kInstanceRowSet + row);
        vertices_->vertexStart = source->vertexStart;
        vertices_->vertexCount = source->vertexCount;
        // After a rebuild the existing instance buffer has to be bound again, as prepareDraw binds
        // it only when it makes a larger one.
        if (instances_)
            vertices_->vertexBufferBinding->setBinding(instanceSlot_, instances_);
        return true;
    }

    // The instanced technique of the material, made on first use; null when
    // the shader generator cannot make one.
    Ogre::Technique* instancedTechnique(unsigned short schemeIndex, const Ogre::MaterialPtr& caster)
    {
        // A failure is remembered, so the generator is not asked again in every view. The mark
        // goes with the group, and a group made later for the same key tries anew.
        if (noTechnique_ || !caster)
            return nullptr;
        Ogre::Technique* found = find(schemeIndex);
        if (!found) {
            auto* generator = rt::ShaderGenerator::getSingletonPtr();
            if (!generator || !generator->createShaderBasedTechnique(
                                  *material_, Ogre::MaterialManager::DEFAULT_SCHEME_NAME, instancedScheme())) {
                noTechnique_ = true;
                return nullptr;
            }
            // Registering the technique does not yet build it; validation does, and only then can
            // find() see it under the scheme's index.
            generator->validateMaterial(instancedScheme(), material_->getName(), material_->getGroup());
            found = find(schemeIndex);
            if (!found) {
                noTechnique_ = true;
                return nullptr;
            }
        }
        // The generator makes the technique anew when it invalidates the
        // scheme (a change in the lights): the caster goes on every time.
        if (found->getShadowCasterMaterial() != caster)
            found->setShadowCasterMaterial(caster);
        // An unsupported technique sends the members back to single draws for this view, but does
        // not set noTechnique_, so the next view looks again.
        return found->isSupported() ? found : nullptr;
    }

    void clearMembers() { members_.clear(); }
    void add(Ogre::SubEntity* sub) { members_.push_back(sub); }
    const std::vector<Ogre::SubEntity*>& members() const { return members_; }
    const Key& key() const { return key_; }
    // The view that last added a member. State counts views from 1, so the 0 of a new group never
    // matches and its first member always enters it in the used list.
    uint64_t lastView = 0;

    // Writes the members' world matrices and readies the draw.
    void prepareDraw(Ogre::Technique* technique)
    {
        // Stored first because the queue asks getTechnique() when the group is added: prepareDraw
        // has to run before addRenderable, and prepareVertices before both, since it makes
        // vertices_.
        technique_ = technique;
        const size_t count = members_.size();
        if (count > capacity_) {
            // Grows at least twofold, so a slowly rising count does not make a buffer in every
            // view: 20 members get room for 64, 65 then get 128, and 300 after that get exactly
            // 300.
            capacity_ = std::max<size_t>({count, capacity_ * 2, 64});
            instances_ = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
                kInstanceBytes, capacity_, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE, false);
            instances_->setIsInstanceData(true);
            // The stream advances one entry per instance, not per vertex, so all vertices of an
            // item read the same three rows.
            instances_->setInstanceDataStepRate(1);
            vertices_->vertexBufferBinding->setBinding(instanceSlot_, instances_);
        }
        // Straight into the buffer: the rows are written once a view.
        auto* out = static_cast<float*>(instances_->lock(0, count * kInstanceBytes, Ogre::HardwareBuffer::HBL_DISCARD));
        for (const Ogre::SubEntity* sub : members_) {
            const Ogre::Affine3& world = sub->getParent()->_getParentNodeFullTransform();
            // Copies all three rows at once, as they lie one after another in the matrix; starting
            // at world[0] takes 12 floats.
            std::memcpy(out, world[0], kInstanceBytes);
            out += kRowFloats;
        }
        instances_->unlock();
        // Kept apart from members_, which is cleared as soon as the group is queued, while the
        // draw reads this number later.
        instanceCount_ = count;
        // The lights of an item are those of its bounds: the first member's
        // stand for the group (the engine's sun lights every item alike).
        lights_ = members_.front()->getParent()->queryLights();
    }

    const Ogre::MaterialPtr& getMaterial() const override { return material_; }
    Ogre::Technique* getTechnique() const override { return technique_; }
    void getRenderOperation(Ogre::RenderOperation& op) override
    {
        // The sub-mesh supplies the index data and the kind of primitive, at detail level 0;
        // meshes with more levels never reach a group. The vertex data is then replaced by the
        // copy that has the instance stream.
        subMesh_->_getRenderOperation(op, 0);
        op.vertexData = vertices_.get();
        op.numberOfInstances = instanceCount_;
        op.useGlobalInstancingVertexBufferIsAvailable = false;
    }
    // The instances carry their own world matrices.
    void getWorldTransforms(Ogre::Matrix4* transform) const override { *transform = Ogre::Matrix4::IDENTITY; }
    // Only opaque materials are batched: their order is the pass's, not depth.
    Ogre::Real getSquaredViewDepth(const Ogre::Camera*) const override { return 0.0f; }
    const Ogre::LightList& getLights() const override { return lights_; }
    bool getCastsShadows() const override { return true; }

private:
    Ogre::Technique* find(unsigned short schemeIndex) const
    {
        for (Ogre::Technique* technique : material_->getTechniques())
            if (technique->_getSchemeIndex() == schemeIndex)
                return technique;
        return nullptr;
    }
    const Ogre::VertexData* sourceVertices() const
    {
        return subMesh_->useSharedVertices ? mesh_->sharedVertexData : subMesh_->vertexData;
    }
    // Compares addresses only. They cannot have been reused for other buffers, since the binding
    // in vertices_ still holds the buffers they were taken from.
    bool bindingCurrent(const Ogre::VertexData* source) const
    {
        const auto& bindings = source->vertexBufferBinding->getBindings();
        // The sizes are compared first, which also keeps the index into sourceBuffers_ within
        // range in the loop below.
        if (bindings.size() != sourceBuffers_.size() || source->vertexStart != vertices_->vertexStart ||
            source->vertexCount != vertices_->vertexCount)
            return false;
        size_t i = 0;
        for (const auto& binding : bindings)
            if (binding.second.get() != sourceBuffers_[i++])
                return false;
        return true;
    }

    Key key_;
    Ogre::MeshPtr mesh_;  // keeps the sub-mesh (the key) alive
    Ogre::SubMesh* subMesh_;
    Ogre::MaterialPtr material_;
    Ogre::Technique* technique_ = nullptr;
    bool noTechnique_ = false;
    std::vector<Ogre::SubEntity*> members_;
    std::unique_ptr<Ogre::VertexData> vertices_;
    std::vector<const Ogre::HardwareVertexBuffer*> sourceBuffers_;
    unsigned short instanceSlot_ = 0;
    Ogre::HardwareVertexBufferSharedPtr instances_;
    size_t capacity_ = 0;
    size_t instanceCount_ = 0;
    Ogre::LightList lights_;
};

}  // namespace

// Holds the groups and the phase of the current view. It registers itself with the scene manager
// by address, so it has to stay at one address until the destructor or the scene manager's end.
struct Batching::State final : Ogre::SceneManager::Listener, Ogre::RenderQueue::RenderableListener {
    Ogre::SceneManager* scene;
    bool enabled = true;
    size_t minimumItems = kDefaultMinimumItems;
    // Between a batched view's search for visible objects and its end.
    bool collecting = false;
    // Set while postFindVisibleObjects adds to the queue, which calls renderableQueued again for
    // each addition; those must pass through and not be collected a second time.
    bool replaying = false;
    bool mainView = false;  // not one of the sun's shadow maps
    uint64_t view = 0;
    unsigned short schemeIndex = 0;
    std::unordered_map<Key, std::unique_ptr<Group>, KeyHash> groups;
    // The groups with members in this view, in the order they were first met. The pointers stay
    // valid when the map grows, as it holds the groups through unique_ptr.
    std::vector<Group*> used;
    Group* last = nullptr;
    Ogre::RenderQueue* queue = nullptr;
    Ogre::MaterialPtr caster;
    Counts counts;

    explicit State(Ogre::SceneManager* sceneManager) : scene(sceneManager)
    {
        const char* setting = std::getenv("MORVO_BATCHING");
        // Only the exact value "0" turns batching off; unset, or set to anything else, it stays
        // on. setEnabled can change it later.
        enabled = !(setting && std::strcmp(setting, "0") == 0);
        schemeIndex = Ogre::MaterialManager::getSingleton()._getSchemeIndex(instancedScheme());
        scene->addListener(this);
    }

    ~State() override
    {
        if (scene) {
            scene->removeListener(this);
            // The queue's listener is cleared only if it is still this one, so that another's is
            // left in place.
            if (queue && queue->getRenderableListener() == this)
                queue->setRenderableListener(nullptr);
        }
    }

    // The scene manager may go before the Batching does. Dropping the pointers keeps the
    // destructor from touching it, and the groups give up their meshes, materials and buffers
    // here.
    void sceneManagerDestroyed(Ogre::SceneManager*) override
    {
        scene = nullptr;
        queue = nullptr;
        used.clear();
        last = nullptr;
        groups.clear();
        caster.reset();
    }

    void preFindVisibleObjects(Ogre::SceneManager* source, Ogre::SceneManager::IlluminationRenderStage stage,
                               Ogre::Viewport* viewport) override
    {
        // The views that draw items with their own materials: the window's
        // views and the sun's shadow maps (drawn with the caster material);
        // the selection mask and the picking view draw items alone.
        collecting = enabled && viewport &&
                     (stage == Ogre::SceneManager::IRS_RENDER_TO_TEXTURE ||
                      (stage == Ogre::SceneManager::IRS_NONE &&
                       viewport->getMaterialScheme() == rt::ShaderGenerator::DEFAULT_SCHEME_NAME));
        if (!collecting)
            return;
        mainView = stage == Ogre::SceneManager::IRS_NONE;
        ++view;
        // Emptied before release(), which may erase groups this list would still point to.
        used.clear();
        if (view % kIdleViews == 0)
            release();
        queue = source->getRenderQueue();
        if (queue->getRenderableListener() != this)
            queue->setRenderableListener(this);
    }

    void postFindVisibleObjects(Ogre::SceneManager*, Ogre::SceneManager::IlluminationRenderStage,
                                Ogre::Viewport*) override
    {
        if (!collecting)
            return;
        collecting = false;
        // Counted afresh in each batched view; a view that is not batched leaves the numbers of
        // the one before.
        counts = Counts();
        replaying = true;
        // The generator brings a scheme up to date with the lights that
        // light the view: in a shadow map's view that would be other lights
        // than in the window's, and the scheme made anew in every view.
        bool validated = !mainView;
        for (Group* group : used) {
            Ogre::Technique* technique = nullptr;
            // With the default minimum, 15 members are queued singly and 16 go on to the vertex
            // check. The size is tested first, so small groups cost no vertex copy or technique.
            if (group->members().size() >= minimumItems && group->prepareVertices()) {
                if (!validated) {
                    // Brings techniques of the scheme invalidated since (a
                    // change of lights, say) back before they draw.
                    if (auto* generator = rt::ShaderGenerator::getSingletonPtr())
                        generator->validateScheme(instancedScheme());
                    validated = true;
                }
                if (!caster)
                    caster = instancedShadowCaster();
                technique = group->instancedTechnique(schemeIndex, caster);
            }
            const Key& key = group->key();
            if (technique) {
                group->prepareDraw(technique);
                queue->addRenderable(group, key.queueGroup, key.priority);
                ++counts.batches;
                counts.batchedItems += group->members().size();
            } else {
                // Back into the queue under the group and priority they came with.
                for (Ogre::SubEntity* sub : group->members())
                    queue->addRenderable(sub, key.queueGroup, key.priority);
            }
            group->clearMembers();
        }
        used.clear();
        replaying = false;
    }

    bool renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 queueGroup, Ogre::ushort priority,
                          Ogre::Technique** technique, Ogre::RenderQueue*) override
    {
        // True leaves the renderable to the queue, false takes it out. The exact type is required,
        // so the cast below holds and classes derived from SubEntity, which may draw differently,
        // are left alone.
        if (!collecting || replaying || typeid(*renderable) != typeid(Ogre::SubEntity))
            return true;
        auto* sub = static_cast<Ogre::SubEntity*>(renderable);
        const Ogre::Entity* entity = sub->getParent();
        const Ogre::Technique* chosen = *technique;
        // A group draws the mesh's undeformed vertices at level 0 and carries no custom
        // parameters, so a sub-entity that needs any of these would come out wrong in it.
        if (entity->hasSkeleton() || entity->hasVertexAnimation() || entity->getMesh()->getNumLodLevels() > 1 ||
            hasCustomParameters(sub) || !chosen || chosen->isTransparent() || chosen->getShadowCasterMaterial())
            return true;
        const Key key{sub->getSubMesh(), sub->getMaterial().get(), queueGroup, priority};
        // Neighbours in the search often share a key; the last group is tried first to spare the
        // hash lookup. It may date from an earlier view, which the test of lastView below takes
        // care of.
        Group* group = last && last->key() == key ? last : nullptr;
        if (!group) {
            auto it = groups.find(key);
            if (it == groups.end())
                it = groups.emplace(key, std::make_unique<Group>(sub, key)).first;
            group = it->second.get();
            last = group;
        }
        if (group->lastView != view) {
            group->lastView = view;
            group->clearMembers();
            used.push_back(group);
        }
        group->add(sub);
        return false;
    }

    // Runs at every 256th batched view, shadow maps counted too. At view 512 a group last used at
    // 255 goes (255 + 256 < 512), while one used at 256 stays until view 768 unless it is used
    // again.
    void release()
    {
        // The cached group may be among those erased.
        last = nullptr;
        for (auto it = groups.begin(); it != groups.end();)
            if (it->second->lastView + kIdleViews < view)
                it = groups.erase(it);
            else
                ++it;
    }
};

Batching::Batching(Ogre::SceneManager* sceneManager) : state_(std::make_unique<State>(sceneManager)) {}

Batching::~Batching() = default;

void Batching::setEnabled(bool enabled) { state_->enabled = enabled; }
bool Batching::enabled() const { return state_->enabled; }
// A minimum of 0 is raised to 1, at which even a single item is drawn as a batch.
void Batching::setMinimumItems(size_t count) { state_->minimumItems = count < 1 ? 1 : count; }
size_t Batching::minimumItems() const { return state_->minimumItems; }
Batching::Counts Batching::lastViewCounts() const { return state_->counts; }

}  // namespace morvo::ogre1
