// The registry in memory: keys without regard to case, parents, subkeys, values, and the text
// form read back exactly or refused with the line that is wrong.
#include "uninstaller/registry/registry_tree.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Checks the in-memory registry without touching the disk. Keys are full paths that start with a
// root name; creating one brings its parents into being, and values live under an existing key as
// strings or 32-bit integers. ToText and FromText convert the whole tree to and from its text
// form, and FromText answers either a tree or an error naming the line. Names are compared without
// case but keep the spelling they were created with, which the tests observe through ToText and
// EnumValues.
constexpr const char* kVersionKey = "HKEY_LOCAL_MACHINE\\Software\\Velquist\\retirexs\\1.0.0.3";

TEST(RegistryTree, KeysIgnoreCaseKeepTheirCaseAndBringTheirParents) {
  RegistryTree tree;
  ASSERT_TRUE(tree.CreateKey(kVersionKey));
  EXPECT_TRUE(tree.KeyExists("hkey_local_machine\\SOFTWARE\\velquist"));
  EXPECT_TRUE(tree.KeyExists("HKEY_LOCAL_MACHINE"));
  EXPECT_TRUE(tree.HasSubkeys("HKEY_LOCAL_MACHINE\\software\\Velquist"));
  EXPECT_FALSE(tree.HasSubkeys(kVersionKey));
  // Velq is the beginning of Velquist as text, but the comparison has to respect the backslash
  // between parts.
  EXPECT_FALSE(tree.HasSubkeys("HKEY_LOCAL_MACHINE\\Software\\Velq")) << "a prefix is no parent";
  EXPECT_TRUE(tree.CreateKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"));
  // The key was created below SOFTWARE, yet its header shows Software, the spelling of the parent
  // that was already there.
  EXPECT_NE(tree.ToText().find("[HKEY_LOCAL_MACHINE\\Software\\Other]"), std::string::npos)
      << "an existing parent keeps the case it was created in";
  // Z and A are the ends of the alphabet, where a range check that is off by one would fail to
  // fold the letter.
  ASSERT_TRUE(tree.CreateKey("HKEY_LOCAL_MACHINE\\Software\\Zeta\\Alpha"));
  EXPECT_TRUE(tree.KeyExists("HKEY_LOCAL_MACHINE\\software\\zeta\\alpha"))
      << "the first and last letters fold too";
}

TEST(RegistryTree, AKeyWithSubkeysIsNeverDeleted) {
  RegistryTree tree;
  ASSERT_TRUE(tree.CreateKey(kVersionKey));
  EXPECT_FALSE(tree.DeleteKey("HKEY_LOCAL_MACHINE\\Software\\Velquist"));
  EXPECT_FALSE(tree.DeleteKey("HKEY_LOCAL_MACHINE\\Software\\Missing"));
  EXPECT_TRUE(tree.DeleteKey(kVersionKey));
  EXPECT_FALSE(tree.KeyExists(kVersionKey));
  // Refused while the version key existed, this parent can go now that its last subkey is gone, so
  // a branch is deleted from the leaf upwards.
  EXPECT_TRUE(tree.DeleteKey("HKEY_LOCAL_MACHINE\\Software\\Velquist\\retirexs"));
}

TEST(RegistryTree, ValuesByNameWithoutRegardToCase) {
  RegistryTree tree;
  EXPECT_FALSE(tree.WriteString(kVersionKey, "AppPath", "/x")) << "the key must exist";
  ASSERT_TRUE(tree.CreateKey(kVersionKey));
  ASSERT_TRUE(tree.WriteString(kVersionKey, "AppPath", "/x"));
  ASSERT_TRUE(tree.WriteInteger(kVersionKey, "AppsServed", 2));
  // Writes to the same value as the line before. EnumValues below lists a single AppsServed, in
  // its first spelling.
  ASSERT_TRUE(tree.WriteInteger(kVersionKey, "appsserved", 3));
  EXPECT_EQ(tree.ReadString(kVersionKey, "APPPATH"), "/x");
  ASSERT_TRUE(tree.WriteInteger(kVersionKey, "Za", 1));
  EXPECT_EQ(tree.ReadInteger(kVersionKey, "zA"), 1) << "the first and last letters fold too";
  EXPECT_TRUE(tree.DeleteValue(kVersionKey, "zA"));
  EXPECT_EQ(tree.ReadInteger(kVersionKey, "AppsServed"), 3);
  // A value is read by its own type: asking for the other type gives nothing instead of a
  // conversion.
  EXPECT_EQ(tree.ReadInteger(kVersionKey, "AppPath"), std::nullopt) << "a string is no number";
  EXPECT_EQ(tree.ReadString(kVersionKey, "AppsServed"), std::nullopt);
  EXPECT_EQ(tree.EnumValues(kVersionKey), (std::vector<std::string>{"AppPath", "AppsServed"}));
  EXPECT_TRUE(tree.DeleteValue(kVersionKey, "apppath"));
  EXPECT_FALSE(tree.ValueExists(kVersionKey, "AppPath"));
  EXPECT_FALSE(tree.DeleteValue(kVersionKey, "AppPath"));
}

TEST(RegistryTree, TheTextFormReadsBackExactly) {
  RegistryTree tree;
  ASSERT_TRUE(tree.CreateKey(kVersionKey));
  // Name and string hold the characters with a meaning in the text form: the equals sign, the
  // backslash and the line breaks. In a name the equals sign is escaped, as it would end the name;
  // in a string it stays bare.
  ASSERT_TRUE(tree.WriteString(kVersionKey, "a=b\\c\n", "line\nnext\r\\end=ok"));
  // An empty name with an empty string is a legal value and has to survive the round trip.
  ASSERT_TRUE(tree.WriteString(kVersionKey, "", ""));
  // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an int
  // before the minus is applied.
  ASSERT_TRUE(tree.WriteInteger(kVersionKey, "Low", -2147483647 - 1));
  std::string text = tree.ToText();
  EXPECT_NE(text.find("a\\=b\\\\c\\n=s:line\\nnext\\r\\\\end=ok\n"), std::string::npos) << text;
  std::string error;
  std::optional<RegistryTree> read = RegistryTree::FromText(text, &error);
  ASSERT_TRUE(read.has_value()) << error;
  // Comparing the texts covers every key and value at once, including the ones not read
  // individually.
  EXPECT_EQ(read->ToText(), text);
  EXPECT_EQ(read->ReadString(kVersionKey, "a=b\\c\n"), "line\nnext\r\\end=ok");
  EXPECT_EQ(read->ReadInteger(kVersionKey, "low"), -2147483647 - 1);
}

TEST(RegistryTree, DamagedTextIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[HKEY_NOWHERE\\Software]\n", "line 1 is no valid key"},
      {"; note\nAppPath=s:/x\n", "line 2 holds a value outside any key"},
      {"[HKEY_USERS\\\\a]\n", "line 1 is no valid key"},
      {"[HKEY_USERS\\a\n", "line 1 is no valid key"},
      {"[HKEY_USERS]\nn=d:12x\n", "line 2 is no string or 32-bit number value"},
      {"[HKEY_USERS]\nn=d:2147483648\n", "line 2 is no string or 32-bit number value"},
      {"[HKEY_USERS]\nn=q:1\n", "line 2 is no string or 32-bit number value"},
      {"[HKEY_USERS]\nn=s:\\q\n", "line 2 has a bad escape"},
      {"[HKEY_USERS]\nname only\n", "line 2 is no value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RegistryTree::FromText(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  // Carriage returns, blank lines, comments and a root in lower case are accepted, and the lookup
  // below still finds the key in another case.
  std::optional<RegistryTree> tree =
      RegistryTree::FromText("\r\n; comment\r\n[hkey_users\\A]\r\nn=d:-5\r\n", &error);
  ASSERT_TRUE(tree.has_value()) << error;
  EXPECT_EQ(tree->ReadInteger("HKEY_USERS\\a", "N"), -5);
}

TEST(RegistryTree, ValidKeyPaths) {
  // Spaces and brackets are allowed inside a part, so a closing bracket in the middle of a header
  // does not end the key.
  for (const char* good :
       {"HKEY_CLASSES_ROOT", "hkey_dyn_data\\x", "HKEY_CURRENT_USER\\a b\\]c["}) {
    EXPECT_TRUE(RegistryTree::IsValidKeyPath(good)) << good;
  }
  // Empty parts, a missing root and a root with extra letters are refused. A line break is refused
  // as well, because a key takes one line in the text form.
  for (const char* bad : {"", "Software\\x", "HKEY_USERS\\", "\\HKEY_USERS", "HKEY_USERS\\a\\\\b",
                          "HKEY_USERS\\a\nb", "HKEY_USERS_X"}) {
    EXPECT_FALSE(RegistryTree::IsValidKeyPath(bad)) << bad;
  }
}

}  // namespace
}  // namespace uninstaller
