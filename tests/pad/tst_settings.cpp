/*
 * Tests how the pad's main window keeps its settings in an INI file in the writable
 * AppDataLocation. They cover a full save and reload, the defaults when keys are missing or the
 * file can't be parsed, how the output base and boolean keys are read, and that keys the window
 * doesn't own survive saves. They also check how failed writes and locks that can't be taken show
 * in the status bar. init clears the settings path before each test, so a window created in a test
 * sees only what that test wrote. Files are written through QSettings or QFile before a window is
 * created, and the window reads them when it is built.
 */
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLockFile>
#include <QSettings>

#include <sys/stat.h>

namespace {
// The path every test and init use for the settings file. The assertions only hold if the window
// reads and writes this same file.
QString settingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Sumvelle.ini"));
}

// Looks up an action by its object name. Callers use the result without a null check, so every
// name passed must exist in the window.
QAction* action(MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// Checks the four output-base actions in a fixed order and returns the name of the first checked
// one. It returns an empty string when none is checked, so comparing to a name also catches a
// window with no base selected.
QString checkedOutputBase(MainWindow& window)
{
    for (const char* name : {"actionOutputBaseDecimal", "actionOutputBaseBinary", "actionOutputBaseOctal",
                             "actionOutputBaseHexadecimal"}) {
        if (action(window, name)->isChecked())
            return QString::fromLatin1(name);
    }
    return QString();
}

// The checkable options that the tests compare as a group. A window built without stored values
// has all of them checked, and everyKeyRoundTrips clears all of them.
const char* const OptionActions[] = {"actionUse_Word_Oporators", "actionIgnore_Text_When_Cannot_Solve",
                                     "actionSave_Log_On_Clear", "actionPredictive_Text_Complete",
                                     "actionSyntax_Help"};
} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyKeyRoundTrips();
    void absentKeysLeaveTheDefaults_data();
    void absentKeysLeaveTheDefaults();
    void outputBaseOnLoad_data();
    void outputBaseOnLoad();
    void outputBaseOnSave_data();
    void outputBaseOnSave();
    void boolKeysConvertAsVariants_data();
    void boolKeysConvertAsVariants();
    void otherKeysSurviveRepeatedSaves();
    void failedSaveIsReported();
    void specialFileInTheSettingsPlace_data();
    void specialFileInTheSettingsPlace();
    void saveOverABrokenFileIsReportedSaved();
    void lockThatCannotBeTaken_data();
    void lockThatCannotBeTaken();
    void removedDataFolderIsMadeAgain();
};

// Runs before every test function and every data row. mkpath makes sure the data folder exists for
// tests that write straight into it. A directory left at the settings path, as
// failedSaveIsReported leaves one, needs removeRecursively because QFile::remove does not delete
// directories.
void SettingsTest::init()
{
    QDir().mkpath(QFileInfo(settingsPath()).path());
    QFileInfo info(settingsPath());
    if (info.isDir())
        QDir(settingsPath()).removeRecursively();
    else
        QFile::remove(settingsPath());
}

// Moves every saved item away from its default in one window and saves. The window is destroyed at
// the end of the inner block, and a second window must then read each value back from the file
// alone.
void SettingsTest::everyKeyRoundTrips()
{
    QFont font;
    QRect geometry;
    {
        auto window = TestSupport::createWindow();
        TestSupport::Pad pad(window.get());
        // A custom function defined through the pad is one of the saved items; the second window
        // looks it up by the name TWICE.
        pad.submit(QStringLiteral("CREATE FUNCTION TWICE(X) = X*2"));
        MainWindowTestAccess::numberFormat(*window) = QStringLiteral("#,##0.00");
        for (const char* name : OptionActions)
            action(*window, name)->setChecked(false);
        action(*window, "actionOutputBaseHexadecimal")->setChecked(true);
        font = pad.editor()->font();
        // Seven points larger and italic, so the font differs from the default in two properties
        // that must both come back.
        font.setPointSize(font.pointSize() + 7);
        font.setItalic(true);
        pad.editor()->setFont(font);
        window->ApplyTopMostState(true);
        window->setGeometry(40, 50, 612, 433);
        geometry = window->geometry();
        action(*window, "actionSave_Settings")->trigger();
        QCOMPARE(pad.status(), QStringLiteral("Settings Saved"));
    }
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    QCOMPARE(pad.editor()->font(), font);
    QCOMPARE(MainWindowTestAccess::numberFormat(*window), QStringLiteral("#,##0.00"));
    for (const char* name : OptionActions)
        QVERIFY2(!action(*window, name)->isChecked(), name);
    QCOMPARE(checkedOutputBase(*window), QStringLiteral("actionOutputBaseHexadecimal"));
    QVERIFY(MainWindowTestAccess::customFunctions(*window).contains(QStringLiteral("TWICE")));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Only the size is compared, not the position.
    QCOMPARE(window->geometry().size(), geometry.size());
    // Loading says nothing and leaves nothing to undo.
    QCOMPARE(pad.status(), QString());
    QVERIFY(!action(*window, "actionUndo")->isEnabled());
}

