#pragma once
// What the driver needs of a web page to fill in its forms as a browser would: each form's
// action, method and fields (hidden values as sent, text fields empty).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace manja::sim {

struct HtmlForm {
    std::string action;
    std::string method;  // lower case; "get" when the page gives none
    std::vector<std::pair<std::string, std::string>> fields;

    // The value of the field `name`, or empty.
    std::string value(std::string_view name) const;
    void set(const std::string& name, std::string value);
};

// Every <form> of `html`, in page order, with its <input> and named <button> fields.
std::vector<HtmlForm> html_forms(std::string_view html);

}  // namespace manja::sim
