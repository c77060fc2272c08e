/*
 * Tests the storage diagnostics run, started either by typing its command word into the pad or by
 * calling RunTravokStorageDiagnostics directly. Before each test, init wipes the app data location
 * and routes https URLs to a BrowserRecorder, so the browser step records a URL and opens nothing.
 * Each test arms TestSupport::readNextMessageBox before the run so the report box it shows is
 * captured and answered with the named button. The report's detailed text is then split into its
 * 23 lines and checked at fixed indexes. The cases are a first and second run, copying, command
 * matching, blocked storage, a refusing browser, special files in place of the INI or log, and a
 * settings lock that cannot be taken.
 */
#include "support/testsupport.h"

#include "pad/mainwindow.h"
#include "tools/StorageDiagnostics.h"
#include "tools/TravokMonetization.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include <sys/stat.h>

namespace {

// The report's "Storage:" line must equal this path exactly, and every other path in the tests is
// built from it.
QString storage()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

// Stands in for the desktop's browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    // URLs handed to the desktop, in the order they arrived.
    QList<QUrl> opened;
public slots:
    // Must stay a slot named "open", because init registers it by that name as a string.
    void open(const QUrl& url) { opened << url; }
};

class StorageDiagnosticsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstAndSecondRun();
    void copyButtonOnlyCopies();
    void commandWord_data();
    void commandWord();
    void storageThatCannotBeCreated();
    void browserRefusing();
    void specialFiles_data();
    void specialFiles();
    void settingsLockNotTaken_data();
    void settingsLockNotTaken();

private:
    // Kept as a member so the handler's receiver outlives every test; init and cleanup register
    // and unregister it.
    BrowserRecorder browser;
};

void StorageDiagnosticsTest::init()
{
    // Clears what earlier runs left behind, so the log holds exactly one line afterwards and
    // "Persistence from previous run" starts as NOT YET TESTED.
    QDir(storage()).removeRecursively();
    // removeRecursively does not remove a plain file, and storageThatCannotBeCreated leaves a
    // regular file at this path.
    QFile::remove(storage());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    browser.opened.clear();
}

void StorageDiagnosticsTest::cleanup()
{
    // Unregisters the handler so it does not outlive the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Removes the blocking file that storageThatCannotBeCreated creates, in case that test stopped
    // early.
    QFile::remove(storage());
}

