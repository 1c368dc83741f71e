/*
 * Turns free text and numbers into names made of letters, digits and underscores, as test names
 * need.
 */
#include "support/CaseName.h"

#include <cctype>
#include <cstdio>

namespace testsupport {

std::string Identifier(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  // Text without a letter or digit still gets a name, as GoogleTest rejects empty ones.
  return name.empty() ? "Unnamed" : name;
}

std::string Decimal(float value) {
  char text[32];
  // Large and tiny values come out in exponent form: 1e-05 becomes "1eMinus05".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  std::string name;
  for (const char* p = text; *p; ++p) {
    if (*p == '-') {
      name += "Minus";
    } else if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += *p;
    } else {
      name += '_';
    }
  }
  return name;
}

}  // namespace testsupport
