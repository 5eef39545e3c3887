/*
 * Puts the engine's own surface lighting into the programs that OGRE's shader generator writes,
 * and sets up the sun shadows those programs read. LightingStage registers a factory with the
 * generator, and each Lighting instance the factory makes adds one pass's textures, parameters and
 * shader calls. All instances share the stage's state by reference, so new ambient colours reach
 * programs that already exist. Whether a pass has shadows and which maps it samples is settled
 * once, when its programs are generated, so enableSunShadows has to run before that. The shadow
 * cameras are placed by Cascades, one for each slice of the view's depth.
 */
#include "platform/ogre1/lighting.h"

#include <OGRE/OgreAutoParamDataSource.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreShadowCameraSetupPSSM.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/RTShaderSystem/OgreRTShaderSystem.h>
#include <OGRE/RTShaderSystem/OgreShaderFFPRenderState.h>
#include <OGRE/RTShaderSystem/OgreShaderFunction.h>
#include <OGRE/RTShaderSystem/OgreShaderProgram.h>
#include <OGRE/RTShaderSystem/OgreShaderProgramSet.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace morvo::ogre1 {

namespace {

namespace rt = Ogre::RTShader;
using rt::In;
using rt::InOut;
using rt::Out;

// setSurfaceShading writes under this key and shadingOf reads it back, so both must use the same
// one.
const char* const kShadingKey = "morvo.surfaceShading";
const char* const kVertexLibrary = "MorvoLib_Vertex";
const char* const kFragmentLibrary = "MorvoLib_Lighting";
const char* const kCasterMaterial = "MorvoEngine/ShadowCaster";
const char* const kInstancedCasterMaterial = "MorvoEngine/ShadowCasterInstanced";
const Ogre::String kInstancedScheme = "MorvoInstanced";
// The shader call in addFunctionInvocations names three matrices and three maps by index, and the
// split distances travel in one four-component vector. Changing this count means changing both
// places, and the shader function as well.
constexpr size_t kSplits = 3;
// Sets the shadow textures' size and also the texel size that getShadowCamera snaps to. If the two
// differed, the box would no longer move in whole texels.
constexpr unsigned kMapSize = 1024;

// Cascades over the view's depth: split points from the parallel-split
// scheme, each split's shadow camera an orthographic box around the bounding
// sphere of that slice of the view frustum, looking along the light and moved
// across it in whole texels. Unlike
// the renderer's own focused set-ups it depends on the view camera alone, not
// on the bounds of what that camera last drew (the editor draws its
// selection mask with the same camera just before the scene), and it keeps
// depth linear for the receivers' bias.
class Cascades : public Ogre::PSSMShadowCameraSetup {
public:
    void getShadowCamera(const Ogre::SceneManager* scene, const Ogre::Camera* view, const Ogre::Viewport*,
                         const Ogre::Light* light, Ogre::Camera* shadowCamera, size_t split) const override
    {
        // Three splits give four points, so split 2 runs from points[2] to points[3]. The two
        // minimums keep a larger index on that last slice: split 5 also ends up with points 2 and
        // 3. There must be at least two points, because the size is unsigned and the subtraction
        // would wrap.
        const SplitPointList& points = getSplitPoints();
        const float nearDistance = points[std::min(split, points.size() - 2)];
        const float farDistance = points[std::min(split + 1, points.size() - 1)];

        // The slice's corners, in world space.
        const Ogre::Vector3 eye = view->getDerivedPosition();
        const Ogre::Quaternion orientation = view->getDerivedOrientation();
        // Half extents of the frustum at distance 1. With a vertical field of view of 90 degrees
        // and an aspect ratio of 1.5, they are 1 high and 1.5 wide, so at depth 10 the corners lie
        // at 15 and 10 to either side. The depth is negated because cameras look along their
        // negative Z axis.
        const float tanY = std::tan(view->getFOVy().valueRadians() * 0.5f);
        const float tanX = tanY * view->getAspectRatio();
        Ogre::Vector3 corners[8];
        int n = 0;
        for (float d : {nearDistance, farDistance})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    corners[n++] = eye + orientation * Ogre::Vector3(sx * tanX * d, sy * tanY * d, -d);
        Ogre::Vector3 centre = Ogre::Vector3::ZERO;
        for (const Ogre::Vector3& c : corners)
            centre += c / 8.0f;
        float radius = 0.0f;
        for (const Ogre::Vector3& c : corners)
            radius = std::max(radius, c.distance(centre));
        // Rounded up to the next sixteenth, so that rounding noise in the corners does not alter
        // the box from frame to frame: 10.03 becomes 161/16 = 10.0625. A changing radius would
        // change the texel size and undo the snapping below.
        radius = std::ceil(radius * 16.0f) / 16.0f;

        // Casters up to this far towards the sun from the slice still cast.
        const float reach = std::min(scene->getShadowDirectionalLightExtrusionDistance(), 100.0f);
        const Ogre::Vector3 direction = light->getDerivedDirection().normalisedCopy();
        // The position and orientation set below are relative to this node's parent. They count as
        // world values because enableSunShadows has detached the node from the tree.
        Ogre::Node* node = shadowCamera->getParentNode();
        // A light within about 8 degrees of vertical is nearly parallel to the Y axis, and their
        // cross product would be too short to give a reliable direction, so Z takes over there.
        const Ogre::Vector3 up = std::fabs(direction.y) > 0.99f ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y;
        const Ogre::Vector3 right = direction.crossProduct(up).normalisedCopy();
        const Ogre::Vector3 across = right.crossProduct(direction);
        // The box moves across the light in whole texels only (its size is
        // fixed by the slice's shape), so every caster lands on the same
        // texels while the view moves: edges stand still instead of crawling.
        const float texel = 2.0f * radius / float(kMapSize);
        // Returns the distance to the nearest texel boundary, not the snapped coordinate. With
        // radius 64 a texel is 0.125 wide, so 3.3 snaps to 3.25 and the result is -0.05. The two
        // axes are perpendicular, so moving along one leaves the other's coordinate alone; depth
        // along the light is not snapped.
        const auto snap = [texel](float v) { return std::round(v / texel) * texel - v; };
        centre += right * snap(centre.dotProduct(right)) + across * snap(centre.dotProduct(across));
        // The camera stands back far enough for the bounding sphere to start `reach` units in
        // front of it. With radius 64 and reach 100 it is 164 units from the centre, the sphere
        // spans depths 100 to 228, and the far plane below lies at 229, one unit beyond.
        node->setPosition(centre - direction * (radius + reach));
        // The three axes must form a right-handed basis. The third is the reversed light direction
        // because the camera looks along its local negative Z.
        node->setOrientation(Ogre::Quaternion(right, across, -direction));
        // A custom view or projection matrix left on the camera would override the node's
        // placement and the orthographic window set here.
        shadowCamera->setCustomViewMatrix(false);
        shadowCamera->setCustomProjectionMatrix(false);
        shadowCamera->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
        shadowCamera->setOrthoWindow(2.0f * radius, 2.0f * radius);
        shadowCamera->setNearClipDistance(1.0f);
        shadowCamera->setFarClipDistance(2.0f * radius + reach + 1.0f);
        shadowCamera->setAspectRatio(1.0f);
    }
};

// A pass's shading: what the host's physically based material gave it, or
// what its OGRE script says (specular colour as F0, shininess as roughness).
SurfaceShading shadingOf(const Ogre::Pass* pass)
{
    // Shading set through setSurfaceShading replaces the script's values as a whole; the two are
    // never mixed. The pointer form of any_cast gives null for another type, so nothing but a
    // SurfaceShading may be stored under this key.
    const Ogre::Any& any = pass->getUserObjectBindings().getUserAny(kShadingKey);
    if (any.has_value())
        return *Ogre::any_cast<SurfaceShading>(&any);
    SurfaceShading shading;
    shading.metalness = -1.0f;
    const Ogre::ColourValue specular = pass->getSpecular();
    shading.specular = Ogre::Vector3(specular.r, specular.g, specular.b);
    // The usual Blinn-Phong exponent to GGX roughness correspondence.
    const float shininess = pass->getShininess();
    // A shininess of 30 gives sqrt(2 / 32) = 0.25. Zero would come out as 1 by the formula too;
    // the test matters for negative values, where the divisor could reach zero or the root could
    // be taken of a negative number.
    shading.roughness = shininess > 0.0f ? std::sqrt(2.0f / (shininess + 2.0f)) : 1.0f;
    return shading;
}

// The shading of one pass. preAddToRenderState comes first and decides what the pass needs.
// resolveParameters, resolveDependencies and addFunctionInvocations then build the programs from
// those decisions, and updateGpuProgramsParams feeds the uniforms while drawing. The `lit_`,
// `shadows_` and `instanced_` flags must lead to the same branches in all of them, because
// parameters skipped in one method stay null in the next.
class Lighting : public rt::SubRenderState {
public:
    explicit Lighting(const LightingState& state) : state_(state) {}
    static Ogre::String Type;
    const Ogre::String& getType() const override { return Type; }
    // Takes the place of the generator's own lighting stage.
    int getExecutionOrder() const override { return rt::FFP_LIGHTING; }
    // Carries over only the flag that belongs to the scheme. Everything else is worked out for
    // each pass by preAddToRenderState and resolveParameters. The cast relies on `other` being a
    // Lighting too.
    void copyFrom(const rt::SubRenderState& other) override
    {
        instanced_ = static_cast<const Lighting&>(other).instanced_;
    }
    // The variant of the instanced scheme: world matrices from instance data.
    void setInstanced(bool instanced) { instanced_ = instanced; }

