// The engine's lighting model, called by the shader generator's lit passes
// (see platform/ogre1/lighting.cpp): metallic-roughness shading of the sun
// (Lambert's albedo / pi plus a GGX / Smith / Schlick specular lobe) under
// cascaded shadow maps, and hemisphere ambient light that shadows leave alone.
// Everything here is in view space; MorvoLib_Vertex.glsl has the vertex
// shader's part.

#define MORVO_PI 3.14159265

// 1 lit, 0 in shadow: a split's map (the casters' window depth; white
// outside the split) compared at `world`, offset along `normal` (facing the
// sun) by up to half a texel as the surface turns edge-on (more would move
// every shadow towards its caster by as much), and filtered by a
// tent over 4 x 4 texels (smooth in the position: no stair steps). Each
// texel is compared with the receiver's own plane extrapolated to that
// texel's centre (from the screen-space derivatives of the position), so the
// filter's reach needs no bias of its own; what remains is a quarter texel.
// Every bias is in texels, never a fraction of the map's depth range.
float MORVO_FilteredShadow(in sampler2D shadowMap, in mat4 textureViewProj, in vec3 world, in vec3 normal,
                           in float nl, in vec3 dx, in vec3 dy)
{
    vec2 size = vec2(textureSize(shadowMap, 0));
    // The map is orthographic: uv and depth are affine in the world position.
    float uvPerWorld = length(vec3(textureViewProj[0][0], textureViewProj[1][0], textureViewProj[2][0]));
    float depthPerWorld = 0.5 * length(vec3(textureViewProj[0][2], textureViewProj[1][2], textureViewProj[2][2]));
    float texel = 1.0 / (uvPerWorld * size.x);

    vec3 p = world + normal * (0.5 * texel * sqrt(max(1.0 - nl * nl, 0.0)));
    vec4 lp = textureViewProj * vec4(p, 1.0);
    vec3 s = vec3(lp.xy / lp.w, (lp.z / lp.w) * 0.5 + 0.5);
    if (s.z >= 1.0)
        return 1.0;

    // The receiver's depth slope across the map, at most 8 (a surface lit
    // at N.L 0.12) so that edges between faces do not throw it far.
    vec3 ddx = mat3(textureViewProj) * dx;
    vec3 ddy = mat3(textureViewProj) * dy;
    ddx.z *= 0.5;
    ddy.z *= 0.5;
    float det = ddx.x * ddy.y - ddx.y * ddy.x;
    vec2 slope = abs(det) > 1e-20 ? vec2(ddy.y * ddx.z - ddx.y * ddy.z, ddx.x * ddy.z - ddy.x * ddx.z) / det
                                  : vec2(0.0);
    float most = 8.0 * depthPerWorld / uvPerWorld;
    float steep = length(slope);
    if (steep > most)
        slope *= most / steep;
    float bias = 0.25 * texel * depthPerWorld;

    vec2 t = s.xy * size - 0.5;
    vec2 base = floor(t);
    vec2 f = t - base;
    float lit = 0.0;
    for (int j = -1; j <= 2; ++j) {
        float wy = max(2.0 - abs(float(j) - f.y), 0.0);
        for (int i = -1; i <= 2; ++i) {
            float wx = max(2.0 - abs(float(i) - f.x), 0.0);
            vec2 uv = (base + vec2(i, j) + 0.5) / size;
            float reference = s.z + dot(slope, uv - s.xy) - bias;
            lit += wx * wy * (reference <= textureLod(shadowMap, uv, 0.0).r ? 1.0 : 0.0);
        }
    }
    return lit / 16.0;
}

// How far inside a split's map a position lies, in uv: negative outside.
float MORVO_Inside(in mat4 textureViewProj, in vec3 world)
{
    vec4 lp = textureViewProj * vec4(world, 1.0);
    vec2 p = lp.xy / lp.w;
    return min(min(p.x, p.y), min(1.0 - p.x, 1.0 - p.y));
}

