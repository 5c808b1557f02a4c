// Reading property-list documents: one pass over the text, building the tables as the
// elements go by, with no tree in between. The markup is checked as it is read (names matched,
// nothing left open), and a document that is not well-formed is refused whole: the tables are
// built aside and only handed over once the end is reached. The document type is read only to
// be checked: nothing is fetched, and an internal subset (where entities would be declared) is
// refused, so a document can never pull in outside text or expand itself.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/plist.h"

namespace sp::plist {

namespace {

constexpr int kMaxDepth = 256;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Characters of element and attribute names: 1 may start one, 2 may follow.
constexpr auto kNameChars = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    bool start =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    bool follow = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
    t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((start ? 1 : 0) | (follow ? 2 : 0));
  }
  return t;
}();

bool isNameStart(unsigned char c) {
  return kNameChars[c] & 1;
}

bool isNameChar(unsigned char c) {
  return kNameChars[c] & 2;
}

// Classes of text characters, for the reader's scan of character data.
constexpr unsigned kLess = 1, kAmp = 2, kOther = 4;
constexpr std::ptrdiff_t kShortText = 48;
constexpr auto kTextChars = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c == '<'   ? kLess
                                                               : c == '&' ? (kAmp | kOther)
                                                               : space    ? 0
                                                                          : kOther);
  }
  return t;
}();

