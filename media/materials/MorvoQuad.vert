#version 330 core
uniform mat4 worldViewProj;
in vec4 vertex;
in vec2 uv0;
out vec2 uv;
void main()
{
    gl_Position = worldViewProj * vertex;
    uv = uv0;
}
