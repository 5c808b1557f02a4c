/*
 * Turns a key code into a printable name through a fixed table indexed by the enumerator's value.
 */
#include "platform/render/window_event.h"

#include <cstddef>

namespace sp::render {

// The table must follow the order of Key, because the value is the index: Key::A is 1 and reads
// "A". Key::Count and anything above it give "Unknown". The returned text is static, so callers
// never free it.
const char* keyName(Key k) {
  static const char* names[] = {
      "Unknown",    "A",        "B",         "C",         "D",          "E",           "F",
      "G",          "H",        "I",         "J",         "K",          "L",           "M",
      "N",          "O",        "P",         "Q",         "R",          "S",           "T",
      "U",          "V",        "W",         "X",         "Y",          "Z",           "0",
      "1",          "2",        "3",         "4",         "5",          "6",           "7",
      "8",          "9",        "Up",        "Down",      "Left",       "Right",       "Space",
      "Enter",      "Escape",   "Tab",       "Backspace", "Left Shift", "Right Shift", "Left Ctrl",
      "Right Ctrl", "Left Alt", "Right Alt", "F1",        "F2",         "F3",          "F4",
      "F5",         "F6",       "F7",        "F8",        "F9",         "F10",         "F11",
      "F12"};
  // Stops the build when a key is added without a name; it checks the count, not the order.
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(Key::Count));
  auto i = static_cast<size_t>(k);
  return i < static_cast<size_t>(Key::Count) ? names[i] : "Unknown";
}

}  // namespace sp::render
