// The picture under the sun that Engine_Run sets up, read back from the
// window: shadows, hemisphere ambient light, the physically based response.
#include "platform/ogre1/lighting.h"
#include "scene_kit.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace morvo_test;

namespace {

// The lit white material an OGRE script gets by default (no specular).
Ogre::MaterialPtr whiteMaterial()
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr material = materials.getByName("lighting/white", Ogre::RGN_DEFAULT);
    if (!material)
        material = materials.create("lighting/white", Ogre::RGN_DEFAULT);
    return material;
}

MorvoMovableObject* movable(MorvoItem* item)
{
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(item)));
}

class LightingTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = core().sceneManager();
    }

    // A prefab (plane 100 x 100 in x-y, cube 100, sphere radius 50) scaled
    // by `scale` at `position`, drawn with `material`.
    Ogre::Entity* prefab(Ogre::SceneManager::PrefabType type, const Ogre::Vector3& position, float scale,
                         const Ogre::String& material = "lighting/white")
    {
        whiteMaterial();
        Ogre::Entity* entity = scene->createEntity(type);
        entity->setMaterialName(material);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(position);
        node->setScale(Ogre::Vector3(scale));
        if (type == Ogre::SceneManager::PT_PLANE)
            node->pitch(Ogre::Degree(-90));
        node->attachObject(entity);
        return entity;
    }
    Ogre::Camera* camera(const Ogre::Vector3& position, const Ogre::Vector3& target, bool editor = false)
    {
        Ogre::Camera* made = morvo::unwrap(makeCamera(engine, position, target));
        if (editor) {
            Engine_SetWorkspaceEnabled(Engine_CreateGameWorkspace(engine, morvo::wrap(made)), false);
            Engine_CreateEditorWorkspace(engine, morvo::wrap(made));
        } else
            Engine_CreateGameWorkspace(engine, morvo::wrap(made));
        return made;
    }
    // The window pixel where `world` is drawn by `view`.
    const uint8_t* pixelAt(const Pixels& pixels, Ogre::Camera* view, const Ogre::Vector3& world)
    {
        const Ogre::Vector4 clip =
            view->getProjectionMatrix() * (view->getViewMatrix() * Ogre::Vector4(world.x, world.y, world.z, 1.0f));
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * pixels.width;
        const float y = (0.5f - clip.y / clip.w * 0.5f) * pixels.height;
        EXPECT_TRUE(x >= 0 && y >= 0 && x < pixels.width && y < pixels.height) << world;
        return pixels.at(std::clamp(uint32_t(x), 0u, pixels.width - 1), std::clamp(uint32_t(y), 0u, pixels.height - 1));
    }
    static int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
    static std::string rgb(const uint8_t* p)
    {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    Ogre::SceneManager* scene = nullptr;
};

// The sun travels along (-1, -1, -1): a unit box whose centre is 1.5 above
// the ground throws its shadow around (-1.5, 0, -1.5).
const Ogre::Vector3 kBoxCentre(0.0f, 1.5f, 0.0f);
const Ogre::Vector3 kShadowSpot(-1.5f, 0.0f, -1.5f);
const Ogre::Vector3 kOpenSpot(2.5f, 0.0f, 2.5f);

}  // namespace

class ShadowedView : public LightingTest, public ::testing::WithParamInterface<bool> {};

