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
  // The file's layout, kept in the file under kLayoutKey (an int entry, so an older build
  // reads it as one more preference). A file without it is of layout 1.
  static constexpr int kLayout = 2;
  static constexpr const char* kLayoutKey = "prefsLayout";

  // Reads the file; a missing file is an empty store, a torn one is logged and kept aside. A
  // file of an older layout is brought up to this one and marked for rewriting.
  void load(const std::string& path);
  // The layout the file had when it was read (kLayout for a new store).
  int loadedLayout() const { return loadedLayout_; }
  bool migrated() const { return loadedLayout_ < kLayout && !path_.empty() && dirty_; }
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
  int loadedLayout_ = kLayout;
  int layout_ = kLayout;  // written back: a newer build's number is not lowered
};

}  // namespace sp
