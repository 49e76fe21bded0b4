#pragma once
// Which links the desktop hands to the system's opener. Links can come from outside (scene
// settings, servers, friends), so only web and mail links are let through: anything else could
// make the opener start a program of the sender's choosing.

#include <string_view>

namespace manja::device {

// True for well-formed http://, https:// and mailto: links (scheme in any case).
bool is_openable_url(std::string_view url);

}  // namespace manja::device
