/*
 * Holds the GLSL text of the built-in programs as string constants. Vertex and fragment stages fit
 * together by their v_ names: the mesh vertex stage feeds the standard and unlit fragments, the
 * fullscreen one feeds the sky and the motion blur, and the dynamic and overlay stages each have
 * their own pair. The u_ names are those that Program::Build looks up, so a rename must be made in
 * both places. World surfaces are fogged first and tone-mapped last; for example, Tone turns 1.0
 * into 0.8 + 0.2 * (1 - exp(-1)), about 0.93.
 */
#include "engine/render/gl/gl_shaders.hpp"

namespace engine::gl {

// Fog and the hemisphere ambient light, shared by every program that draws into the world.
#define APEX_FOG_GLSL                                                                    \
    "uniform int u_fogMode;\n" /* 0 off, 1 linear, 2 exp, 3 exp2 */                      \
    "uniform vec3 u_fogColor;\n"                                                         \
    "uniform vec3 u_fogParams;\n" /* start, end, density */                              \
    "uniform float u_fogScale;\n" /* the material's: far scenery fogs less */            \
    "vec3 ApplyFog(vec3 color, float dist) {\n"                                          \
    "    dist *= u_fogScale;\n"                                                          \
    "    float f = 1.0;\n"                                                               \
    "    if (u_fogMode == 1) f = clamp((u_fogParams.y - dist) /\n"                       \
    "                            max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);\n" \
    "    else if (u_fogMode == 2) f = exp(-u_fogParams.z * dist);\n"                     \
    "    else if (u_fogMode == 3) f = exp(-pow(u_fogParams.z * dist, 2.0));\n"           \
    "    return mix(u_fogColor, color, f);\n"                                            \
    "}\n"

// A soft shoulder above 0.8: bright sunlit surfaces keep some shading instead of clipping to
// white; everything darker passes unchanged.
#define APEX_TONE_GLSL                                                 \
    "vec3 Tone(vec3 c) {\n"                                            \
    "    vec3 over = max(c - 0.8, 0.0);\n"                             \
    "    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));\n" \
    "}\n"

// Places an instanced mesh in the world. Normals use the inverse transpose so that they stay
// perpendicular under uneven scaling: with a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5,
// 1, 0), and the fragment stage normalises it. The ST vectors hold scale in xy and offset in zw,
// so 0.5 with scale 2 and offset 0.25 gives 1.25. Light indices arrive as floats and are passed on
// flat, since integers can't be interpolated.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
layout(location = 9) in vec4 a_lightmapST;
layout(location = 10) in vec4 a_lights;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 u_mainST;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
flat out ivec4 v_lights;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_lights = ivec4(a_lights);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * u_mainST.xy + u_mainST.zw;
    v_uv2 = a_uv2 * a_lightmapST.xy + a_lightmapST.zw;
    v_color = a_color;
    gl_Position = u_projection * u_view * world;
}
)";

// A lightmap replaces the ambient and sun light, and lamps add to either. Its texels are doubled,
// so a stored 0.5 means full light. The lamp loop stops at the first negative index, so used slots
// must come first, with indices below 16. At half a lamp's range q is 0.25 and the fade is 1 /
// 7.25, about 0.14. A spot whose cone cosine is 0.8 reaches full strength at 0.85. Sun and spot
// directions point the way the light travels and must have unit length. Glossiness 0.5 gives an
// exponent of 64, and 0 removes the highlight.
const char* const kStandardFragment = APEX_FOG_GLSL APEX_TONE_GLSL R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
flat in ivec4 v_lights;  // the lamps that reach this object, -1 past the last
uniform vec3 u_cameraPosition;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform float u_colorscale;
uniform float u_grayscale;
uniform float u_glossiness;
uniform vec3 u_emission;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform int u_hasSun;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_lightPosition[16];
uniform vec3 u_lightDirection[16];
uniform vec3 u_lightColor[16];
uniform vec3 u_lightParams[16];  // range, cosine of the half cone (spot), 1 for a spot
uniform int u_lightmapMode;      // 0 none, 1 colour, 2 colour and direction
uniform sampler2D u_lightmap;
uniform sampler2D u_lightmapDir;
layout(location = 0) out vec4 o_color;

vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y)
                      : mix(u_ambientEquator, u_ambientGround, -n.y);
}

