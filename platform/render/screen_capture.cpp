#include "platform/render/screen_capture.hpp"

#include "platform/core/log.hpp"
#include "platform/render/png.hpp"

namespace manja::render {

void ScreenCapture::capture_to_file(std::filesystem::path path, Done done) {
    requests_.push_back({std::move(path), std::move(done)});
}

void ScreenCapture::fulfil(const art::Image& frame) {
    // Taken first: a callback may ask for another capture, which belongs to the next frame.
    std::vector<Request> taken;
    taken.swap(requests_);
    for (auto& r : taken) {
        std::string error;
        const bool ok = write_png(r.path, frame, error);
        if (!ok) log::error("screen capture: " + error);
        if (r.done) r.done(ok, error);
    }
}

}  // namespace manja::render
