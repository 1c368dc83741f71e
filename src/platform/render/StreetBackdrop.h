#pragma once
// The street arena behind the fight: road with lane marks, kerbs and pavements, building fronts
// with lit windows, a skyline, lamp posts and props, and the scene's light, fog and sky, all
// read from a layout file (default "render/street.json" in assets/). The file is checked when
// a template with it loads, and read when the component wakes; a bad file throws an
// AssetError naming it.
//
// Template fields: "layout" (file inside assets/).
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/render/StreetBuilder.h"

namespace platform {

class StreetBackdrop : public Component {
 public:
  static void DescribeFields(Fields<StreetBackdrop>& f);
  void ValidateFields(DecodeContext& ctx) const;

  std::string layout = "render/street.json";

  // Reads the layout now (Awake does it too). Throws AssetError on a bad file.
  void Load();
  const StreetLayout& street() const { return street_; }
  const std::vector<BackdropPiece>& pieces() const { return *pieces_; }
  // The pieces of the latest load; a renderer keeps a weak reference to know when to bake again.
  std::shared_ptr<const std::vector<BackdropPiece>> sharedPieces() const { return pieces_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  StreetLayout street_;
  std::shared_ptr<const std::vector<BackdropPiece>> pieces_ = std::make_shared<std::vector<BackdropPiece>>();
};

}  // namespace platform
