#include "fuzz_checks.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <span>

#include <nlohmann/json.hpp>

#include "career/game_data.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gfx/picture_decoder.h"
#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "platform/io/plist.h"
#include "platform/io/zip_unpack.h"
#include "platform/prefs/prefs.h"
#include "platform/render/controls.h"
#include "platform/services/remote_config_client.h"
#include "services/xpromo_campaign.h"

namespace fs = std::filesystem;

namespace spfuzz {

namespace {

// A fresh folder for one input, removed with the object.
struct Scratch {
  // mkdtemp replaces the X characters in place, so it needs a writable buffer. If it fails, path
  // stays empty, and the destructor then removes nothing.
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "sp-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~Scratch() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Bit for bit, so a NaN real matches itself.
bool same(const sp::plist::Value& a, const sp::plist::Value& b);

// Walks both tables in step, so it relies on equal tables iterating in the same order. The size
// test must come first, because ib is advanced without a test against the end of b.
bool sameTable(const sp::plist::Table& a, const sp::plist::Table& b) {
  if (a.size() != b.size()) return false;
  auto ib = b.begin();
  for (const auto& [key, value] : a) {
    if (ib->first != key || !same(value, ib->second)) return false;
    ++ib;
  }
  return true;
}

// Recurses through lists directly and through tables by way of sameTable. Kinds are compared first
// so that both sides are read with the accessor that fits them.
bool same(const sp::plist::Value& a, const sp::plist::Value& b) {
  using sp::plist::Kind;
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::None:
      return true;
    case Kind::Table:
      return sameTable(*a.asTable(), *b.asTable());
    case Kind::List: {
      const auto& la = *a.asList();
      const auto& lb = *b.asList();
      if (la.size() != lb.size()) return false;
      for (std::size_t i = 0; i < la.size(); ++i)
        if (!same(la[i], lb[i])) return false;
      return true;
    }
    case Kind::String:
      return a.asString() == b.asString();
    case Kind::Integer:
      return a.asInteger() == b.asInteger();
    case Kind::Real: {
      float x = a.asReal(), y = b.asReal();
      // Comparing bytes also tells 0.0 from -0.0, which == would call equal.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Kind::Boolean:
      return a.asBoolean() == b.asBoolean();
    case Kind::Date:
      return a.asDate() == b.asDate();
    case Kind::Data:
      return a.asData() == b.asData();
  }
  return false;
}

bool sameFloat(float x, float y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

// Looks each key of a up in b; with equal sizes, that also rules out extra keys in b. The variant
// index is compared before the value, so std::get<float> on the other side cannot throw. Floats
// are handled apart because the variant's own comparison would call a NaN different from itself.
bool samePrefs(const sp::Prefs& a, const sp::Prefs& b) {
  if (a.values().size() != b.values().size()) return false;
  for (const auto& [key, v] : a.values()) {
    auto it = b.values().find(key);
    if (it == b.values().end() || it->second.index() != v.index()) return false;
    if (auto* f = std::get_if<float>(&v)) {
      if (!sameFloat(*f, std::get<float>(it->second))) return false;
    } else if (v != it->second) {
      return false;
    }
  }
  return true;
}

std::string jsonSettings(const std::string& body, const Scratch& dir) {
  sp::files::writeAtomic(dir.file("settings.json"), body);
  sp::Settings s;
  s.loadFile(dir.file("settings.json"));
  // Every typed read of every key: the narrowing must refuse, never cast out of range.
  for (const auto& [key, v] : s.all().items()) {
    (void)s.getInt(key);
    (void)s.getInt64(key);
    (void)s.getFloat(key);
    (void)s.getDouble(key);
    (void)s.getSeconds(key, 1.0);
    (void)s.getBool(key);
    (void)s.getString(key);
  }
  // Only what the first load kept is written again, so the comparison is between two loaded
  // settings and not with the raw input text.
  sp::files::writeAtomic(dir.file("again.json"), s.all().dump());
  sp::Settings again;
  again.loadFile(dir.file("again.json"));
  return again.all() == s.all() ? "" : "settings differ after a round trip";
}

// There is nothing to compare here: the check is that loading does not throw, and checkJson turns
// an exception into a broken property.
std::string jsonControls(const std::string& body, const Scratch& dir) {
  sp::files::writeAtomic(dir.file("controls.json"), body);
  (void)sp::render::loadControls(dir.file("controls.json"));
  return "";
}

std::string jsonGameState(const std::string& body) {
  GameData data;
  try {
    data = gameDataFromText(body);
  } catch (const std::exception&) {
    return "";  // the handler logs it and keeps the designer data
  }
  // The records are compared as written text. The input itself may be spaced or ordered
  // differently, so the first written form is the reference. A refusal above is acceptable, but a
  // refusal of this text is a broken property, hence the second try block.
  std::string written = gameDataToText(data);
  try {
    return gameDataToText(gameDataFromText(written)) == written
               ? ""
               : "GameState records differ after a round trip";
  } catch (const std::exception& e) {
    return std::string("GameState records written by the game do not read: ") + e.what();
  }
}

std::string jsonCampaigns(const std::string& body) {
  // The same body is parsed once for each field name. The lookup uses the first entry's own name,
  // so the list must be tested for emptiness before front().
  for (const char* field : {"xpromo_campaigns", "xpromo_campaigns_icon"}) {
    auto list = xpromo::parseCampaigns(body, field);
    if (list && !list->empty()) (void)xpromo::findCampaign(*list, list->front().campaign_name);
  }
  return "";
}

std::string jsonPrefs(const std::string& body, const Scratch& dir) {
  sp::files::writeAtomic(dir.file("prefs.json"), body);
  sp::Prefs read;
  read.load(dir.file("prefs.json"));
  sp::Prefs copy;
  // No copy.json exists yet. This load ties the object to that file, as save() takes no path and
  // the result is read back from there.
  copy.load(dir.file("copy.json"));
  for (const auto& [key, v] : read.values()) {
    if (auto* i = std::get_if<int>(&v))
      copy.setInt(key, *i);
    else if (auto* f = std::get_if<float>(&v))
      copy.setFloat(key, *f);
    else
      copy.setString(key, std::get<std::string>(v));
  }
  if (!copy.save()) return "preferences could not be written";
  sp::Prefs again;
  again.load(dir.file("copy.json"));
  return samePrefs(read, again) ? "" : "preferences differ after a round trip";
}

std::string jsonRemoteConfig(const std::string& body) {
  auto store = sp::RemoteConfigStore::parse(body, nullptr);
  if (!store) return "";
  auto again = sp::RemoteConfigStore::parse(store->toText(), nullptr);
  if (!again) return "a written remote-configuration cache does not read";
  // The written store keeps the times and flags; the values have files of their own.
  bool equal = again->hasFetched == store->hasFetched &&
               again->activeIsFetched == store->activeIsFetched &&
               again->fetchTimeMs == store->fetchTimeMs &&
               again->throttledUntilMs == store->throttledUntilMs && !again->oneFile;
  return equal ? "" : "remote-configuration cache differs after a round trip";
}

}  // namespace

std::string checkPlist(const std::uint8_t* data, std::size_t size) {
  sp::plist::Table first;
  if (!sp::plist::parse(text(data, size), first)) return "";
  std::string written = sp::plist::write(first);
  sp::plist::Table second;
  if (!sp::plist::parse(written, second)) return "a written property list does not read";
  return sameTable(first, second) ? "" : "property list differs after a round trip";
}

// Reads two streams back to back: each read moves the offset on, so the gems start where the coins
// ended. Bytes after the second stream are not looked at.
std::string checkNrbf(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> view(data, size);
  std::size_t at = 0;
  auto coins = sp::nrbf::readInt32Stream(view, at);
  if (!coins) return "";
  auto gems = sp::nrbf::readInt32Stream(view, at);
  if (!gems) return "";
  std::vector<std::uint8_t> out;
  sp::nrbf::appendInt32Stream(out, *coins);
  sp::nrbf::appendInt32Stream(out, *gems);
  if (out.size() != 2 * sp::nrbf::kInt32StreamSize) return "the writer's size changed";
  std::size_t again = 0;
  auto c2 = sp::nrbf::readInt32Stream(out, again);
  // The gems are read again only if the coins were. If they were not, c2 is empty while coins
  // holds a value, so the final comparison fails as it should.
  auto g2 = c2 ? sp::nrbf::readInt32Stream(out, again) : std::nullopt;
  return c2 == coins && g2 == gems ? "" : "coins and gems differ after a round trip";
}

// The empty input is dealt with first, because data[0] would be out of bounds and size - 1 would
// wrap round. The remainder makes each first byte valid: 10 gives 4, the preference file. The rest
// of the input is the body.
std::string checkJson(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "";
  const std::string body = text(data + 1, size - 1);
  Scratch dir;
  try {
    switch (data[0] % 6) {
      case 0:
        return jsonSettings(body, dir);
      case 1:
        return jsonControls(body, dir);
      case 2:
        return jsonGameState(body);
      case 3:
        return jsonCampaigns(body);
      case 4:
        return jsonPrefs(body, dir);
      default:
        return jsonRemoteConfig(body);
    }
  } catch (const std::exception& e) {
    return std::string("a reader threw: ") + e.what();
  }
}

std::string checkZip(const std::uint8_t* data, std::size_t size) {
  Scratch dir;
  // Deep enough that an entry climbing out of the folder still lands inside the scratch one.
  const fs::path persistent = fs::path(dir.path) / "a/b/c/d/persistent";
  fs::create_directories(persistent);
  sp::zip::UnpackLimits limits;
  limits.maxEntries = 64;
  limits.maxUnpackedBytes = 1 << 20;
  std::vector<std::uint8_t> bytes(data, data + size);
  auto result =
      sp::zip::publishArchive(bytes, (persistent / "CP Plugin/").string(), "pack.zip", limits);
  const fs::path set = persistent / "CP Plugin";
  std::set<std::string> found;
  std::error_code ec;
  // The walk starts at the scratch folder and not at the set, so files that landed beside or above
  // the set are seen too.
  for (fs::recursive_directory_iterator it(dir.path, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // symlink_status describes the entry itself; a plain status call would follow the link and
    // hide it.
    if (fs::is_symlink(fs::symlink_status(p))) return "a link was made: " + p.string();
    if (p.filename().string().rfind(".unpack-", 0) == 0) return "left behind: " + p.string();
    const std::string path = p.string();
    const std::string setPath = set.string();
    // The added slash keeps a sibling such as "CP Plugin2" from passing as inside. Folders leading
    // to the set, such as "a/b", count as on the way, since the set's path starts with them plus a
    // slash.
    bool inside = path.size() > setPath.size() && path.rfind(setPath + "/", 0) == 0;
    bool onTheWay = setPath == path || setPath.rfind(path + "/", 0) == 0;
    if (inside) {
      if (it->is_regular_file()) found.insert(p.lexically_relative(set).string());
    } else if (!onTheWay) {
      return "written outside CP Plugin/: " + path;
    }
  }
  if (!result.ok) {
    return fs::exists(set) ? "a failed archive left a set" : "";
  }
  std::set<std::string> expected(result.written.begin(), result.written.end());
  // The archive itself is stored beside its entries but is not in result.written. Comparing whole
  // sets catches missing files as well as extra ones.
  expected.insert("pack.zip");
  if (found != expected) return "the published set is not the complete one";
  auto stored = sp::files::readBytes((set / "pack.zip").string());
  return stored && *stored == bytes ? "" : "the stored archive is not the downloaded one";
}

std::string checkPicture(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  auto tex = sp::decodePicture(bytes, "fuzz.png");
  // A null texture is a refusal and passes. Either side alone may break the cap, so both are
  // tested.
  if (tex && (tex->width() > sp::kMaxPictureSide || tex->height() > sp::kMaxPictureSide))
    return "a picture past the cap was decoded";
  return "";
}

Check checkNamed(const std::string& target) {
  if (target == "plist") return &checkPlist;
  if (target == "nrbf") return &checkNrbf;
  if (target == "json") return &checkJson;
  if (target == "zip") return &checkZip;
  if (target == "picture") return &checkPicture;
  if (target == "city") return &checkCity;
  if (target == "level") return &checkLevel;
  if (target == "mission") return &checkMission;
  if (target == "life") return &checkCityLife;
  if (target == "script") return &checkScript;
  if (target == "settings") return &checkSettings;
  return nullptr;
}

void quietLogs() {
  sp::Log::setLevel(sp::LogLevel::Error);
  sp::Log::setEchoToStderr(false);
}

}  // namespace spfuzz