    bool preAddToRenderState(const rt::RenderState*, Ogre::Pass* source, Ogre::Pass* target) override
    {
        // Kept because updateGpuProgramsParams reads the diffuse and self-illumination colours
        // from the pass each time, so changes to them show without new programs. Roughness,
        // metalness and specular are copied below instead.
        source_ = source;
        lit_ = source->getLightingEnabled();
        // Unlit passes stay in the render state, since this stage also writes their colour.
        // Leaving here keeps `shadows_` false and the map units at -1, so no texture units are
        // added.
        if (!lit_)
            return true;
        // Fixed with the generated programs, like the maps below: kept for
        // every draw.
        const SurfaceShading shading = shadingOf(source);
        specularValue_ = shading.specular;
        surfaceValue_ = Ogre::Vector4(shading.roughness, shading.metalness, shading.normalStrength, 0.0f);
        // The two parents are the technique and then the material, which holds the receive flag.
        // The stage's shadow flag is sampled at this moment only, so a pass prepared before
        // enableSunShadows stays unshadowed until its programs are generated again.
        shadows_ = state_.shadows && source->getParent()->getParent()->getReceiveShadows();
        if (shadows_) {
            for (size_t i = 0; i < kSplits; ++i) {
                // The renderer binds its shadow textures to shadow-content units in order, so the
                // unit made for index i receives split i. The border setting makes lookups outside
                // a map read white, not a repeated texel, and without filtering neighbouring
                // depths are not blended before they are compared.
                Ogre::TextureUnitState* unit = target->createTextureUnitState();
                unit->setContentType(Ogre::TextureUnitState::CONTENT_SHADOW);
                unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
                unit->setTextureBorderColour(Ogre::ColourValue::White);
                unit->setTextureFiltering(Ogre::TFO_NONE);
                // Units already on the target come first, so the index is read back after each
                // addition. With one texture there already, the shadow maps take units 1 to 3 and
                // a normal map takes unit 4.
                shadowUnits_[i] = target->getNumTextureUnitStates() - 1;
            }
        }
        // Returns the new unit's index, or -1 for an empty name, which later means no sampler and
        // no shader call for that map.
        auto addMap = [target](const Ogre::String& name) {
            if (name.empty())
                return -1;
            target->createTextureUnitState(name);
            return int(target->getNumTextureUnitStates()) - 1;
        };
        normalUnit_ = addMap(shading.normalMap);
        roughnessUnit_ = addMap(shading.roughnessMap);
        metalnessUnit_ = addMap(shading.metalnessMap);
        return true;
    }

