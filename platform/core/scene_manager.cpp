/*
 * Keeps scene builders by name and switches scenes at the end of a frame. load and
 * load_in_background only record a request; end_of_frame carries it out through activate, so
 * objects are not torn down while the frame's code may still be using them. A direct load takes
 * precedence over a background one and discards it.
 */
#include "platform/core/scene_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace manja {

std::vector<std::string> SceneManager::scene_names() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::register_scene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::load(const std::string& name) {
    if (!has_scene(name)) {
        log::error("no scene named " + name);
        return;
    }
    // A later load in the same frame overwrites this, so the last request wins.
    pending_ = name;
}

std::shared_ptr<BackgroundLoad> SceneManager::load_in_background(const std::string& name,
                                                                 bool allow_activation) {
    auto load = std::make_shared<BackgroundLoad>(name);
    load->allow_activation(allow_activation);
    if (!has_scene(name)) {
        log::error("no scene named " + name);
        return load;  // never completes, like a load that cannot start
    }
    // Replaces any earlier background load, whose handle then never reports done.
    background_ = load;
    return load;
}

void SceneManager::end_of_frame() {
    if (!pending_.empty()) {
        // Cleared before activating, so a load requested by the builder itself is kept for the
        // next end of frame.
        const std::string name = std::exchange(pending_, {});
        background_.reset();  // a direct load replaces the scene a background load was for
        activate(name);
        return;
    }
    if (!background_) return;
    BackgroundLoad& b = *background_;
    if (b.frames_prepared_ < background_frames_) {
        ++b.frames_prepared_;
        // With 5 background frames progress goes 0.18, 0.36 and so on up to 0.9; activation comes
        // at the sixth end of frame at the earliest.
        b.progress_ = 0.9f * static_cast<float>(b.frames_prepared_) / background_frames_;
        return;
    }
    if (!b.allow_activation_) return;
    // Taken out of background_ first, so a background load started by the builder is not lost.
    auto load = std::move(background_);
    activate(load->scene_);
    load->progress_ = 1.0f;
    load->done_ = true;
}

void SceneManager::activate(const std::string& name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) return;
    world_.unload_scene_objects();
    active_ = name;
    world_.scene_start_time_ = world_.time();
    const SceneBuilder builder = it->second;  // the builder may register scenes itself
    world_.build([&] { builder(world_); });
    scene_loaded_.emit(name);
}

}  // namespace manja
