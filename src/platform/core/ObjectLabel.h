#pragma once
// An object's name or tag. It reads as the string it holds; giving it a new one tells its
// object, so that the scene's searches by name and tag look only at the objects that carry it.
#include <string>

namespace platform {

class GameObject;

class ObjectLabel : public std::string {
 public:
  ObjectLabel(GameObject* owner, std::string value) : std::string(std::move(value)), owner_(owner) {}
  // A copy is a string of its own: only the object's own label speaks for the object.
  ObjectLabel(const ObjectLabel& other) : std::string(other), owner_(nullptr) {}
  ObjectLabel& operator=(const ObjectLabel& other) { return Set(other); }
  ObjectLabel& operator=(const std::string& value) { return Set(value); }
  ObjectLabel& operator=(std::string&& value) { return Set(std::move(value)); }
  ObjectLabel& operator=(const char* value) { return Set(value); }

 private:
  // Changes in place would go unnoticed: a label is only ever replaced whole.
  using std::string::append;
  using std::string::assign;
  using std::string::clear;
  using std::string::erase;
  using std::string::insert;
  using std::string::operator+=;
  using std::string::pop_back;
  using std::string::push_back;
  using std::string::replace;
  using std::string::resize;
  using std::string::swap;

  ObjectLabel& Set(std::string value);
  GameObject* owner_;
};

}  // namespace platform
