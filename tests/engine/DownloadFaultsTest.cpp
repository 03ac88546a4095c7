/*
 * Runs downloads against a raw TCP server that misbehaves on cue, and checks that they end with a
 * fitting error text while scene frames go on. RawServer handles one connection at a time on its
 * own thread: it reads the request up to the blank line, hands the socket to the case's Answer and
 * then closes it. FetchDuringFrames stays on the test's thread and alternates a frame with
 * DeliverCompleted until a result arrives. The limits from Impatient decide how the slow and
 * oversized answers fail, so those cases and the limits must change together.
 */
#include "SceneFixture.h"

#include "engine/net/Downloads.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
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
using ::testing::AnyOf;
using ::testing::HasSubstr;

// A TCP server on the loopback interface that reads each request and then plays `answer` on
// the connection: the faults an HTTP library will not produce on purpose.
class RawServer final {
public:
    // Gets the connection and a flag that turns true when the test is over.
    using Answer = std::function<void(int connection, const std::atomic<bool>& stopping)>;

    // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back
    // for Url. The thread starts last, when the socket is listening and the members it reads are
    // set.
    explicit RawServer(Answer answer)
        : _answer(std::move(answer)), _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            listen(_socket, 8) != 0) {
            throw std::runtime_error("no socket for the test server");
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    // The flag goes up first, so that the polling loops and a waiting answer return within
    // milliseconds. The socket is closed only after the join, since the thread still polls it
    // until then.
    ~RawServer() {
        _stopping = true;
        _thread.join();
        close(_socket);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    // Sends all of `bytes` unless the peer has gone; never raises SIGPIPE.
    static bool Send(int connection, std::string_view bytes) {
        // One send may take only part of the bytes, so the view shrinks by what was taken until it
        // is empty.
        while (!bytes.empty()) {
            const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    // Closes with a reset in place of an orderly end.
    static void Reset(int connection) {
        // Linger switched on with a time of zero makes close() drop unsent data and send a reset.
        // This only sets the option: the reset goes out when Serve closes the connection after the
        // answer returns.
        const linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    // Sleeps up to `time`, waking early when the test is over.
    static void Wait(std::chrono::milliseconds time, const std::atomic<bool>& stopping) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (!stopping && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
    }

private:
    void Serve() {
        while (!_stopping) {
            pollfd waiting{_socket, POLLIN, 0};
            // Waits at most 10 ms for a caller, so that the loop sees _stopping soon; a bare
            // accept could block the destructor's join for good.
            if (poll(&waiting, 1, 10) != 1) continue;
            const int connection = accept(_socket, nullptr, nullptr);
            if (connection < 0) continue;
            if (ReadRequest(connection)) _answer(connection, _stopping);
            close(connection);
        }
    }
    bool ReadRequest(int connection) const {
        std::string request;
        char buffer[4096];
        // The blank line that ends the headers may be split between two reads, so the search
        // covers all the text gathered so far. A peer that leaves early, or the end of the test,
        // gives false, and Serve then skips the answer.
        while (!_stopping && request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 10) != 1) continue;
            const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0) return false;
            request.append(buffer, static_cast<size_t>(received));
        }
        return !_stopping;
    }

    Answer _answer;
    int _socket;
    int _port = 0;
    // Set by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

RawServer::Answer Replies(std::string bytes) {
    // The bytes are captured by value, because the answer runs after Replies has returned.
    return [bytes](int connection, const std::atomic<bool>&) { RawServer::Send(connection, bytes); };
}

std::string Png(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4), 90);
    std::string file;
    // The encoder hands its output to the callback, which appends, so the file comes together
    // however many pieces it arrives in. The last argument is the length of a row in bytes, four
    // per pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &file, width, height, 4, pixels.data(), width * 4);
    return file;
}

// A real picture whose header claims `side` x `side` pixels (readers of the header do not
// check its checksum).
std::string PngClaiming(std::uint32_t side) {
    std::string file = Png(4, 4);
    constexpr size_t WidthOffset = 16;  // signature (8), chunk length (4), chunk type (4)
    // Field 0 is the width at bytes 16 to 19, field 1 the height at 20 to 23, both with the high
    // byte first. 100,000 is 0x000186A0, so the shifts 24, 16, 8 and 0 write 00, 01, 86 and A0.
    for (size_t field = 0; field < 2; ++field) {
        for (size_t byte = 0; byte < 4; ++byte) {
            file[WidthOffset + field * 4 + byte] = static_cast<char>(side >> (24 - 8 * byte));
        }
    }
    return file;
}

