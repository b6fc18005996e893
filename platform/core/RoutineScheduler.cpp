/*
 * Advances coroutines that wait on game time, frames or each other. Start runs a routine to its
 * first wait; the awaiters write that wait into current_, the entry Resume is running, and the
 * step methods and WakeWaitersOf read it to decide when to resume. Stopping only marks an entry
 * and Sweep frees it after a step, so Entry pointers stay valid while routines run. Within a frame
 * StepFrame comes before StepEndOfFrame, which also counts the frame.
 */
#include "platform/core/RoutineScheduler.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

// Index of this file:
// [SECTION] Starting and stopping
// [SECTION] Resuming
// [SECTION] Frame steps
// [SECTION] Awaiters

namespace platform {
namespace {
thread_local RoutineScheduler* g_running = nullptr;
// Summed frame times can land just short of a wake time: ten steps of 0.1 add up to
// 0.9999999999999999, which must still count as reaching 1.
constexpr double kTimeEpsilon = 1e-9;
RoutineScheduler::FailureHook g_failureHook = nullptr;
}  // namespace

// [SECTION] Starting and stopping

void RoutineScheduler::SetFailureHook(FailureHook hook) {
    g_failureHook = hook;
}

RoutineScheduler::~RoutineScheduler() {
    // Moved out first, so that a local's destructor calling Stop or IsRunning finds an empty list
    // instead of the one being walked.
    auto entries = std::move(entries_);
    for (auto& e : entries)
        if (e->coroutine) e->coroutine.destroy();
}

RoutineScheduler* RoutineScheduler::Current() {
    return g_running;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->coroutine = h;
    entry->host = host;
    // A plain address kept beside the Ref, so that StopAllFor can still match the host when the
    // Ref already reads as empty.
    entry->hostKey = host;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    // The routine may start others and make entries_ grow; raw stays valid because each entry has
    // its own heap block.
    Resume(*raw);
    return {raw->id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e || e->stopped || e->finished) return;
    // Marked before the nested routine is stopped, so that waking the child's waiters passes over
    // this parent. The coroutine's frame lives on until Sweep, which lets a routine stop itself.
    e->stopped = true;
    if (e->nested) Stop({e->nested});
    WakeWaitersOf(e->id);
}

// Nested routines share their parent's host, so they are marked too. Waiters are not woken here;
// StepFrame finds the stopped target and resumes them.
void RoutineScheduler::StopAllFor(const Component* host) {
    for (auto& e : entries_)
        if (e->hostKey == host) e->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    Entry* e = Find(handle.id);
    return e && !e->finished && !e->stopped;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished && !e->stopped; }));
}

// [SECTION] Resuming

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

bool RoutineScheduler::HostAlive(const Entry& e) const {
    Component* host = e.host.Get();
    return host && host->GetNode() && host->GetNode()->ActiveInHierarchy() && !host->IsDestroyRequested() &&
           !host->GetNode()->IsDestroyRequested();
}

// Saves and restores the running scheduler and entry because calls nest: a routine can start
// another, and that one's awaiters must write to their own entry. The wait is cleared first, since
// the next awaiter sets it anew.
void RoutineScheduler::Resume(Entry& entry) {
    RoutineScheduler* previousScheduler = g_running;
    Entry* previousEntry = current_;
    g_running = this;
    current_ = &entry;
    entry.wait = Wait::None;
    entry.nested = 0;
    entry.running = true;
    entry.coroutine.resume();
    entry.running = false;
    current_ = previousEntry;
    g_running = previousScheduler;
    if (entry.coroutine.done()) {
        entry.finished = true;
        WakeWaitersOf(entry.id);
        // An exception was stored by the promise, not thrown through resume(), so waiters have
        // already gone on by the time it is logged and handed to the hook.
        if (auto error = entry.coroutine.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log::Error(fmt::format("routine failed: {}", ex.what()));
                if (g_failureHook) g_failureHook(ex.what());
            } catch (...) {
                Log::Error("routine failed");
                if (g_failureHook) g_failureHook("routine failed");
            }
        }
    }
}

// A routine waiting for another goes on in the same frame that the other ends or is stopped.
void RoutineScheduler::WakeWaitersOf(uint64_t id) {
    // By index, since a resumed routine may start others and reallocate entries_.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.wait == Wait::Routine && e.waitFor == id && !e.finished && !e.stopped && !e.running &&
            HostAlive(e))
            Resume(e);
    }
}

// [SECTION] Frame steps

