#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace sl {

// A vertex + fragment program written once in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00; the version line (and ES precision defaults) are prepended for the context.
class ShaderProgram {
public:
  ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links on first use in the current context. Throws std::runtime_error with the
  // program's name and the driver's info log.
  void use();
  // -1 when the program has no such active uniform. Valid after use().
  int uniform(const std::string& name);

  const std::string& name() const { return name_; }
  // "#version 330 core" or "#version 300 es" plus precision defaults.
  static std::string prelude();

private:
  void build();

  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
  unsigned program_ = 0;
  std::uint32_t generation_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace sl
