// The one parked deep link, and the two routines that hand links to the page: deliver_link (a link
// arrived) and flush_pending_link (the page reported a load).
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestrine::core {

// A web view that can run a script in its page. Failures are the view's business: nothing here
// waits for or looks at the outcome.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void evaluate_script(std::string script) = 0;
};

// The main window as the link routines see it. Each operation's failure is ignored.
class LinkWindow : public ScriptTarget {
 public:
  virtual void show() = 0;
  virtual void unminimise() = 0;
  virtual void focus() = 0;
};

// Shared between the threads that deliver links and the one that reports page loads. The ready
// flag is set and tested only under the mutex, so a link can never be parked after the flush that
// would have handed it over.
class PendingLink {
 public:
  enum class Parked { No, Yes, ReplacingOlder };

  // Under the lock: when the page is ready, nothing is parked (the caller dispatches the link);
  // otherwise the link takes the slot.
  [[nodiscard]] Parked park_unless_ready(std::string link);

  // Under the lock: marks the page ready and empties the slot.
  [[nodiscard]] std::optional<std::string> mark_ready_and_take();

  [[nodiscard]] bool ready() const { return ready_.load(); }

 private:
  std::atomic<bool> ready_{false};
  std::mutex mutex_;
  std::optional<std::string> slot_;
};

enum class Delivery { Dispatched, Parked, ParkedReplacingOlder, NoWindow };

// Brings the main window forward and dispatches the link, or parks it until the page has loaded.
// `main_window` is null when there is no main window; the link is then dropped.
Delivery deliver_link(PendingLink& pending, LinkWindow* main_window, std::string_view link);

// The page-load handler: marks the page ready and dispatches a parked link in the view that loaded.
// Returns whether a link was handed over.
bool flush_pending_link(PendingLink& pending, ScriptTarget& view);

}  // namespace kestrine::core
