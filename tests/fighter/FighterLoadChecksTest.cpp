/*
 * Decodes a fighter's designer values with one field spoiled at a time and checks that the load
 * error names that field's JSON path. Each case goes through a helper that takes the base
 * template's values, swaps in the bad one and returns the error text. Two values inside the
 * allowed ranges are then decoded to show that the checks do not refuse good data.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "fighter/CharacterControl.h"
#include "platform/assets/Resources.h"
#include "scenes/GameSetup.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The base fighter's own designer values, with one change, decoded into a fresh fighter.
std::string ErrorWith(const char* field, const Json& value) {
  testsupport::TestWorld world;
  game::SetUpGame(world.engine());
  Resources& r = world.engine().resources();
  Json fields;
  // The base template lists several kinds of components, so the fighter's fields are picked out by
  // type.
  for (const Json& c : r.LoadJson("templates/Fighters/Base.json")["components"]) {
    if (c["type"] == "CharacterControl") fields = c["fields"];
  }
  // Replaces the value if the base has the field and adds it otherwise; the rest stays valid, so
  // an error points at this change.
  fields[field] = value;
  fields.erase("LeftHandWeaponHolder");  // object paths of the base's tree, not needed here
  fields.erase("RightHandWeaponHolder");
  game::CharacterControl fighter;
  DecodeContext ctx("Fighters/Base.json", &r);
  try {
    FieldsOf<game::CharacterControl>().DecodeInto(fields, fighter, ctx);
  } catch (const AssetError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(FighterLoadChecks, SetsAndWeaponTypesTheFightIndexesAreCheckedAtLoad) {
  struct Case {
    const char* field;
    Json value;
    const char* fragment;
  };
  // Numbers are tried on both sides of a range: 8 and -1 around weapon types 0 to 7, 0.2 and 2.5
  // around pitches 0.5 to 2.
  const Case cases[] = {
      {"_punches", Json::array(), "$._punches: expected at least one attack set"},
      {"_kicks", Json::array({nullptr}), "$._kicks[0]: expected a data asset path, not null"},
      {"_reactions", nullptr, "$._reactions: expected a data asset path"},
      {"_groundKicks", nullptr, "$._groundKicks"},
      {"_rightHandWeapon", 8, "$._rightHandWeapon: expected a weapon type from 0 to 7"},
      {"_leftHandWeapon", -1, "$._leftHandWeapon"},
      {"_voicePitch", 0.2, "$._voicePitch: expected a voice pitch from 0.5 to 2"},
      {"_voicePitch", 2.5, "$._voicePitch"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorWith(c.field, c.value);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.field << ": " << error;
  }
  // The top of the weapon range is inclusive: 7 decodes while 8 above is refused.
  EXPECT_EQ(ErrorWith("_rightHandWeapon", 7), "");
  EXPECT_EQ(ErrorWith("_voicePitch", 0.7), "");
}
