// The vertex shader's part of the engine's lighting (MorvoLib_Lighting.glsl):
// view-space position and normal, light-space positions for the shadow maps.

void MORVO_TransformVertex(in mat4 worldView, in mat4 normalMatrix, in vec4 position, in vec3 normal,
                           out vec3 viewPosition, out vec3 viewNormal)
{
    viewPosition = (worldView * position).xyz;
    viewNormal = mat3(normalMatrix) * normal;
}

void MORVO_LightSpacePosition(in mat4 textureWorldViewProj, in vec4 position, out vec4 lightSpace)
{
    lightSpace = textureWorldViewProj * position;
}

void MORVO_PassTexCoord(in vec2 uvIn, out vec2 uvOut)
{
    uvOut = uvIn;
}

