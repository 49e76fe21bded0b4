/*
 * Runs the winner's contact form: open_for picks the board and shows the form, and
 * WinnerDataUpload checks the input, posts it and closes the form on success. Each refusal or
 * failure is told in Status_TXT and leaves the form open with its text, ready for another try.
 */
#include "social/get_user_detail.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "social/account_service.hpp"
#include "social/social_texts.hpp"

namespace manja::social {

Get_UserDetail* Get_UserDetail::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<Get_UserDetail>(true);
}

void Get_UserDetail::awake() {
    Instance = this;
}

void Get_UserDetail::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

void Get_UserDetail::say(std::string_view text) {
    if (Status_TXT) Status_TXT->set_text(std::string(text));
}

void Get_UserDetail::open_for(const std::string& which) {
    // Anything but "weekly" becomes "daily", so the board sent is one of these two.
    board = which == "weekly" ? "weekly" : "daily";
    say("");
    if (UserDetail_Can) UserDetail_Can->set_active(true);
}

void Get_UserDetail::BT_Close() {
    if (UserDetail_Can) UserDetail_Can->set_active(false);
}

void Get_UserDetail::WinnerDataUpload() {
    const int language = world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
    // A missing field reads as empty and is refused as too short. A length of 9 is refused and 10
    // goes on.
    const std::string mobile = Mobile_NO ? Mobile_NO->text() : "";
    if (mobile.size() < kShortestMobile) {
        say(kMobileTooShort.in(language));
        return;
    }
    AccountService* a = world().services().find<AccountService>();
    if (!a || !a->IsLoggedIn()) {
        say(std::string(kClaimFailed.in(language)) + "not logged in");
        return;
    }
    // A second press while a post is under way is ignored, so the claim is not sent twice.
    if (sending) return;
    sending = true;
    const nlohmann::json body{
        {"board", board}, {"address", Address ? Address->text() : ""}, {"mobile", mobile}};
    a->post(winnerDataSendLink, body, life_.guard([this, language](const GraphResult& g) {
        // Cleared before the result is looked at; otherwise a failure would block every further
        // try.
        sending = false;
        if (!g.ok) {
            log::warning("the winner's details were not taken: " + g.error);
            say(std::string(kClaimFailed.in(language)) + g.error);
            return;
        }
        if (auto* device = world().services().find<device::Device>())
            device->show_toast(kClaimSent.in(language));
        if (Address) Address->set_text_without_notify("");
        if (Mobile_NO) Mobile_NO->set_text_without_notify("");
        BT_Close();
    }));
}

}  // namespace manja::social
