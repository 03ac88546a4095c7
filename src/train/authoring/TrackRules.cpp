/*
 * Checks the authored track of one location and returns the first broken rule as a path into the
 * content with the value expected there, or nothing when every rule holds. Each piece is tested
 * alone first, then the lengths are compared, then the layout, and last the triggers against the
 * starts of the train and the group. The order matters: the trigger test uses the straight piece's
 * length for every piece and measures starts from the layout positions, so both must have passed
 * already.
 */
#include "train/authoring/TrackRules.h"

#include "train/Levels/Chunk.h"
#include "train/Train/Bezier.h"
#include "train/Units/ZombieManager.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Scripts::authoring {

namespace {

using Train::Bezier;

constexpr float PointTolerance = 1e-3f;   // metres
constexpr float LengthTolerance = 1e-2f;  // metres
constexpr float YawTolerance = 0.5f;      // degrees
// Where along a piece (as a curve parameter) the train must have met the trigger by, and how
// far the group must be past the oldest piece when that happens.
constexpr float LatestTrigger = 0.9f;
constexpr float GroupMargin = 0.05f;
constexpr int SpanSamples = 1000;

struct NamedPiece {
    const char* name;
    const ChunkPiece* piece;
};

// Heading in degrees seen from above, with height ignored: +Z gives 0 and +X gives 90, which is
// why x comes first.
float YawOf(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// The remainder wraps the difference into -180 to 180, so 359.8 and 0.1 differ by 0.3 and count as
// equal.
bool SameYaw(float a, float b) {
    const float difference = std::remainder(a - b, 360.0f);
    return std::abs(difference) <= YawTolerance;
}

glm::vec3 PointOf(const ChunkPiece& piece, float t) {
    return Bezier::GetPoint(piece.start, piece.control, piece.finish, t);
}

float MeasuredLength(const ChunkPiece& piece) {
    return Bezier::Length(piece.start, piece.control, piece.finish, Levels::Chunk::SegmentsCount);
}

// The curve parameters over which the train's body, counted as a sphere around the curve
// point, overlaps the trigger volume; first > last when it never does.
std::pair<float, float> TriggerSpan(const ChunkPiece& piece, glm::vec3 trainSize) {
    // Half the body's diagonal, the radius of a sphere that holds it however it is turned: a 2 by
    // 3 by 6 body gives 3.5.
    const float reach = 0.5f * glm::length(trainSize);
    // Both start outside the 0 to 1 range, so without a hit they come back as 2 and -1, the
    // "never" case.
    float first = 2.0f;
    float last = -1.0f;
    for (int i = 0; i <= SpanSamples; ++i) {
        const float t = static_cast<float>(i) / SpanSamples;
        const glm::vec3 local = PointOf(piece, t) - piece.triggerCenter;
        // How far the point lies beyond the box on each axis, 0 where it is within. Its length is
        // the distance to the box, so a point inside always counts as a hit.
        const glm::vec3 outside = glm::max(glm::abs(local) - 0.5f * piece.triggerSize, 0.0f);
        if (glm::length(outside) <= reach) {
            first = std::min(first, t);
            last = std::max(last, t);
        }
    }
    return {first, last};
}

// The point must be relative to the piece's start, so callers subtract the piece's position first.
float ProgressOn(const ChunkPiece& piece, glm::vec3 localPoint) {
    return Bezier::NearestSample(piece.start, piece.control, piece.finish, localPoint,
                                 Levels::Chunk::SegmentsCount);
}

std::optional<std::pair<const char*, std::string>> CheckPiece(const ChunkPiece& piece) {
    if (glm::length(piece.start) > PointTolerance)
        return {{"start", "[0, 0, 0]: a piece starts where the one before it ends"}};
    const glm::vec3 leaving = piece.control - piece.start;
    // The z test is not redundant: a control point on the start, or straight above it, has a yaw
    // of 0 and would pass the heading test alone.
    if (leaving.z <= 0.0f || !SameYaw(YawOf(leaving), 0.0f))
        return {{"control", "a point ahead on +Z (x = 0): a piece leaves heading +Z"}};
    const glm::vec3 arriving = piece.finish - piece.control;
    // The length is tested first because two coinciding points have no heading to compare.
    if (glm::length(arriving) <= PointTolerance || !SameYaw(YawOf(arriving), piece.finishYaw))
        return {{"finishYaw",
                 fmt::format("the heading at the end of the curve ({:.2f})", YawOf(arriving))}};
    const float measured = MeasuredLength(piece);
    if (std::abs(measured - piece.chunk.length) > LengthTolerance)
        return {{"length", fmt::format("the curve's measured length ({:.3f})", measured)}};
    return std::nullopt;
}

}  // namespace

std::optional<TrackFault> CheckTrack(const TrainContent& content, Levels::LevelLocation location) {
    const LocationContent& pieces = content.locations[static_cast<size_t>(location)];
    const std::string name(Levels::LevelLocationNames[static_cast<size_t>(location)]);
    const auto fault = [&](const char* piece, const char* field, std::string expected) {
        return TrackFault{{"locations", name, piece, field}, std::move(expected)};
    };
    const NamedPiece named[] = {
        {"straight", &pieces.straight}, {"turn", &pieces.turn}, {"turnTwo", &pieces.turnTwo}};
    for (const NamedPiece& piece : named) {
        if (auto broken = CheckPiece(*piece.piece))
            return fault(piece.name, broken->first, std::move(broken->second));
    }
    const float length = pieces.straight.chunk.length;
    for (const NamedPiece& piece : named) {
        if (std::abs(piece.piece->chunk.length - length) > LengthTolerance)
            return fault(piece.name, "length",
                         fmt::format("the straight piece's length ({:.3f}): every piece takes "
                                     "the same time to ride",
                                     length));
    }

    // The generator places a straight piece at each position; the train rides the second, the
    // group the first.
    const TrackLayout& layout = content.layout;
    // Pieces are placed by their start, so the second must begin where the first ends: positionOne
    // at z = 0 and a finish at z = 20 need positionTwo at z = 20.
    const glm::vec3 join = layout.positionOne + pieces.straight.finish;
    if (glm::distance(layout.positionTwo, join) > PointTolerance)
        return TrackFault{{"layout", "positionTwo"},
                          fmt::format("the end of {}'s straight piece at positionOne "
                                      "[{:.3f}, {:.3f}, {:.3f}]",
                                      name, join.x, join.y, join.z)};
    // The train is measured on the second piece and the group on the first, so equal values mean
    // they are exactly one piece apart.
    const float trainStart = ProgressOn(pieces.straight, layout.trainStart - layout.positionTwo);
    const float groupStart =
        ProgressOn(pieces.straight, layout.zombieGroupStart - layout.positionOne);
    const float followLag = Units::ZombieManager::FollowDelay - Train::Train::RollDelay;
    // The train's progress on its next piece at the moment the group leaves the oldest one. The
    // later start of the group adds the distance ridden meanwhile, as a share of a piece: starts
    // of 0.3 and 0.2, a delay of 0.5 s, speed 4 and length 20 give 0.1 + 0.1 = 0.2.
    const float lag = (trainStart - groupStart) + followLag * content.train.menuSpeed / length;
    for (const NamedPiece& piece : named) {
        const auto [enter, leave] = TriggerSpan(*piece.piece, content.trainBody.size);
        if (enter > leave)
            return fault(piece.name, "triggerCenter", "a trigger volume the train passes");
        if (leave >= LatestTrigger)
            return fault(piece.name, "triggerCenter",
                         fmt::format("a trigger the train has left before {:.0f}% of the piece",
                                     LatestTrigger * 100.0f));
        // With a lag of 0.2 and a train start of 0.3, the margin asks for more than 0.25 but the
        // start decides, so the trigger must be met after 0.3.
        if (enter <= lag + GroupMargin || enter <= trainStart)
            return fault(piece.name, "triggerCenter",
                         fmt::format("a trigger the train meets after {:.0f}% of the piece, once "
                                     "the group has left the oldest piece and past where the "
                                     "train starts",
                                     std::max(lag + GroupMargin, trainStart) * 100.0f));
    }
    return std::nullopt;
}

}  // namespace Scripts::authoring
