/*
 * Carries out the "social" script commands by finding the live managers in the World, acting
 * through them and reporting one JSON line in out or a message in error. run() picks the handler
 * from the second word. Managers are looked up again for each command, so between commands only
 * the world and the frame callback are kept. Handlers that need a service's answer start the
 * request, then run frames through wait_for until a flag in a manager changes or the time is up.
 * Login also speaks HTTP itself, playing the browser's part while the game waits for the result on
 * its own port.
 */
#include "app/manja-sim/social_commands.hpp"

#include <httplib.h>

#include <map>

#include "app/manja-sim/html_forms.hpp"
#include "app/manja-sim/json_line.hpp"
#include "app/manja-sim/real_time_wait.hpp"
#include "platform/core/world.hpp"
#include "platform/http/url.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "social/account_service.hpp"
#include "social/calling_script.hpp"
#include "social/chat_status_manager.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/facebook_manager.hpp"
#include "social/photon_chat_listener.hpp"
#include "social/playfab_friend_script.hpp"

namespace manja::sim {

namespace {

// In seconds, the limit for each wait on the game's state; the HTTP requests have their own
// timeouts.
constexpr double kAnswerTimeout = 10.0;

// The little of a browser the login pages need: cookies, forms, redirects not followed.
class Browser {
  public:
    // Without a response, status stays 0 and error says why, so a check for the expected status
    // catches connection failures too.
    struct Page {
        int status = 0;
        std::string body, location, error;
    };

    Page get(const std::string& url) { return send(url, ""); }
    Page post(const std::string& url, const std::string& form) { return send(url, form, true); }

