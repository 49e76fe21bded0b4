/*
 * Renders the log-in and sign-up sections from one template. login_forms() puts the message first
 * and then calls one_form() twice; the two forms share the action, the hidden fields and the CSRF
 * token, and differ in their op value, labels and password hint.
 */
#include "server/accounts/login_forms.hpp"

#include "server/accounts/html.hpp"
#include "server/accounts/web_session.hpp"

namespace manja::server::accounts {
namespace {

// `id` prefixes the element ids, giving "login-name" and "signup-name", so that each label finds
// its own input when both forms are on a page. `hidden`, `id` and `password_use` are inserted
// unescaped and must be ready for HTML. The length limits here act in the browser alone.
std::string one_form(std::string_view id, std::string_view heading, std::string_view op,
                     std::string_view button, std::string_view action, std::string_view hidden,
                     std::string_view csrf, std::string_view password_use) {
    const std::string i(id);
    return "<section><h2>" + html::escape(heading) + "</h2><form id=\"" + i +
           "\" method=\"post\" action=\"" + html::escape(action) + "\">" + std::string(hidden) +
           html::hidden(kCsrfField, csrf) + html::hidden("op", op) + "<label for=\"" + i +
           "-name\">Name</label><input type=\"text\" id=\"" + i +
           "-name\" name=\"name\" required minlength=\"3\" maxlength=\"24\" "
           "autocomplete=\"username\"><label for=\"" +
           i + "-password\">Password</label><input type=\"password\" id=\"" + i +
           "-password\" name=\"password\" required minlength=\"8\" maxlength=\"256\" "
           "autocomplete=\"" +
           std::string(password_use) + "\"><button type=\"submit\">" + html::escape(button) +
           "</button></form></section>";
}

}  // namespace

std::string login_forms(std::string_view action, std::string_view hidden, std::string_view csrf,
                        std::string_view message, bool error) {
    return html::notice(message, error) +
           one_form("login", "Log in", "login", "Log in", action, hidden, csrf,
                    "current-password") +
           one_form("signup", "New player? Sign up", "signup", "Sign up", action, hidden, csrf,
                    "new-password");
}

}  // namespace manja::server::accounts
