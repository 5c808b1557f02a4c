// Every input the fuzzers broke a reader with (minimised, in tests/fuzz-regressions/<target>/),
// and every seed of the corpora, through the same checks, in every build.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz_checks.h"
#include "platform/io/files.h"

namespace fs = std::filesystem;

namespace {

void replayFolder(const fs::path& root, int& replayed) {
  for (const auto& targetDir : fs::directory_iterator(root)) {
    if (!targetDir.is_directory()) continue;
    const std::string target = targetDir.path().filename().string();
    auto check = spfuzz::checkNamed(target);
    ASSERT_TRUE(check) << "no fuzz target named " << target;
    for (const auto& input : fs::directory_iterator(targetDir.path())) {
      if (!input.is_regular_file()) continue;
      SCOPED_TRACE(input.path().string());
      auto bytes = sp::files::readBytes(input.path().string());
      ASSERT_TRUE(bytes);
      EXPECT_EQ(check(bytes->data(), bytes->size()), "");
      ++replayed;
    }
  }
}

TEST(FuzzRegressions, EveryKeptInputKeepsItsReadersProperty) {
  spfuzz::quietLogs();
  int replayed = 0;
  replayFolder(SP_FUZZ_REGRESSIONS, replayed);
  EXPECT_GT(replayed, 0);
}

TEST(FuzzRegressions, EverySeedKeepsItsReadersProperty) {
  spfuzz::quietLogs();
  int replayed = 0;
  replayFolder(SP_FUZZ_CORPORA, replayed);
  EXPECT_GT(replayed, 0);
}

}  // namespace
