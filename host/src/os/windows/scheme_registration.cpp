/*
 * Writes and removes the scheme under HKEY_CURRENT_USER. register_scheme writes each value from
 * scheme_registry_values in order and stops at the first failure. unregister_scheme deletes the
 * scheme's key tree. this_program_path supplies the executable path to register.
 */
#include "os/windows/scheme_registration.h"

#include <windows.h>

#include "os/windows/scheme_registry_values.h"
#include "os/windows/system_error.h"

namespace kestrine::os::windows {
namespace {

core::Result<void> write(const RegistryValue& value) {
  HKEY key = nullptr;
  // Creates the key, or opens it if it already exists, asking only for the right to set values.
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, value.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return system_error(status);
  // REG_SZ sizes are in bytes and include the terminating NUL; for example, "URL:Kestrine" has 12
  // characters and takes 26 bytes.
  const auto bytes = static_cast<DWORD>((value.data.size() + 1) * sizeof(wchar_t));
  // A null name sets the key's default value.
  status = RegSetValueExW(key, value.name.empty() ? nullptr : value.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.data.c_str()), bytes);
  // The key is closed before the status is checked, so the handle is released on both paths.
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return system_error(status);
  return {};
}

}  // namespace

core::Result<void> register_scheme(std::wstring_view program_path) {
  auto values = scheme_registry_values(program_path);
  if (!values.ok()) return values.error();
  for (const auto& value : *values) {
    // Values written before a failure stay in place.
    if (auto written = write(value); !written.ok()) return written;
  }
  return {};
}

core::Result<void> unregister_scheme() {
  const std::wstring key(kSchemeKey);
  const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
  // A key that is already missing counts as removed.
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return system_error(status);
  return {};
}

core::Result<std::wstring> this_program_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return system_error(GetLastError());
    // A length equal to the buffer size means the path was cut off, so the buffer is doubled and
    // the call repeated: 260, then 520, and so on.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace kestrine::os::windows
