/*
 * Tests the Linux scheme registration. with_default_handler edits mimeapps.list text in memory.
 * register_desktop_entry writes the icons, the launcher entry and the default-handler line under
 * the given data and config folders. The second test runs the full registration in a temporary
 * folder twice, and then once more with a moved executable, to show that later runs overwrite
 * files rather than add to them. The third test shows that a folder that cannot be written makes
 * it return false.
 */
#include "os/linux/scheme_registration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "os/linux/desktop_entry.h"

namespace kestrine::os {
namespace {

namespace fs = std::filesystem;

// Reads the file's bytes as they are, so an embedded NUL survives. If the file cannot be opened,
// the stream buffer has nothing to give and the result is an empty string.
std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DefaultHandler, SetsTheEntryAndKeepsTheRest) {
  struct Case {
    const char* why;
    std::string_view before, after;
  };
  // The rules these cases fix: only the scheme's key in [Default Applications] is replaced. A new
  // key goes at the end of that section, just before the next header. A missing section is
  // appended after one blank line, or with no blank line when the file is empty. The same key
  // under any other section is left untouched.
  const Case cases[] = {
      {"empty file", "", "[Default Applications]\nx-scheme-handler/kestrine=k.desktop;\n"},
      {"replaces an old handler",
       "[Default Applications]\ntext/html=firefox.desktop;\nx-scheme-handler/kestrine=old.desktop;\n",
       "[Default Applications]\ntext/html=firefox.desktop;\nx-scheme-handler/kestrine=k.desktop;\n"},
      {"adds to the section before the next one",
       "[Default Applications]\ntext/html=firefox.desktop;\n[Added Associations]\ntext/plain=gedit.desktop;\n",
       "[Default Applications]\ntext/html=firefox.desktop;\nx-scheme-handler/kestrine=k.desktop;\n"
       "[Added Associations]\ntext/plain=gedit.desktop;\n"},
      {"adds the section", "[Added Associations]\ntext/plain=gedit.desktop;\n",
       "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\nx-scheme-handler/kestrine=k.desktop;\n"},
      {"leaves other sections' entries alone",
       "[Added Associations]\nx-scheme-handler/kestrine=other.desktop;\n",
       "[Added Associations]\nx-scheme-handler/kestrine=other.desktop;\n\n[Default Applications]\n"
       "x-scheme-handler/kestrine=k.desktop;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(with_default_handler(c.before, "x-scheme-handler/kestrine", "k.desktop"), c.after);
  }
}

TEST(RegisterDesktopEntry, WritesTheIconsTheEntryAndTheDefault) {
  // The process id keeps test runs apart. Removing the folder first clears what an aborted earlier
  // run left behind.
  const fs::path root = fs::temp_directory_path() / ("kestrine-scheme-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const UserFolders folders{root / "data", root / "config"};
  // The small icon has an embedded NUL and is built with an explicit length of 9, so the string
  // keeps all nine bytes. Reading back the full nine bytes shows the icon is written as binary.
  const IconImage icons[] = {{32, std::string("small\0png", 9)}, {256, "large png"}};
  ASSERT_TRUE(register_desktop_entry(folders, "/usr/bin/kestrine", icons));
  // If the second run appended anything, the exact mimeapps.list comparison below would fail.
  ASSERT_TRUE(register_desktop_entry(folders, "/usr/bin/kestrine", icons));  // again: nothing doubles
  // Each icon goes to icons/hicolor/<size>x<size>/apps/kestrine.png; for example, size 32 goes to
  // the 32x32 folder.
  EXPECT_EQ(read_text(folders.data_home / "icons/hicolor/32x32/apps/kestrine.png"), std::string("small\0png", 9));
  EXPECT_EQ(read_text(folders.data_home / "icons/hicolor/256x256/apps/kestrine.png"), "large png");
  EXPECT_EQ(read_text(folders.data_home / "applications/com.tamselworks.kestrine.desktop.desktop"),
            desktop_entry("/usr/bin/kestrine"));
  // The handler's value is the entry's file name with a trailing semicolon. The file has exactly
  // one line for the scheme even after two runs.
  EXPECT_EQ(read_text(folders.config_home / "mimeapps.list"),
            "[Default Applications]\nx-scheme-handler/kestrine=com.tamselworks.kestrine.desktop.desktop;\n");

  // A moved executable rewrites the entry.
  ASSERT_TRUE(register_desktop_entry(folders, "/opt/kestrine/kestrine", icons));
  EXPECT_EQ(read_text(folders.data_home / "applications/com.tamselworks.kestrine.desktop.desktop"),
            desktop_entry("/opt/kestrine/kestrine"));
  fs::remove_all(root);
}

TEST(RegisterDesktopEntry, AnUnwritableFolderIsAnError) {
  // New entries cannot be created under /proc, so every write fails. The icon list is empty, so
  // the failure comes from the entry or mimeapps.list writes.
  const UserFolders folders{"/proc/kestrine-cannot-exist", "/proc/kestrine-cannot-exist"};
  EXPECT_FALSE(register_desktop_entry(folders, "/usr/bin/kestrine", {}));
}

}  // namespace
}  // namespace kestrine::os
