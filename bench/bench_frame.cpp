// The frame loop with the GUI overlay against a program written by hand with
// the same libraries (SDL2 window, OGRE 1.12 GL3+, the GUI library's OpenGL 3
// back end), drawing the same scene at the same window size: lit spheres in a
// square grid on a ground, the sun of Engine_Run casting cascaded texture
// shadows (the same split set-up, caster material and shadow map size), the
// same metallic-roughness and hemisphere-ambient shading (the same shader
// library, media/materials/MorvoLib_*.glsl, called from shaders written by
// hand instead of the shader generator's), the same clear colour, and the
// same "Frame Stats" GUI window over it.
//
// Rows: 100, 1,000 and 10,000 items, each against the hand-written program at
// that size (target: at most 1.05), and the cost of shadows: the hand-written
// program at 100 items with against without them. A run's frames shrink with
// the size (at 10,000 items a frame takes about a second on llvmpipe), and
// the larger sizes run at most 5 (1,000 items) and 3 (10,000 items and the
// shadow row) times a side. One more row measures the 100 items with the
// software rasteriser working on the calling thread alone (LP_NUM_THREADS=0):
// the same work, slower, but without the run-to-run spread that scheduling
// its threads brings.
//
// Each side runs in its own process (one OGRE root per process), the two
// alternating and taking turns to go first; each measures the mean frame
// time over its frames after a warm-up. The ratio of the medians is printed,
// with each side's fastest and slowest run.
//
// Both sides run with the C library's heap trimming threshold raised: the
// software rasteriser allocates and frees a few megabytes on the main
// thread's heap in every frame, and with the default threshold whether that
// memory goes back to the system (and is faulted in again, 1,000 to 1,700
// page faults a frame) depends on where it happens to lie in the heap, a
// matter of chance in each process that hits either side and is as large as
// the difference being measured.
//
//   bench_frame [frames per run at 100 items] [runs at 100 items]   (from the run directory)
//   bench_frame movable [frames] [runs]   (the movable-items row alone, its runs at most 3)
//   bench_frame ours ITEMS FRAMES | raw ITEMS FRAMES WIDTH HEIGHT [noshadows]   (one side)
//   bench_frame ours-movable ITEMS FRAMES | raw-movable ITEMS FRAMES [instanced]   (one movable side;
//     MORVO_BENCH_DRAWS=1 makes ours-movable log its last frame's draws)
#include "MorvoEngineNative.h"
#include "engine/engine_core.h"
#include "handles.h"
#include "platform/ogre1/batching.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreConfigFile.h>
#include <OGRE/OgreCompositorManager.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreInstanceManager.h>
#include <OGRE/OgreInstancedEntity.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreGpuProgramManager.h>
#include <OGRE/OgreHighLevelGpuProgram.h>
#include <OGRE/OgreHighLevelGpuProgramManager.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgrePixelFormat.h>
#include <OGRE/OgreRenderObjectListener.h>
#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreShadowCameraSetupPSSM.h>
#include <OGRE/OgreStringConverter.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/OgreViewport.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#ifndef GL_FRAMEBUFFER_SRGB
#define GL_FRAMEBUFFER_SRGB 0x8DB9
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The items stand in a square grid of the same extent at every count, so
// that the camera sees them all; each is scaled to its cell.
struct Grid {
    int side;
    explicit Grid(int items) : side(std::max(1, int(std::lround(std::sqrt(double(items)))))) {}
    int items() const { return side * side; }
    float spacing() const { return 25.0f / side; }
    float scale() const { return 0.01f * spacing() / 2.5f; }  // the prefab sphere's radius is 50
    Ogre::Vector3 position(int i) const
    {
        const float half = 0.5f * spacing() * (side - 1);
        return {spacing() * (i % side) - half, scale() * 50.0f, spacing() * (i / side) - half};
    }
};
const Ogre::Vector3 kCameraAt(0, 18, 26);
// The ground: the prefab plane (200 x 200 in x and y, facing +z) laid flat.
const Ogre::Quaternion kGroundTurn(Ogre::Degree(-90), Ogre::Vector3::UNIT_X);
constexpr float kGroundScale = 0.2f;

// Warm-up frames: fewer for the large scenes, whose frames are long.
int warmUp(int items) { return items >= 10000 ? 3 : items >= 1000 ? 10 : 30; }

// With MORVO_BENCH_SHOT=<prefix> set, each side saves its last frame as
// <prefix>-<side>.png, to check that both draw the same picture.
void saveShot(Ogre::RenderWindow* window, const char* side)
{
    if (const char* prefix = std::getenv("MORVO_BENCH_SHOT"))
        window->writeContentsToFile(std::string(prefix) + "-" + side + ".png");
}

// ---------------------------------------------------------------------------
// Ours: a host of the library, through its exports.

struct OursRun {
    int frames = 0;
    int warmUp = 0;
    int wanted = 0;
    Clock::time_point start, end;
} ours;

void countFrame(float)
{
    ++ours.frames;
    if (ours.frames == ours.warmUp)
        ours.start = Clock::now();
    if (ours.frames == ours.warmUp + ours.wanted) {
        ours.end = Clock::now();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

MorvoMovableObject* movable(MorvoItem* item)
{
    // An item handle is also the movable-object handle of the same object.
    return morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(item)));
}

// Our side's ground and camera, through the exports.
MorvoCamera* groundAndCamera(MorvoEngine* engine, MorvoSceneManager* scene, MorvoSceneNode* root)
{
    MorvoItem* ground = SceneMgr_CreateItem(engine, scene, "Prefab_Plane");
    MorvoSceneNode* groundNode = SceneNode_CreateChildSceneNode(engine, root);
    SceneNode_AttachObject(groundNode, movable(ground));
    const float turn[4] = {kGroundTurn.x, kGroundTurn.y, kGroundTurn.z, kGroundTurn.w};
    const float groundScale[3] = {kGroundScale, kGroundScale, kGroundScale};
    SceneNode_SetOrientation(groundNode, turn);
    SceneNode_SetScale(groundNode, groundScale);

    MorvoCamera* camera = SceneMgr_CreateCamera(engine, scene, "BenchCamera");
    MorvoSceneNode* cameraNode = SceneNode_CreateChildSceneNode(engine, root);
    SceneNode_AttachObject(cameraNode, morvo::wrap(static_cast<Ogre::MovableObject*>(morvo::unwrap(camera))));
    const float at[3] = {kCameraAt.x, kCameraAt.y, kCameraAt.z}, target[3] = {0, 0, 0};
    SceneNode_SetPosition(cameraNode, at);
    SceneNode_LookAt(cameraNode, target, MORVO_TRANSFORM_SPACE_WORLD);
    return camera;
}

int runOurs(int items, int frames)
{
    MorvoEngine* engine = Engine_Create();
    if (!Engine_Init(engine)) {
        std::fprintf(stderr, "engine did not start\n");
        return 1;
    }
    MorvoSceneManager* scene = Engine_GetSceneManager(engine);
    MorvoSceneNode* root = SceneMgr_GetRootNode(scene);
    const Grid grid(items);
    for (int i = 0; i < grid.items(); ++i) {
        MorvoItem* item = SceneMgr_CreateItem(engine, scene, "Prefab_Sphere");
        MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, root);
        SceneNode_AttachObject(node, movable(item));
        const Ogre::Vector3 p = grid.position(i);
        const float position[3] = {p.x, p.y, p.z}, scale[3] = {grid.scale(), grid.scale(), grid.scale()};
        SceneNode_SetPosition(node, position);
        SceneNode_SetScale(node, scale);
    }
    MorvoCamera* camera = groundAndCamera(engine, scene, root);
    Engine_CreateGameWorkspace(engine, camera);

    uint32_t width, height;
    Engine_GetWindowSize(engine, &width, &height);
    ours.wanted = frames;
    ours.warmUp = warmUp(items);
    Engine_SetOnUpdateCallback(engine, countFrame);
    Engine_Run(engine);
    const double seconds = std::chrono::duration<double>(ours.end - ours.start).count();
    std::printf("window %u %u\nframe_ms %.6f\n", width, height, seconds / frames * 1e3);
    saveShot(morvo::unwrap(engine)->renderWindow(), "ours");
    Engine_Destroy(engine);
    return 0;
}

