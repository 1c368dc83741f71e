// The playable fighters together: their ids key saved progress, so they are unique and
// never move; each has a style of its own in its stats; each has a portrait of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/render/FighterLook.h"
#include "platform/ui/SpriteAtlas.h"
#include "player/PlayerControl.h"
#include "player/PlayerPortraits.h"
#include "scenes/GameSetup.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using game::PlayerControl;
using platform::SpriteAtlas;

// Both pointers lead into a template prototype held by the engine's resources, so an entry must
// not outlive the world it was read from.
struct Entry {
  std::string path;
  const PlayerControl* pc;
  const platform::FighterLook* look;
};

class Roster : public ::testing::Test {
 protected:
  Roster() {
    game::SetUpGame(world.engine());
    platform::Resources& resources = world.engine().resources();
    for (const std::string& path : game::PlayerPortraits::TemplatePaths(resources)) {
      // The prototypes are read directly and no fighter is spawned, so the tests see the values as
      // the templates give them.
      const platform::GameObject* root = resources.LoadTemplate(path).root.prototype;
      // Keyed by the fighter's name, so two templates with the same name would share one entry and
      // the roster's size check would fail.
      fighters[root->GetComponent<PlayerControl>()->_name] = {
          path, root->GetComponent<PlayerControl>(), root->GetComponentInChildren<platform::FighterLook>(true)};
    }
  }
  const PlayerControl& Pc(const std::string& name) { return *fighters.at(name).pc; }
  // The fighter with the most of a stat.
  std::string Most(float PlayerControl::*stat) {
    // On a tie this gives the first name in alphabetical order, because the map is sorted by name.
    return std::max_element(fighters.begin(), fighters.end(),
                            [&](const auto& a, const auto& b) { return a.second.pc->*stat < b.second.pc->*stat; })
        ->first;
  }

  // Declared before the map, so it is destroyed after the entries that point into it.
  testsupport::TestWorld world;
  std::map<std::string, Entry> fighters;
};

// Ids are what the saves and the carousel know the fighters by.
TEST_F(Roster, EightFightersWithTheIdsTheSavesKnow) {
  const std::vector<std::pair<std::string, int>> expected = {{"Kenji", 0}, {"Mia", 1}, {"Dex", 2},  {"Rosa", 3},
                                                             {"Bruno", 4}, {"Nia", 5}, {"Omar", 6}, {"Suki", 7}};
  // Equal sizes together with every expected name being present mean there is no fighter beyond
  // these eight.
  ASSERT_EQ(fighters.size(), expected.size());
  for (const auto& [name, id] : expected) {
    // Stops before Pc, whose lookup throws for an unknown name.
    ASSERT_TRUE(fighters.count(name)) << name;
    EXPECT_EQ(Pc(name)._id, id) << name;
  }
  const long female =
      std::count_if(fighters.begin(), fighters.end(), [](const auto& f) { return f.second.look->female; });
  EXPECT_GE(female, 3);
  EXPECT_LE(female, 5);
}

TEST_F(Roster, OnlyKenjiIsFreeAndTheAdPricedOnesIncludeTheOfferAtPositionFive) {
  for (const auto& [name, f] : fighters) {
    EXPECT_EQ(f.pc->_unlocked, name == "Kenji") << name;
    // The fighters fall into three groups: Kenji is free, some are priced in ads, and the rest
    // need a price above zero.
    if (!f.pc->_isPriceAd && name != "Kenji") {
      EXPECT_GT(f.pc->_price, 0) << name << " is bought, for oranges";
    }
  }
  EXPECT_TRUE(Pc("Nia")._isPriceAd) << "the free-character offer shows carousel position 5";
  EXPECT_TRUE(Pc("Rosa")._isPriceAd);
  // The bought ones cost more the further along the carousel they stand.
  EXPECT_LT(Pc("Mia")._price, Pc("Dex")._price);
  // The chain runs Mia, Dex, Bruno, Omar, Suki, with ids 1, 2, 4, 6 and 7. Rosa and Nia, ids 3 and
  // 5, are left out because they are priced in ads.
  EXPECT_LT(Pc("Dex")._price, Pc("Bruno")._price);
  EXPECT_LT(Pc("Bruno")._price, Pc("Omar")._price);
  EXPECT_LT(Pc("Omar")._price, Pc("Suki")._price);
}

TEST_F(Roster, EachStyleLeadsInItsOwnStat) {
  EXPECT_EQ(Most(&PlayerControl::_health), "Bruno");
  EXPECT_EQ(Most(&PlayerControl::_punchPower), "Bruno");
  EXPECT_EQ(Most(&PlayerControl::_kickPower), "Suki");
  EXPECT_EQ(Most(&PlayerControl::_weaponTecnique), "Omar");
}