// In the game view and in the editor view.
TEST_P(ShadowedView, BoxShadowsTheGroundOnlyWhileItCastsShadows)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 0.5f);
    Ogre::Entity* box = prefab(Ogre::SceneManager::PT_CUBE, kBoxCentre, 0.01f);
    Ogre::Camera* view = camera({0.0f, 12.0f, 8.0f}, {0.0f, 0.0f, 0.0f}, GetParam());
    box->addVisibilityFlags(MORVO_SELECTION_VISIBILITY_FLAG);

    runFrames(2);
    Pixels pixels = readWindowPixels(engine);
    const uint8_t* shadowed = pixelAt(pixels, view, kShadowSpot);
    const uint8_t* open = pixelAt(pixels, view, kOpenSpot);
    EXPECT_LT(brightness(shadowed) * 3, brightness(open)) << "shadow " << rgb(shadowed) << " open " << rgb(open);
    // Lambert's albedo / pi under a sun of power 3.14: the open ground
    // (N.L = 0.577) is bright but not saturated.
    EXPECT_LT(open[0], 250) << rgb(open);
    EXPECT_GT(open[0], 150) << rgb(open);

    MovableObject_SetCastShadows(movable(morvo::wrap(box)), false);
    runFrames(2);
    pixels = readWindowPixels(engine);
    shadowed = pixelAt(pixels, view, kShadowSpot);
    open = pixelAt(pixels, view, kOpenSpot);
    EXPECT_LE(std::abs(brightness(shadowed) - brightness(open)), 6) << rgb(shadowed) << " vs " << rgb(open);
}

INSTANTIATE_TEST_SUITE_P(GameAndEditor, ShadowedView, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Editor" : "Game"; });

// Seen from 60 units away the shadow is there; from 150 units, beyond the
// shadow far distance (100), it is not. A narrow view keeps the box large.
TEST_F(LightingTest, NoShadowBeyondTheShadowFarDistance)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 6.0f);
    prefab(Ogre::SceneManager::PT_CUBE, kBoxCentre, 0.01f);
    const Ogre::Vector3 along = Ogre::Vector3(0.0f, 0.47f, 0.88f).normalisedCopy();
    const struct {
        float distance;
        bool shadow;
    } cases[] = {{60.0f, true}, {150.0f, false}};
    for (const auto& c : cases) {
        Ogre::Camera* view = camera(along * c.distance, Ogre::Vector3::ZERO);
        view->setFOVy(Ogre::Degree(6.0f));
        runFrames(2);
        const Pixels pixels = readWindowPixels(engine);
        const int shadowSpot = brightness(pixelAt(pixels, view, kShadowSpot));
        const int open = brightness(pixelAt(pixels, view, kOpenSpot));
        if (c.shadow)
            EXPECT_LT(shadowSpot * 3, open) << c.distance;
        else
            EXPECT_LE(std::abs(shadowSpot - open), 6) << c.distance;
    }
}

// The ambient light is the lower hemisphere colour (warm) where a normal
// points away from the hemisphere direction, the upper one (cool) along it,
// and shadows keep it: the shadowed ground reads the sky's blue.
TEST_F(LightingTest, HemisphereAmbientTintsByNormalAndSurvivesShadow)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 0.5f);
    prefab(Ogre::SceneManager::PT_CUBE, kBoxCentre, 0.01f);
    // A sphere seen from the side the hemisphere direction points away
    // from: its centre faces (-0.5, -0.68, -0.5), unlit by the sun.
    const Ogre::Vector3 sphereCentre(30.0f, 10.0f, 30.0f);
    prefab(Ogre::SceneManager::PT_SPHERE, sphereCentre, 0.02f);
    const Ogre::Vector3 hemisphere = Ogre::Vector3(0.57735f, 0.77735f, 0.57735f).normalisedCopy();

    Ogre::Camera* groundView = camera({0.0f, 12.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    runFrames(2);
    Pixels pixels = readWindowPixels(engine);
    const uint8_t* upper = pixelAt(pixels, groundView, kShadowSpot);
    const std::string upperText = rgb(upper);
    const int upperR = upper[0], upperB = upper[2];

    Ogre::Camera* sphereView = camera(sphereCentre - hemisphere * 6.0f, sphereCentre);
    runFrames(2);
    pixels = readWindowPixels(engine);
    const uint8_t* lower = pixelAt(pixels, sphereView, sphereCentre - hemisphere);

    // Upper (0.3, 0.5, 0.7) x 0.075, lower (0.6, 0.45, 0.3) x 0.04875.
    EXPECT_GT(upperB, upperR * 1.2) << upperText;
    EXPECT_GT(lower[0], lower[2] * 1.3) << rgb(lower);
    EXPECT_GT(upperR, 10) << upperText;
    EXPECT_GT(lower[2], 10) << rgb(lower);
}

namespace {

// A material of `name` shaded as a metallic-roughness surface.
Ogre::MaterialPtr metalMaterial(const Ogre::String& name, float roughness, float metalness)
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr material = materials.getByName(name, Ogre::RGN_DEFAULT);
    if (!material)
        material = materials.create(name, Ogre::RGN_DEFAULT);
    morvo::ogre1::SurfaceShading shading;
    shading.roughness = roughness;
    shading.metalness = metalness;
    morvo::ogre1::setSurfaceShading(material->getTechnique(0)->getPass(0), shading);
    return material;
}

float displayFromLinear(float c)
{
    return 255.0f * (c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f);
}

// The hemisphere that Engine_Run sets up.
const Ogre::Vector3 kHemisphereUpper(0.0225f, 0.0375f, 0.0525f);
const Ogre::Vector3 kHemisphereLower(0.02925f, 0.0219375f, 0.014625f);
const Ogre::Vector3 kHemisphereDirection = Ogre::Vector3(0.577f, 0.777f, 0.577f).normalisedCopy();

}  // namespace

