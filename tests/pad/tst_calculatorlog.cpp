/*
 * Checks the pad's calculator log: closing a window, or CLEAR with Save Log On Clear checked,
 * appends a record (a dashed header with a timestamp, then the pad text and a newline) to a log
 * file in the app-data folder. init clears whatever stands at the log path before each test.
 * readLog and recordPattern then let a test match the whole file between \A and \z anchors. Other
 * tests hold the lock from another process, put a folder, a named pipe or a file-size limit in the
 * log's way, and run a second forked writer alongside. The last tests cover the close prompt, Show
 * Log creating the file and the plain-text copy action.
 */
#include "pad/mainwindow.h"
#include "support/testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// init, readLog and every expectation go through this one path in the writable app-data folder.
QString logPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Sumvelle.log"));
}

// A missing or unreadable log reads as an empty string, so the regex match fails and prints
// nothing.
QString readLog()
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One record: the header line, then the pad and one newline.
QString recordPattern(const QString& padText)
{
    // Header: 20 dashes, a "Www Mmm d hh:mm:ss yyyy" stamp whose day may be padded by an extra
    // blank, then 20 dashes. The pad text is escaped so "+" and "*" match literally.
    return QStringLiteral("--------------------[A-Z][a-z]{2} [A-Z][a-z]{2} {1,2}\\d{1,2} \\d{2}:\\d{2}:\\d{2} \\d{4}"
                          "--------------------\n")
        + QRegularExpression::escape(padText) + QStringLiteral("\n");
}

// Lookup is by objectName, so the names passed in must match the window's actions.
QAction* action(MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}
} // namespace

// Stands in for the desktop: records what Show Log asked it to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // URLs in the order open received them.
    QList<QUrl> opened;
public slots:
    // Must stay named "open": setUrlHandler names this slot by string.
    void open(const QUrl& url) { opened << url; }
};

class CalculatorLogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void closingAppendsARecord_data();
    void closingAppendsARecord();
    void twoClosesTwoRecords();
    void clearCommand_data();
    void clearCommand();
    void lockHeldByAnotherProcess_data();
    void lockHeldByAnotherProcess();
    void unwritableLogKeepsThePad_data();
    void unwritableLogKeepsThePad();
    void recordAfterACutOffRecord();
    void failedAppendKeepsAnotherWritersRecords();
    void unwritableLogAsksBeforeClosing_data();
    void unwritableLogAsksBeforeClosing();
    void showLogCreatesTheFile();
    void copyWithoutFormatting();
    void copyWithoutSelection();
};

// Qt Test runs init before every test function. QFile::remove cannot delete the folder a "folder"
// row leaves, so that case is removed recursively first.
void CalculatorLogTest::init()
{
    QDir().mkpath(QFileInfo(logPath()).path());
    if (QFileInfo(logPath()).isDir())
        QDir(logPath()).removeRecursively();
    QFile::remove(logPath());
}

void CalculatorLogTest::closingAppendsARecord_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("padText");
    // An empty pad still yields a record: the header, then a lone newline.
    QTest::newRow("empty pad") << QStringList{} << "";
    QTest::newRow("answers") << QStringList{"1+1", "2*3"} << "1+1\n2\n2*3\n6\n";
}

void CalculatorLogTest::closingAppendsARecord()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, padText);
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    for (const QString& line : lines)
        pad.submit(line);
    QCOMPARE(pad.text(), padText);
    QVERIFY(window->close());
    // The anchors require the log to hold exactly this one record.
    const QRegularExpression record(QStringLiteral("\\A") + recordPattern(padText) + QStringLiteral("\\z"));
    QVERIFY2(record.match(readLog()).hasMatch(), qPrintable(readLog()));
}

