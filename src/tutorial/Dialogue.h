#pragma once
// What one speaker says before a level's fight: a speaker name and the lines for levels 1 to 5
// and for every level above 5. A level design carries it in its DialogueTrigger.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"

namespace game {

struct Dialogue {
  // The box shrinks a long line to fit; one longer than this would become too small to read.
  static constexpr size_t kMaxLineLength = 150;
  // The speaker's name line has room for this many characters.
  static constexpr size_t kMaxNameLength = 24;

  std::string name;
  std::vector<std::string> sentencesLevelOne;
  std::vector<std::string> sentencesLevelTwo;
  std::vector<std::string> sentenceLevelThree;
  std::vector<std::string> sentenceLevelFour;
  std::vector<std::string> sentenceLevelFive;
  std::vector<std::string> sentenceLevelMore;

  // The lines for a level: its own list for 1..5, sentenceLevelMore above 5.
  const std::vector<std::string>& SentencesFor(int level) const;
  // The name of that list in designer data.
  static const char* SentencesFieldFor(int level);
  // The portrait slot of a level: level - 1 for 1..5, 5 above 5.
  static int PortraitFor(int level);

  static void DescribeFields(platform::Fields<Dialogue>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;
};

}  // namespace game
