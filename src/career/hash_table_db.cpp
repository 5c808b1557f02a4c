#include "career/hash_table_db.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace {
[[noreturn]] void badValue(const KeyedTable& table, std::string_view key, const char* wanted) {
  std::string found = "missing";
  if (table)
    if (const TableValue* v = table->find(key)) found = sp::plist::kindName(v->kind());
  throw std::runtime_error("Table key \"" + std::string(key) + "\" is " + found + ", not " +
                           wanted);
}
}  // namespace

TableValue HashTableDB::getValueForKey(const sp::plist::Table& inputTable, std::string_view key) {
  for (const auto& [k, v] : inputTable)
    if (k == key) return v;
  sp::log::info("Key : ", key, "not found when parsing some table");
  return {};
}

TableValue HashTableDB::getValueForKey(const KeyedTable& inputTable, std::string_view key) {
  if (!inputTable) {
    sp::log::info("Key : ", key, "not found when parsing some table");
    return {};
  }
  return getValueForKey(*inputTable, key);
}

void HashTableDB::printHashTable(const KeyedTable& inputTable) {
  if (!inputTable) return;
  for (const auto& [k, v] : *inputTable) sp::log::info(k, "   ", v.describe());
}

void HashTableDB::printArrayList(const ValueList& inputTable) {
  if (!inputTable) return;
  for (const auto& v : *inputTable) sp::log::info(v.describe());
}

std::int32_t requireInteger(const KeyedTable& table, std::string_view key) {
  const TableValue* v = table ? table->find(key) : nullptr;
  if (!v || !v->is(sp::plist::Kind::Integer)) badValue(table, key, "integer");
  return v->asInteger();
}

const std::string& requireString(const KeyedTable& table, std::string_view key) {
  const TableValue* v = table ? table->find(key) : nullptr;
  if (!v || !v->is(sp::plist::Kind::String)) badValue(table, key, "string");
  return v->asString();
}

const KeyedTable& requireTable(const KeyedTable& table, std::string_view key) {
  const TableValue* v = table ? table->find(key) : nullptr;
  if (!v || !v->is(sp::plist::Kind::Table)) badValue(table, key, "dict");
  return v->asTable();
}

std::string textOrEmpty(const TableValue& value, std::string_view key) {
  if (value.isNone()) return {};
  if (!value.is(sp::plist::Kind::String))
    throw std::runtime_error("Table key \"" + std::string(key) + "\" is " +
                             sp::plist::kindName(value.kind()) + ", not string");
  return value.asString();
}

std::int32_t parseDecimalText(const std::string& text, std::string_view what) {
  std::int32_t out;
  if (!sp::plist::parseInteger(text, out))
    throw std::runtime_error(std::string(what) + " \"" + text + "\" is not a decimal integer");
  return out;
}
