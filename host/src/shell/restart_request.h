// The restart after an installed update. update_now asks for it from a worker thread; the main
// thread then ends the event loop, and main() starts the new build once everything has shut down
// (so the single-instance lock is free when the new build asks for it).
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>

namespace kestrine::shell {

class RestartRequest {
 public:
  // Safe from any thread; the event loop ends soon after.
  void request(std::filesystem::path executable);

  // The executable to start once the event loop has ended, if a restart was asked for.
  [[nodiscard]] std::optional<std::filesystem::path> requested() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::filesystem::path> executable_;
};

}  // namespace kestrine::shell
