#include "pad/SettingsFile.h"

#include "pad/FileReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace SettingsFile {

namespace {
const QString NotSaved = QStringLiteral("Settings could not be saved");

// Takes the lock that every writer of the settings file takes, QSettings
// too, or says why it cannot.
QString TakeLock(QLockFile& lock)
{
    const QFileInfo info(lock.fileName());
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        return QStringLiteral("Settings not saved: their lock, %1, is not a file").arg(info.fileName());
    if (lock.tryLock(LockWaitMs))
        return QString();
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("Settings not saved: another Sumvelle holds them");
    return QStringLiteral("Settings not saved: their lock could not be taken");
}
} // namespace

WriteOutcome Write(const std::function<void(QSettings&)>& setKeys, const QString& path)
{
    // The lock lives beside the file: a data folder removed while the
    // program runs is made again, as the start made it.
    QDir().mkpath(QFileInfo(path).path());
    QLockFile lock(path + QStringLiteral(".lock"));
    const QString refusal = TakeLock(lock);
    if (!refusal.isEmpty())
        return {refusal};
    QByteArray bytes;
    const FileReading::Outcome read = FileReading::ReadRegular(path, StoragePaths::MaximumSettingsFileBytes, bytes);
    if (!read.ok() && read.status != FileReading::Status::Missing)
        return {NotSaved};
    const QTemporaryDir scratch;
    const QString draft = scratch.filePath(QStringLiteral("Sumvelle.ini"));
    QFile draftFile(draft);
    if (!scratch.isValid() || !draftFile.open(QIODevice::WriteOnly) || draftFile.write(bytes) != bytes.size())
        return {NotSaved};
    draftFile.close();

    QSettings settings(draft, QSettings::IniFormat);
    setKeys(settings);
    // A file that could not be written must not read as saved. The status
    // keeps its first error, so a syntax error of the file as it was read
    // would hide the outcome of the write: a draft that was unreadable and
    // now reads cleanly was written.
    settings.sync();
    bool saved = settings.status() == QSettings::NoError;
    if (settings.status() == QSettings::FormatError)
        saved = QSettings(draft, QSettings::IniFormat).status() == QSettings::NoError;
    if (saved) {
        QSaveFile file(path);
        saved = FileReading::ReadRegular(draft, StoragePaths::MaximumSettingsFileBytes, bytes).ok()
            && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    return {saved ? QString() : NotSaved};
}

} // namespace SettingsFile
