// The driver-only limit of the movable-items frame (bench_frame's movable
// row): a small program with SDL2 and OpenGL alone that hands the driver, in
// every frame, the work our side hands it, and nothing else: no scene graph,
// no culling, no renderer between. Whatever our side takes beyond this
// program's frame is its own CPU work; what this program takes is the floor
// on this machine's driver (on llvmpipe, the vertex shading of the instances
// and the rasterising run on the CPU as well).
//
// Each frame, in our side's order and with its targets:
//   - the sun's three cascades, 1024 x 1024 R32F with a 32-bit float depth
//     buffer each: cleared, the ground and one instanced draw of the cubes
//     the cascade holds (the instanced caster, media/materials);
//   - the selection mask, 64 x 64 R32F with its depth: cleared, the selected
//     cube;
//   - the 64 x 64 sRGB window: cleared twice (the viewport's clear and the
//     workspace's), the lit ground, one instanced lit draw of the cubes in
//     view, the outline pass over the mask (the engine's outline shader), the
//     GUI window's draw list;
//   - swap buffers.
// Each view with instances gets their 3 x 4 world matrices anew (48 bytes an
// instance, the buffer orphaned and mapped with invalidation: a discarding lock);
// the vertex shaders build the world matrix from three vec4 attributes the
// same way (media/materials/MorvoLib_Vertex.glsl). The cube is 24 vertices
// and 36 indices, the ground 4 and 6.
//
// The OpenGL context is the kind OGRE's GL3+ render system makes here (4.5
// core, double-buffered, sRGB window, depth 24 and stencil 8, swap interval
// 1); entry points come through SDL_GL_GetProcAddress, the declarations from
// the GL headers Debian ships.
//
//   driver_limit ITEMS FRAMES CASCADE0 CASCADE1 CASCADE2 WINDOW   (from the run directory)
//
// CASCADE0..2 and WINDOW: the instances our side draws in each view (its
// draw log, MORVO_BENCH_DRAWS; bench_frame passes them). Prints "window W H"
// and "frame_ms T" as bench_frame's sides do, T the mean over FRAMES frames
// after the same warm-up.
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The entry points used, loaded once the context exists.
#define MORVO_GL_FUNCTIONS(X)                                    \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)   \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, DepthMask)                             \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)     \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, Viewport)

// The list above is expanded twice, once into one pointer member per entry and once into the
// loading code, so a new entry point needs only a new line in the list. The pointers are null
// until load() has run with a context current.
struct Gl {
#define MORVO_GL_MEMBER(type, name) type name = nullptr;
    MORVO_GL_FUNCTIONS(MORVO_GL_MEMBER)
#undef MORVO_GL_MEMBER
    bool load()
    {
        // Loading goes on after a missing entry, so one run reports every name the driver lacks
        // instead of only the first.
        bool all = true;
// The list holds names without their prefix: ActiveTexture becomes the string "glActiveTexture"
// here and the member gl.ActiveTexture.
#define MORVO_GL_LOAD(type, name)                                     \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        std::fprintf(stderr, "no gl" #name "\n");                     \
        all = false;                                                  \
    }
        MORVO_GL_FUNCTIONS(MORVO_GL_LOAD)
#undef MORVO_GL_LOAD
        return all;
    }
} gl;

// Column-major 4 x 4 matrices, as GL takes them.
struct Mat4 {
    // A new matrix is the identity. The builders below rely on that and write only the elements
    // that differ from it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Elements of one column lie next to each other: at(1, 3), the y translation, is m[7 + 6] =
    // m[13].
    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
};

// Vectors are columns, so the right-hand matrix is applied first: projection * view * world takes
// a point from its mesh through the world and the view to clip space.
Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(i, k) * b.at(k, j);
            // r starts as the identity, so each of its 16 elements has to be overwritten with its
            // sum, not added to.
            r.at(i, j) = sum;
        }
    return r;
}

struct Vec3 {
    float x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed: x cross y gives z. The winding of the cube's faces depends on this.
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The vector must not be zero: its length would divide by zero and the result would be NaN.
Vec3 normalised(Vec3 a) { return a * (1.0f / std::sqrt(dot(a, a))); }

// A view matrix for an eye looking along direction, which may have any length but zero. Its rows
// are the side, up and backward axes, so what lies ahead of the eye gets a negative z, as
// perspective() and orthographic() expect.
Mat4 lookAlong(Vec3 eye, Vec3 direction)
{
    const Vec3 f = normalised(direction);
    // Close to straight up or down, the cross product with the y axis would be almost zero and its
    // direction unusable, so z stands in as up. The camera's direction (0, -18, -26) has f.y of
    // about -0.57 and keeps y.
    const Vec3 up = std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // s and f are perpendicular unit vectors, so u has length 1 without being normalised.
    const Vec3 s = normalised(cross(f, up)), u = cross(s, f);
    Mat4 v;
    const Vec3 rows[3] = {s, u, f * -1.0f};
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = rows[r].x;
        v.at(r, 1) = rows[r].y;
        v.at(r, 2) = rows[r].z;
        // The translation is the eye's own position along each axis, negated, which puts the eye
        // at the origin of view space.
        v.at(r, 3) = -dot(rows[r], eye);
    }
    return v;
}

