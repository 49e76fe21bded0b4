#pragma once
// Answers of the web services may arrive after the component that asked has gone (a scene
// change). A component keeps a Lifeline; its callbacks are wrapped with guard() and do nothing
// once it is destroyed.

#include <memory>
#include <utility>

namespace manja::social {

class Lifeline {
  public:
    template <class Fn>
    auto guard(Fn fn) const {
        return [alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)](auto&&... args) {
            if (alive.expired()) return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace manja::social
