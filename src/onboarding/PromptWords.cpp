/*
 * Turns the control names in a designer's text into the words of one input device and finds names
 * that do not exist. Expand and UnknownToken share one token table, so what the check accepts is
 * what gets replaced. DeviceOfSource picks the device whose words a caller should use.
 */
#include "onboarding/PromptWords.h"

#include <array>
#include <utility>

#include "platform/assets/Fields.h"
#include "platform/input/GamepadFeed.h"
#include "platform/ui/TouchButton.h"

namespace game {

namespace {

using Token = std::pair<const char*, std::string PromptWords::*>;
// A new token needs its entry here, a member in PromptWords and a line in DescribeFields.
constexpr std::array<Token, 6> kTokens{{{"{Defend}", &PromptWords::Defend},
                                        {"{Punch}", &PromptWords::Punch},
                                        {"{Kick}", &PromptWords::Kick},
                                        {"{Jump}", &PromptWords::Jump},
                                        {"{Grab}", &PromptWords::Grab},
                                        {"{Continue}", &PromptWords::Continue}}};

}  // namespace

void PromptWords::DescribeFields(platform::Fields<PromptWords>& f) {
  f.Required("Defend", &PromptWords::Defend)
      .Required("Punch", &PromptWords::Punch)
      .Required("Kick", &PromptWords::Kick)
      .Required("Jump", &PromptWords::Jump)
      .Required("Grab", &PromptWords::Grab)
      .Required("Continue", &PromptWords::Continue);
}

std::string PromptWords::Expand(const std::string& text) const {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const auto& [token, words] : kTokens) {
      // compare clips at the end of the text, so a short tail simply does not match. In "{Punch}
      // twice" the 7 characters at 0 match and i moves to 7. Inserted words go to out and are not
      // searched for tokens.
      if (text.compare(i, std::char_traits<char>::length(token), token) != 0) continue;
      out += this->*words;
      i += std::char_traits<char>::length(token);
      replaced = true;
      break;
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string PromptWords::UnknownToken(const std::string& text) {
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    // A brace that is never closed counts as unknown, and the rest of the text is returned as the
    // token.
    if (close == std::string::npos) return text.substr(open);
    const std::string token = text.substr(open, close - open + 1);
    bool known = false;
    for (const auto& entry : kTokens) known = known || token == entry.first;
    if (!known) return token;
  }
  return "";
}

PromptDevice DeviceOfSource(const std::string& source) {
  if (source == platform::GamepadFeed::kSource) return PromptDevice::Gamepad;
  if (source == platform::TouchButton::kSource) return PromptDevice::Touch;
  return PromptDevice::Keyboard;
}

}  // namespace game
