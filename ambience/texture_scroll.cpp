/*
 * Sets the texture offset of the mesh's first material from total game time, so the position does
 * not depend on the frame rate. Without a renderer or a material nothing is changed.
 */
#include "ambience/texture_scroll.hpp"

#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace manja::ambience {
namespace {

void set_offset(const Component& c, Vec2 offset) {
    auto* r = c.get_component<render::MeshRenderer>();
    if (render::Material* m = r ? r->material(0) : nullptr) m->texture_offset = offset;
}

}  // namespace

void ArrowOffSet::update() {
    set_offset(*this, {static_cast<float>(world().time()) * scrollSpeed, 0});
}

void NewBehaviourScript::update() {
    set_offset(*this, {0, static_cast<float>(world().time()) * scrollSpeed});
}

}  // namespace manja::ambience