// ---------------------------------------------------------------------------
// Raw: the same picture with the libraries alone.

struct GuiOverlay : Ogre::FrameListener {
    Ogre::RenderWindow* window = nullptr;
    bool frameRenderingQueued(const Ogre::FrameEvent&) override
    {
        ImGui::Render();
        Ogre::Root::getSingleton().getRenderSystem()->_setRenderTarget(window);
        // The GUI's display colours go to the sRGB window unconverted.
        const bool encoding = glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_TRUE;
        glDisable(GL_FRAMEBUFFER_SRGB);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (encoding)
            glEnable(GL_FRAMEBUFFER_SRGB);
        return true;
    }
};

std::string mediaFile(const char* name)
{
    std::ifstream in(std::string("media/materials/") + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The engine's lighting written out as one pair of shaders: what the shader
// generator assembles for a lit pass of a white material without maps.
const char* const kVertexMain = R"(
uniform mat4 worldViewProj;
uniform mat4 worldView;
uniform mat4 normalMatrix;
in vec4 vertex;
in vec3 normal;
out vec3 viewPosition;
out vec3 viewNormal;
void main()
{
    gl_Position = worldViewProj * vertex;
    MORVO_TransformVertex(worldView, normalMatrix, vertex, normal, viewPosition, viewNormal);
}
)";

const char* const kFragmentMain = R"(
uniform vec4 baseColour;
uniform vec3 specularColour;
uniform vec4 surface;
uniform vec4 sunDirection;
uniform vec4 sunColour;
uniform vec4 hemisphereUpper;
uniform vec4 hemisphereLower;
uniform vec4 hemisphereDirection;
uniform vec4 splitPoints;
uniform float targetFlipping;
uniform mat4 inverseView;
uniform mat4 textureViewProj0;
uniform mat4 textureViewProj1;
uniform mat4 textureViewProj2;
uniform sampler2D shadowMap0;
uniform sampler2D shadowMap1;
uniform sampler2D shadowMap2;
in vec3 viewPosition;
in vec3 viewNormal;
out vec4 fragColour;
void main()
{
    float shadow = 1.0;
#ifdef SHADOWS
    MORVO_ShadowFactor(viewPosition, viewNormal, sunDirection, splitPoints, inverseView, textureViewProj0,
                       textureViewProj1, textureViewProj2, shadowMap0, shadowMap1, shadowMap2, shadow);
#endif
    vec3 normal = viewNormal;
    MORVO_TargetFlipping(targetFlipping, normal);
    vec4 diffuse;
    vec3 specular;
    MORVO_Lighting(viewPosition, normal, baseColour, vec4(1.0), specularColour, surface.x, surface.y,
                   sunDirection, sunColour, hemisphereUpper, hemisphereLower, hemisphereDirection, shadow,
                   diffuse, specular);
    fragColour = diffuse;
    MORVO_AddLight(specular, vec3(0.0), fragColour);
}
)";

const Ogre::Vector3 kSunDirection = Ogre::Vector3(-1, -1, -1).normalisedCopy();
const Ogre::Vector3 kHemisphereDirection = (-kSunDirection + Ogre::Vector3(0, 0.2f, 0)).normalisedCopy();

// Three cascades over the view's depth, each an orthographic box around the
// bounding sphere of its slice of the view frustum, looking along the sun,
// reaching 100 units towards it for casters.
class Cascades : public Ogre::PSSMShadowCameraSetup {
public:
    void getShadowCamera(const Ogre::SceneManager*, const Ogre::Camera* view, const Ogre::Viewport*,
                         const Ogre::Light* light, Ogre::Camera* shadowCamera, size_t split) const override
    {
        const SplitPointList& points = getSplitPoints();
        const float nearDistance = points[split], farDistance = points[split + 1];
        const Ogre::Vector3 eye = view->getDerivedPosition();
        const Ogre::Quaternion orientation = view->getDerivedOrientation();
        const float tanY = std::tan(view->getFOVy().valueRadians() * 0.5f), tanX = tanY * view->getAspectRatio();
        Ogre::Vector3 corners[8], centre = Ogre::Vector3::ZERO;
        int n = 0;
        for (float d : {nearDistance, farDistance})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    corners[n] = eye + orientation * Ogre::Vector3(sx * tanX * d, sy * tanY * d, -d);
                    centre += corners[n++] / 8.0f;
                }
        float radius = 0.0f;
        for (const Ogre::Vector3& c : corners)
            radius = std::max(radius, c.distance(centre));
        radius = std::ceil(radius * 16.0f) / 16.0f;
        const float reach = 100.0f;
        const Ogre::Vector3 direction = light->getDerivedDirection().normalisedCopy();
        Ogre::Node* node = shadowCamera->getParentNode();
        const Ogre::Vector3 up = std::fabs(direction.y) > 0.99f ? Ogre::Vector3::UNIT_Z : Ogre::Vector3::UNIT_Y;
        const Ogre::Vector3 right = direction.crossProduct(up).normalisedCopy();
        const Ogre::Vector3 across = right.crossProduct(direction);
        // Moved across the light in whole texels of the 1024 x 1024 map.
        const float texel = 2.0f * radius / 1024.0f;
        const auto snap = [texel](float v) { return std::round(v / texel) * texel - v; };
        centre += right * snap(centre.dotProduct(right)) + across * snap(centre.dotProduct(across));
        node->setPosition(centre - direction * (radius + reach));
        node->setOrientation(Ogre::Quaternion(right, across, -direction));
        shadowCamera->setCustomViewMatrix(false);
        shadowCamera->setCustomProjectionMatrix(false);
        shadowCamera->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
        shadowCamera->setOrthoWindow(2.0f * radius, 2.0f * radius);
        shadowCamera->setNearClipDistance(1.0f);
        shadowCamera->setFarClipDistance(2.0f * radius + reach + 1.0f);
        shadowCamera->setAspectRatio(1.0f);
    }
};

Ogre::GpuProgramPtr makeProgram(const char* name, Ogre::GpuProgramType type, const std::string& source)
{
    Ogre::HighLevelGpuProgramPtr program =
        Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(name, Ogre::RGN_DEFAULT, "glsl", type);
    program->setSource(source);
    program->load();
    return program;
}

