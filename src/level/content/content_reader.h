#pragma once
// Reading the level's data files: fields of the right kind are taken, a wrong kind is logged
// with the file and the field and skipped.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/math/math.h"

// Reads `key` of `obj` into `out` when present and of the right kind; a wrong kind is logged
// with the file and the field and leaves `out` as it was.
struct ContentReader {
  const std::string& source;
  const char* what = "City data";

  template <class T>
  void read(const nlohmann::json& obj, const char* key, T& out, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>)
      ok = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
      ok = it->is_string();
    else if constexpr (std::is_integral_v<T>)
      ok = it->is_number_integer();
    else
      ok = it->is_number();
    if (!ok) {
      skip(where + key, "wrong kind");
      return;
    }
    out = it->get<T>();
  }
  void skip(const std::string& field, const char* why) const {
    sp::log::warn(what, ": ", source, ": field ", field, " skipped (", why, ")");
  }
  bool vec3(const nlohmann::json& v, sp::Vec3& out) const {
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& n : v)
      if (!n.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
  }
  std::vector<sp::Vec3> points(const nlohmann::json& obj, const char* key,
                               const std::string& where) const {
    std::vector<sp::Vec3> out;
    auto it = obj.find(key);
    if (it == obj.end()) return out;
    if (!it->is_array()) {
      skip(where + key, "not a list");
      return out;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      sp::Vec3 p;
      if (vec3((*it)[i], p))
        out.push_back(p);
      else
        skip(where + key + "[" + std::to_string(i) + "]", "not a point");
    }
    return out;
  }
  // Each object of the list `key` through `readOne(element, "where.key[i].")`; an element that
  // is not an object is logged and skipped.
  template <class T, class F>
  void list(const nlohmann::json& obj, const char* key, const std::string& where,
            std::vector<T>& out, F readOne) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_array()) {
      skip(where + key, "not a list");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string at = where + key + "[" + std::to_string(i) + "]";
      if (!(*it)[i].is_object()) {
        skip(at, "not an object");
        continue;
      }
      out.push_back(readOne((*it)[i], at + "."));
    }
  }
};

// A data file read and parsed by `parse(text)`; one that cannot be read is logged ("<what>:
// <path>: cannot be read; <instead>") and `fallback()` used.
template <class Parse, class Fallback>
auto readContentFile(const std::string& path, const char* what, const char* instead, Parse parse,
                     Fallback fallback) {
  auto text = sp::files::readText(path);
  if (!text) {
    sp::log::warn(what, ": ", path, ": cannot be read; ", instead);
    return fallback();
  }
  return parse(*text);
}
