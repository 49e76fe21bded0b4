// The graph the game reads, against a real accounts service: friends asked and accepted on
// the account page, the friends list, pictures (a generated avatar, then an upload checked
// and re-encoded), and app requests that reach friends only.

#include <stb_image.h>
#include <stb_image_write.h>

#include "tests/server/accounts_fixture.hpp"

namespace manja::server::testing_support {
namespace {

using GraphTest = AccountsFixture;

// The PNG's width and height; 0, 0 when it does not decode.
std::pair<int, int> png_size(const std::string& bytes) {
    int w = 0, h = 0, n = 0;
    // Reads the size from the image's header without decoding any pixels.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &w, &h, &n)) {
        return {0, 0};
    }
    return {w, h};
}

std::string solid_png(int w, int h) {
    // Four bytes per pixel, all 200, alpha included. The cast comes first so that the product is
    // computed in size_t and not in int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // Appends, so the result is right whether the writer hands over the file in one piece
            // or in several.
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// Keeps the list's order, so comparing the result checks the order too.
Json ids_of(const Json& list) {
    Json out = Json::array();
    for (const auto& f : list) out.push_back(f["id"]);
    return out;
}

// The lists are read after restart(), so the friendship has to come from the file, and so do the
// tokens, which were issued before it.
TEST_F(GraphTest, FriendsRequestedAndAcceptedListEachOtherAndSurviveARestart) {
    const Login asha = log_in("Asha");
    const Login ravi = log_in("Ravi");
    const Login meera = log_in("Meera");
    EXPECT_EQ(get("/me/friends", asha.token).second, (Json{{"data", Json::array()}}));
    befriend("Asha", "Ravi");
    restart();
    EXPECT_EQ(get("/me/friends", asha.token).second,
              (Json{{"data", {{{"id", ravi.id}, {"name", "Ravi"}}}}}));
    EXPECT_EQ(ids_of(get("/me/friends", ravi.token).second["data"]), Json::array({asha.id}));
    EXPECT_EQ(ids_of(get("/me/friends", meera.token).second["data"]), Json::array());

    // A request alone makes no friend; removing ends a friendship on both sides.
    auto c = client();
    Browser m;
    account_post(c, m, "Meera", "/account/friends/request", {{"name", "Asha"}});
    EXPECT_EQ(get("/me/friends", meera.token).second["data"].size(), 0u);
    // A second Browser, because the first one is logged in as Meera and account_post() would go on
    // acting as her.
    Browser a;
    auto removed = account_post(c, a, "Asha", "/account/friends/remove", {{"id", ravi.id}});
    EXPECT_EQ(removed->status, 303);
    EXPECT_EQ(get("/me/friends", ravi.token).second["data"].size(), 0u);
}

TEST_F(GraphTest, AccountFormsWithoutTheirCsrfTokenChangeNothing) {
    log_in("Asha");
    const Login ravi = log_in("Ravi");
    auto c = client();
    Browser a;
    account_post(c, a, "Asha", "/account", {});  // logs the browser in
    // Posts directly, as account_post() would add the real token. The session cookie is valid, so
    // the wrong token is the only thing to refuse.
    auto forged = c.Post("/account/friends/request", a.headers(),
                         httplib::Params{{"name", "Ravi"}, {"csrf", "guessed"}});
    EXPECT_EQ(forged->status, 403);
    // Looks in the store as well, since a 403 alone would not show that no request was saved.
    EXPECT_TRUE(service->context().accounts.requests_to(std::stoll(ravi.id)).empty());
}

TEST_F(GraphTest, PicturesAreGeneratedUntilAPngIsUploadedAndAlwaysServedAtTheAskedSize) {
    const Login asha = log_in("Asha");
    auto [status, me] = get("/me?fields=picture.width(200).height(200)", asha.token);
    ASSERT_EQ(status, 200);
    const Json data = me["picture"]["data"];
    EXPECT_EQ(data["width"], 200);
    const std::string url = data["url"];
    const std::string path = url.substr(url.find('/', 7));
    EXPECT_EQ(path, "/" + asha.id + "/picture?type=square&height=200&width=200");

    auto c = client();
    auto avatar = c.Get(path);
    ASSERT_EQ(avatar->status, 200);
    EXPECT_EQ(avatar->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(png_size(avatar->body), (std::pair{200, 200}));

    Browser b;
    account_post(c, b, "Asha", "/account", {});
    // Sends the CSRF token as a part of the multipart form, taken from a page loaded anew for each
    // upload, and returns only the status.
    auto upload = [&](const std::string& bytes) {
        auto page = c.Get("/account", b.headers());
        httplib::MultipartFormDataItems items{{"csrf", field_in(page->body, "csrf"), "", ""},
                                              {"picture", bytes, "me.png", "image/png"}};
        return c.Post("/account/picture", b.headers(), items)->status;
    };
    EXPECT_EQ(upload("GIF89a not a png at all"), 400);
    // Sixty bytes still hold the PNG signature and header, 33 bytes together, so a check of the
    // header alone would let this one through.
    EXPECT_EQ(upload(solid_png(40, 30).substr(0, 60)), 400);  // cut short
    EXPECT_EQ(upload(solid_png(640, 480)), 303);
    auto mine = c.Get("/" + asha.id + "/picture?type=square&height=92&width=92");
    ASSERT_EQ(mine->status, 200);
    EXPECT_EQ(png_size(mine->body), (std::pair{92, 92}));
    const auto stored = service->context().accounts.picture(std::stoll(asha.id));
    // The stored picture is a square of the upload's shorter side, 480 out of 640 by 480, while
    // the request above got its 92 by 92.
    EXPECT_EQ(png_size(std::string(stored.begin(), stored.end())), (std::pair{480, 480}));
}

// Relies on a new database giving the first account id 1, which leaves 2 unused. The 20-digit id
// is too large for 64 bits, whose signed maximum has 19 digits. Widths 8 and 513 are refused and
// 92 is served.
TEST_F(GraphTest, PicturePathsTakeValidatedIdsOnly) {
    log_in("Asha");
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"/1/picture?type=square&height=92&width=92", 200},
        {"/2/picture", 404},
        {"/..%2F..%2Fetc/picture", 404},
        {"/1%20OR%201/picture", 400},
        {"/-1/picture", 400},
        {"/12345678901234567890/picture", 400},
        {"/1/picture?width=8", 400},
        {"/1/picture?width=513", 400},
        {"/1/picture?type=large", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(client().Get(c.path)->status, c.status) << c.path;
}

// One request names a friend and a stranger: the answer has to sort them into "to" and "ignored",
// and only the friend may find an event.
TEST_F(GraphTest, AppRequestsReachFriendsOnlyAsChatEvents) {
    const Login asha = log_in("Asha");
    const Login ravi = log_in("Ravi");
    const Login meera = log_in("Meera");
    befriend("Asha", "Ravi");
    auto [status, sent] = post(
        "/me/apprequests",
        {{"message", "Come play this great game!"}, {"title", ""}, {"to", {ravi.id, meera.id}}},
        asha.token);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(sent["to"], Json::array({ravi.id}));
    EXPECT_EQ(sent["ignored"], Json::array({meera.id}));
    // Read before the next request is sent, which goes to Ravi as well and would spoil the count
    // of one.
    const Json events = get("/chat/events?after=0&wait=0", ravi.token).second["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "apprequest");
    EXPECT_EQ(events[0]["sender"], asha.id);
    EXPECT_EQ(events[0]["sender_name"], "Asha");
    EXPECT_EQ(events[0]["message"], "Come play this great game!");
    EXPECT_TRUE(get("/chat/events?after=0&wait=0", meera.token).second["events"].empty());

    // With a filter in place of "to", the service picks the receivers itself, and Meera, who is no
    // friend, must still be left out.
    EXPECT_EQ(post("/me/apprequests", {{"message", "Join me"}, {"filter", "app_users"}}, asha.token)
                  .second["to"],
              Json::array({ravi.id}));
    EXPECT_EQ(post("/me/apprequests", {{"message", ""}, {"filter", "all"}}, asha.token).first, 400);
    // An id that is not a plain number fails the whole request instead of landing in "ignored".
    EXPECT_EQ(post("/me/apprequests", {{"message", "x"}, {"to", {"1; DROP"}}}, asha.token).first,
              400);
}

}  // namespace
}  // namespace manja::server::testing_support
