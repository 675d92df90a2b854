#include "engine_environment.h"

#include <cstdlib>
#include <string>

#include "core/log.h"

namespace kestrine::app {

namespace {

[[maybe_unused]] bool is_port(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int port = std::stoi(text);
  return port >= 1 && port <= 65535;
}

// The test switch: true when this build honours it and it names a port.
bool open_devtools_for_tests() {
#ifdef KESTRINE_TESTING
  if (const char* port = std::getenv("KESTRINE_DEVTOOLS_PORT")) {
    if (is_port(port)) {
      ::setenv("QTWEBENGINE_REMOTE_DEBUGGING", ("127.0.0.1:" + std::string(port)).c_str(), 1);
      return true;
    }
    core::log_line("ignored KESTRINE_DEVTOOLS_PORT: not a port number");
  }
#endif
  return false;
}

}  // namespace

void prepare_engine_environment() {
  ::unsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
  if (open_devtools_for_tests()) return;
  // Inherited engine switches could open a debugging endpoint or weaken the page's isolation.
  ::unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  ::unsetenv("QTWEBENGINE_INSPECTOR_SERVER");
}

}  // namespace kestrine::app
