/*
 * Runs a login or a sign-up under a per-address limit and turns the outcome into a status and a
 * message. The two paths count opposite outcomes: a sign-up is noted when it succeeds, a login
 * when it fails.
 */
#include "server/accounts/sign_in.hpp"

namespace manja::server::accounts {

SignInResult sign_in(AccountsContext& ctx, bool sign_up, const std::string& name,
                     const std::string& password, const std::string& address) {
    SignInResult out;
    AttemptLimiter& limit = sign_up ? ctx.sign_ups : ctx.failed_logins;
    // Asked before any account work. A refused try returns here without being noted, so it adds
    // nothing to the count.
    if (!limit.allowed(address, ctx.now_ms())) {
        out.status = 429;
        out.error = sign_up ? "Too many new accounts from your address; try again in an hour."
                            : "Too many wrong passwords from your address; wait five minutes.";
        return out;
    }
    if (sign_up) {
        // create fills out.error itself when it makes no account.
        out.account = ctx.accounts.create(name, password, ctx.now_s(), out.error);
        if (out.account) limit.note(address, ctx.now_ms());
        if (!out.account) out.status = 400;
    } else {
        out.account = ctx.accounts.login(name, password);
        if (!out.account) {
            limit.note(address, ctx.now_ms());
            out.status = 401;
            // One answer for both causes, so it does not tell whether the name exists.
            out.error = "Wrong name or password.";
        }
    }
    return out;
}

}  // namespace manja::server::accounts
