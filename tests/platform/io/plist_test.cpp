#include "platform/io/plist.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "test_support.h"

using namespace sp::plist;

namespace {

// The error lines are asserted through captures; keep them off the console.
const bool quiet = [] {
  // Runs while the program's statics are initialised, before the first test starts.
  sp::Log::setEchoToStderr(false);
  return true;
}();

// The body goes in unescaped, so a test can pass any markup, broken markup included.
std::string doc(const std::string& body, const std::string& version = "1.0") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"" +
         version + "\">" + body + "</plist>";
}

// One table with every kind of value, chosen for what a round trip could lose: characters that
// need escaping, text of blanks only, a carriage return that XML parsers turn into a line feed
// unless it is escaped, text that looks like a boolean, and both int32 limits.
TablePtr sampleTable() {
  auto t = Table::make();
  t->set("text", "hello & <world>");
  t->set("empty", "");
  t->set("blank", "  ");
  t->set("lines", "one\r\ntwo\tthree\n");
  t->set("utf8", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac");
  t->set("number-as-text", "true");
  t->set("int", std::int32_t{-42});
  t->set("max", std::numeric_limits<std::int32_t>::max());
  t->set("min", std::numeric_limits<std::int32_t>::min());
  // 0.1 has no exact binary form, so the written text needs enough digits to give the same float
  // back.
  t->set("real", 0.1f);
  t->set("yes", true);
  t->set("no", false);
  Date d;
  // A leap day with all seven fraction digits, the finest step a Date holds.
  EXPECT_TRUE(parseDate("2024-02-29T23:59:58.1234567Z", d));
  t->set("when", d);
  // Includes zero and bytes above 127. Seven bytes are not a multiple of three, so the base64 text
  // needs padding.
  t->set("blob", Bytes{0, 1, 2, 253, 254, 255, 'x'});
  auto inner = Table::make();
  inner->set("a", std::int32_t{1});
  inner->set("nested", Table::make());
  t->set("dict", inner);
  auto list = List::make();
  list->push_back(Value("one"));
  list->push_back(Value(std::int32_t{2}));
  list->push_back(Value(List::make()));
  t->set("list", list);
  return t;
}

}  // namespace

TEST(Plist, EveryKindRoundTripsWithItsKind) {
  sp::LogCapture log;
  TablePtr t = sampleTable();
  std::string text = write(*t);
  Table back;
  ASSERT_TRUE(parse(text, back)) << text;
  // The two tables are separate objects, so equality has to compare contents down through the
  // nested dicts and lists. The move empties back, which is why the text is parsed again below.
  EXPECT_EQ(Value(t), Value(std::make_shared<Table>(std::move(back))));

  Table again;
  ASSERT_TRUE(parse(text, again));
  EXPECT_EQ(again.get("number-as-text").kind(), Kind::String);
  EXPECT_EQ(again.get("int").kind(), Kind::Integer);
  EXPECT_EQ(again.get("dict").kind(), Kind::Table);
  EXPECT_EQ(again.get("blank").asString(), "  ");
  EXPECT_EQ(again.get("when").describe(), "2024-02-29T23:59:58.1234567Z");
  EXPECT_FLOAT_EQ(again.get("real").asReal(), 0.1f);
}

TEST(Plist, WrittenDocumentHasDeclarationDoctypeAndVersion) {
  Table t;
  t.set("money", std::int32_t{5});
  std::string text = write(t);
  // Searching backwards from position 0 can only match at the very start, so this is a "starts
  // with" check.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
  EXPECT_NE(text.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
            std::string::npos);
  EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
  EXPECT_NE(text.find("<key>money</key>"), std::string::npos);
  EXPECT_NE(text.find("<integer>5</integer>"), std::string::npos);
}

