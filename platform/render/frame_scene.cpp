/*
 * Walks the world's objects once, sorts their live components by type into the lists a frame is
 * drawn from, and then orders the cameras. The scene owns none of the components it points to, so
 * it must be gathered again once one of them has been destroyed.
 */
#include "platform/render/frame_scene.hpp"

#include <utility>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/sky.hpp"

namespace manja::render {

void FrameScene::clear() {
    cameras.clear();
    sun = nullptr;
    atmosphere = nullptr;
    sky = nullptr;
    meshes.clear();
    lines.clear();
    effects.clear();
}

void gather_scene(const World& world, FrameScene& scene) {
    scene.clear();
    for (const auto& object : world.objects()) {
        // Objects and components waiting for destruction are skipped, so the scene does not pick
        // up something about to go away.
        if (object->destroy_pending() || !object->active_in_hierarchy()) continue;
        for (const auto& c : object->components()) {
            if (c->destroy_pending() || !c->enabled()) continue;
            Component* p = c.get();
            if (auto* m = dynamic_cast<MeshRenderer*>(p)) {
                // A mesh without geometry or materials would draw nothing, so it is dropped before
                // its matrix is computed.
                if (m->mesh && !m->mesh->empty() && !m->materials.empty()) {
                    scene.meshes.push_back({m, object->transform().local_to_world()});
                }
            } else if (auto* l = dynamic_cast<LineRenderer*>(p)) {
                scene.lines.push_back(l);
            } else if (auto* e = dynamic_cast<ParticleEffect*>(p)) {
                scene.effects.push_back({e, object->transform().position()});
            } else if (auto* cam = dynamic_cast<Camera*>(p)) {
                scene.cameras.push_back(cam);
            } else if (auto* sun = dynamic_cast<SunLight*>(p)) {
                // The first enabled sun in world order wins and later ones are ignored; atmosphere
                // and sky follow the same rule.
                if (!scene.sun) scene.sun = sun;
            } else if (auto* a = dynamic_cast<Atmosphere*>(p)) {
                if (!scene.atmosphere) scene.atmosphere = a;
            } else if (auto* s = dynamic_cast<Sky*>(p)) {
                if (!scene.sky) scene.sky = s;
            }
        }
    }
    // A handful of cameras: an insertion sort keeps creation order among equal depths and,
    // unlike std::stable_sort, needs no buffer.
    auto& cams = scene.cameras;
    // The strict comparison stops at equal depths: 1, 0, 0 becomes 0, 0, 1 with the two zeros in
    // their old order.
    for (std::size_t i = 1; i < cams.size(); ++i) {
        for (std::size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) {
            std::swap(cams[j], cams[j - 1]);
        }
    }
}

}  // namespace manja::render
