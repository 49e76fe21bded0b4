/*
 * Forks a Chromium process and exchanges zero-terminated JSON messages with it over two pipes.
 * start() has to succeed first; open() then stores the session of a new page, and evaluate() and
 * wait_for() run their script in that session. Each request goes through call(), which numbers it
 * and reads into a shared buffer until the answer with that number turns up. The deadline set by
 * start() caps those waits, and the destructor sets a new one so that it can still ask the browser
 * to close.
 */
#include "tests/server/accounts_browser.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace manja::server::testing_support {

using Json = nlohmann::json;

// A non-empty MANJA_CHROMIUM is returned unchecked, so a wrong path shows up only in start().
// Names are the outer loop: "chromium" in the last PATH folder wins over "chromium-browser" in the
// first.
std::optional<std::string> HeadlessChromium::find_binary() {
    if (const char* set = std::getenv("MANJA_CHROMIUM"); set && *set) return std::string(set);
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string dirs = path;
    for (const char* name : {"chromium", "chromium-browser"}) {
        std::size_t start = 0;
        while (start <= dirs.size()) {
            // find() gives npos after the last colon, and min() turns that into the string's end.
            // For "/bin:/usr/bin" the entries are 0 to 4 and 5 to 13; start then becomes 14, past
            // the size of 13, and the loop ends.
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
            if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
            start = end + 1;
        }
    }
    return std::nullopt;
}

bool HeadlessChromium::start(const std::string& binary, std::string& why, double budget_seconds) {
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(budget_seconds));
    // The process id keeps test processes running side by side out of each other's profile; a
    // folder left by an earlier process with the same id is cleared first.
    profile_ =
        std::filesystem::temp_directory_path() / ("manja-chromium-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile_);
    std::filesystem::create_directories(profile_);
    int commands[2], answers[2];
    if (::pipe(commands) != 0 || ::pipe(answers) != 0) {
        why = "no pipes";
        return false;
    }
    std::vector<std::string> args = {binary,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile_.string(),
                                     "--remote-debugging-pipe"};
    if (::geteuid() == 0) args.push_back("--no-sandbox");  // its sandbox refuses root
    args.push_back("about:blank");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(commands[0], 3);
        ::dup2(answers[1], 4);
        // Drops the inherited descriptors from 5 to 1023, such as the test's sockets and spare
        // pipe ends, so the browser does not keep them open.
        for (int fd = 5; fd < 1024; ++fd) ::close(fd);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    // Stored before the fork check, so the destructor closes both pipes even when no child was
    // started.
    to_browser_ = commands[1];
    from_browser_ = answers[0];
    if (pid_ < 0) {
        why = "cannot start " + binary;
        return false;
    }
    // A successful fork says nothing about the execv in the child, so only an answer shows that
    // the browser runs.
    if (!call("Browser.getVersion", Json::object(), 15)) {
        why = binary + " did not answer on its DevTools pipe";
        return false;
    }
    return true;
}

HeadlessChromium::~HeadlessChromium() {
    if (pid_ > 0) {
        // With the test's budget spent, call() would not wait for an answer at all, so closing
        // gets two seconds of its own.
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        call("Browser.close", Json::object(), 2);
        // Waits about a second, 50 rounds of 20 ms, before the kill. Setting pid_ to -1 marks the
        // child as reaped, so the kill cannot hit another process that got its number.
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    if (to_browser_ >= 0) ::close(to_browser_);
    if (from_browser_ >= 0) ::close(from_browser_);
    // The folder goes last, when the browser can no longer write to it; the error code keeps a
    // failed delete from throwing out of the destructor.
    std::error_code ec;
    if (!profile_.empty()) std::filesystem::remove_all(profile_, ec);
}

std::optional<Json> HeadlessChromium::call(const std::string& method, const Json& params,
                                           double seconds) {
    const int id = next_id_++;
    Json message{{"id", id}, {"method", method}, {"params", params}};
    // Target and Browser commands address the browser itself; others need the session to reach the
    // page.
    if (!session_.empty() && method.rfind("Target.", 0) != 0 && method.rfind("Browser.", 0) != 0) {
        message["sessionId"] = session_;
    }
    std::string text = message.dump();
    text.push_back('\0');
    if (::write(to_browser_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return std::nullopt;
    }
    const auto end =
        std::min(deadline_, std::chrono::steady_clock::now() +
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(seconds)));
    for (;;) {
        // One read can bring several messages or part of one. Whole ones are cut off here, and the
        // rest stays in buffer_ for the next read or the next call.
        for (std::size_t zero; (zero = buffer_.find('\0')) != std::string::npos;) {
            Json answer = Json::parse(buffer_.substr(0, zero), nullptr, false);
            buffer_.erase(0, zero + 1);
            // Events carry no id and read as -1, while ids start at 1, so they are dropped, as is
            // a late answer to a call that timed out. Text that does not parse is no object and
            // goes the same way.
            if (answer.is_object() && answer.value("id", -1) == id) {
                if (answer.contains("error")) return std::nullopt;
                return answer["result"];
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // Less than a millisecond counts as timed out; a negative timeout would make poll() wait
        // forever.
        if (left.count() <= 0) return std::nullopt;
        pollfd p{from_browser_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char chunk[65536];
        const ssize_t n = ::read(from_browser_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

// Returns without waiting for the page to load, so callers follow it with wait_for(). A second
// open() moves later evaluations to the new page.
bool HeadlessChromium::open(const std::string& url) {
    const auto target = call("Target.createTarget", {{"url", url}});
    if (!target) return false;
    const auto attached =
        call("Target.attachToTarget", {{"targetId", (*target)["targetId"]}, {"flatten", true}});
    if (!attached) return false;
    session_ = (*attached)["sessionId"];
    return true;
}

Json HeadlessChromium::evaluate(const std::string& expression) {
    const auto r = call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    if (!r || r->contains("exceptionDetails")) return Json();
    // An expression that yields undefined comes back without a "value", which also becomes null.
    return (*r)["result"].value("value", Json());
}

bool HeadlessChromium::wait_for(const std::string& expression, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && std::chrono::steady_clock::now() < deadline_) {
        // Only a JSON true ends the wait, not 1 or a non-empty string. A null from a page still
        // loading just leads to another try.
        if (evaluate(expression) == true) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace manja::server::testing_support
