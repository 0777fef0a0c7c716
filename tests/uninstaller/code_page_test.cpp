// Code page 1252 texts of the log to UTF-8 and back.
#include "uninstaller/log/code_page.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Texts are converted between code page 1252 and UTF-8 in both directions, including bytes without
// an assigned character, which pass through as control codes.
TEST(CodePage, EveryByteHasACharacterAndComesBack) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    all += static_cast<char>(byte);
  }
  std::string utf8 = Cp1252ToUtf8(all);
  std::string back;
  ASSERT_TRUE(Utf8ToCp1252(utf8, &back));
  EXPECT_EQ(back, all);
}

TEST(CodePage, AccentsAndTheHighCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("Sum\xE1rio \x80 \x93x\x94 \x81"), "Sumário € “x” \xC2\x81");
  std::string out;
  ASSERT_TRUE(Utf8ToCp1252("Açúcar…", &out));
  // The literal is split because the c and a of "car" would otherwise be read as more hex digits.
  EXPECT_EQ(out, "A\xE7\xFA" "car\x85");
}

TEST(CodePage, RefusesCharactersItLacksAndBrokenUtf8) {
  std::string out;
  // Besides characters the page lacks: a cut sequence, two overlong slashes, a surrogate and an
  // impossible byte.
  for (const char* text : {"\xE2\x82", "日本", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xFF"}) {
    EXPECT_FALSE(Utf8ToCp1252(text, &out)) << text;
  }
}

}  // namespace
}  // namespace uninstaller
