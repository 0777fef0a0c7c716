// The one-line text field: editing keys, the marked text replaced by the first character, commit
// and revert, the length and width limits, the input modes, password stars, the blinking caret
// on the virtual clock and the typed-character table.
#include "screen/text_field.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "os/ticks.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"
#include "tests/support/window_system_fixture.h"
#include "tools/font_writer.h"

namespace screen {
namespace {

// A character therefore advances the text by 6, which the width and caret sums below rely on.
constexpr int kPlainFont = 0;  // every character 5 wide with 1 of spacing
constexpr int kStarFont = 1;   // the same, but "*" 3 wide and "|" 1 wide
constexpr uint16_t kColour = 0x1234;
constexpr uint16_t kPaper = 0x0841;

// Builds the bytes of a font whose glyphs are solid blocks, so a single pixel row is enough to
// read off where each character and the caret stand.
std::vector<uint8_t> StarFontFile() {
  tools::FontImage font;
  font.height = 8;
  font.spacing = 1;
  font.glyphs.resize(256);
  for (int code = ' '; code < 256; ++code) {
    const int width = code == '*' ? 3 : code == '|' ? 1 : 5;
    font.glyphs[code].width = width;
    // Ink holds one entry per pixel, width x 8 rows, all set except in the blank space.
    font.glyphs[code].ink.assign(static_cast<size_t>(width) * 8, code == ' ' ? 0 : 1);
  }
  return tools::BuildFontFile(font);
}

class TextFieldTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    const std::vector<uint8_t> font = StarFontFile();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library starts and can look for fonts.
    std::ofstream(folder() / "font1.fon", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    StartLibrary();
    SetupHiColorFormat();
    window_ = platform::WindowCreate(50, 50, 300, 40, kPaper, 0);
    platform::WindowDraw(window_);
    target_ = WindowRect{0, 0, 300, 40, 300, window_, platform::WindowGetBuffer(window_)};
  }

  // A field at (10, 5) of the window in a 20-row band, over the caller's buffer.
  std::unique_ptr<TextField> Field(std::span<char> caller, int limit = 30, int width = 200, int font = kPlainFont) {
    // The field keeps a view of the caller's buffer and writes to it on commit, so the buffer has
    // to outlive the field; the tests declare it first for that reason.
    auto field = std::make_unique<TextField>(target_, caller, limit, 10, 5, width, 20, kColour, font);
    field->SaveBackground();
    return field;
  }
  static void Type(TextField& field, const char* keys) {
    for (const char* c = keys; *c != '\0'; ++c) {
      // The cast keeps characters above 127 positive; as negative values they could collide with
      // -1, which stands for no key.
      field.ProcessKey(static_cast<unsigned char>(*c));
    }
  }
  // Coordinates are relative to the window, whose rows are 300 pixels apart, not to the screen.
  uint16_t WindowPixel(int x, int y) const { return platform::WindowGetBuffer(window_)[y * 300 + x]; }

