#include "os/linux/desktop_entry.h"

#include "core/app_identity.h"

namespace kestrine::os {

namespace {

struct LocalizedText {
  std::string_view locale;  // empty for the default (English)
  std::string_view text;
};

// The client's welcome title in each of its languages, generated from its translation tables.
constexpr LocalizedText kComments[] = {
#include "launcher_comments.inc"
};

// The characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// The characters a backslash must precede inside quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// The escapes of a string value, applied over the Exec quoting, so that no line break or tab in a
// value can end its line and add keys.
std::string string_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string exec_argument(std::string_view argument) {
  const bool quoted = argument.find_first_of(kReserved) != std::string_view::npos;
  std::string out;
  for (char c : argument) {
    if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) out.push_back('\\');
    // A lone % would start a field code.
    if (c == '%') out.push_back('%');
    out.push_back(c);
  }
  return quoted ? "\"" + out + "\"" : out;
}

std::string comments() {
  std::string out;
  for (const auto& [locale, text] : kComments) {
    out += locale.empty() ? std::string("Comment") : "Comment[" + std::string(locale) + "]";
    out += "=" + string_value(text) + "\n";
  }
  return out;
}

}  // namespace

std::string scheme_mime_type() { return "x-scheme-handler/" + std::string(core::kDeepLinkScheme); }

std::string exec_line(const std::filesystem::path& executable) {
  return string_value(exec_argument(executable.string())) + " %u";
}

std::string desktop_entry(const std::filesystem::path& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=" + std::string(core::kProductName) + "\n" +
         comments() +
         "Exec=" + exec_line(executable) + "\n"
         "Icon=" + std::string(kIconName) + "\n"
         "Terminal=false\n"
         "Categories=Network;InstantMessaging;Chat;\n"
         "MimeType=" + scheme_mime_type() + ";\n"
         // Qt names the window's class after the application name.
         "StartupWMClass=" + std::string(core::kProductName) + "\n";
}

}  // namespace kestrine::os