// The shadowed ground (no sun, white, F0 0) shows the hemisphere's diffuse
// part alone: its colour along the normal x albedo / pi.
TEST_F(LightingTest, AmbientDiffuseIsTheHemisphereTimesAlbedoOverPi)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 0.5f);
    prefab(Ogre::SceneManager::PT_CUBE, kBoxCentre, 0.01f);
    Ogre::Camera* view = camera({0.0f, 12.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    runFrames(2);
    const Pixels pixels = readWindowPixels(engine);
    const uint8_t* shadowed = pixelAt(pixels, view, kShadowSpot);

    const float weight = kHemisphereDirection.y * 0.5f + 0.5f;
    const Ogre::Vector3 ambient = kHemisphereLower + (kHemisphereUpper - kHemisphereLower) * weight;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(shadowed[i], displayFromLinear(ambient[i] / Ogre::Math::PI), 2.5f)
            << "channel " << i << " of " << rgb(shadowed);
}

// A smooth white metal takes the hemisphere's colour along the reflected
// view: one face (turned from the sun and across the hemisphere direction,
// so that its normal alone sees an even mix) seen from above reflects the
// warm ground, seen from below the cool sky.
TEST_F(LightingTest, SmoothMetalReflectsTheHemisphereAlongTheReflection)
{
    metalMaterial("lighting/smoothMetal", 0.05f, 1.0f);
    const Ogre::Vector3 normal = Ogre::Vector3(-1.0f, 0.0f, 1.0f).normalisedCopy();
    const Ogre::Vector3 centre(0.0f, 0.0f, 0.0f);
    Ogre::Entity* face = scene->createEntity(Ogre::SceneManager::PT_PLANE);
    face->setMaterialName("lighting/smoothMetal");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(centre);
    node->setScale(Ogre::Vector3(0.05f));
    node->yaw(Ogre::Degree(-45.0f));
    node->attachObject(face);

    const struct {
        const char* name;
        float height;
    } cases[] = {{"from above", 3.0f}, {"from below", -3.0f}};
    int blueOverRed[2] = {};
    for (int i = 0; i < 2; ++i) {
        Ogre::Camera* view = camera(centre + normal * 4.0f + Ogre::Vector3(0.0f, cases[i].height, 0.0f), centre);
        runFrames(2);
        const Pixels pixels = readWindowPixels(engine);
        const uint8_t* p = pixelAt(pixels, view, centre);
        blueOverRed[i] = int(p[2]) - int(p[0]);
        EXPECT_GT(brightness(p), 30) << cases[i].name << ": " << rgb(p);
    }
    EXPECT_LT(blueOverRed[0], 4) << "from above: the ground's warm colour";
    EXPECT_GT(blueOverRed[1] - blueOverRed[0], 10) << "from below: the sky's cool colour";
}

// Roughness is GGX's alpha itself: at the mirror point of the sun on a
// white metal of roughness 0.8, the lobe's peak D = 1 / (pi alpha^2) with
// height-correlated Smith visibility gives this brightness; alpha =
// roughness squared would be far brighter.
TEST_F(LightingTest, RoughnessIsTheDistributionsAlpha)
{
    metalMaterial("lighting/roughMetal", 0.8f, 1.0f);
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 0.5f, "lighting/roughMetal");
    // The sun travels along (-1, -1, -1): its mirror direction off the ground
    // points to (-1, 1, -1).
    const Ogre::Vector3 towards = Ogre::Vector3(-1.0f, 1.0f, -1.0f).normalisedCopy();
    Ogre::Camera* view = camera(towards * 6.0f, Ogre::Vector3::ZERO);
    runFrames(2);
    const Pixels pixels = readWindowPixels(engine);
    const uint8_t* p = pixelAt(pixels, view, Ogre::Vector3::ZERO);

    const float cosine = 1.0f / std::sqrt(3.0f);  // N.L = N.V, N.H = 1
    const auto peak = [&](float alpha) {
        const float a2 = alpha * alpha;
        const float distribution = 1.0f / (Ogre::Math::PI * a2);
        const float lambda = cosine * std::sqrt((cosine - cosine * a2) * cosine + a2);
        const float visibility = 0.5f / (2.0f * lambda);
        return distribution * visibility * 3.14f * cosine;
    };
    // The ground's ambient reflection comes on top: a few levels.
    const float expected = displayFromLinear(peak(0.8f));
    EXPECT_GE(p[0], expected - 3.0f) << rgb(p);
    EXPECT_LE(p[0], expected + 10.0f) << rgb(p);
    EXPECT_LT(p[0] + 15.0f, displayFromLinear(peak(0.64f))) << rgb(p);
}

