#pragma once
// A program of this build run as a child, spoken to line by line through its standard input
// and output.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace manja::server::testing_support {

class ChildProcess {
  public:
    // argv[0] is the program's path. Standard error goes to `stderr_file` (or nowhere).
    ChildProcess(const std::vector<std::string>& argv, const std::string& stderr_file = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    void write_line(const std::string& line);
    // The next line of output, or nothing within `seconds`.
    std::optional<std::string> read_line(double seconds = 15.0);
    void close_input();
    // Sends SIGTERM, waits, and returns the exit status (-1 when killed by a signal).
    int terminate();
    // Waits for the program to end by itself, up to `seconds` (then kills it).
    int wait(double seconds = 15.0);

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace manja::server::testing_support
