#pragma once
// The state dump written by --dump-state: named sections, each a function that reads live
// state into JSON, under a header of the engine's own figures. Kept apart from the engine so
// that only the files that build or read a dump compile the JSON library.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/life.h"

namespace sp {

class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;
  // Fills the dump's top-level figures (frame, time, scene) before the sections.
  using Header = std::function<void(nlohmann::json&)>;

  explicit StateDump(Header header);
  ~StateDump();
  StateDump(const StateDump&) = delete;
  StateDump& operator=(const StateDump&) = delete;

  // An owner makes its section go with it.
  void addSection(std::string name, Section fn, const Tracked* owner = nullptr);
  void removeSection(const std::string& name);

  // The game's sections are made from above: an object with state to show offers itself under
  // a kind ("level", "menu") and the maker added for that kind adds the sections, the object
  // their owner. An offer no maker takes is dropped. Makers are process-wide, so every engine
  // of a test program has them.
  template <class T>
  void offer(std::string_view kind, T& obj) {
    offerAs(kind, std::type_index(typeid(T)), &obj);
  }
  template <class T>
  static void addMaker(const std::string& kind, std::function<void(StateDump&, T&)> make) {
    addMakerAs(kind, std::type_index(typeid(T)), [make = std::move(make)](StateDump& d, void* obj) {
      make(d, *static_cast<T*>(obj));
    });
  }
  // Never throws: a section that throws is logged and written as {"error": "..."}.
  nlohmann::json dump() const;
  // Take the dump when the quit path starts, before any quit hook or teardown, so every way
  // of ending (the game, a budget, automation, a signal) dumps the live scenes.
  void setDumpAtQuit(bool on) { dumpAtQuit_ = on; }
  void takeQuitDump();
  // The dump taken at quit (null before the quit or when not asked for).
  const nlohmann::json* quitDump() const { return quitDump_.get(); }
  // Serialises a dump; invalid UTF-8 in any text becomes U+FFFD instead of aborting.
  static std::string text(const nlohmann::json& dump);

 private:
  using Maker = std::function<void(StateDump&, void*)>;
  void offerAs(std::string_view kind, std::type_index type, void* obj);
  static void addMakerAs(const std::string& kind, std::type_index type, Maker make);

  struct Entry {
    Section fn;
    LifePtr owner;
  };
  Header header_;
  std::map<std::string, Entry> sections_;
  bool dumpAtQuit_ = false;
  std::unique_ptr<nlohmann::json> quitDump_;
};

}  // namespace sp
