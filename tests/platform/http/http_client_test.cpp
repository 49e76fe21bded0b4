// The worker client against a real server on loopback: answers reach their callbacks only when
// delivered, and every way a request can fail comes back as status 0 with a reason.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/http/null_http_client.hpp"
#include "platform/http/worker_http_client.hpp"
#include "tests/platform/http/fake_http_server.hpp"

namespace manja::http {
namespace {

using testing::FakeHttpServer;

// Delivers until `done` or about five seconds have passed.
template <class Done>
bool deliver_until(HttpClient& c, Done done) {
    // 500 rounds with 10 ms of sleep make up the five seconds. Callbacks run inside deliver(), on
    // the test's own thread, which is why the tests let them write to plain locals without a lock.
    for (int i = 0; i < 500 && !done(); ++i) {
        c.deliver();
        if (done()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked once more so that running out of rounds reports false.
    return done();
}

TEST(WorkerHttpClient, AnswersArriveOnlyWhenDeliveredWithTheirBodies) {
    FakeHttpServer fake;
    fake.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        // Echoing the header and the body lets one comparison below prove that both were sent: the
        // bearer "tok" comes back as "Bearer tok", then the bar, then the JSON.
        res.set_content(req.get_header_value("Authorization") + "|" + req.body, "application/json");
    });
    fake.start();
    WorkerHttpClient client;
    std::optional<HttpResponse> got;
    HttpRequest r;
    r.method = Method::Post;
    r.base = fake.base();
    r.target = "/echo";
    r.body = R"({"status":2})";
    r.content_type = "application/json";
    r.bearer = "tok";
    client.send(r, [&](const HttpResponse& a) { got = a; });
    // Long enough for the loopback exchange to finish, so an empty result means that the answer is
    // being held back and not that it is still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got) << "an answer must wait for the main thread's delivery";
    // Must be an ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(deliver_until(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 201);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body, R"(Bearer tok|{"status":2})");
    EXPECT_EQ(got->content_type, "application/json");
    EXPECT_EQ(client.pending(), 0u);
}

TEST(WorkerHttpClient, FailuresComeBackAsNoAnswerWithAReason) {
    FakeHttpServer fake;
    fake.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Outlasts the 0.3 s timeout that the /slow case sets.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("late", "text/plain");
    });
    fake.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    fake.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(R"({"error":"not_found","message":"no such user"})", "application/json");
    });
    fake.start();
    WorkerHttpSettings settings;
    // Small enough that the 4096 bytes of /big go over it, while the short JSON of /missing still
    // fits.
    settings.max_answer_bytes = 1024;
    WorkerHttpClient client(settings);

    // Status 0 stands for no usable answer and comes with an error text. A 404 is an answer from
    // the service, so it keeps its status and leaves the error empty, though ok() is false for it
    // too.
    struct Case {
        std::string base, target;
        double timeout;
        int status;
        std::string error;
    };
    // The first case relies on nothing listening on port 1. The last shows that an address that
    // cannot be parsed is also reported through the callback.
    const Case cases[] = {
        {"http://127.0.0.1:1", "/", 2, 0, "cannot reach the service"},
        {fake.base(), "/slow", 0.3, 0, "the service did not answer in time"},
        {fake.base(), "/big", 2, 0, "the answer is too large"},
        {fake.base(), "/missing", 2, 404, ""},
        {"not a url", "/", 2, 0, "bad service address not a url"},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> got;
        HttpRequest r;
        r.base = c.base;
        r.target = c.target;
        r.timeout_seconds = c.timeout;
        client.send(r, [&](const HttpResponse& a) { got = a; });
        ASSERT_TRUE(deliver_until(client, [&] { return got.has_value(); })) << c.target;
        EXPECT_EQ(got->status, c.status) << c.target;
        EXPECT_EQ(got->error, c.error) << c.target;
        EXPECT_FALSE(got->ok());
    }
}

// One worker and two waiting places face four requests: the first is being served, the second and
// third wait, the fourth is refused. The second is then cancelled, which leaves three answers: the
// refusal, the first and the third.
TEST(WorkerHttpClient, TheQueueIsBoundedAndACancelledAnswerIsDropped) {
    FakeHttpServer fake;
    std::atomic<int> served{0};
    fake.server().Get("/wait", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ++served;
        res.set_content("ok", "text/plain");
    });
    fake.start();
    WorkerHttpSettings settings;
    settings.workers = 1;
    settings.max_queued = 2;
    WorkerHttpClient client(settings);
    HttpRequest r;
    r.base = fake.base();
    r.target = "/wait";
    std::vector<HttpResponse> answers;
    auto keep = [&](const HttpResponse& a) { answers.push_back(a); };
    client.send(r, keep);  // taken by the worker
    // Gives the worker time to take the first request, whose handler runs for 300 ms. If it were
    // still queued, the third request would be refused as well and the count below would be 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const RequestId dropped = client.send(r, keep);
    client.send(r, keep);
    client.send(r, keep);  // past the bound
    // Comes after the fourth send, so that the place it may free cannot let that request in.
    client.cancel(dropped);
    ASSERT_TRUE(deliver_until(client, [&] { return answers.size() == 3; }));
    std::size_t refused = 0;
    for (const auto& a : answers) {
        if (a.status == 0) {
            EXPECT_EQ(a.error, "too many requests waiting");
            ++refused;
        }
    }
    EXPECT_EQ(refused, 1u);
    // A refusal needs no exchange with the server, so it is ready long before the first 300 ms
    // answer.
    EXPECT_EQ(answers.front().error, "too many requests waiting") << "refusals answer first";
}

TEST(WorkerHttpClient, ShuttingDownAbortsALongPoll) {
    FakeHttpServer fake;
    fake.server().Get("/events", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        res.set_content("{}", "application/json");
    });
    fake.start();
    // Declared outside the block because the callback refers to it and the client must be gone
    // before it is read.
    bool called = false;
    {
        WorkerHttpClient client;
        HttpRequest r;
        r.base = fake.base();
        r.target = "/events";
        // Much longer than the handler's one second, so the request's own timeout cannot be what
        // ends it.
        r.timeout_seconds = 30;
        client.send(r, [&](const HttpResponse&) { called = true; });
        // Lets the request get under way, so that the client is destroyed at the closing brace
        // while the handler is still sleeping.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(called) << "callbacks never run after the client is gone";
}

// Even without a network the callback waits for deliver(), so callers meet the same order of
// events as with the worker client.
TEST(NullHttpClient, AnswersOfflineAtTheNextDelivery) {
    NullHttpClient client;
    std::optional<HttpResponse> got;
    client.send({}, [&](const HttpResponse& a) { got = a; });
    EXPECT_FALSE(got);
    client.deliver();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(got->error, "offline");
}

}  // namespace
}  // namespace manja::http
