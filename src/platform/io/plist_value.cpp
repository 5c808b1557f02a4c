/*
 * Implements the typed value tree of a property list, its insertion-ordered dictionary, and the
 * conversions between scalar values and their text forms. Readers ask a value for one kind and get
 * a KindError when it holds another; nothing is converted implicitly. Dictionary lookups all pass
 * through one search routine, which scans entries until a hash index exists and uses that
 * afterwards. The parse functions report bad input by returning false rather than throwing, and
 * the date pair shares the calendar helpers at the top.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/io/plist.h"

namespace sp::plist {

namespace {
// Entry count that set() must exceed before a table gets its index, so the 25th entry triggers it.
constexpr std::size_t kIndexThreshold = 24;
// One tick is 100 ns, which is why dates carry exactly seven fraction digits.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounds toward negative infinity, where plain division rounds toward zero. Moments before 1970
// need this: -1 tick must fall in second -1, not second 0, so that the remainder stays
// non-negative.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the very end: January and February
  // belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe
  // 135080, and the result is 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil, working through the same March-based 400-year eras. Day 0 gives doe
// 135080, yoe 369, doy 306 and mp 10, hence day 1, month 1, and the last line moves the year from
// 1969 to 1970.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// Reads exactly n decimal digits at pos, with no sign or blanks allowed. The length test comes
// first, so callers may pass a position past the end; after a failure out may hold a partial
// number.
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the 6-bit value of a symbol, the inverse of kAlphabet, or -1 for anything else. That
// includes '=', which decodeBase64 therefore handles before calling this.
int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Table:
      return "dict";
    case Kind::List:
      return "array";
    case Kind::String:
      return "string";
    case Kind::Integer:
      return "integer";
    case Kind::Real:
      return "real";
    case Kind::Boolean:
      return "boolean";
    case Kind::Date:
      return "date";
    case Kind::Data:
      return "data";
  }
  return "?";
}

KindError::KindError(Kind expected, Kind actual)
    : std::runtime_error(std::string("Property-list value is ") + kindName(actual) + ", not " +
                         kindName(expected)),
      expected_(expected),
      actual_(actual) {}

// ---- Value ----

#define SP_PLIST_AS(Type, KindValue, Member)       \
  if (auto* p = std::get_if<Type>(&v_)) return *p; \
  throw KindError(KindValue, kind());

// A null pointer counts as a mismatch as well, so callers can dereference the result without a
// check.
const TablePtr& Value::asTable() const {
  if (auto* p = std::get_if<TablePtr>(&v_); p && *p) return *p;
  throw KindError(Kind::Table, kind());
}
const ListPtr& Value::asList() const {
  if (auto* p = std::get_if<ListPtr>(&v_); p && *p) return *p;
  throw KindError(Kind::List, kind());
}
const std::string& Value::asString() const {
    SP_PLIST_AS(std::string, Kind::String, s)} std::int32_t Value::asInteger() const {
  SP_PLIST_AS(std::int32_t, Kind::Integer, i)
}
// Strict like the other accessors: an Integer value throws here instead of being widened to float.
float Value::asReal() const {
  SP_PLIST_AS(float, Kind::Real, f)
}
bool Value::asBoolean() const {SP_PLIST_AS(bool, Kind::Boolean, b)} Date Value::asDate() const {
  SP_PLIST_AS(Date, Kind::Date, d)
}
const Bytes& Value::asData() const {SP_PLIST_AS(Bytes, Kind::Data, b)}
#undef SP_PLIST_AS

// Short text for a person to read. Containers give only their size, with a null pointer counted as
// 0, so this never recurses; strings come back whole.
std::string Value::describe() const {
  switch (kind()) {
    case Kind::None:
      return "none";
    case Kind::Table: {
      const auto& t = std::get<TablePtr>(v_);
      return "dict (" + std::to_string(t ? t->size() : 0) + " entries)";
    }
    case Kind::List: {
      const auto& l = std::get<ListPtr>(v_);
      return "array (" + std::to_string(l ? l->size() : 0) + ")";
    }
    case Kind::String:
      return std::get<std::string>(v_);
    case Kind::Integer:
      return std::to_string(std::get<std::int32_t>(v_));
    case Kind::Real:
      return formatReal(std::get<float>(v_));
    case Kind::Boolean:
      return std::get<bool>(v_) ? "true" : "false";
    case Kind::Date:
      return formatDate(std::get<Date>(v_));
    case Kind::Data:
      return "data (" + std::to_string(std::get<Bytes>(v_).size()) + " bytes)";
  }
  return {};
}

// Compares deeply. Dictionaries match regardless of entry order: with equal sizes and unique keys,
// finding each key of one side in the other is enough. Lists must match position by position.
// Reals follow float comparison, so NaN differs from itself.
bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Table: {
      const auto& x = *a.asTable();
      const auto& y = *b.asTable();
      if (x.size() != y.size()) return false;
      for (const auto& [k, v] : x) {
        const Value* other = y.find(k);
        if (!other || !(*other == v)) return false;
      }
      return true;
    }
    case Kind::List: {
      const auto& x = *a.asList();
      const auto& y = *b.asList();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!(x[i] == y[i])) return false;
      return true;
    }
    default:
      return a.v_ == b.v_;
  }
}

// ---- Table ----

long Table::indexOf(std::string_view key) const {
  if (index_) {
    // The map is keyed by std::string, so the view has to be copied for the lookup.
    auto it = index_->find(std::string(key));
    return it == index_->end() ? -1 : static_cast<long>(it->second);
  }
  // Keys are short: compared in place rather than through a library call per entry.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string& k = entries_[i].first;
    if (k.size() != key.size()) continue;
    std::size_t j = 0;
    while (j < key.size() && k[j] == key[j]) ++j;
    if (j == key.size()) return static_cast<long>(i);
  }
  return -1;
}

// Rebuilds the whole map from entries_, which stays the owner of the data and its order; the index
// holds only positions.
void Table::buildIndex() {
  index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
  index_->reserve(entries_.size() * 2);
  for (std::size_t i = 0; i < entries_.size(); ++i) (*index_)[entries_[i].first] = i;
}

const Value* Table::find(std::string_view key) const {
  long i = indexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

// The pointer leads into entries_, so don't hold it across set(), remove() or clear(), which can
// move or destroy entries.
Value* Table::find(std::string_view key) {
  long i = indexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

// A missing key yields a default Value; use find() to tell a missing key from a stored one.
Value Table::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : Value{};
}

// Replacing a value keeps the entry's position, while a new key goes to the end. This is what
// keeps keys unique.
void Table::set(std::string key, Value value) {
  if (Value* v = find(key)) {
    *v = std::move(value);
    return;
  }
  // Must run before emplace_back: the key is still intact here, and the current size is the
  // position the new entry will get.
  if (index_) (*index_)[key] = entries_.size();
  entries_.emplace_back(std::move(key), std::move(value));
  if (!index_ && entries_.size() > kIndexThreshold) buildIndex();
}

bool Table::remove(std::string_view key) {
  long i = indexOf(key);
  if (i < 0) return false;
  entries_.erase(entries_.begin() + i);
  // Erasing shifts every later entry down by one, so the stored positions would be wrong without a
  // rebuild. The index is kept even if the table shrinks below the threshold.
  if (index_) buildIndex();
  return true;
}

void Table::clear() {
  entries_.clear();
  index_.reset();
}

// ---- Texts ----

std::string formatDate(Date d) {
  // Floor division at both levels keeps fraction and secOfDay non-negative. For -1 tick, seconds
  // is -1, fraction 9999999, days -1 and secOfDay 86399, which prints
  // 1969-12-31T23:59:59.9999999Z.
  std::int64_t seconds = floorDiv(d.ticks, kTicksPerSecond);
  std::int64_t fraction = d.ticks - seconds * kTicksPerSecond;
  std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  std::int64_t secOfDay = seconds - days * kSecondsPerDay;
  std::int64_t y;
  unsigned m, day;
  civilFromDays(days, y, m, day);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%07lldZ",
                static_cast<long long>(y), m, day, static_cast<int>(secOfDay / 3600),
                static_cast<int>(secOfDay / 60 % 60), static_cast<int>(secOfDay % 60),
                static_cast<long long>(fraction));
  return buf;
}

// Accepts YYYY-MM-DDTHH:MM:SS, an optional fraction of one to seven digits, then a required Z or
// ±HH:MM. Writes out only on success.
bool parseDate(std::string_view s, Date& out) {
  int y, mo, d, h, mi, se;
  // The size test must precede the direct s[...] accesses; 20 characters are the fixed part plus
  // at least one for the zone.
  if (!digits(s, 0, 4, y) || s.size() < 20 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' ||
      !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, se))
    return false;
  // Second 60 is let through for leap seconds and carries into the next minute in the sum below.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return false;
  std::size_t pos = 19;
  std::int64_t fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    std::size_t n = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      if (n == 7) return false;
      fraction = fraction * 10 + (s[pos] - '0');
      ++pos;
      ++n;
    }
    if (n == 0) return false;
    // Scales a short fraction to ticks: ".5" becomes 5000000.
    for (; n < 7; ++n) fraction *= 10;
  }
  std::int64_t offsetMinutes = 0;
  if (pos < s.size() && s[pos] == 'Z') {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int oh, om;
    if (!digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
        !digits(s, pos + 4, 2, om) || oh > 23 || om > 59)
      return false;
    offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return false;
  }
  if (pos != s.size()) return false;
  std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // The offset is subtracted to reach UTC: 12:00 at +02:00 is 10:00Z.
  std::int64_t seconds = days * kSecondsPerDay + h * 3600 + mi * 60 + se - offsetMinutes * 60;
  out.ticks = seconds * kTicksPerSecond + fraction;
  return true;
}

std::string encodeBase64(const Bytes& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes remain. The single byte 0x4D gives the 6-bit values 19 and 16, so "TQ==".
  if (i < bytes.size()) {
    std::uint32_t n = bytes[i] << 16;
    if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Skips whitespace, so wrapped text is accepted. out is cleared at the start and may hold partial
// data after a failure.
bool decodeBase64(std::string_view text, Bytes& out) {
  out.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  int pad = 0;
  std::size_t symbols = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++pad;
      ++symbols;
      continue;
    }
    if (pad) return false;  // data after padding
    int v = base64Digit(c);
    if (v < 0) return false;
    ++symbols;
    // Old high bits may shift out of acc, as only the lowest bits are still needed. Decoding
    // "TQ==" reaches 12 bits with value 1232, emits 1232 >> 4 = 77, and drops the last 4.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // Together these tests ensure that the last group has at least two real symbols, the minimum for
  // one byte.
  if (pad > 2 || symbols % 4 != 0) return false;
  return true;
}

bool parseInteger(std::string_view text, std::int32_t& out) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  if (*b == '+') ++b;  // from_chars takes no plus sign
  // Rejects a lone "+" and also "+-5", which from_chars would otherwise read as -5 once the plus
  // is skipped.
  if (b == e || (b != text.data() && *b == '-')) return false;
  std::int64_t wide = 0;
  // Parsing into 64 bits lets 2147483648 reach the range test below; longer overflows fail through
  // ec. Requiring p == e refuses trailing characters.
  auto [p, ec] = std::from_chars(b, e, wide);
  if (ec != std::errc() || p != e) return false;
  if (wide < INT32_MIN || wide > INT32_MAX) return false;
  out = static_cast<std::int32_t>(wide);
  return true;
}

bool parseReal(std::string_view text, float& out) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  if (*b == '+') ++b;
  if (b == e || (b != text.data() && *b == '-')) return false;
  auto [p, ec] = std::from_chars(b, e, out);
  if (ec != std::errc() || p != e) return false;
  // The format's "nan" has no sign or payload, and the writer writes every NaN so: "-nan" and
  // "nan(1)" read as that one NaN, or a round trip would change the value's bits.
  if (std::isnan(out)) out = std::numeric_limits<float>::quiet_NaN();
  return true;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float. The
// infinities are spelled so that parseReal accepts them, the plus sign being skipped there.
std::string formatReal(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "+infinity" : "-infinity";
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, p);
}

}  // namespace sp::plist