TEST(Plist, ReadsEveryElementOfAHandWrittenDocument) {
  Table t;
  // Covers forms a hand-written file may use: blanks around an integer, CDATA, an exponent, base64
  // broken over two lines, and a comment between entries.
  ASSERT_TRUE(parse(doc("<dict><key>s</key><string>a &amp; b</string>"
                        "<key>c</key><string><![CDATA[<raw>]]></string>"
                        "<key>i</key><integer> 17 </integer>"
                        "<key>r</key><real>-2.5e1</real>"
                        "<key>t</key><true/><key>f</key><false/>"
                        "<key>d</key><date>2020-01-01T00:00:00Z</date>"
                        "<key>b</key><data>AAEC\n/w==</data>"
                        "<key>a</key><array><integer>1</integer><string>x</string></array>"
                        "<!-- a comment --><key>e</key><dict/></dict>"),
                    t));
  EXPECT_EQ(t.get("s").asString(), "a & b");
  EXPECT_EQ(t.get("c").asString(), "<raw>");
  EXPECT_EQ(t.get("i").asInteger(), 17);
  EXPECT_FLOAT_EQ(t.get("r").asReal(), -25.f);
  EXPECT_TRUE(t.get("t").asBoolean());
  EXPECT_FALSE(t.get("f").asBoolean());
  // Ticks count ten million to the second from 1970, and 2020 began 1577836800 seconds after that.
  EXPECT_EQ(t.get("d").asDate().ticks, 1577836800LL * 10'000'000);
  EXPECT_EQ(t.get("b").asData(), (Bytes{0, 1, 2, 255}));
  EXPECT_EQ(t.get("a").asList()->size(), 2u);
  EXPECT_TRUE(t.get("e").asTable()->empty());
  EXPECT_EQ(t.get("e").describe(), "dict (0 entries)");
  EXPECT_EQ(t.get("a").describe(), "array (2)");
}

TEST(Plist, AValueKeepsItsKindAndAWrongKindThrows) {
  Table t;
  ASSERT_TRUE(parse(doc("<dict><key>price</key><string>100</string>"
                        "<key>money</key><integer>100</integer></dict>"),
                    t));
  EXPECT_EQ(t.get("price").asString(), "100");
  EXPECT_THROW(t.get("price").asInteger(), KindError);
  EXPECT_THROW(t.get("money").asString(), KindError);
  // Not even an integer is converted to a real; the caller has to ask for the kind that is stored.
  EXPECT_THROW(t.get("money").asReal(), KindError);
  EXPECT_THROW(t.get("absent").asTable(), KindError);
  try {
    t.get("price").asInteger();
  } catch (const KindError& e) {
    EXPECT_STREQ(e.what(), "Property-list value is string, not integer");
  }
}

TEST(Plist, RepeatedKeyKeepsTheLaterValue) {
  Table t;
  ASSERT_TRUE(parse(doc("<dict><key>k</key><integer>1</integer><key>other</key><true/>"
                        "<key>k</key><string>later</string></dict>"),
                    t));
  // The repeat replaces the first entry, kind included, instead of adding a third one.
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t.get("k").asString(), "later");
}

TEST(Plist, LargeTablesFindEveryKey) {
  Table t;
  for (int i = 0; i < 200; ++i) t.set("key_" + std::to_string(i), std::int32_t{i});
  // Setting an existing key overwrites it, so the size stays at 200.
  t.set("key_7", std::int32_t{-7});
  EXPECT_EQ(t.size(), 200u);
  EXPECT_EQ(t.get("key_7").asInteger(), -7);
  EXPECT_EQ(t.get("key_199").asInteger(), 199);
  EXPECT_TRUE(t.remove("key_0"));
  EXPECT_FALSE(t.contains("key_0"));
  // Removing the first entry moves the position of every later one; lookups must still find them,
  // and the remaining entries keep the order in which they were added.
  EXPECT_EQ(t.get("key_150").asInteger(), 150);
  EXPECT_EQ(t.entries().front().first, "key_1");
}

