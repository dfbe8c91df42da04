#pragma once
// The menu's yes/no dialog and the buttons that open it:
//
//   Canvas/PopUpShade (shown with the dialog by its ObjectOn; a tap there answers no)
//   Canvas/PopUps (PopUpManager)/Dialog/{Heading, Description, YesBtn, NoBtn}
//   Canvas/SettingsPanel/{RateBtn, MoreBtn, PrivacyBtn, QuitBtn, NewGameBtn}
//
// The home panel's Rate Us, Privacy Policy and More Games buttons stay quick
// links that open their page at once; the settings panel's buttons ask first.
// Both open the same addresses of the service settings.
#include "engine/GameObject.h"

namespace scenes {

// Builds the dialog over the rest of `canvas`; the settings panel must be built.
void BuildMenuPopUps(engine::GameObject* canvas);

}  // namespace scenes
