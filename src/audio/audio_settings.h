#pragma once
// The player's sound settings, kept in the preferences under keys of their own: music and
// effects volume (0 to 1, default 1) and mute. The sound managers scale their sources by them.
namespace audio_settings {

inline constexpr const char* kMusicVolume = "Settings.MusicVolume";      // float
inline constexpr const char* kEffectsVolume = "Settings.EffectsVolume";  // float
inline constexpr const char* kMute = "Settings.Mute";                    // int, 1 = muted

float musicVolume();
float effectsVolume();
bool muted();
// What a music or an effects source plays at, mute included.
float musicFactor();
float effectsFactor();

// Stored and saved at once, then every live sound manager applies them.
void setMusicVolume(float v);
void setEffectsVolume(float v);
void setMuted(bool on);
void applyToSoundManagers();

}  // namespace audio_settings