// fovY is the full vertical angle in radians. Depth goes to GL's -1 to 1: with near 1 and far
// 1000, a point at z = -1 gets -2.002 + 1.002 = -1 with w = 1, and one at z = -1000 gets 1000 with
// w = 1000, so 1 after the division.
Mat4 perspective(float fovY, float aspect, float nearD, float farD)
{
    Mat4 p;
    const float f = 1.0f / std::tan(fovY * 0.5f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farD + nearD) / (nearD - farD);
    p.at(2, 3) = 2.0f * farD * nearD / (nearD - farD);
    // w becomes -z, the distance ahead of the eye. The division by it makes far things small, and
    // the 1 left in the corner by the identity has to go for that.
    p.at(3, 2) = -1.0f;
    p.at(3, 3) = 0.0f;
    return p;
}

// A square box, half units to each side of the axis, between the near and far distances ahead of
// the eye. w stays 1 from the identity, so depth is linear: z = -near gives -1 and z = -far gives
// 1.
Mat4 orthographic(float half, float nearD, float farD)
{
    Mat4 p;
    p.at(0, 0) = p.at(1, 1) = 1.0f / half;
    p.at(2, 2) = -2.0f / (farD - nearD);
    p.at(2, 3) = -(farD + nearD) / (farD - nearD);
    return p;
}

// The path is relative to the working directory. A file that cannot be opened yields an empty
// string and no message; main tests its first read for that, to catch a start from the wrong
// directory.
std::string mediaFile(const char* name)
{
    std::ifstream in(std::string("media/materials/") + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends the program with the object's log when it did not compile or link.
template <typename Status, typename Log>
void require(GLuint object, GLenum status, Status getStatus, Log getLog, const char* what)
{
    // The query and log functions are parameters because GL has separate ones for shaders and
    // programs with the same signatures.
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (!ok) {
        // GL cuts a longer log to this size and ends it with a null character.
        char log[2048];
        getLog(object, sizeof log, nullptr, log);
        std::fprintf(stderr, "%s: %s\n", what, log);
        std::exit(1);
    }
}

// The source is passed without a length, so GL reads up to the terminating null. It copies the
// text during the call, so source need not outlive it. The caller owns the returned shader.
GLuint compile(GLenum type, const std::string& source)
{
    const GLuint shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    require(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, "shader");
    return shader;
}

// Attribute locations are fixed for every program: the vertex buffers'
// layout is one.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kRow0 = 5, kRow1 = 6, kRow2 = 7, kColour = 3 };

// Builds a linked program from two source texts, or ends the process with the log. The caller owns
// the program and deletes it.
GLuint program(const std::string& vertex, const std::string& fragment)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    // The engine's shaders name their inputs as OGRE binds them.
    for (const auto& [location, name] : std::vector<std::pair<GLuint, const char*>>{{kPosition, "vertex"},
                                                                                    {kNormal, "normal"},
                                                                                    {kUv, "uv0"},
                                                                                    {kColour, "colour"},
                                                                                    {kRow0, "uv5"},
                                                                                    {kRow1, "uv6"},
                                                                                    {kRow2, "uv7"}})
        gl.BindAttribLocation(p, location, name);
    // Attribute locations take effect only at link time, so the bindings must come before this
    // call. A name that a shader does not use is ignored, which lets one list serve every program.
    gl.LinkProgram(p);
    require(p, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, "program");
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    return p;
}

// The lit pass of batched items: the world matrix from three instance rows
// (the engine's vertex library), a sun with one shadow lookup and a
// hemisphere term.
const char* const kLitInstancedMain = R"(
uniform mat4 view;
uniform mat4 projection;
in vec4 vertex;
in vec3 normal;
in vec4 uv5;
in vec4 uv6;
in vec4 uv7;
out vec3 viewPosition;
out vec3 viewNormal;
void main()
{
    vec4 world;
    MORVO_InstanceTransform(uv5, uv6, uv7, view, projection, vertex, normal, world, viewPosition, viewNormal,
                            gl_Position);
}
)";

// The same lighting inputs for a single object. There is no version line because main puts the
// header and the engine's vertex library, which supplies MORVO_TransformVertex, in front of it.
const char* const kLitMain = R"(
uniform mat4 worldViewProj;
uniform mat4 worldView;
in vec4 vertex;
in vec3 normal;
out vec3 viewPosition;
out vec3 viewNormal;
void main()
{
    gl_Position = worldViewProj * vertex;
    MORVO_TransformVertex(worldView, worldView, vertex, normal, viewPosition, viewNormal);
}
)";

// The shadow position is divided by w and moved from -1..1 to 0..1 to serve as map coordinates and
// depth. A fragment is lit when the stored depth plus 0.001 reaches its own, a margin that keeps a
// surface from shadowing itself through rounding. sunDirection is in view space and points the way
// the light travels, hence the minus. The text starts right after the bracket because the version
// line must come first.
const char* const kLitFragment = R"(#version 330 core
uniform vec4 sunDirection;
uniform mat4 viewToShadow;
uniform sampler2D shadowMap;
in vec3 viewPosition;
in vec3 viewNormal;
out vec4 fragColour;
void main()
{
    vec3 n = normalize(viewNormal);
    vec4 shadowPosition = viewToShadow * vec4(viewPosition, 1.0);
    vec3 s = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    float lit = texture(shadowMap, s.xy).r + 1e-3 >= s.z ? 1.0 : 0.0;
    float sun = max(dot(n, -sunDirection.xyz), 0.0) * lit;
    float sky = 0.5 + 0.5 * n.y;
    fragColour = vec4(vec3(0.8) * sun + mix(vec3(0.03, 0.02, 0.015), vec3(0.02, 0.04, 0.05), sky), 1.0);
}
)";