TEST(Plist, RejectedDocumentsLeaveTheDestinationUntouched) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  const Case cases[] = {
      {"version 0.9", doc("<dict><key>a</key><true/></dict>", "0.9"), "version \"0.9\""},
      {"no version", "<plist><dict/></plist>", "version \"\""},
      {"root not plist", "<root version=\"1.0\"><dict/></root>", "root element is <root>"},
      {"first child array", doc("<array/>"), "first child of <plist> is not a <dict>"},
      {"empty plist", doc(""), "first child of <plist> is not a <dict>"},
      {"not xml", "money = 5", "not well-formed"},
      {"torn", doc("<dict><key>a</key><integer>1</integer>").substr(0, 150), "not well-formed"},
      {"empty text", "", "not well-formed"},
      {"internal subset",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"boom\">]>"
       "<plist version=\"1.0\"><dict><key>a</key><string>&x;</string></dict></plist>",
       "internal subset"},
      {"subset after ids",
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\" [<!ENTITY y SYSTEM "
       "\"file:///etc/passwd\">]><plist version=\"1.0\"><dict/></plist>",
       "internal subset"},
      // No document may hold U+0000: written back out, the text would end at it.
      {"reference to NUL", doc("<dict><key>a</key><string>x&#0;y</string></dict>"),
       "a character reference to U+0000"},
      {"hex reference to NUL in a key", doc("<dict><key>a&#x0;</key><true/></dict>"),
       "a character reference to U+0000"},
      {"raw NUL", doc(std::string("<dict><key>a</key><string>x\0y</string></dict>", 45)),
       "not well-formed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sp::LogCapture log;
    Table t;
    t.set("kept", std::int32_t{9});
    EXPECT_FALSE(parse(c.text, t, "test.plist"));
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(t.get("kept").asInteger(), 9);
    EXPECT_TRUE(log.contains(sp::LogLevel::Error, c.logged));
    EXPECT_TRUE(log.contains("(test.plist)"));
  }
}

TEST(Plist, BadContentStopsReadingButKeepsWhatWasRead) {
  struct Case {
    const char* name;
    std::string body;
    const char* logged;
  };
  // The integer cases lie one past each int32 limit, then far beyond 64 bits. 1e50 would fit a
  // double but not a float, so it shows that the range is checked for the narrower type.
  const Case cases[] = {
      {"value without key", "<string>x</string>", "expected <key> in dict, found <string>"},
      {"unknown element", "<integer-ish>1</integer-ish>", "unknown element <integer-ish>"},
      {"over int32", "<integer>2147483648</integer>", "not a decimal 32-bit integer"},
      {"under int32", "<integer>-2147483649</integer>", "not a decimal 32-bit integer"},
      {"huge", "<integer>99999999999999999999999</integer>", "not a decimal 32-bit integer"},
      {"not decimal", "<integer>0x10</integer>", "not a decimal 32-bit integer"},
      {"comma real", "<real>1,5</real>", "not a 32-bit number"},
      {"real overflow", "<real>1e50</real>", "not a 32-bit number"},
      {"bad date", "<date>yesterday</date>", "not ISO 8601"},
      {"bad data", "<data>@@@@</data>", "not base64"},
      {"key without value", "", "has no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sp::LogCapture log;
    Table t;
    // The bad value sits between two good entries: "first" must survive and "after" must not be
    // reached.
    std::string body = std::string("<dict><key>first</key><integer>1</integer><key>bad</key>") +
                       c.body + "<key>after</key><integer>3</integer></dict>";
    // Two cases need another shape: here no <key> may stand before the value, and in the next one
    // the dict has to end right after the key.
    if (std::string(c.name) == "value without key")
      body = "<dict><key>first</key><integer>1</integer>" + c.body + "</dict>";
    if (std::string(c.name) == "key without value")
      body = "<dict><key>first</key><integer>1</integer><key>bad</key></dict>";
    EXPECT_FALSE(parse(doc(body), t));
    EXPECT_EQ(t.get("first").asInteger(), 1);
    EXPECT_FALSE(t.contains("after"));
    EXPECT_TRUE(log.contains(sp::LogLevel::Error, c.logged));
  }
}

TEST(Plist, IntegerRangeEdgesAndNumberTexts) {
  std::int32_t i;
  EXPECT_TRUE(parseInteger("2147483647", i));
  EXPECT_EQ(i, 2147483647);
  EXPECT_TRUE(parseInteger("-2147483648", i));
  EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
  EXPECT_TRUE(parseInteger("+5", i));
  EXPECT_EQ(i, 5);
  // The helper takes no blanks itself: "5 " fails here, although parse accepts " 17 " inside an
  // element.
  for (const char* bad : {"", "+", "-", "+-5", "1.0", "5 ", "2147483648"})
    EXPECT_FALSE(parseInteger(bad, i)) << bad;
  float f;
  EXPECT_TRUE(parseReal("3.25", f));
  EXPECT_EQ(f, 3.25f);
  EXPECT_FALSE(parseReal("3,25", f));
  EXPECT_EQ(formatReal(3.25f), "3.25");
}

TEST(Plist, NumbersUseADotWhateverTheLocale) {
  // A machine may lack some of these, so the first one that can be set is used. The German and
  // French ones write a decimal comma, which would break both writing and reading if the code
  // followed the locale.
  const char* wanted[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "C.UTF-8"};
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  std::string old = std::setlocale(LC_ALL, nullptr);
  for (const char* name : wanted)
    if (std::setlocale(LC_ALL, name)) break;
  Table t;
  t.set("r", 1.5f);
  std::string text = write(t);
  Table back;
  bool ok = parse(text, back);
  // Restored before the assertions, since a failing ASSERT leaves the function and later tests
  // would run in the foreign locale.
  std::setlocale(LC_ALL, old.c_str());
  ASSERT_TRUE(ok);
  EXPECT_NE(text.find("<real>1.5</real>"), std::string::npos);
  EXPECT_EQ(back.get("r").asReal(), 1.5f);
}

TEST(Plist, DatesRoundTripAndTakeOffsets) {
  Date d;
  ASSERT_TRUE(parseDate("1969-12-31T23:59:59.9999999Z", d));
  // One tick before 1970. Formatting has to round down to the earlier second; cutting -1 towards
  // zero would give a time in 1970.
  EXPECT_EQ(d.ticks, -1);
  EXPECT_EQ(formatDate(d), "1969-12-31T23:59:59.9999999Z");
  Date utc, shifted;
  ASSERT_TRUE(parseDate("2024-05-01T12:30:00Z", utc));
  // 14:30 at two hours ahead of UTC is 12:30 UTC, so both texts give the same ticks.
  ASSERT_TRUE(parseDate("2024-05-01T14:30:00.000+02:00", shifted));
  EXPECT_EQ(utc, shifted);
  EXPECT_EQ(formatDate(utc), "2024-05-01T12:30:00.0000000Z");
  // A time and a zone are required, the month must exist, an eighth fraction digit is too many,
  // and nothing may follow the zone.
  for (const char* bad : {"2024-05-01", "2024-13-01T00:00:00Z", "2024-05-01T12:30:00",
                          "2024-05-01T12:30:00.12345678Z", "2024-05-01T12:30:00Zjunk"})
    EXPECT_FALSE(parseDate(bad, d)) << bad;
}

TEST(Plist, Base64EdgeCases) {
  // Lengths 0 to 6 meet each remainder by three at least twice, and so no padding, one "=" and
  // two.
  for (std::size_t n = 0; n < 7; ++n) {
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(i * 77));
    Bytes back;
    ASSERT_TRUE(decodeBase64(encodeBase64(b), back));
    EXPECT_EQ(back, b);
  }
  Bytes out;
  EXPECT_FALSE(decodeBase64("AAE", out));
  // Padding may only end the text, so two padded groups in a row are refused.
  EXPECT_FALSE(decodeBase64("AA==AA==", out));
}

