/*
 * Serves pictures from an HTTP server on its own thread and checks that each download reaches the
 * widget meant for it, or ends as a line in the log. PictureServer is listening before a test
 * builds addresses from its port, and LoadWithPictures puts those addresses into the content
 * before the scene loads. The list's pictures are checked after FinishRun, the icon's already
 * after ReachHome. RunUntilLanded then ties the two clocks together, stepping simulated frames
 * while real transfers complete.
 */
#include "MetaFixture.h"

#include "castle/ImageLoader.h"
#include "castle/ImageLoaderNext.h"
#include "engine/audio/AudioSource.h"
#include "engine/util/Log.h"

#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace castle {
namespace {

using namespace std::chrono_literals;

// A picture file of the given size, so that each address's picture can be told apart.
std::string PngOf(int width, int height) {
    // Four bytes a pixel, so 4 by 2 makes 32 bytes. The row stride passed to the writer, width *
    // 4, has to match this layout.
    const std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4), 180);
    std::string file;
    // The writer takes a plain C callback, so the lambda captures nothing and gets the string
    // through the context pointer. It appends, so the file may arrive in more than one piece.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &file, width, height, 4, pixels.data(), width * 4);
    return file;
}

// Pictures on the loopback interface: "/held" answers only once the test lets it go.
class PictureServer final {
public:
    // This comes to 8,389,632 bytes, 1 KiB more than 8 MiB; the test expects a body of this size
    // to be turned down.
    static constexpr size_t OverTheCap = 8 * 1024 * 1024 + 1024;

    PictureServer() {
        _server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            // Waiting gives up the mutex, so LetGo can take it. The predicate covers a spurious
            // wake-up and the case where LetGo ran before the request came in.
            _released.wait(lock, [this] { return _letGo; });
            response.set_content(PngOf(16, 8), "image/png");
        });
        _server.Get("/small", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(PngOf(4, 2), "image/png");
        });
        // The transfer itself succeeds here; only the body fails to be a picture.
        _server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("no picture here", "text/plain");
        });
        _server.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(OverTheCap, 'x'), "image/png");
        });
        _server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        _server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known as soon as the
        // constructor returns. A failure throws while there is no thread yet that would need
        // joining.
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("no port for the test server");
        // listen_after_bind blocks until the server is stopped, hence the thread. The loop below
        // it waits until the server runs, so that neither a request nor stop can come too early.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~PictureServer() {
        // Held requests go free first. Otherwise a handler could wait for ever, the server could
        // not wind down and join would not return.
        LetGo();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    void LetGo() {
        {
            // The flag changes under the mutex, so a handler cannot miss it between testing the
            // predicate and going to sleep. It stays set, and later requests for "/held" are
            // answered at once.
            std::lock_guard lock(_mutex);
            _letGo = true;
        }
        _released.notify_all();
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _letGo = false;
};

