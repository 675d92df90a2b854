// What the web engine may expose: nothing can attach to a normal run. Only builds configured for
// tests honour KESTRINE_DEVTOOLS_PORT=N, which opens the DevTools endpoint on 127.0.0.1:N.
#pragma once

namespace kestrine::app {

// Runs first, before anything of Qt reads the environment.
void prepare_engine_environment();

}  // namespace kestrine::app
