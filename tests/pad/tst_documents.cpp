/*
 * Tests the window's document handling: decoding and encoding of files, byte-exact round trips,
 * the size limit, failed and cancelled saves, Save As with the real dialog, drops, and refusals
 * while a calculation runs. init gives each slot a new temporary folder, window and pad driver. It
 * also replaces the window's DocumentPrompts callbacks with lambdas: the file dialogs answer
 * nextPath, the drop question answers nextChoice and records the file name, and warnings are
 * recorded instead of shown. As a result, the commands run without any dialog, except in the one
 * slot that restores the real Save As dialog. The FileSizeLimit helper lowers the process's
 * file-size limit, so that a save can be cut short on purpose.
 */
#include "pad/DocumentEncoding.h"
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<unreadable>" instead of as empty, so it never
    // matches an expected empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes exactly the given bytes over the file; a failed open or a short write is recorded as a
// test failure.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Lowers the largest file this process may write, with the signal that the
// kernel would send ignored, so that a write is cut short even for root.
class FileSizeLimit
{
public:
    // Saves the current limit and the SIGXFSZ handler, then lowers only the soft limit. While the
    // signal is ignored, a write past the limit fails and returns to the caller instead of ending
    // the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Puts back the saved limit and handler; failedSaves scopes the object to the save alone.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    // The limits as they were before the constructor ran.
    rlimit saved{};
    // The handler that std::signal returned, restored by the destructor.
    void (*oldHandler)(int) = nullptr;
};
} // namespace

class DocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decoding_data();
    void decoding();
    void openThenSave_data();
    void openThenSave();
    void largeDocumentRoundTrip();
    void editedBeyondItsEncoding_data();
    void editedBeyondItsEncoding();
    void openResetsTheHistoryAndTheBold();
    void newDocument();
    void insertIsOneUndoStep();
    void unreadableFiles_data();
    void unreadableFiles();
    void sizeLimit_data();
    void sizeLimit();
    void savingAboveTheLimit_data();
    void savingAboveTheLimit();
    void failedSaves_data();
    void failedSaves();
    void cancelledDialogsDoNothing();
    void saveAsAddsTheTextSuffix_data();
    void saveAsAddsTheTextSuffix();
    void drops_data();
    void drops();
    void replacingLogsThePadFirst_data();
    void replacingLogsThePadFirst();
    void refusedWhileSolving_data();
    void refusedWhileSolving();

private:
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TestSupport::Pad> pad;
    std::unique_ptr<QTemporaryDir> dir;
    QString nextPath;                          // what the next file dialog answers
    // The answer the drop question gives. init resets it to DontOpen, so a drop opens nothing
    // unless a test asks for it.
    MainWindow::DropChoice nextChoice = MainWindow::DropChoice::DontOpen;
    QStringList warnings;                      // title, then text, of each warning
    QStringList questions;                     // file names asked about

    // Every file a test writes lives in the temporary folder, which is removed in cleanup.
    QString path(const QString& name) const { return dir->filePath(name); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    void sendDrop(const QList<QUrl>& urls, bool& enterAccepted, bool& dropAccepted);
};

void DocumentsTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    window = TestSupport::createWindow();
    pad = std::make_unique<TestSupport::Pad>(window.get());
    nextPath.clear();
    nextChoice = MainWindow::DropChoice::DontOpen;
    warnings.clear();
    questions.clear();
    // The window reads its prompts through these callbacks. Replacing them lets a test choose each
    // answer beforehand and see every warning.
    MainWindow::DocumentPrompts& prompts = window->documentPrompts;
    prompts.openFileName = [this](QWidget*, const QString&) { return nextPath; };
    prompts.saveFileName = [this](QWidget*, const QString&, const QString&) { return nextPath; };
    prompts.dropChoice = [this](QWidget*, const QString& fileName) {
        questions << fileName;
        return nextChoice;
    };
    prompts.warning = [this](QWidget*, const QString& title, const QString& text) { warnings << title << text; };
}

void DocumentsTest::cleanup()
{
    // The pad driver goes first because it points at the window. The folder goes last, after the
    // window has let go of any file in it.
    pad.reset();
    window.reset();
    dir.reset();
}

