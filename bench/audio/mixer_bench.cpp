// How long the output thread spends mixing one device buffer (512 stereo frames at 48 kHz,
// about 10.7 ms of sound) with a given number of sounding voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/procedural_clips.h"

static void BM_MixDeviceBuffer(benchmark::State& state) {
  sp::Mixer mixer;
  auto music = sp::clips::musicLoop("music");
  auto boom = sp::clips::explosion("boom", 10.f);
  for (int i = 0; i < state.range(0); ++i) {
    auto id = mixer.addSource();
    mixer.update(id, [&](sp::SourceState& s) {
      s.clip = music;
      s.loop = true;
      s.playing = true;
      s.oneShots.push_back({boom, 0.5f, 0.0});
    });
  }
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    mixer.mix(out.data(), 512, 48000);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32);

BENCHMARK_MAIN();
