#version 330 core
uniform mat4 worldViewProj;
in vec4 vertex;
void main()
{
    gl_Position = worldViewProj * vertex;
}
