#pragma once
// A push button: a press released over it calls its click handlers, in the order they were
// added, then the designer's calls (a message sent to an object of the template).
//
// Template fields: "interactable", "calls" ([{"target": child path, "message": name, "arg": int}];
// "arg" is optional and reaches handlers that take an int, such as a step of +1 or -1).
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/ui/Selectable.h"

namespace platform {

struct ButtonCall {
  GameObject* target = nullptr;
  std::string message;
  int arg = 0;
  static void DescribeFields(Fields<ButtonCall>& f);
};

class Button : public Selectable {
 public:
  static void DescribeFields(Fields<Button>& f);

  std::vector<std::function<void()>> onClick;
  std::vector<ButtonCall> calls;

  void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
  void RemoveAllListeners() { onClick.clear(); }
  int clickCount() const { return clicks_; }

  void OnPointerUp(const PointerEvent& e, bool over) override;

 private:
  int clicks_ = 0;
};

}  // namespace platform
