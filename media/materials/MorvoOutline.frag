#version 330 core
uniform sampler2D selection;
uniform vec2 projectionParams;  // (A, B / far)
uniform vec4 viewportSize;      // (width, height, 1 / width, 1 / height)
in vec2 uv;
out vec4 fragColour;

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
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            if (length(vec2(x, y)) <= radius &&
                texture(selection, uv + vec2(x, y) * viewportSize.zw).r > 0.0) {
                fragColour = vec4(1.0, 0.55, 0.0, 1.0);
                return;
            }
        }
    }
    discard;
}
