#include "platform/render/ShaderSources.h"

#include "platform/render/FigureMesh.h"
#include "platform/render/ItemBatch.h"

namespace platform::shaders {

static_assert(FigureMesh::kMaxParts == 48, "kFigureVertex's uParts holds FigureMesh::kMaxParts matrices");
static_assert(ItemBatch::kSlots == 32, "kItemVertex's arrays hold ItemBatch::kSlots props");

// Toon shading: three light bands from the key light, a rim light on the silhouette, emission,
// and linear depth fog. With uOutline > 0 the vertex stage draws the inverted hull: vertices
// pushed out along their normals by a width that grows with distance (a constant width on
// screen), which the ink fragment stage fills with flat dark ink. The ink has its own fragment
// program because the software rasterizer runs both sides of a branch, even a uniform one.
const char* const kToonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform float uOutline;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 world = uModel * vec4(aPosition, 1.0);
  if (uOutline > 0.0) {
    float w = (uViewProj * world).w;
    world.xyz += n * uOutline * w;
  }
  vNormal = n;
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The toon vertex stage for a whole figure in one draw: each vertex names the part matrix that
// moves it. Parts are a rotation times a scale, so a part's normal matrix is each of its
// columns over its squared length. The array holds FigureMesh::kMaxParts matrices. The shaded
// and the ink pass each have a vertex stage of their own, so neither carries the other's work.
#define OA_FIGURE_PART                                                                                    \
  "layout(location = 0) in vec3 aPosition;\n"                                                             \
  "layout(location = 1) in vec3 aNormal;\n"                                                               \
  "layout(location = 2) in vec4 aColor;\n"                                                                \
  "layout(location = 3) in float aPart;\n"                                                                \
  "uniform mat4 uParts[48];\n"                                                                            \
  "uniform mat4 uViewProj;\n"                                                                             \
  "vec3 n;\n"                                                                                             \
  "vec4 world;\n"                                                                                         \
  "void Place() {\n"                                                                                      \
  "  mat4 model = uParts[int(aPart + 0.5)];\n"                                                            \
  "  mat3 m = mat3(model);\n"                                                                             \
  "  mat3 normalMatrix = mat3(m[0] / dot(m[0], m[0]), m[1] / dot(m[1], m[1]), m[2] / dot(m[2], m[2]));\n" \
  "  n = normalize(normalMatrix * aNormal);\n"                                                            \
  "  world = model * vec4(aPosition, 1.0);\n"                                                             \
  "}\n"

// The ink of the outline pass: the inverted hull pushed out by a width that grows with distance
// (a constant width on screen), and the ink's colour, fog included, worked out per vertex: over
// a figure or a prop the fog hardly changes, and the fragment stage then only passes it on.
#define OA_INK_HULL                                                                 \
  "uniform float uOutline;\n"                                                       \
  "uniform vec4 uColor;\n"                                                          \
  "uniform vec3 uCameraPos;\n"                                                      \
  "uniform vec3 uFogColor;\n"                                                       \
  "uniform vec2 uFog;\n"                                                            \
  "out vec3 vInk;\n"                                                                \
  "void Ink(vec3 color) {\n"                                                        \
  "  world.xyz += n * uOutline * (uViewProj * world).w;\n"                          \
  "  vec3 base = uColor.rgb * color;\n"                                             \
  "  float dist = length(uCameraPos - world.xyz);\n"                                \
  "  float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
  "  vec3 ink = mix(vec3(0.05, 0.04, 0.07), base * 0.25, 0.35);\n"                  \
  "  vInk = mix(ink, uFogColor, fog);\n"                                            \
  "  gl_Position = uViewProj * world;\n"                                            \
  "}\n"

const char* const kFigureVertex = "#version 330 core\n" OA_FIGURE_PART R"(out vec3 vNormal;
out vec3 vWorld;
flat out vec3 vColor;
void main() {
  Place();
  vNormal = n;
  vWorld = world.xyz;
  vColor = aColor.rgb;
  gl_Position = uViewProj * world;
}
)";

const char* const kFigureInkVertex = "#version 330 core\n" OA_FIGURE_PART OA_INK_HULL R"(void main() {
  Place();
  Ink(aColor.rgb);
}
)";

