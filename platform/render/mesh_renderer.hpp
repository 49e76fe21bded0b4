#pragma once
// Draws a mesh with a list of materials (one per sub-mesh); any slot can be replaced at run time.
// Part i of the mesh (MeshData::parts; the whole mesh when it has none) wears slot i; a part
// without a slot is not drawn.

#include <memory>
#include <vector>

#include "platform/art/mesh_data.hpp"
#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace manja::render {

class MeshRenderer : public Component {
  public:
    std::shared_ptr<const art::MeshData> mesh;
    std::vector<Material> materials;
    bool cast_shadows = false;

    Material* material(std::size_t slot = 0) {
        return slot < materials.size() ? &materials[slot] : nullptr;
    }
    void set_material(std::size_t slot, Material m) {
        if (materials.size() <= slot) materials.resize(slot + 1);
        materials[slot] = std::move(m);
    }
};

}  // namespace manja::render
