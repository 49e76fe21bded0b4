/*
 * Stores accounts, pictures, friendships and friend requests in an SQL database. Methods here that
 * prepare statements take the database lock first, except friend_count() and befriend(), which
 * rely on their caller holding it. A friendship is two mirrored rows, a request one row from asker
 * to asked. Passwords are hashed and verified outside this file's locked sections because that
 * work is slow.
 */
#include "server/accounts/account_store.hpp"

namespace manja::server::accounts {
namespace {

// The lead byte gives the sequence length, and each following byte must start with the bits 10.
// For C3 A9, C3 >> 5 is 6, so n = 2, and A9 >> 6 is 2, which passes. A stray 80 matches no lead
// pattern and fails.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        // Tested before the inner loop, so a sequence cut off at the end is never read past.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        }
        i += n;
    }
    return true;
}

}  // namespace

std::string name_problem(std::string_view name) {
    // Returns an empty string for a good name. The length test must stay first: front() and back()
    // need a non-empty name.
    if (name.size() < 3 || name.size() > 24) return "A name has 3 to 24 characters.";
    if (!valid_utf8(name)) return "A name must be UTF-8 text.";
    if (name.front() == ' ' || name.back() == ' ') {
        return "A name may not begin or end with a space.";
    }
    for (char c : name) {
        // Where char is signed, bytes above 0x7f are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "A name may not hold control characters.";
        if (c == ';') return "A name may not hold ';'.";
    }
    return {};
}

std::string password_problem(std::string_view password) {
    if (password.size() < 8) return "A password has at least 8 characters.";
    if (password.size() > 256) return "A password has at most 256 characters.";
    return {};
}

std::optional<Account> AccountStore::create(std::string_view name, std::string_view password,
                                            std::int64_t now, std::string& error) {
    error = name_problem(name);
    if (error.empty()) error = password_problem(password);
    if (!error.empty()) return std::nullopt;
    // Only spares the cost of hashing for a name already taken; the insert below has the final
    // say.
    if (find_by_name(name)) {
        error = "That name is taken.";
        return std::nullopt;
    }
    // Hashing takes a while: outside the lock, so other requests go on meanwhile.
    const std::string hash = hash_password(password, cost_);
    auto held = db_.lock();
    auto st = db_.prepare(
        "INSERT INTO accounts(name, password_hash, created_at, updated_at) VALUES(?1, ?2, ?3, ?3) "
        "ON CONFLICT(name) DO NOTHING");
    // Zero rows means that another request took the name while this one was hashing.
    if (st.bind(name, hash, now).run() == 0) {
        error = "That name is taken.";
        return std::nullopt;
    }
    // The id is read while the lock is still held, so no other insert through it can come between.
    return Account{db_.last_insert_id(), std::string(name), now, now};
}

std::optional<Account> AccountStore::login(std::string_view name, std::string_view password) {
    std::optional<Account> found;
    std::string hash;
    {
        // The block ends the lock before the slow verification below, after copying out what that
        // needs.
        auto held = db_.lock();
        auto st = db_.prepare(
            "SELECT id, name, created_at, updated_at, password_hash FROM accounts WHERE name = ?1");
        if (st.bind(name).step()) {
            found = Account{st.int_at(0), st.text_at(1), st.int_at(2), st.int_at(3)};
            hash = st.text_at(4);
        }
    }
    if (!found) {
        // An unknown name costs a hash too, so the answer's time does not tell names apart.
        std::call_once(dummy_once_, [&] { dummy_hash_ = hash_password("not a password", cost_); });
        // The result is dropped on purpose, as only the time spent counts. The dummy hash is made
        // once, with the same cost_ as real ones.
        verify_password(dummy_hash_, password);
        return std::nullopt;
    }
    if (!verify_password(hash, password)) return std::nullopt;
    return found;
}

