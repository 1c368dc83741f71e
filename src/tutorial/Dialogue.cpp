/*
 * Picks, describes and checks a speaker's lines by level. One table, kLists, pairs each JSON field
 * name with its member, and decoding, validation and lookup all go through it, so its order must
 * match the level numbering.
 */
#include "tutorial/Dialogue.h"

#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"

namespace game {

namespace {

struct LineList {
  const char* field;
  std::vector<std::string> Dialogue::*member;
};

// Levels 1..5, then every level above 5.
constexpr LineList kLists[] = {
    {"sentencesLevelOne", &Dialogue::sentencesLevelOne},   {"sentencesLevelTwo", &Dialogue::sentencesLevelTwo},
    {"sentenceLevelThree", &Dialogue::sentenceLevelThree}, {"sentenceLevelFour", &Dialogue::sentenceLevelFour},
    {"sentenceLevelFive", &Dialogue::sentenceLevelFive},   {"sentenceLevelMore", &Dialogue::sentenceLevelMore},
};

// Level 1 gives index 0 and level 5 gives index 4; level 6 gives 5, as do 0 and negative levels.
const LineList& ListFor(int level) { return kLists[level >= 1 && level <= 5 ? level - 1 : 5]; }

// An empty list passes, but an empty line in it does not. Length is counted in bytes, so a UTF-8
// character outside ASCII uses up more than one of the 150. The error path names the list and the
// line's zero-based index.
void ValidateLines(const std::vector<std::string>& lines, const char* field, platform::DecodeContext& ctx) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line.size() <= Dialogue::kMaxLineLength) continue;
    platform::PathScope list(ctx, field);
    platform::PathScope entry(ctx, i);
    ctx.Fail("a line of 1 to " + std::to_string(Dialogue::kMaxLineLength) + " characters, found " +
             std::to_string(line.size()));
  }
}

}  // namespace

void Dialogue::DescribeFields(platform::Fields<Dialogue>& f) {
  f.Required("name", &Dialogue::name);
  // The lists are not required, so a design may give lines for some levels and leave out the
  // others.
  for (const LineList& list : kLists) f.Field(list.field, list.member);
}

void Dialogue::ValidateFields(platform::DecodeContext& ctx) const {
  if (name.empty() || name.size() > kMaxNameLength) {
    platform::PathScope scope(ctx, "name");
    ctx.Fail("a speaker name of 1 to " + std::to_string(kMaxNameLength) + " characters");
  }
  for (const LineList& list : kLists) ValidateLines(this->*list.member, list.field, ctx);
}

// The reference points into this Dialogue and is valid no longer than it.
const std::vector<std::string>& Dialogue::SentencesFor(int level) const { return this->*ListFor(level).member; }

const char* Dialogue::SentencesFieldFor(int level) { return ListFor(level).field; }

// Must use the same level mapping as ListFor, or the portrait and the lines would come from
// different slots.
int Dialogue::PortraitFor(int level) { return level >= 1 && level <= 5 ? level - 1 : 5; }

}  // namespace game
