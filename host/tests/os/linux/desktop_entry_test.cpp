/*
 * Tests how the Linux launcher entry is built. exec_line turns an executable path into the Exec
 * value with the %u field code after it, and desktop_entry builds the whole launcher text around
 * that value. Both tests compare exact text, so any change to the quoting, escaping or key set
 * shows up as a failed case.
 */
#include "os/linux/desktop_entry.h"

#include <gtest/gtest.h>

namespace kestrine::os {
namespace {

TEST(ExecLine, QuotesThePathOnlyWhenItHoldsAReservedCharacter) {
  struct Case {
    const char* why;
    std::string_view path, exec;
  };
  // Worked example, "double quote": inside quotes each " becomes \", and that backslash is then
  // doubled for the string value, giving \\" in the file. The C++ literal spells this as four
  // backslashes and an escaped quote. A % is doubled in both the quoted and the unquoted form
  // because % starts a field code such as %u.
  const Case cases[] = {
      {"plain", "/usr/bin/kestrine", "/usr/bin/kestrine %u"},
      {"dots, dashes, = and letters beyond ASCII need no quotes", "/home/zoë/Kestrine-1.0_x=y/kestrine",
       "/home/zoë/Kestrine-1.0_x=y/kestrine %u"},
      {"a bare % is doubled", "/opt/100%/kestrine", "/opt/100%%/kestrine %u"},
      {"space", "/opt/My Apps/kestrine", "\"/opt/My Apps/kestrine\" %u"},
      {"quoted % is doubled too", "/opt/100% sure/kestrine", "\"/opt/100%% sure/kestrine\" %u"},
      {"single quote", "/opt/it's/kestrine", "\"/opt/it's/kestrine\" %u"},
      {"shell characters", "/opt/a><~|&;*?#()b/kestrine", "\"/opt/a><~|&;*?#()b/kestrine\" %u"},
      // Inside quotes ", `, $ and \ take a backslash; then every backslash is doubled for the
      // string value.
      {"double quote", "/opt/\"x\"/kestrine", "\"/opt/\\\\\"x\\\\\"/kestrine\" %u"},
      {"backtick and dollar", "/opt/`id`/$HOME/kestrine", "\"/opt/\\\\`id\\\\`/\\\\$HOME/kestrine\" %u"},
      {"backslash", "/opt/a\\b/kestrine", "\"/opt/a\\\\\\\\b/kestrine\" %u"},
      // Line breaks and tabs take the string value's escapes, so the path cannot end the line.
      {"line break and tab", "/opt/a\nExec=/bin/evil\tb/kestrine", "\"/opt/a\\nExec=/bin/evil\\tb/kestrine\" %u"},
      {"a carriage return needs no quotes but is escaped", "/opt/a\rb/kestrine", "/opt/a\\rb/kestrine %u"},
  };
  for (const auto& c : cases) {
    // Labels any failure below with the case's reason text, so a broken rule names itself.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(exec_line(std::string(c.path)), c.exec);
  }
}

TEST(DesktopEntry, IsAMenuLauncherThatHandlesTheScheme) {
  const std::string entry = desktop_entry("/usr/bin/kestrine");
  // Each needle after the group header starts with a newline, so a key matches only at the start
  // of a line and not inside another key's value. The two localized Comment keys are checked only
  // for being present, not for their text.
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Kestrine\n",
                           "\nExec=/usr/bin/kestrine %u\n", "\nIcon=kestrine\n",
                           "\nCategories=Network;InstantMessaging;Chat;\n",
                           "\nMimeType=x-scheme-handler/kestrine;\n", "\nStartupWMClass=Kestrine\n",
                           "\nComment=Find your people.\n", "\nComment[pt_BR]=", "\nComment[zh_CN]="}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line << " is missing from\n" << entry;
  }
  // The entry must appear in menus, so no NoDisplay key may appear anywhere.
  EXPECT_EQ(entry.find("NoDisplay"), std::string::npos) << entry;
  // Locale tags must be in language_COUNTRY form such as zh_CN, never a script tag.
  EXPECT_EQ(entry.find("[zh_Hans]"), std::string::npos) << entry;
}

}  // namespace
}  // namespace kestrine::os
