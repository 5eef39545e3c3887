#version 330 core
// The shadow caster of batched items: each instance's world matrix in three
// rows of instance data (texture coordinate sets 5 to 7).
uniform mat4 view;
uniform mat4 projection;
in vec4 vertex;
in vec4 uv5;
in vec4 uv6;
in vec4 uv7;
void main()
{
    vec4 world = vec4(dot(uv5, vertex), dot(uv6, vertex), dot(uv7, vertex), vertex.w);
    gl_Position = projection * (view * world);
}
