#include "app/replay/recording.h"

#include <cstring>
#include <map>

#include "platform/io/files.h"

namespace app::replay {

namespace {

using sp::render::WindowEvent;
using T = WindowEvent::Type;

constexpr std::uint8_t kFrameTag = 'F';
constexpr std::uint8_t kEndTag = 'E';
constexpr std::uint8_t kCheckpointTag = 'C';
constexpr std::uint8_t kSignalQuitCode = 100;
constexpr std::uint8_t kOpenedCode = 101;
constexpr std::uint8_t kDrainedCode = 102;        // the services' work
constexpr std::uint8_t kDrainedSourceCode = 103;  // another source's: its number first
constexpr std::uint8_t kDtRepeats = 1;

// Window event types by their code in the file; new types go at the end.
constexpr T kTypes[] = {
    T::Quit,          T::Resized,     T::Minimized,    T::Restored,  T::FocusLost, T::FocusGained,
    T::KeyDown,       T::KeyUp,       T::MouseMove,    T::MouseDown, T::MouseUp,   T::Wheel,
    T::PadButtonDown, T::PadButtonUp, T::PadAxisMoved, T::PadAdded,  T::PadRemoved};
constexpr std::size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

std::uint8_t codeOf(T t) {
  for (std::size_t i = 0; i < kTypeCount; ++i)
    if (kTypes[i] == t) return static_cast<std::uint8_t>(i);
  return 0;
}

void putVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
void putSigned(std::string& out, std::int64_t v) {
  putVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}
template <class V>
void putRaw(std::string& out, V v) {
  char b[sizeof(V)];
  std::memcpy(b, &v, sizeof(V));  // little-endian hosts only, as the header says
  out.append(b, sizeof(V));
}
void putRecord(std::string& out, std::uint8_t tag, const std::string& payload) {
  out.push_back(static_cast<char>(tag));
  putVarint(out, payload.size());
  out += payload;
}

struct Reader {
  const std::uint8_t* p;
  const std::uint8_t* end;
  bool ok = true;
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p >= end) break;
      std::uint8_t b = *p++;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  std::int64_t svarint() {
    std::uint64_t u = varint();
    return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
  }
  template <class V>
  V raw() {
    V v{};
    if (end - p < static_cast<std::ptrdiff_t>(sizeof(V))) {
      ok = false;
      return v;
    }
    std::memcpy(&v, p, sizeof(V));
    p += sizeof(V);
    return v;
  }
  std::uint8_t byte() { return raw<std::uint8_t>(); }
};

void putEvent(std::string& out, const WindowEvent& e) {
  out.push_back(static_cast<char>(codeOf(e.type)));
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      out.push_back(static_cast<char>(e.key));
      out.push_back(static_cast<char>(e.repeat ? 1 : 0));
      break;
    case T::MouseMove:
      putSigned(out, e.x);
      putSigned(out, e.y);
      putSigned(out, e.dx);
      putSigned(out, e.dy);
      break;
    case T::MouseDown:
    case T::MouseUp:
      putSigned(out, e.x);
      putSigned(out, e.y);
      out.push_back(static_cast<char>(e.button));
      break;
    case T::Wheel:
      putRaw(out, e.wheel);
      break;
    case T::PadButtonDown:
    case T::PadButtonUp:
      out.push_back(static_cast<char>(e.padButton));
      break;
    case T::PadAxisMoved:
      out.push_back(static_cast<char>(e.padAxis));
      putRaw(out, e.value);
      break;
    case T::Resized:
      putSigned(out, e.width);
      putSigned(out, e.height);
      break;
    default:
      break;
  }
}

bool readEvent(Reader& r, std::uint8_t code, const std::vector<sp::render::Key>& keys,
               WindowEvent& e) {
  if (code >= kTypeCount) return false;
  e.type = kTypes[code];
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
      std::uint8_t k = r.byte();
      e.key = k < keys.size() ? keys[k] : sp::render::Key::Unknown;
      e.repeat = r.byte() != 0;
      break;
    }
    case T::MouseMove:
      e.x = static_cast<int>(r.svarint());
      e.y = static_cast<int>(r.svarint());
      e.dx = static_cast<int>(r.svarint());
      e.dy = static_cast<int>(r.svarint());
      break;
    case T::MouseDown:
    case T::MouseUp: {
      e.x = static_cast<int>(r.svarint());
      e.y = static_cast<int>(r.svarint());
      std::uint8_t b = r.byte();
      if (b > static_cast<std::uint8_t>(sp::render::MouseButton::Right)) return false;
      e.button = static_cast<sp::render::MouseButton>(b);
      break;
    }
    case T::Wheel:
      e.wheel = r.raw<float>();
      break;
    case T::PadButtonDown:
    case T::PadButtonUp: {
      std::uint8_t b = r.byte();
      if (b >= static_cast<std::uint8_t>(sp::render::PadButton::Count)) return false;
      e.padButton = static_cast<sp::render::PadButton>(b);
      break;
    }
    case T::PadAxisMoved: {
      std::uint8_t a = r.byte();
      if (a >= static_cast<std::uint8_t>(sp::render::PadAxis::Count)) return false;
      e.padAxis = static_cast<sp::render::PadAxis>(a);
      e.value = r.raw<float>();
      break;
    }
    case T::Resized:
      e.width = static_cast<int>(r.svarint());
      e.height = static_cast<int>(r.svarint());
      break;
    default:
      break;
  }
  return r.ok;
}

}  // namespace

