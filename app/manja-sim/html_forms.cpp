/*
 * Finds forms with regular expressions, not a full HTML parser. html_forms matches each form, then
 * the input and button tags in its body, and attribute picks single values out of a tag's text.
 * The fields stay in page order, and value and set search them by name.
 */
#include "app/manja-sim/html_forms.hpp"

#include <cctype>
#include <regex>

namespace manja::sim {

namespace {

// &amp; comes last so that &amp;lt; ends as the text &lt; and is not decoded twice. Moving past
// each replacement keeps its output from being matched again.
std::string unescape(std::string s) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [from, to] : kEntities) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at)) {
            s.replace(at, std::char_traits<char>::length(from), to);
            at += std::char_traits<char>::length(to);
        }
    }
    return s;
}

std::string attribute(const std::string& tag, const char* name) {
    // Only double-quoted values match. The name goes into the pattern as it is, so it must hold no
    // regex characters.
    const std::regex re(std::string("\\b") + name + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
    std::smatch m;
    return std::regex_search(tag, m, re) ? unescape(m[1].str()) : std::string();
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string HtmlForm::value(std::string_view name) const {
    // With duplicate names the first field answers, and set changes that same one.
    for (const auto& [k, v] : fields) {
        if (k == name) return v;
    }
    return {};
}

void HtmlForm::set(const std::string& name, std::string value) {
    for (auto& [k, v] : fields) {
        if (k == name) {
            v = std::move(value);
            return;
        }
    }
    fields.emplace_back(name, std::move(value));
}

std::vector<HtmlForm> html_forms(std::string_view html) {
    std::vector<HtmlForm> out;
    // The iterators and matches point into this string, so it has to outlive the loop; body below
    // does the same for the fields.
    const std::string page(html);
    // [\s\S] also matches line breaks, and the lazy *? stops at the first closing tag, so two
    // forms are not joined into one.
    const std::regex form_re("<form\\b([^>]*)>([\\s\\S]*?)</form>", std::regex::icase);
    const std::regex field_re("<(input|button)\\b([^>]*)>", std::regex::icase);
    for (auto it = std::sregex_iterator(page.begin(), page.end(), form_re);
         it != std::sregex_iterator(); ++it) {
        HtmlForm f;
        const std::string open = (*it)[1].str();
        f.action = attribute(open, "action");
        f.method = lower(attribute(open, "method"));
        if (f.method.empty()) f.method = "get";
        const std::string body = (*it)[2].str();
        for (auto fi = std::sregex_iterator(body.begin(), body.end(), field_re);
             fi != std::sregex_iterator(); ++fi) {
            const std::string tag = (*fi)[2].str();
            const std::string name = attribute(tag, "name");
            if (name.empty()) continue;
            const std::string type = lower(attribute(tag, "type"));
            // A browser sends a button only when it is the one pressed; none is here.
            if (lower((*fi)[1].str()) == "button" || type == "submit") continue;
            f.fields.emplace_back(name, attribute(tag, "value"));
        }
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace manja::sim
