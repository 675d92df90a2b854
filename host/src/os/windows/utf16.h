// Conversions between the host's UTF-8 text and the UTF-16 that Win32 calls take and return.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace kestrine::os::windows {

// Fails on bytes that are not UTF-8, so nothing malformed reaches the system as replacement
// characters.
[[nodiscard]] core::Result<std::wstring> to_utf16(std::string_view utf8);

// Fails on unpaired surrogates.
[[nodiscard]] core::Result<std::string> to_utf8(std::wstring_view utf16);

}  // namespace kestrine::os::windows