void DocumentsTest::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The row names state the rules. A single invalid UTF-8 sequence makes the whole file
    // Windows-1252, and only the first UTF-8 byte-order mark is dropped. A UTF-16 mark counts only
    // if the rest decodes as UTF-16. Undefined Windows-1252 bytes become control characters rather
    // than being lost.
    QTest::newRow("lone E9 is Windows-1252") << QByteArray("\xE9") << QStringLiteral("\u00E9");
    QTest::newRow("C3 A9 is UTF-8") << QByteArray("\xC3\xA9") << QStringLiteral("\u00E9");
    QTest::newRow("one stray byte makes it all 1252")
        << QByteArray("\xC3\xA9 \x92") << QStringLiteral("\u00C3\u00A9 \u2019");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("\u00ED\u00A0\u20AC");
    QTest::newRow("overlong") << QByteArray("\xC0\x80", 2) << QStringLiteral("\u00C0\u20AC");
    QTest::newRow("cut off at the end") << QByteArray("a\xE2\x82") << QStringLiteral("a\u00E2\u201A");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\u00F4\u0090\u20AC\u20AC");
    QTest::newRow("F5 lead") << QByteArray("\xF5") << QStringLiteral("\u00F5");
    QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("\U0001F600");
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF" "1+1") << QStringLiteral("1+1");
    QTest::newRow("only the first mark dropped")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "1") << QStringLiteral("\uFEFF" "1");
    QTest::newRow("UTF-16BE mark") << QByteArray("\xFE\xFF\0" "1", 4) << QStringLiteral("1");
    QTest::newRow("UTF-32BE mark") << QByteArray("\0\0\xFE\xFF\0\0\0" "1", 8) << QStringLiteral("1");
    QTest::newRow("UTF-16 mark before an odd byte count is Windows-1252")
        << QByteArray("\xFF\xFE" "1") << QStringLiteral("\u00FF\u00FE" "1");
    QTest::newRow("UTF-16 mark before a lone surrogate is Windows-1252")
        << QByteArray("\xFF\xFE\x00\xD8", 4) << QString(QStringLiteral("\u00FF\u00FE") + QChar(0) + QStringLiteral("\u00D8"));
    QTest::newRow("undefined 1252 bytes become controls")
        << QByteArray("\x81\x8D\x8F\x90\x9D\x80\x9F")
        << QStringLiteral("\u0081\u008D\u008F\u0090\u009D\u20AC\u0178");
    QTest::newRow("plain ASCII") << QByteArray("x = 3\n") << QStringLiteral("x = 3\n");
}

void DocumentsTest::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Decode looks only at the bytes, with no file name or earlier encoding.
    QCOMPARE(DocumentEncoding::Decode(bytes), text);
}

// A document saved as it was opened keeps every byte of its file; one edit
// (a "7" typed at its start) saves it by the encoding rules: the encoding it
// was read in, lines ending "\n", UTF-8 without a byte-order mark.
void DocumentsTest::openThenSave_data()
{
    // Columns: the bytes of the file, the pad text they open as, and what Save writes after the
    // "7" is typed.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("padText");
    QTest::addColumn<QByteArray>("edited");
    QTest::newRow("UTF-8") << QByteArray("1+1\n\xC3\xA9\n") << QStringLiteral("1+1\n\u00E9\n")
                           << QByteArray("71+1\n\xC3\xA9\n");
    QTest::newRow("no-break space") << QByteArray("1\xC2\xA0" "2\n") << QStringLiteral("1 2\n")
                                    << QByteArray("71\xC2\xA0" "2\n");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "1+1\n") << QStringLiteral("1+1\n")
                                     << QByteArray("71+1\n");
    QTest::newRow("leading U+FEFF of the text behind a mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx") << QByteArray("7\xEF\xBB\xBFx");
    QTest::newRow("CRLF") << QByteArray("1\r\n2\r\n") << QStringLiteral("1\n2\n") << QByteArray("71\n2\n");
    QTest::newRow("CR") << QByteArray("a\rb") << QStringLiteral("a\nb") << QByteArray("7a\nb");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\n\r") << QStringLiteral("a\nb\nc\n\n")
                                     << QByteArray("7a\nb\nc\n\n");
    QTest::newRow("line separator") << QByteArray("1\xE2\x80\xA8" "2\n") << QStringLiteral("1\n2\n")
                                    << QByteArray("71\n2\n");
    QTest::newRow("paragraph separator") << QByteArray("1\xE2\x80\xA9" "2") << QStringLiteral("1\n2")
                                         << QByteArray("71\n2");
    QTest::newRow("Windows-1252 whose line ends made it look like UTF-16")
        << QByteArray("\xFF\xFE( Tlx\r\n") << QStringLiteral("\u00FF\u00FE( Tlx\n") << QByteArray("7\xFF\xFE( Tlx\n");
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80") << QStringLiteral("caf\u00E9 \u20AC")
                                  << QByteArray("7caf\xE9 \x80");
    QTest::newRow("Windows-1252 with undefined bytes") << QByteArray("\xE9\n\x81\n") << QStringLiteral("\u00E9\n\x81\n")
                                                       << QByteArray("7\xE9\n\x81\n");
    QTest::newRow("UTF-8 with one stray byte") << QByteArray("\xC3\xA9 \x92\n") << QStringLiteral("\u00C3\u00A9 \u2019\n")
                                               << QByteArray("7\xC3\xA9 \x92\n");
    QTest::newRow("stray bytes and CRLF") << QByteArray("\x80\xFF\r\n") << QStringLiteral("\u20AC\u00FF\n")
                                          << QByteArray("7\x80\xFF\n");
    QTest::newRow("UTF-16LE with its mark") << QByteArray("\xFF\xFE" "1\0+\0" "1\0\n\0", 10) << QStringLiteral("1+1\n")
                                            << QByteArray("\xFF\xFE" "7\0" "1\0+\0" "1\0\n\0", 12);
    QTest::newRow("UTF-16LE with CRLF") << QByteArray("\xFF\xFE" "1\0\r\0\n\0", 8) << QStringLiteral("1\n")
                                        << QByteArray("\xFF\xFE" "7\0" "1\0\n\0", 8);
    QTest::newRow("UTF-16BE with its mark") << QByteArray("\xFE\xFF\0\xE9\0\n", 6) << QStringLiteral("\u00E9\n")
                                            << QByteArray("\xFE\xFF\0" "7\0\xE9\0\n", 8);
    QTest::newRow("UTF-32LE with its mark") << QByteArray("\xFF\xFE\0\0" "x\0\0\0", 8) << QStringLiteral("x")
                                            << QByteArray("\xFF\xFE\0\0" "7\0\0\0" "x\0\0\0", 12);
    // An empty file opens as an empty pad and, once edited, saves as UTF-8.
    QTest::newRow("empty") << QByteArray("") << QString() << QByteArray("7");
}

