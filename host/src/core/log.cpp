/*
 * Writes log lines to standard error under one process-wide lock, flushing each, so lines written
 * through log_line do not interleave.
 */
#include "log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace kestrine::core {

void log_line(std::string_view line) {
  static std::mutex mutex;
  std::string text(line);
  text.push_back('\n');
  std::lock_guard lock(mutex);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void log_debug(std::string_view line) {
  // The environment is read once, at the first call; setting KESTRINE_DEBUG afterwards has no
  // effect.
  static const bool enabled = std::getenv("KESTRINE_DEBUG") != nullptr;
  if (enabled) log_line(line);
}

}  // namespace kestrine::core
