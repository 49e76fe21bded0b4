/*
 * Turns the raw contacts of one step into a sorted list of unique pairs and compares it with the
 * list of the step before. The order of calls is begin_step, add for each contact, then
 * finish_step, after which the started and ended lists hold until the next finish_step.
 */
#include "platform/physics/contact_pairs.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"

namespace manja {

namespace {

bool by_key(const ContactPair& a, const ContactPair& b) {
    return a.key < b.key;
}

}  // namespace

void ContactPairs::add(Collider& a, Collider& b, bool trigger, Vec3 point, Vec3 a_velocity,
                       Vec3 b_velocity) {
    const bool a_first = a.id_ < b.id_;
    ContactPair p;
    p.first = a_first ? &a : &b;
    p.second = a_first ? &b : &a;
    // The lower id fills the high half, so ids 7 and 3 give 3 * 2^32 + 7 whichever came first.
    p.key = (std::uint64_t{p.first->id_} << 32) | p.second->id_;
    p.trigger = trigger;
    p.point = point;
    p.first_velocity = a_first ? a_velocity : b_velocity;
    p.second_velocity = a_first ? b_velocity : a_velocity;
    current_.push_back(p);
}

void ContactPairs::finish_step() {
    std::sort(current_.begin(), current_.end(), by_key);
    const auto last =
        std::unique(current_.begin(), current_.end(),
                    [](const ContactPair& a, const ContactPair& b) { return a.key == b.key; });
    current_.erase(last, current_.end());

    started_.clear();
    ended_.clear();
    auto prev = previous_.begin();
    auto cur = current_.begin();
    while (prev != previous_.end() || cur != current_.end()) {
        // Both lists are sorted, so one walk is enough: with A, B before and B, C now, A ended, B
        // goes on and C started.
        if (cur == current_.end() || (prev != previous_.end() && prev->key < cur->key)) {
            ended_.push_back(*prev++);
        } else if (prev == previous_.end() || cur->key < prev->key) {
            started_.push_back(*cur++);
        } else {
            // Still touching: it keeps the kind it started with.
            cur->trigger = prev->trigger;
            ++prev;
            ++cur;
        }
    }
    std::swap(previous_, current_);
}

void ContactPairs::forget(const Collider& collider) {
    const auto involves = [&](const ContactPair& p) {
        return p.first == &collider || p.second == &collider;
    };
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
    for (auto* list : {&started_, &ended_}) {
        for (ContactPair& p : *list) {
            // Delivery walks these lists by index, so entries are emptied and not erased.
            if (involves(p)) p.first = p.second = nullptr;
        }
    }
}

void ContactPairs::clear() {
    previous_.clear();
    current_.clear();
    started_.clear();
    ended_.clear();
}

}  // namespace manja