void CalculatorLogTest::twoClosesTwoRecords()
{
    // Each pass opens and closes its own window, so two records must appear in order.
    for (const QString& line : {QStringLiteral("1+1"), QStringLiteral("5*5")}) {
        auto window = TestSupport::createWindow();
        TestSupport::Pad pad(window.get());
        pad.submit(line);
        window->close();
    }
    const QRegularExpression records(QStringLiteral("\\A") + recordPattern(QStringLiteral("1+1\n2\n"))
                                     + recordPattern(QStringLiteral("5*5\n25\n")) + QStringLiteral("\\z"));
    QVERIFY2(records.match(readLog()).hasMatch(), qPrintable(readLog()));
}

void CalculatorLogTest::clearCommand_data()
{
    QTest::addColumn<bool>("saveLogOnClear");
    QTest::newRow("save log on clear") << true;
    QTest::newRow("no log on clear") << false;
}

void CalculatorLogTest::clearCommand()
{
    QFETCH(bool, saveLogOnClear);
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    action(*window, "actionSave_Log_On_Clear")->setChecked(saveLogOnClear);
    pad.submit(QStringLiteral("7+1"));
    pad.submit(QStringLiteral("CLEAR"));
    if (saveLogOnClear) {
        // CLEAR may or may not leave a newline after itself in the record, so both forms are
        // accepted.
        const QRegularExpression record(QStringLiteral("\\A") + recordPattern(QStringLiteral("7+1\n8\nCLEAR"))
                                        + QStringLiteral("\\z"));
        const QRegularExpression recordWithNewline(QStringLiteral("\\A")
                                                   + recordPattern(QStringLiteral("7+1\n8\nCLEAR\n"))
                                                   + QStringLiteral("\\z"));
        QVERIFY2(record.match(readLog()).hasMatch() || recordWithNewline.match(readLog()).hasMatch(),
                 qPrintable(readLog()));
    } else {
        // With the option off, CLEAR writes nothing, so the file init removed must still be
        // absent.
        QVERIFY(!QFile::exists(logPath()));
    }
}

void CalculatorLogTest::lockHeldByAnotherProcess_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("CLEAR") << "clear";
    QTest::newRow("close") << "close";
}

// A lock that another process keeps (one stopped within its append) is not
// waited for past a moment: the record goes in without it.
void CalculatorLogTest::lockHeldByAnotherProcess()
{
    QFETCH(QString, write);
    const auto holder = TestSupport::HeldLock::fileLock(logPath());
    QVERIFY(holder->holding);
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    pad.submit(QStringLiteral("7+1"));
    QElapsedTimer clock;
    clock.start();
    if (write == QLatin1String("clear")) {
        pad.submit(QStringLiteral("CLEAR"));
        QCOMPARE(pad.text(), QString());
    } else {
        QVERIFY(window->close());
    }
    // The write must give up on the held lock within 5,000 ms rather than wait for it.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    const QString padText = write == QLatin1String("clear") ? QStringLiteral("7+1\n8\nCLEAR") : QStringLiteral("7+1\n8\n");
    const QRegularExpression record(QStringLiteral("\\A") + recordPattern(padText) + QStringLiteral("\n?\\z"));
    QVERIFY2(record.match(readLog()).hasMatch(), qPrintable(readLog()));
}

void CalculatorLogTest::unwritableLogKeepsThePad_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<qint64>("fileSizeLimit"); // -1: none
    QTest::newRow("folder in the log's place") << "folder" << qint64(-1);
    QTest::newRow("named pipe in the log's place") << "fifo" << qint64(-1);
    // The record header alone is 65 characters, so a limit of 30 bytes past the existing content
    // makes the append fail partway through.
    QTest::newRow("disk full within the record") << "full" << qint64(30);
}

