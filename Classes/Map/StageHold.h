// The reference a node that is also a staged loader job holds on itself.
// The loader's queues keep plain pointers, so from the moment such a job is
// queued until its last stage has ended it holds one reference on itself;
// that reference is given back on the main thread, where nodes are made and
// destroyed, in a later frame.
#pragma once

namespace engine {
class Ref;
}

// Main thread, before the first stage is queued.
void holdForStages(engine::Ref* job);
// Any thread, when a stage ends without queueing another.
void endStages(engine::Ref* job);