namespace {

// The world size of a shadow-map texel of the finest split covering `world`
// (0 when none does).
float shadowTexelAt(Ogre::SceneManager* scene, const Ogre::Vector3& world)
{
    for (size_t i = 0; i < 3; ++i) {
        Ogre::Camera* light = scene->getShadowTexture(i)->getBuffer()->getRenderTarget()->getViewport(0)->getCamera();
        const Ogre::Vector4 clip =
            light->getProjectionMatrix() * (light->getViewMatrix() * Ogre::Vector4(world.x, world.y, world.z, 1.0f));
        if (std::fabs(clip.x / clip.w) < 0.98f && std::fabs(clip.y / clip.w) < 0.98f)
            return light->getOrthoWindowWidth() / 1024.0f;
    }
    return 0.0f;
}

// Outside the "Frame Stats" window, whose figures change from frame to frame.
int changedPixels(const Pixels& a, const Pixels& b)
{
    int changed = 0;
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x) {
            if (morvo_test::onFrameStats(x, y))
                continue;
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return changed;
}

}  // namespace

// A unit box standing on the ground, seen from 45 degrees above on its side
// turned from the sun: its shadow begins at its base. Walking out from the
// base across the ground, the first point darker than halfway between the
// shadow and the open ground lies within about a shadow texel (and a pixel)
// of the base, at every split.
TEST_F(LightingTest, ContactShadowsTouchTheirCaster)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 2.0f);
    prefab(Ogre::SceneManager::PT_CUBE, Ogre::Vector3(0.0f, 0.5f, 0.0f), 0.01f);
    const Ogre::Vector3 base(-0.5f, 0.0f, 0.0f);  // the foot of the face turned from the sun
    const Ogre::Vector3 outwards(-1.0f, 0.0f, 0.0f);
    for (const float distance : {3.0f, 10.0f, 30.0f}) {
        Ogre::Camera* view = camera(base + Ogre::Vector3(-distance * 0.7071f, distance * 0.7071f, 0.0f), base);
        view->setFOVy(Ogre::Degree(distance > 5.0f ? 8.0f : 30.0f));
        runFrames(2);
        const Pixels pixels = readWindowPixels(engine);
        const float texel = shadowTexelAt(scene, base);
        ASSERT_GT(texel, 0.0f) << distance;
        // One pixel on the ground, seen at 45 degrees.
        const float pixel = 2.0f * distance * std::tan(view->getFOVy().valueRadians() / 2.0f) / pixels.height * 1.4142f;
        const int shadow = brightness(pixelAt(pixels, view, base + outwards * 0.3f));
        const int open = brightness(pixelAt(pixels, view, base + Ogre::Vector3(-0.3f, 0.0f, 0.5f)));
        ASSERT_GT(open, shadow * 3) << distance;
        float gap = -1.0f;
        for (float d = pixel * 1.5f; d < 0.3f; d += pixel * 0.25f)
            if (brightness(pixelAt(pixels, view, base + outwards * d)) * 2 < shadow + open) {
                gap = d - pixel;
                break;
            }
        ASSERT_GE(gap, -pixel) << distance << ": no shadow beside the base";
        RecordProperty("gap_texels_at_" + std::to_string(int(distance)), std::to_string(gap / texel));
        EXPECT_LE(gap, 1.5f * texel + pixel)
            << "from " << distance << ": lit gap " << gap << ", texel " << texel << ", pixel " << pixel;
        if (HasFailure())
            savePixels(pixels, ::testing::TempDir() + "contact.png");
    }
}