// Mean difference of two atlas cells' bytes, 0..255.
double CellDifference(const platform::SpriteInfo& a, const platform::SpriteInfo& b) {
  const std::vector<uint8_t>& px = SpriteAtlas::Get().pixels();
  const auto origin = [](const platform::SpriteInfo& s) {
    // Texture coordinates are fractions of the atlas, so x is scaled by its fixed width and y by
    // its current height to get the cell's first pixel.
    return std::pair<size_t, size_t>(static_cast<size_t>(s.uv.min.x * SpriteAtlas::kSize),
                                     static_cast<size_t>(s.uv.min.y * static_cast<float>(SpriteAtlas::Get().height())));
  };
  const auto [ax, ay] = origin(a);
  const auto [bx, by] = origin(b);
  double sum = 0;
  for (size_t y = 0; y < SpriteAtlas::kCell; ++y) {
    // A pixel takes four bytes, so a row of the cell is kCell * 4 bytes long and the loop steps
    // through bytes, not pixels.
    for (size_t x = 0; x < SpriteAtlas::kCell * 4; ++x) {
      const int pa = px[((ay + y) * SpriteAtlas::kSize + ax) * 4 + x];
      const int pb = px[((by + y) * SpriteAtlas::kSize + bx) * 4 + x];
      sum += std::abs(pa - pb);
    }
  }
  // Divides by the number of bytes compared, so the result does not depend on the cell size: if
  // every byte differs by 8, the result is 8.
  return sum / (SpriteAtlas::kCell * SpriteAtlas::kCell * 4.0);
}

TEST_F(Roster, EveryFighterHasAPortraitOfItsOwn) {
  std::vector<std::pair<std::string, const platform::SpriteInfo*>> sprites;
  for (const auto& [name, f] : fighters) {
    // The sprite name is derived from the template's path, not from the fighter's displayed name.
    EXPECT_EQ(f.pc->_portrait, game::PlayerPortraits::SpriteName(f.path)) << name;
    const platform::SpriteInfo* s = SpriteAtlas::Get().Find(f.pc->_portrait);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(SpriteAtlas::Get().AlphaAt(s->name, 0.5f, 0.5f), 0.99f) << name << "'s portrait is painted";
    sprites.emplace_back(name, s);
  }
  for (size_t i = 0; i < sprites.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a sprite with itself; eight fighters
    // make 28 pairs. The limit of 8 is about 3 percent of the byte range.
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      EXPECT_GT(CellDifference(*sprites[i].second, *sprites[j].second), 8.0)
          << sprites[i].first << " and " << sprites[j].first << " look alike";
    }
  }
}

// A fighter made from another by "extends" alone wears the other's look, so its portrait is the
// other's; a fighter whose look does not decode gets no portrait and stops nothing.
TEST(RosterPortraits, FollowTheTemplatesAsTheyExtendAndSkipBrokenLooks) {
  testsupport::TempDir dir("oa-roster");
  // Works on a copy of the assets, so the added templates never reach the real folder.
  std::filesystem::copy(OA_DEFAULT_ASSETS, dir.path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path players = dir.path() / "templates" / game::PlayerPortraits::kFolder;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the world reads it. Only the name and the id are overridden; the look is inherited.
  std::ofstream(players / "Twin.json") << R"({"extends": "Fighters/Player/Kenji",
    "components": [{"type": "PlayerControl", "fields": {"_name": "Twin", "_id": 8}}]})";
  std::ifstream kenji(players / "Kenji.json");
  std::string broken((std::istreambuf_iterator<char>(kenji)), std::istreambuf_iterator<char>());
  // The 9 is the length of the colour with its two quotes. If Kenji's template no longer holds
  // this colour, find returns npos and replace throws, so the text here has to follow the
  // template.
  broken.replace(broken.find("\"#201510\""), 9, "\"brown\"");  // Kenji's hair colour
  std::ofstream(players / "Broken.json") << broken;

  // Created only after both extra templates are written, so that set-up finds them.
  testsupport::TestWorld world(dir.path());
  ASSERT_NO_THROW(game::SetUpGame(world.engine()));
  const platform::SpriteInfo* twin = SpriteAtlas::Get().Find("Portrait/Twin");
  const platform::SpriteInfo* original = SpriteAtlas::Get().Find("Portrait/Kenji");
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(original, nullptr);
  // The twin has a sprite entry of its own, yet its pixels match exactly. The difference is a sum
  // of whole numbers, so comparing it with 0.0 is exact.
  EXPECT_NE(twin, original);
  EXPECT_EQ(CellDifference(*twin, *original), 0.0);
  EXPECT_EQ(SpriteAtlas::Get().Find("Portrait/Broken"), nullptr);
}

}  // namespace
