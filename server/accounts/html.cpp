/*
 * Builds the account pages as plain strings. page() wraps a finished body in the document frame
 * and inline style, while hidden() and notice() make small pieces to put in such a body. Plain
 * text passes through escape() on its way in; the body is the exception, being HTML already.
 */
#include "server/accounts/html.hpp"

namespace manja::server::accounts::html {

// Covers both kinds of quote, so the result fits in element text and in quoted attribute values.
// Escape a text just once: a second pass would escape the ampersands that the first one wrote.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string page(std::string_view title, std::string_view body) {
    static constexpr std::string_view kStyle = R"css(
body{font-family:sans-serif;background:#f3efe6;color:#222;margin:0}
main{max-width:34em;margin:2em auto;padding:0 1em}
h1{color:#b23a1e;font-size:1.6em}
section{background:#fff;border-radius:8px;padding:1em 1.2em;margin:1em 0;box-shadow:0 1px 3px #0002}
label{display:block;margin:.5em 0 .2em}
input[type=text],input[type=password]{width:100%;box-sizing:border-box;padding:.5em;font-size:1em}
button{background:#b23a1e;color:#fff;border:0;border-radius:4px;padding:.55em 1.2em;font-size:1em;margin-top:.8em;cursor:pointer}
button.plain{background:#777}
.error{color:#b00020;font-weight:bold}
.note{color:#2e6b2e}
ul{padding-left:1.2em}
li form{display:inline}
img.avatar{border-radius:8px;vertical-align:middle}
)css";
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    out += "<title>" + escape(title) + "</title><style>";
    out += kStyle;
    out += "</style></head><body><main><h1>" + escape(title) + "</h1>";
    // Goes in as it is, so whoever builds the body must have escaped the text inside it.
    out += body;
    out += "</main></body></html>\n";
    return out;
}

std::string hidden(std::string_view name, std::string_view value) {
    return "<input type=\"hidden\" name=\"" + escape(name) + "\" value=\"" + escape(value) + "\">";
}

std::string notice(std::string_view text, bool error) {
    // No text means no paragraph at all, so a caller can pass its message on without testing it
    // first.
    if (text.empty()) return {};
    return std::string("<p class=\"") + (error ? "error" : "note") + "\">" + escape(text) + "</p>";
}

}  // namespace manja::server::accounts::html