    void updateGpuProgramsParams(Ogre::Renderable*, const Ogre::Pass*, const Ogre::AutoParamDataSource* source,
                                 const Ogre::LightList*) override
    {
        // Set before the test for lighting because it is the one uniform here that an unlit pass
        // has; the others are null for it.
        base_->setGpuParameter(source_->getDiffuse());
        if (!lit_)
            return;
        const Ogre::ColourValue emissive = source_->getSelfIllumination();
        emissive_->setGpuParameter(Ogre::Vector3(emissive.r, emissive.g, emissive.b));
        specular_->setGpuParameter(specularValue_);
        surface_->setGpuParameter(surfaceValue_);
        hemisphereUpper_->setGpuParameter(state_.upper);
        hemisphereLower_->setGpuParameter(state_.lower);
        // Only the rotational part of the view matrix is used, so the camera's position has no
        // effect on the direction. It is never of zero length, because setHemisphereAmbient
        // substitutes straight up for a zero vector.
        const Ogre::Vector3 direction = (source->getViewMatrix().linear() * state_.direction).normalisedCopy();
        hemisphereDirection_->setGpuParameter(Ogre::Vector4(direction.x, direction.y, direction.z, 0.0f));
        if (shadows_)
            splitPoints_->setGpuParameter(state_.splitPoints);
    }

protected:
    bool resolveParameters(rt::ProgramSet* programs) override
    {
        rt::Program* vs = programs->getCpuProgram(Ogre::GPT_VERTEX_PROGRAM);
        rt::Program* ps = programs->getCpuProgram(Ogre::GPT_FRAGMENT_PROGRAM);
        rt::Function* vsMain = vs->getMain();
        rt::Function* psMain = ps->getMain();

        base_ = ps->resolveParameter(Ogre::GCT_FLOAT4, "morvoBaseColour");
        // Looks first for an interpolated colour and then for a local one. If neither exists the
        // pointer stays null, and addFunctionInvocations passes opaque white.
        psVertexColour_ = psMain->getInputParameter(rt::Parameter::SPC_COLOR_DIFFUSE);
        if (!psVertexColour_)
            psVertexColour_ = psMain->getLocalParameter(rt::Parameter::SPC_COLOR_DIFFUSE);
        psOut_ = psMain->resolveOutputParameter(rt::Parameter::SPC_COLOR_DIFFUSE);
        vsPosition_ = vsMain->resolveInputParameter(rt::Parameter::SPC_POSITION_OBJECT_SPACE, Ogre::GCT_FLOAT4);
        if (instanced_) {
            // The renderer's world matrix is the identity for a batch; the
            // instance's own is built in the shader, and the projected
            // position written again from it.
            for (int row = 0; row < 3; ++row)
                vsInstanceRows_[row] = vsMain->resolveInputParameter(
                    rt::Parameter::Content(rt::Parameter::SPC_TEXTURE_COORDINATE0 + kInstanceRowSet + row),
                    Ogre::GCT_FLOAT4);
            view_ = vs->resolveParameter(Ogre::GpuProgramParameters::ACT_VIEW_MATRIX);
            projection_ = vs->resolveParameter(Ogre::GpuProgramParameters::ACT_PROJECTION_MATRIX);
            vsClipPosition_ =
                vsMain->resolveOutputParameter(rt::Parameter::SPC_POSITION_PROJECTIVE_SPACE, Ogre::GCT_FLOAT4);
            instanceWorld_ = vsMain->resolveLocalParameter(Ogre::GCT_FLOAT4, "lMorvoWorldPosition");
        }
        if (!lit_)
            return true;

        vsNormal_ = vsMain->resolveInputParameter(rt::Parameter::SPC_NORMAL_OBJECT_SPACE, Ogre::GCT_FLOAT3);
        // An instanced batch gets its world transform from the instance rows, so these matrices
        // would be wrong for it. The inverse transpose keeps normals perpendicular to the surface
        // under uneven scaling.
        if (!instanced_) {
            worldView_ = vs->resolveParameter(Ogre::GpuProgramParameters::ACT_WORLDVIEW_MATRIX);
            normalMatrix_ = vs->resolveParameter(Ogre::GpuProgramParameters::ACT_INVERSE_TRANSPOSE_WORLDVIEW_MATRIX);
        }
        vsViewPosition_ = vsMain->resolveOutputParameter(rt::Parameter::SPC_POSITION_VIEW_SPACE, Ogre::GCT_FLOAT3);
        vsViewNormal_ = vsMain->resolveOutputParameter(rt::Parameter::SPC_NORMAL_VIEW_SPACE, Ogre::GCT_FLOAT3);
        // Resolved from the vertex outputs themselves, which ties each fragment input to the
        // matching interpolator.
        psViewPosition_ = psMain->resolveInputParameter(vsViewPosition_);
        psViewNormal_ = psMain->resolveInputParameter(vsViewNormal_);

        if (shadows_) {
            // The maps are looked up from the fragment's own world position
            // (offset along its normal there), not from positions the
            // vertex shader projected.
            for (size_t i = 0; i < kSplits; ++i) {
                // The index selects the matrix of the i-th shadow texture and has to match the
                // order in which preAddToRenderState added the units.
                textureViewProj_[i] = ps->resolveParameter(Ogre::GpuProgramParameters::ACT_TEXTURE_VIEWPROJ_MATRIX, i);
                shadowMap_[i] =
                    ps->resolveParameter(Ogre::GCT_SAMPLER2D, shadowUnits_[i], Ogre::GPV_GLOBAL, "morvoShadowMap");
            }
            // Positions arrive in view space, while the shadow matrices expect world space.
            inverseView_ = ps->resolveParameter(Ogre::GpuProgramParameters::ACT_INVERSE_VIEW_MATRIX);
            splitPoints_ = ps->resolveParameter(Ogre::GCT_FLOAT4, "morvoSplitPoints");
        }
        // Normal, roughness and metalness maps share texture coordinate set 0. Without any of them
        // the coordinates are not requested, so a mesh that has none still works with this stage.
        if (normalUnit_ >= 0 || roughnessUnit_ >= 0 || metalnessUnit_ >= 0) {
            vsUv_ = vsMain->resolveInputParameter(rt::Parameter::SPC_TEXTURE_COORDINATE0, Ogre::GCT_FLOAT2);
            vsUvOut_ = vsMain->resolveOutputParameter(rt::Parameter::SPC_TEXTURE_COORDINATE0, Ogre::GCT_FLOAT2);
            psUv_ = psMain->resolveInputParameter(vsUvOut_);
        }
        // A null result for a missing map is what addFunctionInvocations tests before it emits the
        // sampling call.
        auto map = [ps](int unit, const char* name) {
            return unit < 0 ? rt::UniformParameterPtr()
                            : ps->resolveParameter(Ogre::GCT_SAMPLER2D, unit, Ogre::GPV_GLOBAL, name);
        };
        normalMap_ = map(normalUnit_, "morvoNormalMap");
        roughnessMap_ = map(roughnessUnit_, "morvoRoughnessMap");
        metalnessMap_ = map(metalnessUnit_, "morvoMetalnessMap");

        emissive_ = ps->resolveParameter(Ogre::GCT_FLOAT3, "morvoEmissive");
        targetFlipping_ = ps->resolveParameter(Ogre::GpuProgramParameters::ACT_RENDER_TARGET_FLIPPING);
        specular_ = ps->resolveParameter(Ogre::GCT_FLOAT3, "morvoSpecular");
        surface_ = ps->resolveParameter(Ogre::GCT_FLOAT4, "morvoSurface");
        // Index 0 is the first light the renderer lists for the object; this stage treats it as
        // the sun and passes no other light to the shader.
        sunDirection_ = ps->resolveParameter(Ogre::GpuProgramParameters::ACT_LIGHT_DIRECTION_VIEW_SPACE, 0);
        sunColour_ = ps->resolveParameter(Ogre::GpuProgramParameters::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED, 0);
        hemisphereUpper_ = ps->resolveParameter(Ogre::GCT_FLOAT4, "morvoHemisphereUpper");
        hemisphereLower_ = ps->resolveParameter(Ogre::GCT_FLOAT4, "morvoHemisphereLower");
        hemisphereDirection_ = ps->resolveParameter(Ogre::GCT_FLOAT4, "morvoHemisphereDirection");

        normal_ = psMain->resolveLocalParameter(Ogre::GCT_FLOAT3, "lMorvoNormal");
        roughness_ = psMain->resolveLocalParameter(Ogre::GCT_FLOAT1, "lMorvoRoughness");
        metalness_ = psMain->resolveLocalParameter(Ogre::GCT_FLOAT1, "lMorvoMetalness");
        shadow_ = psMain->resolveLocalParameter(Ogre::GCT_FLOAT1, "lMorvoShadow");
        specularLight_ = psMain->resolveLocalParameter(Ogre::GCT_FLOAT3, "lMorvoSpecularLight");
        return true;
    }

