#version 330 core
uniform mat4 worldViewProj;
uniform mat4 world;
in vec4 vertex;
flat out vec3 objectOrigin;
void main()
{
    gl_Position = worldViewProj * vertex;
    objectOrigin = world[3].xyz;
}
