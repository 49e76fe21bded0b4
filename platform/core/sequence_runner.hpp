#pragma once
// Runs the timed sequences of every component between frames.

#include <memory>
#include <vector>

#include "platform/core/sequence.hpp"

namespace manja {

class World;

class SequenceRunner {
  public:
    explicit SequenceRunner(World& world) : world_(world) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait; returns 0 if it ended there.
    SequenceId start(Component& owner, Sequence sequence);
    void stop(SequenceId id);
    void stop_all(const Component& owner);
    bool is_running(SequenceId id) const;
    // Drops every sequence at once (the world is going away).
    void clear();
    std::size_t running_count() const;

    // Resumes every sequence whose wait is over (after the frame's updates).
    void resume_after_update();
    // Resumes the sequences waiting for the end of the frame.
    void resume_end_of_frame();

    World& world() const { return world_; }
    std::uint64_t pass() const { return pass_; }

  private:
    bool ready(const detail::SequenceTask& task) const;
    void resume(detail::SequenceTask& task);
    void destroy_task(detail::SequenceTask& task);
    void compact();

    World& world_;
    std::vector<std::unique_ptr<detail::SequenceTask>> tasks_;
    static constexpr std::size_t kSpareTasks = 64;
    std::vector<std::unique_ptr<detail::SequenceTask>> spare_;
    SequenceId next_id_ = 1;
    std::uint64_t pass_ = 0;
    bool end_of_frame_pass_ = false;
};

}  // namespace manja
