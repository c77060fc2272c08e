#include "pad/ExitSignals.h"

#include "pad/mainwindow.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's read and write ends; -1 while no instance lives.
int signalPipe[2] = {-1, -1};

// How long a second signal gives the first to keep the pad before the
// program ends regardless.
constexpr unsigned SecondSignalGraceSeconds = 2;

// Lock-free, so safe in a handler: a signal may come on any thread.
std::atomic<int> signalsReceived{0};
// The signal that came second; 0 until then.
std::atomic<int> secondSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The grace is over: the program ends by the second signal, as it would have
// without a handler.
void EndBySecondSignal(int)
{
    std::signal(secondSignal.load(), SIG_DFL);
    std::raise(secondSignal.load());
}

// Only what is safe in a signal handler: one write, errno kept. A second
// signal does not end the program at once, which would lose a pad that the
// first is still logging; it sets an alarm, so that a loop that is stuck still
// ends.
void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    if (signalsReceived.fetch_add(1) == 1) {
        secondSignal.store(signalNumber);
        struct sigaction action = {};
        action.sa_handler = EndBySecondSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, nullptr);
        ::alarm(SecondSignalGraceSeconds);
    }
    errno = savedErrno;
}
} // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    if (signalPipe[0] != -1 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ExitSignals::ReadPipe);
    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // A system call a signal interrupts goes on: the loop learns of the
    // signal through the pipe.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : HandledSignals)
        sigaction(signalNumber, &action, nullptr);
}

ExitSignals::~ExitSignals()
{
    if (notifier == nullptr)
        return;
    delete notifier;
    // After a signal the program is ending: one more signal, also one that
    // comes while it ends, gives it the same time as a second signal does,
    // and an alarm set already stays. The pipe stays open for the handler.
    if (signalsReceived.load() > 0)
        return;
    for (const int signalNumber : HandledSignals)
        std::signal(signalNumber, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void ExitSignals::ReadPipe()
{
    unsigned char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1)
        emit received(byte);
}

void KeepPadOnExitSignal(const ExitSignals& exitSignals, MainWindow& window)
{
    QObject::connect(&exitSignals, &ExitSignals::received, &window,
                     [&window](int signalNumber) { window.KeepPadAndQuit(128 + signalNumber); });
}
