/*
 * GLSL 3.30 sources held as string constants, so a mistake in one shows up when the program is
 * compiled or linked at run time, not in the C++ build. Each vertex source pairs with the fragment
 * source after it through matching `v_` names, and uniforms are set from outside under the names
 * spelled here. The shadow pair fills the depth map that the mesh pair then compares against, so
 * it has to run first. The mesh and world pairs share one fog formula, which has to stay the same
 * in both for them to fade alike at equal distance.
 */
#include "platform/render/gl/gl_shaders.hpp"

namespace manja::render::gl::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_uv;  // offset xy, scale zw
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * i_uv.zw + i_uv.xy;
    v_color = a_color * i_color;
    v_shadow = u_shadow_matrix * world;
    gl_Position = u_view_proj * world;
}
)";

// Nearly clear texels are discarded so they leave no depth behind. Points outside the shadow map
// count as sunlit. The depth bias grows from 0.0015 facing the sun to 0.0055 edge-on, where
// self-shadowing is worst. `u_sun_dir` must be unit length, as it is never normalised here. The
// highlight is scaled by `sun`, so it vanishes in shadow. With fog starting at 20, ending at 100
// and strength 0.8, a point at 60 gets 0.5 * 0.8 = 0.4 fog; the 0.001 floor avoids dividing by
// zero when start equals end.
const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform int u_lit;
uniform int u_shadows;
uniform vec3 u_sun_dir;  // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform vec3 u_fog;  // start, end, strength
out vec4 o_color;

float sun_visibility(float ndl) {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.004 * (1.0 - ndl);
    // Four filtered taps half a texel apart: each compares a 2 x 2 block, so 4 x 4 texels in
    // all, at under half the cost of nine.
    vec2 texel = 0.75 / vec2(textureSize(u_shadow_map, 0));
    float lit = 0.0;
    lit += texture(u_shadow_map, vec3(p.xy + vec2(-texel.x, -texel.y), p.z - bias));
    lit += texture(u_shadow_map, vec3(p.xy + vec2(texel.x, -texel.y), p.z - bias));
    lit += texture(u_shadow_map, vec3(p.xy + vec2(-texel.x, texel.y), p.z - bias));
    lit += texture(u_shadow_map, vec3(p.xy + vec2(texel.x, texel.y), p.z - bias));
    return lit * 0.25;
}

void main() {
    vec4 base = texture(u_texture, v_uv) * v_color;
    if (base.a < 0.02) discard;
    vec3 color = base.rgb;
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        vec3 view = normalize(u_camera - v_world);
        if (dot(n, view) < 0.0) n = -n;  // thin surfaces are lit from the side we see
        float ndl = max(dot(n, u_sun_dir), 0.0);
        vec3 ambient = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
        vec3 h = normalize(view + u_sun_dir);
        float spec = pow(max(dot(n, h), 0.0), 24.0) * 0.12;
        float sun = ndl * sun_visibility(ndl);
        color = color * (ambient + u_sun_color * sun) + u_sun_color * spec * sun;
    }
    float d = distance(v_world, u_camera);
    float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0) * u_fog.z;
    o_color = vec4(mix(color, u_fog_color, f), base.a);
}
)";

// The matrix columns sit at the same locations as in the mesh shader, so the same instance layout
// serves both. `u_light_view_proj` must be the transform given there as `u_shadow_matrix`, with no
// 0 to 1 remapping included, because the mesh fragment stage does that itself.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_light_view_proj;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_light_view_proj * model * vec4(a_position, 1.0);
}
)";