    // The shader functions called by name below live in these libraries, and the generated
    // programs include them only when they are declared here.
    bool resolveDependencies(rt::ProgramSet* programs) override
    {
        programs->getCpuProgram(Ogre::GPT_VERTEX_PROGRAM)->addDependency(kVertexLibrary);
        programs->getCpuProgram(Ogre::GPT_FRAGMENT_PROGRAM)->addDependency(kFragmentLibrary);
        return true;
    }

    // Calls within a stage run in the order they are added, so the order here is the order in the
    // shader. Stages follow their numbers, whatever the order of the code.
    bool addFunctionInvocations(rt::ProgramSet* programs) override
    {
        rt::Function* vsMain = programs->getCpuProgram(Ogre::GPT_VERTEX_PROGRAM)->getMain();
        rt::Function* psMain = programs->getCpuProgram(Ogre::GPT_FRAGMENT_PROGRAM)->getMain();
        // After the colour stage has written the vertex colour to the output,
        // before the textures modulate it.
        auto ps = psMain->getStage(rt::FFP_PS_COLOUR_BEGIN + 2);
        const In vertexColour = psVertexColour_ ? In(psVertexColour_) : In(Ogre::Vector4(1.0f));
        auto vs = vsMain->getStage(rt::FFP_VS_LIGHTING);
        // The vertex lighting stage runs after the transform stage, so this replaces the projected
        // position computed there with the batch's identity matrix. Unlit passes leave the method
        // just below and would otherwise draw every instance in the same place.
        if (instanced_ && !lit_)
            vs.callFunction("MORVO_InstancePosition",
                            {In(vsInstanceRows_[0]), In(vsInstanceRows_[1]), In(vsInstanceRows_[2]), In(view_),
                             In(projection_), In(vsPosition_), Out(instanceWorld_), Out(vsClipPosition_)});
        if (!lit_) {
            ps.callFunction("MORVO_Unlit", {In(base_), vertexColour, Out(psOut_)});
            return true;
        }

        if (instanced_)
            vs.callFunction("MORVO_InstanceTransform",
                            {In(vsInstanceRows_[0]), In(vsInstanceRows_[1]), In(vsInstanceRows_[2]), In(view_),
                             In(projection_), In(vsPosition_), In(vsNormal_), Out(instanceWorld_), Out(vsViewPosition_),
                             Out(vsViewNormal_), Out(vsClipPosition_)});
        else
            vs.callFunction("MORVO_TransformVertex", {In(worldView_), In(normalMatrix_), In(vsPosition_), In(vsNormal_),
                                                      Out(vsViewPosition_), Out(vsViewNormal_)});
        if (vsUv_)
            vs.callFunction("MORVO_PassTexCoord", {In(vsUv_), Out(vsUvOut_)});

        if (shadows_) {
            ps.callFunction("MORVO_ShadowFactor", {In(psViewPosition_), In(psViewNormal_), In(sunDirection_),
                                                   In(splitPoints_), In(inverseView_), In(textureViewProj_[0]),
                                                   In(textureViewProj_[1]), In(textureViewProj_[2]), In(shadowMap_[0]),
                                                   In(shadowMap_[1]), In(shadowMap_[2]), Out(shadow_)});
        } else {
            // MORVO_Lighting always takes a shadow factor, so a pass without shadows gets a
            // constant 1.
            ps.assign(In(1.0f), Out(shadow_));
        }

        // Has to come before the map calls, which take roughness and metalness as in-out values
        // and start from what is unpacked here.
        ps.callFunction("MORVO_Unpack", {In(surface_), Out(roughness_), Out(metalness_)});
        ps.assign(In(psViewNormal_), Out(normal_));
        // Applied to the local copy before the normal map, so the map's detail is built on the
        // normal already adjusted for the render target.
        ps.callFunction("MORVO_TargetFlipping", {In(targetFlipping_), InOut(normal_)});
        if (normalMap_)
            ps.callFunction("MORVO_SampleNormalMap",
                            {In(normalMap_), In(psUv_), In(psViewPosition_), In(surface_).z(), InOut(normal_)});
        if (roughnessMap_)
            ps.callFunction("MORVO_SampleScalarMap", {In(roughnessMap_), In(psUv_), InOut(roughness_)});
        if (metalnessMap_)
            ps.callFunction("MORVO_SampleScalarMap", {In(metalnessMap_), In(psUv_), InOut(metalness_)});

        // Writes two results: the output colour, which the texture stages then modulate, and a
        // separate specular term that they must not touch.
        ps.callFunction("MORVO_Lighting",
                        {In(psViewPosition_), In(normal_), In(base_), vertexColour, In(specular_), In(roughness_),
                         In(metalness_), In(sunDirection_), In(sunColour_), In(hemisphereUpper_), In(hemisphereLower_),
                         In(hemisphereDirection_), In(shadow_), Out(psOut_), Out(specularLight_)});
        // Runs after the texture stages have finished, so highlights and emissive light are added
        // without being tinted by the textures.
        psMain->getStage(rt::FFP_PS_COLOUR_END + 1)
            .callFunction("MORVO_AddLight", {In(specularLight_), In(emissive_), InOut(psOut_)});
        return true;
    }

private:
    Ogre::Pass* source_ = nullptr;
    Ogre::Vector3 specularValue_{0.04f, 0.04f, 0.04f};
    // Packed as roughness, metalness and normal strength, with the last component unused.
    // MORVO_SampleNormalMap reads the strength from z.
    Ogre::Vector4 surfaceValue_{1.0f, 0.0f, 1.0f, 0.0f};
    bool lit_ = true;
    bool shadows_ = false;
    bool instanced_ = false;
    // Meaningful only while `shadows_` is true.
    std::array<int, kSplits> shadowUnits_{};
    int normalUnit_ = -1, roughnessUnit_ = -1, metalnessUnit_ = -1;

