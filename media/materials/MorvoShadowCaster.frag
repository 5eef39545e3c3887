#version 330 core
out vec4 fragColour;
void main()
{
    // The caster's window depth, compared by the receivers (MorvoLib_Lighting.glsl).
    fragColour = vec4(gl_FragCoord.z, 0.0, 0.0, 1.0);
}