// Rows: no file at all (a null array), a zero-length file, a file whose only key lives in another
// group, and 18 bytes that are not valid INI. In every case all defaults must appear.
void SettingsTest::absentKeysLeaveTheDefaults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("other keys only") << QByteArray("[Updates]\nDismissedRelease=2.0\n");
    QTest::newRow("corrupt") << QByteArray("\xff\xfe[[[=\x01\x02\nFont=\n=\n[", 18);
}

void SettingsTest::absentKeysLeaveTheDefaults()
{
    QFETCH(QByteArray, file);
    // isNull, not isEmpty: the "empty file" row holds a non-null empty array, so it still creates
    // a zero-length file.
    if (!file.isNull()) {
        QFile out(settingsPath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    auto window = TestSupport::createWindow();
    for (const char* name : OptionActions)
        QVERIFY2(action(*window, name)->isChecked(), name);
    QCOMPARE(checkedOutputBase(*window), QStringLiteral("actionOutputBaseDecimal"));
    QCOMPARE(MainWindowTestAccess::numberFormat(*window), QString());
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The stored base is read case-insensitively with blanks trimmed. Only the short names HEX, BIN
// and OCT pick another base, so the long name, a number and an empty value all give decimal.
void SettingsTest::outputBaseOnLoad_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower case, blanks") << " hex " << "actionOutputBaseHexadecimal";
    QTest::newRow("bin") << "BIN" << "actionOutputBaseBinary";
    QTest::newRow("oct") << "Oct" << "actionOutputBaseOctal";
    QTest::newRow("long name") << "DECIMAL" << "actionOutputBaseDecimal";
    QTest::newRow("number") << "16" << "actionOutputBaseDecimal";
    QTest::newRow("empty") << "" << "actionOutputBaseDecimal";
}

void SettingsTest::outputBaseOnLoad()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    {
        // The QSettings object is destroyed at the end of the block, which flushes the key to disk
        // before the window reads the file.
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("OutputBase"), stored);
    }
    auto window = TestSupport::createWindow();
    QCOMPARE(checkedOutputBase(*window), expected);
    // Only the one key was there: the other options keep the form's defaults.
    for (const char* name : OptionActions)
        QVERIFY2(action(*window, name)->isChecked(), name);
}

// Saving writes the short upper-case names, including DEC for decimal.
void SettingsTest::outputBaseOnSave_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("stored");
    QTest::newRow("decimal") << "actionOutputBaseDecimal" << "DEC";
    QTest::newRow("binary") << "actionOutputBaseBinary" << "BIN";
    QTest::newRow("octal") << "actionOutputBaseOctal" << "OCT";
    QTest::newRow("hexadecimal") << "actionOutputBaseHexadecimal" << "HEX";
}

void SettingsTest::outputBaseOnSave()
{
    QFETCH(QString, actionName);
    QFETCH(QString, stored);
    auto window = TestSupport::createWindow();
    // trigger, unlike setChecked, also runs the handlers connected to the action's triggered
    // signal.
    action(*window, actionName.toLatin1().constData())->trigger();
    window->SaveSettings();
    QSettings settings(settingsPath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("OutputBase")).toString(), stored);
}

// Boolean keys go through QVariant string conversion: "false" and "0" give false, and any other
// non-empty text, even "maybe", gives true.
void SettingsTest::boolKeysConvertAsVariants_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("false") << "false" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("text") << "maybe" << true;
    QTest::newRow("true") << "true" << true;
}

void SettingsTest::boolKeysConvertAsVariants()
{
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SyntaxHelp"), stored);
    }
    auto window = TestSupport::createWindow();
    QCOMPARE(action(*window, "actionSyntax_Help")->isChecked(), checked);
}

// Keys under Updates and Diagnostics are not written by the window. After two saves they must keep
// their values. The second save must also leave exactly the key list of the first, so a save
// neither drops foreign keys nor adds keys on a repeat.
void SettingsTest::otherKeysSurviveRepeatedSaves()
{
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Updates/DismissedRelease"), QStringLiteral("3.1.4"));
        settings.setValue(QStringLiteral("Diagnostics/RestartToken"), QStringLiteral("token-7"));
    }
    auto window = TestSupport::createWindow();
    window->SaveSettings();
    // A temporary QSettings reads the file as it stands after the first save.
    QStringList firstKeys = QSettings(settingsPath(), QSettings::IniFormat).allKeys();
    action(*window, "actionSyntax_Help")->setChecked(false);
    window->SaveSettings();
    QSettings settings(settingsPath(), QSettings::IniFormat);
    QCOMPARE(settings.allKeys(), firstKeys);
    QCOMPARE(settings.value(QStringLiteral("SyntaxHelp")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("Updates/DismissedRelease")).toString(), QStringLiteral("3.1.4"));
    QCOMPARE(settings.value(QStringLiteral("Diagnostics/RestartToken")).toString(), QStringLiteral("token-7"));
}