// A thin slab lit at a grazing angle (N.L 0.17 on its top) shows no acne:
// its top reads the same whether the slab casts shadows or not.
TEST_F(LightingTest, GrazingLightLeavesNoAcne)
{
    const Ogre::Vector3 l = Ogre::Vector3(1.0f, 1.0f, 1.0f).normalisedCopy();
    const Ogre::Vector3 m = Ogre::Vector3(-1.0f, 2.0f, -1.0f).normalisedCopy();
    const Ogre::Vector3 normal = (l * 0.17f + m * std::sqrt(1.0f - 0.17f * 0.17f)).normalisedCopy();
    const Ogre::Vector3 centre(0.0f, 1.0f, 0.0f);
    Ogre::Entity* slab = scene->createEntity(Ogre::SceneManager::PT_CUBE);
    whiteMaterial();
    slab->setMaterialName("lighting/white");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(centre);
    node->setScale(Ogre::Vector3(0.04f, 0.002f, 0.04f));
    node->setOrientation(Ogre::Vector3::UNIT_Y.getRotationTo(normal));
    node->attachObject(slab);
    const Ogre::Vector3 top = centre + normal * 0.1f;
    for (const float distance : {3.0f, 12.0f}) {
        Ogre::Camera* view = camera(top + normal * distance, top);
        view->setFOVy(Ogre::Degree(distance > 5.0f ? 12.0f : 45.0f));
        Pixels frames[2];
        for (int casts = 0; casts < 2; ++casts) {
            MovableObject_SetCastShadows(movable(morvo::wrap(slab)), casts == 1);
            runFrames(2);
            frames[casts] = readWindowPixels(engine);
        }
        // The middle of the window: the slab's top (4 x 4 units).
        int worst = 0;
        for (uint32_t y = frames[0].height / 4; y < frames[0].height * 3 / 4; ++y)
            for (uint32_t x = frames[0].width / 4; x < frames[0].width * 3 / 4; ++x)
                worst = std::max(worst, std::abs(brightness(frames[0].at(x, y)) - brightness(frames[1].at(x, y))));
        RecordProperty("worst_at_" + std::to_string(int(distance)), worst);
        EXPECT_LE(worst, 6) << "from " << distance;
        EXPECT_GT(brightness(frames[1].at(frames[1].width / 2, frames[1].height / 2)), 3 * 40) << "the top is not lit";
        if (HasFailure())
            savePixels(frames[1], ::testing::TempDir() + "acne.png");
    }
}

