#pragma once
// Lookups in the property-list tables of the catalog and the game state.
#include <string>
#include <string_view>

#include "platform/io/plist.h"

// The keyed tables and lists the game passes around; shared by reference.
using KeyedTable = sp::plist::TablePtr;
using ValueList = sp::plist::ListPtr;
using TableValue = sp::plist::Value;

class HashTableDB {
 public:
  // The value under `key` (exact, case-sensitive), or none with the log line
  // "Key : <key>not found when parsing some table". A missing table logs the same.
  static TableValue getValueForKey(const KeyedTable& inputTable, std::string_view key);
  static TableValue getValueForKey(const sp::plist::Table& inputTable, std::string_view key);
  // One line per entry: the key, three blanks, the value's text. Nothing for a missing table.
  static void printHashTable(const KeyedTable& inputTable);
  // One line per element. Nothing for a missing list.
  static void printArrayList(const ValueList& inputTable);
};

// Typed reads of a catalog or state entry. A missing key or a value of another kind throws
// a std::runtime_error naming the key, so the asking operation fails with a clear log line.
std::int32_t requireInteger(const KeyedTable& table, std::string_view key);
const std::string& requireString(const KeyedTable& table, std::string_view key);
const KeyedTable& requireTable(const KeyedTable& table, std::string_view key);
// A text value, or empty when the value is none; another kind throws.
std::string textOrEmpty(const TableValue& value, std::string_view key);
// Decimal integer in a text ("levelCost"); throws when it is not one.
std::int32_t parseDecimalText(const std::string& text, std::string_view what);
