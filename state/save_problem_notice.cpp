/*
 * Two paths, the store's failed-save callback and an explicit check of the folder, meet in tell(),
 * which shows one toast per object and remembers it in told_.
 */
#include "state/save_problem_notice.hpp"

#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::state {

SaveProblemNotice::SaveProblemNotice(prefs::PrefStore& store, device::Device& device)
    : store_(store), device_(device) {
    store_.set_save_failed_listener([this](const std::string&) { tell(); });
}

SaveProblemNotice::~SaveProblemNotice() {
    // The listener captured this, so it must be gone before the object is; the store must
    // therefore outlive the notice.
    store_.set_save_failed_listener({});
}

void SaveProblemNotice::check_folder() {
    if (told_) return;
    const std::string why = store_.check_writable();
    if (why.empty()) return;
    log::error("prefs: progress cannot be saved: " + why);
    tell();
}

std::string_view SaveProblemNotice::text(int selected_language) {
    return selected_language == 0
               ? "Progress cannot be saved: the game's data folder cannot be written."
               : "O progresso não pode ser salvo: a pasta de dados do jogo não pode ser gravada.";
}

void SaveProblemNotice::tell() {
    if (told_) return;
    told_ = true;
    // The language is read here, not at construction, so the toast follows the current setting.
    device_.show_toast(text(pref::SELECTED_LANGUAGE.get(store_)));
}

}  // namespace manja::state
