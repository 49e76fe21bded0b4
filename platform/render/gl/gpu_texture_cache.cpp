/*
 * Maps pictures to OpenGL textures, keyed by the picture's address, with a white 1x1 texture
 * standing in for missing, empty or short ones. Both get() overloads end in find_or_upload(),
 * which creates, refills or reuses a texture and stamps it with the frame for collect(). Pictures
 * passed by shared pointer are watched through a weak reference; those passed by raw pointer are
 * not, so they leave by idling out.
 */
#include "platform/render/gl/gpu_texture_cache.hpp"

namespace manja::render::gl {
namespace {

constexpr std::uint32_t kIdleFrames = 600;

}  // namespace

GpuTextureCache::GpuTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and this texture has a single level, so it
    // would be incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

GLuint GpuTextureCache::get(const std::shared_ptr<const art::Image>& image, std::uint64_t version,
                            std::uint32_t frame) {
    if (!image || image->empty()) return white_;
    return find_or_upload(image.get(), &image, version, frame);
}

GLuint GpuTextureCache::get(const art::Image* image, std::uint64_t version, std::uint32_t frame) {
    if (!image || image->empty()) return white_;
    return find_or_upload(image, nullptr, version, frame);
}

GLuint GpuTextureCache::find_or_upload(const art::Image* image,
                                       const std::shared_ptr<const art::Image>* owner,
                                       std::uint64_t version, std::uint32_t frame) {
    // Four bytes per pixel: a 2x2 picture needs 16. A shorter buffer gets no entry, because the
    // upload would read past its end.
    if (image->pixels.size() < std::size_t(image->width) * image->height * 4) return white_;
    auto [it, inserted] = textures_.try_emplace(image);
    Entry& e = it->second;
    // A raw-pointer entry holds an empty weak reference, which always counts as expired, so it has
    // to be left out here or it would be uploaded on each call.
    const bool stale = !inserted && !e.owned_elsewhere && e.source.expired();
    if (inserted || stale) {
        // A stale entry keeps its texture name and has its storage replaced.
        if (!e.id) glGenTextures(1, &e.id);
        e.owned_elsewhere = owner == nullptr;
        e.source = owner ? *owner : std::weak_ptr<const art::Image>();
        e.version = version;
        e.width = image->width;
        e.height = image->height;
        upload(e.id, *image, true);
    } else if (e.version != version || e.width != image->width || e.height != image->height) {
        // A new version at the same size can overwrite the existing storage; a changed size needs
        // storage allocated anew.
        const bool resized = e.width != image->width || e.height != image->height;
        e.version = version;
        e.width = image->width;
        e.height = image->height;
        upload(e.id, *image, resized);
    }
    e.last_used = frame;
    return e.id;
}

// Leaves the texture bound on the active texture unit. The mipmaps are rebuilt on both paths,
// since the pixel calls write level 0 alone.
void GpuTextureCache::upload(GLuint id, const art::Image& image, bool fresh) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come from the top; texture coordinate v = 0 is the picture's top row.
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.pixels.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuTextureCache::collect(std::uint32_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& e = it->second;
        const bool gone = !e.owned_elsewhere && e.source.expired();
        // The age is an unsigned difference, so it holds across a wrap of the frame counter.
        if (gone || frame - e.last_used > kIdleFrames) {
            glDeleteTextures(1, &e.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace manja::render::gl
