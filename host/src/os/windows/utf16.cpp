/*
 * Converts between UTF-8 and UTF-16 with the Windows converters, refusing invalid input instead of
 * replacing it. Each direction first asks for the needed size, then converts into a string of
 * exactly that size.
 */
#include "os/windows/utf16.h"

#include <windows.h>

#include <climits>

namespace kestrine::os::windows {

core::Result<std::wstring> to_utf16(std::string_view utf8) {
  // Empty input returns early, because the converters return 0 for it and that 0 would read as
  // failure.
  if (utf8.empty()) return std::wstring();
  // The converters take lengths as int.
  if (utf8.size() > INT_MAX) return core::fail("text is too long");
  const int length = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (units == 0) return core::fail("text is not valid UTF-8");
  std::wstring utf16(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, utf16.data(), units);
  return utf16;
}

core::Result<std::string> to_utf8(std::wstring_view utf16) {
  if (utf16.empty()) return std::string();
  // Each UTF-16 code unit becomes at most 3 UTF-8 bytes, so this limit keeps the byte count within
  // int.
  if (utf16.size() > INT_MAX / 3) return core::fail("text is too long");
  const int length = static_cast<int>(utf16.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes == 0) return core::fail("text is not valid UTF-16");
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace kestrine::os::windows
