/*
 * Routes deep links to the page: deliver_link brings the window forward and dispatches at once
 * when the page has loaded, otherwise parks the link; flush_pending_link marks the page ready on
 * load and dispatches whatever was parked.
 */
#include "pending_link.h"

#include <utility>

#include "dispatch_script.h"

namespace kestrine::core {

PendingLink::Parked PendingLink::park_unless_ready(std::string link) {
  std::lock_guard lock(mutex_);
  // Once ready, the slot is never filled again, so the caller's direct dispatch is the only path
  // left.
  if (ready_.load()) return Parked::No;
  const bool replacing = slot_.has_value();
  slot_ = std::move(link);
  return replacing ? Parked::ReplacingOlder : Parked::Yes;
}

std::optional<std::string> PendingLink::mark_ready_and_take() {
  std::lock_guard lock(mutex_);
  ready_.store(true);
  return std::exchange(slot_, std::nullopt);
}

Delivery deliver_link(PendingLink& pending, LinkWindow* main_window, std::string_view link) {
  if (main_window == nullptr) return Delivery::NoWindow;
  // The window comes forward even when the link is only parked.
  main_window->show();
  main_window->unminimise();
  main_window->focus();
  switch (pending.park_unless_ready(std::string(link))) {
    case PendingLink::Parked::Yes: return Delivery::Parked;
    case PendingLink::Parked::ReplacingOlder: return Delivery::ParkedReplacingOlder;
    case PendingLink::Parked::No: break;
  }
  main_window->evaluate_script(dispatch_script(link));
  return Delivery::Dispatched;
}

bool flush_pending_link(PendingLink& pending, ScriptTarget& view) {
  std::optional<std::string> link = pending.mark_ready_and_take();
  if (!link) return false;
  view.evaluate_script(dispatch_script(*link));
  return true;
}

}  // namespace kestrine::core
