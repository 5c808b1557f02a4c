/*
 * Starts the game as a child process, either running it to its end with the output captured
 * through a pipe, or leaving it in the background with the output in a file. Both ways prepare
 * file actions and hand them to one spawning helper, which destroys them. A background pid must
 * later be passed to waitForGame, which reaps the child; in between, a test can wait for a file
 * and send signals.
 */
#include "run_game.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;

namespace sptest {

std::string gameExecutable() {
  return SP_GAME_EXECUTABLE;
}

namespace {
// Starts the executable with `args` and the given file actions (destroyed here).
int spawnGame(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions,
              pid_t& pid) {
  std::vector<std::string> all{gameExecutable()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, so it must be completely filled first and stay
  // untouched until the spawn returns.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}
}  // namespace

GameRun runGame(const std::vector<std::string>& args) {
  GameRun run;
  int pipefd[2];
  if (pipe(pipefd) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  pid_t pid;
  int rc = spawnGame(args, actions, pid);
  // The parent's copy of the write end must go, or the read loop would never see the end of the
  // output.
  close(pipefd[1]);
  if (rc != 0) {
    close(pipefd[0]);
    return run;
  }
  std::array<char, 4096> buf;
  ssize_t n;
  // Read to the end before waiting: a child blocked on a full pipe would never exit.
  while ((n = read(pipefd[0], buf.data(), buf.size())) > 0)
    run.output.append(buf.data(), static_cast<std::size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

int startGame(const std::vector<std::string>& args, const std::string& outputFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must follow the open, so that stderr joins the file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid;
  int rc = spawnGame(args, actions, pid);
  return rc == 0 ? pid : -1;
}

GameEnd waitForGame(int pid) {
  GameEnd end;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return end;
  // SIGTERM is 15, so a run it kills gives 143.
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  end.peakKilobytes = usage.ru_maxrss;
  return end;
}

bool waitForFile(const std::string& path, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  struct stat st {};
  while (::stat(path.c_str(), &st) != 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace sptest
