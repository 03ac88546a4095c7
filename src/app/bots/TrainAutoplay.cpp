/*
 * Gathers the results of one run across its scenes. The bot put into a scene hands its record to
 * LevelEnded, which stores it, writes its JSON line and redraws the progress line; a true result
 * makes the bot quit the application.
 */
#include "app/bots/TrainAutoplay.h"

#include "app/bots/TrainBot.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>

namespace app {

void TrainAutoplay::Attach(engine::Scene& scene) {
    scene.CreateObject("AutoplayBot").AddComponent<TrainBot>(*this);
}

bool TrainAutoplay::LevelEnded(const LevelRecord& record) {
    if (_finished) return false;
    _records.push_back(record);
    if (settings.lines) {
        std::fputs((record.ToJson() + "\n").c_str(), settings.lines);
        std::fflush(settings.lines);
    }
    ShowProgress();
    return settings.levels && static_cast<int>(_records.size()) >= *settings.levels;
}

void TrainAutoplay::ShowProgress() const {
    if (!settings.progress) return;
    int won = 0;
    for (const LevelRecord& record : _records) won += record.won ? 1 : 0;
    // Safe to read because LevelEnded stores the record before calling this.
    const LevelRecord& last = _records.back();
    const std::string of = settings.levels ? fmt::format("/{}", *settings.levels) : "";
    // Returns to the line's start and erases it, so a shorter text leaves no old tail.
    fmt::print(settings.progress, "\r\033[Kplayed {}{} levels, {} won; at level {}, money {}",
               _records.size(), of, won, last.level, last.moneyAfter);
    std::fflush(settings.progress);
}

void TrainAutoplay::Finish() {
    _finished = true;
    if (!settings.progress || _records.empty()) return;
    std::fputs("\r\033[K", settings.progress);
    std::fflush(settings.progress);
}

}  // namespace app
