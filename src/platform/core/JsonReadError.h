#pragma once
// Text that JsonReader refused: where it went wrong (line and column from 1) and why.
#include <stdexcept>
#include <string>

namespace platform {

class JsonReadError : public std::runtime_error {
 public:
  JsonReadError(std::string file, int line, int column, std::string problem)
      : std::runtime_error(file + ": at line " + std::to_string(line) + ", column " + std::to_string(column) +
                           ": expected valid JSON (" + problem + ")"),
        file(std::move(file)),
        line(line),
        column(column),
        problem(std::move(problem)) {}

  // "line 3, column 14"
  std::string where() const { return "line " + std::to_string(line) + ", column " + std::to_string(column); }

  std::string file;
  int line;
  int column;
  std::string problem;
};

}  // namespace platform