// Positions arrive in pixels with only x and y; the projection matrix takes them to clip space,
// with z fixed at 0.
const char* const kGuiVertex = R"(#version 330 core
uniform mat4 projection;
in vec4 vertex;
in vec2 uv0;
in vec4 colour;
out vec2 uv;
out vec4 tint;
void main()
{
    uv = uv0;
    tint = colour;
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
}
)";

// The font texture made in main is white throughout, so the result equals the vertex colour, while
// the texture lookup and the blending are still paid for.
const char* const kGuiFragment = R"(#version 330 core
uniform sampler2D font;
in vec2 uv;
in vec4 tint;
out vec4 fragColour;
void main()
{
    fragColour = tint * texture(font, uv);
}
)";

// A colour texture and its depth buffer, drawn into through one framebuffer.
struct Target {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int size = 0;
    // Makes a square target of edge x edge texels and ends the program if the driver cannot draw
    // into it. It leaves its framebuffer bound, so whoever draws next has to bind its own.
    void create(int edge)
    {
        size = edge;
        gl.GenTextures(1, &colour);
        gl.BindTexture(GL_TEXTURE_2D, colour);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R32F, edge, edge, 0, GL_RED, GL_FLOAT, nullptr);
        // There is one mip level only. GL's default minifying filter expects a full chain and
        // would treat the texture as incomplete when sampled.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // A lookup outside the map takes the nearest edge texel instead of wrapping round to the
        // opposite side.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.GenTextures(1, &depth);
        gl.BindTexture(GL_TEXTURE_2D, depth);
        // The depth texture is only attached and never sampled here, so it needs no filter
        // settings.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, edge, edge, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "framebuffer incomplete\n");
            std::exit(1);
        }
    }
    // Needs the context to be current, so main calls it before deleting the context.
    void destroy()
    {
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteTextures(1, &colour);
        gl.DeleteTextures(1, &depth);
    }
};

// A mesh of interleaved position, normal and uv, with 16-bit indices, and
// the instance rows' buffer bound to the same vertex array.
struct Mesh {
    GLuint array = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    // With instances at 0 the mesh gets no instance attributes and is meant for plain draws.
    // Otherwise the named buffer is referenced but not owned: destroy() leaves it alone and main
    // deletes it.
    void create(const std::vector<float>& data, const std::vector<GLushort>& index, GLuint instances)
    {
        gl.GenVertexArrays(1, &array);
        gl.BindVertexArray(array);
        gl.GenBuffers(1, &vertices);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertices);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        // Eight floats, 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
        const GLsizei stride = 8 * sizeof(float);
        gl.EnableVertexAttribArray(kPosition);
        gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl.EnableVertexAttribArray(kNormal);
        gl.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        gl.EnableVertexAttribArray(kUv);
        gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        if (instances) {
            // Each attribute remembers the buffer bound when its pointer is set, so the instance
            // buffer may be bound only after the three vertex attributes above are done. The
            // reference is to the buffer's name, so it stays good when upload() gives that buffer
            // new storage.
            gl.BindBuffer(GL_ARRAY_BUFFER, instances);
            for (GLuint row = 0; row < 3; ++row) {
                gl.EnableVertexAttribArray(kRow0 + row);
                // A row is four floats and an instance three rows, so the rows start at bytes 0,
                // 16 and 32 of each 48.
                gl.VertexAttribPointer(kRow0 + row, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                       reinterpret_cast<void*>(row * 4 * sizeof(float)));
                // With a divisor of 1 the attribute advances once per instance; without it, each
                // vertex of the cube would read another matrix.
                gl.VertexAttribDivisor(kRow0 + row, 1);
            }
        }
        gl.GenBuffers(1, &indices);
        // The index buffer's binding is stored in the vertex array, so this must happen while the
        // array is bound. A draw then needs only the array.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * sizeof(GLushort)), index.data(),
                      GL_STATIC_DRAW);
        indexCount = GLsizei(index.size());
        // Unbound so that a later index buffer binding cannot replace this mesh's own.
        gl.BindVertexArray(0);
    }
    void destroy()
    {
        gl.DeleteVertexArrays(1, &array);
        gl.DeleteBuffers(1, &vertices);
        gl.DeleteBuffers(1, &indices);
    }
};

// The unit cube (24 vertices, a face's four sharing its normal; 36 indices)
// and the ground square (4 and 6), as the engine's primitive meshes are.
void cube(std::vector<float>& data, std::vector<GLushort>& index)
{
    // The faces cannot share corners, since each corner needs the normal of its own face: 6 x 4 =
    // 24 vertices.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // a and b span the face. a must be perpendicular to n, so the top and bottom faces take x
        // and the others y; b = n cross a makes a, b and n right-handed.
        const Vec3 a = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}, b = cross(n, a);
        // The index of the face's first vertex, at eight floats a vertex: before the third face
        // data holds 64 floats, so it starts at 8.
        const GLushort first = GLushort(data.size() / 8);
        // The two bits of k pick the corner: 0 is (-, -), 1 is (+, -), 2 is (-, +) and 3 is (+,
        // +).
        for (int k = 0; k < 4; ++k) {
            const float u = (k & 1) ? 1.0f : -1.0f, v = (k & 2) ? 1.0f : -1.0f;
            // The edge is 100 units, from -50 to 50; the scale in main brings it down to the grid.
            // For n = (1, 0, 0), a is y and b is z, so corner 1 is (50, 50, -50).
            const Vec3 p = (n + a * u + b * v) * 50.0f;
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, 0.5f + 0.5f * u, 0.5f + 0.5f * v});
        }
        // The triangles 0, 1, 3 and 0, 3, 2 run counter-clockwise seen from outside. Back faces
        // are culled in most passes, so the other order would show the cube's inside.
        index.insert(index.end(), {first, GLushort(first + 1), GLushort(first + 3), first, GLushort(first + 3),
                                   GLushort(first + 2)});
    }
}

