/*
 * Makes one request to the current AdsManager on each enable, with ShowBanner choosing which;
 * AdsManager::instance must already be set by then.
 */
#include "game/services/AdTriggerSc.h"

#include "game/services/AdsManager.h"

namespace game {

void AdTriggerSc::OnEnable() {
    if (ShowBanner) ShowBannerFun();
    else ShowInterstitial(AdSequence);
}

void AdTriggerSc::ShowBannerFun() { AdsManager::instance->ShowBanner(); }

void AdTriggerSc::ShowInterstitial(int index) { AdsManager::instance->ShowIntestitial(index); }

}  // namespace game
