// ResetProcessState, apart from the play selection because it reaches into every
// subsystem that keeps process-wide state. Naming each reset here makes the
// linker keep it in every program that resets. A new process-wide value gets its
// line here and a check in the scene suite's ProcessResetTest.
#include "game/controls/returnBoolean.h"
#include "game/economy/StorePanelManager.h"
#include "game/frontend/EnableGame.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/ProfileArmoryHandler.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/mission/ZombieSpawner.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/services/PopUpManager.h"
#include "game/services/SessionLenthCalculator.h"
#include "game/services/ServiceSettings.h"
#include "game/state/DataMemo.h"
#include "game/state/PlaySelection.h"
#include "game/tdm/SpawnManager.h"
#include "packages/ads/AdService.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/gameservices/PlayServices.h"
#include "packages/touch/TouchInput.h"

namespace game {

void ResetProcessState() {
    PlaySelection::Get() = PlaySelection{};
    MainMenuManager::instance = nullptr;
    ProfileArmoryHandler::instance = nullptr;
    EnableGame::instance = nullptr;
    GameManager::instance = nullptr;
    SoundManager::instance = nullptr;
    SpawnManager::instance = nullptr;
    ZombieSpawner::instance = nullptr;
    AdsManager::instance = nullptr;
    GPGSManager::instance = nullptr;
    StorePanelManager::instance = nullptr;
    PopUpManager::instance = nullptr;
    SessionLenthCalculator::sessionLegth = 0;
    touch::TouchInput::instance = nullptr;
    returnBoolean::RayChek = false;
    ServiceSettings::Forget();
    ads::AdService::Reset();
    analytics::AnalyticsService::Reset();
    GPGSIds::Forget();
    gameservices::PlayServices::Reset();
    ForgetDataMemo();
}

}  // namespace game
