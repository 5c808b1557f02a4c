#include "platform/audio/procedural_clips.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string_view>
#include <vector>

namespace sp::clips {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

std::vector<float> buffer(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(std::max(1.0, seconds * kClipSampleRate)));
}

// Short fades at both ends keep one-shots from popping.
void fadeEdges(std::vector<float>& s, double seconds = 0.004) {
  std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * kClipSampleRate));
  for (std::size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// Clips never change once made, so one copy per set of arguments serves the whole process
// (every scene build and every engine of a test run). Their samples are made on first use
// (see AudioClip): a run that plays nothing synthesises nothing.
template <class F>
ClipRef cached(const std::string& key, const std::string& name, double seconds, F fill) {
  static std::mutex mutex;
  static std::map<std::string, ClipRef> clips;
  std::lock_guard lock(mutex);
  auto it = clips.find(key);
  if (it != clips.end()) return it->second;
  std::size_t count = buffer(seconds).size();
  return clips[key] = std::make_shared<AudioClip>(name, kClipSampleRate, count, [seconds, fill] {
           auto s = buffer(seconds);
           fill(s);
           return s;
         });
}

std::string keyOf(const char* kind, const std::string& name, std::initializer_list<double> args) {
  std::string k = std::string(kind) + "|" + name;
  for (double a : args) k += "|" + std::to_string(a);
  return k;
}

// A small deterministic noise source (xorshift), independent of the game's random source.
struct Noise {
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

double noteHz(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A two-pole resonator (band-pass) at `hz` with bandwidth `bw`, for the voice's formants and
// the sweep's noise band.
struct Resonator {
  double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
  void tune(double hz, double bw) {
    double r = std::exp(-std::numbers::pi * bw / kClipSampleRate);
    a1 = 2.0 * r * std::cos(kTau * hz / kClipSampleRate);
    a2 = -r * r;
    gain = 1.0 - r;
  }
  double step(double x) {
    double y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Normalises a made clip to a peak of `peak` (the filters' gains differ by the tuning).
void normalise(std::vector<float>& s, float peak) {
  float m = 0.f;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m > 1e-6f)
    for (float& v : s) v *= peak / m;
}

// First and second formants of the vowels, in Hz.
struct Vowel {
  char letter;
  double f1, f2;
};
constexpr Vowel kVowels[] = {{'a', 750, 1200}, {'e', 500, 1850}, {'i', 300, 2250},
                             {'o', 500, 850},  {'u', 350, 700},  {'y', 300, 2000}};

const Vowel* vowelOf(char c) {
  for (const Vowel& v : kVowels)
    if (v.letter == c) return &v;
  return nullptr;
}
}  // namespace

ClipRef click(const std::string& name, float pitchHz) {
  return cached(keyOf("click", name, {pitchHz}), name, 0.035, [=](std::vector<float>& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) / kClipSampleRate;
      s[i] = static_cast<float>(0.6 * std::sin(kTau * pitchHz * t) * std::exp(-t * 140.0));
    }
    fadeEdges(s, 0.001);
  });
}

ClipRef siren(const std::string& name, float seconds, float lowHz, float highHz) {
  return cached(keyOf("siren", name, {seconds, lowHz, highHz}), name, seconds,
                [=](std::vector<float>& s) {
                  double phase = 0.0;
                  for (std::size_t i = 0; i < s.size(); ++i) {
                    double t = static_cast<double>(i) / kClipSampleRate;
                    // One sweep up and down per cycle; the phase is integrated so the pitch glides.
                    double sweep = 0.5 - 0.5 * std::cos(kTau * t / seconds);
                    double hz = lowHz + (highHz - lowHz) * sweep;
                    phase += kTau * hz / kClipSampleRate;
                    s[i] = static_cast<float>(0.45 * std::sin(phase) + 0.1 * std::sin(2.0 * phase));
                  }
                  fadeEdges(s);
                });
}

ClipRef engine(const std::string& name, float baseHz, float seconds) {
  // Whole throb cycles (four periods each) only, so the loop joins without a click.
  double periods = 4.0 * std::max(1.0, std::round(static_cast<double>(baseHz) * seconds / 4.0));
  double len = periods / baseHz;
  return cached(keyOf("engine", name, {baseHz, seconds}), name, len, [=](std::vector<float>& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) / kClipSampleRate;
      double p = std::fmod(t * baseHz, 1.0);
      double saw = 2.0 * p - 1.0;
      double body = 0.35 * saw + 0.25 * std::sin(kTau * baseHz * 2.0 * t) +
                    0.15 * std::sin(kTau * baseHz * 3.0 * t);
      double throb = 0.8 + 0.2 * std::sin(kTau * baseHz / 4.0 * t);
      s[i] = static_cast<float>(body * throb);
    }
  });
}

