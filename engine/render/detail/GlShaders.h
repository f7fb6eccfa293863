// The renderer's shader bodies, shared by GLSL 3.30 core and GLSL ES 3.00: GlProgram puts
// the dialect's version line before each (GlApi.h), so no body has one. The lit program follows LightingState::Shade
// (SceneLighting.h) exactly; surfaces are flat-shaded from screen-space derivatives of
// the world position, which is exact under any scale and gives the low-poly facets.
#pragma once

namespace zr::shaders
{
// Places one instance in the world. A mat4 input takes four locations, so aModel fills 2 to 5 and
// the colour starts at 6; GlShapeMeshes binds the same numbers, and both must change together.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec3 vEmission;
void main()
{
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProj * world;
}
)";

// Has no main: it must stand ahead of a fragment body that calls ApplyFog, and it also declares
// the uCameraPos that kLitFragmentMain reads. Fog grows linearly with distance from the camera:
// with a range of 10 to 50, a point 30 away gets (30 - 10) / 40 = 0.5, half fog. The lower bound
// on the range avoids a division by zero when start equals end.
inline constexpr const char* kFogFunction = R"(
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange; // start, end
uniform int uFogOn;
vec3 ApplyFog(vec3 color, vec3 world)
{
    if (uFogOn == 0)
        return color;
    float range = max(uFogRange.y - uFogRange.x, 1e-4);
    float f = clamp((length(uCameraPos - world) - uFogRange.x) / range, 0.0, 1.0);
    return mix(color, uFogColor, f);
}
)";

// The normal is turned towards the camera, so the winding of a triangle does not affect its light.
// Ambient blends by n.y: 1 gives the sky colour, -1 the ground colour and 0 an even mix. uLightDir
// points the way the light travels, hence the minus sign. Emission is added after lighting, so it
// shows in the dark, but fog still covers it.
inline constexpr const char* kLitFragmentMain = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uLightIntensity;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
in vec3 vWorld;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0)
        n = -n;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    float diffuse = max(0.0, dot(n, -uLightDir));
    vec3 lit = vColor.rgb * (ambient + uLightColor * uLightIntensity * diffuse) + vEmission;
    fragColor = vec4(ApplyFog(lit, vWorld), vColor.a);
}
)";

// Corners arrive already in world space, so there is no model matrix; the position is passed on
// for the fog distance.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Nearly transparent fragments are discarded, so they write neither colour nor depth. Fog changes
// the colour but leaves alpha alone.
inline constexpr const char* kQuadFragmentMain = R"(
uniform sampler2D uTexture;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    vec4 color = texture(uTexture, vUv) * vColor;
    if (color.a < 0.004)
        discard;
    fragColor = vec4(ApplyFog(color.rgb, vWorld), color.a);
}
)";

// Maps pixels to clip space with y up: on a screen 1920 wide, x = 0 becomes -1, 960 becomes 0 and
// 1920 becomes 1.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounds corners with a signed distance d to the shape's edge, negative inside, fading alpha over
// one pixel around it. For half size 50 by 20 and radius 10, the edge point (50, 0) gives q = (10,
// -10), d = 0 and half alpha; the corner (50, 20) gives d of about 4.1 and vanishes. The radius is
// capped at the smaller half side, and radius 0 skips the step.
inline constexpr const char* kUiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal; // pixels from the rounded shape's centre
in vec3 vShape; // half width, half height, corner radius
out vec4 fragColor;
void main()
{
    vec4 color = texture(uTexture, vUv) * vColor;
    float radius = min(vShape.z, min(vShape.x, vShape.y));
    if (radius > 0.0)
    {
        vec2 q = abs(vLocal) - (vShape.xy - radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (color.a < 0.004)
        discard;
    fragColor = color;
}
)";
} // namespace zr::shaders
