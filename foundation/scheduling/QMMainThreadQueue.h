#pragma once

// The queue that carries hand-offs from worker threads to the main thread.
// Workers post; the main thread drains it in its idle step (QMApp::DoIdle)
// and whenever the event loop is woken for it. Every post is delivered once,
// in the order posted, unless its notifier is destroyed first: then it is
// dropped.

#include <functional>

class QMNotifyMainThread;

namespace QMMainThreadQueue {

// Any thread: queues one delivery for notifier and wakes the event loop.
void Post(QMNotifyMainThread* notifier);

// Main thread: drops every queued delivery for notifier. Called when a
// notifier is destroyed.
void Forget(QMNotifyMainThread* notifier);

// Main thread: delivers what was queued when the call began, oldest first.
// Answers how many deliveries ran. An observer that throws stops the drain;
// what is left stays queued for the next one.
int Drain();

// Any thread.
bool HasPending();

// Called after every post, on the posting thread, so the event loop can
// wake and drain. Set by the window layer at start-up, before any worker
// runs; null sets none.
void SetWakeHandler(std::function<void()> wake);

}  // namespace QMMainThreadQueue
