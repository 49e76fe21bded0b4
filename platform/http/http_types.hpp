#pragma once
// One request to a web service and its answer, as the game's service clients see them.

#include <string>
#include <utility>
#include <vector>

namespace manja::http {

enum class Method { Get, Post };

struct HttpRequest {
    Method method = Method::Get;
    std::string base;    // "http://host:port", no path
    std::string target;  // "/me?fields=name": path and query, already encoded
    std::string body;
    std::string content_type;  // of the body; empty for none
    std::string bearer;        // an access token, sent as "Authorization: Bearer ..."
    std::vector<std::pair<std::string, std::string>> headers;
    double timeout_seconds = 10;  // for the whole answer; long polls ask for more
};

struct HttpResponse {
    int status = 0;  // 0: no answer (offline, refused, timed out, cancelled)
    std::string body;
    std::string content_type;
    std::string location;  // of a redirect
    std::string error;     // why there is no answer, for the log and the player

    bool ok() const { return status >= 200 && status < 300; }
};

}  // namespace manja::http
