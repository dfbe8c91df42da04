// The first mission's tutorial: look, move, fire, each step waiting until the
// player has used that control, then the mission starts.
#include "engine/Routine.h"
#include "game/mission/GameManager.h"
#include "packages/touch/TouchInput.h"

namespace game {

namespace {
constexpr float kBeforeFirstStep = 2;
constexpr float kAfterEachStep = 1.5f;
}  // namespace

engine::Routine GameManager::TutorialSettings() {
    // The returned condition holds views of the axis names, not copies, so the names must outlive
    // the wait, as the literals below do. An empty second name leaves the first axis to decide
    // alone.
    auto used = [](std::string_view a, std::string_view b) {
        return [a, b] {
            return touch::TouchInput::GetAxis(a) != 0 || (!b.empty() && touch::TouchInput::GetAxis(b) != 0);
        };
    };
    // Steps 0 to 2 are used below, so both lists need an entry for each.
    auto step = [this](size_t i, bool on) {
        tutorialPanels.at(i)->SetActive(on);
        tutorialInstructions.at(i)->SetActive(on);
    };

    co_await engine::WaitForSeconds(kBeforeFirstStep);
    Shootingcontrols->SetActive(false);
    tutorialCanvas->SetActive(true);
    step(0, true);
    co_await engine::WaitUntil(used("Mouse X", "Mouse Y"));
    // The step stays up a little after its control is first used; with three such pauses the
    // tutorial lasts at least 2 + 3 * 1.5 = 6.5 seconds.
    co_await engine::WaitForSeconds(kAfterEachStep);
    step(0, false);
    step(1, true);
    co_await engine::WaitUntil(used("Joystick Move X", "Joystick Move Y"));
    co_await engine::WaitForSeconds(kAfterEachStep);
    step(1, false);
    step(2, true);
    co_await engine::WaitUntil(used("Fire", ""));
    co_await engine::WaitForSeconds(kAfterEachStep);
    step(2, false);
    tutorialCanvas->SetActive(false);
    Shootingcontrols->SetActive(true);
    DisbaleCoRoutinePower();
}

}  // namespace game
