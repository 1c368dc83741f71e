#pragma once
// An object's layer. It reads as the int it holds; giving it another one is counted, so that
// the physics layer looks at layers again only after one of them changed.
namespace platform {

class ObjectLayer {
 public:
  ObjectLayer() = default;
  ObjectLayer(int value) : value_(value) {}  // implicit: reads as an int
  ObjectLayer(const ObjectLayer& other) = default;
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  ObjectLayer& operator=(int value) {
    if (value != value_) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }
  operator int() const { return value_; }

  // Rises with every change of any object's layer.
  static unsigned long long changeCount() { return changes_; }

 private:
  int value_ = 0;
  static inline unsigned long long changes_ = 0;
};

}  // namespace platform