// The length is that of the body given, even a truncated one, so half a picture arrives as a
// complete response and fails in the decoder, not in the transfer.
std::string Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Bounds small enough that the slow cases end quickly.
DownloadLimits Impatient() {
    DownloadLimits limits;
    limits.connectTimeout = 200ms;
    limits.totalTimeout = 400ms;
    // This is the 65536 that the expected error texts name; the 100 KB bodies exceed it.
    limits.maxBytes = 64 * 1024;
    return limits;
}

class DownloadFaultsTest : public SceneFixture {
protected:
    // Runs frames until `url`'s download completes, the way the game meets it; counts them.
    DownloadResult FetchDuringFrames(const std::string& url, int& frames) {
        Downloads downloads(Impatient());
        std::optional<DownloadResult> received;
        downloads.Download(url, [&](const DownloadResult& result) { received = result; });
        const auto guard = std::chrono::steady_clock::now() + 20s;  // against a hang only
        frames = 0;
        while (!received && std::chrono::steady_clock::now() < guard) {
            RunFrames(1);
            // This Downloads is the function's own, not the application's, so it has to be
            // delivered by hand after the frame.
            downloads.DeliverCompleted();
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return received.value_or(DownloadResult::Failure("never completed"));
    }
};

TEST_F(DownloadFaultsTest, EveryFault_EndsWithinItsBoundWithAnErrorTextWhileFramesRun) {
    Load();
    const std::string bigHeaders = [] {
        std::string headers = "HTTP/1.1 200 OK\r\n";
        while (headers.size() < 1024 * 1024) headers += "X-Padding: " + std::string(500, 'p') + "\r\n";
        return headers + "\r\n";
    }();
    const std::string picture = Png(8, 8);
    struct Case {
        const char* name;
        RawServer::Answer answer;
        ::testing::Matcher<const std::string&> error;
    };
    // The silent answer would last 60 s and the dripping one over 100 s, at one byte a second for
    // a body of 100 bytes plus headers. Both run into the total limit of 400 ms.
    const Case cases[] = {
        {"server error", Replies("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"),
         HasSubstr("HTTP 500")},
        {"accepted, never answered",
         [](int, const std::atomic<bool>& stopping) { RawServer::Wait(60s, stopping); },
         HasSubstr("timed out")},
        {"one byte a second",
         [](int connection, const std::atomic<bool>& stopping) {
             for (const char byte : Ok(std::string(100, 'x'))) {
                 if (stopping || !RawServer::Send(connection, std::string_view(&byte, 1))) return;
                 RawServer::Wait(1s, stopping);
             }
         },
         HasSubstr("timed out")},
        {"over the cap, with a length", Replies(Ok(std::string(100 * 1024, 'x'))),
         HasSubstr("larger than 65536 bytes")},
        {"over the cap, no length",
         Replies("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(100 * 1024, 'x')),
         HasSubstr("larger than 65536 bytes")},
        {"header claims 100,000 x 100,000", Replies(Ok(PngClaiming(100'000))),
         HasSubstr("100000 x 100000, more than")},
        {"truncated picture", Replies(Ok(picture.substr(0, picture.size() / 2))),
         HasSubstr("could not be decoded")},
        {"not a picture", Replies(Ok("<html>hello</html>")), HasSubstr("not a picture")},
        {"1 MB of headers", Replies(bigHeaders), HasSubstr("header")},
        {"broken chunked encoding",
         Replies("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\nabc\r\n0\r\n\r\n"),
         HasSubstr("chunk")},
        {"reset mid-body",
         [](int connection, const std::atomic<bool>&) {
             // The headers promise 10,000 bytes but only half of the whole response is sent. The
             // client may report the reset or the missing bytes, so either text passes.
             const std::string whole = Ok(std::string(10'000, 'x'));
             RawServer::Send(connection, whole.substr(0, whole.size() / 2));
             RawServer::Reset(connection);
         },
         AnyOf(HasSubstr("reset"), HasSubstr("bytes remaining"))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own server, whose destructor at the end of the round cuts short an
        // answer that is still waiting.
        const RawServer server(test.answer);
        int frames = 0;
        const DownloadResult result = FetchDuringFrames(server.Url(), frames);
        EXPECT_FALSE(result.Succeeded());
        EXPECT_THAT(result.error, test.error);
        EXPECT_GE(frames, 1);
    }
}

TEST_F(DownloadFaultsTest, SlowServer_NeverHoldsUpTheFrames) {
    Load();
    const RawServer server(
        [](int, const std::atomic<bool>& stopping) { RawServer::Wait(60s, stopping); });
    int frames = 0;
    const DownloadResult result = FetchDuringFrames(server.Url(), frames);
    EXPECT_THAT(result.error, HasSubstr("timed out"));
    // Each frame sleeps a millisecond; a frame that waited for the server would be one frame.
    EXPECT_GT(frames, 10);
}

}  // namespace
}  // namespace engine::testing