nlohmann::json keyNames() {
  nlohmann::json names = nlohmann::json::array();
  for (int k = 0; k < static_cast<int>(sp::render::Key::Count); ++k)
    names.push_back(sp::render::keyName(static_cast<sp::render::Key>(k)));
  return names;
}

std::string encodeHeader(const nlohmann::json& header) {
  std::string out = kMagic;
  std::vector<std::uint8_t> cbor = nlohmann::json::to_cbor(header);
  putVarint(out, cbor.size());
  out.append(cbor.begin(), cbor.end());
  return out;
}

std::string encodeFrame(const Frame& f, float previousDt) {
  std::string p;
  bool repeats = f.dt == previousDt;
  p.push_back(static_cast<char>(repeats ? kDtRepeats : 0));
  if (!repeats) putRaw(p, f.dt);
  putRaw(p, f.state);
  putVarint(p, f.inputs.size());
  for (const Input& in : f.inputs) {
    switch (in.kind) {
      case Input::Kind::Window:
        putEvent(p, in.event);
        break;
      case Input::Kind::SignalQuit:
        p.push_back(static_cast<char>(kSignalQuitCode));
        putSigned(p, in.status);
        break;
      case Input::Kind::Opened:
        p.push_back(static_cast<char>(kOpenedCode));
        p.push_back(static_cast<char>(in.opened ? 1 : 0));
        break;
      case Input::Kind::Drained:
        if (in.source == sp::WorkSource::Services) {
          p.push_back(static_cast<char>(kDrainedCode));
        } else {
          p.push_back(static_cast<char>(kDrainedSourceCode));
          p.push_back(static_cast<char>(in.source));
        }
        putSigned(p, in.status);
        break;
    }
  }
  std::string out;
  putRecord(out, kFrameTag, p);
  return out;
}

std::string encodeEnd(const End& end) {
  std::string p;
  p.push_back(static_cast<char>(end.how));
  putSigned(p, end.status);
  putVarint(p, static_cast<std::uint64_t>(end.frames));
  putRaw(p, end.dump);
  std::string out;
  putRecord(out, kEndTag, p);
  return out;
}

std::string encodeCheckpoint(const Checkpoint& c, const Checkpoint* previous) {
  std::string p;
  putVarint(p, static_cast<std::uint64_t>(c.frame));
  bool sameNames = previous && previous->sections.size() == c.sections.size();
  for (std::size_t i = 0; sameNames && i < c.sections.size(); ++i)
    sameNames = previous->sections[i].first == c.sections[i].first;
  p.push_back(static_cast<char>(sameNames ? 0 : 1));
  putVarint(p, c.sections.size());
  for (const auto& [name, d] : c.sections) {
    if (!sameNames) {
      putVarint(p, name.size());
      p += name;
    }
    putRaw(p, d);
  }
  std::string out;
  putRecord(out, kCheckpointTag, p);
  return out;
}

