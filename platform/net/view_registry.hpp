#pragma once
// The network views a client knows, and which of them answers each view id.

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace manja::net {

class NetworkView;

class ViewRegistry {
  public:
    // Keeps the view; it answers its id unless another view already does (logged).
    void add(NetworkView& view);
    void remove(NetworkView& view);
    // The view's id changed from `old_id` while it was kept.
    void rekey(NetworkView& view, int old_id);

    NetworkView* find(int view_id) const;
    bool contains(const NetworkView& view) const;
    bool id_in_use(int view_id) const { return by_id_.contains(view_id); }
    std::size_t size() const { return views_.size(); }
    const std::unordered_set<NetworkView*>& views() const { return views_; }

  private:
    void index(NetworkView& view);
    void unindex(NetworkView& view, int id);

    std::unordered_set<NetworkView*> views_;
    std::unordered_map<int, NetworkView*> by_id_;
};

}  // namespace manja::net