void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color * v_color;
    // Locked cars: fade the colours to their grey, then wash the grey out.
    vec3 grey = vec3(dot(albedo.rgb, vec3(0.2126, 0.7152, 0.0722)));
    albedo.rgb = mix(grey, albedo.rgb, u_colorscale);
    albedo.rgb = mix(albedo.rgb, vec3(0.62), u_grayscale);

    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(u_cameraPosition - v_world);
    vec3 light;
    vec3 specular = vec3(0.0);
    float shininess = exp2(10.0 * u_glossiness + 1.0);
    if (u_lightmapMode > 0) {
        light = texture(u_lightmap, v_uv2).rgb * 2.0;
        if (u_lightmapMode == 2) {
            vec4 dir = texture(u_lightmapDir, v_uv2);
            float facing = max(dot(n, normalize(dir.xyz * 2.0 - 1.0)), 0.0);
            light *= mix(1.0, 0.35 + 1.1 * facing, dir.a);
        }
    } else {
        light = Ambient(n);
        if (u_hasSun == 1) {
            vec3 l = -u_sunDirection;
            light += u_sunColor * max(dot(n, l), 0.0);
            vec3 h = normalize(l + toEye);
            specular += u_sunColor * pow(max(dot(n, h), 0.0), shininess) * u_glossiness;
        }
    }
    for (int k = 0; k < 4; ++k) {
        int i = v_lights[k];
        if (i < 0) break;
        vec3 d = u_lightPosition[i] - v_world;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        // Falls to a fifth at 40% of the range and to nothing at the range.
        float q = dist * dist / (u_lightParams[i].x * u_lightParams[i].x);
        float fade = clamp((1.0 - q) * 5.0, 0.0, 1.0) / (1.0 + 25.0 * q);
        if (u_lightParams[i].z > 0.5) {
            float inside = dot(-l, u_lightDirection[i]);
            fade *= smoothstep(u_lightParams[i].y, mix(u_lightParams[i].y, 1.0, 0.25), inside);
        }
        light += u_lightColor[i] * max(dot(n, l), 0.0) * fade;
    }
    vec3 color = albedo.rgb * light + specular + u_emission;
    o_color = vec4(Tone(ApplyFog(color, length(u_cameraPosition - v_world))), albedo.a);
}
)";

// Takes the same inputs as the standard fragment, so both work with kMeshVertex, but uses the
// texture and tint as the final light. Fog and tone still apply, which keeps unlit objects in line
// with the lit scene around them.
const char* const kUnlitFragment = APEX_FOG_GLSL APEX_TONE_GLSL R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
uniform vec3 u_cameraPosition;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 color = texture(u_mainTex, v_uv) * u_color * v_color;
    o_color = vec4(Tone(ApplyFog(color.rgb, length(u_cameraPosition - v_world))), color.a);
}
)";

// Positions are already in world space, so there is no model matrix. On a little-endian machine
// the colour 0xFF800040 lies in memory as 40, 00, 80, FF; the wzyx swizzle turns that back into
// red 1, green about 0.5, blue 0 and alpha about 0.25.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;  // 0xRRGGBBAA read byte by byte: a, b, g, r
uniform mat4 u_view;
uniform mat4 u_projection;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color.wzyx;
    gl_Position = u_projection * u_view * vec4(a_position, 1.0);
}
)";

// Without a texture, each whole unit of uv shows one round puff. Alpha is full within 0.2 of its
// centre, half at 0.6 and zero from 1.0 on, so the corners of a quad vanish. Because of fract,
// coordinates running from 0 to 2 show two puffs side by side.
const char* const kDynamicFragment = APEX_FOG_GLSL APEX_TONE_GLSL R"(
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform vec3 u_cameraPosition;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform int u_hasTexture;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 color = u_color * v_color;
    if (u_hasTexture == 1)
        color *= texture(u_mainTex, v_uv);
    else  // a soft round puff
        color.a *= 1.0 - smoothstep(0.2, 1.0, length(fract(v_uv) * 2.0 - 1.0));
    o_color = vec4(Tone(ApplyFog(color.rgb, length(u_cameraPosition - v_world))), color.a);
}
)";

// Needs a draw of three vertices and no vertex data. Indices 0, 1 and 2 give the corners (-1, -1),
// (3, -1) and (-1, 3), a triangle whose overhang is clipped away, which avoids the diagonal seam
// of two triangles. With z equal to w it lies on the far plane, at depth 1.0.
const char* const kFullscreenVertex = R"(
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_ndc = corner * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

// Gets the view ray by unprojecting the pixel at the near and far planes; subtracting the two
// cancels the camera's position. The powers below 1 keep the horizon band narrow: at a height of
// 0.1 the colour is already about 35% of the way to the sky tint. The sun size is an angle in
// degrees from the centre, so a size of 5 starts the disc at 5 degrees and is full at 4, with a
// wider glow around it. Stars light a small share of direction cells and fade in up to a height of
// 0.25.
const char* const kSkyFragment = APEX_TONE_GLSL R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_skyTint;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform float u_exposure;
uniform int u_hasSun;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform float u_sunSize;
uniform float u_stars;
layout(location = 0) out vec4 o_color;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec4 farPoint = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec4 nearPoint = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(u_horizon, u_skyTint, pow(dir.y, 0.45))
                              : mix(u_horizon, u_ground, pow(-dir.y, 0.35));
    if (u_hasSun == 1 && u_sunSize > 0.0) {
        float toSun = dot(dir, -u_sunDirection);
        float disc = smoothstep(cos(u_sunSize * 0.0174533), cos(u_sunSize * 0.0174533 * 0.8), toSun);
        color += u_sunColor * (disc * 2.0 + pow(max(toSun, 0.0), 48.0) * 0.35);
    }
    if (u_stars > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(dir * 220.0);
        float star = step(0.9965, Hash(cell));
        color += vec3(star * u_stars * smoothstep(0.0, 0.25, dir.y));
    }
    o_color = vec4(Tone(color * u_exposure), 1.0);
}
)";

