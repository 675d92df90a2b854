/*
 * Builds the registry values for the scheme. Compile-time checks ensure that the wide scheme name
 * equals core's deep-link scheme and that the key ends with it.
 */
#include "os/windows/scheme_registry_values.h"

#include <algorithm>

#include "core/app_identity.h"

namespace kestrine::os::windows {
namespace {

// Compares character by character and treats unequal lengths as unequal. Each narrow char is read
// as unsigned, so bytes above 127 do not turn negative.
constexpr bool same_ascii(std::wstring_view wide, std::string_view narrow) {
  return std::equal(wide.begin(), wide.end(), narrow.begin(), narrow.end(),
                    [](wchar_t w, char n) { return w == static_cast<unsigned char>(n); });
}
static_assert(same_ascii(kScheme, core::kDeepLinkScheme), "the registry must name the host's deep-link scheme");
static_assert(kSchemeKey.ends_with(kScheme));

bool is_absolute(std::wstring_view path) {
  const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/') &&
                     ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  const bool unc = path.starts_with(L"\\\\");
  return drive || unc;
}

}  // namespace

core::Result<std::vector<RegistryValue>> scheme_registry_values(std::wstring_view program_path) {
  if (!is_absolute(program_path)) return core::fail("program path is not absolute");
  if (program_path.find(L'"') != std::wstring_view::npos) return core::fail("program path contains a quote");
  if (program_path.find(L'%') != std::wstring_view::npos) return core::fail("program path contains a percent sign");
  // A trailing backslash names a folder, not a program.
  if (program_path.ends_with(L'\\')) return core::fail("program path names a folder");

  const std::wstring key(kSchemeKey);
  std::wstring command = L"\"";
  // For example, C:\K\k.exe gives "C:\K\k.exe" "%1".
  command.append(program_path).append(L"\" \"%1\"");
  // The empty "URL Protocol" value marks the key as a URL scheme for the shell; the default value
  // is its display text.
  return std::vector<RegistryValue>{
      {key, L"", L"URL:Kestrine"},
      {key, L"URL Protocol", L""},
      {key + L"\\shell\\open\\command", L"", std::move(command)},
  };
}

}  // namespace kestrine::os::windows
