#pragma once
// Clips made from code, so the game has sound without any art files. Every clip is mono at
// kClipSampleRate and repeats exactly for the same arguments.
#include <cstdint>
#include <string>
#include <vector>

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
// Notes one after another, each plucked and ringing into the next (a fanfare, a falling
// fail tune); `semitones` from A4.
ClipRef jingle(const std::string& name, const std::vector<int>& semitones,
               float noteSeconds = 0.14f);
// A sweep of band-passed noise and a gliding tone: a whoosh (rising) or a power-down (falling);
// `grit` in [0, 1] is how much of it is noise.
ClipRef sweep(const std::string& name, float fromHz, float toHz, float seconds, float grit = 0.5f);
// A voice-like line: `text` spoken as syllables by a buzzing source through vowel formants, with
// hisses and stops for the consonants, the pitch falling from `pitchHz` over the line.
ClipRef voice(const std::string& name, const std::string& text, float pitchHz = 130.f);

}  // namespace sp::clips