class RemoteImagesTest : public testing::MetaFixture {
protected:
    void LoadWithPictures(std::vector<std::string> urls, std::string icon = "YOUR URL") {
        LoadCastleScene([&](authoring::CastleContent& content) {
            content.meta.pictures.imageUrls = urls;
            content.meta.icon.URLADS = icon;
        });
    }
    std::vector<engine::Image*> Widgets() { return Find<ImageLoaderNext>().imageComponents; }
    // Zero stands for a widget without a texture, which lets the tests wait for any other value.
    static int WidthOf(const engine::Image* image) {
        const auto& texture = image->GetPicture().texture;
        return texture != nullptr ? texture->width : 0;
    }
    // Frames go on, each a 60th of a second, while the downloads take what real time they need.
    bool RunUntilLanded(const std::function<bool()>& landed) {
        // The limit is 20 seconds of real time, since simulated frames can pass far faster than a
        // download and a frame count would not bound the wait.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!landed()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            RunFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    engine::AudioSource& Music() { return *Named("Trelmo").GetComponent<engine::AudioSource>(); }

    // As a member of the derived class it is destroyed before the members of the base fixture.
    PictureServer _server;
};

TEST_F(RemoteImagesTest, TwoAddressesFinishingInReverseOrder_LandInTheirOwnWidgets) {
    LoadWithPictures({_server.Url("/held"), _server.Url("/small")});
    FinishRun(0.0f, 10.0f);
    const std::vector<engine::Image*> widgets = Widgets();
    ASSERT_EQ(widgets.size(), 2u);
    // Waiting for the second widget first proves the reverse order: "/held" cannot have answered
    // yet, and the width 4 belongs to "/small".
    ASSERT_TRUE(RunUntilLanded([&] { return WidthOf(widgets[1]) != 0; }));
    EXPECT_EQ(WidthOf(widgets[1]), 4);
    // The held download does not hold up the frames.
    const int frame = App().GetTime().FrameCount();
    RunFrames(30);
    EXPECT_EQ(App().GetTime().FrameCount(), frame + 30);
    EXPECT_EQ(WidthOf(widgets[0]), 0);
    _server.LetGo();
    ASSERT_TRUE(RunUntilLanded([&] { return WidthOf(widgets[0]) != 0; }));
    EXPECT_EQ(WidthOf(widgets[0]), 16);
    EXPECT_EQ(WidthOf(widgets[1]), 4);
    EXPECT_EQ(widgets[0]->GetPicture().pivot, glm::vec2(0.5f));
}

TEST_F(RemoteImagesTest, AddressesThatYieldNoPicture_AreErrorsInTheLogAndLeaveTheWidgets) {
    engine::LogCapture log;
    // Four ways to fail: a redirect away from HTTP, a body that is too large, a body that is no
    // picture, and text that is no address.
    const std::vector<std::string> urls{_server.Url("/to-file"), _server.Url("/huge"),
                                        _server.Url("/text"), "YOUR URL"};
    LoadWithPictures(urls);
    FinishRun(0.0f, 10.0f);
    const auto failed = [&](const std::string& url) {
        return log.HasError("Failed to download image from URL: " + url);
    };
    ASSERT_TRUE(RunUntilLanded([&] {
        // The errors may come in any order, so each frame asks for all of them and goes on as long
        // as one is absent.
        for (const std::string& url : urls)
            if (!failed(url)) return false;
        return true;
    }));
    for (const engine::Image* widget : Widgets()) EXPECT_EQ(widget->GetPicture().texture, nullptr);
    RunFrames(5);
    EXPECT_TRUE(Named("PanelVectory").ActiveInHierarchy());
}

TEST_F(RemoteImagesTest, PlaceholderIcon_FailsWithALineThatNamesTheError) {
    engine::LogCapture log;
    // With an empty list, the icon is the one picture setting that holds an address text.
    LoadWithPictures({});
    ReachHome();
    ASSERT_TRUE(RunUntilLanded([&] { return log.HasInfo("Failed to load image: "); }));
    EXPECT_TRUE(log.HasInfo("Failed to load image: "));
    bool named = false;
    // rfind from position 0 matches only at the start of the line, while the address may stand
    // anywhere in it. Both must hold for the same line.
    for (const engine::LogLine& line : log.Lines())
        named |= line.text.rfind("Failed to load image: ", 0) == 0 &&
                 line.text.find("YOUR URL") != std::string::npos;
    EXPECT_TRUE(named) << "the error names the address it refused";
    EXPECT_EQ(Named("ShowIconADS").GetComponent<engine::Image>()->GetPicture().texture, nullptr);
}

TEST_F(RemoteImagesTest, Icon_ShowsThePictureOfItsAddress) {
    LoadWithPictures({}, _server.Url("/small"));
    ReachHome();
    ASSERT_TRUE(RunUntilLanded(
        [&] { return WidthOf(Named("ShowIconADS").GetComponent<engine::Image>()) != 0; }));
    EXPECT_EQ(WidthOf(Named("ShowIconADS").GetComponent<engine::Image>()), 4);
}

TEST_F(RemoteImagesTest, EmptyList_OnlyStopsTheMusic) {
    LoadWithPictures({});
    ReachHome();
    RunFrames(2);
    // The music is started by hand and seen playing, so that the silence after the finish is a
    // real change.
    Music().Play();
    ASSERT_TRUE(Music().IsPlaying());
    // The capture starts only now, so the check for errors covers the finish screen and not the
    // loading before it.
    engine::LogCapture log;
    FinishRun(0.0f, 10.0f);
    RunFrames(2);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_TRUE(Widgets().empty());
    EXPECT_EQ(App().GetDownloads().ReadyCount(), 0u);
    EXPECT_FALSE(log.HasError());
}

}  // namespace
}  // namespace castle
