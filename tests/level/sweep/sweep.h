#pragma once
// The screen sweep: what a player can press on a screen, what a press changed, and what the
// screen's layout gets wrong. Used on the real level and on planted screens that must fail.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui_rect.h"

namespace sweep {

// A widget a player could press now: visible, interactable, reached by a tap at its centre.
struct Widget {
  std::string path;
  std::string kind;  // "tap", "hold" (held buttons), "drag" (sticks, aim pads)
};
std::vector<Widget> liveWidgets(sp::Engine& engine);

// What a player sees or the dump records, as key -> value.
using Signature = std::map<std::string, std::string>;
Signature observe(sp::Engine& engine);
// Game keys a caller adds to every observation (the form, the screen, the character's moves).
inline std::function<void(sp::Engine&, Signature&)> extraObservations;
// Keys whose values differ (or that one side lacks), less those in `ignore`.
std::set<std::string> changed(const Signature& before, const Signature& after,
                              const std::set<std::string>& ignore = {});

// Presses the widget as a finger would, through the input's pointer: a tap; a hold of 0.6 s;
// a drag of 70 px up held 0.6 s. Observed 0.3 s, 0.6 s and 1.5 s after the press (a short
// move, a melee swing, is over by 0.6 s; a car's start or a landing shows only later).
std::vector<Signature> pressAndObserve(sp::Engine& engine, const Widget& w);
// The same time passing with no press (the control run).
std::vector<Signature> waitAndObserve(sp::Engine& engine);
// Everything any sample changed.
std::set<std::string> changed(const Signature& before, const std::vector<Signature>& samples,
                              const std::set<std::string>& ignore = {});

// Layout faults of the visible screen: two pressable or label widgets of one canvas that
// overlap (pairs in `layers`, by object name, may), a label or a pressable widget under
// `titleBar` rects (other canvases' only), a label not wholly on the screen.
std::vector<std::string> layoutProblems(sp::Engine& engine,
                                        const std::set<std::pair<std::string, std::string>>& layers,
                                        const std::vector<const sp::SceneObject*>& titleBar);

}  // namespace sweep
