/*
 * Turns a pair of GLSL sources into a linked GL program on demand. Construction only stores the
 * strings; use() calls build() when there is no program yet or the GL context's generation has
 * changed, then binds the result. Uniform locations are looked up once per name and cached until
 * the next build, so use() has to come before uniform().
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/render/GpuContext.h"

namespace sl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports counts the terminating zero, which the loop below trims along with
  // trailing newlines.
  std::string log(static_cast<std::size_t>(std::max(length, 0)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint compile(const std::string& program, GLenum stage, const std::string& body) {
  const std::string source = ShaderProgram::prelude() + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader \"" + program + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             "): " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

// A name from an earlier context may belong to another object in the current one, so it is deleted
// only when the generations match.
ShaderProgram::~ShaderProgram() {
  if (program_ && generation_ == GpuContext::generation()) glDeleteProgram(program_);
}

std::string ShaderProgram::prelude() {
  if (GpuContext::gles())
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

void ShaderProgram::build() {
  GLuint vertex = compile(name_, GL_VERTEX_SHADER, vertexSource_);
  GLuint fragment = 0;
  try {
    fragment = compile(name_, GL_FRAGMENT_SHADER, fragmentSource_);
  } catch (...) {
    // The vertex shader is still a bare GL name here, so it must be freed by hand before the error
    // goes on.
    glDeleteShader(vertex);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion, and go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(program, true);
    glDeleteProgram(program);
    throw std::runtime_error("shader \"" + name_ + "\" (link): " + log);
  }
  // Members change only after a successful link, so a failed build leaves use() to try again next
  // time.
  program_ = program;
  generation_ = GpuContext::generation();
  uniforms_.clear();
}

void ShaderProgram::use() {
  if (!program_ || generation_ != GpuContext::generation()) build();
  glUseProgram(program_);
}

int ShaderProgram::uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int location = glGetUniformLocation(program_, name.c_str());
  // A location of -1 is cached too, so absent uniforms cost no further GL query.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace sl