std::optional<Account> AccountStore::find(AccountId id) {
    // The text is the part of the query after FROM, with accounts under the alias x as in the
    // joins below. The value is bound to ?1, not pasted in.
    auto all = accounts_where("accounts x WHERE x.id = ?1", id);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<Account> AccountStore::find_by_name(std::string_view name) {
    auto all = accounts_where("accounts x WHERE x.name = ?1", name);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<std::uint8_t> AccountStore::picture(AccountId id) {
    auto held = db_.lock();
    auto st = db_.prepare("SELECT png FROM pictures WHERE account = ?1");
    // An account without a picture gives an empty vector, not an error.
    if (!st.bind(id).step()) return {};
    return st.blob_at(0);
}

void AccountStore::set_picture(AccountId id, const std::vector<std::uint8_t>& png,
                               std::int64_t now) {
    auto held = db_.lock();
    // The picture and the account's updated_at change together or not at all. A second upload
    // replaces the first, as there is one row per account.
    Database::Transaction tx(db_);
    db_.prepare(
           "INSERT INTO pictures(account, png, updated_at) VALUES(?1, ?2, ?3) "
           "ON CONFLICT(account) DO UPDATE SET png = excluded.png, updated_at = "
           "excluded.updated_at")
        .bind(id, png, now)
        .run();
    db_.prepare("UPDATE accounts SET updated_at = ?2 WHERE id = ?1").bind(id, now).run();
    tx.commit();
}

std::size_t AccountStore::friend_count(AccountId id) {
    // Counting one column is enough because each friendship has a row in both directions. COUNT
    // yields a row even for no matches, so step() needs no check.
    auto st = db_.prepare("SELECT COUNT(*) FROM friendships WHERE a = ?1");
    st.bind(id).step();
    return static_cast<std::size_t>(st.int_at(0));
}

void AccountStore::befriend(AccountId a, AccountId b, std::int64_t now) {
    // Call with the lock held and inside a transaction. Accounts 5 and 9 get the rows (5, 9) and
    // (9, 5), and requests between them in either direction go, so friends have no request left
    // pending.
    auto insert = db_.prepare(
        "INSERT OR IGNORE INTO friendships(a, b, since) VALUES(?1, ?2, ?3), (?2, ?1, ?3)");
    insert.bind(a, b, now).run();
    db_.prepare(
           "DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2) OR "
           "(from_id = ?2 AND to_id = ?1)")
        .bind(a, b)
        .run();
}

FriendOutcome AccountStore::request_friend(AccountId from, AccountId to, std::int64_t now) {
    if (from == to) return FriendOutcome::Self;
    auto held = db_.lock();
    {
        auto st = db_.prepare("SELECT 1 FROM accounts WHERE id = ?1");
        if (!st.bind(to).step()) return FriendOutcome::NoSuch;
    }
    {
        auto st = db_.prepare("SELECT 1 FROM friendships WHERE a = ?1 AND b = ?2");
        if (st.bind(from, to).step()) return FriendOutcome::AlreadyFriends;
    }
    // Checked before the transaction, so the limit holds both for a new request and for one that
    // completes a friendship.
    if (friend_count(from) >= kMaxFriends || friend_count(to) >= kMaxFriends) {
        return FriendOutcome::TooMany;
    }
    Database::Transaction tx(db_);
    {
        auto st = db_.prepare("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
        // The ids are swapped to look for a request the other way. If 9 asked 5 earlier and 5 now
        // asks 9, they become friends at once.
        if (st.bind(to, from).step()) {
            befriend(from, to, now);
            tx.commit();
            return FriendOutcome::Accepted;
        }
    }
    auto st = db_.prepare(
        "INSERT OR IGNORE INTO friend_requests(from_id, to_id, created_at) VALUES(?1, ?2, ?3)");
    // A repeated request is ignored, which gives 0 rows and keeps the first request's time.
    const int added = st.bind(from, to, now).run();
    tx.commit();
    return added ? FriendOutcome::Requested : FriendOutcome::AlreadyRequested;
}

bool AccountStore::accept_friend(AccountId to, AccountId from, std::int64_t now) {
    auto held = db_.lock();
    Database::Transaction tx(db_);
    auto st = db_.prepare("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    // Here `from` is the one who asked. This return and the next leave before anything is written.
    if (!st.bind(from, to).step()) return false;
    if (friend_count(from) >= kMaxFriends || friend_count(to) >= kMaxFriends) return false;
    befriend(from, to, now);
    tx.commit();
    return true;
}

bool AccountStore::remove_friend(AccountId a, AccountId b) {
    auto held = db_.lock();
    Database::Transaction tx(db_);
    // Unfriending deletes two rows, while declining or withdrawing deletes a request; any deletion
    // counts as success.
    const int gone =
        db_.prepare("DELETE FROM friendships WHERE (a = ?1 AND b = ?2) OR (a = ?2 AND b = ?1)")
            .bind(a, b)
            .run() +
        db_.prepare(
               "DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2) OR "
               "(from_id = ?2 AND to_id = ?1)")
            .bind(a, b)
            .run();
    tx.commit();
    return gone > 0;
}

bool AccountStore::are_friends(AccountId a, AccountId b) {
    auto held = db_.lock();
    // One direction suffices, since befriend() writes both.
    auto st = db_.prepare("SELECT 1 FROM friendships WHERE a = ?1 AND b = ?2");
    return st.bind(a, b).step();
}

std::vector<Account> AccountStore::friends(AccountId id) {
    return accounts_where(
        "friendships f JOIN accounts x ON x.id = f.b WHERE f.a = ?1 ORDER BY x.name", id);
}

std::vector<AccountId> AccountStore::friend_ids(AccountId id) {
    auto held = db_.lock();
    // Reads ids alone, without the join that friends() needs for names and order.
    auto st = db_.prepare("SELECT b FROM friendships WHERE a = ?1");
    st.bind(id);
    std::vector<AccountId> out;
    while (st.step()) out.push_back(st.int_at(0));
    return out;
}

std::vector<Account> AccountStore::requests_to(AccountId id) {
    // Joins on the asker, so the result lists who is waiting, oldest request first.
    return accounts_where(
        "friend_requests r JOIN accounts x ON x.id = r.from_id WHERE r.to_id = ?1 "
        "ORDER BY r.created_at",
        id);
}

std::vector<Account> AccountStore::requests_from(AccountId id) {
    // The mirror of requests_to(): joins on the one asked.
    return accounts_where(
        "friend_requests r JOIN accounts x ON x.id = r.to_id WHERE r.from_id = ?1 "
        "ORDER BY r.created_at",
        id);
}

}  // namespace manja::server::accounts
