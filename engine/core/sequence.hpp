#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended sequence waits for before it may resume.
struct SequenceWait {
    enum class Kind : std::uint8_t { None, ScaledTime, RealTime, NextFrame, Until };
    Kind kind = Kind::None;
    std::int64_t untilMicros = 0;  ///< ScaledTime / RealTime: resume at or after this time
    int afterFrame = 0;            ///< never resume in the frame the wait began
    std::function<bool()> predicate;
};

/// A timed sequence: a coroutine that waits seconds of game time, real time, frames or a condition
/// between its steps, run by the engine on the main thread after Update. Write one as a member
/// function returning `Sequence` and start it with `Component::StartSequence`:
///
///     Sequence Fade() { Show(); co_await Wait(0.5f); Hide(); }
///
/// A sequence may `co_await` another Sequence to run it to its end. A coroutine lambda must not
/// capture locals by reference (the lambda's captures do not live in the coroutine frame).
class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        SequenceWait wait;
        std::coroutine_handle<promise_type> child;   // the sequence being awaited, owned
        std::coroutine_handle<promise_type> parent;  // who awaits this one, if anyone
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(SequenceWait next) {
            wait = std::move(next);
            return {};
        }
        std::suspend_always await_transform(Sequence&& sub);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    /// Takes ownership of the coroutine out of this object.
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Waits `seconds` of scaled game time (does not advance while the time scale is 0).
[[nodiscard]] SequenceWait Wait(float seconds);
/// Waits `seconds` of real (unscaled) time.
[[nodiscard]] SequenceWait WaitRealtime(float seconds);
/// Resumes in the next frame.
[[nodiscard]] SequenceWait NextFrame();
/// Resumes in the first later frame in which `predicate` is true.
[[nodiscard]] SequenceWait WaitUntil(std::function<bool()> predicate);

/// Runs a sequence as far as it can go now. Returns true when it has finished; rethrows an
/// exception that escaped it. The caller keeps ownership of `root`.
bool AdvanceSequence(Sequence::Handle root);
/// Destroys a sequence and every sequence it awaits.
void DestroySequence(Sequence::Handle root);

}  // namespace engine
