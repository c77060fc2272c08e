// The document reader: any bytes become the pad's text (strict UTF-8, else
// Windows-1252), saving the document unedited writes the same bytes, and an
// edited one is written so that it opens as the text it was saved from.

#include "FuzzSupport.h"

#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

namespace {
// The two files an input writes, in the data directory.
const QString& DocumentPath()
{
    static const QString path = QDir(StoragePaths::DataDirectory()).filePath(QStringLiteral("document.txt"));
    return path;
}
const QString& SavedPath()
{
    static const QString path = QDir(StoragePaths::DataDirectory()).filePath(QStringLiteral("saved.txt"));
    return path;
}

// Opens the bytes, written as the file given, in the given window, as new,
// and gives what saving the pad would write.
QByteArray OpenedBytes(MainWindow& window, const QString& path, QByteArrayView bytes)
{
    if (!window.OpenDocumentFromPath(FuzzSupport::WriteDataFile(path, bytes)))
        std::abort();
    return window.DocumentBytes();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    MainWindow& window = FuzzSupport::InputWindow();
    // A document saved as it was opened keeps every byte of its file.
    if (OpenedBytes(window, DocumentPath(), input) != input)
        std::abort();
    // One character typed at its start sends it through the encoder, which
    // must write what opens as the same text.
    auto* pad = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QTextCursor(pad->document()).insertText(QStringLiteral("7"));
    const QString edited = pad->toPlainText();
    const QByteArray saved = window.DocumentBytes();
    MainWindow& reopened = FuzzSupport::NextInputWindow();
    OpenedBytes(reopened, SavedPath(), saved);
    if (reopened.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText() != edited)
        std::abort();
    // Opening a document writes nothing of its own.
    FuzzSupport::FinishInput({DocumentPath(), SavedPath()});
    return 0;
}
