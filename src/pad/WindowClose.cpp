#include "pad/mainwindow.h"

#include "pad/FileReading.h"
#include "pad/StoragePaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace {
// Names the last recovery file until the next start has shown it.
QString RecoveryNotePath()
{
    return QFileInfo(StoragePaths::LogFilePath()).dir().filePath(QStringLiteral("Sumvelle.recovered"));
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Beside the log, in a file of its own that no earlier one shares.
bool WriteRecoveryFile(const QString& padText)
{
    const QDir directory = QFileInfo(StoragePaths::LogFilePath()).dir();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = directory.filePath(QStringLiteral("Sumvelle-recovered-%1.txt").arg(stamp));
    for (int i = 2; QFileInfo::exists(path); ++i)
        path = directory.filePath(QStringLiteral("Sumvelle-recovered-%1-%2.txt").arg(stamp).arg(i));
    return WriteWhole(path, padText.toUtf8()) && WriteWhole(RecoveryNotePath(), path.toUtf8());
}
} // namespace

// Closing while the nonlinear solver runs stops it at its next poll; it then
// answers nothing, since the pad is going away.
// When the log cannot take the pad, the user chooses: the pad would be lost.
void MainWindow::closeEvent(QCloseEvent* event)
{
    FinishForm();
    QString error;
    if (!padKeptForExit && !AppendLogRecord(error)) {
        const QString reason = QStringLiteral("Calculator log could not be written: ") + error;
        ShowStatus(reason);
        const auto answer = QMessageBox::warning(this, QStringLiteral("Calculator Log"),
                                                 reason + QStringLiteral("\n\nClose without logging the pad?"),
                                                 QMessageBox::Close | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Close) {
            event->ignore();
            return;
        }
    }
    closeRequested = true;
    if (solveRunning)
        solveCancelRequested = true;
    QMainWindow::closeEvent(event);
}

// Nobody is there to answer a dialog: the pad goes to the log, or to a
// recovery file, without one. Ending every event loop also ends those of
// open dialogs, and a running solve stops at its next poll.
void MainWindow::KeepPadAndQuit(int exitCode)
{
    if (!padKeptForExit) {
        FinishForm();
        QString error;
        if (!AppendLogRecord(error) && !WriteRecoveryFile(PadText()))
            qWarning("Sumvelle: the pad could be neither logged (%s) nor kept in a recovery file", qPrintable(error));
        padKeptForExit = true;
    }
    closeRequested = true;
    if (solveRunning)
        solveCancelRequested = true;
    QApplication::closeAllWindows();
    QCoreApplication::exit(exitCode);
}

QString MainWindow::TakeRecoveryNotice()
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
