/*
 * Steps an application by fixed frame times for tests and swaps in an empty scene at teardown.
 */
#include "support/ApplicationFixture.h"

namespace support {

ApplicationFixture::ApplicationFixture()
    : _settings(engine::SettingsStore::InMemory()), _application(*_settings) {}

void ApplicationFixture::TearDown() {
    LoadScene("empty", [](engine::Scene&) {});
}

engine::Scene& ApplicationFixture::LoadScene(const std::string& name,
                                             std::function<void(engine::Scene&)> build) {
    _application.Scenes().Register(name, std::move(build));
    return _application.Scenes().Load(name);
}

void ApplicationFixture::RunFrames(int count, double seconds) {
    for (int i = 0; i < count; ++i) _application.RunFrame(seconds);
}

void ApplicationFixture::RunSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient of 395.9999 for 6.6 seconds still
    // gives 396 frames.
    RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5));
}

}  // namespace support
