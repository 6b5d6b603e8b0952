/*
 * The handler only stores the signal's number in an atomic; a system polls that number as each
 * frame begins and turns it into a normal quit, so logging and shutdown run outside the handler.
 * The number outlives any runtime, which is how a signal caught during start-up still reaches the
 * first frame.
 */
#include "app/quit_signals.hpp"

#include <atomic>
#include <csignal>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/application.hpp"

namespace apex {
namespace {

// Lock-free, so the handler may set it.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnQuitSignal(int signal) {
    caughtSignal.store(signal);
}

class QuitOnSignal final : public engine::System {
  public:
    explicit QuitOnSignal(engine::Runtime& runtime) : runtime_(runtime) {}
    void BeginFrame() override {
        const int signal = caughtSignal.load();
        if (signal == 0 || told_)
            return;
        // The stored number is never cleared, so this flag keeps later frames from logging and
        // quitting again.
        told_ = true;
        engine::Log::Info(engine::Format("quitting on signal {0}", signal));
        if (auto* app = runtime_.service<engine::AppServices>())
            app->Quit();
    }

  private:
    engine::Runtime& runtime_;
    bool told_ = false;
};

}  // namespace

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigset_t quitting;
    sigemptyset(&quitting);
    for (const int signal : kQuitSignals) {
        sigaction(signal, &action, nullptr);
        sigaddset(&quitting, signal);
    }
    std::signal(SIGPIPE, SIG_IGN);
    // Comes after the handlers are set: a signal already pending is delivered as soon as it is
    // unblocked.
    sigprocmask(SIG_UNBLOCK, &quitting, nullptr);
}

void ReleaseQuitSignals() {
    for (const int signal : kQuitSignals)
        std::signal(signal, SIG_DFL);
    // The default action is back by now, so raising the signal again ends the program.
    if (const int caught = caughtSignal.load(); caught != 0)
        std::raise(caught);
}

void ConnectQuitSignals(engine::Runtime& runtime) {
    runtime.AddSystem(runtime.AddService<QuitOnSignal>(runtime), 0);
}

int QuitSignal() {
    return caughtSignal.load();
}

}  // namespace apex
