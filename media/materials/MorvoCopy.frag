#version 330 core
uniform sampler2D view;
in vec2 uv;
out vec4 fragColour;
void main()
{
    fragColour = texture(view, uv);
}
