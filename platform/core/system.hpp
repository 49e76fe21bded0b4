#pragma once
// An engine service that takes part in the frame loop (physics, input). Hooks run in this order
// per frame: begin_frame, then per physics step fixed_step (after every fixed_update) and
// after_fixed_step, then end_frame after the late updates.

namespace manja {

class World;

class System {
  public:
    virtual ~System() = default;
    virtual void begin_frame(World&) {}
    virtual void fixed_step(World&, double /*dt*/) {}
    virtual void after_fixed_step(World&) {}
    virtual void end_frame(World&) {}
};

}  // namespace manja
