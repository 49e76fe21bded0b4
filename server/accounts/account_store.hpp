#pragma once
// Accounts, their pictures and the friends graph in the accounts database.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/accounts/database.hpp"
#include "server/accounts/passwords.hpp"

namespace manja::server::accounts {

using AccountId = std::int64_t;

struct Account {
    AccountId id = 0;
    std::string name;
    std::int64_t created_at = 0;  // seconds since 1970
    std::int64_t updated_at = 0;
};

// What is wrong with a name or password a player typed, in words for the player; empty
// when nothing is. Names end up inside invitations split at ';', so they may not hold one.
std::string name_problem(std::string_view name);
std::string password_problem(std::string_view password);

enum class FriendOutcome {
    Requested,
    Accepted,
    AlreadyFriends,
    AlreadyRequested,
    Self,
    NoSuch,
    TooMany
};

class AccountStore {
  public:
    AccountStore(Database& db, HashCost cost) : db_(db), cost_(cost) {}

    // Nullopt with `error` set (name taken, bad name or password).
    std::optional<Account> create(std::string_view name, std::string_view password,
                                  std::int64_t now, std::string& error);
    // Nullopt for an unknown name or a wrong password; the same time is spent either way.
    std::optional<Account> login(std::string_view name, std::string_view password);
    std::optional<Account> find(AccountId id);
    std::optional<Account> find_by_name(std::string_view name);

    // The uploaded picture, already checked and re-encoded; empty when there is none.
    std::vector<std::uint8_t> picture(AccountId id);
    void set_picture(AccountId id, const std::vector<std::uint8_t>& png, std::int64_t now);

    // `from` asks `to`; a request the other way already waiting makes them friends.
    FriendOutcome request_friend(AccountId from, AccountId to, std::int64_t now);
    // `to` accepts the request of `from`; false when there was none.
    bool accept_friend(AccountId to, AccountId from, std::int64_t now);
    // Ends a friendship or withdraws or declines a request; false when there was neither.
    bool remove_friend(AccountId a, AccountId b);
    bool are_friends(AccountId a, AccountId b);
    std::vector<Account> friends(AccountId id);
    std::vector<AccountId> friend_ids(AccountId id);
    std::vector<Account> requests_to(AccountId id);
    std::vector<Account> requests_from(AccountId id);

    static constexpr std::size_t kMaxFriends = 5000;

  private:
    // The accounts of "SELECT x.id, x.name, ... FROM " + `from_where`, with ?1 = `key`.
    template <class Key>
    std::vector<Account> accounts_where(std::string_view from_where, const Key& key) {
        auto held = db_.lock();
        auto st = db_.prepare("SELECT x.id, x.name, x.created_at, x.updated_at FROM " +
                              std::string(from_where));
        st.bind(key);
        std::vector<Account> out;
        while (st.step()) out.push_back({st.int_at(0), st.text_at(1), st.int_at(2), st.int_at(3)});
        return out;
    }
    std::size_t friend_count(AccountId id);
    void befriend(AccountId a, AccountId b, std::int64_t now);

    Database& db_;
    HashCost cost_;
    std::once_flag dummy_once_;
    std::string dummy_hash_;  // verified against for unknown names
};

}  // namespace manja::server::accounts
