/*
 * Starts a program with its standard input and output on two pipes and exchanges lines with it.
 * The constructor spawns the child and keeps the parent's pipe ends; reading collects bytes in a
 * buffer that persists between calls and hands out one line at a time. Waiting reaps the child and
 * clears the pid, which the destructor and terminate check before they send a signal.
 */
#include "tests/server/e2e/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace manja::server::testing_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& stderr_file) {
    int to_child[2];
    int from_child[2];
    // Close-on-exec keeps the parent's ends out of the child. If the child inherited the write end
    // of its own input, close_input would never give it end of file. The dup2 copies on 0 and 1
    // stay open.
    if (pipe2(to_child, O_CLOEXEC) != 0) return;
    if (pipe2(from_child, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2,
                                     stderr_file.empty() ? "/dev/null" : stderr_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn returns its error instead of setting errno and searches no PATH. The -1 makes
    // running() false.
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
    // Holds for the whole process: writing to a child that has exited then fails with an error
    // instead of ending the test program.
    signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
}

void ChildProcess::write_line(const std::string& line) {
    const std::string l = line + "\n";
    [[maybe_unused]] const auto n = ::write(in_, l.data(), l.size());
}

void ChildProcess::close_input() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

std::optional<std::string> ChildProcess::read_line(double seconds) {
    using clock = std::chrono::steady_clock;
    // One deadline covers the whole call, so output arriving in pieces doesn't extend the wait.
    const auto end = clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        // Looked at before polling, since one read may bring several lines: "a\nb\nc" gives "a",
        // then "b", and keeps "c" until its newline comes.
        if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[4096];
        const auto n = ::read(out_, chunk, sizeof chunk);
        // End of file or an error; an unfinished last line stays in the buffer and isn't returned.
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

int ChildProcess::wait(double seconds) {
    if (pid_ <= 0) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The pid is reaped and the system may reuse it, so nothing may signal it again. A second wait
    // returns -1.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    return wait();
}

}  // namespace manja::server::testing_support
