/*
 * Checks that CommandDispatcher turns a page's JSON request text into a JSON reply, either ok with
 * a value or not ok with an error text. Bad callers, names and shapes are refused before any
 * handler runs. Handlers are registered by name, only for names on kAllowedCommands, and may carry
 * a thread affinity. dispatch runs the handler, while prepare stops after checking and returns the
 * resolved command and its arguments. Handler failures and thrown exceptions both come back as
 * error text.
 */
#include "core/command_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/command_access.h"

namespace kestrine::core {
namespace {

constexpr Caller kPage{"main", "kestrine-app://kestrine/index.html"};

// Builds a dispatcher whose secure_get handler echoes args.key back, or fails when the key is
// absent. Registration must succeed because secure_get is on the access list.
CommandDispatcher with_echo_secure_get() {
  CommandDispatcher dispatcher;
  EXPECT_TRUE(dispatcher.register_handler("secure_get", [](const nlohmann::json& args) -> Result<nlohmann::json> {
    if (!args.contains("key")) return fail("missing key");
    return nlohmann::json{{"echo", args["key"]}};
  }));
  return dispatcher;
}

TEST(CommandDispatcher, RegisteredCommandAnswersWithItsValue) {
  const auto dispatcher = with_echo_secure_get();
  const auto reply = dispatcher.dispatch(kPage, R"({"command":"secure_get","args":{"key":"ks.a"}})");
  EXPECT_EQ(reply, (nlohmann::json{{"ok", true}, {"value", {{"echo", "ks.a"}}}}));
}

// With no args member the request still reaches the handler, and the handler's own fail text
// becomes the error unchanged.
TEST(CommandDispatcher, HandlerFailureReachesThePageAsItsText) {
  const auto dispatcher = with_echo_secure_get();
  const auto reply = dispatcher.dispatch(kPage, R"({"command":"secure_get"})");
  EXPECT_EQ(reply, (nlohmann::json{{"ok", false}, {"error", "missing key"}}));
}

TEST(CommandDispatcher, RefusesWithoutRunningAnything) {
  struct Case {
    const char* why;
    Caller caller;
    std::string_view request;
    std::string_view error;
  };
  // Each refusal is checked by its exact message. The allowed-but-unregistered cases show that
  // being on the access list is not enough: a handler must also be registered. The kestrine.evil
  // case shows that the host must match in full, not by prefix.
  const Case cases[] = {
      {"off the access list", kPage, R"({"command":"plugin:autostart|enable"})",
       "command \"plugin:autostart|enable\" is not allowed"},
      {"allowed but not registered", kPage, R"({"command":"update_now","args":{"currentChangeset":1}})",
       "command \"update_now\" is not available in this build"},
      {"window command not registered", kPage, R"({"command":"toggle_maximize"})",
       "command \"toggle_maximize\" is not available in this build"},
      {"another origin", {"main", "https://evil.example/"}, R"({"command":"secure_get","args":{"key":"k"}})",
       "commands are accepted only from the Kestrine window's own page"},
      {"a look-alike host", {"main", "kestrine-app://kestrine.evil/"}, R"({"command":"secure_get"})",
       "commands are accepted only from the Kestrine window's own page"},
      {"another window", {"other", "kestrine-app://kestrine/"}, R"({"command":"secure_get"})",
       "commands are accepted only from the Kestrine window's own page"},
      {"not JSON", kPage, "{command", "the command request is not valid JSON"},
      {"not an object", kPage, "[1]", "the command request is not valid JSON"},
      {"no command", kPage, R"({"args":{}})", "the command request names no command"},
      {"command not text", kPage, R"({"command":7})", "the command request names no command"},
      {"args not an object", kPage, R"({"command":"secure_get","args":"k"})",
       "the arguments of \"secure_get\" must be an object"},
  };
  const auto dispatcher = with_echo_secure_get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(dispatcher.dispatch(c.caller, c.request), (nlohmann::json{{"ok", false}, {"error", c.error}}));
  }
}

TEST(CommandDispatcher, RefusesOversizedRequests) {
  const auto dispatcher = with_echo_secure_get();
  // The key alone is kMaxRequestBytes long, so the whole request is over the limit by the length
  // of its JSON wrapper.
  const std::string huge = R"({"command":"secure_get","args":{"key":")" + std::string(kMaxRequestBytes, 'x') + "\"}}";
  EXPECT_EQ(dispatcher.dispatch(kPage, huge)["error"], "the command request is too large");
}

TEST(CommandDispatcher, OnlyCommandsOnTheAccessListCanBeRegistered) {
  CommandDispatcher dispatcher;
  for (std::string_view name : kAllowedCommands) {
    EXPECT_TRUE(dispatcher.register_handler(name, [](const nlohmann::json&) -> Result<nlohmann::json> { return nlohmann::json(); }))
        << name;
  }
  // A name that is not on kAllowedCommands is refused at registration, so registering a handler
  // cannot widen what pages may call.
  const auto refused = dispatcher.register_handler("autostart_enable",
                                                   [](const nlohmann::json&) -> Result<nlohmann::json> { return nlohmann::json(); });
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "command \"autostart_enable\" is not on the access list and cannot be registered");
}

TEST(CommandDispatcher, PrepareReportsTheHandlersThread) {
  CommandDispatcher dispatcher;
  ASSERT_TRUE(dispatcher.register_handler(
      kStartDragging, [](const nlohmann::json&) -> Result<nlohmann::json> { return nlohmann::json(nullptr); },
      Affinity::MainThread));
  // prepare checks the request without running the handler, and a null args value comes back as an
  // empty object.
  const auto call = dispatcher.prepare(kPage, R"({"command":"start_dragging","args":null})");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->command->affinity, Affinity::MainThread);
  EXPECT_EQ(call->args, nlohmann::json::object());
}

// An exception thrown inside a handler is caught and reported as its text after the command name,
// instead of leaving dispatch.
TEST(CommandDispatcher, AThrowingHandlerBecomesAnError) {
  CommandDispatcher dispatcher;
  ASSERT_TRUE(dispatcher.register_handler("secure_set", [](const nlohmann::json&) -> Result<nlohmann::json> {
    throw std::runtime_error("boom");
  }));
  EXPECT_EQ(dispatcher.dispatch(kPage, R"({"command":"secure_set"})")["error"], "command \"secure_set\" failed: boom");
}

}  // namespace
}  // namespace kestrine::core
