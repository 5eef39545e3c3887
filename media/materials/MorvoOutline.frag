#version 330 core
uniform sampler2D selection;
uniform vec2 projectionParams;  // (A, B / far)
uniform vec4 viewportSize;      // (width, height, 1 / width, 1 / height)
// The outline's colour as the target stores it (the engine linearises the
// authored display colour for an sRGB target, which encodes it back).
uniform vec4 outlineColour;
in vec2 uv;
out vec4 fragColour;

// Anti-aliased views fade the outline's outer edge over one pixel by the
// distance to the nearest selected texel; the others keep it crisp.
#ifdef MORVO_SMOOTH
#define MORVO_REACH 4
#else
#define MORVO_REACH 3
#endif

// Distance from the camera as a fraction of the far distance, from a window
// depth in [0, 1): B / (depth - A), both terms negative.
float linearDepth(float depth)
{
    return projectionParams.y / min(depth - projectionParams.x, -1e-6);
}

void main()
{
    // Inside the selection: the object itself shows.
    if (texture(selection, uv).r > 0.0)
        discard;

    float nearest = 2.0;
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            float depth = texture(selection, uv + vec2(x, y) * viewportSize.zw).r;
            if (depth > 0.0)
                nearest = min(nearest, linearDepth(depth));
        }
    }
    if (nearest > 1.5)
        discard;
    // Two pixels wide far away, three close by.
    float radius = mix(3.0, 2.0, clamp(nearest * 10.0, 0.0, 1.0));
    float closest = 100.0;
    for (int y = -MORVO_REACH; y <= MORVO_REACH; ++y) {
        for (int x = -MORVO_REACH; x <= MORVO_REACH; ++x) {
            if (texture(selection, uv + vec2(x, y) * viewportSize.zw).r > 0.0)
                closest = min(closest, length(vec2(x, y)));
        }
    }
#ifdef MORVO_SMOOTH
    float coverage = clamp(radius + 1.0 - closest, 0.0, 1.0);
#else
    float coverage = closest <= radius ? 1.0 : 0.0;
#endif
    if (coverage <= 0.0)
        discard;
    fragColour = vec4(outlineColour.rgb, outlineColour.a * coverage);
}