// The toon vertex stage for a batch of props in one draw: each vertex names its prop's slot.
// A prop's matrix is affine, so its bottom row is free to carry the prop's colour and glow
// (rgb, emission), which take the place of the per-draw uColor and uEmission.
#define OA_ITEM_PLACE                                                    \
  "layout(location = 0) in vec3 aPosition;\n"                            \
  "layout(location = 1) in vec3 aNormal;\n"                              \
  "layout(location = 2) in vec4 aColor;\n"                               \
  "layout(location = 3) in float aPart;\n"                               \
  "uniform mat4 uItems[32];\n"                                           \
  "uniform mat3 uItemNormals[32];\n"                                     \
  "uniform mat4 uViewProj;\n"                                            \
  "vec3 n;\n"                                                            \
  "vec4 world;\n"                                                        \
  "vec4 look;\n"                                                         \
  "void Place() {\n"                                                     \
  "  int slot = int(aPart + 0.5);\n"                                     \
  "  mat4 model = uItems[slot];\n"                                       \
  "  look = vec4(model[0][3], model[1][3], model[2][3], model[3][3]);\n" \
  "  model[0][3] = 0.0;\n"                                               \
  "  model[1][3] = 0.0;\n"                                               \
  "  model[2][3] = 0.0;\n"                                               \
  "  model[3][3] = 1.0;\n"                                               \
  "  n = normalize(uItemNormals[slot] * aNormal);\n"                     \
  "  world = model * vec4(aPosition, 1.0);\n"                            \
  "}\n"

const char* const kItemVertex = "#version 330 core\n" OA_ITEM_PLACE R"(out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  Place();
  vNormal = n;
  vWorld = world.xyz;
  vColor = vec4(aColor.rgb * look.rgb, aColor.a + look.a);
  gl_Position = uViewProj * world;
}
)";

const char* const kItemInkVertex = "#version 330 core\n" OA_ITEM_PLACE OA_INK_HULL R"(void main() {
  Place();
  Ink(aColor.rgb * look.rgb);
}
)";

#undef OA_FIGURE_PART
#undef OA_ITEM_PLACE
#undef OA_INK_HULL

// The ink the vertex stage worked out, passed on.
const char* const kHullInkFragment = R"(#version 330 core
in vec3 vInk;
out vec4 fragColor;
void main() { fragColor = vec4(vInk, 1.0); }
)";

// The toon light both toon stages share: three light bands from the key light and a rim light
// on silhouettes only (the ground seen at a grazing angle must not glow).
#define OA_TOON_LIGHT                                                                               \
  "in vec3 vNormal;\n"                                                                              \
  "in vec3 vWorld;\n"                                                                               \
  "uniform vec4 uColor;\n"                                                                          \
  "uniform vec3 uLightDir;\n"                                                                       \
  "uniform vec3 uLightColor;\n"                                                                     \
  "uniform vec3 uAmbient;\n"                                                                        \
  "uniform vec3 uRim;\n"                                                                            \
  "uniform vec3 uCameraPos;\n"                                                                      \
  "uniform vec3 uFogColor;\n"                                                                       \
  "uniform vec2 uFog;\n"                                                                            \
  "out vec4 fragColor;\n"                                                                           \
  "vec3 ToonLit(vec3 base, vec3 n, vec3 v) {\n"                                                     \
  "  float ndl = dot(n, -uLightDir);\n"                                                             \
  "  float band = ndl > 0.55 ? 1.0 : (ndl > 0.05 ? 0.68 : 0.42);\n"                                 \
  "  float rim = smoothstep(0.62, 0.78, 1.0 - max(dot(n, v), 0.0)) * (ndl > -0.2 ? 0.55 : 0.25);\n" \
  "  rim *= 1.0 - smoothstep(0.4, 0.85, n.y);\n"                                                    \
  "  return base * (uAmbient + uLightColor * band) + uRim * rim * 0.5;\n"                           \
  "}\n"

const char* const kToonFragment = "#version 330 core\n" OA_TOON_LIGHT R"(in vec4 vColor;
uniform float uEmission;
void main() {
  vec3 base = uColor.rgb * vColor.rgb;
  // One square root for both the fog's distance and the view direction: every pixel of the
  // street runs this.
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  float emission = clamp(uEmission + vColor.a, 0.0, 1.0);
  vec3 lit = ToonLit(base, normalize(vNormal), toCamera / max(dist, 1e-6));
  vec3 color = mix(lit, base * 1.15, emission);
  fragColor = vec4(mix(color, uFogColor, fog * (1.0 - 0.6 * emission)), 1.0);
}
)";

