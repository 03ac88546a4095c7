/*
 * Checks how downloads end, on which thread and when their completions run, and what cancels them,
 * using a local HTTP server and bare sockets. Fetch is the common path: it starts a download,
 * waits without delivering until ReadyCount shows a result, then calls DeliverCompleted and checks
 * that the completion ran there. The shutdown test destroys Downloads in the middle of a request.
 * The owner tests use the application's Downloads instead, where running a frame does the
 * delivering.
 */
#include "SceneFixture.h"

#include "engine/net/Downloads.h"
#include "engine/util/Log.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// 16 x 8 is 128 pixels, one more than the limit of 127 in the "too many pixels" case.
constexpr int PictureWidth = 16;
constexpr int PictureHeight = 8;
// Its three colours differ from one another and from the 200 that fills the rest, so swapped
// channels or flipped rows would show in the comparison.
constexpr std::uint8_t FirstPixel[] = {10, 20, 30, 255};

std::string Png(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
    std::copy(std::begin(FirstPixel), std::end(FirstPixel), pixels.begin());
    std::string file;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &file, width, height, 4, pixels.data(), width * 4);
    return file;
}

// An HTTP server on the loopback interface with one route per way a download can go.
class LoopbackServer final {
public:
    // Twice the cap that the size cases set, and a multiple of the 256-byte chunks that
    // WriteBigChunks sends.
    static constexpr size_t BigBody = 2048;

    LoopbackServer() {
        const std::string png = Png(PictureWidth, PictureHeight);
        // The handler keeps its own copy of the picture, since it answers long after the
        // constructor's local is gone.
        _server.Get("/picture.png", [png](const httplib::Request&, httplib::Response& response) {
            response.set_content(png, "image/png");
        });
        _server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello, I am not a picture", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(BigBody, 'x'), "image/png");
        });
        _server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("image/png", &WriteBigChunks);
        });
        // The request itself is plain http, so this shows that the scheme is checked again when a
        // redirect is followed.
        Redirect("/to-file", "file:///etc/passwd");
        Redirect("/to-picture", "/picture.png");
        Redirect("/loop", "/loop");
        // One request per connection: an idle kept-alive connection would hold up stop().
        _server.set_keep_alive_max_count(1);
        // Binding here, before the thread starts, makes the port known by the time a test calls
        // Url.
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("no port for the test server");
        // The constructor then waits for is_running, so that tests find the server answering and a
        // stop() soon afterwards does not come before the listening has begun.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    // stop() makes listen_after_bind return, which lets the join finish.
    ~LoopbackServer() {
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    // Sends the big body in chunks, with no length announced up front.
    static bool WriteBigChunks(size_t offset, httplib::DataSink& sink) {
        // The library calls this again and again with the bytes written so far as the offset:
        // eight calls write 256 bytes each, and the ninth, at 2048, ends the body.
        if (offset >= BigBody) {
            sink.done();
            return true;
        }
        const std::string chunk(256, 'x');
        return sink.write(chunk.data(), chunk.size());
    }
    void Redirect(const std::string& from, const std::string& to) {
        _server.Get(from, [to](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(to);
        });
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// A TCP socket on the loopback interface that never answers: listening, connections wait in
// its backlog forever; not listening, they are refused.
class SilentSocket final {
public:
    // Binding to port 0 picks a free port. A socket that does not listen still holds its port, so
    // no other program can start answering there while a test expects a refusal. For one that
    // listens, the system completes the connection without an accept, so the caller gets through
    // and then waits for a reply.
    explicit SilentSocket(bool listening) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            (listening && listen(_socket, 8) != 0)) {
            throw std::runtime_error("no socket for the test");
        }
        _port = ntohs(address.sin_port);
    }
    ~SilentSocket() { close(_socket); }
    // A copy would close the same descriptor a second time.
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    // Waits until a connection is in the backlog.
    bool WaitForCaller() const {
        // A listening socket becomes readable when a connection is waiting to be accepted. The
        // limit is 60 s, after which the answer is false.
        pollfd waiting{_socket, POLLIN, 0};
        return poll(&waiting, 1, 60000) == 1;
    }

private:
    int _socket;
    int _port = 0;
};

