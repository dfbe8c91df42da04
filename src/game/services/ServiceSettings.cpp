/*
 * Turns the JSON settings file into one checked ServiceSettings value and hands it to the
 * services. Load walks the tree field by field, and the small readers above it reject a bad value
 * through the node it came from, so the error points at that field. Get keeps the first successful
 * result until Forget drops it, and ConfigureServices passes that result to the ad service and the
 * current world.
 */
#include "game/services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/DataFile.h"
#include "engine/World.h"
#include "game/services/GPGSIds.h"

namespace game {

namespace {
// Empty means nothing is loaded yet. As a function-local static it is built on the first call,
// whatever order other static objects are initialised in.
std::optional<ServiceSettings>& cachedSettings() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

// Addresses are handed to the device as they stand, so only plain https pages pass.
std::string Address(const engine::DataNode& node) {
    std::string s = node.String();
    // The unsigned char parameter matters: with a signed char, bytes from 0x80 up would be
    // negative and count as below the space. As written, they pass.
    bool plain = std::none_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    // The scheme alone is 8 characters, so at least one more must follow it.
    if (!s.starts_with("https://") || s.size() <= 8 || !plain) node.Fail("expected an https:// address without spaces");
    return s;
}

// Reverse-domain form ("com.studio.fps"): it is appended to store addresses.
std::string PackageId(const engine::DataNode& node) {
    std::string s = node.String();
    bool ok = !s.empty();
    int parts = 0;
    size_t start = 0;
    // "com.studio.fps" is cut at dots 3 and 10 into three parts. The bound includes s.size() so
    // that a trailing dot, as in "com.studio.", gets one more round with an empty part and is
    // refused.
    while (ok && start <= s.size()) {
        size_t dot = s.find('.', start);
        std::string_view part = std::string_view(s).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        ok = !part.empty() && std::isalpha(static_cast<unsigned char>(part[0])) &&
             std::all_of(part.begin(), part.end(),
                         [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (!ok || parts < 2) node.Fail("expected a package identifier such as \"com.studio.game\"");
    return s;
}

double Seconds(const engine::DataNode& node) {
    float v = node.Float();
    if (v < 0) node.Fail("expected a number of seconds, 0 or more");
    return double(v);
}

std::vector<int> Placements(const engine::DataNode& node) {
    std::vector<int> out;
    for (size_t i = 0; i < node.Size(); ++i) {
        engine::DataNode entry = node[i];
        int p = entry.Int();
        if (p < 0) entry.Fail("expected a placement number, 0 or more");
        // Fails on the repeated entry itself, so in 1, 2, 1 the error names the third one.
        if (std::find(out.begin(), out.end(), p) != out.end()) entry.Fail("the placement is listed twice");
        out.push_back(p);
    }
    return out;
}
}  // namespace

ServiceSettings ServiceSettings::Load() {
    nlohmann::json j = engine::DataNode::Load(kFile);
    engine::DataNode root(j, kFile);
    ServiceSettings s;
    s.packageIdentifier = PackageId(root["packageIdentifier"]);

    engine::DataNode ads = root["ads"];
    engine::DataNode fill = ads["fill"];
    auto parsed = ads::Fill::Parse(fill.String());
    // The dereference after this check relies on Fail leaving by an exception, as the other checks
    // here do.
    if (!parsed) fill.Fail("expected \"always\", \"never\" or \"1/k\" with k a whole number from 1");
    s.ads.fill = *parsed;
    engine::DataNode outcome = ads["rewardedOutcome"];
    auto o = ads::ParseRewardedOutcome(outcome.String());
    if (!o) outcome.Fail("expected \"completed\" or \"closedEarly\"");
    s.ads.rewardedOutcome = *o;
    s.ads.initializeSeconds = Seconds(ads["initializeSeconds"]);
    s.ads.loadSeconds = Seconds(ads["loadSeconds"]);
    s.ads.rewardedVideoSeconds = Seconds(ads["rewardedVideoSeconds"]);
    s.ads.interstitialSeconds = Seconds(ads["interstitialSeconds"]);
    engine::DataNode placements = ads["placements"];
    s.ads.rewardedPlacements = Placements(placements["rewarded"]);
    s.ads.bannerPlacements = Placements(placements["banner"]);
    s.ads.interstitialPlacements = Placements(placements["interstitial"]);

    engine::DataNode links = root["links"];
    s.links.appDetails = Address(links["appDetails"]);
    s.links.makerGames = Address(links["makerGames"]);
    s.links.privacyPolicy = Address(links["privacyPolicy"]);
    s.links.otherGame = Address(links["otherGame"]);
    engine::DataNode cross = links["crossPromoted"];
    // Checked before the loop, so a fourth address is refused rather than silently left out.
    if (cross.Size() != s.links.crossPromoted.size()) cross.Fail("expected exactly 3 store addresses");
    for (size_t i = 0; i < s.links.crossPromoted.size(); ++i) s.links.crossPromoted[i] = Address(cross[i]);
    return s;
}

const ServiceSettings& ServiceSettings::Get() {
    // If Load throws, nothing is stored and the next call reads the file again.
    if (!cachedSettings()) cachedSettings() = Load();
    return *cachedSettings();
}

// Destroys the kept object, so a reference obtained from Get earlier must not be used afterwards.
void ServiceSettings::Forget() { cachedSettings().reset(); }

void ConfigureServices() {
    // Read before anything is configured: a bad settings file leaves the ad service and the world
    // as they were.
    const ServiceSettings& s = ServiceSettings::Get();
    ads::AdService::Get().Configure(s.ads);
    engine::World::current().app().identifier = s.packageIdentifier;
    // The games service's ids are checked here too, so a bad one stops the
    // start rather than the first report.
    GPGSIds::Load();
}

}  // namespace game
