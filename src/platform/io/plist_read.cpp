// Reading property-list documents with pugixml. The document type is parsed only to be
// checked: nothing is fetched, and an internal subset (where entities would be declared) is
// refused, so a document can never pull in outside text or expand itself.
#include <cstring>
#include <pugixml.hpp>

#include "platform/core/log.h"
#include "platform/io/plist.h"

namespace sp::plist {

namespace {

constexpr int kMaxDepth = 256;

// Each pair is dropped from the tree once converted, so the tree's pages are handed back while
// the tables grow and the two are never both whole in memory.
struct Reader {
  std::string_view context;
  std::string error;

  bool fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  static std::string_view trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
      s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
      s.remove_suffix(1);
    return s;
  }

  // The element's character data (embedded, or its text and CDATA children).
  static std::string textOf(const pugi::xml_node& n) {
    const char* embedded = n.value();
    if (embedded && *embedded) return embedded;
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
  }

  static pugi::xml_node nextElement(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
  }

  // Sized up front: growing by doubling would leave most tables a third empty.
  static std::size_t countElements(const pugi::xml_node& n) {
    std::size_t count = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) ++count;
    return count;
  }

  bool readValue(const pugi::xml_node& n, Value& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth));
    const char* name = n.name();
    if (std::strcmp(name, "dict") == 0) {
      auto t = Table::make();
      out = Value(t);
      return readDict(n, *t, depth + 1);
    }
    if (std::strcmp(name, "array") == 0) {
      auto l = List::make();
      l->reserve(countElements(n));
      out = Value(l);
      pugi::xml_node parent = n;
      for (pugi::xml_node c = nextElement(n.first_child()); c;) {
        l->emplace_back();
        if (!readValue(c, l->back(), depth + 1)) return false;
        pugi::xml_node after = c.next_sibling();
        parent.remove_child(c);
        c = nextElement(after);
      }
      return true;
    }
    if (std::strcmp(name, "string") == 0) {
      out = Value(textOf(n));
      return true;
    }
    if (std::strcmp(name, "integer") == 0) {
      std::string text = textOf(n);
      std::int32_t i;
      if (!parseInteger(trim(text), i))
        return fail("integer \"" + text + "\" is not a decimal 32-bit integer");
      out = Value(i);
      return true;
    }
    if (std::strcmp(name, "real") == 0) {
      std::string text = textOf(n);
      float f;
      if (!parseReal(trim(text), f)) return fail("real \"" + text + "\" is not a 32-bit number");
      out = Value(f);
      return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      out = Value(name[0] == 't');
      return true;
    }
    if (std::strcmp(name, "date") == 0) {
      std::string text = textOf(n);
      Date d;
      if (!parseDate(trim(text), d)) return fail("date \"" + text + "\" is not ISO 8601");
      out = Value(d);
      return true;
    }
    if (std::strcmp(name, "data") == 0) {
      Bytes b;
      if (!decodeBase64(textOf(n), b)) return fail("data is not base64");
      out = Value(std::move(b));
      return true;
    }
    return fail(std::string("unknown element <") + name + ">");
  }

  bool readDict(const pugi::xml_node& n, Table& dest, int depth) {
    if (dest.empty()) dest.reserve(countElements(n) / 2);
    pugi::xml_node parent = n;
    for (pugi::xml_node k = nextElement(n.first_child()); k;) {
      if (std::strcmp(k.name(), "key") != 0)
        return fail(std::string("expected <key> in dict, found <") + k.name() + ">");
      pugi::xml_node v = nextElement(k.next_sibling());
      std::string key = textOf(k);
      if (!v) return fail("key \"" + key + "\" has no value");
      Value value;
      bool ok = readValue(v, value, depth);
      // A repeated key keeps the later value; a half-read container stays as far as it got.
      if (!value.isNone()) dest.set(std::move(key), std::move(value));
      if (!ok) return false;
      pugi::xml_node after = v.next_sibling();
      parent.remove_child(k);
      parent.remove_child(v);
      k = nextElement(after);
    }
    return true;
  }
};

// True when the document type declares an internal subset (outside quoted identifiers).
bool hasInternalSubset(const char* doctype) {
  char quote = 0;
  for (const char* p = doctype; *p; ++p) {
    if (quote) {
      if (*p == quote) quote = 0;
    } else if (*p == '"' || *p == '\'') {
      quote = *p;
    } else if (*p == '[') {
      return true;
    }
  }
  return false;
}

std::string where(std::string_view context) {
  return context.empty() ? std::string() : std::string(" (") + std::string(context) + ")";
}

}  // namespace

bool parse(std::string text, Table& dest) {
  return parse(std::move(text), dest, {});
}

bool parse(std::string text, Table& dest, std::string_view context) {
  pugi::xml_document doc;
  // Without end-of-line normalisation, so a carriage return in a text survives our own round trip.
  unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_doctype |
                     pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
  // In place: the text is ours, and the tree then needs no second copy of it.
  pugi::xml_parse_result r =
      doc.load_buffer_inplace(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!r) {
    log::error("Property list", where(context), " is not well-formed XML: ", r.description(),
               " at offset ", r.offset);
    return false;
  }
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_doctype && hasInternalSubset(n.value())) {
      log::error("Property list", where(context),
                 " refused: its document type declares an internal subset");
      return false;
    }
  }
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "plist") != 0) {
    log::error("Property list", where(context), " refused: root element is <", root.name(),
               ">, not <plist>");
    return false;
  }
  const char* version = root.attribute("version").value();
  if (std::strcmp(version, "1.0") != 0) {
    log::error("Property list", where(context), " refused: version \"", version, "\", not \"1.0\"");
    return false;
  }
  pugi::xml_node first = Reader::nextElement(root.first_child());
  if (!first || std::strcmp(first.name(), "dict") != 0) {
    log::error("Property list", where(context),
               " refused: the first child of <plist> is not a <dict>");
    return false;
  }
  Reader reader{context, {}};
  if (!reader.readDict(first, dest, 1)) {
    log::error("Property list", where(context), " stopped reading: ", reader.error);
    return false;
  }
  return true;
}

}  // namespace sp::plist
