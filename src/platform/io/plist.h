#pragma once
// XML property lists: the in-memory keyed tables and the reader and writer of the document.
// Tables and lists are shared by reference (a value holding a table points at it), so a table
// handed to several owners is edited in place by all of them.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/io/plist_arena.h"

namespace sp::plist {

class Table;
class List;
using TablePtr = std::shared_ptr<Table>;
using ListPtr = std::shared_ptr<List>;
using Bytes = std::vector<std::uint8_t>;

// A point in time, in 100-nanosecond ticks since 1970-01-01T00:00:00Z (UTC).
struct Date {
  std::int64_t ticks = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

enum class Kind { None, Table, List, String, Integer, Real, Boolean, Date, Data };
const char* kindName(Kind kind);  // the element name: "dict", "array", "string", ...

// A value read as another kind than it holds. Thrown, never converted: the asking operation
// fails and the frame loop logs it.
class KindError : public std::runtime_error {
 public:
  KindError(Kind expected, Kind actual);
  Kind expected() const { return expected_; }
  Kind actual() const { return actual_; }

 private:
  Kind expected_;
  Kind actual_;
};

class Value {
 public:
  Value() = default;  // none
  Value(TablePtr t) : v_(std::move(t)) {}
  Value(ListPtr l) : v_(std::move(l)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::int32_t i) : v_(i) {}
  Value(float f) : v_(f) {}
  Value(double d) : v_(static_cast<float>(d)) {}
  Value(bool b) : v_(b) {}
  Value(Date d) : v_(d) {}
  Value(Bytes b) : v_(std::move(b)) {}
  // A stray pointer would otherwise turn into a boolean.
  Value(const void*) = delete;

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNone() const { return v_.index() == 0; }
  bool is(Kind k) const { return kind() == k; }

  // Typed reads; a value of another kind throws KindError.
  const TablePtr& asTable() const;
  const ListPtr& asList() const;
  const std::string& asString() const;
  std::int32_t asInteger() const;
  float asReal() const;
  bool asBoolean() const;
  Date asDate() const;
  const Bytes& asData() const;

  // Text for log lines: texts as they are, numbers in decimal, "dict (N entries)",
  // "array (N)", dates in their document form.
  std::string describe() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, TablePtr, ListPtr, std::string, std::int32_t, float, bool, Date,
               Bytes>
      v_;
};

// A keyed table: text keys, enumerated in the order they were first added.
class Table {
 public:
  using Entry = std::pair<std::string, Value>;
  using Entries = std::vector<Entry, ArenaArray<Entry>>;

  static TablePtr make() { return std::make_shared<Table>(); }

  Table() = default;
  // A table of a document being read, its entries in the reader's arena.
  explicit Table(Arena* arena) : entries_(ArenaArray<Entry>(arena)) {}
  // Moved tables take their entries to the heap unless they are there already: arena memory
  // stays with the nodes that hold the arena.
  Table(Table&& o)
      : entries_(std::move(o.entries_), ArenaArray<Entry>()), index_(std::move(o.index_)) {
    o.entries_.clear();
  }
  Table& operator=(Table&& o) {
    entries_ = std::move(o.entries_);
    o.entries_.clear();
    index_ = std::move(o.index_);
    return *this;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const { return indexOf(key) >= 0; }
  // Direct access: nullptr (no log line) when the key is absent.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // Direct access by copy: none when absent.
  Value get(std::string_view key) const;
  // Adds the entry, or replaces the value of an existing key in place.
  void set(std::string key, Value value);
  bool remove(std::string_view key);
  void clear();

  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  const Entries& entries() const { return entries_; }
  void reserve(std::size_t n) { entries_.reserve(n); }

 private:
  long indexOf(std::string_view key) const;
  void buildIndex();

  Entries entries_;
  // Only large tables get a hash index; small ones are searched in place.
  std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;
};

class List : public std::vector<Value, ArenaArray<Value>> {
  using Base = std::vector<Value, ArenaArray<Value>>;

 public:
  using Base::Base;
  static ListPtr make() { return std::make_shared<List>(); }

  List() = default;
  // A list of a document being read, its storage in the reader's arena.
  explicit List(Arena* arena) : Base(ArenaArray<Value>(arena)) {}
  List(const List&) = default;
  // As for tables: a moved list takes its storage to the heap.
  List(List&& o) : Base(std::move(o), ArenaArray<Value>()) { o.clear(); }
  List& operator=(const List&) = default;
  List& operator=(List&&) = default;
  // By moves: the storage of two lists may come from different places.
  void swap(List& o) {
    List held(std::move(o));
    o = std::move(*this);
    *this = std::move(held);
  }
};

// ---- Documents ----

// Fills `dest` from the document's root dict. A document that is not XML, whose root is not
// "plist" version "1.0" with a dict first, or that declares an internal subset or entities is
// rejected with a logged error and `dest` untouched. A malformed pair, an unknown element or a
// bad value text stops reading with a logged error; entries read before it stay in `dest`.
// The document type is never fetched. Returns true when the whole document was read.
bool parse(std::string text, Table& dest);
// As parse, with `context` (a file name) in the log lines.
bool parse(std::string text, Table& dest, std::string_view context);

// The whole document: declaration, document type, plist version 1.0 and the table as a dict.
std::string write(const Table& table);
// Writes the document atomically; a missing table or a failed write is logged and false.
bool save(const std::string& path, const Table* table);
inline bool save(const std::string& path, const TablePtr& table) {
  return save(path, table.get());
}

// ---- Value texts, shared by reader and writer ----

// ISO 8601 round-trip form, "2024-05-01T12:30:00.0000000Z".
std::string formatDate(Date d);
// Accepts the round-trip form and the plain "2024-05-01T12:30:00Z" form, with an optional
// fraction of up to 7 digits and a "Z" or "+hh:mm"/"-hh:mm" offset.
bool parseDate(std::string_view text, Date& out);
std::string encodeBase64(const Bytes& bytes);
// Ignores whitespace; false on any other character outside the alphabet or a bad length.
bool decodeBase64(std::string_view text, Bytes& out);
// Decimal, optional sign, 32-bit range; "." whatever the locale.
bool parseInteger(std::string_view text, std::int32_t& out);
bool parseReal(std::string_view text, float& out);
std::string formatReal(float f);

}  // namespace sp::plist