// The toon stage for a figure: a part has one colour and no glow, so the colour is not
// interpolated (the rasterizer then sets up and steps fewer values per triangle and pixel) and
// the emission terms, zero, are left out. The light is the toon stage's to the last term.
const char* const kFigureToonFragment = "#version 330 core\n" OA_TOON_LIGHT R"(flat in vec3 vColor;
void main() {
  vec3 base = uColor.rgb * vColor;
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  vec3 lit = ToonLit(base, normalize(vNormal), toCamera / max(dist, 1e-6));
  fragColor = vec4(mix(lit, uFogColor, fog), 1.0);
}
)";

const char* const kInkFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  vec3 base = uColor.rgb * vColor.rgb;
  float dist = length(uCameraPos - vWorld);
  float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  vec3 ink = mix(vec3(0.05, 0.04, 0.07), base * 0.25, 0.35);
  fragColor = vec4(mix(ink, uFogColor, fog), 1.0);
}
)";

// The street's outline pass: the toon vertex stage's inverted hull, but a large face's rim
// is drawn only as wide as the pushed-out face can peek past each edge from where the camera
// stands. A face seen from behind (h away from its plane), pushed out by d, shows past an edge
// only where the face across that edge is turned to the camera, c away from its plane, and
// only up to c * d / h in from the edge: nearer the middle, the box itself stands in front of
// it. So a rim's inner corner (aPart, see StreetBuilder's RimCorner) is drawn in toward its
// edges to that width (a half again and an outline's width more, to be safe, and no more than
// the rim it was baked with). Behind an edge whose other face is turned away the rim shrinks
// to nothing and costs no pixels.
const char* const kSceneryInkVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPart;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uOutline;
out vec3 vWorld;
out vec4 vColor;
// How far (in the mesh's units) the rim along the edge a baked `width` away, toward `inward`,
// is drawn from the corner the inner corner came from.
vec3 Peek(vec3 corner, vec3 inward, float width, vec3 n) {
  vec3 toCorner = (uModel * vec4(corner, 1.0)).xyz - uCameraPos;
  vec3 along = mat3(uModel) * inward;
  float scale = max(length(along), 1e-6);
  float c = dot(toCorner, along) / scale;
  float h = max(dot(toCorner, n), 1e-3);
  float d = uOutline * (uViewProj * vec4(toCorner + uCameraPos, 1.0)).w;
  float peek = c > 0.0 ? min(c * d / h * 1.5 + 0.25 * d, width * scale) : 0.0;
  return inward * (peek / scale);
}
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 position = aPosition;
  if (aPart > 0.5) {
    float code = aPart - 1.0;
    float ways = mod(code, 4.0);
    float widths = floor(code / 4.0);
    vec3 a = abs(aNormal.x) > 0.5 ? vec3(0, 1, 0) : vec3(1, 0, 0);
    vec3 b = abs(aNormal.z) > 0.5 ? vec3(0, 1, 0) : vec3(0, 0, 1);
    vec3 inA = a * (mod(ways, 2.0) > 0.5 ? 1.0 : -1.0);
    vec3 inB = b * (ways > 1.5 ? 1.0 : -1.0);
    float widthA = mod(widths, 128.0) * 0.01;
    float widthB = floor(widths / 128.0) * 0.01;
    vec3 corner = aPosition - inA * widthA - inB * widthB;
    position = corner + Peek(corner, inA, widthA, n) + Peek(corner, inB, widthB, n);
  }
  vec4 world = uModel * vec4(position, 1.0);
  world.xyz += n * uOutline * (uViewProj * world).w;
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The street's flat scenery: each face of a box has one normal, so its light band, its
// emission and how strongly its rim may glow are the same at every corner and are worked out
// per vertex. So is the face's distance from the camera's plane: over a flat face the rim's
// view angle is that distance over the pixel's distance from the camera, which the fragment
// stage needs for the fog anyway. The fragment stage is the toon stage's arithmetic folded
// down to that (the software rasterizer shades most of the screen with it).
const char* const kSceneryVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uRim;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec3 vToCamera;
out vec3 vLit;
out vec3 vRim;
out float vPlane;
out float vFogShare;
out vec3 vFogShift;
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 base = uColor.rgb * aColor.rgb;
  float ndl = dot(n, -uLightDir);
  float band = ndl > 0.55 ? 1.0 : (ndl > 0.05 ? 0.68 : 0.42);
  float emission = clamp(aColor.a, 0.0, 1.0);
  vLit = mix(base * (uAmbient + uLightColor * band), base * 1.15, emission);
  float rim = (ndl > -0.2 ? 0.55 : 0.25) * (1.0 - smoothstep(0.4, 0.85, n.y));
  vRim = uRim * (rim * 0.5 * (1.0 - emission));
  vToCamera = uCameraPos - world.xyz;
  vPlane = dot(n, vToCamera);
  vFogShare = 1.0 - 0.6 * emission;
  vFogShift = (uFogColor - vLit) * vFogShare;
  gl_Position = uViewProj * world;
}
)";

