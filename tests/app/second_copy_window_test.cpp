// A second copy started at a desktop on a folder in use: a window with the message, OK with
// the Return key (a real key event), exit 1, and every file of the folder as it was.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/io/files.h"
#include "platform/io/folder_lock.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[fs::relative(e.path(), folder).string()] =
          sp::files::readText(e.path().string()).value_or("?");
  return out;
}

TEST(SecondCopyWindow, ShowsTheMessageQuitsOnReturnAndWritesNothing) {
  sptest::TempDir dir;
  const std::string persist = dir.file("persist"), png = dir.file("msg.png"),
                    out = dir.file("out.txt");
  const std::string first = std::string(SP_EXECUTABLE) + " --headless --persistent-dir " + persist +
                            " --until-scene MainMenu --log-level error";
  ASSERT_EQ(std::system(first.c_str()), 0);
  const auto before = snapshot(persist);
  ASSERT_TRUE(before.count("GlobalDataFile.file"));
  sp::files::FolderLock held;
  std::string why;
  ASSERT_EQ(held.acquire(persist, why), sp::files::FolderLock::Result::Held) << why;

  // Every argument is ours; nothing from outside goes into the command.
  const std::string script = dir.file("second.sh");
  ASSERT_TRUE(sp::files::writeAtomic(
      script, std::string(SP_EXECUTABLE) + " --persistent-dir " + persist + " --screenshot " + png +
                  " >" + out + " 2>&1 &\np=$!\ni=0\nwhile [ ! -s " + png +
                  " ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
                  "xdotool search --sync --name 'Steel Patrol' windowfocus --sync key Return\n"
                  "wait $p\n"));
  const std::string cmd = std::string("LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy ") + SP_XVFB_RUN +
                          " -a -s '-screen 0 1280x720x24' sh " + script;
  const int rc = std::system(cmd.c_str());
  const std::string said = sp::files::readText(out).value_or("");
  ASSERT_TRUE(WIFEXITED(rc)) << cmd;
  EXPECT_EQ(WEXITSTATUS(rc), 1) << said;
  EXPECT_NE(said.find("the persistent folder " + persist + " is in use by another copy"),
            std::string::npos)
      << said;
  EXPECT_EQ(snapshot(persist), before);

  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(png.c_str(), &w, &h, &n, 4),
                                                     stbi_image_free);
  ASSERT_TRUE(px) << "no PNG at " << png;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 220);
  // Text drawn: some pixels far brighter than the background.
  int bright = 0;
  for (int i = 0; i < w * h; ++i) bright += px.get()[i * 4] > 200;
  EXPECT_GT(bright, 200);
}

}  // namespace
