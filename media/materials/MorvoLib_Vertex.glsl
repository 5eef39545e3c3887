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


// Instanced variants (batched items): the world matrix comes in three rows of
// instance data, the view and projection as uniforms; the products are taken
// in the order the renderer takes them for an item of its own, so that both
// draw the same pixels.
mat4 MORVO_InstanceWorld(in vec4 row0, in vec4 row1, in vec4 row2)
{
    return transpose(mat4(row0, row1, row2, vec4(0.0, 0.0, 0.0, 1.0)));
}

void MORVO_InstancePosition(in vec4 row0, in vec4 row1, in vec4 row2, in mat4 view, in mat4 projection,
                            in vec4 position, out mat4 world, out vec4 clipPosition)
{
    world = MORVO_InstanceWorld(row0, row1, row2);
    clipPosition = (projection * (view * world)) * position;
}

void MORVO_InstanceTransform(in vec4 row0, in vec4 row1, in vec4 row2, in mat4 view, in mat4 projection,
                             in vec4 position, out mat4 world, out mat4 worldView, out mat4 normalMatrix,
                             out vec4 clipPosition)
{
    world = MORVO_InstanceWorld(row0, row1, row2);
    worldView = view * world;
    // The inverse transpose of the upper 3 x 3 block, from its cofactors.
    vec3 a = worldView[0].xyz;
    vec3 b = worldView[1].xyz;
    vec3 c = worldView[2].xyz;
    normalMatrix = mat4(mat3(cross(b, c), cross(c, a), cross(a, b)) / dot(a, cross(b, c)));
    clipPosition = (projection * worldView) * position;
}

void MORVO_InstanceLightSpacePosition(in mat4 textureViewProj, in mat4 world, in vec4 position, out vec4 lightSpace)
{
    lightSpace = (textureViewProj * world) * position;
}
