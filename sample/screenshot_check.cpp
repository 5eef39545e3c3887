// Whether the screenshot shows what the scene holds where it should: a grid
// of sample points over the 3D view (outside the panel) must show sky where
// rays go up, the ground's white where they meet it and the dark of its
// shadows where a body stands between it and the sun, and for the picked
// body its lit and shaded faces as the sun falls on them (the shaded side
// is what tells a body from the ground); the inspector's place must show the
// panel, neither sky nor ground.
#include "screenshot.h"

#include "exports.h"
#include "inspector.h"
#include "picking.h"
#include "rotations.h"
#include "run.h"
#include "editor_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

namespace sample {

namespace {

// Colour classes of what the scene shows: the blue sky (the viewport's
// background), the sunlit white of the ground and the lit faces, the dark
// of faces turned from the sun, and the panel's greys.
bool isSky(const unsigned char* c) { return c[2] > 150 && c[2] > c[0] + 40 && c[1] > c[0] + 20; }
// A white surface whose normal makes cosine `sunlight` with the sun shows
// about that much light (Lambert's albedo / pi under a sun of power 3.14,
// plus a little ambient light), written to the window in sRGB.
bool isLit(const unsigned char* c, float sunlight)
{
    const auto srgb = [](float linear) {
        linear = std::clamp(linear, 0.0f, 1.0f);
        return 255.0f * (linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f);
    };
    const float least = srgb(sunlight) - 25.0f, most = srgb(sunlight + 0.1f) + 25.0f;
    return std::min({c[0], c[1], c[2]}) >= least && std::max({c[0], c[1], c[2]}) <= most;
}
// The ground is level: the sun falls on it at cosine 1 / sqrt(3).
const float kGroundSunlight = 0.57735f;
bool isShaded(const unsigned char* c) { return c[0] < 90 && c[1] < 100 && c[2] < 110; }
// Ground in a body's shadow: the hemisphere's light alone, far darker than
// the sunlit ground (sRGB 200 or so), bluish from the sky.
bool isShadow(const unsigned char* c) { return std::max({c[0], c[1], c[2]}) < 110 && c[2] >= c[0]; }
// The panel's background as the GUI library blends it (its dark grey 0.06,
// nearly opaque, over whatever is behind): about 15 to 30.
bool isPanel(const unsigned char* c)
{
    const int low = std::min({c[0], c[1], c[2]}), high = std::max({c[0], c[1], c[2]});
    return high - low < 30 && high > 8 && high < 60;
}

// Whether a ray meets a falling body (by its picking record).
bool hitsBody(const float* ray)
{
    for (auto& object : objects) {
        float point[3];
        if (object->mass > 0 && object->meshUtil && api->MeshUtil_Raycast(object->meshUtil, ray, point))
            return true;
    }
    return false;
}

// Whether a body stands between the ground at (x, z) and the sun: 1 when
// it does for the point and four around it, 0 when for none of them, -1
// near a shadow's edge (left out: the shadow maps soften it).
int inShadow(float x, float z)
{
    // Towards the sun, which shines along (-1, -1, -1).
    const float d = 1.0f / std::sqrt(3.0f), e = 0.2f;
    const float around[5][2] = {{0, 0}, {e, 0}, {-e, 0}, {0, e}, {0, -e}};
    int hits = 0;
    for (const auto& offset : around) {
        const float ray[6] = {x + offset[0], 0.001f, z + offset[1], d, d, d};
        hits += hitsBody(ray);
    }
    return hits == 5 ? 1 : hits == 0 ? 0 : -1;
}

// What the camera sees through window pixel (x, y), worked out from the
// host's own scene: the nearest body (by its picking record), else the
// ground plane inside the ground square and clear of grid lines (sunlit or
// in a body's shadow), else the sky for rays going up. Anything else is
// left out of the check.
enum class Seen { Unknown, Sky, Ground, GroundInShadow, Body };

struct Sight {
    Seen what = Seen::Unknown;
    SceneObject* object = nullptr;
    float sunlight = 0;  // cosine between the face hit and the light, for bodies
};

Sight sight(int x, int y, int width, int height)
{
    float ray[6];
    api->Camera_GetViewportRay(camera, (x + 0.5f) / width, (y + 0.5f) / height, ray);
    Sight result;
    float nearest = INFINITY;
    for (auto& object : objects) {
        float point[3];
        if (object->mass <= 0 || !object->meshUtil || !api->MeshUtil_Raycast(object->meshUtil, ray, point))
            continue;
        if (object->meshUtil->hitDistance >= nearest)
            continue;
        nearest = object->meshUtil->hitDistance;
        result.what = Seen::Body;
        result.object = object.get();
        const MorvoMeshUtil* mesh = object->meshUtil;
        const float* a = &mesh->vertices[3 * mesh->indices[mesh->hitIndex]];
        const float* b = &mesh->vertices[3 * mesh->indices[mesh->hitIndex + 1]];
        const float* c = &mesh->vertices[3 * mesh->indices[mesh->hitIndex + 2]];
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float local[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        float rotation[4], normal[3];
        api->SceneNode_GetOrientation(object->node, rotation);
        rotate(rotation, local, normal);
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        // The sun shines along (-1, -1, -1).
        result.sunlight = length > 0 ? (normal[0] + normal[1] + normal[2]) / (length * std::sqrt(3.0f)) : 0;
    }
    if (result.what == Seen::Body)
        return result;
    if (ray[4] >= 0) {
        result.what = Seen::Sky;
        return result;
    }
    const float t = -ray[1] / ray[4];
    const float px = std::fabs(ray[0] + t * ray[3]), pz = std::fabs(ray[2] + t * ray[5]);
    const float fx = std::fabs(px - std::round(px)), fz = std::fabs(pz - std::round(pz));
    if (px > 10.5f || pz > 10.5f)
        result.what = Seen::Sky;
    else if (px < 9.5f && pz < 9.5f && fx > 0.1f && fz > 0.1f) {
        const int shadow = inShadow(ray[0] + t * ray[3], ray[2] + t * ray[5]);
        result.what = shadow == 1 ? Seen::GroundInShadow : shadow == 0 ? Seen::Ground : Seen::Unknown;
    }
    return result;
}

struct Tally {
    const char* what;
    int expected = 0, shown = 0;
    bool enough(int least, float share) const { return expected >= least && shown >= share * expected; }
};

// Where the inspector opens: where the GUI's saved layout (imgui.ini in the
// working directory) has it, else at its first place.
void inspectorPlace(int& x, int& y)
{
    x = kInspectorX;
    y = kInspectorY;
    FILE* file = std::fopen("imgui.ini", "r");
    if (!file)
        return;
    char line[256];
    bool inspector = false;
    while (std::fgets(line, sizeof line, file)) {
        if (line[0] == '[')
            inspector = !std::strncmp(line, "[Window][Inspector]", 19);
        else if (inspector && std::sscanf(line, "Pos=%d,%d", &x, &y) == 2)
            break;
    }
    std::fclose(file);
}

}  // namespace

bool checkScreenshot(const Screenshot& shot)
{
    // The inspector is at least this large.
    int panelLeft, panelTop;
    inspectorPlace(panelLeft, panelTop);
    const int panelRight = panelLeft + 280, panelBottom = panelTop + 580;
    if (panelLeft < 0 || panelTop < 0 || shot.width < panelRight + 300 || shot.height < panelBottom + 100) {
        std::fprintf(stderr, "screenshot %dx%d: no room to check beside the inspector at (%d, %d)\n", shot.width,
                     shot.height, panelLeft, panelTop);
        return false;
    }
    // The inspector (grown below its least size) and the engine's frame
    // statistics cover the scene there.
    const auto covered = [&](int x, int y) {
        return (x > panelLeft - 20 && x < panelRight + 40 && y > panelTop - 20 && y < panelBottom + 160) ||
               (x < 300 && y < 130);
    };
    Tally sky{"sky"}, ground{"ground"}, shadow{"ground in shadow"}, lit{"lit body"}, shaded{"shaded body"},
        panel{"panel"};
    const int step = 16;
    for (int y = step / 2; y < shot.height; y += step)
        for (int x = step / 2; x < shot.width; x += step) {
            if (covered(x, y))
                continue;
            const Sight seen = sight(x, y, shot.width, shot.height);
            const unsigned char* c = shot.at(x, y);
            if (seen.what == Seen::Sky) {
                ++sky.expected;
                sky.shown += isSky(c);
            } else if (seen.what == Seen::Ground) {
                ++ground.expected;
                ground.shown += isLit(c, kGroundSunlight);
            }
        }
    // Shadows on the ground around the picked body, closer together.
    if (lastPick.hit) {
        int cx, cy;
        scriptedClick(cx, cy);
        for (int y = cy - 200; y <= cy + 200; y += 6)
            for (int x = cx - 200; x <= cx + 200; x += 6) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height || covered(x, y))
                    continue;
                if (sight(x, y, shot.width, shot.height).what == Seen::GroundInShadow) {
                    ++shadow.expected;
                    shadow.shown += isShadow(shot.at(x, y));
                }
            }
    }
    // Around the picked body, closer together.
    if (lastPick.hit) {
        int cx, cy;
        scriptedClick(cx, cy);
        for (int y = cy - 60; y <= cy + 60; y += 4)
            for (int x = cx - 60; x <= cx + 60; x += 4) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height || covered(x, y))
                    continue;
                const Sight seen = sight(x, y, shot.width, shot.height);
                if (seen.what != Seen::Body || !seen.object ||
                    std::string(api->SceneNode_GetName(seen.object->node)) != lastPick.name)
                    continue;
                const unsigned char* c = shot.at(x, y);
                if (seen.sunlight > 0.3f) {
                    ++lit.expected;
                    lit.shown += isLit(c, seen.sunlight);
                } else if (seen.sunlight < -0.3f) {
                    ++shaded.expected;
                    shaded.shown += isShaded(c);
                }
            }
    }
    for (int y = panelTop + 80; y < panelBottom; y += 10)
        for (int x = panelLeft + 10; x < panelRight - 10; x += 10) {
            ++panel.expected;
            const unsigned char* c = shot.at(x, y);
            panel.shown += isPanel(c) && !isSky(c) && !isLit(c, kGroundSunlight);
        }
    std::printf("screenshot regions shown/expected: sky %d/%d, ground %d/%d, ground in shadow %d/%d, "
                "lit body %d/%d, shaded body %d/%d, panel %d/%d\n",
                sky.shown, sky.expected, ground.shown, ground.expected, shadow.shown, shadow.expected, lit.shown,
                lit.expected, shaded.shown, shaded.expected, panel.shown, panel.expected);
    bool ok = true;
    for (const auto& [tally, least, share] :
         {std::make_tuple(&sky, 50, 0.95f), std::make_tuple(&ground, 50, 0.9f), std::make_tuple(&shadow, 30, 0.85f),
          std::make_tuple(&lit, 10, 0.8f), std::make_tuple(&shaded, 10, 0.8f), std::make_tuple(&panel, 100, 0.5f)})
        if (!tally->enough(least, share)) {
            std::fprintf(stderr, "screenshot: the %s is not where it should be\n", tally->what);
            ok = false;
        }
    return ok;
}

}  // namespace sample
