#pragma once
// The root with a small catalog and game state, and a currency display in the same scene.
#include "../career/root_fixture.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "platform/ui/canvas.h"

namespace menutest {

class CurrencyTest : public roottest::RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    buildRoot();
    loadState(roottest::makeState(1000));
    loadCatalog(roottest::makeCatalog(3, 3));
  }

  // A display with its two labels, started.
  CoinsAndGemsUI& addDisplay() {
    sp::SceneObject& o = engine->createObject("CurrencyBar");
    o.addComponent<sp::Canvas>();
    auto& coins = o.createChild("Coins").addComponent<sp::Text>();
    auto& gems = o.createChild("Gems").addComponent<sp::Text>();
    auto& ui = o.addComponent<CoinsAndGemsUI>();
    ui.coinsText = &coins;
    ui.gemsText = &gems;
    ui.setEnabled(false);
    ui.setEnabled(true);
    engine->frame();
    return ui;
  }
  void runSeconds(double s) { engine->runGameSeconds(s); }
};

}  // namespace menutest