TEST(Plist, SaveWritesAtomicallyAndRefusesAMissingTable) {
  sptest::TempDir dir;
  sp::LogCapture log;
  EXPECT_FALSE(save(dir.file("none.plist"), nullptr));
  EXPECT_TRUE(log.contains(sp::LogLevel::Error, "there is no table"));
  EXPECT_FALSE(sp::files::exists(dir.file("none.plist")));

  auto t = Table::make();
  t->set("money", std::int32_t{10});
  ASSERT_TRUE(save(dir.file("state.plist"), t));
  auto text = sp::files::readText(dir.file("state.plist"));
  ASSERT_TRUE(text);
  Table back;
  ASSERT_TRUE(parse(*text, back));
  EXPECT_EQ(back.get("money").asInteger(), 10);
  // The exact listing also shows that no temporary file stays beside the saved one.
  EXPECT_EQ(sp::files::listFiles(dir.path()), std::vector<std::string>{"state.plist"});

  // A failed write is logged and leaves the old file.
  EXPECT_FALSE(save(dir.file("state.plist/x.plist"), t));
  // state.plist is a file, so nothing can be created beneath it and the write has to fail.
  EXPECT_TRUE(log.contains(sp::LogLevel::Error, "Cannot write"));
}

TEST(Plist, DeepNestingIsRefusedNotOverflowed) {
  sp::LogCapture log;
  std::string body = "<dict><key>k</key>";
  // Every array is closed again, so the document is well-formed and depth alone is the reason to
  // refuse it.
  for (int i = 0; i < 2000; ++i) body += "<array>";
  for (int i = 0; i < 2000; ++i) body += "</array>";
  body += "</dict>";
  Table t;
  EXPECT_FALSE(parse(doc(body), t));
  EXPECT_TRUE(log.contains("nesting deeper than"));
}

