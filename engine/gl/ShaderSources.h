#pragma once

// GLSL bodies shared by GL 3.3 core and GLES 3.0 (GlShader puts the version line in front).

namespace engine::shaders {

/// Instanced meshes: per-vertex position, normal, uv, colour; per-instance model matrix, colour and
/// (rim strength, uv offset).
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vRim;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv + aParams.yz;
    vColor = aColor * aTint;
    vRim = aParams.x;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vRim;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uCamera;
uniform vec4 uRimColor;
uniform float uLit;
uniform vec2 uFog;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        vec3 toLight = normalize(-uLightDirection);
        vec3 toCamera = normalize(uCamera - vWorld);
        float sun = max(dot(n, toLight), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        color = base.rgb * (0.45 + 0.15 * sky + 0.42 * sun);
        float fresnel = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
        color += uRimColor.rgb * fresnel * (0.25 + vRim * 0.02);
    }
    if (uFog.y > 0.0) {
        float fog = clamp((distance(uCamera, vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor.rgb, fog);
    }
    fragColor = vec4(clamp(color, 0.0, 1.0), base.a);
}
)";

/// Textured, tinted triangles (effects, world text, the canvas).
inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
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

} // namespace engine::shaders
