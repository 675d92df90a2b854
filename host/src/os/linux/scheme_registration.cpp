/*
 * Registers the launcher for the user. user_folders_from_environment finds the XDG data and config
 * folders. register_desktop_entry then writes the icons, the .desktop entry and the mimeapps.list
 * default, in that order, each through write_if_changed. That helper skips files whose text
 * already matches and replaces the others by writing a temporary file and renaming it.
 * with_default_handler only edits text and never touches the disk.
 */
#include "scheme_registration.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/app_identity.h"
#include "os/linux/desktop_entry.h"

namespace kestrine::os {

namespace fs = std::filesystem;

namespace {

// One id serves as the entry's file name and as the handler named in mimeapps.list, so the two
// always agree.
const std::string kDesktopId = std::string(core::kAppIdentifier) + ".desktop";

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

core::Result<void> write_if_changed(const fs::path& path, const std::string& text) {
  // A file that already holds the same text is left untouched, so registering again on every start
  // writes nothing.
  if (fs::exists(path) && read_text(path) == text) return {};
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return core::fail(path.parent_path().string() + ": " + error.message());
  // The text goes to a sibling file that is then renamed over the target, so a reader sees either
  // the old text or the new, never half of it.
  const fs::path temporary = path.string() + ".kestrine-tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // The stream closes at the end of this block, before the rename below.
    if (!out) return core::fail(temporary.string() + ": could not be written");
  }
  fs::rename(temporary, path, error);
  if (error) return core::fail(path.string() + ": " + error.message());
  return {};
}

fs::path from_environment(const char* name, const fs::path& home, const char* fallback) {
  const char* value = std::getenv(name);
  // Only an absolute value is used; an unset or relative variable falls back under home. For
  // example, with XDG_DATA_HOME unset the result is $HOME/.local/share.
  if (value != nullptr && fs::path(value).is_absolute()) return value;
  return home / fallback;
}

}  // namespace

core::Result<UserFolders> user_folders_from_environment() {
  const char* home = std::getenv("HOME");
  // HOME must be absolute because both fallback folders are built under it.
  if (home == nullptr || !fs::path(home).is_absolute()) return core::fail("HOME is not set");
  return UserFolders{from_environment("XDG_DATA_HOME", home, ".local/share"),
                     from_environment("XDG_CONFIG_HOME", home, ".config")};
}

// Rebuilds the text line by line. Inside [Default Applications], the entry replaces the first
// mime_type= line and later such lines are dropped. If the section lacks such a line, the entry
// goes at the section's end. If there is no such section, one is appended. For example, "[Added
// Associations]\na=b;\n" becomes that text, a blank line, "[Default Applications]" and the entry.
// Every kept line ends in "\n", even one that lacked it.
std::string with_default_handler(std::string_view mimeapps, std::string_view mime_type, std::string_view desktop_id) {
  const std::string entry = std::string(mime_type) + "=" + std::string(desktop_id) + ";";
  std::vector<std::string> lines;
  std::istringstream in{std::string(mimeapps)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  bool in_defaults = false;
  bool found_section = false;
  std::string out;
  bool written = false;
  for (const std::string& line : lines) {
    const bool header = line.starts_with('[');
    // A new header after the defaults section means that section ended without the entry, so the
    // entry is added there, before the header.
    if (header && in_defaults && !written) {
      out += entry + "\n";
      written = true;
    }
    if (header) {
      in_defaults = line == "[Default Applications]";
      found_section = found_section || in_defaults;
    }
    // Once the entry is written, any further line for this type is skipped, which removes
    // duplicates.
    if (in_defaults && line.starts_with(std::string(mime_type) + "=")) {
      if (!written) out += entry + "\n";
      written = true;
      continue;
    }
    out += line + "\n";
  }
  if (!written) {
    if (!found_section) {
      // Adds a blank line before the new section unless the text already ends with one; out always
      // ends in "\n" when it is not empty.
      if (!out.empty() && !out.ends_with("\n\n")) out += "\n";
      out += "[Default Applications]\n";
    }
    out += entry + "\n";
  }
  return out;
}

core::Result<void> register_desktop_entry(const UserFolders& folders, const fs::path& executable,
                                          std::span<const IconImage> icons) {
  // The icons go first, so the entry never names an icon that is not there yet.
  for (const IconImage& icon : icons) {
    // Each size goes in its own folder; for example, size 48 goes to
    // icons/hicolor/48x48/apps/<kIconName>.png.
    const std::string size = std::to_string(icon.size);
    const fs::path file =
        folders.data_home / "icons/hicolor" / (size + "x" + size) / "apps" / (std::string(kIconName) + ".png");
    if (auto written = write_if_changed(file, icon.png); !written) return written;
  }
  if (auto written = write_if_changed(folders.data_home / "applications" / kDesktopId, desktop_entry(executable));
      !written) {
    return written;
  }
  const fs::path mimeapps = folders.config_home / "mimeapps.list";
  // A missing mimeapps.list reads as empty text, which yields a new file holding only the section
  // header and the entry.
  return write_if_changed(mimeapps, with_default_handler(read_text(mimeapps), scheme_mime_type(), kDesktopId));
}

}  // namespace kestrine::os
