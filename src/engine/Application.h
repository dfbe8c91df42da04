#pragma once
// What the game asks of the device: outbound links, quitting, identity, the
// screen's sleep time-out, today's date.
#include <string>
#include <utility>
#include <vector>

#include "engine/Render.h"

namespace engine {

struct Date {
    int year = 2026, month = 1, day = 1;
    // Days since 1970-01-01 (proleptic Gregorian); a total order on dates.
    long DayNumber() const;
    auto operator<=>(const Date&) const = default;
};

class ApplicationState {
public:
    // Every address opened and not yet taken by the front end: a report reads
    // them whole, and a front end that hands them on drains them.
    std::vector<std::string> openedUrls;
    std::vector<std::string> TakeOpenedUrls() { return std::exchange(openedUrls, {}); }
    std::string identifier = "com.studio.fps";
    int sleepTimeout = -2;  // the platform's own setting
    bool quitRequested = false;
    Date today;
    Material skybox;
};

struct Application {
    static void OpenURL(const std::string& url);
    static void Quit();
    static const std::string& identifier();
    static void SetSleepTimeout(int v);
    static Date Today();
};

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

}  // namespace engine
