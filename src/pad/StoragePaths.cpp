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

QString SettingsFilePath(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("Sumvelle.ini"));
}

QString LogFilePath(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("Sumvelle.log"));
}

bool SettingsFileUsable(const QString& path)
{
    return FileReading::AbsentOrRegular(path, MaximumSettingsFileBytes);
}

} // namespace StoragePaths