ClipRef explosion(const std::string& name, float seconds, std::uint32_t seed) {
  return cached(keyOf("explosion", name, {seconds, static_cast<double>(seed)}), name, seconds,
                [=](std::vector<float>& s) {
                  Noise noise{seed ? seed : 1u};
                  float low = 0.f;
                  for (std::size_t i = 0; i < s.size(); ++i) {
                    double t = static_cast<double>(i) / kClipSampleRate;
                    float n = noise.next();
                    low += 0.08f * (n - low);  // one-pole low-pass: the rumble
                    double env = std::exp(-t * 3.5 / seconds * 1.5);
                    double crack = t < 0.05 ? 1.0 - t / 0.05 : 0.0;
                    s[i] = static_cast<float>(env * (0.9 * low * 3.0 + 0.25 * n) + 0.3 * crack * n);
                    s[i] = std::clamp(s[i], -1.f, 1.f);
                  }
                  fadeEdges(s);
                });
}

ClipRef musicLoop(const std::string& name, int root, float bpm, int bars) {
  const std::string key =
      keyOf("musicLoop", name, {static_cast<double>(root), bpm, static_cast<double>(bars)});
  bars = std::max(1, bars);
  double beat = 60.0 / std::max(30.f, bpm);
  double len = beat * 4.0 * bars;
  return cached(key, name, len, [=](std::vector<float>& s) {
    // i - VI - III - VII in a minor key, one chord per bar.
    static constexpr int kChords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    for (std::size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) / kClipSampleRate;
      int bar = static_cast<int>(t / (beat * 4.0)) % bars;
      const int* chord = kChords[bar % 4];
      double inBeat = std::fmod(t, beat);
      int beatNo = static_cast<int>(t / beat) % 4;
      double v = 0.0;
      // Pad: the chord, softly.
      for (int k = 0; k < 3; ++k) v += 0.07 * std::sin(kTau * noteHz(root + chord[k] - 12) * t);
      // Arpeggio: one chord tone per half beat, plucked.
      double half = beat / 2.0;
      int step = static_cast<int>(t / half);
      double inHalf = std::fmod(t, half);
      v += 0.12 * std::sin(kTau * noteHz(root + chord[step % 3]) * t) * std::exp(-inHalf * 9.0);
      // Bass on every beat, a kick on beats 1 and 3.
      v += 0.18 * std::sin(kTau * noteHz(root + chord[0] - 24) * t) * std::exp(-inBeat * 4.0);
      if (beatNo % 2 == 0)
        v += 0.3 * std::sin(kTau * (60.0 + 80.0 * std::exp(-inBeat * 30.0)) * inBeat) *
             std::exp(-inBeat * 18.0);
      s[i] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
  });
}

ClipRef chime(const std::string& name, float fromHz, float toHz, float seconds) {
  return cached(
      keyOf("chime", name, {fromHz, toHz, seconds}), name, seconds, [=](std::vector<float>& s) {
        std::size_t half = s.size() / 2;
        for (std::size_t i = 0; i < s.size(); ++i) {
          double t = static_cast<double>(i) / kClipSampleRate;
          double local = i < half ? t : t - static_cast<double>(half) / kClipSampleRate;
          double hz = i < half ? fromHz : toHz;
          s[i] = static_cast<float>(0.4 * std::sin(kTau * hz * t) * std::exp(-local * 6.0));
        }
        fadeEdges(s);
      });
}

ClipRef jingle(const std::string& name, const std::vector<int>& semitones, float noteSeconds) {
  std::string key = "jingle|" + name + "|" + std::to_string(noteSeconds);
  for (int n : semitones) key += "|" + std::to_string(n);
  // The last note rings three times as long.
  double len = noteSeconds * (static_cast<double>(semitones.size()) + 2.0);
  return cached(key, name, len, [=](std::vector<float>& s) {
    for (std::size_t k = 0; k < semitones.size(); ++k) {
      double hz = noteHz(semitones[k]);
      auto from = static_cast<std::size_t>(k * noteSeconds * kClipSampleRate);
      for (std::size_t i = from; i < s.size(); ++i) {
        double t = static_cast<double>(i - from) / kClipSampleRate;
        double env = std::exp(-t * (k + 1 == semitones.size() ? 3.0 : 9.0));
        if (env < 1e-3) break;
        // A bright brass-like tone: the fundamental and two harmonics.
        double v = std::sin(kTau * hz * t) + 0.5 * std::sin(2.0 * kTau * hz * t) +
                   0.25 * std::sin(3.0 * kTau * hz * t);
        s[i] += static_cast<float>(0.25 * v * env * std::min(1.0, t * 200.0));
      }
    }
    normalise(s, 0.6f);
    fadeEdges(s);
  });
}

