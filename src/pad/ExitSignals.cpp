#include "pad/ExitSignals.h"

#include "pad/mainwindow.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's read and write ends; -1 while no instance lives.
int signalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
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
    // signal through the pipe. The same signal a second time takes its
    // default, so a loop that is stuck does not make the program unstoppable.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signalNumber : HandledSignals)
        sigaction(signalNumber, &action, nullptr);
}

ExitSignals::~ExitSignals()
{
    if (notifier == nullptr)
        return;
    for (const int signalNumber : HandledSignals)
        std::signal(signalNumber, SIG_DFL);
    delete notifier;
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
