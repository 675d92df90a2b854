// Command requests as the page sends them, to a dispatcher with the product's commands over a
// memory store and a fake updater. Checked: every request gets a well-formed reply and never an
// exception; nothing runs for another origin; a command's effect happens only with arguments of
// the right kind, exactly as the request gave them.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app_identity.h"
#include "core/command_access.h"
#include "core/command_dispatcher.h"
#include "core/credential_commands.h"
#include "core/updater_command.h"
#include "fuzz_check.h"

namespace kestrine::core {
namespace {

using nlohmann::json;

// This entry is preloaded into every store. secure_get must return kStoredValue for this key and
// null for any other key.
constexpr std::string_view kStoredKey = "ks.auth.token";
constexpr std::string_view kStoredValue = "\xC5\xBF" "ecret";

// Every call is counted, including reads and misses, so a refused request can be shown to have
// reached the store not at all.
class MemoryStore : public CredentialStore {
 public:
  Result<std::optional<std::string>> get(std::string_view key) override {
    ++calls;
    const auto it = entries.find(key);
    // A missing key is a success holding an empty optional, not a failure.
    return it == entries.end() ? std::optional<std::string>{} : std::optional<std::string>{it->second};
  }
  Result<void> set(std::string_view key, std::string_view value) override {
    ++calls;
    entries.insert_or_assign(std::string(key), std::string(value));
    return {};
  }
  Result<void> remove(std::string_view key) override {
    ++calls;
    if (const auto it = entries.find(key); it != entries.end()) entries.erase(it);
    return {};
  }
  // std::less<> lets find and contains take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> entries{{std::string(kStoredKey), std::string(kStoredValue)}};
  int calls = 0;
};

// Registers the same command names the product uses and records each effect. Each use builds a
// fresh host, so every count starts at zero.
struct FakeHost {
  FakeHost() {
    FUZZ_CHECK(register_credential_commands(dispatcher, store).ok());
    FUZZ_CHECK(register_update_command(
                   dispatcher,
                   [this](std::uint32_t changeset) -> Result<InstalledUpdate> {
                     updates.push_back(changeset);
                     // Changeset 0 makes the install fail, so that update_now replies with an
                     // error. Any other value n reports version "1.0.0+" followed by n + 1, for
                     // example 41 gives "1.0.0+42".
                     if (changeset == 0) return fail("not stamped");
                     return InstalledUpdate{"1.0.0+" + std::to_string(changeset + 1)};
                   },
                   [this] { ++restarts; })
                   .ok());
    // Both window commands share one counting handler, so a successful window command must leave
    // exactly one call.
    for (std::string_view name : {kStartDragging, kToggleMaximize}) {
      FUZZ_CHECK(dispatcher
                     .register_handler(
                         name, [this](const json&) -> Result<json> { ++window_calls; return json(nullptr); },
                         Affinity::MainThread)
                     .ok());
    }
  }

  // Restarts are not counted here, because the restart callback is only passed alongside the
  // updater.
  [[nodiscard]] bool untouched() const { return store.calls == 0 && updates.empty() && window_calls == 0; }

