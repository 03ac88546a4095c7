/*
 * Reads "meta.json" in a content directory into a MetaContent, which the panel builders later take
 * their numbers, labels and addresses from. LoadMetaContent walks the tree from the root and gives
 * the larger parts to a reader each, and the readers use ReadBands for lists of angle bands. A
 * value out of line is reported through Fail on the node it came from, so that the message can
 * point at the place in the content.
 */
#include "castle/authoring/CastleMetaContent.h"

#include "engine/util/ContentReader.h"

#include <string>

namespace castle::authoring {

namespace {

using engine::ContentNode;

constexpr float MaxAngle = 360.0f;
constexpr int MaxFactor = 100;
constexpr int MaxPrize = 1000000;
constexpr size_t MaxAddressLength = 8192;

// An empty range is refused as well as a reversed one: from 30 below 30 fails, from -90 below -30
// passes.
AngleRange ReadRange(const ContentNode& node) {
    AngleRange range;
    range.from = node["from"].Float(-MaxAngle, MaxAngle);
    range.below = node["below"].Float(-MaxAngle, MaxAngle);
    if (range.below <= range.from) node["below"].Fail("a bound above \"from\"");
    return range;
}

// Exactly `count` bands, each starting where the one before ends.
template <typename Band, typename ReadBand>
std::vector<Band> ReadBands(const ContentNode& list, size_t count, ReadBand read) {
    std::vector<Band> bands;
    for (const ContentNode& node : list.Elements()) {
        Band band = read(node);
        band.range = ReadRange(node);
        // The exact float comparison is meant: both numbers are read the same way, so equal text
        // gives equal values. After a band -90 to -30 the next has to start at -30; a gap fails
        // just as an overlap does.
        if (!bands.empty() && band.range.from != bands.back().range.below)
            node["from"].Fail("the bound where the band before ends");
        bands.push_back(std::move(band));
    }
    if (bands.size() != count) list.Fail(std::to_string(count) + " bands");
    return bands;
}

std::string Address(const ContentNode& node) {
    std::string address = node.String();
    // The message spells out the limit, so change it together with MaxAddressLength. An empty
    // address passes this check.
    if (address.size() > MaxAddressLength) node.Fail("an address of at most 8192 characters");
    return address;
}

ControllerFinish::Settings ReadFinish(const ContentNode& node) {
    ControllerFinish::Settings finish;
    finish.rotationSpeed = node["rotationSpeed"].Float(0.0f, 10000.0f);
    // The lower limit is at most 0 and the upper at least 0, so straight up always lies within the
    // swing.
    finish.minRotation = node["minRotation"].Float(-180.0f, 0.0f);
    finish.maxRotation = node["maxRotation"].Float(0.0f, 180.0f);
    finish.ColorPrizer = node["ColorPrizer"].Color();
    finish.zones = ReadBands<ControllerFinish::Zone>(
        node["zones"], ControllerFinish::ZoneCount, [](const ContentNode& zone) {
            ControllerFinish::Zone read;
            read.factor = zone["factor"].Int(0, MaxFactor);
            read.label = zone["label"].String();
            return read;
        });
    return finish;
}

SpineController::Settings ReadWheel(const ContentNode& node) {
    SpineController::Settings wheel;
    wheel.SpeedMovement = node["SpeedMovement"].Float(0.0f, MaxAngle);
    wheel.sectors = ReadBands<SpineController::Sector>(
        node["sectors"], SpineController::SectorCount, [](const ContentNode& sector) {
            SpineController::Sector read;
            // The two are equal when both keys are present and also when both are absent, so only
            // a sector with exactly one of them passes.
            if (sector.Has("item") == sector.Has("coins"))
                sector.Fail("either \"coins\" or \"item\"");
            if (sector.Has("coins")) read.coins = sector["coins"].Int(0, MaxPrize);
            if (sector.Has("item")) read.item = sector["item"].String();
            // BuildSpinPanel takes a sector with an empty item for a coin sector, so an empty name
            // would turn a prize into 0 coins.
            if (sector.Has("item") && read.item.empty()) sector["item"].Fail("a prize name");
            return read;
        });
    return wheel;
}

}  // namespace

MetaContent LoadMetaContent(const std::filesystem::path& directory) {
    MetaContent meta;
    const engine::ContentDocument document(directory / "meta.json");
    const ContentNode root = document.Root();
    meta.finish = ReadFinish(root["finish"]);
    const ContentNode wheel = root["wheel"];
    meta.wheel = ReadWheel(wheel);
    // This value sits beside the wheel's own but goes to the ring of lights. It may be anything
    // from -3600 to 3600.
    meta.decoration.speed = wheel["decorationSpeed"].Float(-MaxAngle * 10.0f, MaxAngle * 10.0f);
    meta.panel.LinkRateUs = Address(root["settings"]["LinkRateUs"]);
    const ContentNode pictures = root["pictures"];
    meta.icon.URLADS = Address(pictures["URLADS"]);
    const ContentNode urls = pictures["imageUrls"];
    for (const ContentNode& url : urls.Elements()) meta.pictures.imageUrls.push_back(Address(url));
    // The 4 in the message has to follow MaxPictures.
    if (meta.pictures.imageUrls.size() > MaxPictures) urls.Fail("at most 4 addresses");
    // The call gets no list of keys, so read any new key above it.
    document.RefuseUnknownKeys();
    return meta;
}

}  // namespace castle::authoring
