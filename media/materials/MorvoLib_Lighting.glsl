// The engine's lighting model, called by the shader generator's lit passes
// (see platform/ogre1/lighting.cpp): metallic-roughness shading of the sun
// (Lambert's albedo / pi plus a GGX / Smith / Schlick specular lobe) under
// cascaded shadow maps, and hemisphere ambient light that shadows leave alone.
// Everything here is in view space; MorvoLib_Vertex.glsl has the vertex
// shader's part.

#define MORVO_PI 3.14159265

// 1 lit, 0 in shadow, over a 3 x 3 filter. The map holds the caster's window
// depth; border texels (outside the split) are white, so never shadow.
float MORVO_ShadowMap(in sampler2D shadowMap, in vec4 lightSpace, in float bias)
{
    vec3 p = lightSpace.xyz / lightSpace.w;
    float depth = p.z * 0.5 + 0.5 - bias;
    if (depth >= 1.0)
        return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += depth <= texture2D(shadowMap, p.xy + vec2(x, y) * texel).r ? 1.0 : 0.0;
    return lit / 9.0;
}

// Whether a split's map covers a fragment (with a texel's margin for the
// filter).
bool MORVO_Covers(in vec4 lightSpace)
{
    vec2 p = lightSpace.xy / lightSpace.w;
    return all(greaterThan(p, vec2(0.01))) && all(lessThan(p, vec2(0.99)));
}

// The finest split whose map covers the fragment (the maps of nearer splits
// are sharper; choosing by coverage rather than by view distance alone
// leaves no seam where the splits meet); beyond the last split (the shadow
// far distance) nothing is shadowed. The depth bias grows as the surface
// turns edge-on to the sun, where one shadow-map texel spans the most depth.
void MORVO_ShadowFactor(in vec3 viewPosition, in vec3 viewNormal, in vec4 sunDirection, in vec4 splitPoints,
                        in vec4 lightSpace0, in vec4 lightSpace1, in vec4 lightSpace2, in sampler2D shadowMap0,
                        in sampler2D shadowMap1, in sampler2D shadowMap2, out float shadow)
{
    float nl = clamp(dot(normalize(viewNormal), -normalize(sunDirection.xyz)), 0.0, 1.0);
    float slope = min(sqrt(1.0 - nl * nl) / max(nl, 0.1), 8.0);
    float scale = 1.0 + slope;
    if (-viewPosition.z > splitPoints.z)
        shadow = 1.0;
    else if (MORVO_Covers(lightSpace0))
        shadow = MORVO_ShadowMap(shadowMap0, lightSpace0, 0.0002 * scale);
    else if (MORVO_Covers(lightSpace1))
        shadow = MORVO_ShadowMap(shadowMap1, lightSpace1, 0.0004 * scale);
    else
        shadow = MORVO_ShadowMap(shadowMap2, lightSpace2, 0.0008 * scale);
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
