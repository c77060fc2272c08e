#include "pad/mainwindow.h"

#include "pad/FileReading.h"
#include "pad/StoragePaths.h"
#include "pad/MainWindowForm.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {
// The settings file to load from, or none where it is missing, unreadable or
// no regular file.
std::unique_ptr<QSettings> OpenSettingsToLoad()
{
    const QString path = StoragePaths::SettingsFilePath();
    if (!StoragePaths::SettingsFileUsable(path))
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// How long Save Settings waits for another program to let go of the file.
constexpr int SettingsLockWaitMs = 1000;

// Takes the lock that every writer of the settings file takes, QSettings
// too, or says why it cannot. QSettings' own wait has no end: for a lock it
// cannot read (a folder, a named pipe) for ever, for one a live process holds
// until the lock is half a minute old.
QString TakeSettingsLock(QLockFile& lock, const QString& lockPath)
{
    const QFileInfo info(lockPath);
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        return QStringLiteral("Settings not saved: their lock, %1, is not a file").arg(info.fileName());
    if (lock.tryLock(SettingsLockWaitMs))
        return QString();
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("Settings not saved: another Sumvelle holds them");
    return QStringLiteral("Settings not saved: their lock could not be taken");
}
} // namespace

// Only the keys named here are written: the keys that other parts of the
// program keep in the same file stay as they are. QSettings writes them into
// a draft, a copy of the file, under our own lock with its time limit; the
// draft then replaces the file whole, which is never seen half written.
void MainWindow::SaveSettings()
{
    const QString path = StoragePaths::SettingsFilePath();
    QLockFile lock(path + QStringLiteral(".lock"));
    const QString refusal = TakeSettingsLock(lock, lock.fileName());
    if (!refusal.isEmpty()) {
        ShowStatus(refusal);
        return;
    }
    QByteArray bytes;
    const FileReading::Outcome read = FileReading::ReadRegular(path, StoragePaths::MaximumSettingsFileBytes, bytes);
    if (!read.ok() && read.status != FileReading::Status::Missing) {
        ShowStatus(QStringLiteral("Settings could not be saved"));
        return;
    }
    const QTemporaryDir scratch;
    const QString draft = scratch.filePath(QStringLiteral("Sumvelle.ini"));
    QFile draftFile(draft);
    if (!scratch.isValid() || !draftFile.open(QIODevice::WriteOnly) || draftFile.write(bytes) != bytes.size()) {
        ShowStatus(QStringLiteral("Settings could not be saved"));
        return;
    }
    draftFile.close();

    QSettings settings(draft, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Font"), ui->Text1->font());
    settings.setValue(QStringLiteral("Format"), numberFormat);
    settings.setValue(QStringLiteral("UseWordOperators"), ui->actionUse_Word_Oporators->isChecked());
    settings.setValue(QStringLiteral("IgnoreText"), ui->actionIgnore_Text_When_Cannot_Solve->isChecked());
    settings.setValue(QStringLiteral("SaveLogOnClear"), ui->actionSave_Log_On_Clear->isChecked());
    settings.setValue(QStringLiteral("PredictiveTextComplete"), ui->actionPredictive_Text_Complete->isChecked());
    settings.setValue(QStringLiteral("SyntaxHelp"), ui->actionSyntax_Help->isChecked());

    QString outputBase = QStringLiteral("DEC");
    if (ui->actionOutputBaseBinary->isChecked())
        outputBase = QStringLiteral("BIN");
    else if (ui->actionOutputBaseOctal->isChecked())
        outputBase = QStringLiteral("OCT");
    else if (ui->actionOutputBaseHexadecimal->isChecked())
        outputBase = QStringLiteral("HEX");
    settings.setValue(QStringLiteral("OutputBase"), outputBase);

    SaveCustomFunctions(settings);
    settings.setValue(QStringLiteral("TopMost"), windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    settings.setValue(QStringLiteral("WindowGeometry"), saveGeometry());

    // A file that could not be written must not read as saved. The status
    // keeps its first error, so a syntax error of the file as it was read
    // would hide the outcome of the write: a file that was unreadable and now
    // reads cleanly was written.
    settings.sync();
    bool saved = settings.status() == QSettings::NoError;
    if (settings.status() == QSettings::FormatError) {
        const QSettings written(draft, QSettings::IniFormat);
        saved = written.status() == QSettings::NoError
            && written.value(QStringLiteral("OutputBase")).toString() == outputBase;
    }
    if (saved) {
        QSaveFile file(path);
        saved = FileReading::ReadRegular(draft, StoragePaths::MaximumSettingsFileBytes, bytes).ok()
            && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    ShowStatus(saved ? QStringLiteral("Settings Saved") : QStringLiteral("Settings could not be saved"));
}

// Each key is applied only when the file has it; a missing or unreadable file,
// or one that is no regular file, leaves the form's defaults. The file is
// found, checked and read once for both halves: doing that twice took an
// eighth of the settings fuzz target's time.
void MainWindow::LoadSettings()
{
    if (const auto settings = OpenSettingsToLoad()) {
        ApplyWindowSettings(*settings);
        ApplyMenuSettings(*settings);
    }
}

// What the window shows first: the pad's font, staying on top and the
// window's place.
void MainWindow::LoadWindowSettings()
{
    if (const auto settings = OpenSettingsToLoad())
        ApplyWindowSettings(*settings);
}

void MainWindow::ApplyWindowSettings(QSettings& settings)
{
    if (settings.contains(QStringLiteral("Font"))) {
        // A font is stored as one; a hand-edited text that names none, an
        // empty one too, leaves the form's font.
        const QVariant stored = settings.value(QStringLiteral("Font"));
        QFont font;
        if (stored.metaType() == QMetaType::fromType<QFont>())
            ui->Text1->setFont(stored.value<QFont>());
        else if (!stored.toString().trimmed().isEmpty() && font.fromString(stored.toString()))
            ui->Text1->setFont(font);
    }
    if (settings.contains(QStringLiteral("TopMost")))
        ApplyTopMostState(settings.value(QStringLiteral("TopMost")).toBool());
    if (settings.contains(QStringLiteral("WindowGeometry")))
        restoreGeometry(settings.value(QStringLiteral("WindowGeometry")).toByteArray());
}

// The options the menus show, the number format and the custom functions.
void MainWindow::LoadMenuSettings()
{
    if (const auto settings = OpenSettingsToLoad())
        ApplyMenuSettings(*settings);
}

void MainWindow::ApplyMenuSettings(QSettings& settings)
{
    if (settings.contains(QStringLiteral("Format")))
        numberFormat = settings.value(QStringLiteral("Format")).toString();

    const std::pair<const char*, QAction*> checks[] = {
        {"UseWordOperators", ui->actionUse_Word_Oporators},
        {"IgnoreText", ui->actionIgnore_Text_When_Cannot_Solve},
        {"SaveLogOnClear", ui->actionSave_Log_On_Clear},
        {"PredictiveTextComplete", ui->actionPredictive_Text_Complete},
        {"SyntaxHelp", ui->actionSyntax_Help},
    };
    for (const auto& [key, action] : checks) {
        const QString name = QString::fromLatin1(key);
        if (settings.contains(name))
            action->setChecked(settings.value(name).toBool());
    }

    if (settings.contains(QStringLiteral("OutputBase"))) {
        const QString base = settings.value(QStringLiteral("OutputBase")).toString().trimmed().toUpper();
        QAction* const bases[] = {ui->actionOutputBaseDecimal, ui->actionOutputBaseBinary, ui->actionOutputBaseOctal,
                                  ui->actionOutputBaseHexadecimal};
        for (QAction* action : bases)
            action->setChecked(false);
        if (base == QLatin1String("BIN"))
            ui->actionOutputBaseBinary->setChecked(true);
        else if (base == QLatin1String("OCT"))
            ui->actionOutputBaseOctal->setChecked(true);
        else if (base == QLatin1String("HEX"))
            ui->actionOutputBaseHexadecimal->setChecked(true);
        else
            ui->actionOutputBaseDecimal->setChecked(true);
    }

    LoadCustomFunctions(settings);
}

void MainWindow::ApplyTopMostState(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    show();
    // Platform plugins come in variants ("wayland-egl"): the family counts.
    const QString platform = QGuiApplication::platformName().toLower();
    if (on && (platform.contains(QLatin1String("xcb")) || platform.contains(QLatin1String("wayland"))))
        raise();
}

void MainWindow::ChooseTopMost(bool on)
{
    ApplyTopMostState(on);
    ShowStatus(on ? QStringLiteral("Topmost set") : QStringLiteral("Topmost cleared"));
}

void MainWindow::on_actionSave_Settings_triggered()
{
    SaveSettings();
}
