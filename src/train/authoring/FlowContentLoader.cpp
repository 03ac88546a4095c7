/*
 * Fills a FlowContent from the sections of the flow file, giving each number the range it must lie
 * in. The ranges also protect the code that uses the values, so loosen one only after checking its
 * users.
 */
#include "train/authoring/FlowContentLoader.h"

#include "engine/tween/Ease.h"
#include "engine/util/ContentReader.h"

namespace Scripts::authoring {

namespace {

using engine::ContentNode;

constexpr float MaxSeconds = 60.0f;
constexpr float MaxMultiplier = 100.0f;
constexpr int MaxTaps = 1000;
constexpr float MaxCameraReach = 200.0f;  // metres from the train

// Linear is only a starting value; a name that ParseEase does not know ends in Fail.
engine::Ease ReadEase(const ContentNode& node) {
    engine::Ease ease = engine::Ease::Linear;
    if (!engine::ParseEase(node.String(), ease)) node.Fail("an easing name such as InOutSine");
    return ease;
}

CameraPlacement ReadCamera(const ContentNode& node) {
    return {node["followOffset"].Vec3(-MaxCameraReach, MaxCameraReach),
            node["lookAtOffset"].Vec3(-MaxCameraReach, MaxCameraReach)};
}

}  // namespace

FlowContent LoadFlowContent(const std::filesystem::path& file) {
    FlowContent content;
    const engine::ContentDocument document(file);
    const ContentNode root = document.Root();

    const ContentNode speedUp = root["speedUp"];
    content.speedUp.tapsToMaxSpeedUp = speedUp["tapsToMaxSpeedUp"].Int(1, MaxTaps);
    // The lower bound of 1 means a speed-up can leave the speed as it is but not reduce it.
    content.speedUp.maxSpeedUp = speedUp["maxSpeedUp"].Float(1.0f, MaxMultiplier);
    content.speedUp.effectDuration = speedUp["effectDuration"].Float(0.01f, MaxSeconds);

    const ContentNode results = root["results"];
    // At least one zone is required because BuildMultiplierBar divides the bar's width by their
    // number.
    for (const ContentNode& zone : results["multipliers"].NonEmptyElements("multiplier"))
        content.multipliers.push_back(zone.Float(0.0f, MaxMultiplier));
    // Kept above zero, as one sweep of the bar needs some length; the restart delay below may be
    // zero.
    content.multiplierBar.oneSideDuration = results["oneSideDuration"].Float(0.01f, MaxSeconds);
    content.multiplierBar.ease = ReadEase(results["ease"]);
    content.multiplyButton.restartDelay = results["restartDelay"].Float(0.0f, MaxSeconds);

    const ContentNode lines = root["speedLines"];
    content.speedLines.maxMultiplier = lines["maxMultiplier"].Float(1.0f, 10.0f);
    content.speedLineEmission = lines["emissionRateFactor"].Float(0.0f, MaxMultiplier);

    const ContentNode cameras = root["cameras"];
    content.menuCamera = ReadCamera(cameras["menu"]);
    content.attackCamera = ReadCamera(cameras["attack"]);
    // Comes last, when all the known keys have been read.
    document.RefuseUnknownKeys();
    return content;
}

}  // namespace Scripts::authoring
