#pragma once
// The set of touching collider pairs, step after step: which pairs started touching and which
// stopped since the previous step. Pairs are kept sorted by the colliders' ids, so the contact
// hooks run in the same order on every run. No allocation once the lists have grown.

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace manja {

class Collider;

struct ContactPair {
    std::uint64_t key = 0;
    Collider* first = nullptr;   // the lower id; null once that collider left the world
    Collider* second = nullptr;  // the higher id
    bool trigger = false;
    Vec3 point{0};
    Vec3 first_velocity{0};
    Vec3 second_velocity{0};

    bool live() const { return first && second; }
};

class ContactPairs {
  public:
    void begin_step() { current_.clear(); }
    // Records that `a` and `b` touch this step; repeats of a pair keep one of their records.
    void add(Collider& a, Collider& b, bool trigger, Vec3 point, Vec3 a_velocity, Vec3 b_velocity);
    // Compares this step's pairs with the previous step's.
    void finish_step();

    const std::vector<ContactPair>& started() const { return started_; }
    const std::vector<ContactPair>& ended() const { return ended_; }

    // Drops every pair of a collider that leaves the world, without reporting an end; pairs
    // still waiting for delivery are marked dead in place.
    void forget(const Collider& collider);
    void clear();

  private:
    std::vector<ContactPair> previous_;
    std::vector<ContactPair> current_;
    std::vector<ContactPair> started_;
    std::vector<ContactPair> ended_;
};

}  // namespace manja
