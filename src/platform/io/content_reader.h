#pragma once
// Reading the game's shipped data files (JSON): each field is taken only when it is of the
// right kind and inside its range, else it is logged with the file and the field, the default
// is kept, and the reader counts a fault. The shipped files are checked at start with the same
// reader: a file with any fault stops the start naming it (a huge count or a position of 1e300
// would otherwise reach the navigation build or the spawners).
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/json_number.h"
#include "platform/math/math.h"

namespace sp::content {

// Positions in the data: a city of 20 km across is far past any level.
inline constexpr float kMaxCoordinate = 10000.f;

template <class T>
struct Range {
  T lo = std::numeric_limits<T>::lowest();
  T hi = std::numeric_limits<T>::max();
};

class Reader {
 public:
  // How a skipped field is logged: "field F skipped (why)" or "F: why; skipped".
  enum class Style { FieldSkipped, FieldColon };
  Reader(std::string source, const char* what = "City data", Style style = Style::FieldSkipped)
      : source_(std::move(source)), what_(what), style_(style) {}

  const std::string& source() const { return source_; }

  // `key` of `obj` into `out` when present, of the right kind and within `range`; else the
  // field is logged and counted and `out` is left as it was.
  template <class T>
  void read(const nlohmann::json& obj, const char* key, T& out, const std::string& where,
            Range<T> range = {}) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    std::optional<T> v;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) v = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (it->is_string()) v = it->template get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
      // A whole real counts (designer files write 2.0 for 2); 2.5 is no count.
      if (it->is_number_integer() ||
          (it->is_number_float() &&
           std::trunc(it->template get<double>()) == it->template get<double>()))
        v = json::toInteger<T>(*it);
    } else if constexpr (std::is_same_v<T, float>) {
      v = json::toFloat(*it);
    } else {
      v = json::toDouble(*it);
    }
    if (!v) {
      skip(where + key, "wrong kind");
      return;
    }
    if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, std::string>) {
      if (*v < range.lo || *v > range.hi) {
        skip(where + key, "out of range");
        return;
      }
    }
    out = *v;
  }

  // Logs the field as skipped and counts a fault.
  void skip(const std::string& field, const char* why) const;

  // Three finite numbers, each within ±`limit`.
  bool vec3(const nlohmann::json& v, Vec3& out, float limit = kMaxCoordinate) const;
  // A list of positions; a bad one is skipped, a list longer than `maxCount` is cut there.
  std::vector<Vec3> points(const nlohmann::json& obj, const char* key, const std::string& where,
                           std::size_t maxCount = 1024) const;

  // Each object of the list `key` through `readOne(element, "where.key[i].")`; an element
  // that is not an object is skipped, and a list longer than `maxCount` is cut there.
  template <class T, class F>
  void list(const nlohmann::json& obj, const char* key, const std::string& where,
            std::vector<T>& out, F readOne, std::size_t maxCount = 1024) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_array()) {
      skip(where + key, "not a list");
      return;
    }
    if (it->size() > maxCount) skip(where + key, "too many entries");
    for (std::size_t i = 0; i < it->size() && i < maxCount; ++i) {
      const std::string at = where + key + "[" + std::to_string(i) + "]";
      if (!(*it)[i].is_object()) {
        skip(at, "not an object");
        continue;
      }
      out.push_back(readOne((*it)[i], at + "."));
    }
  }

  // How many fields were skipped, and the first of them ("field: why").
  int faults() const { return faults_; }
  const std::string& firstFault() const { return firstFault_; }

 private:
  std::string source_;
  const char* what_;
  Style style_;
  mutable int faults_ = 0;
  mutable std::string firstFault_;
};

// A data file read and parsed by `parse(text)`; one that cannot be read is logged ("<what>:
// <path>: cannot be read; <instead>") and `fallback()` used.
template <class Parse, class Fallback>
auto readContentFile(const std::string& path, const char* what, const char* instead, Parse parse,
                     Fallback fallback) {
  auto text = files::readText(path);
  if (!text) {
    log::warn(what, ": ", path, ": cannot be read; ", instead);
    return fallback();
  }
  return parse(*text);
}

}  // namespace sp::content
