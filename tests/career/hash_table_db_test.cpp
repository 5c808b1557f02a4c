#include "career/hash_table_db.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

using sp::plist::List;
using sp::plist::Table;

TEST(HashTableDB, MissingKeyLogsWithTheKeyGluedToNot) {
  sp::LogCapture log;
  auto t = Table::make();
  t->set("money", std::int32_t{5});
  EXPECT_EQ(HashTableDB::getValueForKey(t, "money").asInteger(), 5);
  EXPECT_EQ(log.count("not found"), 0);
  EXPECT_TRUE(HashTableDB::getValueForKey(t, "Money").isNone());  // case-sensitive
  EXPECT_TRUE(log.contains("Key : Moneynot found when parsing some table"));
  EXPECT_TRUE(HashTableDB::getValueForKey(KeyedTable{}, "Cars").isNone());
  EXPECT_TRUE(log.contains("Key : Carsnot found when parsing some table"));
}

TEST(HashTableDB, DirectAccessIsSilent) {
  sp::LogCapture log;
  Table t;
  EXPECT_TRUE(t.get("absent").isNone());
  EXPECT_FALSE(t.contains("absent"));
  EXPECT_EQ(log.count("not found"), 0);
}

TEST(HashTableDB, PrintsEntriesAndNestedSizes) {
  sp::LogCapture log;
  auto t = Table::make();
  t->set("name", "Patrol");
  t->set("price", std::int32_t{1500});
  auto inner = Table::make();
  inner->set("a", "b");
  inner->set("c", "d");
  t->set("Upgrades", inner);
  auto list = List::make();
  list->push_back(TableValue("x"));
  t->set("allCars", list);
  HashTableDB::printHashTable(t);
  EXPECT_TRUE(log.contains("name   Patrol"));
  EXPECT_TRUE(log.contains("price   1500"));
  EXPECT_TRUE(log.contains("Upgrades   dict (2 entries)"));
  EXPECT_TRUE(log.contains("allCars   array (1)"));
  log.clear();
  HashTableDB::printHashTable(nullptr);
  HashTableDB::printArrayList(nullptr);
  EXPECT_TRUE(log.lines().empty());
  HashTableDB::printArrayList(list);
  EXPECT_TRUE(log.contains("x"));
}

TEST(HashTableDB, TypedReadsNameTheKey) {
  auto t = Table::make();
  t->set("price", "100");
  try {
    requireInteger(t, "price");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Table key \"price\" is string, not integer");
  }
  try {
    requireTable(t, "isBought");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Table key \"isBought\" is missing, not dict");
  }
  EXPECT_EQ(parseDecimalText("-250", "levelCost"), -250);
  EXPECT_THROW(parseDecimalText("25O", "levelCost"), std::runtime_error);
}
