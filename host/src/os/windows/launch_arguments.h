// This process's argument list (program path first), read from its Windows command line the way
// the single-instance hand-over passes it on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrine::os::windows {

// A command line of the shape the scheme's open command produces (the quoted program path, one
// blank, a quoted text that starts with "kestrine:") gives exactly two entries: the program path
// and the link as the shell inserted it, quotes, backslashes and blanks included. The shell does
// not escape what it puts in place of "%1", so splitting such a line by the usual rules would let
// a link end its own quotes and add arguments or switches. Every other command line is split by
// the rules of CommandLineToArgvW.
//
// Hand only the program path to toolkits that read switches from their arguments (Qt, the web
// engine): their switches must not come from a link.
[[nodiscard]] std::vector<std::wstring> launch_arguments(std::wstring_view command_line);

}  // namespace kestrine::os::windows
