/*
 * Turns leaderboard scores and achievement progress into versioned JSON text, reads such text
 * back, and merges two states. The writer and the reader share one layout number and the same two
 * group names, so a change to either side has to be matched in the other. The reader stops at the
 * first problem and describes it in a phrase beginning with "it", "its" or the group name.
 */
#include "packages/gameservices/ServiceStateJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace gameservices {

namespace {

constexpr int kStateLayout = 1;

std::string StateJsonQuote(const std::string& s) { return nlohmann::json(s).dump(-1, '?', true); }

}  // namespace

std::string ServiceStateToJson(const ServiceState& state) {
    nlohmann::json j = nlohmann::json::object();
    j["version"] = kStateLayout;
    // Created even when there are no scores, because the reader refuses text that lacks either
    // group.
    j["leaderboards"] = nlohmann::json::object();
    for (auto& [id, best] : state.leaderboards) j["leaderboards"][id] = best;
    j["achievements"] = nlohmann::json::object();
    for (auto& [id, progress] : state.achievements) j["achievements"][id] = progress;
    return j.dump(2, ' ', true) + "\n";
}

bool ServiceStateFromJson(std::string_view text, ServiceState& out, std::string& error) {
    // Entries are stored as they pass, so after a false return `out` may hold part of the text,
    // such as all scores when an achievement fails.
    out = {};
    // The last argument turns exceptions off; bad syntax gives a discarded value instead.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "it is not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
        error = "it has no \"version\" number";
        return false;
    }
    if (*version != kStateLayout) {
        error = "its layout " + version->dump() + " is not one this build knows (" + std::to_string(kStateLayout) + ")";
        return false;
    }
    for (const char* group : {"leaderboards", "achievements"}) {
        auto it = root.find(group);
        if (it == root.end() || !it->is_object()) {
            error = std::string("it has no \"") + group + "\" object";
            return false;
        }
        for (auto& [id, value] : it->items()) {
            const std::string where = std::string(group) + " " + StateJsonQuote(id);
            if (id.empty()) {
                error = std::string(group) + " has an empty identifier";
                return false;
            }
            if (group[0] == 'l') {
                // Non-negative integers parse as unsigned, so 9223372036854775808 would turn
                // negative in int64_t without the limit check. 120.0 is refused too, being a
                // float.
                const bool fits = value.is_number_integer() &&
                                  (!value.is_number_unsigned() ||
                                   value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()));
                if (!fits) {
                    error = where + ": expected a whole score";
                    return false;
                }
                out.leaderboards[id] = value.get<int64_t>();
            } else {
                // A non-number becomes -1, which the range check below rejects.
                const double p = value.is_number() ? value.get<double>() : -1;
                if (!(p >= 0 && p <= PlayServices::kComplete)) {
                    error = where + ": expected a progress from 0 to 100";
                    return false;
                }
                out.achievements[id] = p;
            }
        }
    }
    return true;
}

void MergeBest(ServiceState& into, const ServiceState& from) {
    for (auto& [id, best] : from.leaderboards) {
        // Inserting first keeps a negative score: a new board at -5 stays -5 rather than being
        // compared with a default 0.
        auto [it, added] = into.leaderboards.try_emplace(id, best);
        if (!added) it->second = std::max(it->second, best);
    }
    for (auto& [id, progress] : from.achievements) {
        auto [it, added] = into.achievements.try_emplace(id, progress);
        if (!added) it->second = std::max(it->second, progress);
    }
}

}  // namespace gameservices
