/*
 * Hashes and verifies passwords with Argon2id, refusing a cost outside the allowed range before
 * any hashing starts.
 */
#include "server/accounts/passwords.hpp"

#include <sodium.h>

#include <stdexcept>

#include "server/accounts/secrets.hpp"

namespace manja::server::accounts {

std::string hash_cost_problem(const HashCost& cost) {
    const std::size_t bytes = cost.memory_mib * 1024 * 1024;
    if (cost.ops < crypto_pwhash_OPSLIMIT_MIN || cost.ops > 64) {
        return "--hash-ops must be 1 to 64";
    }
    // The limit is tested on memory_mib itself, so a value whose byte count wrapped around is
    // refused too. 0 MiB fails the first half.
    if (bytes < crypto_pwhash_MEMLIMIT_MIN || cost.memory_mib > 4096) {
        return "--hash-memory-mb must be 1 to 4096";
    }
    return {};
}

std::string hash_password(std::string_view password, const HashCost& cost) {
    init_sodium();
    if (auto problem = hash_cost_problem(cost); !problem.empty()) {
        throw std::runtime_error(problem);
    }
    char out[crypto_pwhash_STRBYTES];
    // The text written to out includes a fresh random salt, so hashing one password twice gives
    // different results; compare through verify_password, never by equality.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.ops,
                              cost.memory_mib * 1024 * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory hashing a password");
    }
    return out;
}

bool verify_password(const std::string& hash, std::string_view password) {
    init_sodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace manja::server::accounts
