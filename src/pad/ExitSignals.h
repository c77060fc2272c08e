#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a session ending, its terminal closing,
// Ctrl+C) would end the program where it stands, and the pad with it. While
// an ExitSignals lives, their handler only writes the signal's number to a
// pipe; the event loop reads it, also the loop of a modal dialog or of a
// running solve, and reports it as received(), where the pad can still be
// kept. One instance at a time; the default handling returns when it goes.
class ExitSignals : public QObject
{
    Q_OBJECT

public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

    // False when the pipe could not be made: the signals keep their default.
    bool installed() const { return notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* notifier = nullptr;
};
