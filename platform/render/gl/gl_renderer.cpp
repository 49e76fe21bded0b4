/*
 * Draws a world with OpenGL into an off-screen target. render simulates and lays out the UI, then
 * for each camera culls and batches the meshes and draws shadows, sky, meshes, lines and
 * particles; the UI goes on top, and the result is resolved, captured if asked for and optionally
 * copied to the window. Impl holds the GL objects and the reused lists. set_light has to run
 * before the passes that read its values, and collect_meshes before the mesh passes, which share
 * its sorted lists and one instance buffer. The GL context must be current throughout.
 */
#include "platform/render/gl/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/world.hpp"
#include "platform/render/builtin_textures.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl/gl_framebuffer.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_shaders.hpp"
#include "platform/render/gl/gpu_mesh_cache.hpp"
#include "platform/render/gl/gpu_texture_cache.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/render/sky.hpp"
#include "platform/render/ui_pass.hpp"

namespace manja::render::gl {
namespace {

// Shared by lines and particles, whose corners are worked out on the CPU in world space, so one
// layout and one program serve both. Changing a field means changing world_vertex_layout and the
// shader inputs too.
struct WorldVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// The light of a scene that sets none: a high sun from behind the left shoulder of a camera
// looking along +Z.
const Vec3 kDefaultSunTowards = glm::normalize(Vec3(-0.45f, 0.75f, -0.5f));

// The static lives until the program ends, so Impl may hold its address across frames.
const Atmosphere& default_atmosphere() {
    static const Atmosphere a;
    return a;
}

// Six inward-facing planes taken from a view-projection matrix. A point is inside when -w <= x, y,
// z <= w in clip space; the left bound x >= -w, for example, is dot(r3 + r0, point) >= 0. from
// must run before sees.
struct Frustum {
    Vec4 planes[6];
    void from(const Mat4& m) {
        // Rows of the matrix (glm is column-major).
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // Unit normals turn the plane value into a distance in world units, which sees can compare
        // with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: a centre 3 units outside is
    // culled with radius 2 but kept with radius 4. A sphere near a corner may pass without being
    // visible, which costs a draw but loses nothing.
    bool sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

// One mesh renderer's draw before batching.
struct DrawItem {
    std::uint64_t key;  // opaque: state order; transparent: unused
    float distance;     // from the camera
    // Index into pending at first; collect_meshes rewrites it to the position in instances.
    std::uint32_t instance;
    const GpuMesh* mesh;
    GpuPart part;
    GLuint texture;
    bool lit;
};

// The longest basis column. Scales of 1, 3 and 2 give 3, so a bounding sphere still covers a mesh
// that is stretched unevenly.
float max_scale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Corner of the sprite's quarter in atlas coordinates. It must match the layout painted by
// make_particle_atlas, where the coin, for instance, starts half way along x.
Vec2 sprite_cell(ParticleSprite s) {
    switch (s) {
        case ParticleSprite::Glow:
            return {0, 0};
        case ParticleSprite::Coin:
            return {0.5f, 0};
        case ParticleSprite::Star:
            return {0, 0.5f};
        case ParticleSprite::Square:
            return {0.5f, 0.5f};
    }
    return {0, 0};
}

// Grows a stream buffer to hold `bytes` and uploads `data` into it.
void stream(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // At least doubling keeps growth rare: a capacity of 1000 asked for 1100 bytes becomes
        // 2000. The buffer keeps its name, so vertex arrays that refer to it stay valid.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// Records the layout in the bound vertex array and ties it to the bound GL_ARRAY_BUFFER, so both
// must be bound first.
void world_vertex_layout() {
    const auto stride = GLsizei(sizeof(WorldVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, color)));
}

}  // namespace

// Everything behind the renderer: GL objects made once by init, per-frame lists that keep their
// storage, and the current light. The passes hand state to each other through these members, so
// their order within a frame matters.
struct GlRenderer::Impl {
    GlRendererOptions options;
    Program mesh, shadow, sky, world, ui;
    // One buffer serves the instances of all meshes; a draw picks its range by offset.
    GLuint instance_buffer = 0;
    std::size_t instance_capacity = 0;
    std::unique_ptr<GpuMeshCache> meshes;
    std::unique_ptr<GpuTextureCache> textures;
    Framebuffer target;
    GLuint empty_vao = 0;  // the sky's full-screen triangle needs no attributes
    GLuint line_vao = 0, line_buffer = 0;
    std::size_t line_capacity = 0;
    GLuint particle_vao = 0, particle_buffer = 0;
    std::size_t particle_capacity = 0;
    GLuint ui_vao = 0, ui_buffer = 0;
    std::size_t ui_capacity = 0;
    GLuint sampler_repeat = 0, sampler_clamp = 0;
    GLuint shadow_fbo = 0, shadow_map = 0;
    std::shared_ptr<const art::Image> clouds, particle_atlas;
    // Raised at the start of each render and passed along with each cache lookup.
    std::uint32_t frame = 0;

