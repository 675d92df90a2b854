// What the current user's registry holds for the kestrine:// scheme: the keys and text values
// that make the shell start this program with a link. Plain data, so the layout can be checked
// without touching a registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace kestrine::os::windows {

inline constexpr std::wstring_view kScheme = L"kestrine";
// Under HKEY_CURRENT_USER: registering for the current user needs no elevation.
inline constexpr std::wstring_view kSchemeKey = L"Software\\Classes\\kestrine";

// One REG_SZ value; an empty name is the key's default value.
struct RegistryValue {
  std::wstring key;
  std::wstring name;
  std::wstring data;

  bool operator==(const RegistryValue&) const = default;
};

// The values for a program at the given absolute path. The open command quotes the path and
// passes the link as one quoted argument ("%1"), which the shell replaces with the link's text.
// Paths the command could not carry safely fail: quotes would end the quoted path early, and
// the shell would put the link into any "%" sequence of the path.
[[nodiscard]] core::Result<std::vector<RegistryValue>> scheme_registry_values(std::wstring_view program_path);

}  // namespace kestrine::os::windows
