#include "pad/StoragePaths.h"

#include "pad/FileReading.h"

#include <QCoreApplication>
#include <QDir>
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

} // namespace StoragePaths
