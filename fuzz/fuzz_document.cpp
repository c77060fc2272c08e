// The document reader: any bytes become the pad's text (strict UTF-8, else
// Windows-1252), and saving the document unedited writes the same bytes.

#include "FuzzSupport.h"

#include "pad/DocumentEncoding.h"
#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"

#include <QDir>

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
    const QByteArray saved = OpenedBytes(FuzzSupport::InputWindow(), DocumentPath(), input);
    // A saved document opens and saves again unchanged.
    if (OpenedBytes(FuzzSupport::NextInputWindow(), SavedPath(), saved) != saved)
        std::abort();
    // A document saved as it was opened keeps every byte of its file.
    if (saved != input)
        std::abort();
    // Opening a document writes nothing of its own.
    FuzzSupport::FinishInput({DocumentPath(), SavedPath()});
    return 0;
}
