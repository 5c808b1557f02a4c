// Writing property-list documents with pugixml (it escapes the texts for us).
#include <charconv>
#include <pugixml.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/plist.h"

namespace sp::plist {

namespace {

// pugixml adds the surrounding <!DOCTYPE ...> itself, so only the inside is given.
constexpr const char* kDoctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// pugixml delivers the output in chunks, so each call has to append.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

// Empty text adds no child node, but the element itself is still written, so an empty string or
// key survives.
void addText(pugi::xml_node parent, const char* element, const std::string& text) {
  pugi::xml_node n = parent.append_child(element);
  if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

// Declared early because addDict and addValue call each other for nested containers.
void addValue(pugi::xml_node parent, const Value& v);

void addDict(pugi::xml_node parent, const Table& t) {
  pugi::xml_node d = parent.append_child("dict");
  for (const auto& [key, value] : t) {
    // The test must come before the key is written: a key without a value would pair up with
    // whatever follows it.
    if (value.isNone()) continue;  // nothing to write for an empty slot
    addText(d, "key", key);
    addValue(d, value);
  }
}

void addValue(pugi::xml_node parent, const Value& v) {
  switch (v.kind()) {
    case Kind::None:
      break;
    case Kind::Table:
      addDict(parent, *v.asTable());
      break;
    case Kind::List: {
      pugi::xml_node a = parent.append_child("array");
      // A None item adds no element, so the written array has fewer items than the list.
      for (const Value& item : *v.asList()) addValue(a, item);
      break;
    }
    case Kind::String:
      addText(parent, "string", v.asString());
      break;
    case Kind::Integer: {
      // Enough for the longest value, "-2147483648", at 11 characters.
      char buf[16];
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v.asInteger());
      addText(parent, "integer", std::string(buf, p));
      break;
    }
    case Kind::Real:
      addText(parent, "real", formatReal(v.asReal()));
      break;
    case Kind::Boolean:
      // The element name carries the value; there is no text inside.
      parent.append_child(v.asBoolean() ? "true" : "false");
      break;
    case Kind::Date:
      addText(parent, "date", formatDate(v.asDate()));
      break;
    case Kind::Data:
      addText(parent, "data", encodeBase64(v.asData()));
      break;
  }
}

}  // namespace

std::string write(const Table& table) {
  pugi::xml_document doc;
  // Children are written in the order they are appended, so declaration, doctype and root must be
  // added in this sequence.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype).set_value(kDoctype);
  pugi::xml_node root = doc.append_child("plist");
  root.append_attribute("version") = "1.0";
  addDict(root, table);
  StringWriter w;
  doc.save(w, "\t", pugi::format_default, pugi::encoding_utf8);
  // w.out is a member, not a local variable, so without std::move the return would copy the text.
  return std::move(w.out);
}

// A null table is logged and returns false without touching the file, whereas an empty table is
// written as an empty dict.
bool save(const std::string& path, const Table* table) {
  if (!table) {
    log::error("Property list not saved to ", path, ": there is no table");
    return false;
  }
  return files::writeAtomic(path, write(*table));
}

}  // namespace sp::plist
