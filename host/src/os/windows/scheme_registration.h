// Registering and removing the kestrine:// scheme for the current user in the Windows registry.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace kestrine::os::windows {

// Writes the values of scheme_registry_values for the program; an earlier registration is
// overwritten. The error text is the system's.
[[nodiscard]] core::Result<void> register_scheme(std::wstring_view program_path);

// Removes the scheme's key with everything under it; a scheme that is not registered counts as
// removed.
[[nodiscard]] core::Result<void> unregister_scheme();

// The full path of the running executable, as register_scheme wants it.
[[nodiscard]] core::Result<std::wstring> this_program_path();

}  // namespace kestrine::os::windows
