#include "FuzzSupport.h"

#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"
#include "solver/SolveIterationLimit.h"
#include "solver/SymbolicTree.h"
#include "support/testsupport.h"
#include "tools/LimitedPattern.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace FuzzSupport {

namespace {

// Takes every URL the program asks the desktop to open, so no browser or
// editor starts while fuzzing.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl&) {}
};

// A solve that has not converged by then is cancelled as typing would
// cancel it: every input's cost is bounded, and the same on every run.
// Solves that converge at all mostly do so within a few dozen iterations;
// a hundred made the systems that never converge a tenth of the
// dispatcher's time, for no code that fifty do not reach.
constexpr int SolveIterations = 50;

// Steps of the regular expression engine a search may take before it stops
// as a search past its time budget does: a pattern that backtracks without
// end costs a bounded amount, not a second of the clock.
constexpr unsigned SearchSteps = 200000;

// Work of one SIMPLIFY or ISOLATE command, a twentieth of what the program
// allows: under the sanitizers all of that takes seconds, and an input may
// hold several commands.
constexpr qint64 SymbolicWork = 1000000;

// The pad's size in a window of 800 by 600 pixels.
constexpr QSize PadSize(780, 520);

// The offscreen platform warns at every raise of a window that it cannot
// raise one, and at every popup that it cannot give the keyboard: the log
// viewer raises itself at every opening, and writing the warning took a
// fiftieth of the log target's time; the completion popup filled the
// dispatcher's log with a warning every seven inputs. Every other message
// goes on.
QtMessageHandler passOn = nullptr;
void DropPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message == QLatin1String("This plugin does not support raise()")
            || message == QLatin1String("This plugin does not support grabbing the keyboard")))
        return;
    passOn(type, context, message);
}

// Looked up once per window: a search of the window's whole tree for every
// line typed cost as much as typing a short line.
QPlainTextEdit* PadOf(MainWindow& window)
{
    static QPointer<MainWindow> lastWindow; // null once that window is gone
    static QPlainTextEdit* lastPad = nullptr;
    if (lastWindow != &window) {
        lastWindow = &window;
        lastPad = TestSupport::Pad(&window).editor();
    }
    return lastPad;
}

// A window that is never shown keeps its pad at a widget's first size, a
// hundred pixels wide, so that every reply wrapped over many rows, each laid
// out on its own. The pad gets the room it has in a window on a desktop;
// without showing the window, the resize events are sent by hand, as the
// pad lays out its text only when its viewport hears of a new size.
void GivePadRoom(MainWindow& window)
{
    QPlainTextEdit* pad = TestSupport::Pad(&window).editor();
    const QSize oldPad = pad->size();
    const QSize oldViewport = pad->viewport()->size();
    pad->resize(PadSize);
    QResizeEvent padResize(pad->size(), oldPad);
    QApplication::sendEvent(pad, &padResize);
    QResizeEvent viewportResize(pad->viewport()->size(), oldViewport);
    QApplication::sendEvent(pad->viewport(), &viewportResize);
}

} // namespace

