/*
 * Checks page requests and runs the registered handlers. prepare() validates the caller, size,
 * JSON shape and access list, and finds the handler, without running anything. run() calls the
 * handler and turns its result or exception into the reply object. dispatch() chains the two on
 * one thread, and callers can also split them across threads by affinity.
 */
#include "command_dispatcher.h"

#include <exception>

#include "app_identity.h"
#include "command_access.h"
#include "url_text.h"

namespace kestrine::core {

namespace {

std::string in_quotes(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  text.append(1, '"').append(name).append(1, '"');
  return text;
}

}  // namespace

Result<void> CommandDispatcher::register_handler(std::string_view name, CommandHandler handler,
                                                 Affinity affinity) {
  // The access list is applied when a command is registered as well as when it is called, so
  // nothing off the list can ever be registered.
  if (!is_allowed_command(name)) {
    return fail("command " + in_quotes(name) + " is not on the access list and cannot be registered");
  }
  if (!handler) return fail("command " + in_quotes(name) + " needs a handler");
  // Registering a name again replaces its handler and affinity.
  commands_.insert_or_assign(std::string(name), Command{std::string(name), std::move(handler), affinity});
  return {};
}

Result<Call> CommandDispatcher::prepare(const Caller& caller, std::string_view request_json) const {
  // The caller is checked before the request is read, so a wrong window or origin never has its
  // JSON parsed.
  if (caller.window_label != kMainWindow.label || !is_private_origin(caller.page_url)) {
    return fail("commands are accepted only from the Kestrine window's own page");
  }
  // The size limit comes before parsing, so oversized input is never parsed.
  if (request_json.size() > kMaxRequestBytes) return fail("the command request is too large");
  // Parsing without exceptions gives a discarded value on bad JSON, and that value is checked on
  // the next line.
  nlohmann::json request = nlohmann::json::parse(request_json, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded() || !request.is_object()) return fail("the command request is not valid JSON");

  const auto name_it = request.find("command");
  if (name_it == request.end() || !name_it->is_string()) return fail("the command request names no command");
  const std::string& name = name_it->get_ref<const std::string&>();
  if (!is_allowed_command(name)) return fail("command " + in_quotes(name) + " is not allowed");

  nlohmann::json args = nlohmann::json::object();
  // A missing or null "args" becomes an empty object, so handlers always receive an object.
  if (const auto args_it = request.find("args"); args_it != request.end() && !args_it->is_null()) {
    if (!args_it->is_object()) return fail("the arguments of " + in_quotes(name) + " must be an object");
    args = std::move(*args_it);
  }

  const auto command = commands_.find(name);
  if (command == commands_.end()) return fail("command " + in_quotes(name) + " is not available in this build");
  // The Call points into commands_, so the dispatcher must outlive any call prepared from it.
  return Call{&command->second, std::move(args)};
}

nlohmann::json CommandDispatcher::run(const Call& call) {
  try {
    Result<nlohmann::json> result = call.command->handler(call.args);
    if (!result) return refusal(result.error());
    return {{"ok", true}, {"value", std::move(result.value())}};
  } catch (const std::exception& e) {
    return refusal(fail("command " + in_quotes(call.command->name) + " failed: " + e.what()));
  } catch (...) {
    return refusal(fail("command " + in_quotes(call.command->name) + " failed"));
  }
}

nlohmann::json CommandDispatcher::refusal(const Error& error) {
  return {{"ok", false}, {"error", error.message}};
}

nlohmann::json CommandDispatcher::dispatch(const Caller& caller, std::string_view request_json) const {
  Result<Call> call = prepare(caller, request_json);
  if (!call) return refusal(call.error());
  return run(call.value());
}

}  // namespace kestrine::core