    // Per-frame storage, kept between frames.
    std::vector<DrawItem> opaque, transparent, casters;
    std::vector<InstanceData> pending;    // in gather order
    std::vector<InstanceData> instances;  // in draw order
    std::vector<WorldVertex> line_vertices, particle_vertices;

    // This frame's light.
    Vec3 sun_towards = kDefaultSunTowards;
    Vec3 sun_color{1};
    Vec3 fog_color{0.75f, 0.82f, 0.9f};
    // Start, end and maximum, in that order, as set_light packs them.
    Vec3 fog{60, 600, 0.85f};
    // Not owned, and null until set_light has run.
    const Atmosphere* atmosphere = nullptr;
    // Set by the first camera's shadow_pass and kept for the cameras after it.
    bool shadows_on = false;
    Mat4 shadow_matrix{1};

    // GL ignores the name 0 in these calls, so this also works after an init that failed half way.
    // The programs and the target are destroyed after this body, so the context has to outlive the
    // whole object.
    ~Impl() {
        const GLuint vaos[] = {empty_vao, line_vao, particle_vao, ui_vao};
        glDeleteVertexArrays(4, vaos);
        const GLuint buffers[] = {instance_buffer, line_buffer, particle_buffer, ui_buffer};
        glDeleteBuffers(4, buffers);
        const GLuint samplers[] = {sampler_repeat, sampler_clamp};
        glDeleteSamplers(2, samplers);
        if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
        if (shadow_map) glDeleteTextures(1, &shadow_map);
        meshes.reset();
        textures.reset();
    }