// A square of 40 x 40 units at height 0, facing up. The vertices are appended but the indices
// replaced and counted from 0, so data must be empty on entry.
void ground(std::vector<float>& data, std::vector<GLushort>& index)
{
    for (int k = 0; k < 4; ++k) {
        const float x = (k & 1) ? 20.0f : -20.0f, z = (k & 2) ? 20.0f : -20.0f;
        data.insert(data.end(), {x, 0.0f, z, 0, 1, 0, (k & 1) ? 1.0f : 0.0f, (k & 2) ? 1.0f : 0.0f});
    }
    // Counter-clockwise seen from above, so culling keeps the side that faces the camera and the
    // sun.
    index = {0, 2, 3, 0, 3, 1};
}

// Frames run before the clock starts, fewer for larger scenes because each takes longer: 999 items
// get 30, 1000 get 10 and 10000 get 3.
int warmUp(int items) { return items >= 10000 ? 3 : items >= 1000 ? 10 : 30; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: driver_limit ITEMS FRAMES CASCADE0 CASCADE1 CASCADE2 WINDOW\n");
        return 2;
    }
    // At least one frame, as the time is divided by this number. Text that is not a number counts
    // as 0.
    const int items = std::atoi(argv[1]), frames = std::max(1, std::atoi(argv[2]));
    // Entries 0 to 2 are the cascades and 3 is the window. Each is held between 0 and twice the
    // items, which bounds the size of the instance buffer.
    int drawn[4];
    for (int i = 0; i < 4; ++i)
        drawn[i] = std::clamp(std::atoi(argv[3 + i]), 0, std::max(items, 1) * 2);
    constexpr int kWindow = 64, kMap = 1024;

    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The attributes have to be set before the window is created, because the window's pixel
    // format is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
    SDL_Window* window = SDL_CreateWindow("driver", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindow, kWindow,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // The order matters: the entry points are loaded only once creating the context has succeeded
    // and made it current.
    if (!context || !gl.load()) {
        std::fprintf(stderr, "no OpenGL 4.5 core context: %s\n", SDL_GetError());
        return 1;
    }
    // The swap is inside the timed loop, so where the driver honours the interval, waiting for the
    // display counts towards the frame time.
    SDL_GL_SetSwapInterval(1);
    // Goes to stderr, which leaves stdout to the result lines.
    std::fprintf(stderr, "GL %s, %s\n", reinterpret_cast<const char*>(gl.GetString(GL_VERSION)),
                 reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));

    // Programs: the engine's own shader sources where it has them.
    const std::string header = "#version 330 core\n";
    const std::string vertexLibrary = mediaFile("MorvoLib_Vertex.glsl");
    if (vertexLibrary.empty()) {
        std::fprintf(stderr, "run from the run directory (media/materials)\n");
        return 1;
    }
    // The header comes first because GLSL wants the version line ahead of all other code; the
    // library must precede the main function that calls it.
    const GLuint litInstanced = program(header + vertexLibrary + kLitInstancedMain, kLitFragment);
    const GLuint lit = program(header + vertexLibrary + kLitMain, kLitFragment);
    const GLuint casterInstanced =
        program(mediaFile("MorvoShadowCasterInstanced.vert"), mediaFile("MorvoShadowCaster.frag"));
    const GLuint caster = program(mediaFile("MorvoShadowCaster.vert"), mediaFile("MorvoShadowCaster.frag"));
    const GLuint mask = program(mediaFile("MorvoObject.vert"), mediaFile("MorvoSelectionMask.frag"));
    const GLuint outline = program(mediaFile("MorvoQuad.vert"), mediaFile("MorvoOutline.frag"));
    const GLuint gui = program(kGuiVertex, kGuiFragment);

    // The instance rows: one buffer, orphaned before each view writes it.
    GLuint instanceBuffer = 0;
    gl.GenBuffers(1, &instanceBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Three rows of four floats: 48 bytes an instance.
    const size_t kRowBytes = 12 * sizeof(float);
    // Room for the largest view, as all views share the buffer one after another. The extra row
    // keeps the size above zero when nothing is drawn: draws of 10, 200, 1000 and 800 give 1001
    // rows, 48048 bytes.
    const size_t capacity = size_t(*std::max_element(drawn, drawn + 4)) + 1;
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity * kRowBytes), nullptr, GL_DYNAMIC_DRAW);

    std::vector<float> data;
    std::vector<GLushort> index;
    Mesh cubes, plane, quad;
    cube(data, index);
    cubes.create(data, index, instanceBuffer);
    // Both are emptied because the vectors are reused, and ground() appends to data.
    data.clear();
    index.clear();
    ground(data, index);
    plane.create(data, index, 0);
    // Corners in clip space, in the order of a triangle strip: bottom left, bottom right, top
    // left, top right. The indices passed below only satisfy create(), as the quad is drawn
    // without them.
    data = {-1, -1, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0, 0, 1, 1, 0, -1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1};
    quad.create(data, {0, 1, 2, 3}, 0);

    // The GUI window's draw list: 46 vertices, 159 indices (position, uv,
    // colour bytes), drawn from a font texture with blending.
    struct GuiVertex {
        // 20 bytes without padding: position at 0, uv at 8, colour at 16. The attribute offsets
        // below are these numbers.
        float x, y, u, v;
        uint32_t colour;
    };
    // The vertices form a grid of eight columns, 2 pixels apart across and 2.5 down, starting at
    // pixel (48, 48). Both lists are kept after setup, because each frame sends them again.
    std::vector<GuiVertex> guiVertexData;
    std::vector<GLushort> guiIndexData;
    GLuint guiArray = 0, guiVertices = 0, guiIndices = 0, font = 0;
    {
        // In the window's corner, as the collapsed GUI window is.
        for (int i = 0; i < 46; ++i)
            guiVertexData.push_back({48.0f + float(i % 8) * 2.0f, 48.0f + float(i / 8) * 2.5f, float(i % 8) / 8.0f,
                                     float(i / 8) / 8.0f, 0xe0ffffffu});
        // Triangle t takes the vertices t, t + 8 and t + 16, wrapped at 46 so that no index leaves
        // the list: triangle 1 is 1, 9, 17 and the last, 52, is 6, 14, 22.
        for (int i = 0; i < 159; ++i)
            guiIndexData.push_back(GLushort((i / 3 + i % 3 * 8) % 46));
        gl.GenVertexArrays(1, &guiArray);
        gl.BindVertexArray(guiArray);
        gl.GenBuffers(1, &guiVertices);
        gl.GenBuffers(1, &guiIndices);
        gl.BindBuffer(GL_ARRAY_BUFFER, guiVertices);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(guiVertexData.size() * sizeof(GuiVertex)), guiVertexData.data(),
                      GL_STREAM_DRAW);
        gl.EnableVertexAttribArray(kPosition);
        gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), nullptr);
        gl.EnableVertexAttribArray(kUv);
        gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex), reinterpret_cast<void*>(8));
        gl.EnableVertexAttribArray(kColour);
        // The four bytes are scaled from 0..255 to 0..1. On a little-endian machine 0xe0ffffff is
        // stored as ff ff ff e0: white with an alpha of 224 / 255, about 0.88.
        gl.VertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GuiVertex), reinterpret_cast<void*>(16));
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, guiIndices);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(guiIndexData.size() * sizeof(GLushort)), guiIndexData.data(),
                      GL_STREAM_DRAW);
        gl.BindVertexArray(0);
        std::vector<uint32_t> texels(512 * 64, 0xffffffffu);
        gl.GenTextures(1, &font);
        gl.BindTexture(GL_TEXTURE_2D, font);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Set explicitly since the texture has no mipmaps, which the default filter would require.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    Target maps[3], selection;
    for (Target& map : maps)
        map.create(kMap);
    // As large as the window, so a texel of the mask corresponds to one pixel of the outline pass.
    selection.create(kWindow);

    // The scene as bench_frame lays it out: a square grid of cubes over 25
    // units, the camera at (0, 18, 26) looking at the origin, the sun along
    // (-1, -1, -1).
    const int side = std::max(1, int(std::lround(std::sqrt(double(items)))));
    // The grid is square, so the count can differ from the items asked for: 1000 items give a side
    // of 32 and 1024 cubes, and 0 items still give one.
    const int count = side * side;
    // The cube's edge of 100 times the scale is 0.4 of the spacing, so there are gaps between
    // neighbours. For a side of 32: spacing 0.78125, scale 0.003125, edge 0.3125, and half about
    // 12.11, which centres the grid on the origin. Scale * 50 is half an edge, the height at which
    // a cube rests on the ground.
    const float spacing = 25.0f / side, scale = 0.004f * spacing, half = 0.5f * spacing * (side - 1);
    std::vector<Vec3> positions(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        positions[size_t(i)] = {spacing * (i % side) - half, scale * 50.0f, spacing * (i / side) - half};
    const Vec3 eye{0, 18, 26}, sun = normalised(Vec3{-1, -1, -1});
    const Mat4 view = lookAlong(eye, Vec3{0, 0, 0} - eye);
    // 0.7853982 is a quarter of pi, a field of view of 45 degrees.
    const Mat4 projection = perspective(0.7853982f, 1.0f, 1.0f, 1000.0f);
    // The cascades: boxes along the sun around the view's near, middle and
    // far slices, the last over the whole grid.
    Mat4 mapViews[3], mapProjections[3];
    // Half the width of each cascade's box. The first is centred 4 units ahead of the camera, at
    // about (0, 15.7, 22.7).
    const float reach[3] = {2.0f, 8.0f, 20.0f};
    const Vec3 centres[3] = {eye + normalised(Vec3{0, 0, 0} - eye) * 4.0f, Vec3{0, 0, 8}, Vec3{0, 0, 0}};
    for (int c = 0; c < 3; ++c) {
        // The sun's eye stands reach + 100 before the centre, so casters well outside the box on
        // the sun's side are still in range. For a reach of 20 it is 120 away and depth runs from
        // 1 to 141: 119 before the centre and 21 behind it.
        mapViews[c] = lookAlong(centres[c] - sun * (reach[c] + 100.0f), sun);
        mapProjections[c] = orthographic(reach[c], 1.0f, 2.0f * reach[c] + 101.0f);
    }
    // Which cubes each view draws: those nearest the view's centre, as many
    // as our side draws there.
    std::vector<std::vector<int>> members(4);
    const Vec3 viewCentres[4] = {centres[0], centres[1], centres[2], Vec3{0, 0, 0}};
    for (int v = 0; v < 4; ++v) {
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        const Vec3 at = viewCentres[v];
        // The squared distance over the ground, height left out. The square root would not change
        // the order.
        const auto distance = [&](int i) {
            const Vec3 d = positions[size_t(i)] - at;
            return d.x * d.x + d.z * d.z;
        };
        // Stable, so cubes at equal distance, of which a symmetric grid has many, stay in grid
        // order and the same arguments pick the same cubes.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return distance(a) < distance(b); });
        // When more draws are asked for than there are cubes, the list starts again at the
        // nearest: 6 draws of 4 cubes take the order's entries 0, 1, 2, 3, 0, 1. The number of
        // instances is thus always the one asked for.
        for (int k = 0; k < drawn[v]; ++k)
            members[size_t(v)].push_back(order[size_t(k % std::max(count, 1))]);
    }
    // A cube in the middle of the grid: for a side of 32, 512 + 16 = 528, which is row 16, column
    // 16.
    const int selected = count / 2 + side / 2;

    // The main memory copy of all matrices, 12 floats a cube. setRow changes it and upload()
    // copies from it, so a moved cube reaches each view that draws it.
    std::vector<float> rows(static_cast<size_t>(count) * 12);
    const auto setRow = [&](int i, float lift) {
        float* r = &rows[size_t(i) * 12];
        const Vec3 p = positions[size_t(i)];
        // The upper three rows of the world matrix, written row by row with the translation last
        // in each, unlike Mat4, which is stored by columns.
        const float values[12] = {scale, 0, 0, p.x, 0, scale, 0, p.y + lift, 0, 0, scale, p.z};
        std::memcpy(r, values, sizeof values);
    };
    // Every matrix is filled once up front, because a frame rewrites only a tenth of them.
    for (int i = 0; i < count; ++i)
        setRow(i, 0.0f);
    // Fills the instance buffer with the matrices of the listed cubes, in list order. The list
    // must not be empty, as mapping zero bytes is a GL error, and must not exceed the capacity.
    // The draw has to follow before the next upload replaces the contents.
    const auto upload = [&](const std::vector<int>& which) {
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // New storage under the same name: draws already issued keep the old one, so the driver
        // need not wait for them before the buffer is written again.
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity * kRowBytes), nullptr, GL_DYNAMIC_DRAW);
        auto* out = static_cast<float*>(gl.MapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(which.size() * kRowBytes),
                                                          GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (int i : which) {
            std::memcpy(out, &rows[size_t(i) * 12], kRowBytes);
            out += 12;
        }
        // A mapped buffer may not be drawn from, so this has to come before the draw call.
        gl.UnmapBuffer(GL_ARRAY_BUFFER);
    };
    const auto uniform = [](GLuint p, const char* name) { return gl.GetUniformLocation(p, name); };
    const auto matrix = [&](GLuint p, const char* name, const Mat4& m) {
        // The matrix is already in GL's column order, so no transposing. The value goes to the
        // program in use, so UseProgram(p) must come before this.
        gl.UniformMatrix4fv(uniform(p, name), 1, GL_FALSE, m.m);
    };
    Mat4 groundWorld;
    Mat4 selectedWorld;
    {
        const Vec3 p = positions[size_t(selected)];
        selectedWorld.at(0, 0) = selectedWorld.at(1, 1) = selectedWorld.at(2, 2) = scale;
        selectedWorld.at(0, 3) = p.x;
        selectedWorld.at(1, 3) = p.y;
        selectedWorld.at(2, 3) = p.z;
    }
    // Only the rotation part of the view is applied: a direction must not pick up the camera's
    // translation.
    const Vec3 sunInView{view.at(0, 0) * sun.x + view.at(0, 1) * sun.y + view.at(0, 2) * sun.z,
                         view.at(1, 0) * sun.x + view.at(1, 1) * sun.y + view.at(1, 2) * sun.z,
                         view.at(2, 0) * sun.x + view.at(2, 1) * sun.y + view.at(2, 2) * sun.z};
    // The fragments find their shadow-map positions from the view-space
    // position, as the engine's do: the view's inverse (a rotation and a
    // translation) then the far cascade's view and projection.
    Mat4 inverseView;
    // The rotation's inverse is its transpose, and the translation becomes minus the transpose
    // times the old one. This holds only because lookAlong() produces no scaling.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            inverseView.at(r, c) = view.at(c, r);
        inverseView.at(r, 3) =
            -(view.at(0, r) * view.at(0, 3) + view.at(1, r) * view.at(1, 3) + view.at(2, r) * view.at(2, 3));
    }
    // Read from the right: view space to world, to the sun's view, to its clip space. Index 2 must
    // match the map bound for the lit pass.
    const Mat4 viewToShadow = mapProjections[2] * mapViews[2] * inverseView;
    // Pixels with y pointing down become clip coordinates: 0 goes to -1 in x and 1 in y, 64 to 1
    // and -1, and the list's corner at 48 to 0.5 and -0.5.
    Mat4 guiProjection;
    guiProjection.at(0, 0) = 2.0f / kWindow;
    guiProjection.at(1, 1) = -2.0f / kWindow;
    guiProjection.at(0, 3) = -1.0f;
    guiProjection.at(1, 3) = 1.0f;

    Clock::time_point start;
    const int warm = warmUp(items);
    for (int frame = 0; frame < warm + frames; ++frame) {
        // The clock starts at the first frame after the warm-up. There is at least one such frame,
        // so start is always set before it is read.
        if (frame == warm)
            start = Clock::now();
        SDL_Event event;
        // Events are taken and dropped, which keeps the queue from filling and lets the window
        // system see the program respond.
        while (SDL_PollEvent(&event)) {}
        // A tenth of the items moves, as on the other sides.
        const int tenth = frame % 10;
        // Multiplying before dividing makes the ranges meet without gaps: of 1024 cubes, frame 0
        // takes 0 to 101, frame 1 takes 102 to 203, and frame 9 ends at 1023.
        for (int i = count * tenth / 10; i < count * (tenth + 1) / 10; ++i)
            setRow(i, (frame & 1) ? 0.02f : 0.0f);

        // State is set anew because the previous frame ended with depth testing, depth writes and
        // culling off and blending on. Depth writes matter even for the clears: with the mask off,
        // clearing depth does nothing.
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
        gl.Enable(GL_CULL_FACE);
        gl.Disable(GL_FRAMEBUFFER_SRGB);
        // The sun's cascades.
        for (int c = 0; c < 3; ++c) {
            gl.BindFramebuffer(GL_FRAMEBUFFER, maps[c].framebuffer);
            gl.Viewport(0, 0, kMap, kMap);
            // 1 is the farthest depth, so wherever no caster is drawn the lit pass finds no
            // shadow.
            gl.ClearColor(1, 1, 1, 1);
            gl.ClearDepth(1.0);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl.UseProgram(caster);
            matrix(caster, "worldViewProj", mapProjections[c] * mapViews[c] * groundWorld);
            gl.BindVertexArray(plane.array);
            gl.DrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr);
            // An empty view is skipped whole, since upload() cannot take an empty list.
            if (!members[size_t(c)].empty()) {
                // Each view uploads for itself, even where two views share cubes, because that
                // transfer is part of the work being measured.
                upload(members[size_t(c)]);
                gl.UseProgram(casterInstanced);
                matrix(casterInstanced, "view", mapViews[c]);
                matrix(casterInstanced, "projection", mapProjections[c]);
                gl.BindVertexArray(cubes.array);
                gl.DrawElementsInstanced(GL_TRIANGLES, cubes.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                         GLsizei(members[size_t(c)].size()));
            }
        }
        // The selection mask.
        gl.BindFramebuffer(GL_FRAMEBUFFER, selection.framebuffer);
        gl.Viewport(0, 0, kWindow, kWindow);
        gl.ClearColor(0, 0, 0, 0);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Both sides of the selected cube go into the mask; culling is turned on again right after
        // for the window's passes.
        gl.Disable(GL_CULL_FACE);
        gl.UseProgram(mask);
        matrix(mask, "worldViewProj", projection * view * selectedWorld);
        matrix(mask, "world", selectedWorld);
        gl.BindVertexArray(cubes.array);
        gl.DrawElements(GL_TRIANGLES, cubes.indexCount, GL_UNSIGNED_SHORT, nullptr);
        gl.Enable(GL_CULL_FACE);

        // The window.
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        // From here the window converts linear colours to sRGB on writing. The lit shader puts out
        // linear values, and the clear colours are converted too.
        gl.Enable(GL_FRAMEBUFFER_SRGB);
        gl.Viewport(0, 0, kWindow, kWindow);
        gl.ClearColor(0, 0, 0, 1);
        // The second clear replaces all that this one wrote, but both are part of the workload;
        // merging them would make the measured floor lower than the work it stands for.
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl.ClearColor(0.2f, 0.4f, 0.6f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl.ActiveTexture(GL_TEXTURE0);
        // The far cascade, the one viewToShadow was built for. It is no longer the draw target, so
        // it may be sampled now.
        gl.BindTexture(GL_TEXTURE_2D, maps[2].colour);
        gl.UseProgram(lit);
        matrix(lit, "worldViewProj", projection * view * groundWorld);
        matrix(lit, "worldView", view * groundWorld);
        matrix(lit, "viewToShadow", viewToShadow);
        gl.Uniform4f(uniform(lit, "sunDirection"), sunInView.x, sunInView.y, sunInView.z, 0);
        gl.Uniform1i(uniform(lit, "shadowMap"), 0);
        gl.BindVertexArray(plane.array);
        gl.DrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr);
        if (!members[3].empty()) {
            // The buffer still holds the rows of the last cascade drawn, so the window's own set
            // has to be written.
            upload(members[3]);
            gl.UseProgram(litInstanced);
            // Uniforms belong to a program, so the values given to the ground's program have to be
            // set again for this one.
            matrix(litInstanced, "view", view);
            matrix(litInstanced, "projection", projection);
            matrix(litInstanced, "viewToShadow", viewToShadow);
            gl.Uniform4f(uniform(litInstanced, "sunDirection"), sunInView.x, sunInView.y, sunInView.z, 0);
            gl.Uniform1i(uniform(litInstanced, "shadowMap"), 0);
            gl.BindVertexArray(cubes.array);
            gl.DrawElementsInstanced(GL_TRIANGLES, cubes.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                     GLsizei(members[3].size()));
        }
        // The outline over the mask.
        gl.Disable(GL_DEPTH_TEST);
        // Has to be undone before the next frame's clears, which the start of the loop does.
        gl.DepthMask(GL_FALSE);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.BindTexture(GL_TEXTURE_2D, selection.colour);
        gl.UseProgram(outline);
        // The identity, as the quad's corners are already in clip space.
        matrix(outline, "worldViewProj", Mat4());
        gl.Uniform1i(uniform(outline, "selection"), 0);
        gl.Uniform2f(uniform(outline, "projectionParams"), 1000.0f / 999.0f, -1.0f / 999.0f);
        // The size in pixels, then the size of one pixel as a share of it, 1 / 64.
        gl.Uniform4f(uniform(outline, "viewportSize"), kWindow, kWindow, 1.0f / kWindow, 1.0f / kWindow);
        gl.Uniform4f(uniform(outline, "outlineColour"), 1.0f, 0.55f, 0.0f, 1.0f);
        gl.BindVertexArray(quad.array);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The GUI window, its display colours unconverted.
        gl.Disable(GL_FRAMEBUFFER_SRGB);
        // The GUI projection flips y, which reverses the winding of its triangles on screen.
        gl.Disable(GL_CULL_FACE);
        gl.BindTexture(GL_TEXTURE_2D, font);
        gl.UseProgram(gui);
        matrix(gui, "projection", guiProjection);
        gl.Uniform1i(uniform(gui, "font"), 0);
        // The GUI's back end streams its lists anew every frame.
        gl.BindVertexArray(guiArray);
        // The vertex array does not keep this binding, so it is made by hand. The index buffer
        // does come with guiArray, so the upload below reaches guiIndices without a bind.
        gl.BindBuffer(GL_ARRAY_BUFFER, guiVertices);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(guiVertexData.size() * sizeof(GuiVertex)), guiVertexData.data(),
                      GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(guiIndexData.size() * sizeof(GLushort)), guiIndexData.data(),
                      GL_STREAM_DRAW);
        gl.DrawElements(GL_TRIANGLES, GLsizei(guiIndexData.size()), GL_UNSIGNED_SHORT, nullptr);
        gl.BindVertexArray(0);
        SDL_GL_SwapWindow(window);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // With MORVO_BENCH_SHOT=<prefix>: the last frame as <prefix>-driver.ppm,
    // to compare with bench_frame's shots of the other sides.
    if (const char* prefix = std::getenv("MORVO_BENCH_SHOT")) {
        // A row is 64 x 3 = 192 bytes, a multiple of GL's default row alignment of 4, so the rows
        // come without padding and 12288 bytes are enough.
        std::vector<unsigned char> pixels(size_t(kWindow) * kWindow * 3);
        gl.ReadPixels(0, 0, kWindow, kWindow, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        if (FILE* out = std::fopen((std::string(prefix) + "-driver.ppm").c_str(), "wb")) {
            std::fprintf(out, "P6\n%d %d\n255\n", kWindow, kWindow);
            // GL delivers the bottom row first and a PPM file begins with the top one, so the rows
            // are written backwards.
            for (int y = kWindow - 1; y >= 0; --y)
                std::fwrite(&pixels[size_t(y) * kWindow * 3], 1, size_t(kWindow) * 3, out);
            std::fclose(out);
        }
    }
    // GL keeps an error until it is asked for, so one query here covers the calls before it
    // without adding work to the timed frames. On an error no result is printed and the exit code
    // is 1.
    const GLenum error = gl.GetError();
    if (error != GL_NO_ERROR) {
        std::fprintf(stderr, "GL error 0x%x\n", error);
        return 1;
    }
    int width = 0, height = 0;
    // The size the window really got in pixels, which the window system may have made different
    // from the one asked for.
    SDL_GL_GetDrawableSize(window, &width, &height);
    // Seconds for all timed frames become milliseconds for one: 2 s over 100 frames print as 20.
    // The instance counts are those drawn, after the limits applied to the arguments.
    std::printf("window %d %d\nframe_ms %.6f\ninstances %zu %zu %zu %zu\n", width, height, seconds / frames * 1e3,
                members[0].size(), members[1].size(), members[2].size(), members[3].size());

    // All GL objects go while the context is still current; after it is deleted, these calls would
    // have nothing to act on.
    for (Target& map : maps)
        map.destroy();
    selection.destroy();
    cubes.destroy();
    plane.destroy();
    quad.destroy();
    // Shared by reference with the cube mesh, whose destroy() does not delete it.
    gl.DeleteBuffers(1, &instanceBuffer);
    gl.DeleteBuffers(1, &guiVertices);
    gl.DeleteBuffers(1, &guiIndices);
    gl.DeleteVertexArrays(1, &guiArray);
    gl.DeleteTextures(1, &font);
    for (GLuint p : {litInstanced, lit, casterInstanced, caster, mask, outline, gui})
        gl.DeleteProgram(p);
    // In reverse order of creation: the context, the window it draws to, then SDL itself.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
