#pragma once
// What the share sheet carries with a screenshot: the chooser title and the invitation text with
// the app's store page. The store host is a setting of
// the build, kept here.

#include <string>
#include <string_view>

namespace manja::match {

// The app store whose page the shared text points to.
inline constexpr std::string_view kStoreHost = "https://play.google.com";

inline constexpr std::string_view kShareChooserTitle = "Share your new score";
inline constexpr std::string_view kShareImageType = "image/jpeg";

// The store's app-details page of `package`.
std::string store_page_address(std::string_view package);

// "Download <product> from <store page>&hl=en".
std::string share_message(std::string_view product, std::string_view package);

}  // namespace manja::match
