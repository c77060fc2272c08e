/*
 * Tests two things about a window reset. The first is that a reset window gives a probe the same
 * pad text, bold runs and status as a window that was never used; the expected outcome comes from
 * such a window, so no reply is written by hand. The second builds a directory tree in a temporary
 * folder, with files, nested folders and links to a sibling folder. It then checks that
 * TestSupport::removeTree deletes the tree while the file the links point to survives.
 */
#include "pad/mainwindow.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

// A reset window answers as a new one: whatever the lines and menu choices
// before the reset left behind, the probe after it reads none of it.
class WindowResetTest : public QObject
{
    Q_OBJECT

private slots:
    void resetWindowAnswersAsNew_data();
    void resetWindowAnswersAsNew();
    void removeTreeKeepsWhatLinksReach_data();
    void removeTreeKeepsWhatLinksReach();
};

namespace {
// What a probe leaves visible: the whole pad text, every bold run in order, and the status text.
// Two windows count as answering alike when all three are equal.
struct Outcome
{
    QString pad;
    QStringList bold;
    QString status;
};

// Builds its own Pad on the given window, submits each probe line, and can press Ctrl+Z once so
// undo history is compared too. With no lines and no undo, it just reads the starting state.
Outcome Probe(MainWindow* window, const QStringList& probe, bool undo)
{
    const TestSupport::Pad pad(window);
    for (const QString& line : probe)
        pad.submit(line);
    if (undo)
        pad.key(Qt::Key_Z, Qt::ControlModifier);
    return {pad.text(), pad.boldRuns(), pad.status()};
}
} // namespace

void WindowResetTest::resetWindowAnswersAsNew_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("probe");
    QTest::addColumn<bool>("undo");

    QTest::newRow("variables") << QStringList{"X = 5", "Y = X * 2"} << QStringList{} << QStringList{"X + Y"}
                               << false;
    QTest::newRow("answer") << QStringList{"2 + 3"} << QStringList{} << QStringList{"ANS * 2"} << false;
    // An answer that carried a shadow leaves nothing of it behind.
    QTest::newRow("answer with a shadow") << QStringList{"0.1 + 0.2"} << QStringList{} << QStringList{"ANS + 1"}
                                          << false;
    QTest::newRow("variable with a shadow")
        << QStringList{"X = 1e15 + 0.2 - 1e15", "X + 0"} << QStringList{} << QStringList{"X = 3", "X + 0.25"} << false;
    QTest::newRow("functions") << QStringList{"CREATE FUNCTION F(A) = A * 3"} << QStringList{}
                               << QStringList{"F(2)"} << false;
    QTest::newRow("money format") << QStringList{} << QStringList{"actionMoney_0_00"} << QStringList{"1/3"} << false;
    QTest::newRow("word operators off")
        << QStringList{} << QStringList{"actionUse_Word_Oporators"} << QStringList{"two plus two"} << false;
    QTest::newRow("hexadecimal output") << QStringList{} << QStringList{"actionOutputBaseHexadecimal"}
                                        << QStringList{"200 + 55"} << false;
    // The probe types nothing and only presses Ctrl+Z, so any undo history left by the setup lines
    // would show up in the pad text.
    QTest::newRow("undo history") << QStringList{"1 + 1", "2 + 2"} << QStringList{} << QStringList{} << true;
    // The setup leaves a block open; after the reset, 4 * 2 must be answered as a plain line
    // rather than taken into the block.
    QTest::newRow("open equation block") << QStringList{"{", "x + 1 = 3"} << QStringList{} << QStringList{"4 * 2"}
                                         << false;
}

void WindowResetTest::resetWindowAnswersAsNew()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, probe);
    QFETCH(bool, undo);

    const auto fresh = TestSupport::createWindow();
    const Outcome expected = Probe(fresh.get(), probe, undo);

    const auto reused = TestSupport::createWindow();
    const TestSupport::Pad pad(reused.get());
    for (const QString& line : setup)
        pad.submit(line);
    for (const QString& name : actions)
        reused->findChild<QAction*>(name)->trigger();
    TestSupport::resetWindow(reused.get());
    const Outcome actual = Probe(reused.get(), probe, undo);

    QCOMPARE(actual.pad, expected.pad);
    QCOMPARE(actual.bold, expected.bold);
    QCOMPARE(actual.status, expected.status);
}

// The reset's wipe of the data directory: everything under the path goes,
// nested folders too, but a link goes alone and what it points to stays.
void WindowResetTest::removeTreeKeepsWhatLinksReach_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("links"); // inside the tree, to "outside"
    QTest::addColumn<bool>("pathIsLink");

    QTest::newRow("missing") << QStringList{} << QStringList{} << QStringList{} << false;
    // An empty folder name makes mkpath create the tree directory itself.
    QTest::newRow("files") << QStringList{""} << QStringList{"Sumvelle.ini", "Sumvelle.log"} << QStringList{}
                           << false;
    QTest::newRow("nested folders") << QStringList{"", "a", "a/b", "a/b/c", "empty"}
                                    << QStringList{"top.txt", "a/b/c/deep.txt", "a/one.txt"} << QStringList{}
                                    << false;
    QTest::newRow("many entries") << QStringList{""}
                                  << [] {
                                         QStringList names;
                                         for (int i = 0; i < 300; ++i)
                                             names << QStringLiteral("entry-with-a-long-name-%1.txt").arg(i);
                                         return names;
                                     }()
                                  << QStringList{} << false;
    QTest::newRow("links inside") << QStringList{"", "a"} << QStringList{"a/file.txt"}
                                  << QStringList{"link", "a/link"} << false;
    // Here the tree path is itself a link to outside; removing it must drop the link and leave
    // kept.txt in place.
    QTest::newRow("path is a link") << QStringList{} << QStringList{} << QStringList{} << true;
}

void WindowResetTest::removeTreeKeepsWhatLinksReach()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QStringList, links);
    QFETCH(bool, pathIsLink);

    const QTemporaryDir root;
    QVERIFY(root.isValid());
    // outside sits beside tree and holds one file, which survives only if removeTree never follows
    // a link into it.
    const QString outside = root.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString kept = outside + QStringLiteral("/kept.txt");
    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::WriteOnly));
    keptFile.close();

    const QString tree = root.filePath(QStringLiteral("tree"));
    // When the path is a link, its row lists no folders, files or links, so nothing is written
    // through the link into outside.
    if (pathIsLink)
        QVERIFY(QFile::link(outside, tree));
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(tree + QLatin1Char('/') + folder));
    for (const QString& name : files) {
        QFile file(tree + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("x") == 1);
    }
    for (const QString& name : links)
        QVERIFY(QFile::link(outside, tree + QLatin1Char('/') + name));

    TestSupport::removeTree(tree);

    QVERIFY(!QFileInfo(tree).exists());
    // QFileInfo::exists is false for a dangling link, so this separate check makes sure no broken
    // link is left at the path.
    QVERIFY(!QFileInfo(tree).isSymLink());
    // The link target must survive: it is still a regular file after the tree is removed.
    QVERIFY(QFileInfo(kept).isFile());
}

SUMVELLE_TEST_MAIN(WindowResetTest)
#include "tst_windowreset.moc"
