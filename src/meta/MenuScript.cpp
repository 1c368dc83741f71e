/*
 * Switches the menu between its faces by turning groups of objects on and off. Both switches set
 * all seven objects, so the result does not depend on the face shown before; an object added to
 * one list belongs in the other too.
 */
#include "meta/MenuScript.h"

#include <initializer_list>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
// A field left unset is skipped, so a menu lacking some panels still switches the rest.
void Show(std::initializer_list<platform::GameObject*> objects, bool shown) {
  for (platform::GameObject* o : objects) {
    if (o) o->SetActive(shown);
  }
}
}  // namespace

void MenuScript::DescribeFields(platform::Fields<MenuScript>& f) {
  f.Field("menuPanel", &MenuScript::menuPanel)
      .Field("freeCharPanel", &MenuScript::freeCharPanel)
      .Field("userInfo", &MenuScript::userInfo)
      .Field("pvpButton", &MenuScript::pvpButton)
      .Field("characterInfo", &MenuScript::characterInfo)
      .Field("fightButton", &MenuScript::fightButton)
      .Field("priceButton", &MenuScript::priceButton)
      .Message("PVPActivator", &MenuScript::PVPActivator)
      .Message("CareerButton", &MenuScript::CareerButton);
}

// The other six objects keep the state the scene gave them.
void MenuScript::Start() { Show({menuPanel}, true); }

void MenuScript::PVPActivator() {
  Show({userInfo, pvpButton}, true);
  Show({characterInfo, fightButton, priceButton, menuPanel, freeCharPanel}, false);
}

void MenuScript::CareerButton() {
  Show({characterInfo, fightButton, priceButton}, true);
  Show({userInfo, pvpButton, menuPanel, freeCharPanel}, false);
}

}  // namespace game
