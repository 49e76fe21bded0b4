#pragma once
// Screen capture as the game asks for it: "capture the screen into this file". The request is
// kept until the renderer has drawn the next frame, which it then writes as a PNG. Provided as
// a service by the window and by the headless driver.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/art/image.hpp"

namespace manja::render {

class ScreenCapture {
  public:
    // Called once per request when the file is written (ok) or could not be (error set).
    using Done = std::function<void(bool ok, const std::string& error)>;

    // The next drawn frame goes into `path`.
    void capture_to_file(std::filesystem::path path, Done done = {});
    bool pending() const { return !requests_.empty(); }

    // Renderer side: writes `frame` to every waiting file.
    void fulfil(const art::Image& frame);

  private:
    struct Request {
        std::filesystem::path path;
        Done done;
    };
    std::vector<Request> requests_;
};

}  // namespace manja::render
