// The text Windows gives for one of its error codes, as the host reports store and registry
// failures.
#pragma once

#include "core/result.h"

namespace kestrine::os::windows {

// The system's message for the code (GetLastError or an LSTATUS), trimmed of its line break.
[[nodiscard]] core::Error system_error(unsigned long code);

}  // namespace kestrine::os::windows
