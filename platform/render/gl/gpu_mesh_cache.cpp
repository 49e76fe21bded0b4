/*
 * Turns mesh data into OpenGL buffers on demand and keeps one entry per data address. get()
 * uploads on a miss, or when the entry's weak reference to the data has expired, and stamps the
 * entry with the frame; collect() reads that stamp and the same reference to decide what to free.
 * The vertex arrays read one shared instance buffer, and bind_instances() moves their attributes 4
 * to 9 to the slice a draw needs. The GL context that owns the buffers has to be current for these
 * calls, the destructor included.
 */
#include "platform/render/gl/gpu_mesh_cache.hpp"

#include <algorithm>
#include <cstddef>

namespace manja::render::gl {
namespace {

// Frames a mesh may go undrawn before its buffers are freed.
constexpr std::uint32_t kIdleFrames = 600;

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, gpu] : meshes_) release(gpu);
}

// Zeroing the names makes a second call harmless and lets upload() fill the same entry again.
void GpuMeshCache::release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertices) glDeleteBuffers(1, &gpu.vertices);
    if (gpu.indices) glDeleteBuffers(1, &gpu.indices);
    gpu.vao = gpu.vertices = gpu.indices = 0;
}

// The mesh must not be null, as a miss dereferences it. The returned reference survives later
// insertions, since unordered_map does not move its elements on a rehash, but it dies when
// collect() erases the entry.
GpuMesh& GpuMeshCache::get(const std::shared_ptr<const art::MeshData>& mesh, std::uint32_t frame) {
    auto [it, inserted] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // A freed mesh whose address came back for new data is uploaded again.
    if (inserted || gpu.source.expired()) {
        // A new entry holds only zero names, so this does nothing for it; for a reused address it
        // frees the old buffers before upload() overwrites their names.
        release(gpu);
        gpu.source = mesh;
        // The id is renewed with the data, so new data at a reused address does not inherit the
        // old order key.
        gpu.id = next_id_++;
        upload(gpu, *mesh);
    }
    gpu.last_used = frame;
    return gpu;
}

void GpuMeshCache::upload(GpuMesh& gpu, const art::MeshData& mesh) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(art::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(art::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(art::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(art::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(art::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(art::Vertex, color)));
    // Part by part; triangles that point past the vertices, or parts that run past the
    // indices, are dropped rather than read out of bounds.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    gpu.parts.clear();
    const auto vertex_count = mesh.vertices.size();
    for (std::size_t p = 0; p < mesh.part_count(); ++p) {
        const art::SubMesh part = mesh.part(p);
        const std::size_t begin = std::min<std::size_t>(part.first_index, mesh.indices.size());
        // With 10 indices, a part of first 6 and count 9 gives begin 6 and end 10: one triangle
        // from 6 to 8, and the leftover index 9 is skipped by the loop's i + 2 < end.
        const std::size_t end =
            std::min<std::size_t>(begin + part.index_count, mesh.indices.size());
        // The start is counted in the filtered list, not in the mesh's own, because dropped
        // triangles shift whatever follows them.
        GpuPart out{GLsizei(indices.size()), 0};
        for (std::size_t i = begin; i + 2 < end; i += 3) {
            const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1],
                                c = mesh.indices[i + 2];
            if (a >= vertex_count || b >= vertex_count || c >= vertex_count) continue;
            indices.insert(indices.end(), {a, b, c});
        }
        out.count = GLsizei(indices.size()) - out.first;
        // A part left with no triangles is still stored, so that a part's position keeps matching
        // its material slot.
        gpu.parts.push_back(out);
    }
    // The element buffer binding is part of the vertex array's state, so this has to happen while
    // gpu.vao is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.index_count = GLsizei(indices.size());
    // Locations 4 to 7 take the model matrix by columns, 8 the colour and 9 the texture offset and
    // scale. Divisor 1 advances them once per instance instead of once per vertex.
    for (GLuint a = 4; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    bind_instances(gpu, instance_buffer_, 0);
    glBindVertexArray(0);

    // Bounding sphere: centre of the box, radius to the farthest vertex.
    Vec3 lo(0), hi(0);
    // Starting from a real vertex keeps the origin out of the box when the mesh lies far from it.
    // An empty mesh ends with centre and radius zero.
    if (!mesh.vertices.empty()) lo = hi = mesh.vertices.front().position;
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    gpu.centre = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const auto& v : mesh.vertices) {
        const Vec3 d = v.position - gpu.centre;
        // Squared lengths are compared so that one square root at the end is enough.
        r2 = std::max(r2, glm::dot(d, d));
    }
    gpu.radius = std::sqrt(r2);
}

// Shifting the pointers stands in for a base instance, which OpenGL 3.3 draw calls do not take:
// first = 3 makes instance 0 read the fourth record. The pointers are stored in whichever vertex
// array is bound, so binding the wrong one would alter another mesh.
void GpuMeshCache::bind_instances(const GpuMesh& mesh, GLuint instance_buffer, std::size_t first) {
    (void)mesh;  // the caller has bound the mesh's vertex array
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    const auto stride = GLsizei(sizeof(InstanceData));
    const std::size_t base = first * sizeof(InstanceData);
    for (GLuint col = 0; col < 4; ++col) {
        glVertexAttribPointer(
            4 + col, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + col * sizeof(Vec4)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, uv)));
}

void GpuMeshCache::collect(std::uint32_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& gpu = it->second;
        // The unsigned difference stays right when the frame counter wraps: last used at
        // 4294967294 and now at 3 gives 5. A difference of 600 is kept, 601 is freed.
        if (gpu.source.expired() || frame - gpu.last_used > kIdleFrames) {
            release(gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace manja::render::gl
