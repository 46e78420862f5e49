// The scripted client that the services' tests drive: matching by prefix,
// waiting requests, the timing of silent polls and progress steps, the size limit.
#include <gtest/gtest.h>

#include "engine/net/FakeHttpClient.h"

namespace cz {
namespace {

// The default limit of 1000 bytes is far above the replies used here, so only the test that passes
// its own limit reaches it.
HttpRequest at(std::string url, size_t maxBytes = 1000) {
    HttpRequest r;
    r.url = std::move(url);
    r.maxBytes = maxBytes;
    return r;
}

// All watched downloads write into one list, so the order between them shows too; the tag tells
// them apart.
struct Log {
    std::vector<std::string> lines;
    std::vector<Connection> keep;
    void watch(const std::shared_ptr<HttpDownload>& d, const std::string& tag) {
        // The listeners hold a plain pointer, as a shared one would make the download own itself
        // through its listeners. The caller must therefore keep the handle while events can come.
        HttpDownload* p = d.get();
        keep.push_back(d->addEventListener(HttpDownload::PROGRESS, [=, this](Event&) {
            lines.push_back(tag + " progress " + std::to_string(p->bytesLoaded()) + "/" +
                            std::to_string(p->bytesTotal()));
        }));
        keep.push_back(d->addEventListener(Event::COMPLETE, [=, this](Event&) {
            lines.push_back(tag + " complete " + std::to_string(p->status()) + " " + p->body());
        }));
        keep.push_back(d->addEventListener(HttpDownload::IO_ERROR,
                                           [=, this](Event&) { lines.push_back(tag + " ioError " + p->error()); }));
    }
    // Returns the lines and leaves the list empty, so each call shows just what came since the one
    // before.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

TEST(FakeHttpClient, RepliesGoInQueueOrderToMatchingRequestsOnLaterPolls) {
    FakeHttpClient fake;
    Log log;
    fake.reply("https://b/", FakeHttpClient::ok("bee"));
    auto a = fake.get(at("https://a/config?x=1"));
    auto b = fake.get(at("https://b/bundle"));
    log.watch(a, "a");
    log.watch(b, "b");
    fake.poll();
    EXPECT_EQ(log.take(), std::vector<std::string>{"b complete 200 bee"}) << "a waits: nothing is queued for it";
    fake.poll();
    EXPECT_TRUE(log.take().empty());

    fake.reply("https://a/", FakeHttpClient::ok("abcd").after(1).inSteps(2));
    // Queued under the same prefix as the reply above. The older request, waiting since the start,
    // takes the first one, and the new request takes this one.
    fake.reply("https://a/", FakeHttpClient::failure("refused"));
    auto again = fake.get(at("https://a/config?x=2"));
    log.watch(again, "again");
    std::vector<std::vector<std::string>> polls;
    // Four polls cover the whole script of the first reply: one silent for after(1), two steps of
    // 2 bytes each for "abcd", and one for the completion. The failure has no delay and arrives
    // during the silent poll.
    for (int i = 0; i < 4; ++i) {
        fake.poll();
        polls.push_back(log.take());
    }
    EXPECT_EQ(polls, (std::vector<std::vector<std::string>>{
                         {"again ioError refused"},
                         {"a progress 2/4"},
                         {"a progress 4/4"},
                         {"a complete 200 abcd"},
                     }));
    // Addresses are listed in the order of the get() calls, not in the order of the replies.
    EXPECT_EQ(fake.urls(),
              (std::vector<std::string>{"https://a/config?x=1", "https://b/bundle", "https://a/config?x=2"}));
    EXPECT_EQ(fake.inFlight(), 0u);
}

TEST(FakeHttpClient, EnforcesTheSizeLimitAndSkipsCancelledRequests) {
    FakeHttpClient fake;
    Log log;
    // Five bytes against the limit of 4 set below. With the length unknown the total is reported
    // as 0, so the excess shows only in the bytes that arrived.
    fake.reply("https://a/", FakeHttpClient::ok("12345").inSteps(1).unknownLength());
    fake.reply("https://a/", FakeHttpClient::ok("late"));
    auto big = fake.get(at("https://a/1", 4));
    auto cancelled = fake.get(at("https://a/2"));
    log.watch(big, "big");
    log.watch(cancelled, "cancelled");
    // Cancelled before the first poll, so the matching reply "late" must produce no line at all.
    cancelled->cancel();
    fake.poll();
    fake.poll();
    // The step that goes over the limit is still reported, and the error follows it in place of a
    // completion.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"big progress 5/0", "big ioError reply larger than 4 bytes"}));
    EXPECT_EQ(fake.inFlight(), 0u);
}

}  // namespace
}  // namespace cz