void RoutineScheduler::StepFrame(double gameTime) {
    gameTime_ = gameTime;
    // Routines started during this pass have already run to their first wait, so the pass stops at
    // the old count.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.stopped || e.running) continue;
        // A hidden or disappearing host ends its routines for good; showing it again does not
        // continue them.
        if (!HostAlive(e)) {
            e.stopped = true;
            continue;
        }
        bool ready = false;
        switch (e.wait) {
            case Wait::Frame:
                ready = frame_ >= e.wakeFrame;
                break;
            case Wait::Seconds:
                ready = gameTime_ + kTimeEpsilon >= e.wakeTime;
                break;
            case Wait::Routine: {
                Entry* target = Find(e.waitFor);
                // A target that is gone from the list was swept after ending, so it counts as
                // ended.
                ready = !target || target->finished || target->stopped;
                break;
            }
            case Wait::None:
            case Wait::EndOfFrame:
                break;
        }
        if (ready) Resume(e);
    }
    Sweep();
}

void RoutineScheduler::StepEndOfFrame() {
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.stopped || e.running || e.wait != Wait::EndOfFrame) continue;
        if (!HostAlive(e)) {
            e.stopped = true;
            continue;
        }
        Resume(e);
    }
    // Counted after the pass: a WaitFrame begun in it with frame_ at 5 gets wakeFrame 6 and
    // resumes in the next StepFrame. Counting earlier would cost it one more frame.
    ++frame_;
    Sweep();
}

// Routines waiting for another add nothing here, because the one they wait for has its own entry.
// The result can lie in the past when a wake time is overdue.
double RoutineScheduler::NextWake() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& e : entries_) {
        if (e->finished || e->stopped) continue;
        if (e->wait == Wait::Frame || e->wait == Wait::EndOfFrame || e->wait == Wait::None) return gameTime_;
        if (e->wait == Wait::Seconds) next = std::min(next, e->wakeTime);
    }
    return next;
}

void RoutineScheduler::Sweep() {
    // Dead entries leave entries_ before any is freed, so the list holds no null pointers when
    // destructors call back in. A running coroutine can't be destroyed, so its entry stays for a
    // later sweep.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if ((e->finished || e->stopped) && !e->running) dead.push_back(std::move(e));
    std::erase(entries_, nullptr);
    // Freeing a coroutine runs its locals' destructors, which may start or stop other routines.
    for (auto& e : dead) e->coroutine.destroy();
}

// ---- awaiters ----

// [SECTION] Awaiters

void WaitSeconds::await_suspend(coro::coroutine_handle<>) const {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !s->current_) return;
    s->current_->wait = RoutineScheduler::Wait::Seconds;
    // Measured from the frame's time: 0.5 seconds begun at 2.0 ends in the first StepFrame at 2.5
    // or later.
    s->current_->wakeTime = s->gameTime_ + seconds;
}

void WaitFrame::await_suspend(coro::coroutine_handle<>) const {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !s->current_) return;
    // Whenever in a frame the wait begins, it ends in the next frame's step.
    s->current_->wait = RoutineScheduler::Wait::Frame;
    s->current_->wakeFrame = s->frame_ + 1;
}

void WaitEndOfFrame::await_suspend(coro::coroutine_handle<>) const {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (s && s->current_) s->current_->wait = RoutineScheduler::Wait::EndOfFrame;
}

bool WaitRoutine::await_ready() const noexcept {
    RoutineScheduler* s = RoutineScheduler::Current();
    // An ended, stopped or empty handle doesn't suspend at all; waiting on it would otherwise cost
    // a frame.
    return !s || !s->IsRunning(target);
}

void WaitRoutine::await_suspend(coro::coroutine_handle<>) const {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !s->current_) return;
    s->current_->wait = RoutineScheduler::Wait::Routine;
    s->current_->waitFor = target.id;
}

bool Routine::NestedAwaiter::await_suspend(coro::coroutine_handle<>) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s || !s->current_) return false;
    RoutineScheduler::Entry* parent = s->current_;
    // The child runs to its first wait inside this call, while the parent is still marked as
    // running. An empty routine gives an empty handle, and the parent goes straight on.
    child = s->Start(parent->host.Get(), std::move(routine));
    if (!s->IsRunning(child)) return false;  // it ended without waiting: go straight on
    parent->wait = RoutineScheduler::Wait::Routine;
    parent->waitFor = child.id;
    // Lets Stop on the parent reach the child as well.
    parent->nested = child.id;
    return true;
}

}  // namespace platform
