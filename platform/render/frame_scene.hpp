#pragma once
// What one frame draws, gathered from the world in one pass: cameras in depth order, the sun,
// atmosphere and sky, meshes with their world matrices, lines and particle effects. The lists
// keep their storage from frame to frame, so gathering allocates nothing once warmed up.

#include <vector>

#include "platform/core/math.hpp"

namespace manja {
class World;
}

namespace manja::render {

class Camera;
class SunLight;
class Atmosphere;
class Sky;
class MeshRenderer;
class LineRenderer;
class ParticleEffect;

struct MeshItem {
    const MeshRenderer* renderer;
    Mat4 model;
};

struct EffectItem {
    ParticleEffect* effect;
    Vec3 position;
};

struct FrameScene {
    std::vector<const Camera*> cameras;  // increasing depth
    const SunLight* sun = nullptr;
    const Atmosphere* atmosphere = nullptr;
    const Sky* sky = nullptr;
    std::vector<MeshItem> meshes;
    std::vector<const LineRenderer*> lines;
    std::vector<EffectItem> effects;

    void clear();
};

// Fills `scene` with the active, enabled components of `world`'s active objects.
void gather_scene(const World& world, FrameScene& scene);

}  // namespace manja::render