  int window_ = -1;
  WindowRect target_{};
};

TEST_F(TextFieldTest, EditingKeysCommitAndRevert) {
  std::array<char, 30> caller{"abc"};
  std::unique_ptr<TextField> field = Field(caller);
  EXPECT_EQ(field->area().top, 5 + (20 - 10) / 2) << "centred in its band";
  // Activating marks the whole text, so the first typed character replaces it.
  field->Activate();
  Type(*field, "x");
  EXPECT_STREQ(field->text(), "x") << "the marked text is replaced by the first character";
  // Escape brings back the text from before the editing, leaves the caller's buffer as it was and
  // ends the editing.
  EXPECT_TRUE(field->ProcessKey(27));
  EXPECT_STREQ(field->text(), "abc");
  EXPECT_STREQ(caller.data(), "abc");
  EXPECT_FALSE(field->active());

  field->Activate();
  Type(*field, "xy");
  // Enter copies the edited text into the caller's buffer.
  field->ProcessKey(13);
  EXPECT_STREQ(caller.data(), "xy");

  std::array<char, 30> other{"abc"};
  std::unique_ptr<TextField> second = Field(other);
  second->Activate();
  // 335 is End and 8 is Backspace: "abc" loses its last character. Without End first, the text
  // would still be marked.
  for (int key : {335, 8}) {
    EXPECT_TRUE(second->ProcessKey(key));
  }
  EXPECT_STREQ(second->text(), "ab") << "End unmarks, Backspace deletes before the caret";
  // 327 is Home and 339 is Delete, which takes the character after the caret: "ab" becomes "b".
  for (int key : {327, 339}) {
    second->ProcessKey(key);
  }
  EXPECT_STREQ(second->text(), "b");
  // 331 is Left; the caret is already at 0 after Home and Delete.
  second->ProcessKey(331);
  EXPECT_EQ(second->caret(), 0) << "Left at the start stays";
  EXPECT_TRUE(second->ProcessKey(338)) << "Insert is used";
  EXPECT_FALSE(second->ProcessKey(315)) << "F1 is not";
  // 333 is Right; it moves the caret past "b", so the "z" lands behind it.
  second->ProcessKey(333);
  Type(*second, "z");
  EXPECT_STREQ(second->text(), "bz");
  // 24 is Ctrl+X, which empties the field.
  second->ProcessKey(24);
  EXPECT_STREQ(second->text(), "");
}

TEST_F(TextFieldTest, TheLengthLimitAndTheFieldsWidthBothHoldTheText) {
  struct Case {
    int limit;
    int width;
    size_t kept;
  };
  // 4 x 6 + the caret's 6 = 30 fits in 30; 5 x 6 + 6 = 36 does not.
  const Case cases[] = {{9, 200, 8}, {30, 30, 4}, {0, 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", width " << c.width);
    std::array<char, 30> caller{};
    std::unique_ptr<TextField> field = Field(caller, c.limit, c.width);
    field->Activate();
    Type(*field, "abcdefghijkl");
    EXPECT_EQ(std::strlen(field->text()), c.kept);
  }
}

TEST_F(TextFieldTest, ModesFilterWhatIsTypedButStillTakeTheKey) {
  struct Case {
    TextField::Mode mode;
    char key;
    bool inserted;
  };
  const Case cases[] = {{TextField::kDecimalDigits, 'a', false}, {TextField::kDecimalDigits, '5', true},
                        {TextField::kHexDigits, 'F', true},      {TextField::kHexDigits, 'g', false},
                        {TextField::kNoWhiteSpace, ' ', false},  {TextField::kAnyText, ' ', true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " key " << c.key);
    // The "7" is marked on activation, so a refused key still leaves an empty text and not "7".
    std::array<char, 30> caller{"7"};
    std::unique_ptr<TextField> field = Field(caller);
    field->SetMode(c.mode);
    field->Activate();
    EXPECT_TRUE(field->ProcessKey(c.key));
    EXPECT_EQ(std::string(field->text()), c.inserted ? std::string(1, c.key) : std::string())
        << "the marked text goes in any case";
  }
}

TEST_F(TextFieldTest, APasswordShowsStarsAndItsCaretFollowsThem) {
  std::array<char, 30> caller{"hello"};
  std::unique_ptr<TextField> field = Field(caller, 30, 200, kStarFont);
  field->SetMode(TextField::kPassword);
  field->ProcessKey(0);  // an inactive field takes nothing
  field->Activate();
  field->ProcessKey(335);  // End: unmarked, caret shown after the last star
  const int row = field->area().top;
  const int left = field->area().left;
  std::string drawn;
  // Five stars advance 4 columns each, the caret takes column 20, and column 21 is read as well to
  // show that the caret is one column wide.
  for (int x = 0; x < 22; ++x) {
    drawn += WindowPixel(left + x, row) == kColour ? '#' : '.';
  }
  // Five stars of 3 columns with a column between them, then the caret at width("*****") = 20.
  EXPECT_EQ(drawn, "###.###.###.###.###.#.");
  // The stars are for display alone: the real text is what reaches the caller.
  field->Commit();
  EXPECT_STREQ(caller.data(), "hello");
}

TEST_F(TextFieldTest, TheCaretBlinksEvery500MsAndOnlyItsRectangleIsRefreshed) {
  // Must exist before the field is activated, so that the blink interval is measured on this
  // clock.
  os::ScopedVirtualClock clock(1000);
  std::array<char, 30> caller{"ab"};
  std::unique_ptr<TextField> field = Field(caller);
  field->Activate();
  field->ProcessKey(335);
  EXPECT_TRUE(field->caretShown());
  // A key of -1 means no key; it gives the field a chance to blink without editing anything.
  field->ProcessKey(-1);
  clock.clock().Advance(499);
  field->ProcessKey(-1);
  EXPECT_TRUE(field->caretShown()) << "no toggle before 500 ms";
  // 499 + 1 reaches exactly 500 ms, the first moment at which the caret may toggle.
  clock.clock().Advance(1);
  field->ProcessKey(-1);
  EXPECT_FALSE(field->caretShown()) << "hidden at 500 ms";
  clock.clock().Advance(500);
  // Forgets the areas refreshed so far, so what is checked below comes from the next toggle alone.
  backend().ClearDirtyAreas();
  field->ProcessKey(-1);
  EXPECT_TRUE(field->caretShown());
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(backend().dirtyAreas().empty());
  for (const os::ScreenArea& area : backend().dirtyAreas()) {
    // The sum is the window's left edge, the field's left edge and two characters of 6, giving 72;
    // the caret "|" is 5 wide in this font.
    EXPECT_EQ(area.left, 50 + 10 + 12) << "the caret after \"ab\"";
    EXPECT_EQ(area.right, 50 + 10 + 12 + 5);
  }
}

TEST_F(TextFieldTest, TypedCharactersAboveAsciiAreTranslatedForTheFont) {
  // A result of 0 marks a character that cannot be typed, as with 128; plain ASCII such as 65
  // comes back unchanged.
  const std::pair<int, int> table[] = {{131, 159}, {233, 130}, {241, 164}, {252, 129}, {128, 0}, {65, 65}};
  for (auto [typed, font] : table) {
    EXPECT_EQ(TranslateTypedCharacter(static_cast<unsigned char>(typed)), font) << typed;
  }
  std::array<char, 30> caller{};
  std::unique_ptr<TextField> field = Field(caller);
  field->Activate();
  EXPECT_FALSE(field->ProcessKey(128)) << "a character that cannot be typed is not used";
  EXPECT_TRUE(field->ProcessKey(233));
  // The cast is needed because char may be signed, and 130 would then compare as -126.
  EXPECT_EQ(static_cast<unsigned char>(field->text()[0]), 130);
}

TEST_F(TextFieldTest, CallerBuffersAreReadAndWrittenWithinTheirSize) {
  // All four bytes hold text, so reading has to stop at the size of the buffer and not look for a
  // terminator.
  std::array<char, 4> small{'w', 'x', 'y', 'z'};  // no terminator
  std::unique_ptr<TextField> field = Field(small, 30);
  EXPECT_STREQ(field->text(), "wxyz");
  // The field itself may hold more than the caller's 4 bytes; Commit cuts the text to 3 characters
  // and a terminator.
  field->SetText("longer text");
  field->Commit();
  EXPECT_EQ(std::string(small.data(), 3), "lon");
  EXPECT_EQ(small[3], '\0');
  // A target of about 20 x 10 cannot hold a field at (10, 5) that is 200 wide. The refusal is not
  // final: rebinding to the full target afterwards succeeds.
  WindowRect tiny{0, 0, 20, 10, 300, -1, platform::WindowGetBuffer(window_)};
  EXPECT_FALSE(field->Rebind(tiny)) << "the field does not fit that target";
  EXPECT_TRUE(field->Rebind(target_));
}

}  // namespace
}  // namespace screen