void DocumentsTest::openThenSave()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, padText);
    QFETCH(QByteArray, edited);
    writeBytes(path("in.txt"), file);
    nextPath = path("in.txt");
    action("actionOpen_Document")->trigger();
    // Whatever the file's line ends, the pad text has only "\n" line ends.
    QCOMPARE(pad->text(), padText);
    QCOMPARE(pad->status(), QStringLiteral("Opened in.txt"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle - in.txt"));
    QVERIFY(action("actionSave_Document")->isEnabled());

    // Save writes back to the same file; Save As to another, and retitles.
    action("actionSave_Document")->trigger();
    QCOMPARE(pad->status(), QStringLiteral("Saved in.txt"));
    // Saving an unedited document writes the file back byte for byte, even with CRLF line ends, a
    // byte-order mark or UTF-16.
    QCOMPARE(readBytes(path("in.txt")), file);
    nextPath = path("out.txt");
    action("actionSave_Document_As")->trigger();
    QCOMPARE(pad->status(), QStringLiteral("Saved out.txt"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle - out.txt"));
    QCOMPARE(readBytes(path("out.txt")), file);

    // After an open, the cursor is at position 0 (see openResetsTheHistoryAndTheBold), so the "7"
    // lands at the very start.
    pad->type(QStringLiteral("7"));
    action("actionSave_Document")->trigger();
    QCOMPARE(readBytes(path("out.txt")), edited);
    // Taken back, the edit leaves the document as it was opened.
    pad->key(Qt::Key_Backspace);
    action("actionSave_Document")->trigger();
    // Once the text again equals the opened text, the save again writes the original bytes,
    // including line ends that an edited save would change.
    QCOMPARE(readBytes(path("out.txt")), file);
    QVERIFY(warnings.isEmpty());
}

void DocumentsTest::largeDocumentRoundTrip()
{
    QByteArray bytes;
    // Each line adds well under 64 bytes, so the loop stops with the file just below
    // MaximumDocumentBytes. Every line holds multi-byte UTF-8 sequences.
    for (int i = 0; bytes.size() < MainWindow::MaximumDocumentBytes - 64; ++i)
        bytes += "line " + QByteArray::number(i) + " = \xE2\x82\xAC" + QByteArray::number(i * 7) + "\xC2\xA0km\n";
    writeBytes(path("big.txt"), bytes);
    QVERIFY(window->OpenDocumentFromPath(path("big.txt")));
    QVERIFY(window->WriteDocumentFile(path("copy.txt")));
    // Opening and writing through the window's own methods must keep every byte of a file near the
    // limit.
    QVERIFY(readBytes(path("copy.txt")) == bytes);
}

// A Windows-1252 document that gained a character the code page lacks is
// saved as UTF-8, losing nothing; New starts a UTF-8 document again.
void DocumentsTest::editedBeyondItsEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("saved");
    // The first row gains a character that Windows-1252 lacks and switches to UTF-8. The second
    // stays within Windows-1252. The last two hold Windows-1252 text whose bytes, saved unchanged,
    // would decode as UTF-8 or UTF-16, so they go out as UTF-8.
    QTest::newRow("no longer fits Windows-1252") << QByteArray("caf\xE9\n") << QStringLiteral("\u2192" "caf\u00E9\n")
                                                 << QByteArray("\xE2\x86\x92" "caf\xC3\xA9\n");
    QTest::newRow("still Windows-1252") << QByteArray("\xC3\xA9\x92") << QStringLiteral("\u00C3\u00A9\u2019\u2019")
                                        << QByteArray("\xC3\xA9\x92\x92");
    QTest::newRow("Windows-1252 bytes that would read as UTF-8")
        << QByteArray("\xC3\xA9\x92") << QStringLiteral("\u00C3\u00A9") << QByteArray("\xC3\x83\xC2\xA9");
    QTest::newRow("Windows-1252 bytes that would read as UTF-16")
        << QByteArray("\xFF\xFE" "A") << QStringLiteral("\u00FF\u00FE" "AB") << QByteArray("\xC3\xBF\xC3\xBE" "AB");
}

void DocumentsTest::editedBeyondItsEncoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, edited);
    QFETCH(QByteArray, saved);
    writeBytes(path("old.txt"), file);
    QVERIFY(window->OpenDocumentFromPath(path("old.txt")));
    // Selecting everything and inserting replaces the whole text in one edit.
    pad->editor()->selectAll();
    pad->editor()->insertPlainText(edited);
    // DocumentBytes gives the bytes a save would write, and decoding them must give back the
    // edited text.
    QCOMPARE(window->DocumentBytes(), saved);
    QCOMPARE(DocumentEncoding::Decode(saved), edited);
    action("actionNew_Document")->trigger();
    pad->editor()->insertPlainText(QStringLiteral("\u00E9"));
    // After New, the document is UTF-8 again, so "é" comes out as its two UTF-8 bytes.
    QCOMPARE(window->DocumentBytes(), QByteArray("\xC3\xA9"));
}

