// The log's level filter: a program's default, and MANJA_LOG_LEVEL above it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.hpp"

namespace manja::log {
namespace {

// Logs one line at each of three levels and returns what reached stderr. The capture has to begin
// before the first call, and fetching the text also ends it.
std::string printed_by_each_level() {
    ::testing::internal::CaptureStderr();
    info("an info line");
    warning("a warning line");
    error("an error line");
    return ::testing::internal::GetCapturedStderr();
}

TEST(LogLevel, TheProgramsDefaultYieldsToTheEnvironment) {
    const char* was = std::getenv("MANJA_LOG_LEVEL");
    // Copied because the later setenv and unsetenv calls may invalidate the pointer from getenv;
    // after this, was serves just as a null check.
    const std::string saved = was ? was : "";
    unsetenv("MANJA_LOG_LEVEL");

    set_default_level(Level::Warning);
    std::string out = printed_by_each_level();
    EXPECT_EQ(out.find("an info line"), std::string::npos) << out;
    EXPECT_NE(out.find("warning: a warning line"), std::string::npos) << out;
    EXPECT_NE(out.find("error: an error line"), std::string::npos) << out;

    setenv("MANJA_LOG_LEVEL", "info", 1);
    set_default_level(Level::Warning);
    out = printed_by_each_level();
    EXPECT_NE(out.find("an info line"), std::string::npos) << "MANJA_LOG_LEVEL=info shows all";

    // Puts the environment back for later tests in the same process, keeping a variable that was
    // unset distinct from one set to an empty string.
    if (was) {
        setenv("MANJA_LOG_LEVEL", saved.c_str(), 1);
    } else {
        unsetenv("MANJA_LOG_LEVEL");
    }
    set_default_level(Level::Info);
}

}  // namespace
}  // namespace manja::log