const char* const kSceneryFragment = R"(#version 330 core
in vec3 vToCamera;
in vec3 vLit;
in vec3 vRim;
in float vPlane;
in float vFogShare;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  float dist = length(vToCamera);
  float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  float rim = smoothstep(0.62, 0.78, 1.0 - max(vPlane / max(dist, 1e-6), 0.0));
  fragColor = vec4(mix(vLit + vRim * rim, uFogColor, fog * vFogShare), 1.0);
}
)";

// The upward faces, and the fronts where the view sees them head on: the rim light never
// reaches them. The fog's pull toward its colour is worked out per vertex (vFogShift, the
// step from the lit colour to the fogged one at full fog), as it is the same over a face:
// the software rasterizer shades most of the screen here, and a mix per pixel costs it dearly.
const char* const kSceneryTopFragment = R"(#version 330 core
in vec3 vToCamera;
in vec3 vLit;
in vec3 vFogShift;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
  float fog = clamp((length(vToCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(vLit + vFogShift * fog, 1.0);
}
)";

// The tops and head-on fronts of a chunk that lies wholly nearer the camera than where the fog
// starts: the fog is nothing there, which leaves the lit colour as it is.
const char* const kSceneryClearFragment = R"(#version 330 core
in vec3 vLit;
out vec4 fragColor;
void main() { fragColor = vec4(vLit, 1.0); }
)";

// The dusk gradient on the far plane, drawn as screen cells (x, y in clip space) whose
// corners carry the colour. The cells follow 20 bands of the screen's height: they trace the
// gradient's curve to within a shade of a colour step, one band edge falls where the gradient
// leaves the horizon colour (0.15 of the height), and the fragment stage only passes the
// colour on. Drawn after the opaque geometry with the depth test on, it shades only the
// pixels nothing else covered.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  vColor = mix(uHorizon, uTop, smoothstep(0.15, 1.0, aPosition.y * 0.5 + 0.5));
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// A flat soft disc on the ground.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xz * 2.0;
  gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = uOpacity * (1.0 - smoothstep(0.45, 1.0, r));
  fragColor = vec4(0.05, 0.03, 0.08, a);
}
)";