// A roof's shadow edge on the ground, 50 units away (the last split, the
// coarsest texels), at an angle to the map's texels: where it crosses halfway
// between shadow and open ground, measured across the edge at many points
// along it, stays on a straight line (nearest-texel taps step by a texel and
// more), and the soft edge is two to three texels wide everywhere.
TEST_F(LightingTest, FarShadowEdgeIsStraightAndSoft)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 4.0f);
    // A 20 x 20 roof 3 above the ground (0.1 thick), turned 20 degrees: its
    // shadow is the same square moved 2.95 towards -x and -z.
    Ogre::Entity* roof = prefab(Ogre::SceneManager::PT_CUBE, Ogre::Vector3(0.0f, 3.0f, 0.0f), 1.0f);
    Ogre::SceneNode* node = roof->getParentSceneNode();
    node->setScale(Ogre::Vector3(0.2f, 0.001f, 0.2f));
    node->yaw(Ogre::Degree(20.0f));
    const Ogre::Quaternion turn(Ogre::Degree(20.0f), Ogre::Vector3::UNIT_Y);
    // The shadow of the roof's +x edge: a line on the ground through
    // `onEdge` along `along`, `across` pointing out of the shadow.
    const Ogre::Vector3 across = turn * Ogre::Vector3::UNIT_X;
    const Ogre::Vector3 along = turn * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 onEdge = across * 10.0f + Ogre::Vector3(-2.95f, 0.0f, -2.95f);
    // From the open side, clear of the roof.
    Ogre::Camera* view = camera(onEdge + across * 40.0f + Ogre::Vector3(0.0f, 30.0f, 0.0f), onEdge);
    view->setFOVy(Ogre::Degree(4.0f));
    runFrames(2);
    const Pixels pixels = readWindowPixels(engine);
    const float texel = shadowTexelAt(scene, onEdge);
    ASSERT_GT(texel, 0.05f) << "not the coarse split";

    const int shadow = brightness(pixelAt(pixels, view, onEdge - across * 1.0f));
    const int open = brightness(pixelAt(pixels, view, onEdge + across * 1.0f));
    ASSERT_GT(open, shadow * 2);
    // Brightness across the edge, a twentieth of a texel at a time.
    const float step = texel / 20.0f;
    float lowest = 1e9f, highest = -1e9f, widest = 0.0f, narrowest = 1e9f;
    for (float s = -1.2f; s <= 1.2f; s += 0.05f) {
        float half = NAN, low = NAN, high = NAN;
        for (float t = -6.0f * texel; t <= 6.0f * texel; t += step) {
            const int b = brightness(pixelAt(pixels, view, onEdge + along * s + across * t));
            const float level = float(b - shadow) / float(open - shadow);
            if (std::isnan(low) && level > 0.1f)
                low = t;
            if (std::isnan(half) && level > 0.5f)
                half = t;
            if (std::isnan(high) && level > 0.9f)
                high = t;
        }
        ASSERT_FALSE(std::isnan(half) || std::isnan(low) || std::isnan(high)) << "no edge at " << s;
        lowest = std::min(lowest, half);
        highest = std::max(highest, half);
        widest = std::max(widest, high - low);
        narrowest = std::min(narrowest, high - low);
    }
    RecordProperty("wander_texels", std::to_string((highest - lowest) / texel));
    RecordProperty("width_texels", std::to_string(narrowest / texel) + ".." + std::to_string(widest / texel));
    EXPECT_LE(highest - lowest, 0.75f * texel) << "the edge wanders by " << (highest - lowest) / texel << " texels";
    EXPECT_LE(widest - narrowest, texel) << "the soft edge's width varies by " << (widest - narrowest) / texel
                                         << " texels";
    EXPECT_LE(widest, 4.0f * texel) << widest / texel << " texels";
    EXPECT_GE(narrowest, 0.5f * texel) << narrowest / texel << " texels";
    if (HasFailure())
        savePixels(pixels, ::testing::TempDir() + "far_edge.png");
}