    // Fails only when a program does not build. A shadow target that cannot be completed merely
    // turns shadows off.
    bool init(std::string& error) {
        if (!mesh.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
            !shadow.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
            !sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
            !world.build("world", shaders::kWorldVertex, shaders::kWorldFragment, error) ||
            !ui.build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) {
            return false;
        }
        // The name has to exist before the mesh cache is given it.
        glGenBuffers(1, &instance_buffer);
        meshes = std::make_unique<GpuMeshCache>(instance_buffer);
        textures = std::make_unique<GpuTextureCache>();
        glGenVertexArrays(1, &empty_vao);

        glGenVertexArrays(1, &line_vao);
        glGenBuffers(1, &line_buffer);
        // An attribute pointer remembers the buffer bound when it is set, so each vertex array is
        // filled in while its own buffer is bound.
        glBindVertexArray(line_vao);
        glBindBuffer(GL_ARRAY_BUFFER, line_buffer);
        world_vertex_layout();
        glGenVertexArrays(1, &particle_vao);
        glGenBuffers(1, &particle_buffer);
        glBindVertexArray(particle_vao);
        glBindBuffer(GL_ARRAY_BUFFER, particle_buffer);
        world_vertex_layout();

        glGenVertexArrays(1, &ui_vao);
        glGenBuffers(1, &ui_buffer);
        glBindVertexArray(ui_vao);
        glBindBuffer(GL_ARRAY_BUFFER, ui_buffer);
        const auto stride = GLsizei(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        // Unbound so that later attribute calls cannot change the UI's vertex array by accident.
        glBindVertexArray(0);

        // A sampler object overrides the texture's own wrapping and filtering, so the same texture
        // can repeat on a mesh and clamp in the UI.
        glGenSamplers(1, &sampler_repeat);
        glSamplerParameteri(sampler_repeat, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(sampler_repeat, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(sampler_repeat, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(sampler_repeat, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenSamplers(1, &sampler_clamp);
        glSamplerParameteri(sampler_clamp, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler_clamp, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler_clamp, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(sampler_clamp, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

        if (options.shadow_map_size > 0) {
            glGenTextures(1, &shadow_map);
            glBindTexture(GL_TEXTURE_2D, shadow_map);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options.shadow_map_size,
                         options.shadow_map_size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
            // Only level 0 exists, so the minifying filter must not be one that uses mipmaps, or
            // the texture would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // With comparison on, a lookup returns how far the reference depth passes the test
            // instead of the stored depth, and linear filtering can soften shadow edges.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glGenFramebuffers(1, &shadow_fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map,
                                   0);
            // The target has depth only; without these two calls older GL rules treat a missing
            // colour buffer as incomplete.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            // Zero names make shadow_pass return early and the destructor skip both objects.
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                glDeleteFramebuffers(1, &shadow_fbo);
                glDeleteTextures(1, &shadow_map);
                shadow_fbo = shadow_map = 0;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }

        // At 256 pixels even the finest octave, with 64 cells, gets 4 pixels per cell. A cell of
        // 64 makes the atlas 128 pixels on a side.
        clouds = std::make_shared<art::Image>(make_cloud_noise(256, 7));
        particle_atlas = std::make_shared<art::Image>(make_particle_atlas(64));
        return true;
    }

    // Reduces sun, atmosphere and sky to the few values the passes upload, with defaults for
    // whatever the scene lacks.
    void set_light(const FrameScene& scene) {
        atmosphere = scene.atmosphere ? scene.atmosphere : &default_atmosphere();
        if (scene.sun) {
            // The light shines along the object's forward axis, while the passes use the direction
            // towards the sun, hence the minus.
            sun_towards = -glm::normalize(scene.sun->transform().forward());
            sun_color = scene.sun->color * scene.sun->intensity;
        } else {
            sun_towards = kDefaultSunTowards;
            sun_color = Vec3(1.0f, 0.96f, 0.88f);
        }
        fog_color = atmosphere->fog_color;
        // Fog in the colour of the horizon lets distant meshes fade into a gradient sky. With a
        // panorama the atmosphere's own fog colour stays.
        if (atmosphere->fog_color_from_sky && scene.sky && !scene.sky->material.panorama) {
            fog_color = scene.sky->material.horizon;
        }
        // With fog off, the maximum of 0 disables it, while start and end stay apart.
        fog = atmosphere->fog
                  ? Vec3(atmosphere->fog_start, atmosphere->fog_end, atmosphere->fog_max)
                  : Vec3(0, 1, 0);
    }

    // Needs scene.sky to be set, which render checks. It leaves the cleared depth untouched, so
    // whatever is drawn later covers the sky.
    void draw_sky(const FrameScene& scene, const Camera& cam, float aspect, double time) {
        const Sky& s = *scene.sky;
        const SkyMaterial& m = s.material;
        Mat4 view = cam.view_matrix();
        // Without the camera's translation the sky follows rotation only and seems infinitely far
        // away.
        view[3] = Vec4(0, 0, 0, 1);
        const Mat4 inv = glm::inverse(cam.projection_matrix(aspect) * view);
        sky.use();
        glUniformMatrix4fv(sky.uniform("u_inv_view_proj"), 1, GL_FALSE, &inv[0][0]);
        glUniform3fv(sky.uniform("u_zenith"), 1, &m.zenith[0]);
        glUniform3fv(sky.uniform("u_horizon"), 1, &m.horizon[0]);
        glUniform3fv(sky.uniform("u_ground"), 1, &m.ground[0]);
        glUniform3fv(sky.uniform("u_sun_dir"), 1, &sun_towards[0]);
        glUniform3fv(sky.uniform("u_sun_color"), 1, &m.sun_color[0]);
        glUniform2f(sky.uniform("u_sun"), m.sun_size, m.sun_glow);
        glUniform1f(sky.uniform("u_cover"), m.cloud_cover);
        glUniform3fv(sky.uniform("u_cloud_light"), 1, &m.cloud_light[0]);
        glUniform3fv(sky.uniform("u_cloud_shadow"), 1, &m.cloud_shadow[0]);
        glUniform1f(sky.uniform("u_stars"), m.stars);
        glUniform1f(sky.uniform("u_rotation"), glm::radians(s.rotation));
        // Wrapped in double before narrowing, so a long-running clock keeps its fraction: time
        // 1000.25 at a drift of 1 gives 0.25.
        const float drift = float(std::fmod(time * s.cloud_drift, 1.0));
        glUniform2f(sky.uniform("u_drift"), drift, drift * 0.37f);
        glUniform1i(sky.uniform("u_has_panorama"), m.panorama ? 1 : 0);
        glUniform1i(sky.uniform("u_clouds"), 0);
        glUniform1i(sky.uniform("u_panorama"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures->get(clouds, 0, frame));
        glBindSampler(0, sampler_repeat);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures->get(m.panorama, 0, frame));
        glBindSampler(1, sampler_repeat);
        // Back to unit 0, because later passes bind textures without choosing a unit.
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glBindVertexArray(empty_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    // Sorts the camera's mesh draws into batches and uploads their instances.
    void collect_meshes(const FrameScene& scene, const Frustum& frustum, Vec3 eye,
                        FrameStats& stats, bool want_casters) {
        // The lists describe one camera, so its passes must be finished before the next call here.
        opaque.clear();
        transparent.clear();
        casters.clear();
        pending.clear();
        for (const MeshItem& item : scene.meshes) {
            const MeshRenderer& r = *item.renderer;
            const GpuMesh& gpu = meshes->get(r.mesh, frame);
            if (gpu.index_count == 0) continue;
            // Moves the mesh's bounding sphere into world space, growing its radius by the largest
            // scale.
            const Vec3 centre = Vec3(item.model * Vec4(gpu.centre, 1));
            const float radius = gpu.radius * max_scale(item.model);
            const bool visible = frustum.sees(centre, radius);
            const bool caster = want_casters && r.cast_shadows;
            if (!visible) ++stats.culled;
            // An object outside the view can still throw a shadow into it, so it is kept for the
            // shadow list alone although it counts as culled.
            if (!visible && !caster) continue;
            if (visible) ++stats.meshes;
            // Part i wears material slot i; a part without a material is not drawn.
            const std::size_t parts = std::min(gpu.parts.size(), r.materials.size());
            for (std::size_t p = 0; p < parts; ++p) {
                const GpuPart part = gpu.parts[p];
                if (part.count == 0) continue;
                const Material& m = r.materials[p];
                const GLuint tex = textures->get(m.texture, 0, frame);
                const auto index = std::uint32_t(pending.size());
                // The last vector packs the texture offset in x and y and the texture scale in z
                // and w.
                pending.push_back({item.model, m.color,
                                   Vec4(m.texture_offset.x, m.texture_offset.y, m.texture_scale.x,
                                        m.texture_scale.y)});
                const bool lit = !m.unlit;
                const float distance = glm::distance(centre, eye);
                // State order: lighting, then near before far (in steps that double, so what is
                // in front fills the depth buffer before what it hides), texture, mesh, part.
                const auto band = std::uint64_t(
                    std::clamp(int(std::log2(std::max(distance - radius, 4.0f) / 4.0f)), 0, 7));
                // From the top: 1 bit lit, 3 bits band, 20 bits texture, 24 bits mesh, 16 bits
                // part. A near side 20 units away gives log2(20 / 4) = 2.3, so band 2; closer than
                // 8 is band 0 and 512 or more is band 7. If masking makes two keys equal, only
                // batching suffers, because draw_runs compares the full values.
                const std::uint64_t key = (std::uint64_t(lit) << 63) | (band << 60) |
                                          (std::uint64_t(tex & 0xFFFFF) << 40) |
                                          (std::uint64_t(gpu.id & 0xFFFFFF) << 16) |
                                          std::uint64_t(p & 0xFFFF);
                const DrawItem d{key, distance, index, &gpu, part, tex, lit};
                // Transparent parts cast no shadow. A visible caster goes into both lists and
                // later gets an instance in each.
                if (caster && !m.transparent) casters.push_back(d);
                if (visible) (m.transparent ? transparent : opaque).push_back(d);
            }
        }
        std::sort(opaque.begin(), opaque.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
        std::sort(casters.begin(), casters.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
        // Farthest first, so that each surface blends over what lies behind it.
        std::sort(transparent.begin(), transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        // Instances in draw order: opaque, transparent, then the shadow casters.
        instances.clear();
        // Copying in list order makes neighbours in a list neighbours in the buffer, which
        // draw_runs needs to merge them. With 3 opaque, 1 transparent and 2 casters, the casters
        // become instances 4 and 5.
        for (auto* list : {&opaque, &transparent, &casters}) {
            for (DrawItem& d : *list) {
                instances.push_back(pending[d.instance]);
                d.instance = std::uint32_t(instances.size() - 1);
            }
        }
        stream(instance_buffer, instance_capacity, instances.data(),
               instances.size() * sizeof(InstanceData));
    }

    // Draws runs of items that share mesh, texture and lighting as one instanced call each.
    void draw_runs(const std::vector<DrawItem>& items, const Program& program, bool textured,
                   FrameStats& stats) {
        // The program must already be in use. For shadows, textured is false and neither lighting
        // nor texture is set.
        const GLint lit_loc = textured ? program.uniform("u_lit") : -1;
        // Matches neither 0 nor 1, so the first item always sets the uniform.
        int current_lit = -1;
        GLuint current_tex = 0;
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            // Transparent lists are sorted by distance, so only neighbours can merge.
            while (j < items.size() && items[j].mesh == items[i].mesh &&
                   items[j].part.first == items[i].part.first &&
                   items[j].texture == items[i].texture && items[j].lit == items[i].lit &&
                   items[j].instance == items[j - 1].instance + 1) {
                ++j;
            }
            // Items i to j - 1 form the run, and the first one speaks for all of them.
            const DrawItem& d = items[i];
            if (textured) {
                if (int(d.lit) != current_lit) {
                    current_lit = int(d.lit);
                    glUniform1i(lit_loc, current_lit);
                }
                if (d.texture != current_tex) {
                    current_tex = d.texture;
                    glBindTexture(GL_TEXTURE_2D, d.texture);
                }
            }
            glBindVertexArray(d.mesh->vao);
            // glDrawElementsInstanced counts instances from 0, so the run's first instance has to
            // be chosen through the attribute bindings.
            GpuMeshCache::bind_instances(*d.mesh, instance_buffer, d.instance);
            const auto count = GLsizei(j - i);
            // The offset is in bytes: a part starting at index 36 begins at byte 144.
            glDrawElementsInstanced(
                GL_TRIANGLES, d.part.count, GL_UNSIGNED_INT,
                reinterpret_cast<void*>(std::size_t(d.part.first) * sizeof(std::uint32_t)), count);
            ++stats.draw_calls;
            // Counts each instance: 36 indices drawn 5 times add 12 * 5 = 60 triangles. Shadow
            // draws are included.
            stats.triangles += d.part.count / 3 * count;
            i = j;
        }
    }

    // Draws the casters as seen from the sun and leaves shadow_matrix for draw_meshes. It needs
    // the casters just gathered by collect_meshes. When there are none, shadows_on stays false and
    // the old contents of the map are not used.
    void shadow_pass(const Camera& cam, FrameStats& stats) {
        shadows_on = false;
        if (!shadow_fbo || casters.empty()) return;
        const float r = options.shadow_distance;
        const Transform& t = cam.transform();
        // Shifts the covered area ahead of the camera, where it is of most use: with r = 50 its
        // centre lies 30 units in front.
        Vec3 centre = t.position() + t.forward() * (r * 0.6f);
        // With the sun almost overhead, kUp would be parallel to the light's direction and leave
        // the view without a sideways axis.
        const Vec3 up = std::abs(sun_towards.y) > 0.99f ? kForward : kUp;
        // Placed at the origin, so it only rotates; this gives fixed light axes to snap along.
        Mat4 light_view = glm::lookAtLH(Vec3(0), -sun_towards, up);
        // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
        const float texel = 2 * r / float(options.shadow_map_size);
        // With r = 50 and a 2000 pixel map a texel is 0.05 units wide, so a light-space x of 1.23
        // snaps to 1.20. Only x and y need it, as they choose the texel.
        Vec3 lc = Vec3(light_view * Vec4(centre, 1));
        lc.x = std::floor(lc.x / texel) * texel;
        lc.y = std::floor(lc.y / texel) * texel;
        centre = Vec3(glm::inverse(light_view) * Vec4(lc, 1));
        const float depth = r * 6;
        // The light sits half the depth, 3r, back from the centre, so casters well outside the
        // covered square along the light's direction are still drawn.
        light_view = glm::lookAtLH(centre + sun_towards * depth * 0.5f, centre, up);
        const Mat4 light_proj = glm::orthoLH_NO(-r, r, -r, r, 0.1f, depth);
        const Mat4 light_vp = light_proj * light_view;
        shadow_matrix = light_vp;

        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
        glViewport(0, 0, options.shadow_map_size, options.shadow_map_size);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Pushes the stored depths slightly away from the light, so that surfaces do not shadow
        // themselves in stripes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        shadow.use();
        glUniformMatrix4fv(shadow.uniform("u_light_view_proj"), 1, GL_FALSE, &light_vp[0][0]);
        draw_runs(casters, shadow, false, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Brings back the frame's target and its viewport, both of which this pass replaced.
        target.bind_for_drawing();
        shadows_on = true;
    }

    // Uploads the frame's light and fog and draws the opaque list. The uniforms stay in the
    // program, and draw_transparent relies on them.
    void draw_meshes(const Mat4& view_proj, Vec3 eye, FrameStats& stats) {
        mesh.use();
        glUniformMatrix4fv(mesh.uniform("u_view_proj"), 1, GL_FALSE, &view_proj[0][0]);
        glUniformMatrix4fv(mesh.uniform("u_shadow_matrix"), 1, GL_FALSE, &shadow_matrix[0][0]);
        glUniform1i(mesh.uniform("u_shadows"), shadows_on ? 1 : 0);
        glUniform3fv(mesh.uniform("u_sun_dir"), 1, &sun_towards[0]);
        glUniform3fv(mesh.uniform("u_sun_color"), 1, &sun_color[0]);
        glUniform3fv(mesh.uniform("u_ambient_sky"), 1, &atmosphere->ambient_sky[0]);
        glUniform3fv(mesh.uniform("u_ambient_ground"), 1, &atmosphere->ambient_ground[0]);
        glUniform3fv(mesh.uniform("u_camera"), 1, &eye[0]);
        glUniform3fv(mesh.uniform("u_fog_color"), 1, &fog_color[0]);
        glUniform3fv(mesh.uniform("u_fog"), 1, &fog[0]);
        glUniform1i(mesh.uniform("u_texture"), 0);
        glUniform1i(mesh.uniform("u_shadow_map"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_map ? shadow_map : textures->white());
        // Clears the sampler that draw_sky may have left on unit 1; it would override the shadow
        // map's own comparison mode.
        glBindSampler(1, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, sampler_repeat);
        glDisable(GL_BLEND);
        draw_runs(opaque, mesh, true, stats);
    }

    // Must follow draw_meshes for the same camera, since it sets no uniforms or sampler of its
    // own.
    void draw_transparent(FrameStats& stats) {
        if (transparent.empty()) return;
        mesh.use();
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Still tested against opaque depth, but transparent surfaces do not hide one another.
        glDepthMask(GL_FALSE);
        draw_runs(transparent, mesh, true, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // The additive flag must agree with the blend function that the caller sets.
    void use_world_program(const Mat4& view_proj, Vec3 eye, bool additive) {
        world.use();
        glUniformMatrix4fv(world.uniform("u_view_proj"), 1, GL_FALSE, &view_proj[0][0]);
        glUniform3fv(world.uniform("u_camera"), 1, &eye[0]);
        glUniform3fv(world.uniform("u_fog_color"), 1, &fog_color[0]);
        glUniform3fv(world.uniform("u_fog"), 1, &fog[0]);
        glUniform1i(world.uniform("u_additive"), additive ? 1 : 0);
        glUniform1i(world.uniform("u_texture"), 0);
    }

    // Turns each line into a flat quad that faces the eye, with a width and colour for each end,
    // and draws them all in one call.
    void draw_lines(const FrameScene& scene, const Camera& cam, const Mat4& view_proj, Vec3 eye,
                    int height, FrameStats& stats) {
        line_vertices.clear();
        // The width of one pixel at distance 1: strings never get thinner than about that.
        const float pixel =
            2 * std::tan(glm::radians(cam.field_of_view) * 0.5f) / float(std::max(height, 1));
        for (const LineRenderer* l : scene.lines) {
            const Vec3 dir = l->end - l->start;
            // Shorter than 1e-5 units, a line has no usable direction.
            if (glm::dot(dir, dir) < 1e-10f) continue;
            Vec3 side[2];
            const Vec3 ends[2] = {l->start, l->end};
            const float widths[2] = {l->start_width, l->end_width};
            for (int e = 0; e < 2; ++e) {
                const Vec3 to_eye = eye - ends[e];
                // Perpendicular to both the line and the view, so the quad shows its full width to
                // the eye.
                Vec3 s = glm::cross(dir, to_eye);
                const float len = glm::length(s);
                // When the eye looks straight along the line the product vanishes; kUp is tried
                // next, and kRight if the line is vertical as well.
                if (len < 1e-8f) s = glm::cross(dir, kUp);
                s = glm::normalize(len < 1e-8f && glm::length(s) < 1e-8f ? kRight : s);
                // Keeps the line at least 1.3 pixels wide: with a 60 degree view and 1080 rows a
                // pixel is about 0.00107 at distance 1, so the least width at distance 10 is about
                // 0.014.
                const float w = std::max(widths[e], 1.3f * pixel * glm::length(to_eye));
                side[e] = s * (w * 0.5f);
            }
            const WorldVertex a0{l->start - side[0], {0.5f, 0.5f}, l->start_color};
            const WorldVertex a1{l->start + side[0], {0.5f, 0.5f}, l->start_color};
            const WorldVertex b0{l->end - side[1], {0.5f, 0.5f}, l->end_color};
            const WorldVertex b1{l->end + side[1], {0.5f, 0.5f}, l->end_color};
            line_vertices.insert(line_vertices.end(), {a0, a1, b1, a0, b1, b0});
            ++stats.lines;
        }
        if (line_vertices.empty()) return;
        stream(line_buffer, line_capacity, line_vertices.data(),
               line_vertices.size() * sizeof(WorldVertex));
        use_world_program(view_proj, eye, false);
        glBindTexture(GL_TEXTURE_2D, textures->white());
        // Depth writing stays on, unlike in the other blended world passes, so lines hide
        // transparent meshes and particles behind them.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(line_vao);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(line_vertices.size()));
        ++stats.draw_calls;
        glDisable(GL_BLEND);
    }

    // Builds one quad per particle in a single buffer, ordinary blending first and additive after,
    // so that each group needs just one draw call. additive_first marks where the second group
    // begins.
    void draw_particles(const ParticleField& field, const Camera& cam, const Mat4& view_proj,
                        Vec3 eye, FrameStats& stats) {
        const auto& ps = field.particles();
        if (ps.empty()) return;
        particle_vertices.clear();
        const Vec3 cam_right = cam.transform().right();
        const Vec3 cam_up = cam.transform().up();
        std::size_t additive_first = 0;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) additive_first = particle_vertices.size();
            for (const Particle& p : ps) {
                if (p.additive != (pass == 1)) continue;
                // Age as a fraction of life; the lower bound avoids dividing by zero.
                const float t = p.age / std::max(p.life, 1e-3f);
                Vec4 color = p.color;
                // Full strength until 70% of the life, then a linear fade: at t = 0.85 half the
                // alpha is left.
                color.a *= t < 0.7f ? 1.0f : (1 - t) / 0.3f;
                float size = p.size;
                if (p.kind == ParticleKind::Purchase) size *= 0.6f + 0.8f * t;
                Vec3 rx, ry;
                if (p.stretch && glm::length(p.velocity) > 1e-3f) {
                    // A streak: long along the velocity as seen on screen.
                    const Vec3 v = p.velocity;
                    // Removes the part of the velocity that points along the line of sight. The
                    // lower bound covers a particle sitting exactly at the eye.
                    Vec3 along =
                        v - glm::dot(v, eye - p.position) /
                                std::max(glm::dot(eye - p.position, eye - p.position), 1e-6f) *
                                (eye - p.position);
                    const float speed = glm::length(along);
                    // Moving straight at the eye leaves no direction on screen, so the camera's up
                    // axis is used.
                    along = speed > 1e-4f ? along / speed : cam_up;
                    const Vec3 across = glm::normalize(glm::cross(along, eye - p.position));
                    rx = across * (size * 0.5f);
                    // Faster means longer: size 0.2 at speed 10 gives a half length of 0.1 + 0.35
                    // = 0.45 against a half width of 0.1.
                    ry = along * (size * 0.5f + speed * 0.035f);
                } else {
                    const float c = std::cos(p.spin), s = std::sin(p.spin);
                    // Narrowing by the cosine of flip looks like a flat piece tumbling; the floor
                    // of 0.15 keeps it from vanishing edge-on.
                    const float squash =
                        (p.kind == ParticleKind::CoinBurst || p.kind == ParticleKind::Confetti)
                            ? std::max(std::abs(std::cos(p.flip)), 0.15f)
                            : 1.0f;
                    // The camera's right and up axes turned by spin, so the quad stays parallel to
                    // the screen.
                    rx = (cam_right * c + cam_up * s) * (size * 0.5f * squash);
                    ry = (cam_up * c - cam_right * s) * (size * 0.5f);
                }
                const Vec2 cell = sprite_cell(p.sprite);
                // Inset by 0.01, a little over one pixel of the 128 pixel atlas, so that linear
                // filtering does not pick up the neighbouring sprite.
                const Vec2 uv0 = cell + Vec2(0.01f), uv1 = cell + Vec2(0.49f);
                const WorldVertex v0{p.position - rx + ry, {uv0.x, uv0.y}, color};
                const WorldVertex v1{p.position + rx + ry, {uv1.x, uv0.y}, color};
                const WorldVertex v2{p.position + rx - ry, {uv1.x, uv1.y}, color};
                const WorldVertex v3{p.position - rx - ry, {uv0.x, uv1.y}, color};
                particle_vertices.insert(particle_vertices.end(), {v0, v1, v2, v0, v2, v3});
            }
        }
        // Assigned, not added, so several cameras do not count the same particles twice.
        stats.particles = int(ps.size());
        stream(particle_buffer, particle_capacity, particle_vertices.data(),
               particle_vertices.size() * sizeof(WorldVertex));
        glBindVertexArray(particle_vao);
        glBindTexture(GL_TEXTURE_2D, textures->get(particle_atlas, 0, frame));
        glBindSampler(0, sampler_clamp);
        glEnable(GL_BLEND);
        // Particles are hidden by solid geometry but must not cut holes in each other.
        glDepthMask(GL_FALSE);
        if (additive_first > 0) {
            use_world_program(view_proj, eye, false);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(additive_first));
            ++stats.draw_calls;
        }
        if (particle_vertices.size() > additive_first) {
            use_world_program(view_proj, eye, true);
            // Plain addition ignores the order of drawing, and also alpha; u_additive tells the
            // shader which mode is in use.
            glBlendFunc(GL_ONE, GL_ONE);
            glDrawArrays(GL_TRIANGLES, GLint(additive_first),
                         GLsizei(particle_vertices.size() - additive_first));
            ++stats.draw_calls;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindSampler(0, sampler_repeat);
    }

    // Draws over the finished picture without a depth test, so the order of the batches alone
    // decides what is on top.
    void draw_ui(const UiDrawList& list, int width, int height, FrameStats& stats) {
        if (list.vertices().empty()) return;
        stream(ui_buffer, ui_capacity, list.vertices().data(),
               list.vertices().size() * sizeof(UiVertex));
        ui.use();
        glUniform2f(ui.uniform("u_screen"), float(width), float(height));
        glUniform1i(ui.uniform("u_texture"), 0);
        glBindVertexArray(ui_vao);
        glBindSampler(0, sampler_clamp);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bool scissor = false;
        for (const UiBatch& b : list.batches()) {
            // Clip boxes count y from the top, so they are flipped: in a height of 600, y = 100
            // with h = 50 becomes 450.
            if (b.clip.active()) {
                if (!scissor) glEnable(GL_SCISSOR_TEST);
                scissor = true;
                // Scissor boxes count from the bottom of the target.
                glScissor(b.clip.x, height - b.clip.y - b.clip.h, b.clip.w, b.clip.h);
            } else if (scissor) {
                glDisable(GL_SCISSOR_TEST);
                scissor = false;
            }
            glBindTexture(GL_TEXTURE_2D, textures->get(b.texture, b.version, frame));
            glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
            ++stats.draw_calls;
        }
        // Left on, the scissor would also cut the next frame's clears and the copies to other
        // buffers.
        if (scissor) glDisable(GL_SCISSOR_TEST);
        stats.ui_quads = int(list.quad_count());
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glBindSampler(0, sampler_repeat);
    }
};

// Returns null with error filled when a program does not build; whatever was already made is
// released with Impl. A GL context must be current.
std::unique_ptr<GlRenderer> GlRenderer::create(const GlRendererOptions& options,
                                               std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (!impl->init(error)) return nullptr;
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, as unique_ptr requires in order to delete it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) {
    Impl& g = *impl_;
    ++g.frame;
    stats_ = {};
    // A window with no height would otherwise divide by zero in the aspect ratio.
    width = std::max(width, 1);
    height = std::max(height, 1);

    // Simulation and UI layout happen once per frame, however many cameras draw it.
    simulate(world);
    const double now = world.time();
    ui_pass_.build(world, width, height, ui_);

    g.target.ensure(width, height, g.options.samples);
    g.target.bind_for_drawing();
    // The starting state the passes expect and return to. Depth writing has to be on before any
    // clear, because glClear obeys the mask.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    g.set_light(scene_);

    // Without a camera nothing else would clear the target, and the UI would be drawn over the
    // previous frame.
    if (scene_.cameras.empty()) {
        glClearColor(0.05f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const float aspect = float(width) / float(height);
    bool first = true;
    for (const Camera* cam : scene_.cameras) {
        ++stats_.cameras;
        const Mat4 view_proj = cam->projection_matrix(aspect) * cam->view_matrix();
        const Vec3 eye = cam->transform().position();
        Frustum frustum;
        frustum.from(view_proj);
        // Shadows follow the first camera; overlay cameras reuse its map.
        g.collect_meshes(scene_, frustum, eye, stats_, first);
        // Later cameras gather no casters and skip this call, which keeps the first one's matrix
        // and map in force.
        if (first) g.shadow_pass(*cam, stats_);
        first = false;

        const Vec4 c = cam->clear_color;
        glClearColor(c.r, c.g, c.b, c.a);
        if (cam->clear == CameraClear::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            // Also the background for a camera that asks for a sky in a scene without one.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (cam->clear == CameraClear::Sky && scene_.sky) {
                g.draw_sky(scene_, *cam, aspect, now);
                ++stats_.draw_calls;
            }
        }
        // Solid meshes go first to fill the depth buffer; the blended passes after them only test
        // against it, apart from the lines.
        g.draw_meshes(view_proj, eye, stats_);
        g.draw_lines(scene_, *cam, view_proj, eye, height, stats_);
        g.draw_transparent(stats_);
        g.draw_particles(particles_, *cam, view_proj, eye, stats_);
    }
    g.draw_ui(ui_, width, height, stats_);

    // Must come before the capture and the window copy, since both read the resolved buffer.
    g.target.resolve();
    drawn_ = true;
    if (capture_ && capture_->pending()) {
        if (auto frame = read_frame()) capture_->fulfil(*frame);
    }
    if (g.options.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.target.resolved());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (g.frame % 120 == 0) {
        g.meshes->collect(g.frame);
        g.textures->collect(g.frame);
    }
}

// Empty until the first render. glReadPixels into memory waits for the GPU to finish, so calling
// this each frame is slow.
std::optional<art::Image> GlRenderer::read_frame() {
    if (!drawn_) return std::nullopt;
    Impl& g = *impl_;
    const int w = g.target.width(), h = g.target.height();
    art::Image img(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.target.resolved());
    // Rows are packed without padding, to match the tightly packed pixels of the image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL rows start at the bottom; pictures start at the top.
    const std::size_t row = std::size_t(w) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in: with 5 rows, 0 and 4, then 1 and 3, and the middle one
    // stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = img.pixels.data() + std::size_t(y) * row;
        std::uint8_t* b = img.pixels.data() + std::size_t(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Clear colours and additive particles can leave other values in the target's alpha; the
    // picture is made fully opaque.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

}  // namespace manja::render::gl