  private:
    // Each call makes a new client for the URL's own host, which lets one Browser go from the
    // account pages to the game's port. Only cookies_ carries over from call to call.
    Page send(const std::string& url, const std::string& form, bool post = false) {
        Page page;
        std::string why;
        const auto base = http::service_base(url, why);
        if (!base) {
            page.error = why;
            return page;
        }
        // Skips the scheme's own slashes: with "http" the "://" is at 4, so the search starts at
        // 7, on the host. The first slash after that begins the path, and a URL without one asks
        // for "/".
        const auto slash = url.find('/', url.find("://") + 3);
        const std::string target = slash == std::string::npos ? "/" : url.substr(slash);
        httplib::Client c(*base);
        c.set_connection_timeout(3);
        c.set_read_timeout(10);
        httplib::Headers headers;
        std::string cookie;
        // Joins the cookies into one header, so a=1 and b=2 become "a=1; b=2".
        for (const auto& [k, v] : cookies_) cookie += (cookie.empty() ? "" : "; ") + k + "=" + v;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        const auto res = post ? c.Post(target, headers, form, "application/x-www-form-urlencoded")
                              : c.Get(target, headers);
        // False only when no response came at all; a 404 is still a response and reaches the
        // caller through status.
        if (!res) {
            page.error = "no answer from " + *base;
            return page;
        }
        // A response may set several cookies, each in its own header of the same name.
        const auto set = res->headers.equal_range("Set-Cookie");
        for (auto it = set.first; it != set.second; ++it) {
            // Keeps the part before the first ';', so "sid=abc; Path=/" stores abc under sid. The
            // split is at the first '=', so a value may contain more of them, and a repeated name
            // replaces the older value.
            const std::string pair = it->second.substr(0, it->second.find(';'));
            const auto eq = pair.find('=');
            if (eq != std::string::npos) cookies_[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        page.status = res->status;
        page.body = res->body;
        page.location = res->get_header_value("Location");
        return page;
    }

    std::map<std::string, std::string> cookies_;
};

// Full URLs pass unchanged and anything else is put under base: "/login" and "login" give the same
// result, and an empty action gives base plus "/".
std::string absolute(const std::string& base, const std::string& action) {
    if (action.starts_with("http://") || action.starts_with("https://")) return action;
    return base + (action.starts_with("/") ? action : "/" + action);
}

// Forms are told apart by the value of their "op" field, and the first match wins. The result
// points into forms, so that vector must outlive it; null means no such form.
const HtmlForm* form_with(const std::vector<HtmlForm>& forms, const std::string& op) {
    for (const auto& f : forms) {
        if (f.value("op") == op) return &f;
    }
    return nullptr;
}

// Null when the row has no such child or the child has no Button, so callers test it before use.
ui::Button* invite_button(social::PlayFabFriendScript& e) {
    Transform* t = e.transform().find("InviteFriendButton");
    return t ? t->game_object().get_component<ui::Button>() : nullptr;
}

}  // namespace

SocialCommands::SocialCommands(World& world, std::function<void()> step)
    : world_(world), step_(std::move(step)) {}

// Passes step_ on so that the session's frames keep running while a command waits; a plain sleep
// would hold up the game whose answer is awaited.
bool SocialCommands::wait_for(const std::function<bool()>& done, double seconds) {
    return run_frames_until(done, seconds, step_);
}

void SocialCommands::run(const Words& w, std::vector<std::string>& out, std::string& error) {
    // A lone "social" leaves this empty, matches no command and ends at the usage message.
    const std::string sub = w.size() > 1 ? w[1] : "";
    if (sub == "login") return cmd_login(w, out, error);
    if (sub == "logout") return cmd_logout(error);
    if (sub == "status") return cmd_status(out);
    if (sub == "friends") return cmd_friends(out, error);
    if (sub == "challenge") return cmd_challenge(w, error);
    if (sub == "accept" || sub == "reject") return cmd_answer(sub == "accept", error);
    if (sub == "boards") return cmd_boards(w, out, error);
    error = "usage: social login|logout|status|friends|challenge|accept|reject|boards (see --help)";
}

void SocialCommands::cmd_login(const Words& w, std::vector<std::string>& out, std::string& error) {
    if (w.size() < 4 || w.size() > 5 || (w.size() == 5 && w[4] != "signup")) {
        error = "usage: social login NAME PASSWORD [signup]";
        return;
    }
    auto* fb = social::Facebook_Manager::of(world_);
    auto* account = world_.services().find<social::AccountService>();
    if (!fb || !account) {
        error = "social login: no account manager here (load HomeScreen first)";
        return;
    }
    if (fb->logged_in()) {
        error = "social login: already logged in as " + fb->facebookIDMy;
        return;
    }
    // Has to come before authorize_url(), whose empty result is taken to mean that no login was
    // started.
    fb->FBLogin();
    const std::string url = account->authorize_url();
    if (url.empty()) {
        error = "social login: the login did not start";
        return;
    }
    // The player's browser: the log-in (or sign-up) form, then the consent, then the game's port.
    Browser browser;
    // For failures once a login is under way: besides setting the error it cancels the login, so
    // the account service does not go on waiting for a browser that has given up.
    const auto fail = [&](const std::string& why) {
        error = "social login: " + why;
        account->cancel_login();
    };
    Browser::Page page = browser.get(url);
    if (page.status != 200)
        return fail("the authorisation page answered " + std::to_string(page.status) + " " +
                    page.error);
    const std::string op = w.size() == 5 ? "signup" : "login";
    const auto forms = html_forms(page.body);
    const HtmlForm* form = form_with(forms, op);
    if (!form) return fail("no " + op + " form on the authorisation page");
    // Works on a copy because the parsed forms are const. Starting from the page's own form sends
    // its other fields back along with the name and password.
    HtmlForm filled = *form;
    filled.set("name", w[2]);
    filled.set("password", w[3]);
    // The cookies from the first page go out with this post, and those set by its answer go with
    // the consent.
    page = browser.post(absolute(account->base(), filled.action), http::form_encode(filled.fields));
    if (page.status != 200) return fail(op + " refused (" + std::to_string(page.status) + ")");
    const auto consent = html_forms(page.body);
    const HtmlForm* allow = form_with(consent, "allow");
    if (!allow) return fail("no consent form after the " + op);
    page = browser.post(absolute(account->base(), allow->action), http::form_encode(allow->fields));
    // The redirect is the expected success here. The client does not follow it, so the status and
    // Location can be checked before going on.
    if (page.status != 302 || page.location.empty())
        return fail("the consent did not send the browser back to the game");
    // Following the redirect by hand is what brings the login's result to the game's port.
    const Browser::Page back = browser.get(page.location);
    if (back.status != 200) return fail("the game's port answered " + std::to_string(back.status));
    // Waits for the login to settle and then, if it succeeded, for the player's name, which can
    // arrive later. A login that ended without success stops the wait at once instead of using up
    // the whole timeout.
    const bool in = wait_for(
        [&] { return !account->login_pending() && (!fb->logged_in() || !fb->nameMy.empty()); },
        kAnswerTimeout);
    if (!in || !fb->logged_in()) {
        error = "social login: the game did not log in";
        return;
    }
    out.push_back(JsonLine()
                      .add("social", "logged-in")
                      .add("user", fb->facebookIDMy)
                      .add("name", fb->nameMy)
                      .str());
}

void SocialCommands::cmd_logout(std::string& error) {
    auto* fb = social::Facebook_Manager::of(world_);
    if (!fb || !fb->LoggedIn) {
        error = "social logout: not logged in";
        return;
    }
    fb->FBLogout();
}

// Has no failure case: a manager absent from the current scene reads as false, an empty string or
// an empty list.
void SocialCommands::cmd_status(std::vector<std::string>& out) {
    auto* fb = social::Facebook_Manager::of(world_);
    auto* chat = social::Chat_Status_Manager::of(world_);
    auto* list = social::Facebook_Friend_List::of(world_);
    // Built by hand as a JSON object. A size above 1 means an entry already follows the brace, so
    // a comma is due; no friends gives "{}". Each status is added unquoted and must already be a
    // valid JSON value.
    std::string statuses = "{";
    if (list) {
        for (const auto& [id, status] : list->friendsStatuses)
            statuses += (statuses.size() > 1 ? ", " : "") + json_quote(id) + ": " + status;
    }
    statuses += "}";
    out.push_back(JsonLine()
                      .add("logged_in", fb && fb->logged_in())
                      .add("user", fb ? fb->facebookIDMy : "")
                      .add("name", fb ? fb->nameMy : "")
                      .add("presence", chat && chat->chatClient && chat->chatClient->connected())
                      .raw("statuses", statuses)
                      .str());
}

void SocialCommands::cmd_friends(std::vector<std::string>& out, std::string& error) {
    auto* list = social::Facebook_Friend_List::of(world_);
    if (!list) {
        error = "social friends: no friends panel here (load HomeScreen first)";
        return;
    }
    // The list is requested only if the panel has not received it yet. Running out of time is not
    // an error here: the rows present at that point are printed.
    if (!list->alreadyGotFriends) {
        list->getFriends_PlayingThisGame();
        wait_for([&] { return list->alreadyGotFriends; }, kAnswerTimeout);
    }
    std::string rows = "[";
    // Names and statuses are read from the panel's text components, so the output is what the
    // player would see; a missing component gives an empty string.
    for (social::PlayFabFriendScript* e : list->friendsObjects) {
        Transform* name = e->transform().find("FriendName");
        const auto* t = name ? name->game_object().get_component<ui::Text>() : nullptr;
        const auto* st =
            e->statusIndicatorText ? e->statusIndicatorText->get_component<ui::Text>() : nullptr;
        const ui::Button* b = invite_button(*e);
        rows += (rows.size() > 1 ? ", " : "") + JsonLine()
                                                    .add("id", e->playfabID)
                                                    .add("name", t ? t->text() : "")
                                                    .add("status", st ? st->text() : "")
                                                    .add("can_challenge", b && b->interactable)
                                                    .str();
    }
    rows += "]";
    out.push_back(JsonLine().raw("friends", rows).str());
}

void SocialCommands::cmd_challenge(const Words& w, std::string& error) {
    auto* list = social::Facebook_Friend_List::of(world_);
    if (w.size() != 3 || !list) {
        error = "usage: social challenge ID (in a challenge room)";
        return;
    }
    for (social::PlayFabFriendScript* e : list->friendsObjects) {
        if (e->playfabID != w[2]) continue;
        ui::Button* b = invite_button(*e);
        // Goes through the panel's button, as a player would, so a missing button or a refused
        // click both count as not available now.
        if (!b || !b->click()) error = "social challenge: " + w[2] + " cannot be challenged now";
        return;
    }
    error = "social challenge: " + w[2] + " is not in the friends panel";
}

void SocialCommands::cmd_answer(bool accept, std::string& error) {
    auto* dialog = social::PhotonChatListener::of(world_);
    // An answer makes sense only while the invitation is on screen, so an inactive dialog counts
    // as no invitation.
    if (!dialog || !dialog->dialog || !dialog->dialog->active_self()) {
        error = "social: no invitation is shown";
        return;
    }
    dialog->hideDialog(accept ? "accepted" : "rejected");
}

void SocialCommands::cmd_boards(const Words& w, std::vector<std::string>& out, std::string& error) {
    auto* boards = social::Daily_Weekly_Ranking::of(world_);
    auto* records = social::CallingScript::of(world_);
    if (w.size() != 3 || (w[2] != "daily" && w[2] != "weekly") || !boards || !records) {
        error = "usage: social boards daily|weekly (on the home screen)";
        return;
    }
    const bool daily = w[2] == "daily";
    // Must be cleared before the button is pressed: a true left from an earlier board would end
    // the wait below at once and print the old rows.
    records->records_loaded = false;
    if (daily) {
        boards->BT_DailyTounament();
    } else {
        boards->BT_WeeklyTounament();
    }
    // The outcome is not tested, since the line below is printed either way, with last_error in
    // its "error" field.
    wait_for([&] { return records->records_loaded; }, kAnswerTimeout);
    GameObject* board = daily ? boards->Daily_Can : boards->Weekly_Can;
    const bool shown = board && board->active_self();
    const auto& names = daily ? boards->Daily_PlayerName_TXT : boards->Weekly_PlayerName_TXT;
    const auto& scores = daily ? boards->Daily_CUT_TXT : boards->Weekly_CUT_TXT;
    std::string rows = "[";
    // Names and scores are parallel lists, and the shorter one sets the end.
    for (std::size_t i = 0; i < names.size() && i < scores.size(); ++i) {
        // Unfilled rows are left out but the numbering keeps the board's positions: names A,
        // empty, B give rows 1 and 3.
        if (names[i]->text().empty()) continue;
        rows += (rows.size() > 1 ? ", " : "") + JsonLine()
                                                    .add("row", static_cast<int>(i + 1))
                                                    .add("name", names[i]->text())
                                                    .add("cut", scores[i]->text())
                                                    .str();
    }
    rows += "]";
    out.push_back(
        JsonLine()
            .add("board", w[2])
            .add("shown", shown ? (daily ? "Daily_Can" : "Weekly_Can") : "TryAginSomeTime_Can")
            .add("own_rank", daily ? boards->Daily_PlayerRANK_ID : boards->Weekly_PlayerRANK_ID)
            .raw("rows", rows)
            .add("error", records->last_error)
            .str());
}

}  // namespace manja::sim
