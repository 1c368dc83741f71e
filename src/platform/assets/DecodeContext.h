#pragma once
// Where a decoder is inside a JSON document, for error messages, and the object references
// that can only be resolved once an object tree has been built.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetError.h"

namespace platform {

class Transform;
class Resources;

class DecodeContext {
 public:
  DecodeContext(std::string file, Resources* resources) : file_(std::move(file)), resources_(resources) {}

  const std::string& file() const { return file_; }
  Resources* resources() const { return resources_; }
  // "$.components[0].fields._attacks[2].damage"
  std::string Path() const;
  [[noreturn]] void Fail(const std::string& expected) const;

  void Push(const std::string& key) { path_.push_back(Part(".", key, "")); }
  void PushIndex(size_t i) { path_.push_back(Part("[", std::to_string(i), "]")); }
  void Pop() { path_.pop_back(); }
  void SetBasePath(std::string base) { base_ = std::move(base); }

  // Runs after the tree is built; `root` is the template's root. A fixup that cannot
  // resolve calls Fail with the path it was made at.
  using Fixup = std::function<void(Transform& root)>;
  void AddFixup(Fixup fixup) { fixups_.push_back(std::move(fixup)); }
  void RunFixups(Transform& root);

 private:
  static std::string Part(const char* open, const std::string& text, const char* close) {
    std::string part;
    part.reserve(text.size() + 2);
    part.append(open).append(text).append(close);
    return part;
  }
  std::string file_;
  Resources* resources_;
  std::string base_ = "$";
  std::vector<std::string> path_;
  std::vector<Fixup> fixups_;
};

// Pushes a key for the life of a scope.
class PathScope {
 public:
  PathScope(DecodeContext& ctx, std::string key) : ctx_(ctx) { ctx_.Push(std::move(key)); }
  PathScope(DecodeContext& ctx, size_t index) : ctx_(ctx) { ctx_.PushIndex(index); }
  ~PathScope() { ctx_.Pop(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  DecodeContext& ctx_;
};

}  // namespace platform
