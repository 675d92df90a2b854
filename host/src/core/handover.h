// The message a second launch sends to the running instance: its argument list (program path
// first) and working directory, as JSON behind a four-byte big-endian length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace kestrine::core {

inline constexpr std::size_t kMaxHandoverBytes = 64 * 1024;
inline constexpr std::size_t kHandoverHeaderBytes = 4;
// The running instance answers this byte once it has acted on the message.
inline constexpr char kHandoverAck = 'k';

struct Handover {
  std::vector<std::string> args;
  std::string working_directory;
};

struct LaunchHandover {
  Handover handover;
  std::string dropped;  // why the arguments were left out, or empty
};

// What a launch hands over: its arguments as given, or only the program path when they cannot
// travel (text that is not UTF-8, or more than kMaxHandoverBytes), so that the running instance
// still comes forward. A working directory that is not UTF-8 is left empty; it is not used.
[[nodiscard]] LaunchHandover handover_for(std::vector<std::string> args, std::string working_directory);

// Header and body, ready to write. Fails when the message would exceed kMaxHandoverBytes.
[[nodiscard]] Result<std::string> encode_handover(const Handover& handover);

// The body length announced by a header, or an error when it exceeds kMaxHandoverBytes.
[[nodiscard]] Result<std::uint32_t> handover_body_length(std::string_view header);

[[nodiscard]] Result<Handover> decode_handover_body(std::string_view body);

}  // namespace kestrine::core