const char* const kMotionBlurFragment = R"(
in vec2 v_ndc;
uniform sampler2D u_colorTex;
uniform sampler2D u_depthTex;
uniform mat4 u_inverseViewProjection;
uniform mat4 u_previousViewProjection;
uniform float u_amount;
uniform int u_samples;
uniform float u_sharpDepth;  // depth-buffer value of the sharp distance; 0 blurs everything
layout(location = 0) out vec4 o_color;
void main() {
    vec2 uv = v_ndc * 0.5 + 0.5;
    float depth = texture(u_depthTex, uv).r;
    vec4 centre = texture(u_colorTex, uv);
    // Nearer than the sharp distance: what rides with the camera, which does not move on screen.
    if (depth < u_sharpDepth) {
        o_color = vec4(centre.rgb, 1.0);
        return;
    }
    // Where this pixel's surface was on the screen last frame: the camera's own motion.
    vec4 world = u_inverseViewProjection * vec4(v_ndc, depth * 2.0 - 1.0, 1.0);
    world /= world.w;
    vec4 previous = u_previousViewProjection * world;
    vec2 previousUv = previous.xy / previous.w * 0.5 + 0.5;
    vec2 velocity = (uv - previousUv) * u_amount;
    float len = length(velocity);
    if (len > 0.08) velocity *= 0.08 / len;
    // Taps spread by a per-pixel offset and weighed down towards the streak's ends, so a long
    // streak (a slow frame) fades out instead of showing as separate copies.
    float jitter = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (int i = 0; i < u_samples; ++i) {
        float t = (float(i) + jitter) / float(u_samples) - 0.5;
        vec2 at = clamp(uv + velocity * t, 0.0, 1.0);
        // What travels with the camera does not smear into what passes behind it.
        if (texture(u_depthTex, at).r < u_sharpDepth) continue;
        float w = 1.0 - abs(t) * 1.2;
        sum += texture(u_colorTex, at).rgb * w;
        weight += w;
    }
    o_color = vec4(weight > 0.0 ? sum / weight : centre.rgb, 1.0);
}
)";

// Positions are in pixels from the top left with y down, while clip space has y up, hence the
// negated y. On a 1280 by 720 screen, (0, 0) becomes (-1, 1) and (640, 360) becomes (0, 0). The
// unscaled pixel is passed on for clipping, so u_clip must use the same units.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;  // 0xRRGGBBAA read byte by byte: a, b, g, r
uniform vec2 u_screenSize;
out vec2 v_pixel;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_pixel = a_position;
    v_uv = a_uv;
    v_color = a_color.wzyx;
    vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Clipping multiplies only alpha by the four edge factors, so hiding what lies outside depends on
// alpha blending. With a softness of 8, a pixel 2 inside one edge keeps a quarter of its alpha,
// and near a corner both factors multiply. A softness of 0 cuts hard, keeping pixels exactly on
// the edge. The flip turns v 0.25 into 0.75, for pictures stored the other way up.
const char* const kOverlayFragment = R"(
in vec2 v_pixel;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform int u_flipV;
uniform vec4 u_clip;      // x, y, width, height in pixels; width 0 for none
uniform vec2 u_softness;  // pixels
layout(location = 0) out vec4 o_color;
float Edge(float inside, float softness) {
    return softness > 0.0 ? clamp(inside / softness, 0.0, 1.0) : step(0.0, inside);
}
void main() {
    vec2 uv = u_flipV == 1 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv;
    vec4 color = texture(u_mainTex, uv) * v_color;
    if (u_clip.z > 0.0) {
        vec2 lo = v_pixel - u_clip.xy;
        vec2 hi = u_clip.xy + u_clip.zw - v_pixel;
        color.a *= Edge(lo.x, u_softness.x) * Edge(hi.x, u_softness.x) *
                   Edge(lo.y, u_softness.y) * Edge(hi.y, u_softness.y);
    }
    o_color = color;
}
)";

#undef APEX_FOG_GLSL
#undef APEX_TONE_GLSL

}  // namespace engine::gl
