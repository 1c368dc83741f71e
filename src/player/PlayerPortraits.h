#pragma once
// The portraits of the playable fighters: one sprite, "Portrait/<template name>", for each
// template under Fighters/Player, drawn from that fighter's own look. A fighter's `_portrait`
// names its sprite. The sprites are added to the atlas once per assets folder at set-up; they
// are painted only when the atlas is first drawn, so a headless run pays for the looks alone.
#include <string>
#include <vector>

namespace platform {
class Resources;
}

namespace game {

class PlayerPortraits {
 public:
  static constexpr const char* kFolder = "Fighters/Player/";
  static constexpr const char* kPrefix = "Portrait/";

  // The player fighter templates, sorted ("Fighters/Player/Kenji", ...).
  static std::vector<std::string> TemplatePaths(const platform::Resources& resources);
  // "Fighters/Player/Kenji" -> "Portrait/Kenji".
  static std::string SpriteName(const std::string& templatePath);
  // Adds every player fighter's portrait to the atlas. A template that does not load is left
  // out (check-assets and the fighter's own spawn report it).
  static void Register(platform::Resources& resources);
};

}  // namespace game