ClipRef sweep(const std::string& name, float fromHz, float toHz, float seconds, float grit) {
  return cached(keyOf("sweep", name, {fromHz, toHz, seconds, grit}), name, seconds,
                [=](std::vector<float>& s) {
                  Noise noise{0x9e3779b9u};
                  Resonator band;
                  double phase = 0.0;
                  double g = std::clamp(static_cast<double>(grit), 0.0, 1.0);
                  for (std::size_t i = 0; i < s.size(); ++i) {
                    double u = static_cast<double>(i) / static_cast<double>(s.size());
                    double hz = fromHz * std::pow(static_cast<double>(toHz) / fromHz, u);
                    band.tune(hz, hz * 0.3);
                    phase += kTau * hz / kClipSampleRate;
                    double env = std::sin(std::numbers::pi * std::min(1.0, u * 1.3));
                    double v = g * band.step(noise.next()) * 8.0 + (1.0 - g) * std::sin(phase);
                    s[i] = static_cast<float>(env * v);
                  }
                  normalise(s, 0.55f);
                  fadeEdges(s);
                });
}

ClipRef voice(const std::string& name, const std::string& text, float pitchHz) {
  // Each letter takes a slot: vowels 0.11 s, consonants 0.05 s, a space 0.08 s of silence.
  double len = 0.1;
  for (char c : text)
    len += c == ' ' ? 0.08 : (vowelOf(static_cast<char>(std::tolower(c))) ? 0.11 : 0.05);
  return cached(
      keyOf("voice", name + "|" + text, {pitchHz}), name, len, [=](std::vector<float>& s) {
        Noise noise{0x1234567u};
        Resonator f1, f2, hiss;
        hiss.tune(4500.0, 2500.0);
        double phase = 0.0, at = 0.0;
        double cur1 = 500, cur2 = 1500;  // formants glide from letter to letter
        for (char raw : text) {
          char c = static_cast<char>(std::tolower(raw));
          const Vowel* v = vowelOf(c);
          double slot = c == ' ' ? 0.08 : (v ? 0.11 : 0.05);
          auto from = static_cast<std::size_t>(at * kClipSampleRate);
          auto to = std::min(s.size(), static_cast<std::size_t>((at + slot) * kClipSampleRate));
          bool voiced = v || std::string_view("lmnrwvzbdgj").find(c) != std::string_view::npos;
          bool hissy = std::string_view("sfzhxc").find(c) != std::string_view::npos;
          bool stop = std::string_view("ptkbdgq").find(c) != std::string_view::npos;
          double t1 = v ? v->f1 : (c == 'm' || c == 'n' ? 280 : 400);
          double t2 = v ? v->f2 : (c == 'm' || c == 'n' ? 1300 : 1600);
          for (std::size_t i = from; i < to; ++i) {
            double local = static_cast<double>(i - from) / kClipSampleRate;
            double u = static_cast<double>(i) / static_cast<double>(s.size());
            cur1 += (t1 - cur1) * 0.002;
            cur2 += (t2 - cur2) * 0.002;
            f1.tune(cur1, 90.0);
            f2.tune(cur2, 120.0);
            // The pitch falls over the line with a small wobble, as a spoken phrase does.
            double hz = pitchHz * (1.15 - 0.3 * u) * (1.0 + 0.02 * std::sin(kTau * 5.0 * local));
            phase += hz / kClipSampleRate;
            if (phase >= 1.0) phase -= 1.0;
            double buzz = voiced ? (2.0 * phase - 1.0) : 0.0;
            double air = hissy ? hiss.step(noise.next()) * 6.0 : 0.0;
            if (stop && local < 0.012) air += noise.next() * 0.8;
            double env = c == ' ' ? 0.0 : std::min(1.0, std::min(local, slot - local) / 0.015);
            double out = (f1.step(buzz) * 1.0 + f2.step(buzz) * 0.6) * 4.0 + air;
            s[i] = static_cast<float>(env * out);
          }
          at += slot;
        }
        normalise(s, 0.6f);
        fadeEdges(s);
      });
}

}  // namespace sp::clips
