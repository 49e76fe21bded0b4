/*
 * Draws triangle meshes into an Image on the CPU, and joins meshes so that they can be drawn
 * together. Each triangle is culled, projected and lit once, then filled pixel by pixel against a
 * depth buffer, with colour taken from the vertices and, where given, a texture. The depth buffer
 * lasts for one call, so meshes that must hide each other correctly have to be joined with
 * append_mesh first. Separate calls simply paint over one another.
 */
#include "tests/platform/art/mesh_preview.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace manja::art::test {

namespace {

// Textures repeat: u = 1.25 and u = -0.75 both become 0.25, which is column 64 of a picture 256
// wide. The min catches a tiny negative value whose fraction rounds up to 1 and would give a
// column one past the end.
Colour sample(const Image& img, Vec2 uv) {
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    const int x = std::min(static_cast<int>(u * img.width), img.width - 1);
    const int y = std::min(static_cast<int>(v * img.height), img.height - 1);
    return from_rgba(img.at(x, y));
}

}  // namespace

// The two meshes must be different objects, since `into` grows while `extra` is being read.
void append_mesh(MeshData& into, const MeshData& extra, Vec3 offset) {
    // A mesh may list no parts. Once extra's parts are added, its own triangles would belong to
    // none of them, so they get a part first, sized before any index is appended.
    if (into.parts.empty() && !into.empty())
        into.parts.push_back({0, static_cast<std::uint32_t>(into.indices.size())});
    // Both sizes are taken before anything is added. With 100 vertices and 300 indices already
    // there, extra's index 5 becomes 105 and its part starting at 60 starts at 360.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    const auto first = static_cast<std::uint32_t>(into.indices.size());
    for (Vertex v : extra.vertices) {
        v.position += offset;
        into.vertices.push_back(v);
    }
    for (std::uint32_t i : extra.indices) into.indices.push_back(base + i);
    for (std::size_t p = 0; p < extra.part_count(); ++p) {
        const SubMesh sm = extra.part(p);
        into.parts.push_back({first + sm.first_index, sm.index_count});
    }
}

// The eye and target must differ and the view must not run straight up or down; otherwise the
// camera axes come from normalising a zero vector.
void draw_preview(Image& into, const MeshData& mesh, const std::vector<const Image*>& textures,
                  const PreviewView& view) {
    const int w = into.width, h = into.height;
    // Holds the distance along the view direction of the nearest surface drawn so far at each
    // pixel.
    std::vector<float> depth(static_cast<std::size_t>(w) * h, std::numeric_limits<float>::max());
    const Vec3 forward = glm::normalize(view.target - view.eye);
    // Looking along +z, this order of the cross product gives right = +x and up = +y.
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    const Vec3 up = glm::cross(forward, right);
    // Pixels per unit of slope, from the vertical field of view: a picture 256 high at 45 degrees
    // gives 128 / tan(22.5), about 309.
    const float focal = 0.5f * static_cast<float>(h) / std::tan(glm::radians(view.fov_degrees) / 2);
    const Vec3 sun = glm::normalize(Vec3(0.4f, 0.8f, -0.45f));

    struct Projected {
        Vec2 screen;
        float inv_z;
    };
    for (std::size_t part = 0; part < mesh.part_count(); ++part) {
        const SubMesh sm = mesh.part(part);
        const Image* tex = part < textures.size() ? textures[part] : nullptr;
        for (std::uint32_t t = sm.first_index; t + 2 < sm.first_index + sm.index_count; t += 3) {
            const Vertex* v[3] = {&mesh.vertices[mesh.indices[t]],
                                  &mesh.vertices[mesh.indices[t + 1]],
                                  &mesh.vertices[mesh.indices[t + 2]]};
            // Front faces wind clockwise: cull what turns its wound side away from the eye.
            const Vec3 wound =
                glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
            // Zero covers a triangle seen exactly edge-on as well as one without area.
            if (glm::dot(wound, view.eye - v[0]->position) <= 0) continue;
            Projected p[3];
            bool behind = false;
            for (int k = 0; k < 3; ++k) {
                const Vec3 d = v[k]->position - view.eye;
                const float z = glm::dot(d, forward);
                // There is no clipping: one corner nearer than 0.05 drops the whole triangle,
                // because dividing by a tiny or negative z would throw that corner across the
                // picture.
                if (z < 0.05f) behind = true;
                p[k] = {{w / 2.0f + focal * glm::dot(d, right) / z,
                         h / 2.0f - focal * glm::dot(d, up) / z},
                        1 / z};
            }
            if (behind) continue;
            // Twice the signed area on screen. Dividing by it below makes the weights positive
            // inside the triangle whichever sign it has.
            const float area = (p[1].screen.x - p[0].screen.x) * (p[2].screen.y - p[0].screen.y) -
                               (p[2].screen.x - p[0].screen.x) * (p[1].screen.y - p[0].screen.y);
            if (std::fabs(area) < 1e-6f) continue;
            // The box is cut to the picture; a triangle wholly outside leaves an empty range and
            // draws nothing.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min(
                                           {p[0].screen.x, p[1].screen.x, p[2].screen.x}))));
            const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(
                                               {p[0].screen.x, p[1].screen.x, p[2].screen.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min(
                                           {p[0].screen.y, p[1].screen.y, p[2].screen.y}))));
            const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(
                                               {p[0].screen.y, p[1].screen.y, p[2].screen.y}))));
            const Vec3 n = glm::normalize(v[0]->normal + v[1]->normal + v[2]->normal);
            // One brightness for the whole triangle, from 0.45 facing away from the sun to 1
            // facing it.
            const float light = 0.45f + 0.55f * std::max(glm::dot(n, sun), 0.0f);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vec2 q{x + 0.5f, y + 0.5f};
                    float b[3];
                    for (int k = 0; k < 3; ++k) {
                        const Vec2 a = p[(k + 1) % 3].screen, c = p[(k + 2) % 3].screen;
                        // The weight of corner k is the area opposite it over the whole: 1 at the
                        // corner, 0 on the far edge.
                        b[k] = ((c.x - a.x) * (q.y - a.y) - (q.x - a.x) * (c.y - a.y)) / area;
                    }
                    if (b[0] < 0 || b[1] < 0 || b[2] < 0) continue;
                    // 1/z varies evenly across the screen while z does not, so the inverse is what
                    // gets blended.
                    const float inv_z = b[0] * p[0].inv_z + b[1] * p[1].inv_z + b[2] * p[2].inv_z;
                    float& d = depth[static_cast<std::size_t>(y) * w + x];
                    if (1 / inv_z >= d) continue;
                    Vec2 uv{0};
                    Vec4 col{0};
                    for (int k = 0; k < 3; ++k) {
                        // Corrects for perspective. Halfway on screen between corners at z = 1 and
                        // z = 4, inv_z is 0.625 and the weights are 0.8 and 0.2, not 0.5 each.
                        const float wk = b[k] * p[k].inv_z / inv_z;
                        uv += v[k]->uv * wk;
                        col += v[k]->color * wk;
                    }
                    Colour c{col.r, col.g, col.b, 1};
                    if (tex) {
                        const Colour s = sample(*tex, uv);
                        // Leaves before the depth is written, so clear parts of a picture do not
                        // hide what lies behind them.
                        if (s.a < 0.5f) continue;
                        c = {c.r * s.r, c.g * s.g, c.b * s.b, 1};
                    }
                    d = 1 / inv_z;
                    into.set(x, y, to_rgba({c.r * light, c.g * light, c.b * light, 1}));
                }
        }
    }
}

}  // namespace manja::art::test