// Element names are short: compared in place rather than through a library call.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Appends text with the five named entities and character references replaced; anything else
// after an ampersand stays as written. False at &#0; (no character: written back out, the text
// would end at it).
bool appendDecoded(std::string& out, const char* p, const char* end) {
  while (p < end) {
    const char* amp =
        static_cast<const char*>(std::memchr(p, '&', static_cast<std::size_t>(end - p)));
    if (!amp) {
      out.append(p, end);
      return true;
    }
    out.append(p, amp);
    p = amp;
    const char* semi =
        static_cast<const char*>(std::memchr(p, ';', std::min<std::size_t>(end - p, 12)));
    std::string_view ent =
        semi ? std::string_view(p + 1, static_cast<std::size_t>(semi - p - 1)) : std::string_view();
    char named = 0;
    if (ent == "lt")
      named = '<';
    else if (ent == "gt")
      named = '>';
    else if (ent == "amp")
      named = '&';
    else if (ent == "quot")
      named = '"';
    else if (ent == "apos")
      named = '\'';
    if (named) {
      out += named;
      p = semi + 1;
      continue;
    }
    if (ent.size() >= 2 && ent[0] == '#') {
      bool hex = ent[1] == 'x';
      std::string_view digits = ent.substr(hex ? 2 : 1);
      unsigned long cp = 0;
      bool ok = !digits.empty();
      for (char c : digits) {
        int d = (c >= '0' && c <= '9')          ? c - '0'
                : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                : -1;
        if (d < 0 || cp > 0x10FFFF) {
          ok = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
      }
      if (ok && cp <= 0x10FFFF) {
        if (cp == 0) return false;
        appendUtf8(out, cp);
        p = semi + 1;
        continue;
      }
    }
    out += '&';
    ++p;
  }
  return true;
}

enum class Elem : std::uint8_t {
  Dict,
  Array,
  String,
  Integer,
  Real,
  True,
  False,
  Date,
  Data,
  Key,
  Unknown
};

Elem elemOf(std::string_view n) {
  switch (n.size()) {
    case 3:
      if (n == "key") return Elem::Key;
      break;
    case 4:
      if (n == "dict") return Elem::Dict;
      if (n == "true") return Elem::True;
      if (n == "date") return Elem::Date;
      if (n == "data") return Elem::Data;
      if (n == "real") return Elem::Real;
      break;
    case 5:
      if (n == "array") return Elem::Array;
      if (n == "false") return Elem::False;
      break;
    case 6:
      if (n == "string") return Elem::String;
      break;
    case 7:
      if (n == "integer") return Elem::Integer;
      break;
  }
  return Elem::Unknown;
}

// One open element. Containers build their value; scalars and keys gather their text.
struct Frame {
  std::string_view name;
  enum Role : std::uint8_t { Root, Plist, Container, Text, Ignored } role = Ignored;
  Elem elem = Elem::Unknown;
  bool hasChild = false;  // any text, section or element inside so far
  Table* table = nullptr;
  List* list = nullptr;
  bool keyPending = false;  // dicts: a key was read and waits for its value
  std::string key;
  std::size_t firstPending = 0;  // containers: where their values wait in the reader's stack
  // Text elements: their one stretch of text when it needs no decoding (most do not), read
  // straight from the document; otherwise the reader's text buffer holds it.
  const char* rawBegin = nullptr;
  const char* rawEnd = nullptr;
  int pieces = 0;

  // Ready for another element; the key keeps its buffer.
  void reset() {
    name = {};
    role = Ignored;
    elem = Elem::Unknown;
    hasChild = false;
    table = nullptr;
    list = nullptr;
    keyPending = false;
    key.clear();
    firstPending = 0;
    rawBegin = rawEnd = nullptr;
    pieces = 0;
  }
};

// The open elements. Frames are kept when elements close and reused by the next ones, so
// opening an element neither builds nor frees one.
class FrameStack {
 public:
  Frame& push() {
    if (size_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[size_++];
    f.reset();
    return f;
  }
  void pop() { --size_; }
  std::size_t size() const { return size_; }
  Frame& back() { return frames_[size_ - 1]; }
  const Frame& back() const { return frames_[size_ - 1]; }
  Frame& operator[](std::size_t i) { return frames_[i]; }

 private:
  std::vector<Frame> frames_;
  std::size_t size_ = 0;
};

class Reader {
 public:
  Reader(const char* begin, const char* end, Arena* arena) : p_(begin), end_(end), arena_(arena) {}

  // Reads the whole document into a table of its own; true when the markup is well-formed
  // (content errors are in contentError()).
  bool run(Table& out) {
    out_ = &out;
    stack_.push().role = Frame::Root;
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    while (p_ < end_) {
      if (*p_ == '<') {
        if (!markup()) return false;
      } else {
        text();
      }
    }
    if (stack_.size() > 1)
      return malformed("the end came inside <" + std::string(stack_.back().name) + ">");
    if (!sawRoot_) return malformed("no document element");
    return true;
  }

  const std::string& xmlError() const { return xmlError_; }
  // A refusal of the document as a whole (not a property list), or empty.
  const std::string& refusal() const { return refusal_; }
  const std::string& contentError() const { return contentError_; }
  bool internalSubset() const { return subset_; }

 private:
  bool malformed(std::string message) {
    xmlError_ = std::move(message);
    return false;
  }
  void refuse(std::string message) {
    if (refusal_.empty() && contentError_.empty()) refusal_ = std::move(message);
    building_ = false;
  }
  // Reading stops; what the open containers hold so far stays in them.
  void fail(std::string message) {
    if (contentError_.empty() && refusal_.empty()) contentError_ = std::move(message);
    if (building_)
      for (std::size_t i = stack_.size(); i-- > 0;)
        if (stack_[i].role == Frame::Container) flush(stack_[i]);
    building_ = false;
  }

  // Skips to just past `close`; false (malformed) when it never comes.
  bool skipPast(const char* close, const char* what) {
    std::size_t n = std::strlen(close);
    for (const char* q = p_; q + n <= end_; ++q) {
      q = static_cast<const char*>(std::memchr(q, close[0], static_cast<std::size_t>(end_ - q)));
      if (!q || q + n > end_) break;
      if (std::memcmp(q, close, n) == 0) {
        p_ = q + n;
        return true;
      }
    }
    return malformed(std::string("unclosed ") + what);
  }

  bool startsWith(const char* s) const {
    std::size_t n = std::strlen(s);
    return static_cast<std::size_t>(end_ - p_) >= n && std::memcmp(p_, s, n) == 0;
  }

  std::string_view name() {
    const char* b = p_;
    if (p_ < end_ && isNameStart(static_cast<unsigned char>(*p_))) {
      ++p_;
      while (p_ < end_ && isNameChar(static_cast<unsigned char>(*p_))) ++p_;
    }
    return {b, static_cast<std::size_t>(p_ - b)};
  }

  void skipSpace() {
    while (p_ < end_ && isSpace(*p_)) ++p_;
  }

  bool markup() {
    // Elements first: nearly every "<" opens or closes one.
    char next = end_ - p_ >= 2 ? p_[1] : '\0';
    if (next == '/') return endTag();
    if (next == '?') return skipPast("?>", "processing instruction");
    if (next != '!') return startTag();
    if (startsWith("<!--")) return skipPast("-->", "comment");
    if (startsWith("<![CDATA[")) {
      const char* b = p_ + 9;
      p_ = b;
      if (!skipPast("]]>", "CDATA section")) return false;
      section(b, p_ - 3);
      return true;
    }
    if (startsWith("<!DOCTYPE")) return doctype();
    return malformed("unknown declaration");
  }

  bool doctype() {
    if (stack_.size() > 1) return malformed("document type inside an element");
    char quote = 0;
    for (p_ += 9; p_ < end_; ++p_) {
      char c = *p_;
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        subset_ = true;  // refused as a whole, whatever follows
        return false;
      } else if (c == '>') {
        ++p_;
        return true;
      }
    }
    return malformed("unclosed document type");
  }

  bool endTag() {
    p_ += 2;
    std::string_view n = name();
    skipSpace();
    if (p_ >= end_ || *p_ != '>') return malformed("bad end tag");
    ++p_;
    if (stack_.size() <= 1 || !sameName(stack_.back().name, n))
      return malformed("end tag </" + std::string(n) + "> does not match");
    close();
    return true;
  }

  bool startTag() {
    ++p_;
    std::string_view n = name();
    if (n.empty()) return malformed("bad start tag");
    bool hasVersion = false;
    std::string versionText;
    for (;;) {
      const char* before = p_;
      skipSpace();
      if (p_ >= end_) return malformed("unclosed start tag");
      if (*p_ == '>' || *p_ == '/') break;
      if (p_ == before) return malformed("bad attribute");
      std::string_view an = name();
      if (an.empty()) return malformed("bad attribute");
      skipSpace();
      if (p_ >= end_ || *p_ != '=') return malformed("attribute without value");
      ++p_;
      skipSpace();
      if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) return malformed("unquoted attribute");
      char q = *p_++;
      const char* vb = p_;
      const char* ve =
          static_cast<const char*>(std::memchr(p_, q, static_cast<std::size_t>(end_ - p_)));
      if (!ve) return malformed("unclosed attribute");
      p_ = ve + 1;
      if (an == "version" && !hasVersion) {
        hasVersion = true;
        appendDecoded(versionText, vb, ve);
      }
    }
    bool empty = *p_ == '/';
    if (empty) {
      ++p_;
      if (p_ >= end_ || *p_ != '>') return malformed("bad empty tag");
    }
    ++p_;
    open(n, hasVersion ? std::string_view(versionText) : std::string_view());
    if (empty) close();
    return true;
  }

  // ---- building ----

  void open(std::string_view n, std::string_view version) {
    Frame& f = stack_.push();
    Frame& parent = stack_[stack_.size() - 2];
    parent.hasChild = true;
    f.name = n;
    if (!building_) {
      if (parent.role == Frame::Root) sawRoot_ = true;
      return;
    }
    switch (parent.role) {
      case Frame::Root:
        if (sawRoot_) break;  // later top-level elements are read past
        sawRoot_ = true;
        if (n != "plist")
          refuse("root element is <" + std::string(n) + ">, not <plist>");
        else if (version != "1.0")
          refuse("version \"" + std::string(version) + "\", not \"1.0\"");
        else
          f.role = Frame::Plist;
        break;
      case Frame::Plist:
        if (sawFirst_) break;  // elements after the root dict are read past
        sawFirst_ = true;
        if (n != "dict") {
          refuse("the first child of <plist> is not a <dict>");
        } else {
          f.role = Frame::Container;
          f.elem = Elem::Dict;
          f.table = out_;
          f.firstPending = pendingEntries_.size();
          depth_ = 1;
        }
        break;
      case Frame::Container:
        startValue(parent, f);
        break;
      case Frame::Text:
      case Frame::Ignored:
        break;
    }
  }

  // An element inside a dict or an array.
  void startValue(Frame& parent, Frame& f) {
    Elem e = elemOf(f.name);
    if (parent.elem == Elem::Dict && !parent.keyPending) {
      if (e != Elem::Key) {
        fail("expected <key> in dict, found <" + std::string(f.name) + ">");
        return;
      }
      f.role = Frame::Text;
      f.elem = Elem::Key;
      text_.clear();
      return;
    }
    if (depth_ > kMaxDepth) {
      putEmpty(parent);
      fail("nesting deeper than " + std::to_string(kMaxDepth));
      return;
    }
    f.elem = e;
    if (e == Elem::Dict || e == Elem::Array) {
      Value v;
      if (e == Elem::Dict) {
        auto t = std::allocate_shared<Table>(ArenaNode<Table>(arena_), arena_);
        f.table = t.get();
        v = Value(std::move(t));
      } else {
        auto l = std::allocate_shared<List>(ArenaNode<List>(arena_), arena_);
        f.list = l.get();
        v = Value(std::move(l));
      }
      // Attached at once: a container cut short stays as far as it got.
      put(parent, std::move(v));
      f.role = Frame::Container;
      f.firstPending = f.list ? pendingValues_.size() : pendingEntries_.size();
      ++depth_;
      return;
    }
    if (e == Elem::Unknown || e == Elem::Key) {
      putEmpty(parent);
      fail("unknown element <" + std::string(f.name) + ">");
      return;
    }
    f.role = Frame::Text;
    text_.clear();
  }

  // A container's values wait on one stack until it closes, then move in at once: tables and
  // lists get their exact size, and nothing is grown (and freed) piece by piece.
  // The value is made in its place on the stack (from a Value or what makes one).
  template <class V>
  void put(Frame& parent, V&& v) {
    if (parent.list) {
      pendingValues_.emplace_back(std::forward<V>(v));
    } else {
      parent.keyPending = false;
      pendingEntries_.emplace_back(std::move(parent.key), std::forward<V>(v));
    }
  }
  void putEmpty(Frame& parent) {
    if (parent.list) pendingValues_.emplace_back();
  }
  void flush(Frame& f) {
    if (f.list) {
      f.list->reserve(f.list->size() + (pendingValues_.size() - f.firstPending));
      for (std::size_t i = f.firstPending; i < pendingValues_.size(); ++i)
        f.list->push_back(std::move(pendingValues_[i]));
      pendingValues_.resize(f.firstPending);
    } else if (f.table) {
      if (f.table->empty()) f.table->reserve(pendingEntries_.size() - f.firstPending);
      for (std::size_t i = f.firstPending; i < pendingEntries_.size(); ++i)
        f.table->set(std::move(pendingEntries_[i].first), std::move(pendingEntries_[i].second));
      pendingEntries_.resize(f.firstPending);
    }
  }

  void close() {
    end();
    stack_.pop();
  }

  void end() {
    if (!building_) return;
    Frame& f = stack_.back();
    Frame& parent = stack_[stack_.size() - 2];
    if (f.role == Frame::Plist && !sawFirst_) {
      refuse("the first child of <plist> is not a <dict>");
      return;
    }
    if (f.role == Frame::Container) {
      if (f.elem == Elem::Dict && f.keyPending) {
        fail("key \"" + f.key + "\" has no value");
        return;
      }
      flush(f);
      --depth_;
      return;
    }
    if (f.role != Frame::Text) return;
    if (f.elem == Elem::Key) {
      parent.key.assign(textOf(f));
      parent.keyPending = true;
      return;
    }
    if (!scalar(f.elem, textOf(f), parent))
      putEmpty(parent);  // as far as it got: an empty place in a list
  }

  // Puts the value of a text element into its container; false when its text is bad.
  bool scalar(Elem e, std::string_view text, Frame& parent) {
    switch (e) {
      case Elem::String:
        put(parent, text);
        return true;
      case Elem::Integer: {
        std::int32_t i;
        if (!parseInteger(trim(text), i))
          return failed("integer \"" + std::string(text) + "\" is not a decimal 32-bit integer");
        put(parent, i);
        return true;
      }
      case Elem::Real: {
        float f;
        if (!parseReal(trim(text), f))
          return failed("real \"" + std::string(text) + "\" is not a 32-bit number");
        put(parent, f);
        return true;
      }
      case Elem::True:
      case Elem::False:
        put(parent, e == Elem::True);
        return true;
      case Elem::Date: {
        Date d;
        if (!parseDate(trim(text), d))
          return failed("date \"" + std::string(text) + "\" is not ISO 8601");
        put(parent, d);
        return true;
      }
      case Elem::Data: {
        Bytes b;
        if (!decodeBase64(text, b)) return failed("data is not base64");
        put(parent, std::move(b));
        return true;
      }
      default:
        return false;
    }
  }
  bool failed(std::string message) {
    fail(std::move(message));
    return false;
  }

  // Character data: only what a text element holds counts; text between elements of a dict or
  // an array, or around the root, is read past. Text that is only white space counts only when
  // it is all its element holds.
  void text() {
    const char* b = p_;
    // Most texts are short (indentation, a number, a name): one pass over their first bytes
    // finds the end and whether they are blank or hold an ampersand; longer ones go on with
    // memchr.
    const char* q = b;
    const char* stop = end_ - b > kShortText ? b + kShortText : end_;
    unsigned seen = 0;
    for (; q < stop; ++q) {
      unsigned c = kTextChars[static_cast<unsigned char>(*q)];
      if (c & kLess) break;
      seen |= c;
    }
    bool blank = !(seen & kOther);
    bool plain = !(seen & kAmp);
    if (q == stop && q < end_) {
      const char* lt =
          static_cast<const char*>(std::memchr(q, '<', static_cast<std::size_t>(end_ - q)));
      const char* e = lt ? lt : end_;
      for (const char* r = q; blank && r < e; ++r) blank = isSpace(*r);
      if (plain) plain = !std::memchr(q, '&', static_cast<std::size_t>(e - q));
      q = e;
    }
    p_ = q;
    Frame& f = stack_.back();
    if (blank) {
      bool alone = !f.hasChild && end_ - p_ >= 2 && p_[0] == '<' && p_[1] == '/';
      if (!alone) return;
    }
    f.hasChild = true;
    if (!building_ || f.role != Frame::Text) return;
    addPiece(f, b, p_, plain);
  }

  void section(const char* b, const char* e) {
    Frame& f = stack_.back();
    f.hasChild = true;
    if (building_ && f.role == Frame::Text) addPiece(f, b, e, true);
  }

  void addPiece(Frame& f, const char* b, const char* e, bool plain) {
    if (f.pieces == 0 && plain) {
      f.rawBegin = b;
      f.rawEnd = e;
      f.pieces = 1;
      return;
    }
    if (f.pieces == 1 && f.rawBegin) {
      text_.assign(f.rawBegin, f.rawEnd);  // a second piece: gather in the buffer after all
      f.rawBegin = nullptr;
    }
    ++f.pieces;
    if (plain)
      text_.append(b, e);
    else if (!appendDecoded(text_, b, e))
      refuse("a character reference to U+0000");
  }

  // The whole text of a text element.
  std::string_view textOf(const Frame& f) const {
    if (f.pieces == 0) return {};
    if (f.rawBegin) return {f.rawBegin, static_cast<std::size_t>(f.rawEnd - f.rawBegin)};
    return text_;
  }

  const char* p_;
  const char* end_;
  Arena* arena_;
  Table* out_ = nullptr;
  FrameStack stack_;
  std::vector<Table::Entry> pendingEntries_;
  std::vector<Value> pendingValues_;
  std::string text_;
  int depth_ = 0;
  bool building_ = true;
  bool sawRoot_ = false;
  bool sawFirst_ = false;
  bool subset_ = false;
  std::string xmlError_, refusal_, contentError_;
};

