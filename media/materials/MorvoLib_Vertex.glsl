// The vertex shader's part of the engine's lighting (MorvoLib_Lighting.glsl):
// view-space position and normal (the fragments find their shadow-map
// positions from the view-space position themselves).

void MORVO_TransformVertex(in mat4 worldView, in mat4 normalMatrix, in vec4 position, in vec3 normal,
                           out vec3 viewPosition, out vec3 viewNormal)
{
    viewPosition = (worldView * position).xyz;
    viewNormal = mat3(normalMatrix) * normal;
}

void MORVO_PassTexCoord(in vec2 uvIn, out vec2 uvOut)
{
    uvOut = uvIn;
}

// Instanced variants (batched items): the world matrix comes in three rows of
// instance data, the view and projection as uniforms. Vectors are carried
// through the matrices one at a time, the fewest operations per vertex.
vec4 MORVO_InstanceWorldPosition(in vec4 row0, in vec4 row1, in vec4 row2, in vec4 position)
{
    return vec4(dot(row0, position), dot(row1, position), dot(row2, position), position.w);
}

void MORVO_InstancePosition(in vec4 row0, in vec4 row1, in vec4 row2, in mat4 view, in mat4 projection,
                            in vec4 position, out vec4 worldPosition, out vec4 clipPosition)
{
    worldPosition = MORVO_InstanceWorldPosition(row0, row1, row2, position);
    clipPosition = projection * (view * worldPosition);
}

void MORVO_InstanceTransform(in vec4 row0, in vec4 row1, in vec4 row2, in mat4 view, in mat4 projection,
                             in vec4 position, in vec3 normal, out vec4 worldPosition, out vec3 viewPosition,
                             out vec3 viewNormal, out vec4 clipPosition)
{
    worldPosition = MORVO_InstanceWorldPosition(row0, row1, row2, position);
    vec4 inView = view * worldPosition;
    viewPosition = inView.xyz;
    clipPosition = projection * inView;
    // The inverse transpose of the world matrix's 3 x 3 block: its rows are
    // the cofactor rows over the determinant.
    vec3 a = row0.xyz;
    vec3 b = row1.xyz;
    vec3 c = row2.xyz;
    vec3 bc = cross(b, c);
    vec3 worldNormal = vec3(dot(bc, normal), dot(cross(c, a), normal), dot(cross(a, b), normal)) / dot(a, bc);
    viewNormal = mat3(view) * worldNormal;
}
