#pragma once
// Tells the player, once a run, that their progress cannot be saved: a short toast in the
// selected language when the data folder cannot be written at start or a save fails later.
// The game goes on with everything kept in memory, and each later save tries again.

#include <string>
#include <string_view>

namespace manja::prefs {
class PrefStore;
}
namespace manja::device {
class Device;
}

namespace manja::state {

class SaveProblemNotice {
  public:
    // Listens to the store's failed saves until destroyed.
    SaveProblemNotice(prefs::PrefStore& store, device::Device& device);
    ~SaveProblemNotice();
    SaveProblemNotice(const SaveProblemNotice&) = delete;
    SaveProblemNotice& operator=(const SaveProblemNotice&) = delete;

    // Tries the data folder now; tells the player when it cannot be written.
    void check_folder();
    bool told() const { return told_; }

    // The toast in English ("SELECTED_LANGUAGE" 0) or Portuguese.
    static std::string_view text(int selected_language);

  private:
    void tell();

    prefs::PrefStore& store_;
    device::Device& device_;
    bool told_ = false;
};

}  // namespace manja::state
