/*
 * Scans the line once from left to right, taking a quoted or a bare word at a time. A blank or
 * comment-only line gives an empty list, not an empty optional.
 */
#include "app/manja-sim/command_line.hpp"

namespace manja::sim {

std::optional<std::vector<std::string>> split_command(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Tested only where a word would start, so a#b stays one word.
        if (i >= n || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n) {
                    const char e = line[i++];
                    // An escape other than \n or \t gives the character itself, which covers \"
                    // and \\.
                    word.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
                } else {
                    word.push_back(c);
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word.push_back(line[i++]);
            }
        }
        // Reached for "" too, so an empty argument can be passed.
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace manja::sim