// Moving the camera by 2 mm changes hardly any more pixels with shadows than
// without: the cascades move in whole texels, so shadow edges stand still.
// A pixel counts as changed by a tenth of the shadow's contrast (a soft edge
// seen from 2 mm further changes by less; a crawling one by far more).
TEST_F(LightingTest, ShadowEdgesStandStillWhileTheCameraMoves)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3::ZERO, 1.0f);
    std::vector<Ogre::Entity*> boxes;
    for (int i = 0; i < 5; ++i) {
        Ogre::Entity* box = prefab(Ogre::SceneManager::PT_CUBE,
                                   Ogre::Vector3(-6.0f + 3.0f * i, 0.5f + 0.3f * i, -2.0f * (i % 2)), 0.01f);
        box->getParentSceneNode()->yaw(Ogre::Degree(17.0f * i));
        boxes.push_back(box);
    }
    Ogre::Camera* view = camera({0.0f, 6.0f, 10.0f}, {0.0f, 0.0f, -1.0f});
    const Ogre::Vector3 start = view->getParentSceneNode()->getPosition();
    int changed[2] = {};
    for (int casts = 0; casts < 2; ++casts) {
        for (Ogre::Entity* box : boxes)
            MovableObject_SetCastShadows(movable(morvo::wrap(box)), casts == 1);
        view->getParentSceneNode()->setPosition(start);
        runFrames(2);
        const Pixels before = readWindowPixels(engine);
        view->getParentSceneNode()->setPosition(start + Ogre::Vector3(0.002f, 0.0f, 0.0f));
        runFrames(2);
        const Pixels after = readWindowPixels(engine);
        changed[casts] = changedPixels(before, after);
    }
    RecordProperty("changed_with_shadows", changed[1]);
    RecordProperty("changed_without", changed[0]);
    EXPECT_LE(changed[1], changed[0] + changed[0] / 10 + 20)
        << changed[1] << " pixels changed with shadows, " << changed[0] << " without";
}

