#pragma once
// The platform services a world runs with (input, preference store, device, network, ...),
// looked up by type. The app and the tests provide them; the world does not own them.

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace manja {

class Services {
  public:
    template <class T>
    void provide(T* service) {
        if (service) {
            map_[std::type_index(typeid(T))] = service;
        } else {
            map_.erase(std::type_index(typeid(T)));
        }
    }

    template <class T>
    T* find() const {
        const auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

    template <class T>
    T& get() const {
        T* s = find<T>();
        if (!s) throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
        return *s;
    }

  private:
    std::unordered_map<std::type_index, void*> map_;
};

}  // namespace manja