    rt::ParameterPtr vsPosition_, vsNormal_, vsViewPosition_, vsViewNormal_, vsUv_, vsUvOut_;
    rt::ParameterPtr psViewPosition_, psViewNormal_, psUv_, psVertexColour_, psOut_;
    rt::ParameterPtr normal_, roughness_, metalness_, shadow_, specularLight_;
    rt::UniformParameterPtr worldView_, normalMatrix_;
    std::array<rt::ParameterPtr, 3> vsInstanceRows_;
    rt::ParameterPtr vsClipPosition_, instanceWorld_;
    rt::UniformParameterPtr view_, projection_;
    std::array<rt::UniformParameterPtr, kSplits> textureViewProj_, shadowMap_;
    rt::UniformParameterPtr inverseView_, splitPoints_, normalMap_, roughnessMap_, metalnessMap_;
    rt::UniformParameterPtr base_, emissive_, specular_, surface_, sunDirection_, sunColour_;
    rt::UniformParameterPtr hemisphereUpper_, hemisphereLower_, hemisphereDirection_, targetFlipping_;
    // Refers to the LightingStage's own member, so the stage's state must outlive every instance.
    const LightingState& state_;
};

Ogre::String Lighting::Type = "MorvoLighting";

}  // namespace

// Every instance reads the state of the stage that registered the factory.
class LightingStage::Factory : public rt::SubRenderStateFactory {
public:
    explicit Factory(const LightingState& state) : state_(state) {}
    const Ogre::String& getType() const override { return Lighting::Type; }

protected:
    rt::SubRenderState* createInstanceImpl() override { return OGRE_NEW Lighting(state_); }

private:
    const LightingState& state_;
};