// The hand-written lit material: the shaders above, the shadow maps as the
// integrated texture shadows bind them, the white of the renderer's default
// material (no specular colour, shininess 0: F0 0, roughness 1).
Ogre::MaterialPtr makeLitMaterial(bool shadows, Ogre::PSSMShadowCameraSetup* splits)
{
    const std::string header =
        std::string("#version 330 core\n#define texture2D texture\n") + (shadows ? "#define SHADOWS\n" : "");
    auto vs =
        makeProgram("RawLitVS", Ogre::GPT_VERTEX_PROGRAM, header + mediaFile("MorvoLib_Vertex.glsl") + kVertexMain);
    auto fs = makeProgram("RawLitFS", Ogre::GPT_FRAGMENT_PROGRAM,
                          header + mediaFile("MorvoLib_Lighting.glsl") + kFragmentMain);
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("RawLit", Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setVertexProgram("RawLitVS");
    pass->setFragmentProgram("RawLitFS");
    using P = Ogre::GpuProgramParameters;
    Ogre::GpuProgramParametersSharedPtr v = pass->getVertexProgramParameters();
    v->setNamedAutoConstant("worldViewProj", P::ACT_WORLDVIEWPROJ_MATRIX);
    v->setNamedAutoConstant("worldView", P::ACT_WORLDVIEW_MATRIX);
    v->setNamedAutoConstant("normalMatrix", P::ACT_INVERSE_TRANSPOSE_WORLDVIEW_MATRIX);
    Ogre::GpuProgramParametersSharedPtr f = pass->getFragmentProgramParameters();
    f->setNamedConstant("baseColour", Ogre::ColourValue::White);
    f->setNamedConstant("specularColour", Ogre::Vector3::ZERO);
    f->setNamedConstant("surface", Ogre::Vector4(1, -1, 1, 0));
    f->setNamedAutoConstant("sunDirection", P::ACT_LIGHT_DIRECTION_VIEW_SPACE, 0);
    f->setNamedAutoConstant("sunColour", P::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED, 0);
    f->setNamedAutoConstant("targetFlipping", P::ACT_RENDER_TARGET_FLIPPING);
    f->setNamedConstant("hemisphereUpper", Ogre::ColourValue(0.3f, 0.5f, 0.7f) * 0.075f);
    f->setNamedConstant("hemisphereLower", Ogre::ColourValue(0.6f, 0.45f, 0.3f) * 0.04875f);
    if (shadows) {
        for (int i = 0; i < 3; ++i) {
            f->setNamedAutoConstant("textureViewProj" + std::to_string(i), P::ACT_TEXTURE_VIEWPROJ_MATRIX, i);
            Ogre::TextureUnitState* unit = pass->createTextureUnitState();
            unit->setContentType(Ogre::TextureUnitState::CONTENT_SHADOW);
            unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
            unit->setTextureBorderColour(Ogre::ColourValue::White);
            unit->setTextureFiltering(Ogre::TFO_NONE);
            f->setNamedConstant("shadowMap" + std::to_string(i), i);
        }
        f->setNamedAutoConstant("inverseView", P::ACT_INVERSE_VIEW_MATRIX);
        const auto& points = splits->getSplitPoints();
        f->setNamedConstant("splitPoints", Ogre::Vector4(points[1], points[2], points[3], 0));
    }
    material->load();
    return material;
}

// The hemisphere's direction in view space, each frame (the camera may move).
struct HemisphereDirection : Ogre::FrameListener {
    Ogre::Camera* camera = nullptr;
    Ogre::GpuProgramParametersSharedPtr params;
    bool frameStarted(const Ogre::FrameEvent&) override
    {
        const Ogre::Vector3 d = (camera->getViewMatrix().linear() * kHemisphereDirection).normalisedCopy();
        params->setNamedConstant("hemisphereDirection", Ogre::Vector4(d.x, d.y, d.z, 0));
        return true;
    }
};

// What both hand-written sides start with: SDL, the renderer on the saved
// configuration, a window of the given size and the run directory's
// resource locations.
struct RawStart {
    Ogre::LogManager* logs;
    Ogre::Root* root;
    SDL_Window* sdlWindow;
    Ogre::RenderWindow* window;
};

RawStart startRaw(unsigned width, unsigned height, Uint32 windowFlags)
{
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    auto* logs = new Ogre::LogManager;
    logs->createLog("Ogre.log", true, false, false);
    auto* root = new Ogre::Root("plugins.cfg", "ogre.cfg", "Ogre.log");
    if (!root->restoreConfig())
        root->setRenderSystem(root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem"));
    root->initialise(false);
    const Ogre::ConfigOptionMap& options = root->getRenderSystem()->getConfigOptions();
    const auto option = [&](const char* name) {
        auto it = options.find(name);
        return it == options.end() ? std::string() : it->second.currentValue;
    };

    SDL_Window* sdlWindow =
        SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(width), int(height), windowFlags);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(sdlWindow, &info);
    Ogre::NameValuePairList params;
    params["parentWindowHandle"] = Ogre::StringConverter::toString((unsigned long)info.info.x11.window);
    params["gamma"] = "true";
    params["FSAA"] = option("FSAA");
    params["vsync"] = option("VSync");
    params["reverse_depth"] = "Yes";
    Ogre::RenderWindow* window = root->createRenderWindow("raw", width, height, false, &params);

    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::ConfigFile resources;
    resources.load("resources.cfg", "\t:=", true);
    for (const auto& section : resources.getSettingsBySection())
        if (section.first != "Hlms")
            for (const auto& setting : section.second)
                groups.addResourceLocation(setting.second, setting.first, section.first);
    // The renderer's own shadow programs.
    groups.addResourceLocation(resources.getSetting("DoNotUseAsResource", "Hlms", ".") + "/ShadowVolume", "FileSystem",
                               Ogre::RGN_INTERNAL);
    groups.initialiseAllResourceGroups();
    return {logs, root, sdlWindow, window};
}

// The sun's cascaded texture shadows as the engine sets them up: three
// 1024 x 1024 depth maps out to the shadow far distance.
std::shared_ptr<Cascades> rawShadows(Ogre::SceneManager* scene)
{
    scene->setShadowTechnique(Ogre::SHADOWTYPE_TEXTURE_ADDITIVE_INTEGRATED);
    scene->setShadowTextureCountPerLightType(Ogre::Light::LT_DIRECTIONAL, 3);
    scene->setShadowTextureSettings(1024, 3, Ogre::PF_FLOAT32_R);
    scene->setShadowTextureSelfShadow(true);
    scene->setShadowTextureCasterMaterial(
        Ogre::MaterialManager::getSingleton().getByName("MorvoEngine/ShadowCaster", Ogre::RGN_AUTODETECT));
    auto splits = std::make_shared<Cascades>();
    splits->calculateSplitPoints(3, 0.5f, 100.0f);
    scene->setShadowCameraSetup(splits);
    return splits;
}

// The ground under the items, and the camera looking at them in the window.
Ogre::Viewport* rawGroundAndCamera(Ogre::SceneManager* scene, Ogre::RenderWindow* window, const Ogre::MaterialPtr& lit,
                                   Ogre::Camera*& camera)
{
    Ogre::SceneNode* groundNode = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3::ZERO, kGroundTurn);
    groundNode->setScale(Ogre::Vector3(kGroundScale));
    Ogre::Entity* ground = scene->createEntity("Prefab_Plane");
    ground->setMaterial(lit);
    groundNode->attachObject(ground);

    camera = scene->createCamera("BenchCamera");
    Ogre::SceneNode* cameraNode = scene->getRootSceneNode()->createChildSceneNode(kCameraAt);
    cameraNode->attachObject(camera);
    cameraNode->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
    camera->setNearClipDistance(1);
    camera->setFarClipDistance(1000);
    camera->setAutoAspectRatio(true);
    Ogre::Viewport* viewport = window->addViewport(camera);
    viewport->setOverlaysEnabled(false);
    return viewport;
}

// The sun and the sky's share of the ambient light, as the engine's run makes them.
void rawSun(Ogre::SceneManager* scene, bool castShadows)
{
    Ogre::Light* light = scene->createLight();
    Ogre::SceneNode* lightNode = scene->getRootSceneNode()->createChildSceneNode();
    lightNode->attachObject(light);
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    light->setPowerScale(3.14f);
    light->setCastShadows(castShadows);
    lightNode->setDirection(kSunDirection, Ogre::Node::TS_WORLD);
    scene->setAmbientLight(Ogre::ColourValue(0.3f, 0.5f, 0.7f) * 0.075f);
}

