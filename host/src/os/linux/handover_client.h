// The second launch's side of the single-instance hand-over: connects to the running instance's
// local socket, sends the message and waits for its acknowledgement. Plain POSIX, so a second
// launch never needs a display or a Qt application object.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace kestrine::os {

enum class Connect { Sent, NobodyListening };

// NobodyListening when the socket is missing or refuses the connection (the running instance may
// still be starting); an error when the instance accepted but did not acknowledge in time.
[[nodiscard]] core::Result<Connect> send_handover(const std::filesystem::path& socket_path, const std::string& message,
                                                  std::chrono::milliseconds ack_timeout);

}  // namespace kestrine::os
