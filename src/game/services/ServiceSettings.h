#pragma once
// The settings of the platform services, authored in data/services.json: the
// ad placements and fill, the package identifier, and the store and web
// addresses the menus open. Read and checked once; a missing or malformed
// field stops the load with an engine::DataError naming the file and the field.
#include <array>
#include <string>
#include <string_view>

#include "packages/ads/AdService.h"

namespace game {

struct StoreLinks {
    std::string appDetails;     // the store's app-details address; a package identifier follows it
    std::string makerGames;     // the maker's page of games in the store
    std::string privacyPolicy;  // the privacy-policy page
    std::string otherGame;      // the store page of the maker's game that newGame opens
    std::array<std::string, 3> crossPromoted;  // store pages behind AdsLinks 0, 1 and 2
};

struct ServiceSettings {
    static constexpr const char* kFile = "services.json";

    std::string packageIdentifier;
    ads::AdSettings ads;
    StoreLinks links;

    // Reads and checks the file through the current world's data source.
    static ServiceSettings Load();
    // Loaded on first use, then kept for the process.
    static const ServiceSettings& Get();
    // Drops the kept settings: the next Get() reads the file again.
    static void Forget();

    // The store page of the app with that package identifier.
    std::string StorePage(std::string_view packageId) const { return links.appDetails + std::string(packageId); }
};

// Hands the settings to the services: the ad service's configuration and the
// current world's package identifier; checks the games service's ids. A run's own overrides (AdService::SetFill,
// SetRewardedOutcome) keep winning, whether they came before or after.
void ConfigureServices();

}  // namespace game
