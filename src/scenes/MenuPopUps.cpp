/*
 * Builds the menu's yes/no dialog and the settings buttons that lead to it, and hands them to one
 * PopUpManager. The canvas order matters: the shade is created before the PopUps object, which
 * puts it behind the dialog. Four of the settings buttons are only stored in the manager and get
 * no listener here, while the new game button is connected directly.
 */
#include "scenes/MenuPopUps.h"

#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/props/ObjectOn.h"
#include "game/services/PopUpManager.h"
#include "game/services/ServiceSettings.h"
#include "scenes/Widgets.h"

namespace scenes {

void BuildMenuPopUps(engine::GameObject* canvas) {
    const game::StoreLinks& links = game::ServiceSettings::Get().links;
    // Behind the dialog, over the rest: a tap beside the dialog answers no.
    engine::Button* shade = MakeButton("PopUpShade", canvas, "", false);
    engine::GameObject* root = MakeObject("PopUps", canvas);
    auto* popUps = root->AddComponent<game::PopUpManager>();
    popUps->moreGamesLink = links.makerGames;
    popUps->privacyPolicyLink = links.privacyPolicy;

    // The first child: the manager shows and hides it as the dialog.
    engine::GameObject* dialog = MakePanel("Dialog", root, false);
    popUps->heading = MakeText("Heading", dialog);
    popUps->description = MakeText("Description", dialog);
    popUps->yes = MakeButton("YesBtn", dialog, "YES");
    popUps->no = MakeButton("NoBtn", dialog, "NO");
    // Shown exactly while the dialog is.
    dialog->AddComponent<game::ObjectOn>()->BackBtn = shade->gameObject();
    // The listener goes through the No button's own click event at the moment of the tap, so
    // whatever No is set to do by then, the shade does too.
    engine::Ref<engine::Button> no = popUps->no;
    shade->onClick.AddListener({popUps, "AnswerNo"}, [no] { no->onClick.Invoke(); });

    engine::GameObject* settings = canvas->transform()->Find("SettingsPanel")->gameObject();
    popUps->rateButton = MakeButton("RateBtn", settings, "Rate Us");
    popUps->moreButton = MakeButton("MoreBtn", settings, "More Games");
    popUps->privacyButton = MakeButton("PrivacyBtn", settings, "Privacy Policy");
    popUps->exitButton = MakeButton("QuitBtn", settings, "Quit Game");
    MakeButton("NewGameBtn", settings, "Our New Game")
        ->onClick.AddListener({popUps, "newGame"}, [popUps] { popUps->newGame(); });
}

}  // namespace scenes
