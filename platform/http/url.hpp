#pragma once
// The pieces of web addresses the service clients build and read: percent-encoding, form
// bodies, query strings and a service's base address.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace manja::http {

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string url_encode(std::string_view text);
// "+" as a space and %XX as its byte; a broken escape is kept as it stands.
std::string url_decode(std::string_view text);
// "a=1&b=x%20y", for application/x-www-form-urlencoded bodies and query strings.
std::string form_encode(const std::vector<std::pair<std::string, std::string>>& fields);
// The fields of "a=1&b=2" (a leading "?" is skipped); the first of a repeated name wins.
std::map<std::string, std::string> parse_query(std::string_view query);

// "http://host:port" of an http or https address (the default port filled in, a trailing path
// dropped), or nothing with `why` set.
std::optional<std::string> service_base(std::string_view url, std::string& why);
// The host of such a base ("127.0.0.1" of "http://127.0.0.1:7351").
std::string base_host(std::string_view base);

}  // namespace manja::http
