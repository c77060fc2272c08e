#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"
#include "tools/LogViewer.h"
#include "tools/UpdateWindow.h"
#include "tools/searchdialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

void MainWindowTestAccess::resetToNew(MainWindow& window, const MainWindow& reference)
{
    // Dialogs go; the window makes them again at first use, as a new one does.
    delete window.searchDialog;
    window.searchDialog = nullptr;
    delete window.logViewer;
    window.logViewer = nullptr;
    delete window.helpWindow;
    window.helpWindow = nullptr;
    delete window.updateWindow;
    window.updateWindow = nullptr;
    window.pendingHelpKey = reference.pendingHelpKey;
    window.HideAutoCompletePopup();
    window.HideSyntaxHint();

    // Options, font and frame as a new window has them. The reference stays
    // as it was made, so its options and its pad are read once; so are the
    // window's checkable actions and its pad, as searching the whole window
    // cost more than all the rest of a reset. Every action comes from the
    // window's form, made with the window.
    auto* const referenceWindow = const_cast<MainWindow*>(&reference);
    static QPointer<MainWindow> checksOf; // null once that window is gone
    static QHash<QString, bool> checks;
    static QPlainTextEdit* referencePadEditor = nullptr;
    static QLabel* referenceStatus = nullptr;
    static int checksRead = 0;
    if (checksOf != referenceWindow) {
        ++checksRead;
        checks.clear();
        for (const QAction* action : reference.findChildren<QAction*>()) {
            if (action->isCheckable() && !action->objectName().isEmpty())
                checks.insert(action->objectName(), action->isChecked());
        }
        const TestSupport::Pad referencePad(referenceWindow);
        referencePadEditor = referencePad.editor();
        referenceStatus = referencePad.statusLabel();
        checksOf = referenceWindow;
    }
    struct WindowParts
    {
        QPointer<MainWindow> window; // null once that window is gone
        int listedAgainst = 0;       // the checks read when its actions were listed
        QList<std::pair<QPointer<QAction>, bool>> checkable;
        QPointer<QPlainTextEdit> pad;
        QPointer<QLabel> status;
        // The pad as the last reset left it, to tell whether it changed since.
        qint64 padChanges = -1;
        QTextCursor padCursor;
        QTextCharFormat padFormat;
    };
    static WindowParts parts;
    if (parts.window != &window || parts.listedAgainst != checksRead) {
        parts.window = &window;
        parts.listedAgainst = checksRead;
        parts.padChanges = -1;
        parts.checkable.clear();
        for (QAction* action : window.findChildren<QAction*>()) {
            const auto check = checks.constFind(action->objectName());
            if (action->isCheckable() && check != checks.constEnd())
                parts.checkable.append({action, *check});
        }
        const TestSupport::Pad windowPad(&window);
        parts.pad = windowPad.editor();
        parts.status = windowPad.statusLabel();
    }
    for (const auto& [action, checked] : parts.checkable) {
        if (action && action->isChecked() != checked)
            action->setChecked(checked);
    }
    QPlainTextEdit* pad = parts.pad;
    pad->setFont(referencePadEditor->font());
    if (window.windowFlags() != reference.windowFlags())
        window.setWindowFlags(reference.windowFlags());
    window.resize(reference.size());

    // Calculation state.
    static_cast<CalculationState&>(window) = static_cast<const CalculationState&>(reference);
    window.customFunctions = reference.customFunctions;
    window.customFunctionNameIndex.reset();
    window.lastNormalisedLine.reset();
    window.lastWordOperatorOutput = reference.lastWordOperatorOutput;
    window.completionVocabulary.reset();
    window.setProperty(MainWindow::OneTimeOutputBaseProperty, QVariant());

    window.uptimeClock.start();

    // Run flags.
    window.busy = false;
    window.solveRunning = false;
    window.solveCancelRequested = false;
    window.solveCancelled = false;
    window.solveApproximate = false;
    window.closeRequested = false;
    window.submitPending = false;

    // The pad, its document and its history. A pad that nothing changed
    // since the last reset (not its text, its formats, its history, its
    // cursor or its place) is as that reset left it: putting its text back
    // took a twentieth of the settings target's time, which never touches it.
    // Its changes still count one, as the text put back would.
    QTextDocument* const padDocument = pad->document();
    if (window.padChanges == parts.padChanges && !padDocument->isModified() && !padDocument->isUndoAvailable()
        && !padDocument->isRedoAvailable() && pad->textCursor() == parts.padCursor
        && pad->currentCharFormat() == parts.padFormat && pad->verticalScrollBar()->value() == 0
        && pad->horizontalScrollBar()->value() == 0) {
        ++window.padChanges;
    } else {
        const QSignalBlocker blocker(pad);
        pad->setPlainText(referencePadEditor->toPlainText());
    }
    window.autoCompletePrefixStart = reference.autoCompletePrefixStart;
    window.autoCompletePrefixEnd = reference.autoCompletePrefixEnd;
    window.undoStack = reference.undoStack;
    window.redoStack = reference.redoStack;
    window.editTransactionOpen = reference.editTransactionOpen;
    window.undoSnapshotsTaken = reference.undoSnapshotsTaken;
    window.UpdateUndoRedoActions();
    window.documentPath = reference.documentPath;
    window.UpdateDocumentWindowTitle();
    parts.status->setText(referenceStatus->text());
    // The pad counts as kept (opened, saved or logged) as far behind its
    // changes as a new window's does.
    window.padChangesKept = window.padChanges - (reference.padChanges - reference.padChangesKept);
    window.padKeptForExit = reference.padKeptForExit;
    window.openedDocument = reference.openedDocument;
    parts.padChanges = window.padChanges;
    parts.padCursor = pad->textCursor();
    parts.padFormat = pad->currentCharFormat();
}

namespace TestSupport {

namespace {
// A new window made once, from the files as a new one finds them, is the
// state every reset brings a window back to. Never destroyed: it lives as
// long as the application.
MainWindow* reference = nullptr;
} // namespace

void resetWindow(MainWindow* window)
{
    // The settings and log files go, and start-up's copies come back.
    const QString data = StoragePaths::DataDirectory();
    TestSupport::removeTree(data);
    StoragePaths::CopyFilesToDataLocation(QCoreApplication::applicationDirPath(), data);
    if (!reference)
        reference = createWindow().release();
    MainWindowTestAccess::resetToNew(*window, *reference);
}

void resetWindowKeepingFiles(MainWindow* window)
{
    if (reference)
        MainWindowTestAccess::resetToNew(*window, *reference);
    else
        resetWindow(window);
}

} // namespace TestSupport
