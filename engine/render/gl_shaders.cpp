/*
 * Holds the GLSL text for the scene, sky and UI passes, each a vertex and fragment pair joined by
 * matching `in` and `out` names. The stage strings carry no #version line, so the text from
 * Prelude has to be put in front before they are compiled. Vertex inputs are fixed by layout
 * locations, and everything else arrives through uniforms looked up by name, so a changed slot or
 * name must change in the code that feeds it as well.
 */
#include "engine/render/gl_shaders.h"

namespace velmora::engine::gl_shaders {

// GLSL allows only white space and comments ahead of #version, so this text must come first in the
// source. ES fragment shaders have no default float precision and would not compile without one.
// Their default for int is mediump while vertex shaders use highp; stating highp lets an int
// uniform declared in both stages match.
std::string Prelude(bool gles) {
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

// Camera space: the curved world moves each vertex by the square of its
// depth ahead, after the bias (see curved_world.h).
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend;
out vec3 vViewPosition;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 p = uView * vec4(aPosition, 1.0);
    float depth = -p.z;
    float dh = max(0.0, depth - uBend.z);
    float dv = max(0.0, depth - uBend.w);
    p.x += uBend.x * dh * dh * 0.001;
    p.y -= uBend.y * dv * dv * 0.001;
    vViewPosition = p.xyz;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * p;
}
)";

// Flat shading: the face normal is the cross product of the surface's
// screen-space slopes, so every triangle is lit as one flat facet.
const char* const kSceneFragment = R"(
in vec3 vViewPosition;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uFlipV;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor;
    if (uUseTexture == 1) {
        vec2 uv = vUv;
        if (uFlipV == 1) uv.y = 1.0 - uv.y;
        c *= texture(uTexture, uv);
    }
    if (uLit == 1) {
        vec3 n = normalize(cross(dFdx(vViewPosition), dFdy(vViewPosition)));
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uFog == 1) {
        float depth = -vViewPosition.z;
        float span = max(uFogRange.y - uFogRange.x, 0.0001);
        float keep = clamp((uFogRange.y - depth) / span, 0.0, 1.0);
        // Glows (additive, uFog 2) fade out instead of lighting up the fog.
        c.rgb = uFog == 2 ? c.rgb * keep : mix(uFogColor.rgb, c.rgb, keep);
    }
    fragColor = c;
}
)";

// The xyww swizzle makes depth w / w = 1 after the perspective divide, which puts the sky on the
// far plane behind all nearer geometry. Against a depth buffer cleared to 1, the test has to
// accept equal depth or the sky vanishes. The untransformed position doubles as the view
// direction, so the dome must be centred on the origin.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewRotation;
uniform mat4 uProjection;
out vec3 vDirection;
void main() {
    vDirection = aPosition;
    vec4 p = uProjection * (uViewRotation * vec4(aPosition, 1.0));
    gl_Position = p.xyww;
}
)";

// A gradient from the ground colour through the horizon to the top, with a
// band of soft clouds near the horizon that turns with "_Rotation".
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform float uRotation;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (d.y >= 0.0) c = mix(uHorizon.rgb, uTop.rgb, pow(d.y, 0.6));
    else c = mix(uHorizon.rgb, uGround.rgb, pow(-d.y, 0.4));
    float azimuth = atan(d.z, d.x) + radians(uRotation);
    float h = max(d.y, 0.0);
    float puffs = 0.5 + 0.3 * sin(azimuth * 6.0 + 3.0 * sin(h * 25.0)) + 0.2 * sin(azimuth * 15.0 + 1.7 + h * 40.0);
    float band = smoothstep(0.0, 0.06, h) * (1.0 - smoothstep(0.12, 0.35, h));
    c = mix(c, vec3(1.0), smoothstep(0.55, 0.9, puffs) * band * 0.85);
    fragColor = vec4(c, 1.0);
}
)";

// Maps positions with the origin at the top left and y pointing down to clip space. With a target
// of 200 by 100, (0, 0) becomes (-1, 1), (50, 25) becomes (-0.5, 0.5) and (200, 100) becomes (1,
// -1). Positions and uTargetSize must share one unit, and neither side of the target may be zero.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uTargetSize.y * 2.0, 0.0, 1.0);
}
)";

// With uAlphaOnly the texture acts as a mask: its alpha scales the vertex alpha and the vertex rgb
// stays as it is. Such a mask has to deliver its coverage in the alpha channel, not in red.
// Otherwise all four channels multiply.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uAlphaOnly;
uniform int uFlipV;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTexture == 1) {
        vec2 uv = vUv;
        if (uFlipV == 1) uv.y = 1.0 - uv.y;
        vec4 t = texture(uTexture, uv);
        if (uAlphaOnly == 1) c.a *= t.a;
        else c *= t;
    }
    fragColor = c;
}
)";

}  // namespace velmora::engine::gl_shaders
