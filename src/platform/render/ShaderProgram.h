#pragma once
// A linked GL program and its uniforms by name. Needs a current GL context.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace platform {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
  ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  void Set(const char* uniform, float v);
  void Set(const char* uniform, int v);
  void Set(const char* uniform, const Vec2& v);
  void Set(const char* uniform, const Vec3& v);
  void Set(const char* uniform, const Vec4& v);
  void Set(const char* uniform, const glm::mat3& m);
  void Set(const char* uniform, const Mat4& m);
  // `count` matrices into an array uniform, from its first element.
  void Set(const char* uniform, const Mat4* m, int count);
  void Set(const char* uniform, const glm::mat3* m, int count);

 private:
  int Location(const char* uniform);
  unsigned int program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace platform
