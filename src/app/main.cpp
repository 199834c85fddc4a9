/*
 * Parses the command line and runs one game session, whose result becomes the process's exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sl::CommandLine::Result parsed = sl::CommandLine::parse(args, std::cout, std::cerr);
  // Without options there is nothing to run, and the parser's own exit code stands.
  if (!parsed.options) return parsed.exitCode;
  return sl::GameSession::run(*parsed.options, std::cout, std::cerr);
}