void Initialize(int* argc, char*** argv)
{
    // Never destroyed: the process ends by exit(), after the statics that
    // the application's destructor would still reach.
    static QApplication* application = nullptr;
    if (application)
        return;
    // The temporary home lives in memory where the system offers it: the
    // settings saves sync their file, and waiting on a disk for that cost
    // more than all else an input does.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    TestSupport::prepareEnvironment();
    // Every file time the settings read and write is turned into local
    // time, and each time Qt has the C library look at the zone anew: with
    // TZ unset, a status call on the zone file. Named in TZ, the same file is
    // read once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // No event loop runs between inputs, yet the GLib loop's wake-up was a
    // write to the system for every event posted, a few each input; Qt's own
    // loop wakes once until it runs.
    qputenv("QT_NO_GLIB", "1");
    passOn = qInstallMessageHandler(DropPlatformWarnings);
    application = new QApplication(*argc, *argv);
    SetSolveIterationLimit(SolveIterations);
    LimitedPattern::SetStepLimit(SearchSteps);
    SymbolicBudget::SetWorkLimit(SymbolicWork);
    // A modal box that no one answers would stop the fuzzer: any that opens
    // is closed at once.
    auto* closer = new QTimer(application);
    QObject::connect(closer, &QTimer::timeout, closer, []() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    closer->start(20);
    static UrlSink sink;
    for (const char* scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "open");
}

std::unique_ptr<MainWindow> NewWindow()
{
    auto window = TestSupport::createWindow();
    // File dialogs are answered "cancel" and warnings are dropped.
    window->documentPrompts.openFileName = [](QWidget*, const QString&) { return QString(); };
    window->documentPrompts.saveFileName = [](QWidget*, const QString&, const QString&) { return QString(); };
    window->documentPrompts.dropChoice = [](QWidget*, const QString&) { return MainWindow::DropChoice::DontOpen; };
    window->documentPrompts.warning = [](QWidget*, const QString&, const QString&) {};
    GivePadRoom(*window);
    // Nothing an input does depends on pixels. Once the platform's report
    // that the window is shown is delivered between inputs, every change
    // would repaint it: a quarter of each input's time.
    window->setUpdatesEnabled(false);
    return window;
}

namespace {
// No event loop runs between inputs: what the last input and the reset
// queued is delivered here, as the program's loop would before the next key.
// That is posted events (the pad's scroll bars, a few calls an input) and
// the platform's own reports of windows moved, resized and shown. Left
// queued, either grew the process without end and slowed every input.
// Timers do not fire here: an input's outcome must not depend on how long
// it, or the one before, took.
// Objects that Qt's widgets delete later (a style's animation that a resize
// stops) wait for an event loop to return when they were queued inside an
// event, and for the first loop to start when queued outside any: called
// from here, the input's own calls queue the second kind, and no loop ever
// starts. They are deleted as a loop would delete them; left, each stayed
// queued, looked at again at every delivery: in a minute the settings
// target slowed by a fifth and grew by 15 MB.
void DeliverQueuedEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool freshWindows = false;
// Only the replay compares pads; a fuzzing run spends nothing on them.
bool keepPads = false;
std::unique_ptr<MainWindow> freshWindow;
MainWindow* reusedWindow = nullptr;
// The window the input last asked for; its pad is the input's outcome.
MainWindow* inputWindow = nullptr;
QString lastPad;
} // namespace

MainWindow& InputWindow()
{
    if (freshWindows) {
        freshWindow.reset();
        freshWindow = NewWindow();
        inputWindow = freshWindow.get();
    } else {
        if (reusedWindow)
            TestSupport::resetWindow(reusedWindow);
        else
            reusedWindow = NewWindow().release(); // never destroyed, like the application
        inputWindow = reusedWindow;
    }
    DeliverQueuedEvents();
    return *inputWindow;
}

MainWindow& NextInputWindow()
{
    // The reset's wipe and the copies of start-up's files took as long as
    // the rest of the reset, and a new window here would find the input's
    // files all the same.
    if (freshWindows || !reusedWindow)
        return InputWindow();
    TestSupport::resetWindowKeepingFiles(reusedWindow);
    inputWindow = reusedWindow;
    return *inputWindow;
}

namespace {
void KeepPadAndCloseWindow()
{
    lastPad.clear();
    if (inputWindow && keepPads) {
        const TestSupport::Pad pad(inputWindow);
        lastPad = pad.text() + QStringLiteral("\n-- bold --\n") + pad.boldRuns().join(QLatin1Char('\n'));
    }
    inputWindow = nullptr;
    freshWindow.reset();
}
} // namespace

void FinishInput()
{
    KeepPadAndCloseWindow();
    WipeUserFiles();
}

void FinishInput(std::initializer_list<QString> writtenFiles)
{
    KeepPadAndCloseWindow();
    WipeUserFiles(writtenFiles);
}

void SetFreshWindows(bool fresh)
{
    freshWindows = fresh;
    keepPads = true;
}

QString PadOfLastInput()
{
    return lastPad;
}

MainWindow& EngineWindow()
{
    // Never destroyed, like the application it belongs to.
    static MainWindow* window = NewWindow().release();
    // Never shown, it has nothing from the platform to take: posted events
    // are all there is, and asking the platform as well cost the engine
    // targets a tenth of their time.
    QCoreApplication::sendPostedEvents();
    return *window;
}

ControlState SavedControls(const QWidget& dialog)
{
    ControlState state;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isCheckable())
            state.checked.append({button, button->isChecked()});
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        state.texts.append({edit, edit->text()});
    return state;
}

void RestoreControls(const ControlState& state)
{
    // Unchecked first: a radio button leaves its group only when another
    // one is checked.
    for (const bool checked : {false, true}) {
        for (const auto& [button, saved] : state.checked) {
            if (saved == checked && button->isChecked() != checked) {
                const QSignalBlocker blocker(button);
                button->setChecked(checked);
            }
        }
    }
    for (const auto& [edit, saved] : state.texts) {
        if (edit->text() != saved) {
            const QSignalBlocker blocker(edit);
            edit->setText(saved);
        }
    }
}

void WipeUserFiles()
{
    TestSupport::removeTree(StoragePaths::DataDirectory());
}