std::string where(std::string_view context) {
  return context.empty() ? std::string() : std::string(" (") + std::string(context) + ")";
}

}  // namespace

bool parse(std::string text, Table& dest) {
  return parse(std::move(text), dest, {});
}

bool parse(std::string text, Table& dest, std::string_view context) {
  // Like any XML reader we stop at a NUL: what follows is not text.
  const char* begin = text.data();
  const char* end = static_cast<const char*>(std::memchr(begin, 0, text.size()));
  if (!end) end = begin + text.size();
  Table read;
  // The arena is sealed before anything read is handed over, and also when reading throws.
  struct Sealer {
    Arena* arena;
    void seal() { std::exchange(arena, nullptr)->seal(); }
    ~Sealer() {
      if (arena) seal();
    }
  } sealer{Arena::create(static_cast<std::size_t>(end - begin) / 4)};
  Reader reader(begin, end, sealer.arena);
  bool wellFormed = reader.run(read);
  sealer.seal();
  if (reader.internalSubset()) {
    log::error("Property list", where(context),
               " refused: its document type declares an internal subset");
    return false;
  }
  if (!wellFormed) {
    log::error("Property list", where(context), " is not well-formed XML: ", reader.xmlError());
    return false;
  }
  if (!reader.refusal().empty()) {
    log::error("Property list", where(context), " refused: ", reader.refusal());
    return false;
  }
  // Well-formed: what was read is handed over, also when reading stopped part way.
  if (dest.empty()) {
    dest = std::move(read);
  } else {
    for (const auto& [key, value] : read) dest.set(key, value);
  }
  if (!reader.contentError().empty()) {
    log::error("Property list", where(context), " stopped reading: ", reader.contentError());
    return false;
  }
  return true;
}

}  // namespace sp::plist
