#pragma once

#include "train/authoring/TrainContent.h"

#include <optional>
#include <string>
#include <vector>

namespace Scripts::authoring {

// A promise of the track that the content breaks: where in scene.json, and what it must be.
struct TrackFault {
    std::vector<std::string> keys;  // from the document's root
    std::string expected;
};

// The promises the pieces of a location make to the rules, for any content: each piece joins
// the next (starts at the origin heading +Z and ends heading `finishYaw`), its stored length is
// its curve's, every piece of the location takes the same time to ride, the two starting pieces
// join, and the train meets each trigger well before the end of the piece but only after the
// zombie group has left the oldest piece (when the generator adds a fourth).
std::optional<TrackFault> CheckTrack(const TrainContent& content, Levels::LevelLocation location);

}  // namespace Scripts::authoring
