// The level HUD's top row (templates "UI/HUD" and, in the duel, "UI/Duel"): the player panel,
// the level bar, the enemy or rival card and the pause or exit button sit side by side on
// every screen shape the canvas fits to; the level bar's labels fit their longest texts, and a
// boss's health bar hangs below the row.
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "match/HUDScript.h"
#include "meta/Config.h"
#include "platform/assets/Resources.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"

namespace uitest {
namespace {

struct ScreenShape {
  std::string name;
  int width, height;
};

void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.name; }

bool Apart(const platform::Rect& a, const platform::Rect& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

class HudTopRow : public UiFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  platform::GameObject* hud = nullptr;
  platform::GameObject* duel = nullptr;

  void SpawnHud(bool withDuel) {
    platform::Screen::SetSize(GetParam().width, GetParam().height);
    game::RegisterGameTypes();
    platform::Resources& res = world.engine().resources();
    hud = res.Instantiate(res.LoadTemplate("UI/HUD"), scene());
    if (withDuel) duel = res.Instantiate(res.LoadTemplate("UI/Duel"), scene());
    world.Frames(1);
  }
  platform::GameObject* Part(platform::GameObject* root, const char* path) {
    platform::Transform* t = root->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  platform::Rect ScreenRect(platform::GameObject* o, const char* name) {
    const auto node = o ? ui().NodeOf(o) : std::nullopt;
    EXPECT_TRUE(node.has_value()) << name << " is not laid out";
    return node ? node->screenRect() : platform::Rect{};
  }

  // Each piece on screen and clear of every other one.
  void ExpectSideBySide(const std::vector<std::pair<const char*, platform::GameObject*>>& pieces) {
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    std::vector<platform::Rect> rects;
    for (const auto& [name, o] : pieces) {
      const platform::Rect r = ScreenRect(o, name);
      EXPECT_GE(r.min.x, 0.0f) << name;
      EXPECT_LE(r.max.x, w) << name;
      EXPECT_LE(r.max.y, h) << name;
      EXPECT_GT(r.width(), 0.0f) << name;
      for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(Apart(r, rects[i])) << name << " overlaps " << pieces[i].first;
      }
      rects.push_back(r);
    }
  }
  // A press at the button's centre lands on the button itself.
  void ExpectReachable(platform::GameObject* button, const char* name) {
    const auto hit = ui().Raycast(ScreenRect(button, name).center());
    ASSERT_TRUE(hit.has_value()) << name;
    ASSERT_NE(hit->control, nullptr) << name;
    EXPECT_EQ(hit->control->gameObject(), button) << name << " is covered";
  }
};

TEST_P(HudTopRow, TheFightsPanelsLevelBarAndPauseButtonDoNotOverlap) {
  SpawnHud(false);
  // Shown while the player fights an enemy.
  Part(hud, "HUD/EnemyHolder")->SetActive(true);
  platform::GameObject* pause = Part(hud, "HUDCompanion/PauseButton");
  ExpectSideBySide({{"PlayerPanel", Part(hud, "HUD/PlayerPanel")},
                    {"LevelBar", Part(hud, "HUD/LevelBar")},
                    {"EnemyHolder", Part(hud, "HUD/EnemyHolder")},
                    {"PauseButton", pause}});
  ExpectReachable(pause, "PauseButton");
}

TEST_P(HudTopRow, TheDuelsRivalCardAndExitButtonKeepClearOfThePlayerPanel) {
  SpawnHud(true);
  // The duel hides the fight's level bar, enemy panel and pause button and puts its own card
  // and leave button in their place.
  for (const char* path : {"HUD/LevelBar", "HUD/EnemyHolder", "HUDCompanion/PauseButton"}) {
    Part(hud, path)->SetActive(false);
  }
  for (const char* path : {"PVP Online", "PVP Online/ExitButton"}) Part(duel, path)->SetActive(true);
  platform::GameObject* exit = Part(duel, "PVP Online/ExitButton");
  ExpectSideBySide({{"PlayerPanel", Part(hud, "HUD/PlayerPanel")},
                    {"RivalCard", Part(duel, "PVP Online/RivalCard")},
                    {"ExitButton", exit}});
  ExpectReachable(exit, "ExitButton");
}

TEST_P(HudTopRow, TheLevelBarsLabelsFitTheirLongestTextsWithoutOverlapping) {
  SpawnHud(false);
  auto* script = hud->GetComponent<game::HUDScript>();
  // The widest texts each label can get: a two-digit level, a finished level, a crowded wave.
  script->LevelNameChanger(99);
  script->LevelStatusChanger(100.0f);
  auto text = [&](const char* path) { return Part(hud, path)->GetComponent<platform::Text>(); };
  text("HUD/LevelBar/EnemyCount")->text = "99/99";
  platform::Text* difficulty = text("HUD/LevelBar/LevelDifficulty");
  std::string longest;
  float widest = 0.0f;
  for (const std::string& d : game::Config::Diffuculties) {
    difficulty->text = d;
    if (difficulty->preferredWidth() > widest) {
      widest = difficulty->preferredWidth();
      longest = d;
    }
  }
  difficulty->text = longest;

  const platform::Rect bar = ScreenRect(Part(hud, "HUD/LevelBar"), "LevelBar");
  std::vector<std::pair<const char*, platform::GameObject*>> labels;
  for (const char* path : {"HUD/LevelBar/LevelName", "HUD/LevelBar/LevelDifficulty", "HUD/LevelBar/LevelPercent",
                           "HUD/LevelBar/EnemyCount"}) {
    platform::Text* t = text(path);
    const auto node = ui().NodeOf(t->gameObject());
    ASSERT_TRUE(node.has_value()) << path;
    // At its own size: a label shrunk to fit would be unreadable on a phone.
    EXPECT_LE(t->preferredWidth(), node->rect.width()) << path << " cannot show \"" << t->text << "\"";
    const platform::Rect r = node->screenRect();
    EXPECT_TRUE(r.min.x >= bar.min.x && r.max.x <= bar.max.x && r.min.y >= bar.min.y && r.max.y <= bar.max.y)
        << path << " leaves the level bar";
    labels.emplace_back(path, t->gameObject());
  }
  labels.emplace_back("LevelBarBack", Part(hud, "HUD/LevelBar/LevelBarBack"));
  ExpectSideBySide(labels);
}

TEST_P(HudTopRow, TheBossBarHangsClearOfTheLevelBarAndTheSecondRow) {
  SpawnHud(false);
  platform::Resources& res = world.engine().resources();
  platform::GameObject* levelHud = res.Instantiate(res.LoadTemplate("Match/LevelHud"), scene());
  world.Frames(1);
  // Shown once a boss has walked in.
  platform::GameObject* boss = Part(levelHud, "BossHealthBar");
  boss->SetActive(true);
  ExpectSideBySide({{"BossHealthBar", boss},
                    {"LevelBar", Part(hud, "HUD/LevelBar")},
                    {"OrangePanel", Part(hud, "HUD/OrangePanel")},
                    {"LevelLabel", Part(hud, "HUD/LevelLabel")}});
}

INSTANTIATE_TEST_SUITE_P(Screens, HudTopRow,
                         ::testing::Values(ScreenShape{"16x9 at 1920x1080", 1920, 1080},
                                           ScreenShape{"4x3 at 1024x768", 1024, 768},
                                           ScreenShape{"21x9 at 2560x1080", 2560, 1080}),
                         testsupport::ByName{});

}  // namespace
}  // namespace uitest
