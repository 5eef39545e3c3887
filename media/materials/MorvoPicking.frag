#version 330 core
flat in vec3 objectOrigin;
out vec4 fragColour;
void main()
{
    // One flat colour per object, from where the object stands.
    vec3 h = fract(sin(objectOrigin * vec3(12.9898, 78.233, 37.719) + 0.5) * 43758.5453);
    fragColour = vec4(0.25 + 0.75 * h, 1.0);
}
