#include "pad/StoragePaths.h"

#include "pad/FileReading.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace StoragePaths {

QString DataDirectory()
{
    // The place follows from the environment and the application's name,
    // which stay as they are once the application exists; finding it anew
    // cost every load and save of the settings a little. Before then there
    // is no name to go by, so nothing is kept.
    if (!QCoreApplication::instance())
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    static const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return directory;
}

namespace {
// Whether the paths formed in the directory can be kept: the data directory
// is found once the application exists, and the settings and the log ask for
// their files in it at every load and save.
bool IsKeptDataDirectory(const QString& directory)
{
    return QCoreApplication::instance() && directory == DataDirectory();
}
} // namespace

QString SettingsFilePath(const QString& directory)
{
    if (IsKeptDataDirectory(directory)) {
        static const QString path = QDir(directory).filePath(QStringLiteral("Sumvelle.ini"));
        return path;
    }
    return QDir(directory).filePath(QStringLiteral("Sumvelle.ini"));
}

QString LogFilePath(const QString& directory)
{
    if (IsKeptDataDirectory(directory)) {
        static const QString path = QDir(directory).filePath(QStringLiteral("Sumvelle.log"));
        return path;
    }
    return QDir(directory).filePath(QStringLiteral("Sumvelle.log"));
}

bool SettingsFileUsable(const QString& path)
{
    return FileReading::AbsentOrRegular(path, MaximumSettingsFileBytes);
}

void CopyFilesToDataLocation(const QString& executableDirectory, const QString& dataLocation)
{
    if (dataLocation.isEmpty() || !QDir().mkpath(dataLocation))
        return;
    const std::pair<QString, QString> copies[] = {
        {SettingsFilePath(executableDirectory), SettingsFilePath(dataLocation)},
        {LogFilePath(executableDirectory), LogFilePath(dataLocation)},
    };
    for (const auto& [oldPath, newPath] : copies) {
        if (oldPath == newPath)
            continue;
        // Copying a pipe or a device would never end.
        if (QFileInfo(oldPath).isFile() && !QFile::exists(newPath))
            QFile::copy(oldPath, newPath);
    }
}

namespace {
// Names the last recovery file until the next start has shown it.
QString RecoveryNotePath()
{
    return QFileInfo(LogFilePath()).dir().filePath(QStringLiteral("Sumvelle.recovered"));
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
} // namespace

// Beside the log, in a file of its own that no earlier one shares.
bool WriteRecoveryFile(const QString& padText)
{
    const QDir directory = QFileInfo(LogFilePath()).dir();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = directory.filePath(QStringLiteral("Sumvelle-recovered-%1.txt").arg(stamp));
    for (int i = 2; QFileInfo::exists(path); ++i)
        path = directory.filePath(QStringLiteral("Sumvelle-recovered-%1-%2.txt").arg(stamp).arg(i));
    return WriteWhole(path, padText.toUtf8()) && WriteWhole(RecoveryNotePath(), path.toUtf8());
}
QString TakeRecoveryNotice()
{
    const QString notePath = RecoveryNotePath();
    QByteArray bytes;
    if (!FileReading::ReadRegular(notePath, 64 * 1024, bytes).ok())
        return QString();
    QFile::remove(notePath);
    const QString recoveryPath = QString::fromUtf8(bytes).trimmed();
    if (recoveryPath.isEmpty() || !QFileInfo(recoveryPath).isFile())
        return QString();
    return QStringLiteral("The last session's pad could not be logged; it was kept in ") + recoveryPath;
}

} // namespace StoragePaths