// The finest split whose map covers the fragment (the maps of nearer splits
// are sharper; choosing by coverage rather than by view distance alone keeps
// every fragment inside its map), blended into the next split over a band
// along the map's edge so that the change of sharpness leaves no seam;
// beyond the last split (the shadow far distance) nothing is shadowed.
void MORVO_ShadowFactor(in vec3 viewPosition, in vec3 viewNormal, in vec4 sunDirection, in vec4 splitPoints,
                        in mat4 inverseView, in mat4 textureViewProj0, in mat4 textureViewProj1,
                        in mat4 textureViewProj2, in sampler2D shadowMap0, in sampler2D shadowMap1,
                        in sampler2D shadowMap2, out float shadow)
{
    vec3 world = (inverseView * vec4(viewPosition, 1.0)).xyz;
    // Before any branch: derivatives need every pixel of the quad.
    vec3 dx = dFdx(world);
    vec3 dy = dFdy(world);
    vec3 l = -normalize(mat3(inverseView) * sunDirection.xyz);
    vec3 n = normalize(mat3(inverseView) * viewNormal);
    float nl = dot(n, l);
    // Towards the sun, whichever side the camera sees.
    if (nl < 0.0) {
        n = -n;
        nl = -nl;
    }
    const float margin = 0.01, band = 0.05;
    float inside0 = MORVO_Inside(textureViewProj0, world);
    float inside1 = MORVO_Inside(textureViewProj1, world);
    if (-viewPosition.z > splitPoints.z) {
        shadow = 1.0;
    } else if (inside0 > margin) {
        shadow = MORVO_FilteredShadow(shadowMap0, textureViewProj0, world, n, nl, dx, dy);
        if (inside0 < margin + band && inside1 > margin)
            shadow = mix(MORVO_FilteredShadow(shadowMap1, textureViewProj1, world, n, nl, dx, dy), shadow,
                         smoothstep(margin, margin + band, inside0));
    } else if (inside1 > margin) {
        shadow = MORVO_FilteredShadow(shadowMap1, textureViewProj1, world, n, nl, dx, dy);
        if (inside1 < margin + band)
            shadow = mix(MORVO_FilteredShadow(shadowMap2, textureViewProj2, world, n, nl, dx, dy), shadow,
                         smoothstep(margin, margin + band, inside1));
    } else {
        shadow = MORVO_FilteredShadow(shadowMap2, textureViewProj2, world, n, nl, dx, dy);
    }
}

// A normal from a tangent-space normal map without vertex tangents: the
// tangent frame comes from the screen-space derivatives of position and uv.
vec3 MORVO_PerturbNormal(in vec3 normal, in vec3 viewPosition, in vec2 uv, in vec3 mapped)
{
    vec3 dp1 = dFdx(viewPosition);
    vec3 dp2 = dFdy(viewPosition);
    vec2 duv1 = dFdx(uv);
    vec2 duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, normal);
    vec3 dp1perp = cross(normal, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float invMax = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    return normalize(mat3(t * invMax, b * invMax, normal) * mapped);
}

void MORVO_SampleNormalMap(in sampler2D normalMap, in vec2 uv, in vec3 viewPosition, in float strength,
                           inout vec3 normal)
{
    vec3 n = normalize(normal);
    vec3 mapped = texture2D(normalMap, uv).xyz * 2.0 - 1.0;
    mapped.xy *= strength;
    normal = MORVO_PerturbNormal(n, viewPosition, uv, normalize(mapped));
}

// Roughness and metalness maps scale the material's values (their red channel).
void MORVO_SampleScalarMap(in sampler2D map, in vec2 uv, inout float value)
{
    value *= texture2D(map, uv).r;
}

// Render textures are drawn upside down (flipping -1), which turns every
// front face's winding, and so gl_FrontFacing, around: the normal is turned
// here so that MORVO_Lighting's two-sided test still finds the side facing
// the camera.
void MORVO_TargetFlipping(in float flipping, inout vec3 normal)
{
    if (flipping < 0.0)
        normal = -normal;
}

void MORVO_Unpack(in vec4 surface, out float roughness, out float metalness)
{
    roughness = surface.x;
    metalness = surface.y;
}

