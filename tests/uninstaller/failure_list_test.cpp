// The failure list: headers in order, items indented, headers without items dropped.
#include "uninstaller/engine/failure_list.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Headers and items are added in turn and the remaining lines compared. A header still without
// items goes when the next one is added, so Files and Shortcuts vanish on the way. What is left is
// the Folders and Registry headers with one item each, four lines in all.
TEST(FailureList, AHeaderWithoutItemsIsDroppedBeforeTheNextAndAtTheEnd) {
  FailureList list;
  list.AddHeader(FailureSection::Files);
  list.AddHeader(FailureSection::Folders);
  list.AddItem("/a/b", kFailFolder);
  list.AddHeader(FailureSection::Shortcuts);
  list.AddHeader(FailureSection::Registry);
  list.AddRegistryItem("HKEY_USERS\\x");
  list.AddHeader(FailureSection::ShortcutFolders);
  // No header follows the last one, so its removal has to be asked for once everything is added.
  list.RemoveEmptyLastHeader();
  ASSERT_EQ(list.lines().size(), 4u);
  EXPECT_EQ(list.lines()[0].text, "Pastas que não puderam ser apagadas:");
  EXPECT_TRUE(list.lines()[0].isHeader);
  EXPECT_EQ(list.lines()[1].text, "    /a/b");
  EXPECT_EQ(list.lines()[1].object->kind, kFailFolder);
  // The object keeps the bare path, without the four spaces of the displayed text; a registry line
  // has one space and no object.
  EXPECT_EQ(list.lines()[1].object->path, "/a/b");
  EXPECT_EQ(list.lines()[2].text, "Registros que não puderam ser eliminados:");
  EXPECT_EQ(list.lines()[3].text, " HKEY_USERS\\x");
  EXPECT_FALSE(list.lines()[3].object.has_value());
}

TEST(FailureList, TheFiveHeaders) {
  EXPECT_STREQ(FailureList::HeaderText(FailureSection::Files), "Arquivos que não puderam ser apagados:");
  EXPECT_STREQ(FailureList::HeaderText(FailureSection::Folders), "Pastas que não puderam ser apagadas:");
  EXPECT_STREQ(FailureList::HeaderText(FailureSection::Shortcuts), "Atalhos que não puderam ser apagados:");
  EXPECT_STREQ(FailureList::HeaderText(FailureSection::ShortcutFolders),
               "Pastas de atalhos que não puderam ser apagadas:");
  EXPECT_STREQ(FailureList::HeaderText(FailureSection::Registry), "Registros que não puderam ser eliminados:");
}

}  // namespace
}  // namespace uninstaller
