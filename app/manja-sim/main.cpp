// manja-sim: the headless driver. Plays Manja's scenes from a script, one JSON line per answer.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/manja-sim/sim_options.hpp"
#include "app/manja-sim/sim_session.hpp"

// Reads commands line by line from the script file, or from standard input when no script is
// named, and passes each to one SimSession whose answers it prints. The loop ends at end of input
// or once the session asks to quit, and finish() runs before the error count is read. The exit
// code is 2 for bad options or an unreadable script, 1 for errors under strict, else 0.
int main(int argc, char** argv) {
    using namespace manja::sim;
    std::string error;
    const auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "manja-sim: " << error << "\n(see manja-sim --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << help_text();
        return 0;
    }
    std::ifstream file;
    if (!options->script.empty()) {
        file.open(options->script);
        if (!file) {
            std::cerr << "manja-sim: cannot read " << options->script << "\n";
            return 2;
        }
    }
    std::istream& in = options->script.empty() ? std::cin : file;

    SimSession session(*options);
    std::string line;
    std::vector<std::string> out;
    while (!session.quit_requested() && std::getline(in, line)) {
        out.clear();
        session.run(line, out);
        for (const auto& o : out) std::cout << o << '\n';
        // Flushed after each command, so a program driving this one through a pipe gets the
        // answers before it sends the next line.
        std::cout.flush();
    }
    session.finish();
    return options->strict && session.error_count() > 0 ? 1 : 0;
}