bool decode(const std::vector<std::uint8_t>& bytes, Recording& out, std::string& error) {
  const std::size_t magic = std::strlen(kMagic);
  if (bytes.size() < magic || std::memcmp(bytes.data(), kMagic, magic) != 0) {
    error = "not a steel-patrol recording";
    return false;
  }
  Reader r{bytes.data() + magic, bytes.data() + bytes.size()};
  std::uint64_t headerSize = r.varint();
  if (!r.ok || headerSize > static_cast<std::uint64_t>(r.end - r.p)) {
    error = "the header is cut short";
    return false;
  }
  out.header = nlohmann::json::from_cbor(r.p, r.p + headerSize, true, false);
  r.p += headerSize;
  if (out.header.is_discarded() || !out.header.is_object()) {
    error = "the header is not readable";
    return false;
  }
  int format = out.header.value("format", 0);
  if (format != kFormatVersion) {
    error = "format " + std::to_string(format) + ", this build reads format " +
            std::to_string(kFormatVersion);
    return false;
  }
  // Recorded key codes to this build's keys, by name.
  std::map<std::string, sp::render::Key> byName;
  for (int k = 0; k < static_cast<int>(sp::render::Key::Count); ++k)
    byName[sp::render::keyName(static_cast<sp::render::Key>(k))] = static_cast<sp::render::Key>(k);
  std::vector<sp::render::Key> keys;
  if (out.header.contains("keys") && out.header["keys"].is_array())
    for (const auto& n : out.header["keys"]) {
      auto it = n.is_string() ? byName.find(n.get<std::string>()) : byName.end();
      keys.push_back(it == byName.end() ? sp::render::Key::Unknown : it->second);
    }

  float dt = 0.f;
  while (r.p < r.end) {
    std::uint8_t tag = r.byte();
    std::uint64_t size = r.varint();
    if (!r.ok || size > static_cast<std::uint64_t>(r.end - r.p)) {
      out.torn = true;
      break;
    }
    Reader rec{r.p, r.p + size};
    r.p += size;
    if (tag == kFrameTag) {
      Frame f;
      std::uint8_t flags = rec.byte();
      if (!(flags & kDtRepeats)) dt = rec.raw<float>();
      f.dt = dt;
      f.state = rec.raw<std::uint32_t>();
      std::uint64_t n = rec.varint();
      for (std::uint64_t i = 0; rec.ok && i < n; ++i) {
        Input in;
        std::uint8_t code = rec.byte();
        if (code == kSignalQuitCode) {
          in.kind = Input::Kind::SignalQuit;
          in.status = static_cast<int>(rec.svarint());
        } else if (code == kDrainedCode || code == kDrainedSourceCode) {
          in.kind = Input::Kind::Drained;
          if (code == kDrainedSourceCode) {
            std::uint8_t source = rec.byte();
            if (source >= sp::kWorkSources) rec.ok = false;
            in.source = static_cast<sp::WorkSource>(source);
          }
          in.status = static_cast<int>(rec.svarint());
        } else if (code == kOpenedCode) {
          in.kind = Input::Kind::Opened;
          in.opened = rec.byte() != 0;
        } else if (!readEvent(rec, code, keys, in.event)) {
          rec.ok = false;
        }
        f.inputs.push_back(in);
      }
      if (!rec.ok) {
        error = "frame " + std::to_string(out.frames.size() + 1) + " is damaged";
        return false;
      }
      out.frames.push_back(std::move(f));
    } else if (tag == kCheckpointTag) {
      Checkpoint c;
      c.frame = static_cast<std::int64_t>(rec.varint());
      bool names = rec.byte() != 0;
      std::uint64_t n = rec.varint();
      const Checkpoint* prev = out.checkpoints.empty() ? nullptr : &out.checkpoints.back();
      if (!names && (!prev || prev->sections.size() != n)) rec.ok = false;
      for (std::uint64_t i = 0; rec.ok && i < n; ++i) {
        std::string name;
        if (names) {
          std::uint64_t len = rec.varint();
          if (len > static_cast<std::uint64_t>(rec.end - rec.p)) {
            rec.ok = false;
            break;
          }
          name.assign(reinterpret_cast<const char*>(rec.p), len);
          rec.p += len;
        } else {
          name = prev->sections[i].first;
        }
        c.sections.emplace_back(std::move(name), rec.raw<std::uint32_t>());
      }
      if (!rec.ok) {
        error = "a checkpoint is damaged";
        return false;
      }
      out.checkpoints.push_back(c);
    } else if (tag == kEndTag) {
      End e;
      std::uint8_t how = rec.byte();
      e.how = how == 1 ? End::How::Crash : End::How::Quit;
      e.status = static_cast<int>(rec.svarint());
      e.frames = static_cast<std::int64_t>(rec.varint());
      e.dump = rec.raw<std::uint64_t>();
      if (!rec.ok) {
        error = "the end record is damaged";
        return false;
      }
      out.end = e;
    }
    // Records of other tags belong to later formats of the same version: skipped.
  }
  return true;
}

bool readRecording(const std::string& path, Recording& out, std::string& error) {
  auto bytes = sp::files::readBytes(path);
  if (!bytes) {
    error = "cannot read " + path;
    return false;
  }
  if (!decode(*bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace app::replay
