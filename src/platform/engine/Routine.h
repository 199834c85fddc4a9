#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sl {

class Component;

// What a suspended routine waits for. Set by the awaitables below, read by the scheduler.
struct RoutineWait {
  enum class Kind { Frame, ScaledSeconds, UnscaledSeconds, Routine } kind = Kind::Frame;
  double until = 0.0;    // for the two kinds of seconds: the time to resume at
  uint64_t routine = 0;  // for Routine: the id of the routine to outlive
  uint64_t frame = 0;    // the frame the wait began in; nothing resumes in that same frame
};

// A timed routine: a coroutine owned by a component and resumed by the engine each frame.
// Write it as a member of a component returning Routine and start it with that component's
// startRoutine; the component it is a member of owns it, and any other start refuses it.
class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr failure;
    // The component a member routine was called on; none for a routine that is no member of one.
    const Component* owner = nullptr;

    promise_type() = default;
    // A member coroutine's promise is made from the object it is called on, then its arguments.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) : owner(ownerOf(&self)) {}
    static const Component* ownerOf(const Component* component) { return component; }
    static const Component* ownerOf(const void*) { return nullptr; }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  // The component whose member this routine is, or none.
  const Component* owner() const { return handle_ ? handle_.promise().owner : nullptr; }

private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine; stays valid (and reads as ended) after the routine is gone.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
// Fills in the wait of the awaiting routine; defined by the engine, which knows the clocks.
void beginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds, uint64_t routine);
}  // namespace detail

// co_await WaitSeconds{2.f}: resumes after that many seconds of scaled game time.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::ScaledSeconds, seconds, 0);
  }
  void await_resume() const noexcept {}
};

// co_await WaitUnscaledSeconds{1.f}: real seconds, running on when the time scale is 0.
struct WaitUnscaledSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::UnscaledSeconds, seconds, 0);
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::beginWait(h.promise().wait, RoutineWait::Kind::Frame, 0, 0); }
  void await_resume() const noexcept {}
};

// co_await WaitForRoutine{handle}: resumes once that routine has ended or was stopped.
struct WaitForRoutine {
  RoutineHandle routine;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::beginWait(h.promise().wait, RoutineWait::Kind::Routine, 0, routine.id);
  }
  void await_resume() const noexcept {}
};

}  // namespace sl
