#pragma once
// The key-value preference store: int, float and text values in one JSON file in the
// persistent folder, written atomically. A key holds one kind at a time; reading it as another
// kind gives the default.
#include <map>
#include <string>
#include <variant>

namespace sp {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // Reads the file; a missing file is an empty store, a torn one is logged and kept aside.
  void load(const std::string& path);
  // Writes the file when anything changed since the last save.
  bool save();
  const std::string& path() const { return path_; }

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int v);
  void setFloat(const std::string& key, float v);
  void setString(const std::string& key, const std::string& v);
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  void deleteKey(const std::string& key);
  void deleteAll();
  bool dirty() const { return dirty_; }
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  std::string path_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace sp
