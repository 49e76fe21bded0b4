/*
 * Answers each request from inside enqueue, with a response that carries nothing but an error.
 */
#include "platform/http/null_http_client.hpp"

namespace manja::http {

bool NullHttpClient::enqueue(RequestId id, HttpRequest, std::string&) {
    HttpResponse offline;
    offline.error = "offline";
    complete(id, std::move(offline));
    return true;
}

}  // namespace manja::http
