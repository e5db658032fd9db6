#pragma once

// GLSL bodies shared by GL 3.3 core and GLES 3.0 (GlShader puts the version line in front).

namespace engine::shaders {

/// Instanced meshes: per-vertex position, normal, uv, colour; per-instance model matrix, colour and
/// (rim strength, uv offset). Every face is flat, so the sun and sky light is worked out once per vertex;
/// only what changes across a face with the view (the rim's fresnel, the fog) is left to each pixel, the
/// costly part on a software rasteriser.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aParams;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec4 uRimColor;
uniform float uLit;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vRim;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec4 color = aColor * aTint;
    vRim = vec3(0.0);
    if (uLit > 0.5) {
        float sun = max(dot(n, normalize(-uLightDirection)), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        color.rgb *= 0.45 + 0.15 * sky + 0.42 * sun;
        vRim = uRimColor.rgb * (0.25 + aParams.x * 0.02);
    }
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv + aParams.yz;
    vColor = color;
    gl_Position = uViewProjection * world;
}
)";

/// Built twice: with TEXTURED defined it multiplies in the texture, without it (untextured batches, most of
/// them) it spares every pixel the texture read. uFog maps the distance to the camera onto the fog's
/// amount (scale, offset; both 0 for none).
inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vRim;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec2 uFog;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 toCamera = uCamera - vWorld;
    float distanceToCamera = length(toCamera);
    float rim = 1.0 - max(dot(vNormal, toCamera), 0.0) / max(distanceToCamera, 1e-6);
    vec3 color = base.rgb + vRim * (rim * rim * rim);
    float fog = clamp(distanceToCamera * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(clamp(mix(color, uFogColor.rgb, fog), 0.0, 1.0), base.a);
}
)";

/// Textured, tinted triangles (effects, world text, the canvas), with the outline of outlined text.
inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vOutlineWidth;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vOutlineWidth = aOutlineWidth;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* QuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

/// As QuadFragment, with a ring of the outline colour under the letters of outlined text, read from the
/// font's outline field (at uOutlineOffset from the glyph) in the same pass. The ring is dense near the
/// letters and one layer of the outline colour at its rim; other quads have no outline colour and draw
/// as QuadFragment does.
inline constexpr const char* OutlinedQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vOutlineWidth;
uniform sampler2D uTexture;
uniform vec2 uOutlineOffset;
out vec4 fragColor;
void main() {
    vec4 fill = vColor * texture(uTexture, vUv);
    // 0 on the letters, 1 at the field's reach and beyond.
    float away = 1.0 - texture(uTexture, vUv + uOutlineOffset).a;
    float pixel = max(1.5 * fwidth(away), 1e-4);
    float rim = clamp((vOutlineWidth - away) / pixel + 0.5, 0.0, 1.0);
    float dense = clamp((0.7 * vOutlineWidth - away) / pixel + 0.5, 0.0, 1.0);
    float clear = 1.0 - vOutline.a;
    float ring = vOutline.a * rim + (1.0 - clear * clear * clear - vOutline.a) * dense;
    float alpha = fill.a + ring * (1.0 - fill.a);
    vec3 color = (fill.rgb * fill.a + vOutline.rgb * ring * (1.0 - fill.a)) / max(alpha, 1e-4);
    fragColor = vec4(color, alpha);
}
)";

} // namespace engine::shaders