void StorageDiagnosticsTest::firstAndSecondRun()
{
    const auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    TestSupport::ShownMessage first;
    // Armed before the submit, because the box appears during that call.
    TestSupport::readNextMessageBox(first, QStringLiteral("Close"));
    pad.submit(QStringLiteral("TRAVOKDEBUGSTORAGE"));
    QVERIFY(first.shown);
    QCOMPARE(first.title, QStringLiteral("Sumvelle Storage Diagnostics"));
    QCOMPARE(first.text, QStringLiteral("Installation regression report. Copy the details to share."));
    // Looks up the role by the button's position in buttons, so buttons must not be sorted until
    // after this check.
    QCOMPARE(first.buttonRoles.value(first.buttons.indexOf(QStringLiteral("Copy Full Report"))),
             QMessageBox::ActionRole);
    // Sorting makes the comparison independent of the order the buttons were added.
    first.buttons.sort();
    QCOMPARE(first.buttons, (QStringList{"Close", "Copy Full Report", "Show Details..."}));
    // Nothing goes into the pad for the line.
    QCOMPARE(pad.text(), QStringLiteral("TRAVOKDEBUGSTORAGE\n"));

    const QStringList lines = first.detailedText.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 23);
    // With no trailing newline, split yields exactly 23 parts and no empty last element.
    QVERIFY(!first.detailedText.endsWith(QLatin1Char('\n')));
    QCOMPARE(lines.at(0), QStringLiteral("SUMVELLE INSTALL DIAGNOSTICS"));
    // Skips the six-character label before the timestamp, which must parse as an ISO date.
    QVERIFY(QDateTime::fromString(lines.at(1).mid(6), Qt::ISODate).isValid());
    QCOMPARE(lines.at(2), QStringLiteral("Qt: ") + QLatin1String(qVersion()));
    QCOMPARE(lines.at(4), QStringLiteral("Storage mode: Per-user / platform default"));
    QCOMPARE(lines.at(5), QStringLiteral("Storage: ") + storage());
    QCOMPARE(lines.at(6), QStringLiteral("INI: ") + QDir(storage()).filePath(QStringLiteral("Sumvelle.ini")));
    QCOMPARE(lines.at(7), QStringLiteral("Log: ") + QDir(storage()).filePath(QStringLiteral("Sumvelle.log")));
    QCOMPARE(lines.at(8), QString());
    QCOMPARE(lines.mid(9, 5), (QStringList{"Storage directory create/access: PASS", "Independent file write: PASS",
                                           "Independent file readback: PASS", "Probe cleanup: PASS",
                                           "Persistence from previous run: NOT YET TESTED"}));
    QCOMPARE(lines.mid(14, 2), (QStringList{"INI sync: PASS", "INI disk readback: PASS"}));
    // "Next restart token: " is 20 characters, which is why mid(20) leaves only the token.
    QVERIFY(lines.at(16).startsWith(QLatin1String("Next restart token: ")));
    const QString token = lines.at(16).mid(20);
    QVERIFY(!QUuid::fromString(token).isNull());
    // QUuid::fromString accepts the form with braces too, so this check separately requires the
    // brace-less form.
    QVERIFY(!token.startsWith(QLatin1Char('{')));
    const QString host = QLatin1String(TravokMonetization::MakerWebHost);
    QCOMPARE(lines.mid(17, 6),
             (QStringList{"Log append: PASS", "Log disk readback: PASS",
                          "Browser launch request (" + host + "): ACCEPTED (browser display not guaranteed)", "",
                          "INSTALLATION CHECK: PASS (tested operations)",
                          "Restart Sumvelle and rerun TRAVOKDEBUGSTORAGE to verify persistence."}));
    // Exactly one browser request, to the bare https URL of the host.
    QCOMPARE(browser.opened, (QList<QUrl>{QUrl(QStringLiteral("https://") + host)}));

    // The run's lasting traces: the token, one log line, and no probe left.
    QCOMPARE(QSettings(QDir(storage()).filePath(QStringLiteral("Sumvelle.ini")), QSettings::IniFormat)
                 .value(QStringLiteral("Diagnostics/RestartToken"))
                 .toString(),
             token);
    // init emptied the directory, so the log must hold only this run's single line.
    QFile log(QDir(storage()).filePath(QStringLiteral("Sumvelle.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), ("[TRAVOKDEBUGSTORAGE] " + token + " diagnostic log check\n").toUtf8());
    // The probe names start with a dot, so QDir::Hidden is needed for them to be listed on Unix.
    QVERIFY(QDir(storage()).entryList({".travok-storage-probe-*"}, QDir::Files | QDir::Hidden).isEmpty());

    // A second run, in the same process, finds the first run's token.
    TestSupport::ShownMessage second;
    TestSupport::readNextMessageBox(second, QStringLiteral("Close"));
    // The second run calls the function directly, and its box is answered by the newly armed
    // reader.
    RunTravokStorageDiagnostics(window.get());
    QCOMPARE(second.detailedText.split(QLatin1Char('\n')).at(13),
             QStringLiteral("Persistence from previous run: PASS: token found (") + token + QLatin1Char(')'));
    // Each run writes a new token, so the second report's token line differs from the first.
    QVERIFY(second.detailedText.split(QLatin1Char('\n')).at(16) != lines.at(16));
}

void StorageDiagnosticsTest::copyButtonOnlyCopies()
{
    // A known value, so it can be seen whether pressing Close touched the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    TestSupport::ShownMessage closed;
    TestSupport::readNextMessageBox(closed, QStringLiteral("Close"));
    // A null parent is accepted. The box is still shown and closed.
    RunTravokStorageDiagnostics(nullptr);
    QVERIFY(closed.shown);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    TestSupport::ShownMessage copied;
    TestSupport::readNextMessageBox(copied, QStringLiteral("Copy Full Report"));
    RunTravokStorageDiagnostics(nullptr);
    QVERIFY(copied.shown);
    // The copy button puts the whole detailed report, not the short text, on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied.detailedText);
}

void StorageDiagnosticsTest::commandWord_data()
{
    // The rows show that the word is trimmed and matched without case, but it must be the whole
    // line.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("runs");
    QTest::newRow("lower case with blanks") << "  travokdebugstorage  " << true;
    QTest::newRow("mixed case") << "TravokDebugStorage" << true;
    QTest::newRow("followed by text") << "TRAVOKDEBUGSTORAGE now" << false;
}

void StorageDiagnosticsTest::commandWord()
{
    QFETCH(QString, line);
    QFETCH(bool, runs);
    const auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    TestSupport::ShownMessage shown;
    TestSupport::readNextMessageBox(shown, QStringLiteral("Close"));
    pad.submit(line);
    // shown stays false when no box appeared, so the "followed by text" row checks that nothing
    // ran.
    QCOMPARE(shown.shown, runs);
    if (runs)
        QCOMPARE(pad.text(), line + QLatin1Char('\n'));
}

// A regular file where the data directory belongs: nothing can be created
// below it, whatever the user's rights.
void StorageDiagnosticsTest::storageThatCannotBeCreated()
{
    {
        // The parent must exist before a file can take the storage directory's place.
        QDir().mkpath(QFileInfo(storage()).path());
        QFile blocker(storage());
        // The inner scope closes the file before the run, leaving an empty regular file at the
        // storage path.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TestSupport::ShownMessage shown;
    TestSupport::readNextMessageBox(shown, QStringLiteral("Close"));
    RunTravokStorageDiagnostics(nullptr);
    const QStringList lines = shown.detailedText.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 23);
    QCOMPARE(lines.at(9), QStringLiteral("Storage directory create/access: FAIL"));
    QVERIFY(lines.at(10).startsWith(QLatin1String("Independent file write: FAIL: ")));
    // The prefix is exactly 30 characters, so a longer line means an error reason follows it.
    QVERIFY(lines.at(10).size() > 30);
    QVERIFY(lines.at(11).startsWith(QLatin1String("Independent file readback: FAIL: ")));
    QCOMPARE(lines.at(12), QStringLiteral("Probe cleanup: FAIL"));
    // Status 1 is QSettings::AccessError.
    QCOMPARE(lines.at(14), QStringLiteral("INI sync: FAIL (QSettings status 1)"));
    QCOMPARE(lines.at(15), QStringLiteral("INI disk readback: FAIL"));
    QVERIFY(lines.at(17).startsWith(QLatin1String("Log append: FAIL: ")));
    QCOMPARE(lines.at(18), QStringLiteral("Log disk readback: FAIL"));
    // Index 21 is the summary line. Any failure above turns it to WARN / FAIL.
    QCOMPARE(lines.at(21), QStringLiteral("INSTALLATION CHECK: WARN / FAIL (review results above)"));
}

// A desktop that does not take the web page fails the summary on its own.
void StorageDiagnosticsTest::browserRefusing()
{
    // Qt warns and openUrl fails when the handler slot does not exist, which is how a refusing
    // desktop is simulated.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "noSuchSlot");
    // QTest fails the test if this expected warning never appears, so the browser step must
    // actually try to open the URL.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchSlot")));
    TestSupport::ShownMessage shown;
    TestSupport::readNextMessageBox(shown, QStringLiteral("Close"));
    RunTravokStorageDiagnostics(nullptr);
    const QStringList lines = shown.detailedText.split(QLatin1Char('\n'));
    QVERIFY(lines.at(19).endsWith(QLatin1String("): FAILED")));
    // Storage still passes, so the WARN summary comes from the browser line alone.
    QCOMPARE(lines.at(9), QStringLiteral("Storage directory create/access: PASS"));
    QCOMPARE(lines.at(21), QStringLiteral("INSTALLATION CHECK: WARN / FAIL (review results above)"));
}

void StorageDiagnosticsTest::specialFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    // Gives four rows: each of the two files as a named pipe and as a symlink to an endless
    // device.
    for (const char* file : {"Sumvelle.ini", "Sumvelle.log"}) {
        QTest::addRow("%s a named pipe", file) << file << "fifo";
        QTest::addRow("%s a link to /dev/zero", file) << file << "zero";
    }
}

// The check neither waits on a pipe nor reads a device without end: the file
// fails its lines, the other passes.
void StorageDiagnosticsTest::specialFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    // The directory must exist before the special file can be placed in it.
    QVERIFY(QDir().mkpath(storage()));
    const QString target = QDir(storage()).filePath(file);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
    TestSupport::ShownMessage shown;
    TestSupport::readNextMessageBox(shown, QStringLiteral("Close"));
    RunTravokStorageDiagnostics(nullptr);
    const QStringList lines = shown.detailedText.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 23);
    // Whichever of the two files was replaced must fail both its lines, while the other file's
    // lines must pass.
    const bool settings = file == QLatin1String("Sumvelle.ini");
    QCOMPARE(lines.at(14), settings ? QStringLiteral("INI sync: FAIL: Not a regular file") : QStringLiteral("INI sync: PASS"));
    QCOMPARE(lines.at(15), settings ? QStringLiteral("INI disk readback: FAIL") : QStringLiteral("INI disk readback: PASS"));
    QCOMPARE(lines.at(17), settings ? QStringLiteral("Log append: PASS") : QStringLiteral("Log append: FAIL: Not a regular file"));
    QCOMPARE(lines.at(18), settings ? QStringLiteral("Log disk readback: PASS") : QStringLiteral("Log disk readback: FAIL"));
}

