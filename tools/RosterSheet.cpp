// roster-sheet: writes the portraits of every playable fighter side by side, in the order of
// their ids, as a PNG (the picture of the roster in the docs).
//   roster-sheet FILE [--assets DIR]
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/host/EngineHost.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/SpriteAtlas.h"
#include "player/PlayerControl.h"
#include "player/PlayerPortraits.h"
#include "scenes/GameSetup.h"

namespace {

using platform::SpriteAtlas;

constexpr uint8_t kInk[] = {0x1c, 0x1d, 0x2b};

// (id, portrait sprite) of every fighter, by id.
std::vector<std::pair<int, std::string>> Roster(platform::Resources& resources) {
  std::vector<std::pair<int, std::string>> roster;
  for (const std::string& path : game::PlayerPortraits::TemplatePaths(resources)) {
    const platform::Template& t = resources.LoadTemplate(path);
    // Templates without a PlayerControl are passed over. The component is read from the template's
    // prototype, so no fighter has to be spawned.
    if (const auto* pc = t.root.prototype->GetComponent<game::PlayerControl>())
      roster.emplace_back(pc->_id, pc->_portrait);
  }
  // Pairs compare by id first and by sprite name on equal ids, so the order does not depend on how
  // the paths were listed.
  std::sort(roster.begin(), roster.end());
  return roster;
}

// The sprite's cell, top row first as PNG files have it.
void CopyCell(const platform::SpriteInfo& sprite, int column, int columns, std::vector<uint8_t>& out) {
  const std::vector<uint8_t>& atlas = SpriteAtlas::Get().pixels();
  // uv.min is a fraction of the atlas; times its size in pixels it gives the cell's first column.
  const int cx = static_cast<int>(sprite.uv.min.x * SpriteAtlas::kSize);
  const int cy = static_cast<int>(sprite.uv.min.y * SpriteAtlas::kSize);
  const int n = SpriteAtlas::kCell;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The atlas has its bottom row first, so the rows are read in reverse: y = 0 takes row cy +
      // n - 1, the cell's top. Each pixel is four bytes.
      const size_t from = (static_cast<size_t>(cy + n - 1 - y) * SpriteAtlas::kSize + static_cast<size_t>(cx + x)) * 4;
      // A sheet row is n * columns pixels long. With 3 columns, pixel x of row 2 in column 1 sits
      // at 2 * 3n + n + x.
      const size_t to = (static_cast<size_t>(y) * n * columns + static_cast<size_t>(column * n + x)) * 4;
      // Over the menu's ink, as the portraits are seen in the game.
      const float a = static_cast<float>(atlas[from + 3]) / 255.0f;
      for (size_t c = 0; c < 3; ++c) {
        // Alpha 255 keeps the atlas colour, 0 leaves plain ink, and values between mix the two in
        // proportion.
        const float mixed = static_cast<float>(atlas[from + c]) * a + static_cast<float>(kInk[c]) * (1.0f - a);
        out[to + c] = static_cast<uint8_t>(std::lround(mixed));
      }
      // The ink is already mixed in, so the result is written fully opaque.
      out[to + 3] = 255;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for wrong arguments, a missing sprite or an asset error, 1 when the PNG cannot
  // be written, 0 on success.
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--assets")) {
    std::cerr << "usage: roster-sheet FILE [--assets DIR]\n";
    return 2;
  }
  platform::EngineOptions options;
  if (argc == 4) options.assetsDir = argv[3];
  try {
    platform::EngineHost engine(options);
    game::SetUpGame(engine);
    const auto roster = Roster(engine.resources());
    const int columns = static_cast<int>(roster.size());
    // One square cell for each fighter, four bytes a pixel. The cast comes first so that the
    // product is computed in size_t rather than int.
    std::vector<uint8_t> sheet(static_cast<size_t>(SpriteAtlas::kCell) * SpriteAtlas::kCell * columns * 4, 0);
    for (int i = 0; i < columns; ++i) {
      const platform::SpriteInfo* sprite = SpriteAtlas::Get().Find(roster[static_cast<size_t>(i)].second);
      // A missing sprite ends the run before anything is written, so no sheet with a blank cell is
      // produced.
      if (!sprite) {
        std::cerr << "roster-sheet: no sprite \"" << roster[static_cast<size_t>(i)].second << "\"\n";
        return 2;
      }
      CopyCell(*sprite, i, columns, sheet);
    }
    if (!platform::Screenshot::WritePng(argv[1], SpriteAtlas::kCell * columns, SpriteAtlas::kCell, sheet)) {
      std::cerr << "roster-sheet: cannot write " << argv[1] << "\n";
      return 1;
    }
  } catch (const platform::AssetError& e) {
    std::cerr << "roster-sheet: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
