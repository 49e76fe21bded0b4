#pragma once
// A player's name cut for a narrow place: its first `n` characters and ".", when it is longer.

#include <cstddef>
#include <string>

namespace manja::match {

std::string shortened(const std::string& name, std::size_t n);

}  // namespace manja::match
