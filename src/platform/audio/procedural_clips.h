#pragma once
// Clips made from code, so the game has sound without any art files. Every clip is mono at
// kClipSampleRate and repeats exactly for the same arguments.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sp::clips {

inline constexpr int kClipSampleRate = 22050;

// A short bright tick (a button press).
ClipRef click(const std::string& name, float pitchHz = 2400.f);
// A police siren: a tone sweeping up and down; `seconds` is one whole sweep cycle or more.
ClipRef siren(const std::string& name, float seconds = 2.f, float lowHz = 650.f,
              float highHz = 1350.f);
// An engine's hum at a fixed speed, seamless when looped.
ClipRef engine(const std::string& name, float baseHz = 55.f, float seconds = 1.f);
// A noise burst with a low rumble that dies away.
ClipRef explosion(const std::string& name, float seconds = 1.5f, std::uint32_t seed = 7);
// A simple chord-and-bass loop, seamless when looped; `root` picks the key (semitones from A).
ClipRef musicLoop(const std::string& name, int root = 0, float bpm = 112.f, int bars = 4);
// A rising or falling two-tone chime (pickups, level complete, voice-line stand-ins).
ClipRef chime(const std::string& name, float fromHz, float toHz, float seconds = 0.4f);

}  // namespace sp::clips