// Call this before the pass's programs are generated. The values are copied at that point, so a
// later call shows only after the programs are generated again.
void setSurfaceShading(Ogre::Pass* pass, const SurfaceShading& shading)
{
    pass->getUserObjectBindings().setUserAny(kShadingKey, Ogre::Any(shading));
}

// The shader generator must already exist. The factory is registered first because
// createSubRenderState finds it by its type name. The instanced flag is set on the template, and
// copyFrom hands it to the instances made from it.
LightingStage::LightingStage() : factory_(std::make_unique<Factory>(state_))
{
    auto* generator = rt::ShaderGenerator::getSingletonPtr();
    generator->addSubRenderStateFactory(factory_.get());
    rt::RenderState* renderState = generator->getRenderState(rt::ShaderGenerator::DEFAULT_SCHEME_NAME);
    renderState->addTemplateSubRenderState(generator->createSubRenderState(Lighting::Type));
    generator->createScheme(kInstancedScheme);
    auto* instanced = static_cast<Lighting*>(generator->createSubRenderState(Lighting::Type));
    instanced->setInstanced(true);
    generator->getRenderState(kInstancedScheme)->addTemplateSubRenderState(instanced);
}

const Ogre::String& instancedScheme() { return kInstancedScheme; }

// Returns a null pointer if the material's script has not been loaded.
Ogre::MaterialPtr instancedShadowCaster()
{
    return Ogre::MaterialManager::getSingleton().getByName(kInstancedCasterMaterial, Ogre::RGN_AUTODETECT);
}

