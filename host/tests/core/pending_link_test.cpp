/*
 * Checks how PendingLink holds a deep link until the page has loaded. deliver_link raises the
 * window first. It then parks the link in a single slot, or, once flush_pending_link has run for
 * the first load, dispatches it at once as a script. The flush sends whatever is parked and marks
 * the link ready, so later loads receive nothing and later links skip the slot. Deliveries and the
 * flush may run on different threads.
 */
#include "core/pending_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/dispatch_script.h"

namespace kestrine::core {
namespace {

// Records every window call in order. A mutex guards the list because the concurrency test calls
// the window from several threads at once.
class FakeWindow : public LinkWindow {
 public:
  void show() override { record("show"); }
  void unminimise() override { record("unminimise"); }
  void focus() override { record("focus"); }
  void evaluate_script(std::string script) override { record(std::move(script)); }

  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // Keeps only evaluated scripts, which dispatch_script output starts with as window., and leaves
  // out show, unminimise and focus.
  std::vector<std::string> scripts() const {
    std::vector<std::string> scripts;
    for (const auto& call : calls()) {
      if (call.starts_with("window.")) scripts.push_back(call);
    }
    return scripts;
  }

 private:
  void record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

TEST(PendingLink, ALinkBeforeTheFirstLoadIsDispatchedOnceAtThatLoad) {
  PendingLink pending;
  FakeWindow window;
  // Parking still shows, unminimises and focuses the window, so it comes forward before the page
  // can take the link.
  EXPECT_EQ(deliver_link(pending, &window, "kestrine://join/a"), Delivery::Parked);
  EXPECT_EQ(window.calls(), (std::vector<std::string>{"show", "unminimise", "focus"}));

  EXPECT_TRUE(flush_pending_link(pending, window));
  EXPECT_FALSE(flush_pending_link(pending, window));  // a reload hands over nothing
  EXPECT_EQ(window.scripts(), std::vector<std::string>{dispatch_script("kestrine://join/a")});
}

TEST(PendingLink, OfTwoLinksBeforeTheLoadOnlyTheSecondArrives) {
  PendingLink pending;
  FakeWindow window;
  EXPECT_EQ(deliver_link(pending, &window, "kestrine://join/first"), Delivery::Parked);
  // The slot holds one link: the second replaces the first and reports doing so, and the first is
  // never dispatched.
  EXPECT_EQ(deliver_link(pending, &window, "kestrine://join/second"), Delivery::ParkedReplacingOlder);
  EXPECT_TRUE(flush_pending_link(pending, window));
  EXPECT_EQ(window.scripts(), std::vector<std::string>{dispatch_script("kestrine://join/second")});
}

TEST(PendingLink, AfterTheLoadLinksAreDispatchedAtOnceInOrder) {
  PendingLink pending;
  FakeWindow window;
  // A flush with nothing parked returns false but still marks the link ready.
  EXPECT_FALSE(flush_pending_link(pending, window));
  EXPECT_TRUE(pending.ready());
  EXPECT_EQ(deliver_link(pending, &window, "kestrine://join/1"), Delivery::Dispatched);
  EXPECT_EQ(deliver_link(pending, &window, "kestrine://join/2"), Delivery::Dispatched);
  EXPECT_EQ(window.calls(),
            (std::vector<std::string>{"show", "unminimise", "focus", dispatch_script("kestrine://join/1"), "show",
                                      "unminimise", "focus", dispatch_script("kestrine://join/2")}));
}

TEST(PendingLink, WithoutAMainWindowTheLinkIsDropped) {
  PendingLink pending;
  FakeWindow window;
  // Without a window nothing is parked, so a later flush has nothing to send.
  EXPECT_EQ(deliver_link(pending, nullptr, "kestrine://join/a"), Delivery::NoWindow);
  EXPECT_FALSE(flush_pending_link(pending, window));
  EXPECT_TRUE(window.calls().empty());
}

// Threads deliver while the page loads: every link is dispatched at most once, and each one that
// is not dispatched was replaced in the slot by a later link, so the last parked link always
// arrives and nothing is stranded in the slot after the load.
TEST(PendingLink, ConcurrentDeliveriesDuringTheLoadNeverLoseOrDuplicateALink) {
  constexpr int kThreads = 4;
  constexpr int kLinksPerThread = 2000;
  for (int round = 0; round < 20; ++round) {
    PendingLink pending;
    FakeWindow window;
    std::atomic<int> replaced{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < kLinksPerThread; ++i) {
          const auto link = "kestrine://join/" + std::to_string(t) + "-" + std::to_string(i);
          if (deliver_link(pending, &window, link) == Delivery::ParkedReplacingOlder) ++replaced;
        }
      });
    }
    threads.emplace_back([&] {
      while (!go) std::this_thread::yield();
      // The extra yield gives the delivering threads a chance to park links before the flush, so
      // both the parked path and the direct path get exercised. It does not fix an order.
      std::this_thread::yield();
      (void)flush_pending_link(pending, window);
    });
    go = true;
    for (auto& thread : threads) thread.join();

    const auto scripts = window.scripts();
    const std::set<std::string> unique(scripts.begin(), scripts.end());
    EXPECT_EQ(unique.size(), scripts.size()) << "a link was dispatched twice";
    // Worked numbers: 4 threads times 2000 links is 8000, so dispatched scripts plus replaced
    // links must total 8000.
    EXPECT_EQ(scripts.size() + replaced.load(), std::size_t{kThreads * kLinksPerThread}) << "a link was lost";
    EXPECT_FALSE(flush_pending_link(pending, window)) << "a link was parked after the load";
  }
}

}  // namespace
}  // namespace kestrine::core
