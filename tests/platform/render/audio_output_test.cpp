// The sound device: opened, it takes the mixer's clock; without one, one log line and the
// mixer keeps going on the frame clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/render/audio_output.h"

using namespace sp;
using namespace sp::render;

namespace {
// Sets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};
}  // namespace

TEST(AudioOutput, TheDummyDeviceDrivesTheMixerUntilClosed) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  auto mixer = std::make_shared<Mixer>();
  AudioOutput out;
  LogCapture log(LogLevel::Info);
  ASSERT_TRUE(out.open(mixer));
  EXPECT_TRUE(out.isOpen());
  EXPECT_TRUE(mixer->deviceDriven());
  EXPECT_GT(out.sampleRate(), 0);
  EXPECT_EQ(out.driverName(), "dummy");
  out.close();
  EXPECT_FALSE(out.isOpen());
  EXPECT_FALSE(mixer->deviceDriven());
  // And again: the device can be opened after a close.
  EXPECT_TRUE(out.open(mixer));
}

TEST(AudioOutput, NoDeviceLogsOneLineAndStaysSilent) {
  EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
  auto mixer = std::make_shared<Mixer>();
  AudioOutput out;
  LogCapture log(LogLevel::Debug);
  EXPECT_FALSE(out.open(mixer));
  EXPECT_FALSE(out.isOpen());
  EXPECT_FALSE(mixer->deviceDriven());
  EXPECT_EQ(log.count("sound stays silent"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(out.open(nullptr));
}
