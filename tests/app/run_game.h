#pragma once
// Runs the real steel-patrol executable and collects its exit status and output.
#include <string>
#include <vector>

namespace sptest {

struct GameRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

GameRun runGame(const std::vector<std::string>& args);
std::string gameExecutable();

}  // namespace sptest
