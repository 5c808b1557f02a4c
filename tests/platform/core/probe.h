/*
 * Turns hooks into "label:hook" entries, so that several components writing to one journal reveal
 * their relative order.
 */
#pragma once
// A component that records its hooks into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sptest {

using Journal = std::vector<std::string>;

class Probe : public sp::Component {
  SP_COMPONENT(Probe)
 public:
  // The journal stays owned by the caller and must outlive the hooks.
  Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void onCreate() override { note("create"); }
  void onEnabled() override {
    note("enable");
    // The enable is noted first, so the disable that this call triggers follows it in the journal.
    if (deactivateOnEnable) object().setActive(false);
  }
  void onDisabled() override { note("disable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    // Counted even when not logged, so tests can check updates without filling the journal.
    ++updates;
    if (logUpdates) note("update");
  }
  void onDestroy() override { note("destroy"); }
  void onApplicationQuit() override { note("quit"); }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }

  bool logUpdates = false;
  bool deactivateOnEnable = false;
  int updates = 0;
  int value = 0;

 private:
  void note(const char* what) { journal_->push_back(label_ + ":" + what); }
  Journal* journal_;
  std::string label_;
};

}  // namespace sptest
