// The duel's rival is one of the game's own fighters: nothing the player reads may say or
// suggest another person, a search over a network or a connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct ShownText {
  std::string file;
  std::string text;
};

// Fields a player reads: a Text's "text", the designer's captions ("pvpString" and the
// like), the rivals' names and the dialogue's lines.
bool IsShown(const std::string& key) {
  auto endsWith = [&](const std::string& tail) {
    return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
  };
  return key == "text" || key == "randomName" || endsWith("string") || endsWith("String") ||
         key.rfind("sentence", 0) == 0;
}

void Collect(const json& j, const std::string& file, bool shown, std::vector<ShownText>& out) {
  if (j.is_string()) {
    if (shown) out.push_back({file, j.get<std::string>()});
  } else if (j.is_array()) {
    for (const json& e : j) Collect(e, file, shown, out);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) Collect(it.value(), file, IsShown(it.key()), out);
  }
}

std::vector<ShownText> AllShownTexts() {
  std::vector<ShownText> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(OA_DEFAULT_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json j = json::parse(in, nullptr, false);
    if (!j.is_discarded()) Collect(j, entry.path().filename().string(), false, out);
  }
  return out;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

TEST(ShownTexts, NeverSpeakOfANetworkOrAnotherPlayer) {
  const std::vector<ShownText> texts = AllShownTexts();
  // The menu's captions and the duel's panels are among them: the scan reads what it should.
  auto has = [&](const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const ShownText& t) { return t.text == text; });
  };
  ASSERT_TRUE(has("YOU WIN!")) << "the scan found none of the duel's texts";
  ASSERT_TRUE(has("Duel: one street, one rival"));
  for (const ShownText& t : texts) {
    const std::string lower = Lower(t.text);
    for (const char* word : {"online", "network", "connect", "searching", "server", "matchmaking", "real player",
                             "other player", "opponent", "internet", "lobby"}) {
      EXPECT_EQ(lower.find(word), std::string::npos) << t.file << ": \"" << t.text << "\" says \"" << word << "\"";
    }
  }
}

}  // namespace