void StorageDiagnosticsTest::settingsLockNotTaken_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("held by another program") << "held";
    QTest::newRow("a folder in the lock's place") << "folder";
}

// The token is written under the settings' lock as Save Settings writes: a
// lock not taken within a second is an access error, and the file stays as
// it was.
void StorageDiagnosticsTest::settingsLockNotTaken()
{
    QFETCH(QString, lock);
    QVERIFY(QDir().mkpath(storage()));
    const QString settingsPath = QDir(storage()).filePath(QStringLiteral("Sumvelle.ini"));
    // A known token, so the read half of the check can be told apart from the write that must not
    // happen.
    const QByteArray before = "[Diagnostics]\nRestartToken=token-7\n";
    {
        QFile file(settingsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    // The lock sits beside the settings file under the name with ".lock" appended, as QSettings
    // uses.
    const QString lockPath = settingsPath + QStringLiteral(".lock");
    std::unique_ptr<TestSupport::HeldLock> holder;
    if (lock == QLatin1String("held")) {
        holder = TestSupport::HeldLock::lockFile(lockPath);
        QVERIFY(holder->holding);
    } else {
        // A directory at the lock path can never be taken as a lock file.
        QVERIFY(QDir().mkpath(lockPath));
    }
    TestSupport::ShownMessage shown;
    TestSupport::readNextMessageBox(shown, QStringLiteral("Close"));
    // Timed so a wait on the lock that has no end shows up as a failure rather than a hang.
    QElapsedTimer clock;
    clock.start();
    RunTravokStorageDiagnostics(nullptr);
    // Waiting for the lock has an end (QSettings' own waits half a minute).
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    const QStringList lines = shown.detailedText.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 23);
    // Reading still works without the lock, so the seeded token is found.
    QCOMPARE(lines.at(13), QStringLiteral("Persistence from previous run: PASS: token found (token-7)"));
    QCOMPARE(lines.at(14), QStringLiteral("INI sync: FAIL (QSettings status 1)"));
    QCOMPARE(lines.at(15), QStringLiteral("INI disk readback: FAIL"));
    // The log check does not depend on the settings lock and still passes.
    QCOMPARE(lines.at(17), QStringLiteral("Log append: PASS"));
    QCOMPARE(lines.at(21), QStringLiteral("INSTALLATION CHECK: WARN / FAIL (review results above)"));
    QFile file(settingsPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte unchanged: the new token was not written around the lock.
    QCOMPARE(file.readAll(), before);
    if (lock == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(lockPath));
}

SUMVELLE_TEST_MAIN(StorageDiagnosticsTest)
#include "tst_storagediagnostics.moc"
