#pragma once
// Scenes registered by name and built in code. A load replaces every object that is not kept
// across loads at the end of the frame; a background load reports progress and can hold its
// activation until released.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/signal.hpp"

namespace manja {

class World;

using SceneBuilder = std::function<void(World&)>;

class BackgroundLoad {
  public:
    explicit BackgroundLoad(std::string scene) : scene_(std::move(scene)) {}
    const std::string& scene() const { return scene_; }
    // 0..0.9 while preparing; 0.9 while activation is held; 1 once active.
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool activation_allowed() const { return allow_activation_; }
    void allow_activation(bool allow) { allow_activation_ = allow; }

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    int frames_prepared_ = 0;
    bool allow_activation_ = true;
    bool done_ = false;
};

class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}

    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(const std::string& name) const { return builders_.contains(name); }
    // Every registered name, sorted.
    std::vector<std::string> scene_names() const;

    // Replaces the scene at the end of this frame. An unknown name is logged and ignored.
    void load(const std::string& name);
    // Prepares the scene over a few frames, then activates it once allowed.
    std::shared_ptr<BackgroundLoad> load_in_background(const std::string& name,
                                                       bool allow_activation = true);

    const std::string& active_scene() const { return active_; }
    // The scene a plain load will bring in at the end of this frame (empty: none).
    const std::string& pending_scene() const { return pending_; }
    // Fired with the scene's name after it is built and its objects are awake.
    Signal<const std::string&>& scene_loaded() { return scene_loaded_; }

    // Frames a background load takes to be ready (it stands for reading assets).
    void set_background_frames(int frames) { background_frames_ = frames < 1 ? 1 : frames; }

    // Called by the world at the end of each frame.
    void end_of_frame();

  private:
    void activate(const std::string& name);

    World& world_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<BackgroundLoad> background_;
    Signal<const std::string&> scene_loaded_;
    int background_frames_ = 5;
};

}  // namespace manja
