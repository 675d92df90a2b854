/*
 * Splits this process's command line. A line with exactly the open command's shape is split by
 * hand into the program path and the raw link. Every other line goes to CommandLineToArgvW.
 */
#include "os/windows/launch_arguments.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cwctype>
#include <optional>

#include "os/windows/scheme_registry_values.h"

namespace kestrine::os::windows {
namespace {

bool starts_with_scheme(std::wstring_view text) {
  // The scheme must be followed by a colon. Letters are lowercased before comparing with the
  // lowercase kScheme, so "Kestrine:" also matches.
  if (text.size() <= kScheme.size() || text[kScheme.size()] != L':') return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    if (std::towlower(text[i]) != kScheme[i]) return false;
  }
  return true;
}

// `"<program>" "<link>"`, the open command after the shell replaced %1 with a link.
std::optional<std::vector<std::wstring>> split_open_command(std::wstring_view line) {
  if (!line.starts_with(L'"')) return std::nullopt;
  const size_t program_end = line.find(L'"', 1);
  // A closing quote at index 1 would mean an empty quoted path, which is refused.
  if (program_end == std::wstring_view::npos || program_end == 1) return std::nullopt;
  const std::wstring_view rest = line.substr(program_end + 1);
  // After the path must come a blank, a quote and, at the very end, a quote. Three characters are
  // the least that can hold them, and that case leaves an empty link, which the scheme check
  // refuses.
  if (rest.size() < 3 || !rest.starts_with(L" \"") || !rest.ends_with(L'"')) return std::nullopt;
  // The link runs from the first quote after the blank to the last character, so quotes inside it
  // stay part of the link. For example, "C:\k.exe" "kestrine:a" b" gives the link kestrine:a" b.
  const std::wstring_view link = rest.substr(2, rest.size() - 3);
  if (!starts_with_scheme(link)) return std::nullopt;
  return std::vector<std::wstring>{std::wstring(line.substr(1, program_end - 1)), std::wstring(link)};
}

std::vector<std::wstring> split_by_system_rules(std::wstring_view line) {
  const std::wstring text(line);
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(text.c_str(), &count);
  // A split that fails gives an empty list, with no program path either.
  if (arguments == nullptr) return {};
  std::vector<std::wstring> list(arguments, arguments + count);
  // The array is one allocation; it is freed with LocalFree once the strings have been copied out.
  LocalFree(arguments);
  return list;
}

}  // namespace

std::vector<std::wstring> launch_arguments(std::wstring_view command_line) {
  if (auto open_command = split_open_command(command_line)) return std::move(*open_command);
  return split_by_system_rules(command_line);
}

}  // namespace kestrine::os::windows