// Fails as root too: no permission is involved.
void SettingsTest::failedSaveIsReported()
{
    // A directory at the settings file's own path makes the write fail without depending on
    // permissions.
    QVERIFY(QDir().mkpath(settingsPath()));
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    action(*window, "actionSave_Settings")->trigger();
    QCOMPARE(pad.status(), QStringLiteral("Settings could not be saved"));
}

void SettingsTest::specialFileInTheSettingsPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("symbolic link to /dev/zero") << "zero";
}

// The program starts with its defaults instead of waiting on the pipe or
// reading the device without end, and Save Settings says it failed.
void SettingsTest::specialFileInTheSettingsPlace()
{
    QFETCH(QString, kind);
    // mkfifo creates a named pipe with mode 0600; the other row puts a symbolic link to /dev/zero
    // in the file's place.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(settingsPath()).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), settingsPath()));
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    QCOMPARE(checkedOutputBase(*window), QStringLiteral("actionOutputBaseDecimal"));
    for (const char* name : OptionActions)
        QVERIFY(action(*window, name)->isChecked());
    action(*window, "actionSave_Settings")->trigger();
    QCOMPARE(pad.status(), QStringLiteral("Settings could not be saved"));
}

// The old file's broken syntax says nothing about the write just made.
void SettingsTest::saveOverABrokenFileIsReportedSaved()
{
    {
        // The group header lacks its closing bracket, so reading this file through QSettings would
        // give a format error.
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General\nFormat=0.0\n");
    }
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    action(*window, "actionOutputBaseOctal")->setChecked(true);
    action(*window, "actionSave_Settings")->trigger();
    QCOMPARE(pad.status(), QStringLiteral("Settings Saved"));
    QSettings written(settingsPath(), QSettings::IniFormat);
    // The file written by the save must parse cleanly and hold the new base.
    QCOMPARE(written.status(), QSettings::NoError);
    QCOMPARE(written.value(QStringLiteral("OutputBase")).toString(), QStringLiteral("OCT"));
}

// The lock is the settings path with ".lock" appended. A folder and a pipe give the same "is not a
// file" message, and a lock held by another process gives its own message.
void SettingsTest::lockThatCannotBeTaken_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("status");
    QTest::newRow("folder") << "folder" << "Settings not saved: their lock, Sumvelle.ini.lock, is not a file";
    QTest::newRow("named pipe") << "fifo" << "Settings not saved: their lock, Sumvelle.ini.lock, is not a file";
    QTest::newRow("held by a live process") << "held" << "Settings not saved: another Sumvelle holds them";
}

// Save Settings gives up on a lock it cannot take instead of waiting for it,
// says so, and leaves the file as it was.
void SettingsTest::lockThatCannotBeTaken()
{
    QFETCH(QString, lock);
    QFETCH(QString, status);
    const QByteArray before = "[General]\nFormat=0.00\nOutputBase=HEX\n";
    {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Checks that every byte was written, since the file is later compared byte for byte with
        // this content.
        QCOMPARE(file.write(before), before.size());
    }
    const QString lockPath = settingsPath() + QStringLiteral(".lock");
    // Stays null for the folder and pipe rows; in the held row it owns the lock until it is reset.
    std::unique_ptr<TestSupport::HeldLock> holder;
    if (lock == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(lockPath));
    else if (lock == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    else
        holder = TestSupport::HeldLock::lockFile(lockPath);
    // A null holder passes. A real holder must actually hold the lock, so the held row can't pass
    // on a lock that was never taken.
    QVERIFY(!holder || holder->holding);

    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    action(*window, "actionOutputBaseOctal")->setChecked(true);
    action(*window, "actionSave_Settings")->trigger();
    QCOMPARE(pad.status(), status);
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A save that gives up must leave the file unchanged.
    QCOMPARE(file.readAll(), before);

    // Releases the holder first, then removes whatever sits at the lock path: rmdir for the
    // folder, remove for the pipe or a leftover lock file.
    holder.reset();
    if (QFileInfo(lockPath).isDir())
        QVERIFY(QDir().rmdir(lockPath));
    else
        QFile::remove(lockPath);
    // Once the lock is free, the same save goes through.
    action(*window, "actionSave_Settings")->trigger();
    QCOMPARE(pad.status(), QStringLiteral("Settings Saved"));
    QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat).value(QStringLiteral("OutputBase")).toString(),
             QStringLiteral("OCT"));
}

// The folder goes while the window runs; saving makes it again, as the
// start made it, before it takes the lock that lives in it.
void SettingsTest::removedDataFolderIsMadeAgain()
{
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    const QString folder = QFileInfo(settingsPath()).path();
    // The whole data folder, settings and lock location included, is deleted after the window has
    // started.
    QVERIFY(QDir(folder).removeRecursively());
    action(*window, "actionOutputBaseHexadecimal")->setChecked(true);
    action(*window, "actionSave_Settings")->trigger();
    QCOMPARE(pad.status(), QStringLiteral("Settings Saved"));
    QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat).value(QStringLiteral("OutputBase")).toString(),
             QStringLiteral("HEX"));
}

SUMVELLE_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
