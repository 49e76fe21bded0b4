#pragma once
// Meshes on the GPU, uploaded on first use and kept while their MeshData lives. Each mesh has
// its own vertex array whose per-instance attributes (model matrix, colour, texture offset)
// read the renderer's shared instance buffer.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/art/mesh_data.hpp"
#include "platform/core/math.hpp"

namespace manja::render::gl {

// One object's share of an instanced draw.
struct InstanceData {
    Mat4 model;
    Vec4 color;
    Vec4 uv;  // texture offset xy, scale zw
};

// A run of indices drawn with one material slot.
struct GpuPart {
    GLsizei first = 0;
    GLsizei count = 0;
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei index_count = 0;
    std::vector<GpuPart> parts;  // one per material slot, as the MeshData's parts
    Vec3 centre{0};              // bounding sphere in mesh space
    float radius = 0;
    std::uint32_t id = 0;  // stable order key
    std::weak_ptr<const art::MeshData> source;
    std::uint32_t last_used = 0;
};

class GpuMeshCache {
  public:
    explicit GpuMeshCache(GLuint instance_buffer) : instance_buffer_(instance_buffer) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    GpuMesh& get(const std::shared_ptr<const art::MeshData>& mesh, std::uint32_t frame);
    // Points the instance attributes of `mesh` at `first` in the instance buffer.
    static void bind_instances(const GpuMesh& mesh, GLuint instance_buffer, std::size_t first);
    // Frees meshes whose data is gone or that were not drawn for a while.
    void collect(std::uint32_t frame);
    std::size_t size() const { return meshes_.size(); }

  private:
    void upload(GpuMesh& gpu, const art::MeshData& mesh);
    void release(GpuMesh& gpu);

    GLuint instance_buffer_;
    std::unordered_map<const art::MeshData*, GpuMesh> meshes_;
    std::uint32_t next_id_ = 1;
};

}  // namespace manja::render::gl