// CLEAR with Save Log on Clear: the pad stays and the status says why; the
// log is left as it was.
void CalculatorLogTest::unwritableLogKeepsThePad()
{
    QFETCH(QString, fault);
    QFETCH(qint64, fileSizeLimit);
    // Only the "full" row starts with content, so the check can show that the partial record was
    // taken back and the earlier bytes stay exactly.
    const QByteArray before = fault == QLatin1String("full") ? QByteArrayLiteral("earlier\n") : QByteArray();
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(logPath()));
    else if (fault == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
    else {
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }

    // The lambda returns a code instead of using QVERIFY, so one check serves both the direct call
    // and runWithFileSizeLimit. It returns 1 if CLEAR emptied the pad and 2 if the status lacks a
    // reason. The prefix is 37 characters, so a size above 40 requires at least four characters of
    // reason.
    const auto clearThePad = []() {
        auto window = TestSupport::createWindow();
        TestSupport::Pad pad(window.get());
        pad.submit(QStringLiteral("1+1"));
        pad.submit(QStringLiteral("CLEAR"));
        if (pad.text() != QLatin1String("1+1\n2\nCLEAR\n") && pad.text() != QLatin1String("1+1\n2\nCLEAR"))
            return 1;
        if (!pad.status().startsWith(QLatin1String("Calculator log could not be written: "))
            || pad.status().size() <= 40)
            return 2;
        return 0;
    };
    const int result = fileSizeLimit < 0 ? clearThePad()
                                         : TestSupport::runWithFileSizeLimit(before.size() + fileSizeLimit, clearThePad);
    QCOMPARE(result, 0);
    if (fault == QLatin1String("full")) {
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
}

void CalculatorLogTest::recordAfterACutOffRecord()
{
    // The log ends in a header cut off with no newline; the new record must begin on a line of its
    // own after it.
    const QString cutOff = QStringLiteral("--------------------Fri Dec 11");
    {
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cutOff.toUtf8());
    }
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    pad.submit(QStringLiteral("2+2"));
    QVERIFY(window->close());
    const QRegularExpression records(QStringLiteral("\\A") + QRegularExpression::escape(cutOff + QLatin1Char('\n'))
                                     + recordPattern(QStringLiteral("2+2\n4\n")) + QStringLiteral("\\z"));
    QVERIFY2(records.match(readLog()).hasMatch(), qPrintable(readLog()));
}

namespace {
// A second window in a child process of its own, "2+2" in its pad: once a
// byte comes on go, logs its pad again and again until go is closed; then
// sends how many records it wrote on count.
pid_t startSecondWindow(const int go[2], int count)
{
    // The parent gets the child's pid and returns; the child runs the rest and leaves only through
    // _exit.
    const pid_t child = fork();
    if (child != 0)
        return child;
    ::close(go[1]);
    int records = 0;
    {
        auto window = TestSupport::createWindow();
        TestSupport::Pad pad(window.get());
        pad.submit(QStringLiteral("2+2"));
        char byte = 0;
        // A zero timeout makes poll a check without waiting; once the parent closes go[1], the
        // pipe reports readable or hung up and the loop ends.
        pollfd closed{go[0], POLLIN, 0};
        // Blocks until the parent's "+" arrives; if the parent closes without writing, read
        // returns 0 and the child appends nothing.
        if (::read(go[0], &byte, 1) == 1) {
            do
                records += window->WriteLog() ? 1 : 0;
            while (::poll(&closed, 1, 0) == 0);
        }
    }
    // _exit keeps the forked copy from running the parent's exit handlers. Status 0 means the
    // whole count reached the parent.
    _exit(::write(count, &records, sizeof records) == ssize_t(sizeof records) ? 0 : 1);
}

int countRecords(const QString& log, const QString& padText)
{
    // Without anchors, globalMatch finds each whole record anywhere in the log; a record cut apart
    // would not match.
    const QRegularExpression record(recordPattern(padText));
    int records = 0;
    for (QRegularExpressionMatchIterator it = record.globalMatch(log); it.hasNext(); it.next())
        ++records;
    return records;
}
} // namespace

