/*
 * Forwards static calls to the current world, so they need one to be set; the day count uses only
 * the date's own fields.
 */
#include "engine/Application.h"

#include "engine/World.h"

namespace engine {

long Date::DayNumber() const {
    // Howard Hinnant's days-from-civil.
    int y = year - (month <= 2);
    long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    // Counts from 1 March, which puts a leap day at the year's end: 1 January gives 306.
    unsigned doy = unsigned((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1);
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1 January 1970 gives 4 * 146097 + 135080 - 719468 = 0; earlier dates are negative.
    return era * 146097 + long(doe) - 719468;
}

void Application::OpenURL(const std::string& url) { World::current().app().openedUrls.push_back(url); }
void Application::Quit() { World::current().RequestQuit(); }
const std::string& Application::identifier() { return World::current().app().identifier; }
void Application::SetSleepTimeout(int v) { World::current().app().sleepTimeout = v; }
Date Application::Today() { return World::current().app().today; }

}  // namespace engine