  CommandDispatcher dispatcher;
  MemoryStore store;
  std::vector<std::uint32_t> updates;
  int restarts = 0;
  int window_calls = 0;
};

// The page URL on the private origin. Sent from frame "main", it is the one caller the checks
// expect to be served.
const std::string kPageUrl = std::string(kPrivateOrigin) + "/index.html";

// A well-formed reply is an object with a boolean "ok" and exactly one other key. That key is
// "value" on success, or a non-empty string "error" on failure.
void check_well_formed(const json& reply) {
  FUZZ_CHECK(reply.is_object() && reply.contains("ok") && reply["ok"].is_boolean());
  if (reply["ok"]) {
    FUZZ_CHECK(reply.size() == 2 && reply.contains("value"));
  } else {
    FUZZ_CHECK(reply.size() == 2 && reply.contains("error") && reply["error"].is_string() &&
               !reply["error"].get_ref<const std::string&>().empty());
  }
}

// The same text is sent from a look-alike host on the private scheme, from another frame on the
// real page, and from the main frame on an https page. Each must be refused, and together they
// must leave the fresh host untouched.
void check_refused_elsewhere(std::string_view request) {
  FakeHost host;
  for (const Caller& caller : {Caller{"main", "kestrine-app://kestrine.evil/"}, Caller{"other", kPageUrl},
                               Caller{"main", "https://example.com/"}}) {
    const json reply = host.dispatcher.dispatch(caller, request);
    FUZZ_CHECK(reply["ok"] == false);
  }
  FUZZ_CHECK(host.untouched());
}

// The request as the page meant it, read apart from the dispatcher.
struct Request {
  std::string command;
  json args;
};

// Reads the request separately from the dispatcher. It rejects oversized text, text that is not
// JSON, a missing or non-string command, and args that are not an object. Absent or null args
// become an empty object, so {"command":"x","args":null} reads with args {}.
std::optional<Request> read_request(std::string_view text) {
  if (text.size() > kMaxRequestBytes) return std::nullopt;
  // A parse error yields a discarded value, which is not an object, so the next line rejects it.
  json request = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!request.is_object() || !request.contains("command") || !request["command"].is_string()) return std::nullopt;
  json args = request.contains("args") && !request["args"].is_null() ? request["args"] : json::object();
  if (!args.is_object()) return std::nullopt;
  return Request{request["command"].get<std::string>(), std::move(args)};
}

bool is_text(const json& args, const char* name) { return args.contains(name) && args[name].is_string(); }

// First, an unreadable or disallowed command must be refused with no effect. Next, every recorded
// effect must match the command and the types of its arguments, even when the reply failed. Only a
// successful reply then has its result checked.
void check_effects(const FakeHost& host, const std::optional<Request>& request, const json& reply) {
  if (!request || !is_allowed_command(request->command)) {
    FUZZ_CHECK(reply["ok"] == false && host.untouched());
    return;
  }
  const std::string& command = request->command;
  const json& args = request->args;
  if (host.store.calls > 0) FUZZ_CHECK(command.starts_with("secure_") && is_text(args, "key"));
  if (command == "secure_set" && host.store.calls > 0) FUZZ_CHECK(is_text(args, "value"));
  if (host.window_calls > 0) FUZZ_CHECK(command == kStartDragging || command == kToggleMaximize);
  if (!host.updates.empty()) {
    FUZZ_CHECK(command == "update_now" && host.updates.size() == 1 && args.contains("currentChangeset"));
    const json& changeset = args["currentChangeset"];
    // The changeset must be a non-negative integer equal to the recorded value, so the dispatcher
    // passed the number through unchanged.
    FUZZ_CHECK(changeset.is_number_integer() && changeset >= 0 && changeset == host.updates.front());
  }
  if (reply["ok"] == false) return;

  if (command == "secure_get") {
    const std::string& key = args["key"].get_ref<const std::string&>();
    FUZZ_CHECK(reply["value"] == (key == kStoredKey ? json(kStoredValue) : json(nullptr)));
  } else if (command == "secure_set") {
    const auto stored = host.store.entries.find(args["key"].get_ref<const std::string&>());
    FUZZ_CHECK(stored != host.store.entries.end() && stored->second == args["value"]);
  } else if (command == "secure_delete") {
    FUZZ_CHECK(!host.store.entries.contains(args["key"].get_ref<const std::string&>()));
  } else if (command == "update_now") {
    // A successful update means the fake installer accepted a non-zero changeset and exactly one
    // restart followed.
    FUZZ_CHECK(host.updates.size() == 1 && host.updates.front() != 0 && host.restarts == 1);
  } else {
    // Only the two window commands reach this branch, since the effect checks above fail for any
    // other command that produced an effect.
    FUZZ_CHECK(host.window_calls == 1);
  }
}

}  // namespace
}  // namespace kestrine::core

// The page's own request is dispatched on one host and then checked. The refusal checks afterwards
// use hosts of their own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrine::core;
  const std::string_view text = kestrine::fuzz::as_text(data, size);
  FakeHost host;
  const json reply = host.dispatcher.dispatch(Caller{"main", kPageUrl}, text);
  check_well_formed(reply);
  check_effects(host, read_request(text), reply);
  check_refused_elsewhere(text);
  return 0;
}