// Depth is written without any code here. No texture is read, so a shadow follows the geometry and
// not the texture's alpha.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Draw three vertices with no attributes: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one
// triangle covering the screen without a diagonal seam. Its depth is mid-range, not the far plane,
// so writing it would hide geometry behind it.
const char* const kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// `rd` is the view direction turned about the vertical; panorama, stars and clouds use it, while
// the gradient and sun keep the unturned `dir`. A panorama replaces gradient, stars and clouds,
// but the sun is still added on top. Looking along +z at the horizon samples its centre (0.5,
// 0.5). The 0.12 keeps cloud coordinates finite at the horizon, where they also fade out. Cover
// 0.6 gives edge 0.4, so clouds begin at noise 0.32 and are full at 0.62. A zero disc size skips
// the disc, whose smoothstep edges would otherwise coincide.
const char* const kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inv_view_proj;  // of the camera's rotation only
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec2 u_sun;  // disc size (radians), glow
uniform float u_cover;
uniform vec3 u_cloud_light;
uniform vec3 u_cloud_shadow;
uniform float u_stars;
uniform float u_rotation;  // radians
uniform vec2 u_drift;
uniform int u_has_panorama;
uniform sampler2D u_clouds;
uniform sampler2D u_panorama;
out vec4 o_color;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec4 far = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    float c = cos(u_rotation), s = sin(u_rotation);
    vec3 rd = vec3(c * dir.x + s * dir.z, dir.y, -s * dir.x + c * dir.z);
    float e = dir.y;
    vec3 color;
    if (u_has_panorama != 0) {
        float u = atan(rd.x, rd.z) / 6.2831853 + 0.5;
        float v = acos(clamp(rd.y, -1.0, 1.0)) / 3.1415927;
        color = texture(u_panorama, vec2(u, v)).rgb;
    } else {
        if (e >= 0.0) {
            color = mix(u_horizon, u_zenith, pow(e, 0.55));
        } else {
            color = mix(u_horizon, u_ground, pow(min(-e * 4.0, 1.0), 0.6));
        }
        if (u_stars > 0.0 && e > 0.0) {
            vec3 cell = floor(rd * 220.0);
            float h = hash(cell);
            float star = step(0.9965, h) * smoothstep(0.0, 0.25, e);
            color += vec3(star * u_stars * (0.6 + 0.4 * fract(h * 91.0)));
        }
        if (u_cover > 0.0 && e > 0.0) {
            vec2 p = rd.xz / (rd.y + 0.12) * 0.22 + u_drift;
            float n = texture(u_clouds, p).r * 0.65 + texture(u_clouds, p * 2.7 + 0.37).r * 0.35;
            float edge = 1.0 - u_cover;
            float amount = smoothstep(edge - 0.08, edge + 0.22, n) * smoothstep(0.0, 0.18, e);
            float shade = smoothstep(edge, edge + 0.45, n);
            float sunlit = pow(max(dot(dir, u_sun_dir), 0.0), 6.0) * 0.35;
            vec3 cloud = mix(u_cloud_light, u_cloud_shadow, shade) + u_sun_color * sunlit;
            color = mix(color, cloud, amount * 0.92);
        }
    }
    float sd = dot(dir, u_sun_dir);
    float glow = pow(max(sd, 0.0), 10.0) * 0.35 + pow(max(sd, 0.0), 200.0) * 0.6;
    color += u_sun_color * glow * u_sun.y;
    if (u_sun.x > 0.0) {
        float disc = smoothstep(cos(u_sun.x), cos(u_sun.x * 0.85), sd);
        color = mix(color, u_sun_color * 1.15 + vec3(0.1), disc);
    }
    o_color = vec4(color, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. Texture coordinates and
// colour sit at locations 1 and 2, unlike the mesh layout, so the two vertex layouts cannot be
// swapped.
const char* const kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Additive colour fades towards black in fog, since adding the fog colour would brighten what lies
// behind. White at alpha 0.5 in 0.4 fog adds 0.3. Alpha is already multiplied in, so 1.0 is output
// to keep blending from applying it twice.
const char* const kWorldFragment = R"(#version 330 core
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform vec3 u_fog;
uniform int u_additive;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    float d = distance(v_world, u_camera);
    float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0) * u_fog.z;
    if (u_additive != 0) {
        o_color = vec4(c.rgb * c.a * (1.0 - f), 1.0);
    } else {
        o_color = vec4(mix(c.rgb, u_fog_color, f), c.a);
    }
}
)";

// Positions are in the units of `u_screen`, origin top left with y down, hence the flipped y. On
// an 800 by 600 screen, (200, 150) maps to (-0.5, 0.5). Both sizes must be above zero.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec2 ndc = vec2(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Colour is not multiplied by alpha here, and neither fog nor light applies. Plain coloured shapes
// need a white texel bound to keep their colour.
const char* const kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace manja::render::gl::shaders
