// Footing on OGRE 1.12: the picture the physically based and unlit material
// systems would draw, made with the shader generator. One sub-render state
// takes the place of the generator's lighting in every pass it shades:
// metallic-roughness shading of the sun under cascaded shadow maps and
// hemisphere ambient light for lit passes, the material's colour alone for
// unlit ones. Its shader functions are the media files MorvoLib_Vertex.glsl
// and MorvoLib_Lighting.glsl.
#pragma once

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreString.h>
#include <OGRE/OgreVector.h>

#include <memory>
#include <vector>

namespace Ogre {
class Pass;
class SceneManager;
class SceneNode;
}  // namespace Ogre

namespace morvo::ogre1 {

// What a pass is shaded with beyond the renderer's own pass colours (its
// diffuse colour is the albedo and opacity, its self-illumination the
// emissive colour). A pass without it is shaded as an OGRE material script
// says: specular colour as F0, shininess as roughness.
struct SurfaceShading {
    float roughness = 1.0f;
    // 0..1 in the metallic workflow; negative: the specular workflow, where
    // `specular` is F0.
    float metalness = 0.0f;
    Ogre::Vector3 specular{0.04f, 0.04f, 0.04f};
    float normalStrength = 1.0f;
    // Texture names; empty: none. The diffuse map is an ordinary texture unit.
    Ogre::String normalMap;
    Ogre::String roughnessMap;
    Ogre::String metalnessMap;
};
void setSurfaceShading(Ogre::Pass* pass, const SurfaceShading& shading);

// The shader generator's scheme of the instanced variants of materials
// (batching.h): the same shading, with each vertex's world matrix built from
// the three rows its instance carries in texture coordinate sets 5 to 7.
const Ogre::String& instancedScheme();
// The first of the three texture coordinate sets that carry an instance's
// world matrix rows: batching writes them, the instanced shaders read them.
constexpr unsigned short kInstanceRowSet = 5;
// What instanced casters are drawn with into the shadow maps: the caster
// material with the same instance rows.
Ogre::MaterialPtr instancedShadowCaster();

// What the lighting's shaders read beyond each pass: the scene's ambient
// light and shadow set-up. One per engine, held by its lighting stage.
struct LightingState {
    Ogre::ColourValue upper = Ogre::ColourValue::Black;
    Ogre::ColourValue lower = Ogre::ColourValue::Black;
    Ogre::Vector3 direction = Ogre::Vector3::UNIT_Y;
    // Where the second, third and last cascades begin: fixed when the
    // shadows are set up.
    Ogre::Vector4 splitPoints{0.0f};
    bool shadows = false;
    // The shadow cameras' nodes, taken off the root node while the stage
    // lives.
    Ogre::SceneNode* root = nullptr;
    std::vector<Ogre::SceneNode*> cameraNodes;
};

// The lighting registered with the shader generator's default scheme, in
// place of its per-pixel lighting, and with the instanced scheme. Made once
// the generator exists, destroyed after the generator (which destroys every
// sub-render state through the stage's factory) and before the scene.
class LightingStage {
public:
    LightingStage();
    ~LightingStage();
    LightingStage(const LightingStage&) = delete;
    LightingStage& operator=(const LightingStage&) = delete;

    // Cascaded (parallel-split) texture shadows from directional lights, out
    // to the scene manager's shadow far distance, drawn by every receiver
    // through the lighting above.
    void enableSunShadows(Ogre::SceneManager* sceneManager);

    // Hemisphere ambient light: `upper` where a normal points along
    // `direction`, `lower` where it points against it, blended by the normal.
    // The scene manager's own ambient light is set to `upper`.
    void setHemisphereAmbient(Ogre::SceneManager* sceneManager, const Ogre::ColourValue& upper,
                              const Ogre::ColourValue& lower, const Ogre::Vector3& direction);

private:
    class Factory;
    LightingState state_;
    std::unique_ptr<Factory> factory_;
};

}  // namespace morvo::ogre1
