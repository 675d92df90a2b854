// The page-to-host command channel's decision point: JSON in, JSON out.
//
// A request from the page is {"command": "<name>", "args": {...}}; the reply is
// {"ok": true, "value": <json>} or {"ok": false, "error": "<text>"}, and the page's invoke()
// resolves with the value or rejects with the text.
//
// Registering a command (at start-up, before the window loads its page):
//
//   dispatcher.register_handler("secure_get",
//       [&store](const nlohmann::json& args) -> core::Result<nlohmann::json> {
//         ... check args, ask the store ...
//         return nlohmann::json(value);          // or: return core::fail("the store's text");
//       });
//
// Only names on the access list (command_access.h) can be registered. A name on the list with no
// handler is refused as unavailable; a name off the list is refused as not allowed. Handlers run
// on a worker thread (Affinity::Worker, the default), so they may block; window commands that must
// touch widgets register with Affinity::MainThread. Two calls of one handler may run at once.
// Registration is not synchronised: register everything before the first call arrives.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "result.h"

namespace kestrine::core {

using CommandHandler = std::function<Result<nlohmann::json>(const nlohmann::json& args)>;

enum class Affinity { Worker, MainThread };

struct Command {
  std::string name;
  CommandHandler handler;
  Affinity affinity;
};

// Where a call came from, as the shell saw it. The isolated-world script has already dropped
// messages from subframes; the host checks the window and the page's URL itself.
struct Caller {
  std::string_view window_label;
  std::string_view page_url;
};

// A checked request, ready to run on the thread its command asks for.
struct Call {
  const Command* command;
  nlohmann::json args;
};

inline constexpr std::size_t kMaxRequestBytes = 1 << 20;

class CommandDispatcher {
 public:
  [[nodiscard]] Result<void> register_handler(std::string_view name, CommandHandler handler,
                                              Affinity affinity = Affinity::Worker);

  // Parses the request and applies the access list; nothing of the host runs here.
  [[nodiscard]] Result<Call> prepare(const Caller& caller, std::string_view request_json) const;

  // Runs a prepared call on the current thread and words its reply. Never throws.
  [[nodiscard]] static nlohmann::json run(const Call& call);

  [[nodiscard]] static nlohmann::json refusal(const Error& error);

  // prepare() then run(), on the current thread.
  [[nodiscard]] nlohmann::json dispatch(const Caller& caller, std::string_view request_json) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace kestrine::core
