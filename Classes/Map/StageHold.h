// The reference a node that is also a staged loader job holds on itself.
// The loader's queues keep plain pointers, so from the moment such a job is
// queued until its last stage has ended it holds one reference on itself;
// that reference is given back on the main thread, where nodes are made and
// destroyed, in a later frame.
//
// At exit no later frame comes, and the loader threads' end leaves queued
// jobs unrun: once the threads are joined, withdrawStageHolds() gives back
// every reference still held, and a release posted for it does nothing.
#pragma once

namespace engine {
class Ref;
}

// Main thread, before the first stage is queued.
void holdForStages(engine::Ref* job);
// Any thread, when a stage ends without queueing another.
void endStages(engine::Ref* job);
// Main thread, after the loader threads have been joined for good.
void withdrawStageHolds();
// How many references the jobs still hold on themselves.
int heldStages();
