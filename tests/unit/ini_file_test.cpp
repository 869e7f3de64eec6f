// The profile-file reader and writer on their own, without the file system.
#include "util/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using utils::IniFile;

// The later tests judge edits by comparing the whole of Serialize's output, which only means
// something if an unedited file comes back untouched. Mixed line ends, a byte order mark, a
// missing last newline and lines that are no valid entry must therefore survive parsing instead of
// being normalised.
TEST(IniFileTest, ParseAndSerializeGiveBackEveryByte) {
  // A hex escape takes in every hex digit after it, so a byte written as \x must be followed by a
  // character outside 0-9 and a-f, as '[' and the line feed are here.
  const char* const texts[] = {
      "",
      "\n",
      "[ZINDLE]\nBLANK=1\n",
      "[ZINDLE]\r\nBLANK=1\r\n; comment\r\n\r\n[Scenes]\r\n0=1",
      "no newline at the end",
      "\n\n\r\n  \t\n[a]\n=\n[\nx\r\r\n",
      "\xEF\xBB\xBF[ZINDLE]\nPASSWORD=\x84\xF5\xFF\n",
      "[ZINDLE]\rBLANK=1\r\r\n\n\rDELAY=2\r",
  };
  for (const char* text : texts) {
    EXPECT_EQ(IniFile::Parse(text).Serialize(), text) << text;
  }
}

struct GetCase {
  const char* text;
  const char* section;
  const char* key;
  // No value means the key was not found, while an empty string means it is there with nothing
  // after the '='. "PASSWORD=" gives the empty string and a bare "DELAY" gives no value.
  std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GetCase. The text is printed quoted and with its line ends escaped, which shows whether a case
// holds CR or LF.
void PrintTo(const GetCase& c, std::ostream* os) {
  *os << c.section << "/" << c.key << " of " << ::testing::PrintToString(std::string(c.text));
}

class IniFileGetTest : public ::testing::TestWithParam<GetCase> {};

TEST_P(IniFileGetTest, ReadsAsTheProfileFunctionsDo) {
  const GetCase& c = GetParam();
  EXPECT_EQ(IniFile::Parse(c.text).Get(c.section, c.key), c.expected) << c.text;
}

// Without a name generator the cases are numbered by position, so inserting one renumbers those
// after it. The search settles on the first section of that name: with BLANK in the first [ZINDLE]
// and DELAY in the second, DELAY is not found. Text after the closing bracket is ignored, but a
// header without that bracket opens no section, so the DELAY below it belongs to none.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileGetTest,
    ::testing::Values(
        GetCase{"[ZINDLE]\nDELAY=7\n", "ZINDLE", "DELAY", "7"},
        // Names match regardless of case, spaces around names and values do not count.
        GetCase{"[zindle]\ndelay=7\n", "ZINDLE", "DELAY", "7"},
        GetCase{"  [ ZINDLE ]  \n\t DELAY \t=  7 \t\n", "ZINDLE", "DELAY", "7"},
        GetCase{"[ZINDLE]\r\nDELAY=7\r\n", "ZINDLE", "DELAY", "7"},
        // A lone CR ends a line as LF and CR LF do, also mixed in one file.
        GetCase{"[ZINDLE]\rBLANK=0\rDELAY=7\r", "ZINDLE", "DELAY", "7"},
        GetCase{"[Other]\rDELAY=1\n[ZINDLE]\r\nBLANK=0\rDELAY=7", "ZINDLE", "DELAY", "7"},
        GetCase{"\xEF\xBB\xBF[ZINDLE]\nDELAY=7\n", "ZINDLE", "DELAY", "7"},
        // Matching quotes around a value go; lone or mismatched ones stay.
        GetCase{"[ZINDLE]\nDELAY=\"7\"\n", "ZINDLE", "DELAY", "7"},
        GetCase{"[ZINDLE]\nDELAY='7'\n", "ZINDLE", "DELAY", "7"},
        GetCase{"[ZINDLE]\nDELAY=\"7'\n", "ZINDLE", "DELAY", "\"7'"},
        GetCase{"[ZINDLE]\nDELAY=\"\n", "ZINDLE", "DELAY", "\""},
        // Only the first '=' separates; the value keeps the rest.
        GetCase{"[ZINDLE]\nPASSWORD=a=b\n", "ZINDLE", "PASSWORD", "a=b"},
        GetCase{"[ZINDLE]\nPASSWORD=\n", "ZINDLE", "PASSWORD", ""},
        // The first matching key of the first matching section wins.
        GetCase{"[ZINDLE]\nDELAY=1\nDELAY=2\n", "ZINDLE", "DELAY", "1"},
        GetCase{"[ZINDLE]\nBLANK=1\n[ZINDLE]\nDELAY=2\n", "ZINDLE", "DELAY", std::nullopt},
        // A key belongs to the section above it, and to no other.
        GetCase{"DELAY=1\n[ZINDLE]\n", "ZINDLE", "DELAY", std::nullopt},
        GetCase{"[Other]\nDELAY=1\n[ZINDLE]\nBLANK=0\n", "ZINDLE", "DELAY", std::nullopt},
        GetCase{"[ZINDLE]\nBLANK=0\n[Other]\nDELAY=1\n", "ZINDLE", "DELAY", std::nullopt},
        // Comments, bare words and broken headers are not keys.
        GetCase{"[ZINDLE]\n;DELAY=1\n", "ZINDLE", "DELAY", std::nullopt},
        GetCase{"[ZINDLE]\nDELAY\n", "ZINDLE", "DELAY", std::nullopt},
        GetCase{"[ZINDLE\nDELAY=1\n", "ZINDLE", "DELAY", std::nullopt},
        GetCase{"[ZINDLE] trailing\nDELAY=1\n", "ZINDLE", "DELAY", "1"},
        GetCase{"[ZINDLE]\nDELAYS=1\nDELA=2\n", "ZINDLE", "DELAY", std::nullopt},
        GetCase{"", "ZINDLE", "DELAY", std::nullopt}));