// The pad's appends fill the disk, as it stands to them, while a second
// window appends at the same moments: a failed append takes back only what it
// wrote itself, so every record of the other window stays, whole.
void CalculatorLogTest::failedAppendKeepsAnotherWritersRecords()
{
    // go carries the start byte to the child and, once closed, the stop signal; count carries the
    // child's record total back.
    int go[2];
    int count[2];
    QCOMPARE(::pipe(go), 0);
    QCOMPARE(::pipe(count), 0);
    const pid_t second = startSecondWindow(go, count[1]);
    QVERIFY(second > 0);
    ::close(go[0]);
    ::close(count[1]);

    constexpr qint64 fullAt = 64 * 1024;
    const int filled = TestSupport::runWithFileSizeLimit(fullAt, [&go]() {
        auto window = TestSupport::createWindow();
        TestSupport::Pad pad(window.get());
        pad.submit(QStringLiteral("1+1"));
        // This byte releases the child, so both windows append at the same moments.
        if (::write(go[1], "+", 1) != 1)
            return 2;
        int failed = 0;
        // Ends after 300 failed appends or 20,000 tries; 0 is returned only when the limit really
        // caused 300 failures.
        for (int appends = 0; failed < 300 && appends < 20000; ++appends)
            failed += window->WriteLog() ? 0 : 1;
        // An exit code holds no more than a byte.
        return failed == 300 ? 0 : 1;
    });
    ::close(go[1]);
    int status = 0;
    // The child's loop has already been stopped by closing go[1], so this wait ends.
    QCOMPARE(::waitpid(second, &status, 0), second);
    int records = 0;
    QCOMPARE(::read(count[0], &records, sizeof records), ssize_t(sizeof records));
    ::close(count[0]);
    QCOMPARE(filled, 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const QString log = readLog();
    // The pad's appends reached the 64 KiB limit; the log is ASCII, so characters equal bytes.
    QVERIFY(log.size() >= fullAt);
    QVERIFY(records > 0);
    // Every record the child counted as written is still found whole.
    QCOMPARE(countRecords(log, QStringLiteral("2+2\n4\n")), records);
}

void CalculatorLogTest::unwritableLogAsksBeforeClosing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("close without logging") << "Close" << true;
    QTest::newRow("cancel") << "Cancel" << false;
}

void CalculatorLogTest::unwritableLogAsksBeforeClosing()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    // A folder in the log's place makes every append fail.
    QVERIFY(QDir().mkpath(logPath()));
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    window->show();
    pad.submit(QStringLiteral("3+3"));
    TestSupport::ShownMessage shown;
    // Set up before close, since the question appears during close and is answered with the row's
    // button text.
    TestSupport::readNextMessageBox(shown, answer);
    QCOMPARE(window->close(), closed);
    QVERIFY(shown.shown);
    QCOMPARE(shown.title, QStringLiteral("Calculator Log"));
    QVERIFY2(shown.text.startsWith(QLatin1String("Calculator log could not be written: ")), qPrintable(shown.text));
    QVERIFY(shown.text.endsWith(QLatin1String("\n\nClose without logging the pad?")));
    QCOMPARE(window->isVisible(), !closed);
    QCOMPARE(pad.text(), QStringLiteral("3+3\n6\n"));
}

void CalculatorLogTest::showLogCreatesTheFile()
{
    UrlRecorder recorder;
    // file URLs go to the recorder instead of the desktop; the handler is unset right after so
    // later tests are unaffected.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    auto window = TestSupport::createWindow();
    action(*window, "actionShow_Log")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(QFileInfo(logPath()).isFile());
    // init removed the log, so Show Log must have created it empty before opening it.
    QCOMPARE(QFileInfo(logPath()).size(), 0);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(logPath())});
}

void CalculatorLogTest::copyWithoutFormatting()
{
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    pad.submit(QStringLiteral("1+2"));
    pad.type(QStringLiteral("a"));
    // Shift+Enter breaks the line without evaluating it, so "a" gets no answer in the copied text.
    pad.enter(Qt::ShiftModifier);
    pad.type(QStringLiteral("b"));
    pad.editor()->selectAll();
    action(*window, "actionCopyWithoutFormatting")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, QStringLiteral("1+2\n3\na\nb"));
}

void CalculatorLogTest::copyWithoutSelection()
{
    // With nothing selected, the copy action must leave the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    pad.type(QStringLiteral("1+2"));
    action(*window, "actionCopyWithoutFormatting")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

SUMVELLE_TEST_MAIN(CalculatorLogTest)
#include "tst_calculatorlog.moc"
