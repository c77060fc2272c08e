#pragma once

#include <QObject>

class MainWindow;
class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a session ending, its terminal closing,
// Ctrl+C) would end the program where it stands, and the pad with it. While
// an ExitSignals lives, their handler only writes the signal's number to a
// pipe; the event loop reads it, also the loop of a modal dialog or of a
// running solve, and reports it as received(), where the pad can still be
// kept. One instance at a time; the default handling returns when it goes,
// unless a signal has come. A second signal gives the first up to two seconds
// to keep the pad, then ends the program by that signal: a second Ctrl+C ends
// a program whose loop no longer answers.
class ExitSignals : public QObject
{
    Q_OBJECT

public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

signals:
    void received(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* notifier = nullptr;
};

// A signal keeps window's pad and ends the program with 128 plus the signal's
// number, as a shell reports an end by a signal.
void KeepPadOnExitSignal(const ExitSignals& exitSignals, MainWindow& window);
