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

// The game in the background, its output to `outputFile`; the pid, or -1.
int startGame(const std::vector<std::string>& args, const std::string& outputFile);
struct GameEnd {
  int status = -1;         // exit status, or 128 + the signal that ended it
  long peakKilobytes = 0;  // its largest resident size
};
GameEnd waitForGame(int pid);
// Waits for a file to appear (a sign of how far a run got); false after `seconds`.
bool waitForFile(const std::string& path, double seconds = 30.0);
std::string gameExecutable();

}  // namespace sptest
