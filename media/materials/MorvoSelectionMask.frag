#version 330 core
flat in vec3 objectOrigin;
out vec4 fragColour;
void main()
{
    // Window depth, never 0 inside the mask (0 means "not selected").
    fragColour = vec4(max(gl_FragCoord.z, 1e-6), 0.0, 0.0, 1.0);
}
