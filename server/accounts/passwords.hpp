#pragma once
// Argon2id password hashes (libsodium), with the cost as the operator set it. A stored hash
// carries its own parameters, so hashes made under an older cost still verify.

#include <cstddef>
#include <string>
#include <string_view>

namespace manja::server::accounts {

struct HashCost {
    unsigned long long ops = 2;  // passes over the memory
    std::size_t memory_mib = 64;
};

// Throws std::runtime_error when libsodium cannot start or the cost is out of its range.
std::string hash_password(std::string_view password, const HashCost& cost);
bool verify_password(const std::string& hash, std::string_view password);
// What is wrong with a cost, if anything, in words for the operator.
std::string hash_cost_problem(const HashCost& cost);

}  // namespace manja::server::accounts