// Camera-facing particle quads built on the CPU; the shape comes from the style.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aStyle;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vStyle;
void main() {
  vUv = aUv;
  vColor = aColor;
  vStyle = int(aStyle + 0.5);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vStyle;
out vec4 fragColor;
void main() {
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  float a;
  if (vStyle == 0) {        // spark: a four-pointed star with a hot core
    float star = max(1.0 - abs(p.x) * 6.0 - abs(p.y), 1.0 - abs(p.y) * 6.0 - abs(p.x));
    a = clamp(max(star, 1.0 - r * 2.2), 0.0, 1.0);
  } else if (vStyle == 1) { // flash: a bright ring
    a = clamp(1.0 - abs(r - 0.72) * 7.0, 0.0, 1.0) + clamp(0.4 - r, 0.0, 1.0);
  } else if (vStyle == 2) { // dust: a soft puff
    a = (1.0 - smoothstep(0.2, 1.0, r)) * 0.8;
  } else {                  // glow
    a = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
  }
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// UI quads in pixels. Mode 0 (the sprite program) samples the sprite atlas; mode 1 (the text
// program) the font's distance field, with an optional outline colour carried in the second colour.
// The UI lies flat on the screen, so nothing needs a perspective-correct interpolation, and
// every triangle has one colour and one outline colour: the software rasterizer then spares
// their per-pixel work.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aMode;
layout(location = 5) in vec4 aOver;
layout(location = 6) in vec2 aOverShape;
layout(location = 7) in vec4 aOverRect;
uniform vec2 uScreen;
noperspective out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vOutline;
flat out vec4 vOver;
flat out vec2 vOverShape;
noperspective out vec2 vOverUv;
flat out vec4 vOverRect;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vOver = aOver;
  vOverShape = aOverShape;
  vOverUv = aOverShape;
  vOverRect = aOverRect;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sprite and the text stages are separate programs: the software rasterizer would run
// both sides of a per-vertex branch for every pixel. The renderer switches between them along
// the drawing order.
const char* const kUiSpriteFragment = R"(#version 330 core
noperspective in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
  vec4 c = texture(uSprites, vUv) * vColor;
  // Most of a round button's quad is clear: leaving it out spares the blend.
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

// A disc or ring of the sprite atlas from its shape, without reading the texture: the software
// rasterizer's filtered reads cost more than the few sums. The atlas paints the edge as a ramp
// one texel wide and the filter blends neighbouring texels, which together come within a few
// levels of a smoothstep one texel each way. uCellScale maps atlas coordinates from the cell's
// centre to the painter's -1..1, uCellTexel is one texel there. A ring laid over the disc in
// the same pass (vOver) is mixed over it here, so the pair blends once as two passes would.
#define OA_UI_ROUND                                                                   \
  "noperspective in vec2 vUv;\n"                                                      \
  "flat in vec4 vColor;\n"                                                            \
  "flat in vec4 vOutline;\n"                                                          \
  "flat in vec4 vOver;\n"                                                             \
  "uniform vec2 uCellScale;\n"                                                        \
  "uniform float uCellTexel;\n"                                                       \
  "out vec4 fragColor;\n"                                                             \
  "float Cover(float r, vec2 shape) {\n"                                              \
  "  return 1.0 - smoothstep(-uCellTexel, uCellTexel, abs(r - shape.x) - shape.y);\n" \
  "}\n"                                                                               \
  "float Radius() { return length((vUv - vOutline.xy) * uCellScale); }\n"             \
  "void Lay(vec4 over, float top, float under) {\n"                                   \
  "  float a = top + under * (1.0 - top);\n"                                          \
  "  if (a <= 0.003) discard;\n"                                                      \
  "  fragColor = vec4((over.rgb * top + vColor.rgb * under * (1.0 - top)) / a, a);\n" \
  "}\n"

const char* const kUiRoundFragment = "#version 330 core\n" OA_UI_ROUND R"(flat in vec2 vOverShape;
void main() {
  float r = Radius();
  Lay(vOver, vOver.a * Cover(r, vOverShape), vColor.a * Cover(r, vOutline.zw));
}
)";

// A disc with a textured sprite over it (a joystick's base over its shadow) in one pass: the
// sprite is read where its cell lies and mixed over the disc, so the pair blends once.
const char* const kUiRoundUnderSpriteFragment = "#version 330 core\n" OA_UI_ROUND R"(noperspective in vec2 vOverUv;
flat in vec4 vOverRect;
uniform sampler2D uSprites;
void main() {
  vec4 s = texture(uSprites, clamp(vOverUv, vOverRect.xy, vOverRect.zw)) * vOver;
  bool inCell = all(greaterThanEqual(vOverUv, vOverRect.xy)) && all(lessThanEqual(vOverUv, vOverRect.zw));
  Lay(s, inCell ? s.a : 0.0, vColor.a * Cover(Radius(), vOutline.zw));
}
)";

const char* const kUiTextFragment = R"(#version 330 core
noperspective in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vOutline;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  float d = texture(uFont, vUv).r;
  float w = max(fwidth(d), 0.02);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = smoothstep(0.32 - w, 0.32 + w, d) * vOutline.a;
  vec4 c = mix(vec4(vOutline.rgb, edge), vColor, fill);
  c.a = max(fill * vColor.a, edge * vColor.a);
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

}  // namespace platform::shaders
