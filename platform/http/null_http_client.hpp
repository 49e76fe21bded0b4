#pragma once
// An HTTP client for tests and offline runs: every request is answered, at the next delivery,
// with no answer and the reason "offline".

#include "platform/http/http_client.hpp"

namespace manja::http {

class NullHttpClient final : public HttpClient {
  protected:
    bool enqueue(RequestId id, HttpRequest request, std::string& why) override;
};

}  // namespace manja::http