// The scene manager must still be alive, as the nodes go back to its root. If sun shadows were
// never enabled the list is empty and the root is not touched.
LightingStage::~LightingStage()
{
    // After the generator, which destroyed every instance through the factory.
    factory_.reset();
    // The scene manager destroys its shadow cameras' nodes as children of
    // the root node.
    for (Ogre::SceneNode* node : state_.cameraNodes)
        state_.root->addChild(node);
}

// Set the scene's shadow far distance before calling: the split points are computed from it once,
// here. The caster material must be loaded by then as well.
void LightingStage::enableSunShadows(Ogre::SceneManager* sceneManager)
{
    sceneManager->setShadowTechnique(Ogre::SHADOWTYPE_TEXTURE_ADDITIVE_INTEGRATED);
    sceneManager->setShadowTextureCountPerLightType(Ogre::Light::LT_DIRECTIONAL, kSplits);
    sceneManager->setShadowTextureSettings(kMapSize, kSplits, Ogre::PF_FLOAT32_R);
    sceneManager->setShadowTextureSelfShadow(true);
    sceneManager->setShadowTextureCasterMaterial(
        Ogre::MaterialManager::getSingleton().getByName(kCasterMaterial, Ogre::RGN_AUTODETECT));

    auto splits = std::make_shared<Cascades>();
    // Blends logarithmic with even spacing. Between 0.5 and a far distance of 62.5, logarithmic
    // splits would fall at 2.5 and 12.5 and even ones at about 21.2 and 41.8; the result lies in
    // between.
    splits->calculateSplitPoints(kSplits, 0.5f, sceneManager->getShadowFarDistance());
    sceneManager->setShadowCameraSetup(splits);
    const Ogre::PSSMShadowCameraSetup::SplitPointList& points = splits->getSplitPoints();
    state_.splitPoints = Ogre::Vector4(0.0f);
    // Stores the far end of each split. Of four points the first, the near distance, is skipped
    // and the other three fill x, y and z, while w stays zero.
    for (size_t i = 0; i < kSplits && i + 1 < points.size(); ++i)
        state_.splitPoints[i] = points[i + 1];
    state_.shadows = true;

    // The shadow cameras' nodes are the renderer's, not the host's: made now
    // and kept out of the scene tree the host walks until the stage goes. A
    // node without a parent still brings its derived transform up to date
    // when it is read.
    state_.root = sceneManager->getRootSceneNode();
    for (size_t i = 0; i < kSplits; ++i) {
        // Asking for a shadow texture makes the renderer create the textures and their cameras if
        // needed, so this has to follow the settings above.
        Ogre::RenderTarget* target = sceneManager->getShadowTexture(i)->getBuffer()->getRenderTarget();
        Ogre::SceneNode* node = target->getViewport(0)->getCamera()->getParentSceneNode();
        // Only nodes directly under the root are detached and remembered, so the destructor puts
        // back exactly what was taken out.
        if (node && node->getParent() == state_.root) {
            state_.root->removeChild(node);
            state_.cameraNodes.push_back(node);
        }
    }
}

// The scene manager holds a single ambient colour, so it receives the upper one; both colours
// reach the shaders through the shared state. The direction is kept in world space and turned into
// view space at each update. A zero vector becomes straight up, and (0, 2, 0) becomes (0, 1, 0).
void LightingStage::setHemisphereAmbient(Ogre::SceneManager* sceneManager, const Ogre::ColourValue& upper,
                                         const Ogre::ColourValue& lower, const Ogre::Vector3& direction)
{
    sceneManager->setAmbientLight(upper);
    state_.upper = upper;
    state_.lower = lower;
    state_.direction = direction.isZeroLength() ? Ogre::Vector3::UNIT_Y : direction.normalisedCopy();
}

}  // namespace morvo::ogre1