// A long wall (0.4 x 2 x 70, thick enough for the coarsest map's texels)
// along z casts a straight shadow edge on the ground 2.2 towards -x of its
// middle, running away from the camera through the places where the finest
// map covering the ground changes. At each of those changes the edge (where
// it crosses a quarter, half and three quarters of the way from shadow to
// open ground) moves by less than a texel of the coarser map from one step
// along it to the next, and the shadowed ground keeps its brightness: the
// neighbouring splits are blended, not cut.
TEST_F(LightingTest, SplitsLeaveNoSeamAlongAShadowEdge)
{
    prefab(Ogre::SceneManager::PT_PLANE, Ogre::Vector3(0.0f, 0.0f, -40.0f), 2.0f);
    Ogre::Entity* wall = prefab(Ogre::SceneManager::PT_CUBE, Ogre::Vector3(0.0f, 1.0f, -30.0f), 1.0f);
    wall->getParentSceneNode()->setScale(Ogre::Vector3(0.004f, 0.02f, 0.7f));
    const float edgeX = -2.2f;
    Ogre::Camera* view = camera({-3.5f, 2.5f, 3.0f}, {-2.0f, 0.0f, -12.0f});
    runFrames(2);
    const Pixels pixels = readWindowPixels(engine);
    const float tanY = std::tan(view->getFOVy().valueRadians() / 2.0f);
    const Ogre::Vector3 eye = view->getDerivedPosition();

    const float levels[] = {0.25f, 0.5f, 0.75f};
    constexpr size_t kLevels = sizeof(levels) / sizeof(levels[0]);
    struct Edge {
        float z, texel, pixel;
        float crossing[kLevels];
        int shadow;
    };
    std::vector<Edge> edges;
    for (float z = -1.0f; z > -40.0f; z -= 0.02f) {
        const Ogre::Vector3 onEdge(edgeX, 0.0f, z);
        Edge e{z, shadowTexelAt(scene, onEdge), 2.0f * eye.distance(onEdge) * tanY / pixels.height, {}, 0};
        if (e.texel == 0.0f)
            break;
        e.shadow = brightness(pixelAt(pixels, view, onEdge + Ogre::Vector3(0.9f, 0.0f, 0.0f)));
        const int open = brightness(pixelAt(pixels, view, onEdge - Ogre::Vector3(0.9f, 0.0f, 0.0f)));
        ASSERT_GT(open, e.shadow * 2) << "no shadow edge at z " << z;
        // Outwards from the shadow, a tenth of a pixel at a time.
        for (float& c : e.crossing)
            c = NAN;
        for (float t = -0.8f; t <= 0.8f; t += e.pixel / 10.0f) {
            const int b = brightness(pixelAt(pixels, view, onEdge + Ogre::Vector3(-t, 0.0f, 0.0f)));
            const float level = float(b - e.shadow) / float(open - e.shadow);
            for (size_t k = 0; k < kLevels; ++k)
                if (std::isnan(e.crossing[k]) && level > levels[k])
                    e.crossing[k] = t;
        }
        for (size_t k = 0; k < kLevels; ++k)
            ASSERT_FALSE(std::isnan(e.crossing[k])) << "no edge at z " << z << " at level " << levels[k];
        edges.push_back(e);
    }
    int changes = 0;
    for (size_t i = 1; i < edges.size(); ++i) {
        if (edges[i].texel == edges[i - 1].texel)
            continue;
        ++changes;
        // The steps along the edge around the change of map, as far as the
        // band where the finer map fades out reaches (a twentieth of its
        // map, taken generously along the edge).
        const float reach = 1024.0f * edges[i - 1].texel * 0.08f;
        const float coarse = edges[i].texel;
        float worst[kLevels] = {}, brightest = 0.0f;
        for (size_t j = 1; j < edges.size(); ++j) {
            if (std::fabs(edges[j].z - edges[i].z) > reach)
                continue;
            const Edge &a = edges[j - 1], &b = edges[j];
            // Less a pixel: the pixels' own steps do not count.
            const float pixel = std::max(a.pixel, b.pixel);
            for (size_t k = 0; k < kLevels; ++k)
                worst[k] = std::max(worst[k], std::fabs(b.crossing[k] - a.crossing[k]) - pixel);
            brightest = std::max(brightest, float(std::abs(b.shadow - a.shadow)));
        }
        const std::string where = "at z " + std::to_string(edges[i].z);
        std::string steps;
        for (size_t k = 0; k < kLevels; ++k) {
            steps += " " + std::to_string(worst[k] / coarse);
            EXPECT_LE(worst[k], coarse) << where << ": the edge's crossing of " << levels[k] << " jumps by "
                                        << worst[k] / coarse << " texels";
        }
        RecordProperty("change_" + std::to_string(changes),
                       where + ": steps in coarse texels" + steps + ", shadow step " + std::to_string(brightest));
        EXPECT_LE(brightest, 6.0f) << where << ": the shadowed ground steps in brightness";
    }
    EXPECT_EQ(changes, 2) << "the edge crosses every change of split";
    if (HasFailure())
        savePixels(pixels, ::testing::TempDir() + "split_seam.png");
}
