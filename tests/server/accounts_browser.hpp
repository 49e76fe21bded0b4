#pragma once
// A headless Chromium driven through the DevTools protocol on a pipe (--remote-debugging-pipe:
// it reads commands on its fd 3 and answers on its fd 4, each message ending in a zero byte),
// with a fresh profile folder of its own. Only what the login test needs: open a page and
// evaluate script in it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace manja::server::testing_support {

class HeadlessChromium {
  public:
    // Chromium from MANJA_CHROMIUM, else "chromium" or "chromium-browser" on PATH; nullopt
    // when there is none.
    static std::optional<std::string> find_binary();

    // Starts it; `why` says what went wrong when it does not answer. Every later call gives
    // up once `budget_seconds` from now have passed, so a stuck browser cannot hang a test.
    bool start(const std::string& binary, std::string& why, double budget_seconds = 25);
    ~HeadlessChromium();

    // Opens `url` in a new page; false when the browser did not.
    bool open(const std::string& url);
    // The value of `expression` in the page, or null when it threw or nothing came back.
    nlohmann::json evaluate(const std::string& expression);
    // Evaluates until the value is true or `seconds` pass.
    bool wait_for(const std::string& expression, double seconds);

  private:
    std::optional<nlohmann::json> call(const std::string& method, const nlohmann::json& params,
                                       double seconds = 10);

    std::chrono::steady_clock::time_point deadline_;
    pid_t pid_ = -1;
    int to_browser_ = -1;
    int from_browser_ = -1;
    int next_id_ = 1;
    std::string session_;
    std::string buffer_;
    std::filesystem::path profile_;
};

}  // namespace manja::server::testing_support
