// The pieces of the native-app login: the PKCE challenge, addresses and query strings, and the
// one-shot loopback port.

#include <gtest/gtest.h>

#include <httplib.h>

#include "platform/http/loopback_listener.hpp"
#include "platform/http/pkce.hpp"
#include "platform/http/url.hpp"

namespace manja::http {
namespace {

TEST(Pkce, ChallengeIsTheRfcS256AndSecretsAreFresh) {
    // RFC 7636, appendix B.
    EXPECT_EQ(s256_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const Pkce a = make_pkce(), b = make_pkce();
    // 43 characters are what 32 bytes take in base64url without padding (256 bits at 6 per
    // character, rounded up), and the shortest verifier RFC 7636 allows.
    EXPECT_EQ(a.verifier.size(), 43u);
    EXPECT_EQ(a.challenge, s256_challenge(a.verifier));
    EXPECT_NE(a.verifier, b.verifier);
    EXPECT_NE(a.state, b.state);
    // The base64url alphabet, with - and _ in place of + and /, needs no escaping in a query
    // string.
    EXPECT_EQ(a.verifier.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
}

TEST(Url, ServiceBasesAreNormalisedOrRefused) {
    struct Case {
        const char* in;
        const char* base;  // null: refused
    };
    // An accepted address is cut down to scheme, host and port: a missing port becomes 80 or 443
    // by scheme, and path and query are dropped. Refused are another scheme, an empty host, a port
    // above 65535, a user part and a missing scheme.
    const Case cases[] = {
        {"http://127.0.0.1:7351", "http://127.0.0.1:7351"},
        {"http://example.org/", "http://example.org:80"},
        {"https://example.org/accounts?x=1", "https://example.org:443"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"ftp://example.org", nullptr},
        {"http://:80", nullptr},
        {"http://host:99999", nullptr},
        {"http://user@evil:80", nullptr},
        {"127.0.0.1:7351", nullptr},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that an earlier reason cannot satisfy the check for this one.
        std::string why;
        const auto got = service_base(c.in, why);
        if (c.base) {
            ASSERT_TRUE(got) << c.in << ": " << why;
            EXPECT_EQ(*got, c.base);
        } else {
            EXPECT_FALSE(got) << c.in;
            EXPECT_FALSE(why.empty());
        }
    }
    EXPECT_EQ(base_host("http://10.0.0.2:7351"), "10.0.0.2");
}

TEST(Url, FormsAndQueriesRoundTrip) {
    // A space is written as %20, ú as its two UTF-8 bytes, and &, = and + are escaped so that they
    // cannot be read as separators or a space.
    const std::string body =
        form_encode({{"redirect_uri", "http://127.0.0.1:5/callback"}, {"name", "Ana Lú&=+"}});
    EXPECT_EQ(body,
              "redirect_uri=http%3A%2F%2F127.0.0.1%3A5%2Fcallback&name=Ana%20L%C3%BA%26%3D%2B");
    // Covers the leading question mark, a name without a value, which reads as empty, and a
    // repeated name, where the first value stays.
    const auto q = parse_query("?" + body + "&flag&name=second");
    EXPECT_EQ(q.at("redirect_uri"), "http://127.0.0.1:5/callback");
    EXPECT_EQ(q.at("name"), "Ana Lú&=+");
    EXPECT_EQ(q.at("flag"), "");
    // A plus is read as a space although form_encode never writes one for it, and an escape cut
    // short is left as it is.
    EXPECT_EQ(url_decode("a+b%2"), "a b%2");
}

TEST(LoopbackListener, KeepsTheFirstAnswerAndTurnsAwayTheRest) {
    std::string error;
    auto listener = LoopbackListener::open(error);
    ASSERT_TRUE(listener) << error;
    EXPECT_EQ(listener->redirect_uri(),
              "http://127.0.0.1:" + std::to_string(listener->port()) + "/callback");
    // take() does not wait: it comes back empty until an answer has arrived.
    EXPECT_FALSE(listener->take());
    httplib::Client browser("127.0.0.1", listener->port());
    // A refused visit does not use up the single answer: the visit with a code further down still
    // gets 200.
    EXPECT_EQ(browser.Get("/callback")->status, 400) << "a visit without an answer is not one";
    EXPECT_EQ(browser.Get("/other")->status, 404);
    EXPECT_FALSE(listener->take());
    const auto first = browser.Get("/callback?code=abc&state=s1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_NE(first->body.find("go back to Manja"), std::string::npos);
    // The late answer has the right state and is still turned away; take() below returns the first
    // code.
    EXPECT_EQ(browser.Get("/callback?code=evil&state=s1")->status, 410);
    const auto got = listener->take();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->code, "abc");
    EXPECT_EQ(got->state, "s1");
    EXPECT_TRUE(got->error.empty());
    EXPECT_FALSE(listener->take()) << "taken once";
}

}  // namespace
}  // namespace manja::http