// Polls without delivering until the worker has a result; only a guard against a hang.
bool WaitUntilReady(const Downloads& downloads, size_t count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (downloads.ReadyCount() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Downloads `url` and delivers the result, checking that the completion runs on this thread
// and only inside DeliverCompleted.
DownloadResult Fetch(const std::string& url, DownloadLimits limits = {}) {
    Downloads downloads(limits);
    std::optional<DownloadResult> received;
    std::thread::id ranOn;
    downloads.Download(url, [&](const DownloadResult& result) {
        received = result;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(WaitUntilReady(downloads)) << "no result for " << url;
    // The result is ready by now but not delivered, so a completion that the worker had run by
    // itself would show here.
    EXPECT_FALSE(received.has_value()) << "completed outside DeliverCompleted";
    downloads.DeliverCompleted();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A completion that did not run becomes a failure with its own text, so callers can examine
    // the result either way.
    return received.value_or(DownloadResult::Failure("never completed"));
}

class DownloadsTest : public ::testing::Test {
protected:
    LoopbackServer server;
};

TEST_F(DownloadsTest, Picture_DecodesToAnRgbaTextureOfItsSize) {
    // The second path reaches the same picture through a redirect, so both must give the same
    // texture.
    for (const char* path : {"/picture.png", "/to-picture"}) {
        SCOPED_TRACE(path);
        const DownloadResult result = Fetch(server.Url(path));
        ASSERT_TRUE(result.Succeeded()) << result.error;
        EXPECT_EQ(result.texture->width, PictureWidth);
        EXPECT_EQ(result.texture->height, PictureHeight);
        // 16 x 8 x 4 is 512 bytes. A wrong size stops the test here, before the comparison reads
        // from the pixels.
        ASSERT_EQ(result.texture->pixels.size(), size_t{PictureWidth * PictureHeight * 4});
        EXPECT_TRUE(std::equal(std::begin(FirstPixel), std::end(FirstPixel),
                               result.texture->pixels.begin()));
    }
}

TEST_F(DownloadsTest, EveryFailure_GivesAnErrorText) {
    const SilentSocket silent(true);
    // Stays open for the whole test, which keeps its port taken and the connection refused.
    const SilentSocket refusing(false);
    DownloadLimits small;
    // 2048 / 2 gives the 1024 bytes in the expected text. "/big" announces its length, while
    // "/big-chunked" does not, so there the cap has to work on the bytes as they arrive.
    small.maxBytes = LoopbackServer::BigBody / 2;
    DownloadLimits impatient;
    impatient.connectTimeout = 200ms;
    impatient.totalTimeout = 300ms;
    DownloadLimits fewPixels;
    fewPixels.maxPixels = PictureWidth * PictureHeight - 1;
    struct Case {
        const char* name;
        std::string url;
        DownloadLimits limits;
        const char* error;
    };
    const Case cases[] = {
        {"not found", server.Url("/missing"), {}, "HTTP 404"},
        {"refused connection", refusing.Url(), {}, "Couldn't connect"},
        {"not a picture", server.Url("/text"), {}, "not a picture"},
        {"over the size cap", server.Url("/big"), small, "larger than 1024 bytes"},
        {"over the cap, no length", server.Url("/big-chunked"), small, "larger than 1024 bytes"},
        {"too many pixels", server.Url("/picture.png"), fewPixels, "more than the 127 pixels"},
        {"never answers", silent.Url(), impatient, "timed out"},
        {"redirect to a file", server.Url("/to-file"), {}, "Protocol \"file\" not supported"},
        {"endless redirects", server.Url("/loop"), {}, "Maximum (3) redirects"},
        {"file address", "file:///etc/passwd", {}, "only http and https"},
        {"placeholder", "YOUR URL", {}, "spaces or control characters"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const DownloadResult result = Fetch(test.url, test.limits);
        EXPECT_FALSE(result.Succeeded());
        EXPECT_THAT(result.error, HasSubstr(test.error));
    }
}

TEST(DownloadsShutdownTest, Destroying_CancelsADownloadInFlightWithoutWaitingForIt) {
    const SilentSocket silent(true);
    DownloadLimits patient;
    // Ten minutes: a destructor that waited for the transfer to end would visibly hang the test.
    patient.totalTimeout = 600s;
    bool completed = false;
    {
        Downloads downloads(patient);
        downloads.Download(silent.Url(), [&](const DownloadResult&) { completed = true; });
        // Makes sure that the request has reached the socket before Downloads is destroyed;
        // otherwise the test might cancel one that had not begun.
        ASSERT_TRUE(silent.WaitForCaller());
    }
    EXPECT_FALSE(completed);
}

class DownloadsOwnerTest : public SceneFixture {
protected:
    LoopbackServer server;
};

TEST_F(DownloadsOwnerTest, Completion_RunsAtTheStartOfAFrameWhileItsOwnerLives) {
    Probe* owner = nullptr;
    Load([&](Scene& scene) { owner = &scene.CreateObject("Loader").AddComponent<Probe>(); });
    Downloads& downloads = App().GetDownloads();
    int completions = 0;
    downloads.Download(*owner, server.Url("/picture.png"),
                       [&](const DownloadResult& result) { completions += result.Succeeded(); });
    // The result is waiting but no frame has run, so the completion is still to come; the next
    // frame delivers it.
    ASSERT_TRUE(WaitUntilReady(downloads));
    RunFrames(1);
    EXPECT_EQ(completions, 1);

    downloads.Download(*owner, server.Url("/picture.png"),
                       [&](const DownloadResult&) { ++completions; });
    ASSERT_TRUE(WaitUntilReady(downloads));
    // The owner goes between the result becoming ready and its delivery. This completion counts
    // any call, successful or not, so a total still at 1 proves that it was dropped.
    ActiveScene().DestroyNow(owner->GetObject());
    RunFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(DownloadsOwnerTest, ThrowingCompletion_IsLoggedWithItsOwnerAndTheOthersStillRun) {
    Probe* owner = nullptr;
    Load([&](Scene& scene) { owner = &scene.CreateObject("Loader").AddComponent<Probe>(); });
    Downloads& downloads = App().GetDownloads();
    bool otherRan = false;
    // The address is refused for its space, so no server is involved. There is no wait before the
    // frame either: the test counts on such a result being ready once Download returns. The
    // throwing completion is requested first, so otherRan shows that its exception did not stop
    // the delivery.
    downloads.Download(*owner, "YOUR URL",
                       [](const DownloadResult&) { throw std::runtime_error("boom"); });
    downloads.Download(*owner, "YOUR URL", [&](const DownloadResult&) { otherRan = true; });
    LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.HasError("'Loader'"));
    EXPECT_TRUE(log.HasError("boom"));
    EXPECT_TRUE(otherRan);
}

}  // namespace
}  // namespace engine::testing