void WipeUserFiles(std::initializer_list<QString> writtenFiles)
{
    // The directory goes at once only when the files were all it held: the
    // listing of the whole tree took more calls to the system than an input
    // that wrote nothing else needs. Anything else, and the tree goes.
    static const QByteArray directory = QFile::encodeName(StoragePaths::DataDirectory());
    bool removed = true;
    for (const QString& file : writtenFiles)
        removed = ::unlink(QFile::encodeName(file).constData()) == 0 && removed;
    if (removed && ::rmdir(directory.constData()) == 0)
        return;
    WipeUserFiles();
}

QStringList Lines(const uint8_t* data, size_t size, int maxLines, int maxLength)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > maxLines)
        lines.resize(maxLines);
    for (QString& line : lines)
        line.truncate(maxLength);
    return lines;
}

QString FirstLine(const uint8_t* data, size_t size, int maxLength)
{
    // Only the bytes up to the first line break are read: decoding and
    // splitting the rest cost the engine targets more than a short line's
    // evaluation. No sequence runs on past the break, so the line reads as
    // it does in the whole text.
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto* lineBreak = static_cast<const char*>(std::memchr(bytes, '\n', size));
    const size_t length = lineBreak ? static_cast<size_t>(lineBreak - bytes) + 1 : size;
    QString line = QString::fromUtf8(bytes, static_cast<qsizetype>(length));
    if (lineBreak)
        line.chop(1);
    line.truncate(maxLength);
    return line;
}

SplitInput Split(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype firstBreak = input.indexOf('\n');
    const qsizetype secondBreak = firstBreak < 0 ? -1 : input.indexOf('\n', firstBreak + 1);
    SplitInput split;
    split.first = QString::fromUtf8(firstBreak < 0 ? input : input.left(firstBreak));
    if (firstBreak >= 0)
        split.second =
            QString::fromUtf8(input.mid(firstBreak + 1, secondBreak < 0 ? -1 : secondBreak - firstBreak - 1));
    if (secondBreak >= 0)
        split.rest = input.mid(secondBreak + 1);
    return split;
}

QString WriteDataFile(const QString& path, QByteArrayView bytes)
{
    // Plain system calls, like the wipe after each input: QDir and QFile
    // cost the log target more than its search.
    const QByteArray native = QFile::encodeName(path);
    const auto create = [&native]() {
        return ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    };
    int file = create();
    // The folders are made only when missing: trying each of them first
    // cost more than writing the file. After a wipe only the last one is.
    if (file < 0 && errno == ENOENT) {
        const qsizetype lastSlash = native.lastIndexOf('/');
        if (lastSlash <= 0 || ::mkdir(native.left(lastSlash).constData(), 0777) != 0) {
            for (qsizetype slash = native.indexOf('/', 1); slash > 0; slash = native.indexOf('/', slash + 1)) {
                if (::mkdir(native.left(slash).constData(), 0777) != 0 && errno != EEXIST)
                    std::abort();
            }
        }
        file = create();
    }
    if (file < 0)
        std::abort();
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t now = ::write(file, bytes.data() + written, size_t(bytes.size() - written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            std::abort();
        written += now;
    }
    // Qt keeps each settings file it has read and reads it again only when
    // its size or its time in milliseconds changed, and a file system in
    // memory moves a file's time only once a clock tick: an input as long as
    // the last one's file, written within the same tick, was read from that
    // cache. Each file written gets a time of its own, a millisecond past
    // the last one at least, so every input is read as it stands.
    static qint64 lastMilliseconds = 0;
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    lastMilliseconds = std::max(lastMilliseconds + 1, qint64(clock.tv_sec) * 1000 + clock.tv_nsec / 1000000);
    const timespec stamp{time_t(lastMilliseconds / 1000), long(lastMilliseconds % 1000) * 1000000};
    const timespec times[2] = {stamp, stamp};
    if (::futimens(file, times) != 0)
        std::abort();
    if (::close(file) != 0)
        std::abort();
    return path;
}

bool IsKeptOut(const QString& line)
{
    const QString word = line.trimmed().toUpper();
    return word.contains(QLatin1String("TRAVOKDEBUGSTORAGE")) || word == QLatin1String("EXIT")
        || word == QLatin1String("END") || word == QLatin1String("CLOSE") || word == QLatin1String("QUIT");
}

void TypeWithoutEnter(MainWindow& window, const QString& text)
{
    QPlainTextEdit* pad = PadOf(window);
    pad->moveCursor(QTextCursor::End);
    pad->insertPlainText(text);
}

void SubmitLine(MainWindow& window, const QString& line)
{
    QPlainTextEdit* pad = PadOf(window);
    TypeWithoutEnter(window, line);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(pad, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(pad, &release);
}

} // namespace FuzzSupport

#include "FuzzSupport.moc"
