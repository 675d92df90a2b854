/*
 * Turns a Windows error code into an error holding the system's message in UTF-8.
 */
#include "os/windows/system_error.h"

#include <windows.h>

#include <string>

#include "os/windows/utf16.h"

namespace kestrine::os::windows {

core::Error system_error(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When FormatMessageW fails it returns 0 and leaves the buffer null, so the text is empty.
  std::wstring text(buffer ? buffer : L"", length);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  auto utf8 = to_utf8(text);
  // If there is no usable message, the error falls back to the number, such as "Windows error 5".
  if (!utf8.ok() || utf8->empty()) return core::fail("Windows error " + std::to_string(code));
  return core::fail(std::move(*utf8));
}

}  // namespace kestrine::os::windows
