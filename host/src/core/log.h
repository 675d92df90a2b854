// The host's log: single lines on standard error. Debug lines only when KESTRINE_DEBUG is set.
#pragma once

#include <string_view>

namespace kestrine::core {

void log_line(std::string_view line);
void log_debug(std::string_view line);

}  // namespace kestrine::core