// The split-sum environment BRDF (scale, bias of F0) for a view angle and a
// roughness: the usual analytic fit of its lookup table.
vec2 MORVO_EnvironmentBrdf(in float nv, in float roughness)
{
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    return vec2(-1.04, 1.04) * a004 + r.zw;
}

// base: albedo (rgb) and opacity (a). specular: F0 for the specular
// workflows; in the metallic workflow (metalness >= 0) F0 is 0.04 for
// dielectrics and the albedo for metals. sunDirection is the direction the
// light travels, sunColour its colour times its power. hemisphereDirection is
// normalised. The sun's term alone is scaled by the shadow factor.
//
// As the physically based system of the designed-for renderer does: GGX with
// alpha = roughness and height-correlated Smith visibility; the hemisphere's
// diffuse part is its colour along the normal x albedo / pi x (1 - F), its
// specular part its colour along the reflection x (F x scale + bias) of the
// environment BRDF, F the roughness-limited Fresnel term at N.V.
void MORVO_Lighting(in vec3 viewPosition, in vec3 viewNormal, in vec4 base, in vec4 vertexColour,
                    in vec3 specular, in float roughness, in float metalness, in vec4 sunDirection,
                    in vec4 sunColour, in vec4 hemisphereUpper, in vec4 hemisphereLower,
                    in vec4 hemisphereDirection, in float shadow, out vec4 diffuseOut, out vec3 specularOut)
{
    vec4 albedo = base * vertexColour;
    vec3 n = normalize(viewNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 v = normalize(-viewPosition);
    vec3 l = normalize(-sunDirection.xyz);
    vec3 h = normalize(l + v);

    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float nh = max(dot(n, h), 0.0);
    float vh = max(dot(v, h), 0.0);

    float metal = clamp(metalness, 0.0, 1.0);
    vec3 f0 = metalness >= 0.0 ? mix(vec3(0.04), albedo.rgb, metal) : specular;
    vec3 diffuseColour = (metalness >= 0.0 ? albedo.rgb * (1.0 - metal) : albedo.rgb) / MORVO_PI;

    float r = clamp(roughness, 0.02, 1.0);
    float a2 = r * r;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float distribution = a2 / (MORVO_PI * d * d);
    float lambdaV = nl * sqrt((nv - nv * a2) * nv + a2);
    float lambdaL = nv * sqrt((nl - nl * a2) * nl + a2);
    float visibility = 0.5 / (lambdaV + lambdaL + 1e-6);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);

    vec3 irradiance = sunColour.rgb * nl * shadow;
    vec3 sunDiffuse = (1.0 - max(max(fresnel.r, fresnel.g), fresnel.b)) * diffuseColour * irradiance;
    vec3 sunSpecular = distribution * visibility * fresnel * irradiance;

    vec3 reflected = reflect(-v, n);
    float diffuseWeight = dot(n, hemisphereDirection.xyz) * 0.5 + 0.5;
    float specularWeight = dot(reflected, hemisphereDirection.xyz) * 0.5 + 0.5;
    vec3 ambientDiffuse = mix(hemisphereLower.rgb, hemisphereUpper.rgb, diffuseWeight);
    vec3 ambientSpecular = mix(hemisphereLower.rgb, hemisphereUpper.rgb, specularWeight);
    vec3 ambientFresnel = f0 + (max(vec3(1.0 - r), f0) - f0) * pow(1.0 - nv, 5.0);
    vec2 environment = MORVO_EnvironmentBrdf(nv, r);
    float ambientDiffuseFresnel = 1.0 - max(max(ambientFresnel.r, ambientFresnel.g), ambientFresnel.b);

    diffuseOut = vec4(sunDiffuse + ambientDiffuse * diffuseColour * ambientDiffuseFresnel, albedo.a);
    specularOut = sunSpecular + ambientSpecular * (ambientFresnel * environment.x + environment.y);
}

void MORVO_Unlit(in vec4 base, in vec4 vertexColour, out vec4 colourOut)
{
    colourOut = base * vertexColour;
}

// After texturing: the specular light and the emissive colour are added to
// what the textures modulated.
void MORVO_AddLight(in vec3 specular, in vec3 emissive, inout vec4 colour)
{
    colour.rgb += specular + emissive;
}
