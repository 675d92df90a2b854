// The text of Kestrine's desktop entry: the launcher in the application menu, which also handles
// kestrine:// links.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrine::os {

// The name the entry's Icon key gives; the icon is installed under it in the hicolor theme.
inline constexpr std::string_view kIconName = "kestrine";

// The MIME type under which desktops look up the handler of kestrine:// links.
[[nodiscard]] std::string scheme_mime_type();

// The Exec value that starts `executable` with one link: the path bare where it can stand so
// (simple parsers such as xdg-utils' take quotes as part of the name), quoted where it holds a
// reserved character, and escaped for the entry's string value either way.
[[nodiscard]] std::string exec_line(const std::filesystem::path& executable);

[[nodiscard]] std::string desktop_entry(const std::filesystem::path& executable);

}  // namespace kestrine::os
