/*
 * Stores and calls message handlers through one table keyed by component type and message name.
 */
#include "platform/core/Messages.h"

#include <map>
#include <utility>

#include "platform/core/Component.h"

namespace platform {
namespace {

std::map<std::pair<std::type_index, std::string>, MessageTable::Handler>& Table() {
  static std::map<std::pair<std::type_index, std::string>, MessageTable::Handler> table;
  return table;
}

}  // namespace

void MessageTable::Register(std::type_index type, const std::string& name, Handler handler) {
  // Registering the same pair again replaces the earlier handler.
  Table()[{type, name}] = std::move(handler);
}

bool MessageTable::Send(Component& target, const std::string& name, const MessageArg& arg) {
  // Here typeid gives the target's most derived type, so a handler registered for a base class is
  // not found.
  auto it = Table().find({std::type_index(typeid(target)), name});
  if (it == Table().end()) return false;
  it->second(target, arg);
  return true;
}

bool MessageTable::Answers(const Component& target, const std::string& name) {
  return Table().count({std::type_index(typeid(target)), name}) > 0;
}

}  // namespace platform
