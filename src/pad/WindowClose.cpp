#include "pad/mainwindow.h"

#include "pad/StoragePaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>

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
        // An empty pad has nothing to recover.
        if (!AppendLogRecord(error) && !PadText().isEmpty() && !StoragePaths::WriteRecoveryFile(PadText()))
            qWarning("Sumvelle: the pad could be neither logged (%s) nor kept in a recovery file", qPrintable(error));
        padKeptForExit = true;
    }
    closeRequested = true;
    if (solveRunning)
        solveCancelRequested = true;
    QApplication::closeAllWindows();
    QCoreApplication::exit(exitCode);
}