void DocumentsTest::openResetsTheHistoryAndTheBold()
{
    pad->submit(QStringLiteral("1+1"));
    QCOMPARE(pad->boldRuns(), QStringList{QStringLiteral("2")});
    // The cursor right after the bold answer.
    QTextCursor cursor = pad->editor()->textCursor();
    // Block 1 holds the bold answer "2", and its position plus 1 puts the cursor just after it.
    cursor.setPosition(pad->editor()->document()->findBlockByNumber(1).position() + 1);
    pad->editor()->setTextCursor(cursor);
    QVERIFY(action("actionUndo")->isEnabled());

    writeBytes(path("plain.txt"), "3+4\nplain");
    QVERIFY(window->OpenDocumentFromPath(path("plain.txt")));
    QCOMPARE(pad->text(), QStringLiteral("3+4\nplain"));
    QVERIFY(pad->boldRuns().isEmpty());
    // The open must clear the bold answer, move the cursor to the start and empty both the undo
    // and the redo history.
    QCOMPARE(pad->editor()->textCursor().position(), 0);
    QVERIFY(!action("actionUndo")->isEnabled());
    QVERIFY(!action("actionRedo")->isEnabled());
}

void DocumentsTest::newDocument()
{
    pad->submit(QStringLiteral("x = 3"));
    writeBytes(path("doc.txt"), "text");
    QVERIFY(window->OpenDocumentFromPath(path("doc.txt")));
    action("actionNew_Document")->trigger();
    QCOMPARE(pad->text(), QString());
    QCOMPARE(pad->status(), QStringLiteral("New Document"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle"));
    // A new document has no file, so Save is disabled until Save As names one.
    QVERIFY(!action("actionSave_Document")->isEnabled());
    QVERIFY(!action("actionUndo")->isEnabled());
    // Variables are no part of a document.
    QCOMPARE(MainWindowTestAccess::variables(*window).value(QStringLiteral("X")), 3.0);
    pad->submit(QStringLiteral("x+1"));
    // X, from before the open and the New, still gives 3 + 1 = 4, and the answer is bold as usual.
    QCOMPARE(pad->boldRuns(), QStringList{QStringLiteral("4")});
}

void DocumentsTest::insertIsOneUndoStep()
{
    pad->type(QStringLiteral("ab"));
    // The cursor now sits between "a" and "b".
    pad->key(Qt::Key_Left);
    // A last line of "-" would be joined to the line above if the pad driver
    // saw the insertion.
    writeBytes(path("part.txt"), "1+1\n-");
    nextPath = path("part.txt");
    action("actionInsert_Document_At_Cursor")->trigger();
    // The five characters of "1+1\n-" go between "a" and "b". The cursor ends after them at 1 + 5
    // = 6, and the title and Save stay as they were.
    QCOMPARE(pad->text(), QStringLiteral("a1+1\n-b"));
    QCOMPARE(pad->status(), QStringLiteral("Inserted part.txt"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle"));
    QVERIFY(!action("actionSave_Document")->isEnabled());
    QCOMPARE(pad->editor()->textCursor().position(), 6);
    // The typing run before it had its snapshot already: one Undo takes both.
    pad->key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pad->text(), QString());
}

void DocumentsTest::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
}

void DocumentsTest::unreadableFiles()
{
    QFETCH(QString, kind);
    const QString target = path(QStringLiteral("target"));
    // Each row puts something that is not a readable regular file at the target: nothing, a
    // folder, or a named pipe.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(target));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    pad->type(QStringLiteral("keep"));
    // Open and Insert must both warn with the same title and text and leave the pad, and the
    // title, as they were.
    for (const char* name : {"actionOpen_Document", "actionInsert_Document_At_Cursor"}) {
        warnings.clear();
        nextPath = target;
        action(name)->trigger();
        QCOMPARE(warnings,
                 (QStringList{QStringLiteral("Cannot Open File"), QStringLiteral("Sumvelle could not open:\n\n") + target}));
        QCOMPARE(pad->text(), QStringLiteral("keep"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle"));
    }
}

void DocumentsTest::sizeLimit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<qint64>("size");
    const qint64 limit = MainWindow::MaximumDocumentBytes;
    for (const char* command : {"open", "insert", "drop"}) {
        // Each command gets one file of exactly MaximumDocumentBytes and one a byte larger.
        QTest::addRow("%s at the limit", command) << command << limit;
        QTest::addRow("%s one byte above", command) << command << limit + 1;
    }
}

// A file above the limit is refused, naming its size and the limit, and the
// pad stays as it was.
void DocumentsTest::sizeLimit()
{
    QFETCH(QString, command);
    QFETCH(qint64, size);
    const bool fits = size <= MainWindow::MaximumDocumentBytes;
    const QString target = path(QStringLiteral("big.txt"));
    QByteArray bytes(size, 'x');
    // A newline at every 80th byte (indices 79, 159, and so on) keeps the lines short without
    // changing the size.
    for (qsizetype i = 79; i < bytes.size(); i += 80)
        bytes[i] = '\n';
    writeBytes(target, bytes);
    pad->type(QStringLiteral("keep"));
    nextPath = target;
    if (command == QLatin1String("open")) {
        action("actionOpen_Document")->trigger();
    } else if (command == QLatin1String("insert")) {
        action("actionInsert_Document_At_Cursor")->trigger();
    } else {
        // The drop is answered with Open, so it takes the same path as the Open command.
        nextChoice = MainWindow::DropChoice::Open;
        bool enterAccepted = false;
        bool dropAccepted = false;
        sendDrop({QUrl::fromLocalFile(target)}, enterAccepted, dropAccepted);
    }
    if (fits) {
        QVERIFY(warnings.isEmpty());
        // The file is all ASCII, so its text has as many characters as the file has bytes. Insert
        // adds it to the four characters of "keep", while Open and a drop replace them.
        QCOMPARE(pad->text().size(), size + (command == QLatin1String("insert") ? 4 : 0));
        return;
    }
    // The warning names the path, the file's size and the limit, in that order.
    QCOMPARE(warnings, (QStringList{QStringLiteral("Cannot Open File"),
                                    QStringLiteral("Sumvelle could not open:\n\n") + target
                                        + QStringLiteral("\n\nThe file holds %1 bytes; Sumvelle opens documents of "
                                                         "up to %2 bytes.")
                                              .arg(size)
                                              .arg(MainWindow::MaximumDocumentBytes)}));
    QCOMPARE(pad->text(), QStringLiteral("keep"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle"));
}

void DocumentsTest::savingAboveTheLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("at the limit") << MainWindow::MaximumDocumentBytes;
    QTest::newRow("one byte above") << MainWindow::MaximumDocumentBytes + 1;
}

// A save that Open would refuse still saves, and says that the file will not
// open again.
void DocumentsTest::savingAboveTheLimit()
{
    QFETCH(qint64, size);
    // The same shape of text as in sizeLimit. It is plain ASCII with "\n" line ends, so the saved
    // file holds exactly size bytes.
    QString text(size, QLatin1Char('x'));
    for (qsizetype i = 79; i < text.size(); i += 80)
        text[i] = QLatin1Char('\n');
    pad->editor()->setPlainText(text);
    nextPath = path(QStringLiteral("big.txt"));
    action("actionSave_Document_As")->trigger();
    QCOMPARE(QFileInfo(nextPath).size(), size);
    QString status = QStringLiteral("Saved big.txt");
    if (size > MainWindow::MaximumDocumentBytes)
        status += QStringLiteral(", but it is too large to open again: it holds %1 bytes; Sumvelle opens documents "
                                 "of up to %2 bytes.")
                      .arg(size)
                      .arg(MainWindow::MaximumDocumentBytes);
    QCOMPARE(pad->status(), status);
    // A plain Save to the same file reports the same status again.
    action("actionSave_Document")->trigger();
    QCOMPARE(pad->status(), status);
    QVERIFY(warnings.isEmpty());
}

void DocumentsTest::failedSaves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // A path below a regular file and a target that is a folder both fail to open for writing. A
    // write cut short by the size limit gets its own message.
    QTest::newRow("parent is a file") << "parent file" << "Sumvelle could not save:\n\n";
    QTest::newRow("target is a folder") << "folder" << "Sumvelle could not save:\n\n";
    QTest::newRow("write cut short") << "size limit" << "Sumvelle could not completely save:\n\n";
}

// None of these depends on permissions, so they fail as root too.
void DocumentsTest::failedSaves()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QByteArray old = "old contents\n";
    writeBytes(path("old.txt"), old);
    QVERIFY(window->OpenDocumentFromPath(path("old.txt")));
    // 200000 characters are far more than the 4096-byte limit set below, so the write cannot
    // complete.
    pad->editor()->setPlainText(QString(200000, QLatin1Char('7')));

    // The size-limit row saves over old.txt with Save, while the other rows use Save As on their
    // broken paths.
    QString target = path("old.txt");
    if (kind == QLatin1String("parent file")) {
        target = path("old.txt/new.txt");
    } else if (kind == QLatin1String("folder")) {
        target = path("folder");
        QVERIFY(QDir().mkdir(target));
    }
    {
        // The inner scope restores the file-size limit and the signal handler as soon as the save
        // returns.
        std::unique_ptr<FileSizeLimit> limit;
        if (kind == QLatin1String("size limit"))
            limit = std::make_unique<FileSizeLimit>(4096);
        if (target == path("old.txt")) {
            action("actionSave_Document")->trigger();
        } else {
            nextPath = target;
            action("actionSave_Document_As")->trigger();
        }
    }
    // Each failure gives exactly one warning: its title, then the message followed by the target
    // path.
    QCOMPARE(warnings, (QStringList{QStringLiteral("Cannot Save File"), message + target}));
    QVERIFY(!pad->status().startsWith(QLatin1String("Saved")));
    // A failed Save As keeps the old title, so the document still belongs to old.txt.
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle - old.txt"));
    // Even when the save cut short was aimed at old.txt itself, the file keeps its old contents.
    QCOMPARE(readBytes(path("old.txt")), old);
    QVERIFY(QFileInfo(path("folder")).isDir() || kind != QLatin1String("folder"));
    // Nothing is left behind beside the old file.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")});
}

void DocumentsTest::cancelledDialogsDoNothing()
{
    pad->type(QStringLiteral("keep"));
    const QString status = pad->status();
    // An empty answer from a file dialog stands for Cancel.
    nextPath.clear();
    for (const char* name : {"actionOpen_Document", "actionInsert_Document_At_Cursor", "actionSave_Document_As"})
        action(name)->trigger();
    QCOMPARE(pad->text(), QStringLiteral("keep"));
    QCOMPARE(pad->status(), status);
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle"));
    // Save stays disabled because no file was named.
    QVERIFY(!action("actionSave_Document")->isEnabled());
    QVERIFY(warnings.isEmpty());
}

void DocumentsTest::sendDrop(const QList<QUrl>& urls, bool& enterAccepted, bool& dropAccepted)
{
    QMimeData data;
    data.setUrls(urls);
    // Both events start as not accepted, so the flags show only what the window itself accepted.
    // The mime data lives on the stack and outlives both events.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(window.get(), &enter);
    enterAccepted = enter.isAccepted();
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(window.get(), &drop);
    dropAccepted = drop.isAccepted();
}

void DocumentsTest::saveAsAddsTheTextSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // A name without a suffix gains ".txt", while a name that already has one, text or not, is
    // saved as typed.
    QTest::newRow("no suffix") << "shopping" << "shopping.txt";
    QTest::newRow("text suffix typed") << "shopping.txt" << "shopping.txt";
    QTest::newRow("another suffix typed") << "shopping.list" << "shopping.list";
}

// The real Save As dialog, a name typed into it and Enter, as a user saves.
void DocumentsTest::saveAsAddsTheTextSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // A default DocumentPrompts supplies the real save callback, so the actual Save As dialog
    // opens here.
    window->documentPrompts.saveFileName = MainWindow::DocumentPrompts().saveFileName;
    pad->submit(QStringLiteral("2+3"));
    bool answered = false;
    QTimer poll;
    // The dialog runs modally inside trigger, so this timer fires from the dialog's own event
    // loop. It waits until the name field is visible, then points the dialog at the temporary
    // folder, types the name and presses Return.
    connect(&poll, &QTimer::timeout, this, [&]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name || !name->isVisible())
            return;
        poll.stop();
        answered = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Document As"));
        dialog->setDirectory(dir->path());
        name->clear();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll.start(10);
    action("actionSave_Document_As")->trigger();
    // answered shows that the dialog appeared and was filled in, rather than trigger returning on
    // its own.
    QVERIFY(answered);
    // The pad text after "2+3" is submitted is the line and its answer, each ending in "\n".
    QCOMPARE(readBytes(path(saved)), QByteArray("2+3\n5\n"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle - ") + saved);
    QCOMPARE(pad->status(), QStringLiteral("Saved ") + saved);
}

void DocumentsTest::drops_data()
{
    QTest::addColumn<QStringList>("dropped");  // names in the temporary folder, or URLs
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("padText");
    QTest::addColumn<QString>("title");
    const int open = int(MainWindow::DropChoice::Open);
    const int insert = int(MainWindow::DropChoice::Insert);
    const int dontOpen = int(MainWindow::DropChoice::DontOpen);
    QTest::newRow("open") << QStringList{"a.txt"} << open << true << "file a" << "Sumvelle - a.txt";
    QTest::newRow("insert") << QStringList{"a.txt"} << insert << true << "pad file a" << "Sumvelle";
    QTest::newRow("don't open") << QStringList{"a.txt"} << dontOpen << true << "pad " << "Sumvelle";
    // The folder and the remote URL are skipped, and b.txt comes before a.txt, so only b.txt is
    // asked about and opened.
    QTest::newRow("first regular file wins")
        << QStringList{"folder", "https://example.invalid/a.txt", "b.txt", "a.txt"} << open << true << "file b"
        << "Sumvelle - b.txt";
    QTest::newRow("folder ignored") << QStringList{"folder"} << open << false << "pad " << "Sumvelle";
    QTest::newRow("remote ignored") << QStringList{"https://example.invalid/a.txt"} << open << false << "pad "
                                    << "Sumvelle";
}

void DocumentsTest::drops()
{
    QFETCH(QStringList, dropped);
    QFETCH(int, choice);
    QFETCH(bool, accepted);
    QFETCH(QString, padText);
    QFETCH(QString, title);
    writeBytes(path("a.txt"), "file a");
    writeBytes(path("b.txt"), "file b");
    QVERIFY(QDir().mkdir(path("folder")));
    QList<QUrl> urls;
    for (const QString& entry : dropped)
        urls << (entry.contains(QLatin1Char(':')) ? QUrl(entry) : QUrl::fromLocalFile(path(entry)));
    pad->type(QStringLiteral("pad "));
    nextChoice = MainWindow::DropChoice(choice);

    bool enterAccepted = false;
    bool dropAccepted = false;
    sendDrop(urls, enterAccepted, dropAccepted);
    QCOMPARE(enterAccepted, accepted);
    QCOMPARE(dropAccepted, accepted);
    // An accepted drop asks exactly once and passes only the file name. A refused drop is not
    // accepted at the enter event either, and asks nothing.
    QCOMPARE(questions.size(), accepted ? 1 : 0);
    if (accepted)
        QVERIFY(questions.first() == QLatin1String("a.txt") || questions.first() == QLatin1String("b.txt"));
    QCOMPARE(pad->text(), padText);
    QCOMPARE(window->windowTitle(), title);
}

void DocumentsTest::replacingLogsThePadFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("saveLogOnClear");
    QTest::addColumn<bool>("logWritable");
    QTest::addColumn<bool>("typed");
    for (const char* command : {"new", "open", "drop"}) {
        // Each command gets five rows over Save Log on Clear, whether the log can be written, and
        // whether the pad holds typing that is not yet saved.
        QTest::addRow("%s logs the pad", command) << command << true << true << true;
        QTest::addRow("%s keeps the pad the log refused", command) << command << true << false << true;
        QTest::addRow("%s without Save Log on Clear logs typing", command) << command << false << true << true;
        QTest::addRow("%s without Save Log on Clear keeps the typing the log refused", command)
            << command << false << false << true;
        QTest::addRow("%s without Save Log on Clear, nothing typed since saved", command)
            << command << false << true << false;
    }
}

// New and Open replace the pad: a pad the log refuses stays. Without Save
// Log on Clear only typing that is neither saved nor logged reaches the log.
void DocumentsTest::replacingLogsThePadFirst()
{
    QFETCH(QString, command);
    QFETCH(bool, saveLogOnClear);
    QFETCH(bool, logWritable);
    QFETCH(bool, typed);
    const QString log =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Sumvelle.log"));
    // Removes any log file or folder, so each row starts with no log. The unwritable case then
    // puts a folder at the log's path.
    QFile::remove(log);
    QDir(log).removeRecursively();
    if (!logWritable)
        QVERIFY(QDir().mkpath(log));
    action("actionSave_Log_On_Clear")->setChecked(saveLogOnClear);
    pad->submit(QStringLiteral("1+1"));
    // Saving the pad right away leaves no typing that has not been saved.
    if (!typed) {
        nextPath = path("saved.txt");
        action("actionSave_Document_As")->trigger();
    }
    writeBytes(path("doc.txt"), "text");
    nextPath = path("doc.txt");
    if (command == QLatin1String("new")) {
        action("actionNew_Document")->trigger();
    } else if (command == QLatin1String("open")) {
        action("actionOpen_Document")->trigger();
    } else {
        nextChoice = MainWindow::DropChoice::Open;
        bool enterAccepted = false;
        bool dropAccepted = false;
        sendDrop({QUrl::fromLocalFile(path("doc.txt"))}, enterAccepted, dropAccepted);
    }
    // For example, if Save Log on Clear is off and nothing was typed since saving, logged is
    // false: the pad is replaced and no log file appears. If Save Log on Clear is on but the log
    // cannot be written, the pad is kept.
    const bool logged = saveLogOnClear || typed;
    const bool replaced = logWritable || !logged;
    QCOMPARE(pad->text(), replaced ? (command == QLatin1String("new") ? QString() : QStringLiteral("text"))
                                   : QStringLiteral("1+1\n2\n"));
    if (!replaced) {
        // A kept pad keeps its undo history and reports why the log failed.
        QVERIFY2(pad->status().startsWith(QLatin1String("Calculator log could not be written: ")),
                 qPrintable(pad->status()));
        QVERIFY(action("actionUndo")->isEnabled());
    } else if (logged) {
        // The log gains a line of dashes, then the pad text, then a blank line.
        QVERIFY(readBytes(log).endsWith("--------------------\n1+1\n2\n\n"));
    } else {
        QVERIFY(!QFile::exists(log));
    }
    if (!logWritable)
        QVERIFY(QDir().rmdir(log));
    QVERIFY(warnings.isEmpty());
}

void DocumentsTest::refusedWhileSolving_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("new") << "actionNew_Document";
    QTest::newRow("open") << "actionOpen_Document";
    QTest::newRow("insert") << "actionInsert_Document_At_Cursor";
    QTest::newRow("clear pad") << "actionClear_Pad";
    QTest::newRow("drop") << "drop";
}

void DocumentsTest::refusedWhileSolving()
{
    QFETCH(QString, command);
    writeBytes(path("a.txt"), "file a");
    pad->type(QStringLiteral("keep"));
    nextPath = path("a.txt");
    nextChoice = MainWindow::DropChoice::Open;
    // Marks a calculation as running by setting the flag directly, then clears it before the
    // checks.
    MainWindowTestAccess::solveRunning(*window) = true;
    if (command == QLatin1String("drop")) {
        bool enterAccepted = false;
        bool dropAccepted = false;
        sendDrop({QUrl::fromLocalFile(path("a.txt"))}, enterAccepted, dropAccepted);
        // A drop during a calculation is refused before the drop question is asked.
        QVERIFY(!dropAccepted);
        QVERIFY(questions.isEmpty());
    } else {
        action(command.toLatin1().constData())->trigger();
    }
    MainWindowTestAccess::solveRunning(*window) = false;
    // Every command gives the same status and leaves the pad and the title as they were.
    QCOMPARE(pad->status(), QStringLiteral("Please finish the current calculation first"));
    QCOMPARE(pad->text(), QStringLiteral("keep"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Sumvelle"));
}

SUMVELLE_TEST_MAIN(DocumentsTest)
#include "tst_documents.moc"
