#include "pad/ExitSignals.h"
#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray PadRecordEnd = "--------------------\n1+1\n2\n\n";

// The child: the program's window with its signal handling as main sets it
// up, a sum in the pad, and, by the scenario, the log refused, the Open
// dialog up, or its loop busy or stuck. It prints "ready" and its log's path once the signal may come.
int runChild(const QString& scenario)
{
    ExitSignals exitSignals;
    std::unique_ptr<MainWindow> window = TestSupport::createWindow();
    KeepPadOnExitSignal(exitSignals, *window);
    window->show();
    const TestSupport::Pad pad(window.get());
    pad.submit(QStringLiteral("1+1"));
    const QString log = StoragePaths::LogFilePath();
    if (scenario == QLatin1String("log refused"))
        QDir().mkpath(log);
    const auto ready = [&log] {
        std::printf("ready %s\n", qPrintable(log));
        std::fflush(stdout);
    };
    if (scenario == QLatin1String("busy")) {
        // A loop busy with other work until the test lets it go, by a line
        // on standard input: the signals wait in the pipe meanwhile.
        QTimer::singleShot(0, window.get(), [ready] {
            ready();
            char line[8];
            [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
        });
    } else if (scenario == QLatin1String("stuck")) {
        // A loop that never comes back to read the signal.
        QTimer::singleShot(0, window.get(), [ready] {
            ready();
            for (;;)
                ::pause();
        });
    } else if (scenario == QLatin1String("open dialog")) {
        QTimer::singleShot(0, window.get(), [&window] {
            window->findChild<QAction*>(QStringLiteral("actionOpen_Document"))->trigger();
        });
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, window.get(), [poll, ready] {
            if (QApplication::activeModalWidget() != nullptr) {
                poll->stop();
                ready();
            }
        });
        poll->start(20);
    } else {
        QTimer::singleShot(0, window.get(), ready);
    }
    return QApplication::exec();
}

// Starts the child in a home of its own and waits for its "ready"; the log's
// path, or an empty text when it never got ready.
QString startChild(QProcess& child, const QTemporaryDir& home, const QString& scenario)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario});
    if (!home.isValid() || !child.waitForStarted())
        return QString();
    QByteArray line;
    while (!line.endsWith('\n') && child.state() == QProcess::Running) {
        if (!child.canReadLine())
            child.waitForReadyRead(30000);
        line += child.readLine();
    }
    return line.startsWith("ready ") ? QString::fromUtf8(line.mid(6).trimmed()) : QString();
}
} // namespace

class ExitSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void signalKeepsThePad_data();
    void signalKeepsThePad();
    void twoSignalsKeepThePad_data();
    void twoSignalsKeepThePad();
    void secondSignalEndsAStuckProgram();
    void recoveryIsNamedOnceAtStart();
};

void ExitSignalsTest::signalKeepsThePad_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << "pad" << SIGTERM;
    QTest::newRow("SIGHUP") << "pad" << SIGHUP;
    QTest::newRow("SIGINT") << "pad" << SIGINT;
    QTest::newRow("SIGTERM with the Open dialog up") << "open dialog" << SIGTERM;
    QTest::newRow("SIGTERM with the log refused") << "log refused" << SIGTERM;
}

// The program in a child process of its own, ended by a signal as a session
// or a terminal ends it: the pad reaches the log, or a recovery file beside
// it, and the child exits on its own.
void ExitSignalsTest::signalKeepsThePad()
{
    QFETCH(QString, scenario);
    QFETCH(int, signalNumber);
    QTemporaryDir home;
    QProcess child;
    const QString log = startChild(child, home, scenario);
    QVERIFY(log.startsWith(home.path()));

    QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + signalNumber);

    if (scenario != QLatin1String("log refused")) {
        const QByteArray record = readBytes(log);
        QVERIFY2(record.startsWith("--------------------") && record.endsWith(PadRecordEnd), record.constData());
        QCOMPARE(record.count("--------------------\n"), 1);
        return;
    }
    const QDir directory = QFileInfo(log).dir();
    const QStringList recovered =
        directory.entryList({QStringLiteral("Sumvelle-recovered-*.txt")}, QDir::Files, QDir::Name);
    QCOMPARE(recovered.size(), 1);
    QCOMPARE(readBytes(directory.filePath(recovered.first())), QByteArray("1+1\n2\n"));
    QCOMPARE(readBytes(directory.filePath(QStringLiteral("Sumvelle.recovered"))),
             directory.filePath(recovered.first()).toUtf8());
}

void ExitSignalsTest::twoSignalsKeepThePad_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("idle") << "pad";
    QTest::newRow("both while the loop is busy") << "busy";
}

// A session that ends sends its signal twice, 10 ms apart: the second waits
// for the first to log the pad, and the program ends as after one.
void ExitSignalsTest::twoSignalsKeepThePad()
{
    QFETCH(QString, scenario);
    QTemporaryDir home;
    QProcess child;
    const QString log = startChild(child, home, scenario);
    QVERIFY(log.startsWith(home.path()));

    const auto pid = pid_t(child.processId());
    QCOMPARE(::kill(pid, SIGTERM), 0);
    // The gap between the two signals, as the reproduction has it.
    QTest::qSleep(10);
    QCOMPARE(::kill(pid, SIGTERM), 0);
    if (scenario == QLatin1String("busy")) {
        child.write("go\n");
        QVERIFY(child.waitForBytesWritten(30000));
    }
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + SIGTERM);
    const QByteArray record = readBytes(log);
    QVERIFY2(record.startsWith("--------------------") && record.endsWith(PadRecordEnd), record.constData());
    QCOMPARE(record.count("--------------------\n"), 1);
}

// The first signal waits in the pipe for a loop that never reads it; the
// second gives it its time to keep the pad, and then ends the program all the
// same.
void ExitSignalsTest::secondSignalEndsAStuckProgram()
{
    QTemporaryDir home;
    QProcess child;
    QVERIFY(!startChild(child, home, QStringLiteral("stuck")).isEmpty());
    const auto pid = pid_t(child.processId());
    QCOMPARE(::kill(pid, SIGTERM), 0);
    QVERIFY(!child.waitForFinished(500));
    QCOMPARE(::kill(pid, SIGTERM), 0);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

void ExitSignalsTest::recoveryIsNamedOnceAtStart()
{
    const QDir directory = QFileInfo(StoragePaths::LogFilePath()).dir();
    QVERIFY(directory.mkpath(QStringLiteral(".")));
    const QString recovered = directory.filePath(QStringLiteral("Sumvelle-recovered-20260101-120000.txt"));
    const QString note = directory.filePath(QStringLiteral("Sumvelle.recovered"));
    for (const auto& [path, bytes] : {std::pair{recovered, QByteArray("1+1\n")}, std::pair{note, recovered.toUtf8()}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    {
        const std::unique_ptr<MainWindow> window = TestSupport::createWindow();
        QCOMPARE(TestSupport::Pad(window.get()).status(),
                 QStringLiteral("The last session's pad could not be logged; it was kept in ") + recovered);
    }
    QVERIFY(!QFile::exists(note));
    QVERIFY(QFile::exists(recovered));
    const std::unique_ptr<MainWindow> window = TestSupport::createWindow();
    QCOMPARE(TestSupport::Pad(window.get()).status(), QString());
    QVERIFY(QFile::remove(recovered));
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]));
    }
    TestSupport::prepareEnvironment();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TestSupport::startModalDialogWatchdog();
    ExitSignalsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return TestSupport::run(&test, argc, argv);
}

#include "tst_exitsignals.moc"