// The GUI drawn over the window: its context, its GL back end, the font.
void rawGuiStart(Ogre::Root* root, Ogre::RenderWindow* window, GuiOverlay& overlay)
{
    ImGui::CreateContext();
    ImGui_ImplOpenGL3_Init("#version 130");
    if (FILE* font = std::fopen("Roboto-Medium.ttf", "rb")) {
        std::fclose(font);
        ImGui::GetIO().Fonts->AddFontFromFileTTF("Roboto-Medium.ttf", 14.0f);
    }
    overlay.window = window;
    root->addFrameListener(&overlay);
}

// One GUI frame holding the Frame Stats window, as the engine's loop begins it.
void rawGuiFrame(Ogre::RenderWindow* window, Clock::time_point& last)
{
    const Clock::time_point now = Clock::now();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = std::max(1e-6f, std::chrono::duration<float>(now - last).count());
    last = now;
    io.DisplaySize = ImVec2(float(window->getWidth()), float(window->getHeight()));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::Begin("Frame Stats", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    ImGui::Text("Avg. framerate %.3f ms (%.1f FPS)", 1000.0f / io.Framerate, io.Framerate);
    ImGui::End();
}

void rawGuiEnd(Ogre::Root* root, GuiOverlay& overlay)
{
    root->removeFrameListener(&overlay);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

// After the side's materials and shadow set-up are released: the root, the
// window, SDL and the log.
void rawFinish(const RawStart& started)
{
    delete started.root;
    SDL_DestroyWindow(started.sdlWindow);
    SDL_Quit();
    delete started.logs;
}

int runRaw(int items, int frames, unsigned width, unsigned height, bool shadows)
{
    const RawStart started = startRaw(width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    Ogre::Root* root = started.root;
    Ogre::RenderWindow* window = started.window;

    Ogre::SceneManager* scene = root->createSceneManager();
    scene->setShadowFarDistance(100.0f);
    std::shared_ptr<Cascades> splits;
    if (shadows)
        splits = rawShadows(scene);
    Ogre::MaterialPtr lit = makeLitMaterial(shadows, splits.get());

    const Grid grid(items);
    for (int i = 0; i < grid.items(); ++i) {
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(grid.position(i));
        node->setScale(Ogre::Vector3(grid.scale()));
        Ogre::Entity* sphere = scene->createEntity("Prefab_Sphere");
        sphere->setMaterial(lit);
        node->attachObject(sphere);
    }
    Ogre::Camera* camera = nullptr;
    rawGroundAndCamera(scene, window, lit, camera)->setBackgroundColour(Ogre::ColourValue(0.2f, 0.4f, 0.6f));

    rawSun(scene, shadows);
    HemisphereDirection hemisphere;
    hemisphere.camera = camera;
    hemisphere.params = lit->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    root->addFrameListener(&hemisphere);

    GuiOverlay overlay;
    rawGuiStart(root, window, overlay);

    Clock::time_point start, last = Clock::now();
    const int warm = warmUp(items);
    for (int frame = 0; frame < warm + frames; ++frame) {
        if (frame == warm)
            start = Clock::now();
        OgreBites::WindowEventUtilities::messagePump();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        rawGuiFrame(window, last);
        root->renderOneFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("window %u %u\nframe_ms %.6f\n", window->getWidth(), window->getHeight(), seconds / frames * 1e3);

    saveShot(window, "raw");
    root->removeFrameListener(&hemisphere);
    rawGuiEnd(root, overlay);
    lit.reset();
    splits.reset();  // before the root: its cameras need the buffer manager
    rawFinish(started);
    return 0;
}

// ---------------------------------------------------------------------------
// Movable items, CPU-bound: a 64 x 64 window and small cubes, so that the
// rasteriser is negligible and the frame is the main thread's work. Every
// frame moves a different tenth of the items, casts one ray through the
// scene and outlines one selected item.

constexpr unsigned kSmallWindow = 64;
const Ogre::Ray kPickRay(Ogre::Vector3(0.3f, 30.0f, 0.2f), Ogre::Vector3(0.0f, -1.0f, 0.0f));

struct CubeGrid {
    Grid grid;
    explicit CubeGrid(int items) : grid(items) {}
    // The outlined item: the middle of the grid.
    int selected() const { return grid.items() / 2 + grid.side / 2; }
    float scale() const { return 0.004f * grid.spacing(); }  // the prefab cube is 100 across
    Ogre::Vector3 position(int i, int frame) const
    {
        // Lifted a little on odd frames: each frame's tenth really moves.
        Ogre::Vector3 p = grid.position(i);
        p.y = scale() * 50.0f + ((frame & 1) ? 0.02f : 0.0f);
        return p;
    }
    // The tenth of the items moved in `frame`.
    std::pair<int, int> moved(int frame) const
    {
        const int n = grid.items(), tenth = (frame % 10);
        return {n * tenth / 10, n * (tenth + 1) / 10};
    }
};

// With MORVO_BENCH_DRAWS set, our side prints what one frame handed the
// renderer: each target's draws (material, vertices, indices, instances),
// the GUI's draw lists and the shadow maps' sizes and formats. The driver-only
// program (driver_limit.cpp) issues the same work.
struct DrawLog : Ogre::RenderObjectListener {
    // target, material, vertex program, vertices, indices, instances
    using Draw = std::tuple<std::string, std::string, std::string, size_t, size_t, size_t>;
    std::vector<Draw> current, previous;
    void notifyRenderSingleObject(Ogre::Renderable* renderable, const Ogre::Pass* pass,
                                  const Ogre::AutoParamDataSource*, const Ogre::LightList*, bool) override
    {
        Ogre::RenderOperation op;
        renderable->getRenderOperation(op);
        const Ogre::Viewport* viewport = Ogre::Root::getSingleton().getRenderSystem()->_getViewport();
        current.emplace_back(viewport ? viewport->getTarget()->getName() : std::string("?"),
                             pass->getParent()->getParent()->getName(),
                             pass->hasVertexProgram() ? pass->getVertexProgramName() : std::string("-"),
                             op.vertexData ? op.vertexData->vertexCount : 0,
                             op.useIndexes && op.indexData ? op.indexData->indexCount : 0, op.numberOfInstances);
    }
    // Called between frames: `previous` keeps the last whole frame.
    void nextFrame()
    {
        if (!current.empty())
            previous.swap(current);
        current.clear();
    }
    void print(Ogre::SceneManager* scene, const std::string& window) const
    {
        std::map<Draw, int> drawn;
        const std::vector<Draw>& frame = current.empty() ? previous : current;
        for (const Draw& d : frame)
            ++drawn[d];
        for (const auto& [d, count] : drawn)
            std::printf("draw %s | %s | %s | vertices %zu indices %zu instances %zu | x%d\n", std::get<0>(d).c_str(),
                        std::get<1>(d).c_str(), std::get<2>(d).c_str(), std::get<3>(d), std::get<4>(d), std::get<5>(d),
                        count);
        for (size_t i = 0; i < scene->getShadowTextureConfigList().size(); ++i) {
            const Ogre::TexturePtr& map = scene->getShadowTexture(i);
            std::printf("shadowmap %zu %s %u x %u %s depth pool %u\n", i,
                        map->getBuffer()->getRenderTarget()->getName().c_str(), unsigned(map->getWidth()),
                        unsigned(map->getHeight()), Ogre::PixelUtil::getFormatName(map->getFormat()).c_str(),
                        unsigned(map->getBuffer()->getRenderTarget()->getDepthBufferPool()));
        }
        // The summary bench_frame hands the driver-only side: instances in
        // instanced draws, and draws of one, in the three cascades, the
        // window and the other targets (the selection mask).
        size_t instanced[4] = {}, single[5] = {};
        for (const Draw& d : frame) {
            size_t view = 4;
            for (size_t i = 0; i < 3 && i < scene->getShadowTextureConfigList().size(); ++i)
                if (std::get<0>(d) == scene->getShadowTexture(i)->getBuffer()->getRenderTarget()->getName())
                    view = i;
            if (std::get<0>(d) == window)
                view = 3;
            if (std::get<5>(d) > 1 && view < 4)
                instanced[view] += std::get<5>(d);
            else
                ++single[view];
        }
        std::printf("instanced %zu %zu %zu %zu\nsingle %zu %zu %zu %zu %zu\n", instanced[0], instanced[1], instanced[2],
                    instanced[3], single[0], single[1], single[2], single[3], single[4]);
    }
};

struct OursMovable {
    const CubeGrid* cubes = nullptr;
    std::vector<MorvoSceneNode*> nodes;
    MorvoRaySceneQuery* query = nullptr;
    size_t hits = 0;
    int frame = 0;
    DrawLog* draws = nullptr;
    // The GUI's last frame: draw lists, commands, vertices, indices.
    int guiLists = 0, guiCommands = 0, guiVertices = 0, guiIndices = 0;
} oursMovable;

void moveAndPick(float dt)
{
    OursMovable& m = oursMovable;
    const auto [first, last] = m.cubes->moved(m.frame);
    for (int i = first; i < last; ++i) {
        const Ogre::Vector3 p = m.cubes->position(i, m.frame);
        const float position[3] = {p.x, p.y, p.z};
        SceneNode_SetPosition(m.nodes[size_t(i)], position);
    }
    m.hits += RaySceneQueryResult_GetNumEntries(RaySceneQuery_Execute(m.query));
    if (m.draws) {
        m.draws->nextFrame();
        if (const ImDrawData* gui = ImGui::GetDrawData(); gui && gui->Valid) {
            m.guiLists = gui->CmdListsCount;
            m.guiVertices = gui->TotalVtxCount;
            m.guiIndices = gui->TotalIdxCount;
            m.guiCommands = 0;
            for (int i = 0; i < gui->CmdListsCount; ++i)
                m.guiCommands += gui->CmdLists[i]->CmdBuffer.Size;
        }
    }
    ++m.frame;
    countFrame(dt);
}

int runOursMovable(int items, int frames)
{
    MorvoEngine* engine = Engine_Create();
    if (!Engine_Init(engine)) {
        std::fprintf(stderr, "engine did not start\n");
        return 1;
    }
    SDL_SetWindowSize(morvo::unwrap(engine)->sdlWindow(), int(kSmallWindow), int(kSmallWindow));
    MorvoSceneManager* scene = Engine_GetSceneManager(engine);
    MorvoSceneNode* root = SceneMgr_GetRootNode(scene);
    const CubeGrid cubes(items);
    oursMovable.cubes = &cubes;
    MorvoItem* selected = nullptr;
    for (int i = 0; i < cubes.grid.items(); ++i) {
        MorvoItem* item = SceneMgr_CreateItem(engine, scene, "Prefab_Cube");
        MorvoSceneNode* node = SceneNode_CreateChildSceneNode(engine, root);
        SceneNode_AttachObject(node, movable(item));
        const Ogre::Vector3 p = cubes.position(i, 0);
        const float position[3] = {p.x, p.y, p.z}, scale[3] = {cubes.scale(), cubes.scale(), cubes.scale()};
        SceneNode_SetPosition(node, position);
        SceneNode_SetScale(node, scale);
        oursMovable.nodes.push_back(node);
        if (i == cubes.selected())
            selected = item;
    }
    MovableObject_AddVisibilityFlags(movable(selected), MORVO_SELECTION_VISIBILITY_FLAG);
    MorvoCamera* camera = groundAndCamera(engine, scene, root);
    Engine_CreateEditorWorkspace(engine, camera);
    const float ray[6] = {kPickRay.getOrigin().x,    kPickRay.getOrigin().y,    kPickRay.getOrigin().z,
                          kPickRay.getDirection().x, kPickRay.getDirection().y, kPickRay.getDirection().z};
    oursMovable.query = SceneMgr_CreateRayQuery(scene, ray);

    DrawLog draws;
    Ogre::SceneManager* ogreScene = morvo::unwrap(engine)->sceneManager();
    if (std::getenv("MORVO_BENCH_DRAWS")) {
        oursMovable.draws = &draws;
        ogreScene->addRenderObjectListener(&draws);
    }

    ours.wanted = frames;
    ours.warmUp = warmUp(items);
    Engine_SetOnUpdateCallback(engine, moveAndPick);
    Engine_Run(engine);
    if (oursMovable.draws) {
        ogreScene->removeRenderObjectListener(&draws);
        draws.print(ogreScene, morvo::unwrap(engine)->renderWindow()->getName());
        std::printf("gui lists %d commands %d vertices %d indices %d\n", oursMovable.guiLists, oursMovable.guiCommands,
                    oursMovable.guiVertices, oursMovable.guiIndices);
        oursMovable.draws = nullptr;
    }
    const double seconds = std::chrono::duration<double>(ours.end - ours.start).count();
    uint32_t width, height;
    Engine_GetWindowSize(engine, &width, &height);
    const morvo::ogre1::Batching::Counts counts = morvo::unwrap(engine)->batching()->lastViewCounts();
    std::printf("window %u %u\nframe_ms %.6f\nbatches %zu %zu\nhits %zu\n", width, height, seconds / frames * 1e3,
                counts.batches, counts.batchedItems, oursMovable.hits);
    saveShot(morvo::unwrap(engine)->renderWindow(), "ours-movable");
    SceneMgr_DestroyRayQuery(scene, oursMovable.query);
    Engine_Destroy(engine);
    return 0;
}

// The hand-written side's selection outline: the engine's editor compositor
// (media/compositors) with a scheme listener of its own, drawing the selected
// entity alone into the mask.
struct SelectionMask : Ogre::MaterialManager::Listener {
    const Ogre::MovableObject* selected = nullptr;
    Ogre::MaterialPtr mask, nothing;
    Ogre::Technique* handleSchemeNotFound(unsigned short, const Ogre::String& scheme, Ogre::Material*, unsigned short,
                                          const Ogre::Renderable* renderable) override
    {
        if (scheme != "MorvoSelectionMask")
            return nullptr;
        const auto* sub = dynamic_cast<const Ogre::SubEntity*>(renderable);
        const bool drawn = sub && sub->getParent() == selected;
        // Its own technique, not the best one for the scheme being resolved.
        return (drawn ? mask : nothing)->getTechnique(0);
    }
};

// The hand-written lit material for shader-based instancing: the world
// matrices of up to 80 instances in a uniform array, each vertex's instance
// in its blend index; the same lighting as makeLitMaterial's.
const char* const kInstancedVertexMain = R"(
uniform vec4 worldMatrix3x4Array[240];
uniform mat4 view;
uniform mat4 projection;
in vec4 vertex;
in vec3 normal;
in vec4 blendIndices;
out vec3 viewPosition;
out vec3 viewNormal;
void main()
{
    int i = int(blendIndices.x) * 3;
    vec4 world;
    MORVO_InstanceTransform(worldMatrix3x4Array[i], worldMatrix3x4Array[i + 1], worldMatrix3x4Array[i + 2], view,
                            projection, vertex, normal, world, viewPosition, viewNormal, gl_Position);
}
)";

const char* const kInstancedCasterMain = R"(
uniform vec4 worldMatrix3x4Array[240];
uniform mat4 view;
uniform mat4 projection;
in vec4 vertex;
in vec4 blendIndices;
void main()
{
    int i = int(blendIndices.x) * 3;
    vec4 world;
    MORVO_InstancePosition(worldMatrix3x4Array[i], worldMatrix3x4Array[i + 1], worldMatrix3x4Array[i + 2], view,
                           projection, vertex, world, gl_Position);
}
)";

Ogre::MaterialPtr makeInstancedMaterial(const Ogre::MaterialPtr& lit)
{
    Ogre::MaterialPtr material = lit->clone("RawLitInstanced");
    const std::string header = "#version 330 core\n#define texture2D texture\n#define SHADOWS\n";
    makeProgram("RawLitInstancedVS", Ogre::GPT_VERTEX_PROGRAM,
                header + mediaFile("MorvoLib_Vertex.glsl") + kInstancedVertexMain);
    makeProgram("RawCasterInstancedVS", Ogre::GPT_VERTEX_PROGRAM,
                header + mediaFile("MorvoLib_Vertex.glsl") + kInstancedCasterMain);
    using P = Ogre::GpuProgramParameters;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setVertexProgram("RawLitInstancedVS");
    Ogre::GpuProgramParametersSharedPtr v = pass->getVertexProgramParameters();
    v->setNamedAutoConstant("worldMatrix3x4Array", P::ACT_WORLD_MATRIX_ARRAY_3x4);
    v->setNamedAutoConstant("view", P::ACT_VIEW_MATRIX);
    v->setNamedAutoConstant("projection", P::ACT_PROJECTION_MATRIX);

    Ogre::MaterialPtr caster = Ogre::MaterialManager::getSingleton()
                                   .getByName("MorvoEngine/ShadowCaster", Ogre::RGN_AUTODETECT)
                                   ->clone("RawCasterInstanced");
    Ogre::Pass* casterPass = caster->getTechnique(0)->getPass(0);
    casterPass->setVertexProgram("RawCasterInstancedVS");
    Ogre::GpuProgramParametersSharedPtr c = casterPass->getVertexProgramParameters();
    c->setNamedAutoConstant("worldMatrix3x4Array", P::ACT_WORLD_MATRIX_ARRAY_3x4);
    c->setNamedAutoConstant("view", P::ACT_VIEW_MATRIX);
    c->setNamedAutoConstant("projection", P::ACT_PROJECTION_MATRIX);
    caster->load();
    material->getTechnique(0)->setShadowCasterMaterial(caster);
    material->load();
    return material;
}

// instanced false: baseline A, one entity per item on its own node; true:
// baseline B, shader-based instancing with a node per instance.
int runRawMovable(int items, int frames, bool instanced)
{
    const RawStart started = startRaw(kSmallWindow, kSmallWindow, SDL_WINDOW_SHOWN);
    Ogre::Root* root = started.root;
    Ogre::RenderWindow* window = started.window;

    Ogre::SceneManager* scene = root->createSceneManager();
    scene->setShadowFarDistance(100.0f);
    std::shared_ptr<Cascades> splits = rawShadows(scene);
    Ogre::MaterialPtr lit = makeLitMaterial(true, splits.get());
    Ogre::MaterialPtr litInstanced = instanced ? makeInstancedMaterial(lit) : Ogre::MaterialPtr();

    const CubeGrid cubes(items);
    const int selectedIndex = cubes.selected();
    std::vector<Ogre::SceneNode*> nodes;
    std::vector<Ogre::MovableObject*> objects;
    SelectionMask selection;
    Ogre::InstanceManager* manager = nullptr;
    if (instanced)
        manager = scene->createInstanceManager("cubes", "Prefab_Cube", Ogre::RGN_AUTODETECT,
                                               Ogre::InstanceManager::ShaderBased, 80, Ogre::IM_USEALL);
    for (int i = 0; i < cubes.grid.items(); ++i) {
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(cubes.position(i, 0));
        node->setScale(Ogre::Vector3(cubes.scale()));
        Ogre::MovableObject* object;
        // The selected item stays an entity of its own, for the outline.
        if (instanced && i != selectedIndex) {
            object = manager->createInstancedEntity("RawLitInstanced");
        } else {
            Ogre::Entity* entity = scene->createEntity("Prefab_Cube");
            entity->setMaterial(lit);
            object = entity;
        }
        node->attachObject(object);
        nodes.push_back(node);
        objects.push_back(object);
        if (i == selectedIndex)
            selection.selected = object;
    }
    Ogre::Camera* camera = nullptr;
    Ogre::Viewport* viewport = rawGroundAndCamera(scene, window, lit, camera);

    // The outline: the engine's editor compositor.
    auto& materials = Ogre::MaterialManager::getSingleton();
    selection.mask = materials.getByName("MorvoEngine/SelectionMask", Ogre::RGN_AUTODETECT);
    selection.mask->load();
    selection.nothing = materials.create("RawNothing", Ogre::RGN_DEFAULT);
    selection.nothing->getTechnique(0)->removeAllPasses();
    selection.nothing->load();
    materials.addListener(&selection);
    {
        const float n = camera->getNearClipDistance(), f = camera->getFarClipDistance();
        const float a = f / (f - n), b = (-f * n) / (f - n);
        const float projectionParams[2] = {a, b / f};
        Ogre::MaterialPtr outline = materials.getByName("MorvoEngine/Outline", Ogre::RGN_AUTODETECT);
        outline->load();
        outline->getTechnique(0)->getPass(0)->getFragmentProgramParameters()->setNamedConstant("projectionParams",
                                                                                               projectionParams, 1, 2);
    }
    auto& compositors = Ogre::CompositorManager::getSingleton();
    compositors.addCompositor(viewport, "MorvoEngineEditorWorkspace");
    compositors.setCompositorEnabled(viewport, "MorvoEngineEditorWorkspace", true);

    rawSun(scene, true);
    HemisphereDirection hemisphere, hemisphereInstanced;
    hemisphere.camera = camera;
    hemisphere.params = lit->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    root->addFrameListener(&hemisphere);
    if (instanced) {
        hemisphereInstanced.camera = camera;
        hemisphereInstanced.params = litInstanced->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
        root->addFrameListener(&hemisphereInstanced);
    }

    GuiOverlay overlay;
    rawGuiStart(root, window, overlay);

    Ogre::RaySceneQuery* query = scene->createRayQuery(kPickRay);
    query->setSortByDistance(true, 0);
    size_t hits = 0;
    Clock::time_point start, last = Clock::now();
    const int warm = warmUp(items);
    for (int frame = 0; frame < warm + frames; ++frame) {
        if (frame == warm)
            start = Clock::now();
        OgreBites::WindowEventUtilities::messagePump();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        const auto [first, end] = cubes.moved(frame);
        for (int i = first; i < end; ++i)
            nodes[size_t(i)]->setPosition(cubes.position(i, frame));
        hits += query->execute().size();
        if (instanced) {
            // The renderer's query does not see instanced entities: their
            // bounds are tested by hand, as the query tests an entity's.
            for (const Ogre::MovableObject* object : objects)
                if (object != selection.selected && kPickRay.intersects(object->getWorldBoundingBox(true)).first)
                    ++hits;
        }
        rawGuiFrame(window, last);
        root->renderOneFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("window %u %u\nframe_ms %.6f\nhits %zu\n", window->getWidth(), window->getHeight(),
                seconds / frames * 1e3, hits);

    saveShot(window, instanced ? "raw-instanced" : "raw-movable");
    scene->destroyQuery(query);
    materials.removeListener(&selection);
    root->removeFrameListener(&hemisphere);
    if (instanced)
        root->removeFrameListener(&hemisphereInstanced);
    rawGuiEnd(root, overlay);
    lit.reset();
    litInstanced.reset();
    selection.mask.reset();
    selection.nothing.reset();
    splits.reset();
    rawFinish(started);
    return 0;
}

// ---------------------------------------------------------------------------
// Driver

struct Side {
    double frameMs = -1;
    unsigned width = 0, height = 0;
    // Our movable side's draw summary (MORVO_BENCH_DRAWS).
    bool draws = false;
    size_t instanced[4] = {}, single[5] = {};
};

Side runChild(const std::string& command)
{
    Side side;
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return side;
    char line[256];
    while (std::fgets(line, sizeof line, child)) {
        std::sscanf(line, "window %u %u", &side.width, &side.height);
        std::sscanf(line, "frame_ms %lf", &side.frameMs);
        if (std::sscanf(line, "instanced %zu %zu %zu %zu", &side.instanced[0], &side.instanced[1], &side.instanced[2],
                        &side.instanced[3]) == 4)
            side.draws = true;
        std::sscanf(line, "single %zu %zu %zu %zu %zu", &side.single[0], &side.single[1], &side.single[2],
                    &side.single[3], &side.single[4]);
    }
    pclose(child);
    return side;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("MORVO_CONFIG_DIALOG", "0", 0);
    // Inherited by both sides' processes (see the top of this file).
    setenv("MALLOC_TRIM_THRESHOLD_", "268435456", 0);
    if (chdir(MORVO_RUN_DIR) != 0) {
        std::perror(MORVO_RUN_DIR);
        return 1;
    }
    if (argc > 3 && std::strcmp(argv[1], "ours") == 0)
        return runOurs(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc > 3 && std::strcmp(argv[1], "ours-movable") == 0)
        return runOursMovable(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc > 3 && std::strcmp(argv[1], "raw-movable") == 0)
        return runRawMovable(std::atoi(argv[2]), std::atoi(argv[3]),
                             argc > 4 && std::strcmp(argv[4], "instanced") == 0);
    if (argc > 5 && std::strcmp(argv[1], "raw") == 0)
        return runRaw(std::atoi(argv[2]), std::atoi(argv[3]), unsigned(std::atoi(argv[4])),
                      unsigned(std::atoi(argv[5])), !(argc > 6 && std::strcmp(argv[6], "noshadows") == 0));

    const bool movableOnly = argc > 1 && std::strcmp(argv[1], "movable") == 0;
    if (movableOnly) {
        --argc;
        ++argv;
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = 0;
    const std::string program = std::string("'") + self + "'";
    // The driver-only program is built beside this one.
    const std::string selfPath(self);
    const std::string driverProgram = "'" + selfPath.substr(0, selfPath.rfind('/') + 1) + "driver_limit'";
    const auto n = [](auto value) { return " " + std::to_string(value); };

    // One row: ours against the hand-written program, both with the same
    // environment (`env`, prefixed to each side's command).
    unsigned width = 0, height = 0;
    const auto row = [&](int items, int rowFrames, int rowRuns, const std::string& env, const char* what) {
        std::vector<double> oursMs, rawMs;
        Side lastOurs, lastRaw;
        const auto runOursSide = [&] {
            lastOurs = runChild(env + program + " ours" + n(items) + n(rowFrames) + " 2>/dev/null");
            oursMs.push_back(lastOurs.frameMs);
            if (lastOurs.frameMs > 0) {
                width = lastOurs.width;
                height = lastOurs.height;
            }
            return lastOurs.frameMs > 0;
        };
        // The raw window takes the size ours got (ours runs first in the
        // first run of every row).
        const auto runRawSide = [&] {
            lastRaw =
                runChild(env + program + " raw" + n(items) + n(rowFrames) + n(width) + n(height) + " 2>/dev/null");
            rawMs.push_back(lastRaw.frameMs);
            return lastRaw.frameMs > 0;
        };
        for (int r = 0; r < rowRuns; ++r) {
            const bool oursFirst = r % 2 == 0;
            if (!(oursFirst ? runOursSide() && runRawSide() : runRawSide() && runOursSide())) {
                std::printf("frame: %s did not run (%d items)\n", lastOurs.frameMs <= 0 ? "our side" : "the raw side",
                            items);
                return false;
            }
        }
        const double ours = median(oursMs), raw = median(rawMs), ratio = ours / raw;
        const auto [oursMin, oursMax] = std::minmax_element(oursMs.begin(), oursMs.end());
        const auto [rawMin, rawMax] = std::minmax_element(rawMs.begin(), rawMs.end());
        std::printf("frame: %d items%s, shadows, the GUI window, %u x %u (raw %u x %u), %d frames, %d runs each\n",
                    items, what, lastOurs.width, lastOurs.height, lastRaw.width, lastRaw.height, rowFrames, rowRuns);
        std::printf("  ours  %8.3f ms  %7.1f FPS  (runs %.3f to %.3f ms)\n", ours, 1e3 / ours, *oursMin, *oursMax);
        std::printf("  raw   %8.3f ms  %7.1f FPS  (runs %.3f to %.3f ms)\n", raw, 1e3 / raw, *rawMin, *rawMax);
        std::printf("row\tframe, %d items%s + shadows + GUI (ms; FPS %.1f vs %.1f)\t%.3f\t%.3f\t%.3f\t<= 1.05\t%s\n",
                    items, what, 1e3 / ours, 1e3 / raw, ours, raw, ratio, ratio <= 1.05 ? "yes" : "no");
        return true;
    };

    // Movable items, CPU-bound, at 10,000 and 50,000 items: ours (and ours
    // with batching off, for the record) against baseline A (an entity per
    // item) and baseline B (shader-based instancing, a node per instance),
    // and the driver-only limit: driver_limit.cpp handing the driver the
    // draws and instances our side hands it, per view, and nothing else.
    const auto movableRow = [&]() {
        struct Size {
            int items, frames;
            double ours, unbatched, a, b, driver;
        } sizes[] = {{10000, 10, 0, 0, 0, 0, 0}, {50000, 5, 0, 0, 0, 0, 0}};
        const int movableRuns = std::min(runs, 3);
        for (Size& size : sizes) {
            // What our side draws in each view (one short run, not timed).
            const Side drawn =
                runChild("MORVO_BENCH_DRAWS=1 " + program + " ours-movable" + n(size.items) + n(2) + " 2>/dev/null");
            if (!drawn.draws) {
                std::printf("frame, movable items: our side's draws were not counted (%d items)\n", size.items);
                return false;
            }
            // The driver-only side issues, besides the instanced draws, the
            // ground in each cascade, the ground and the outline in the
            // window, the selected item in the mask (and the GUI's list).
            const size_t mirrored[5] = {1, 1, 1, 2, 1};
            if (!std::equal(drawn.single, drawn.single + 5, mirrored))
                std::printf("frame, movable items: our side drew other single draws than the driver-only side "
                            "issues (cascades %zu %zu %zu, window %zu, other targets %zu; it issues 1 1 1, 2, 1)\n",
                            drawn.single[0], drawn.single[1], drawn.single[2], drawn.single[3], drawn.single[4]);
            std::vector<double> oursMs, unbatchedMs, aMs, bMs, driverMs;
            const std::string args = n(size.items) + n(size.frames) + " 2>/dev/null";
            const std::string sides[] = {
                program + " ours-movable" + args, "MORVO_BATCHING=0 " + program + " ours-movable" + args,
                program + " raw-movable" + args,
                program + " raw-movable" + n(size.items) + n(size.frames) + " instanced 2>/dev/null",
                driverProgram + n(size.items) + n(size.frames) + n(drawn.instanced[0]) + n(drawn.instanced[1]) +
                    n(drawn.instanced[2]) + n(drawn.instanced[3]) + " 2>/dev/null"};
            constexpr int kSides = 5;
            std::vector<double>* out[kSides] = {&oursMs, &unbatchedMs, &aMs, &bMs, &driverMs};
            for (int r = 0; r < movableRuns; ++r)
                for (int k = 0; k < kSides; ++k) {
                    // Each run starts with a different side.
                    const int side = (k + r) % kSides;
                    const Side result = runChild(sides[side]);
                    if (result.frameMs <= 0) {
                        std::printf("frame, movable items: side %d did not run (%d items)\n", side, size.items);
                        return false;
                    }
                    out[side]->push_back(result.frameMs);
                }
            size.ours = median(oursMs);
            size.unbatched = median(unbatchedMs);
            size.a = median(aMs);
            size.b = median(bMs);
            size.driver = median(driverMs);
            std::printf(
                "frame, %d movable items, 64 x 64, a tenth moved a frame, one ray pick, one outlined, %d frames, "
                "%d runs each\n",
                size.items, size.frames, movableRuns);
            std::printf("  our side's instanced draws: cascades %zu, %zu, %zu instances, window %zu\n",
                        drawn.instanced[0], drawn.instanced[1], drawn.instanced[2], drawn.instanced[3]);
            const auto line = [&](const char* what, double ms) {
                std::printf("  %-34s %9.3f ms  %6.2f us/item\n", what, ms, ms * 1e3 / size.items);
            };
            line("ours", size.ours);
            line("ours, batching off", size.unbatched);
            line("A: an entity per item", size.a);
            line("B: shader-based instancing", size.b);
            line("driver-only: the same draws, GL", size.driver);
            const auto [driverMin, driverMax] = std::minmax_element(driverMs.begin(), driverMs.end());
            const auto [oursMin, oursMax] = std::minmax_element(oursMs.begin(), oursMs.end());
            std::printf("  driver-only limit %.3f ms; ours reaches %.0f%% of it (limit / ours; runs: ours %.3f to "
                        "%.3f, driver-only %.3f to %.3f ms); 0.25 x A is %.3f ms\n",
                        size.driver, 100.0 * size.driver / size.ours, *oursMin, *oursMax, *driverMin, *driverMax,
                        0.25 * size.a);
        }
        // Items that fit in 33 ms, on the line through the two sizes.
        const auto fit = [&](double Size::*side) {
            const double t0 = sizes[0].*side, t1 = sizes[1].*side;
            const double slope = (t1 - t0) / (sizes[1].items - sizes[0].items);
            return slope > 0 ? sizes[0].items + (33.0 - t0) / slope : 0.0;
        };
        // Below zero: the frame's fixed part (the window's and the shadow
        // maps' clears and fills, the GUI) alone is over 33 ms.
        const auto fitText = [&](double Size::*side) {
            const double items = fit(side);
            return items > 0 ? std::to_string(long(items)) : std::string("none");
        };
        std::printf("  items in 33 ms (on the line through both sizes): ours %s, batching off %s, A %s, B %s\n",
                    fitText(&Size::ours).c_str(), fitText(&Size::unbatched).c_str(), fitText(&Size::a).c_str(),
                    fitText(&Size::b).c_str());
        const auto slopeUs = [&](double Size::*side) {
            return (sizes[1].*side - sizes[0].*side) * 1e3 / (sizes[1].items - sizes[0].items);
        };
        const auto fixedMs = [&](double Size::*side) {
            const double t0 = sizes[0].*side, t1 = sizes[1].*side;
            return t0 - (t1 - t0) / (sizes[1].items - sizes[0].items) * sizes[0].items;
        };
        std::printf("  per item (slope) and fixed part: ours %.2f us + %.1f ms, batching off %.2f us + %.1f ms, "
                    "A %.2f us + %.1f ms, B %.2f us + %.1f ms\n",
                    slopeUs(&Size::ours), fixedMs(&Size::ours), slopeUs(&Size::unbatched), fixedMs(&Size::unbatched),
                    slopeUs(&Size::a), fixedMs(&Size::a), slopeUs(&Size::b), fixedMs(&Size::b));
        for (const Size& size : sizes) {
            const double toA = size.ours / size.a, toB = size.ours / size.b;
            std::printf("row\tframe, %d movable items, CPU-bound, vs A: an entity per item (ms)\t%.3f\t%.3f\t%.3f\t<= "
                        "0.25\t%s\n",
                        size.items, size.ours, size.a, toA, toA <= 0.25 ? "yes" : "no");
            std::printf("row\tframe, %d movable items, CPU-bound, vs B: shader-based instancing "
                        "(ms)\t%.3f\t%.3f\t%.3f\t<= 1.2\t%s\n",
                        size.items, size.ours, size.b, toB, toB <= 1.2 ? "yes" : "no");
            // The share of the driver-only limit ours reaches (limit / ours),
            // and whether that limit leaves room for the target against A.
            std::printf("row\tframe, %d movable items, CPU-bound, share of the driver-only limit (ms; limit / ours)"
                        "\t%.3f\t%.3f\t%.3f\treported\t-\n",
                        size.items, size.ours, size.driver, size.driver / size.ours);
            std::printf("row\tframe, %d movable items, driver-only limit vs 0.25 x A (ms)\t%.3f\t%.3f\t%.3f\treported"
                        "\t-\n",
                        size.items, size.driver, 0.25 * size.a, size.driver / (0.25 * size.a));
        }
        return true;
    };
    if (movableOnly)
        return movableRow() ? 0 : 1;

    // At each size; the frames of a run shrink with the size, so that each
    // run takes a few seconds.
    if (!row(100, frames, runs, "", "") || !row(1000, std::max(10, frames / 5), std::min(runs, 5), "", "") ||
        !row(10000, std::max(5, frames / 20), std::min(runs, 3), "", ""))
        return 1;
    // The same 100 items with the rasteriser on the calling thread alone: the
    // same work without its threads' scheduling, the steadiest measure of it.
    if (!row(100, std::max(10, frames / 4), std::min(runs, 5), "LP_NUM_THREADS=0 ", ", rasteriser on one thread"))
        return 1;

    // What the shadows cost: the hand-written program with against without.
    std::vector<double> withMs, withoutMs;
    const int shadowRuns = std::min(runs, 3);
    for (int r = 0; r < shadowRuns; ++r) {
        const std::string size = n(100) + n(frames) + n(width) + n(height);
        const Side with = runChild(program + " raw" + size + " 2>/dev/null");
        const Side without = runChild(program + " raw" + size + " noshadows 2>/dev/null");
        if (with.frameMs <= 0 || without.frameMs <= 0) {
            std::printf("frame: the raw side did not run (shadows)\n");
            return 1;
        }
        withMs.push_back(with.frameMs);
        withoutMs.push_back(without.frameMs);
    }
    const double with = median(withMs), without = median(withoutMs);
    std::printf("shadows: the hand-written program, 100 items, with against without, %d frames, %d runs each\n", frames,
                shadowRuns);
    std::printf("  with     %8.3f ms\n  without  %8.3f ms\n", with, without);
    std::printf("row\tshadows, 100 items, hand-written (ms: with, without)\t%.3f\t%.3f\t%.3f\treported\t-\n", with,
                without, with / without);
    return movableRow() ? 0 : 1;
}
