#include "foundations/codepage.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
  }
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8Length(utf8), 256u);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(CodePage, MapsTheWindowsLettersAndMarksWhatItCannotHold) {
  EXPECT_EQ(Cp1252ToUtf8("Forl\xEC"), "Forlì");
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "€");
  EXPECT_EQ(Utf8ToCp1252("€ Œ è"), "\x80 \x8C \xE8");
  // Greek psi and a CJK character are not in the code page; a stray continuation byte and a
  // truncated sequence are not UTF-8 at all.
  EXPECT_EQ(Utf8ToCp1252("ψ0 漢"), "?0 ?");
  EXPECT_EQ(Utf8ToCp1252("a\x80z"), "a?z");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
}

TEST(CodePage, SubstringsCountCharactersNotBytes) {
  EXPECT_EQ(Utf8Left("perché sì", 6), "perché");
  EXPECT_EQ(Utf8Right("perché sì", 2), "sì");
  EXPECT_EQ(Utf8Left("ab", 10), "ab");
  EXPECT_EQ(Utf8Right("ab", 10), "ab");
  EXPECT_EQ(Utf8Left("àbc", 0), "");
}

} // namespace
} // namespace borvak
