#pragma once
// Pictures on the GPU, uploaded on first use (with mipmaps) and kept while their Image lives.
// A picture that changes in place (a glyph atlas that grows) is uploaded again when its
// version number changes.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/art/image.hpp"

namespace manja::render::gl {

class GpuTextureCache {
  public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The texture of `image`, or the white texture for none.
    GLuint get(const std::shared_ptr<const art::Image>& image, std::uint64_t version,
               std::uint32_t frame);
    GLuint get(const art::Image* image, std::uint64_t version, std::uint32_t frame);
    GLuint white() const { return white_; }
    void collect(std::uint32_t frame);
    std::size_t size() const { return textures_.size(); }

  private:
    struct Entry {
        GLuint id = 0;
        std::weak_ptr<const art::Image> source;
        bool owned_elsewhere = false;  // a raw pointer: the caller keeps it alive
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint32_t last_used = 0;
    };
    GLuint find_or_upload(const art::Image* image, const std::shared_ptr<const art::Image>* owner,
                          std::uint64_t version, std::uint32_t frame);
    static void upload(GLuint id, const art::Image& image, bool fresh);

    std::unordered_map<const art::Image*, Entry> textures_;
    GLuint white_ = 0;
};

}  // namespace manja::render::gl