// Read tables and lists share storage with the rest of their document; each must stay whole
// and editable on its own once the document and the other parts are gone, also when moved or
// copied elsewhere (the sanitizer build sees any use of freed storage here).
TEST(Plist, ReadPartsOutliveTheirDocumentAndStayEditable) {
  std::string body = "<dict><key>a</key><dict><key>b</key><dict>";
  for (int i = 0; i < 30; ++i)
    body += "<key>k" + std::to_string(i) + "</key><string>a text longer than sixteen " +
            std::to_string(i) + "</string>";
  body += "</dict><key>l</key><array><integer>1</integer><string>two</string><dict/></array>";
  body += "</dict><key>other</key><array><true/></array></dict>";
  TablePtr b;
  ListPtr l;
  {
    Table root;
    ASSERT_TRUE(parse(doc(body), root));
    // Only these two pointers outlive the block; root is destroyed at its closing brace.
    b = root.get("a").asTable()->get("b").asTable();
    l = root.get("a").asTable()->get("l").asList();
  }
  ASSERT_EQ(b->size(), 30u);
  // Grows the table well past what was parsed. 30 keys read plus 170 added less the removed k0
  // makes the 199 checked further down.
  for (int i = 30; i < 200; ++i) b->set("k" + std::to_string(i), std::int32_t{i});
  b->set("k3", "replaced");
  EXPECT_TRUE(b->remove("k0"));
  for (int i = 0; i < 100; ++i) l->push_back(Value(std::int32_t{i}));
  EXPECT_EQ(b->get("k29").asString(), "a text longer than sixteen 29");
  EXPECT_EQ(b->get("k3").asString(), "replaced");
  EXPECT_EQ(b->get("k199").asInteger(), 199);
  EXPECT_FALSE(b->contains("k0"));
  ASSERT_EQ(l->size(), 103u);
  EXPECT_EQ((*l)[1].asString(), "two");

  // Swaps a list built here with one that came from the document, then swaps back; each must still
  // hold its own elements afterwards.
  List swapped{Value("x")};
  swapped.swap(*l);
  EXPECT_EQ(l->size(), 1u);
  swapped.swap(*l);
  EXPECT_EQ(swapped.size(), 1u);
  EXPECT_EQ(swapped[0].asString(), "x");

  // The copy is taken before the moves, so it has to keep its 103 elements apart from the list
  // that is emptied.
  List copied = *l;
  Table moved = std::move(*b);
  List movedList = std::move(*l);
  b.reset();
  l.reset();  // the last parts of the document: its storage goes now
  EXPECT_EQ(moved.size(), 199u);
  EXPECT_EQ(moved.get("k28").asString(), "a text longer than sixteen 28");
  EXPECT_EQ(moved.get("k150").asInteger(), 150);
  moved.set("late", true);
  EXPECT_TRUE(moved.get("late").asBoolean());
  ASSERT_EQ(movedList.size(), 103u);
  ASSERT_EQ(copied.size(), 103u);
  EXPECT_EQ(movedList[1].asString(), "two");
  EXPECT_TRUE(copied[2].asTable()->empty());
  EXPECT_EQ(copied.back().asInteger(), 99);
}

TEST(Files, WholeFilesReadBackAsWritten) {
  sptest::TempDir dir;
  std::string big(300'000, '\0');
  // The pattern repeats every 251 bytes, which does not divide the usual power-of-two buffer
  // sizes, so a block that is lost, doubled or misplaced changes the result. Zero bytes occur in
  // it as well.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("big.bin"), big));
  EXPECT_EQ(sp::files::readText(dir.file("big.bin")), big);
  auto bytes = sp::files::readBytes(dir.file("big.bin"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
  EXPECT_EQ(sp::files::readText(dir.file("absent")), std::nullopt);
  EXPECT_EQ(sp::files::readBytes(dir.path()), std::nullopt);  // a folder is no file
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("empty"), std::string()));
  // An empty file gives empty text, unlike an absent one, which gives no value.
  EXPECT_EQ(sp::files::readText(dir.file("empty")), "");
}