struct SetCase {
  // This becomes the end of the test's name, so it must be unique in the list and hold only
  // letters, digits or underscores.
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  // The complete file text after the edit, so a stray change to any other line fails the case as
  // well.
  const char* after;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class IniFileSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(IniFileSetTest, ChangesOnlyTheKeysLine) {
  const SetCase& c = GetParam();
  IniFile file = IniFile::Parse(c.before);
  ASSERT_TRUE(file.Set(c.section, c.key, c.value));
  EXPECT_EQ(file.Serialize(), c.after);
  // Reading back shows that the line landed where Get looks, which with two sections of one name
  // is the first. A value set to nothing must come back as an empty string, not as a missing key.
  EXPECT_EQ(file.Get(c.section, c.key), c.value);

  // Several keys at once give what one Set after another gives.
  IniFile one = IniFile::Parse(c.before);
  IniFile all = IniFile::Parse(c.before);
  // One key that no case has, the case's own, and one in lower case that hits an existing BLANK
  // line or is added. From the empty file both ways must give
  // "[ZINDLE]\nExtra=x\nDELAY=7\nblank=0\n", so new keys keep the order of the entries.
  const std::pair<std::string, std::string> entries[] = {
      {"Extra", "x"}, {c.key, c.value}, {"blank", "0"}};
  for (const auto& [key, value] : entries) ASSERT_TRUE(one.Set(c.section, key, value));
  ASSERT_TRUE(all.SetAll(c.section, entries));
  EXPECT_EQ(all.Serialize(), one.Serialize());
}

// A replaced line is rebuilt from the key's old spelling and the new value: "  delay = 3 ; note"
// becomes "delay=7", losing its indent and the note, which counted as part of the value. It keeps
// its own line end, while an added line takes the one the file uses. An unfinished last line is
// ended first, or the new text would run on from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileSetTest,
    ::testing::Values(
        SetCase{"EmptyFile", "", "ZINDLE", "DELAY", "7", "[ZINDLE]\nDELAY=7\n"},
        SetCase{"ReplacesInPlaceKeepingTheKeysSpelling",
                "; top\n[zindle]\n  delay = 3 ; note\nBLANK=1\n", "ZINDLE", "DELAY", "7",
                "; top\n[zindle]\ndelay=7\nBLANK=1\n"},
        SetCase{"OnlyTheFirstOfTwoKeys", "[ZINDLE]\nDELAY=1\nDELAY=2\n", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\nDELAY=7\nDELAY=2\n"},
        SetCase{"AddsAfterTheSectionsLastLineBeforeTheGap",
                "[ZINDLE]\nBLANK=1\n; about scenes\n\n[Scenes]\n0=1\n", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\nBLANK=1\n; about scenes\nDELAY=7\n\n[Scenes]\n0=1\n"},
        SetCase{"AddsRightAfterABareHeader", "[ZINDLE]\n\n[Scenes]\n", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\nDELAY=7\n\n[Scenes]\n"},
        SetCase{"AppendsAMissingSection", "[ZINDLE]\nBLANK=1\n", "Scenes", "0", "1",
                "[ZINDLE]\nBLANK=1\n[Scenes]\n0=1\n"},
        SetCase{"FollowsTheFilesLineEndings", "[ZINDLE]\r\nBLANK=1\r\n", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\r\nBLANK=1\r\nDELAY=7\r\n"},
        SetCase{"FollowsACrOnlyFile", "[ZINDLE]\rBLANK=1\r", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\rBLANK=1\rDELAY=7\r"},
        SetCase{"ReplacedLineKeepsItsOwnEnding", "[ZINDLE]\nDELAY=1\r\nBLANK=1\r", "ZINDLE",
                "DELAY", "7", "[ZINDLE]\nDELAY=7\r\nBLANK=1\r"},
        SetCase{"EndsAnUnfinishedLastLine", "[ZINDLE]\nBLANK=1", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\nBLANK=1\nDELAY=7\n"},
        SetCase{"EndsAnUnfinishedLastLineBeforeANewSection", "[ZINDLE]\nBLANK=1", "Scenes", "0",
                "1", "[ZINDLE]\nBLANK=1\n[Scenes]\n0=1\n"},
        SetCase{"WritesIntoTheFirstOfTwoSections", "[ZINDLE]\nBLANK=1\n[ZINDLE]\nDELAY=2\n",
                "ZINDLE", "DELAY", "7", "[ZINDLE]\nBLANK=1\nDELAY=7\n[ZINDLE]\nDELAY=2\n"},
        SetCase{"LeavesACommentedKeyAlone", "[ZINDLE]\n;DELAY=1\n", "ZINDLE", "DELAY", "7",
                "[ZINDLE]\n;DELAY=1\nDELAY=7\n"},
        SetCase{"KeepsBytesOfOtherLines", "[ZINDLE]\nPASSWORD=\x84\xF5\xFF  \nDELAY=1\n",
                "ZINDLE", "DELAY", "", "[ZINDLE]\nPASSWORD=\x84\xF5\xFF  \nDELAY=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, RefusesWhatWouldSplitOrMisnameALine) {
  struct Case {
    // These are std::string because one value holds a NUL: as a plain C string it would end after
    // "a" and be acceptable.
    std::string section, key, value;
  };
  // Each of these would read back as something else. The first value would add a DELAY line of its
  // own, "[ZIN]DLE]" would open section ZIN, "DE=LAY=1" would be key DE with value "LAY=1",
  // ";DELAY" would be a comment, and " DELAY" would lose its space and match DELAY.
  const Case cases[] = {
      {"ZINDLE", "PASSWORD", "a\nDELAY=0"},
      {"ZINDLE", "PASSWORD", "a\rb"},
      {"ZINDLE", "PASSWORD", std::string("a\0b", 3)},
      {"ZIN\nDLE", "DELAY", "1"},
      {"ZIN]DLE", "DELAY", "1"},
      {"ZINDLE", "DE=LAY", "1"},
      {"ZINDLE", "", "1"},
      {"ZINDLE", ";DELAY", "1"},
      {"ZINDLE", " DELAY", "1"},
  };
  const std::string before = "[ZINDLE]\nDELAY=5\n";
  for (const Case& c : cases) {
    IniFile file = IniFile::Parse(before);
    EXPECT_FALSE(file.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
    // The harmless BLANK entry comes first on purpose. If SetAll applied entries as it went,
    // BLANK=0 would already be in the file when the bad one is refused; the unchanged text below
    // proves that it is all or nothing.
    const std::pair<std::string, std::string> entries[] = {{"BLANK", "0"}, {c.key, c.value}};
    EXPECT_FALSE(file.SetAll(c.section, entries)) << c.section << "/" << c.key;
    EXPECT_EQ(file.Serialize(), before);
  }
}

TEST(ProfileIntTest, ReadsTheNumberFormsAndNothingElse) {
  struct Case {
    const char* text;
    // Zero is a valid result, so text that is no number needs an answer of its own.
    std::optional<int> expected;
  };
  // Decimal text must lie in the signed 32-bit range, while hex text gives the bit pattern:
  // "$80000000" is the lowest int and "$FFFFFFFF" is -1, yet "2147483648" is refused. Hex takes no
  // sign. The lowest int is written as a subtraction because 2147483648 does not fit an int before
  // the minus applies.
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"100", 100},
      {"-3", -3},
      {"+7", 7},
      {"000123", 123},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$ff", 255},
      {"$FF", 255},
      {"0x0A", 10},
      {"0X1f", 31},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"0x00000000000000FF", 255},  // leading zeros are not significant bits
      // Beyond 32 bits.
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"0x1FFFFFFFF", std::nullopt},
      // Not a number.
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"0X", std::nullopt},
      {"0xg", std::nullopt},
      {"0x-1", std::nullopt},
      {"-$A", std::nullopt},
      {"-0x1", std::nullopt},
      {"x10", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {" 1", std::nullopt},  // the value's own trimming happens before, in Get
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"--1", std::nullopt},
      {"0b1", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes make the empty text and the leading space visible in a failure message.
    EXPECT_EQ(utils::ParseProfileInt(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
