#include "support/testsupport.h"

#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"
#include "tools/LimitedPattern.h"
#include "tools/LogViewer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QStyledItemDelegate>
#include <QTemporaryDir>

#include <utility>

#include <sys/stat.h>

namespace {

const QString rule = QStringLiteral("--------------------");

// A header line as the pad's log writer makes it.
QString header(const QDate& date, const QString& time = QStringLiteral("10:00:00"))
{
    return rule + QDateTime(date, QTime::fromString(time)).toString(Qt::TextDate) + rule + QLatin1Char('\n');
}

QString row(const QDate& date)
{
    return date.toString(QStringLiteral("dddd, MMMM d, yyyy"));
}

const QDate day1(2024, 3, 5);  // Tuesday
const QDate day2(2024, 3, 4);
const QDate day3(2024, 3, 3);

// The three days most search rows run over, newest first.
QString searchLog()
{
    return header(day3) + QStringLiteral("mortgage\n[x] - done\n") + header(day2)
        + QStringLiteral("car payment 300\nnote: total! \U0001F600\n") + header(day1)
        + QStringLiteral("MORTGAGE payment 1200\nrate = 0.05\n");
}

// A viewer over a log file of its own; controls reached by their names.
struct Fixture
{
    QTemporaryDir directory;
    LogViewer viewer;

    QString path() const { return directory.filePath(QStringLiteral("Sumvelle.log")); }
    void write(const QByteArray& bytes) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void open(const QString& log)
    {
        write(log.toUtf8());
        viewer.OpenLogFile(path());
    }
    template<typename T> T* control(const char* name) { return viewer.findChild<T*>(QLatin1String(name)); }
    QListWidget* list() { return control<QListWidget>("ListLogDays"); }
    QPlainTextEdit* preview() { return control<QPlainTextEdit>("TextLogPreview"); }
    QString status() { return control<QLabel>("LabelLogStatus")->text(); }
    void search(const QString& text)
    {
        control<QLineEdit>("TextSearch")->setText(text);
        settle();
    }
    // A search runs while the window takes further keys: this waits for it.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!viewer.SearchRunning(), 60000); }
    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    QString currentRow() { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    // Every day's preview, newest first as listed.
    QStringList dayTexts()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) {
            list()->setCurrentRow(i);
            texts << preview()->toPlainText();
        }
        return texts;
    }
    QStringList highlights()
    {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& selection : preview()->extraSelections())
            texts << selection.cursor.selectedText();
        return texts;
    }
};

} // namespace

class LogViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void resizeLayout();
    void dayGrouping_data();
    void dayGrouping();
    void missingAndUnreadableLog();
    void logReadInPieces_data();
    void logReadInPieces();
    void tooLargeLogFromAWholeLine_data();
    void tooLargeLogFromAWholeLine();
    void specialFileInTheLogPlace_data();
    void specialFileInTheLogPlace();
    void search_data();
    void search();
    void searchFollowsTheCaseSwitch();
    void statusWithSelection();
    void engineGivingUpIsAnError_data();
    void engineGivingUpIsAnError();
    void slowSearchEndsWithinBudget_data();
    void slowSearchEndsWithinBudget();
    void newerKeyCancelsOlderSearch();
    void closingEndsTheSearch();
    void reopeningWithASearchKept_data();
    void reopeningWithASearchKept();
    void highlightsAreCapped();
    void hostileHighlightLeavesThePreviewPlain_data();
    void hostileHighlightLeavesThePreviewPlain();
    void scrollingFarHighlightsAnew();
    void keepingTheSelection_data();
    void keepingTheSelection();
    void reopeningSelectsFirstRow();
    void unchangedRowsKeepTheCurrentDayInView_data();
    void unchangedRowsKeepTheCurrentDayInView();
    void reopeningShowsTheNewLog_data();
    void rowsMeasuredAsAPlainList_data();
    void rowsMeasuredAsAPlainList();
    void reopeningShowsTheNewLog();
    void navigation();
    void copyPreview();
    void searchHelp();
    void mainWindowCommand();
};

void LogViewerTest::form()
{
    LogViewer viewer;
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Log Viewer"));
    QCOMPARE(viewer.size(), QSize(608, 401));
    QCOMPARE(viewer.minimumSize(), QSize(320, 233));
    QVERIFY(!viewer.isModal());
    QVERIFY(viewer.isSizeGripEnabled());
    QVERIFY(viewer.findChild<QPushButton*>(QStringLiteral("ButtonFindNext"))->isDefault());
    QVERIFY(viewer.findChild<QRadioButton*>(QStringLiteral("RadioStartCursor"))->isChecked());
    QVERIFY(viewer.findChild<QPlainTextEdit*>(QStringLiteral("TextLogPreview"))->isReadOnly());
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("LabelLogStatus"))->text(), QStringLiteral("Ready"));
    QCOMPARE(viewer.findChild<QLineEdit*>(QStringLiteral("TextSearch"))->placeholderText(),
             QStringLiteral("Search saved log days"));
    QStringList order;
    QWidget* w = viewer.findChild<QLineEdit*>(QStringLiteral("TextSearch"));
    // The chain also holds unnamed helpers of the widgets; only the controls count.
    for (int i = 0; i < 60 && order.size() < 14; ++i, w = w->nextInFocusChain()) {
        if (!w->objectName().isEmpty() && w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"TextSearch", "CheckCaseSensitive", "CheckRegularExpression", "RadioStartCursor",
                                 "RadioStartTop", "ButtonFindNext", "ButtonFindPrevious", "ButtonSearchHelp",
                                 "CheckReverseSearch", "ButtonCopyPreview", "ButtonClearSearch", "ListLogDays",
                                 "TextLogPreview", "ButtonClose"}));
}

void LogViewerTest::resizeLayout()
{
    LogViewer viewer;
    viewer.show();
    viewer.resize(700, 500);
    viewer.resize(608, 401);
    // The search controls' column is 256 wide, or wider where their texts
    // need it in the font at hand; the preview stands beside it.
    const int column = viewer.findChild<QWidget*>(QStringLiteral("ListLogDays"))->width();
    QVERIFY(column >= 256);
    QCOMPARE(viewer.findChild<QWidget*>(QStringLiteral("TextLogPreview"))->geometry(),
             QRect(column + 14, 10, 331 - (column - 256), 351));
    QCOMPARE(viewer.findChild<QWidget*>(QStringLiteral("ListLogDays"))->geometry(), QRect(0, 170, column, 192));
    QCOMPARE(viewer.findChild<QWidget*>(QStringLiteral("ButtonClose"))->geometry(), QRect(500, 368, 95, 26));
    QCOMPARE(viewer.findChild<QWidget*>(QStringLiteral("LabelLogStatus"))->geometry(), QRect(0, 370, 491, 24));
    viewer.resize(100, 100);
    QCOMPARE(viewer.size(), QSize(320, 233));
}

// Each row: the log's bytes, the listed days and each day's text.
void LogViewerTest::dayGrouping_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("texts");

    const QString a = header(day1) + QStringLiteral("1+1\n2\n");
    const QString b = header(day2) + QStringLiteral("x = 3\n");
    const QString a2 = header(day1, QStringLiteral("18:30:00")) + QStringLiteral("evening\n");
    QTest::newRow("same date twice, another between") << (a + b + a2).toUtf8() << QStringList{row(day1), row(day2)}
                                                        << QStringList{a + a2, b};
    QTest::newRow("earlier date later in the file") << (b + a).toUtf8() << QStringList{row(day1), row(day2)}
                                                     << QStringList{a, b};
    QString crlf = a + b;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QTest::newRow("carriage returns") << crlf.toUtf8() << QStringList{row(day1), row(day2)} << QStringList{a, b};
    const QString blanks = rule + QStringLiteral("  ") + QDateTime(day1, QTime(9, 0)).toString(Qt::TextDate)
        + QStringLiteral(" ") + rule + QStringLiteral("\nblank\n");
    QTest::newRow("blanks inside the header") << blanks.toUtf8() << QStringList{row(day1)} << QStringList{blanks};
    const QString unparsable = rule + QStringLiteral("not a date") + rule + QStringLiteral("\nlost\n");
    QTest::newRow("unparsable date drops its text") << (a + unparsable + b).toUtf8()
                                                    << QStringList{row(day1), row(day2)} << QStringList{a, b};
    // The capture is greedy: a 21st hyphen at the end joins the date text.
    const QString extraHyphen = rule + QDateTime(day2, QTime(10, 0)).toString(Qt::TextDate) + QLatin1Char('-') + rule
        + QStringLiteral("\nlost\n");
    QTest::newRow("a 21st hyphen spoils the date") << (a + extraHyphen).toUtf8() << QStringList{row(day1)}
                                                   << QStringList{a};
    QTest::newRow("text before the first header") << (QStringLiteral("stray\nlines\n") + a).toUtf8()
                                                  << QStringList{row(day1)} << QStringList{a};
    QTest::newRow("byte-order mark before the first header")
        << QByteArray("\xEF\xBB\xBF" + a.toUtf8()) << QStringList{row(day1)} << QStringList{a};
    // A pad line shaped like a header starts a record of its date.
    const QString padHeader = header(day3, QStringLiteral("12:00:00"));
    QTest::newRow("pad line shaped like a header")
        << (a.chopped(1) + QStringLiteral("\n") + padHeader + QStringLiteral("tail\n")).toUtf8()
        << QStringList{row(day1), row(day3)} << QStringList{a, padHeader + QStringLiteral("tail\n")};
    QTest::newRow("header as the last line without a line feed")
        << (a + header(day2).chopped(1)).toUtf8() << QStringList{row(day1)} << QStringList{a + header(day2).chopped(1)};
    QTest::newRow("no header at all") << QByteArray("1+1\n2\n") << QStringList{} << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{};
    const QString unicode = header(day1) + QStringLiteral("\u00e9t\u00e9 \U0001F600 keep\n");
    QTest::newRow("non-ASCII text") << unicode.toUtf8() << QStringList{row(day1)} << QStringList{unicode};
    QTest::newRow("invalid UTF-8") << QByteArray(header(day1).toUtf8() + "a\xE2\x82\nb\xFF\n")
                                   << QStringList{row(day1)}
                                   << QStringList{header(day1) + QStringLiteral("a\ufffd\ufffd\nb\ufffd\n")};
}

void LogViewerTest::dayGrouping()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, texts);
    Fixture f;
    f.write(log);
    f.viewer.OpenLogFile(f.path());
    QVERIFY(f.viewer.isVisible());
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.currentRow(), rows.value(0));
    QCOMPARE(f.dayTexts(), texts);
    QFile file(f.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), log);  // the viewer never writes the log
}

void LogViewerTest::missingAndUnreadableLog()
{
    Fixture f;
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.status(), QStringLiteral("No saved calculator sessions were found"));
    QVERIFY(f.rows().isEmpty());

    // A directory where the log should be exists but cannot be opened; the
    // message stays over the rebuild's own.
    f.open(header(day1) + QStringLiteral("1\n"));
    QCOMPARE(f.rows().size(), 1);
    QVERIFY(QFile::remove(f.path()));
    QVERIFY(QDir(f.directory.path()).mkdir(QStringLiteral("Sumvelle.log")));
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.status(), QStringLiteral("Could not open the calculator log"));
    QVERIFY(f.rows().isEmpty());
    QVERIFY(f.preview()->toPlainText().isEmpty());
}

// Each row: the line end and how many lines of a thousand characters the
// oldest day holds, first in the file. A log far larger than the pieces it is
// read in lists every day, each with all of its text.
void LogViewerTest::logReadInPieces_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<int>("lines");

    QTest::newRow("smaller than a piece") << "\n" << 10;
    QTest::newRow("several pieces") << "\n" << 9000;
    QTest::newRow("several pieces, carriage returns") << "\r\n" << 9000;
}

void LogViewerTest::logReadInPieces()
{
    QFETCH(QString, lineEnd);
    QFETCH(int, lines);
    const QByteArray end = lineEnd.toLatin1();
    const QByteArray line = QByteArray(999, 'x') + end;
    QByteArray log = header(day3).toUtf8().replace("\n", end);
    for (int i = 0; i < lines; ++i)
        log += line;
    log += (header(day2) + QStringLiteral("middle\n") + header(day1) + QStringLiteral("newest\n")).toUtf8().replace("\n", end);
    Fixture f;
    f.write(log);
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.rows(), (QStringList{row(day1), row(day2), row(day3)}));
    QCOMPARE(f.preview()->toPlainText(), header(day1) + QStringLiteral("newest\n"));
    f.list()->setCurrentRow(1);
    QCOMPARE(f.preview()->toPlainText(), header(day2) + QStringLiteral("middle\n"));
    f.list()->setCurrentRow(2);
    const QString oldest = f.preview()->toPlainText();
    QVERIFY(oldest.startsWith(header(day3) + QString(999, QLatin1Char('x')) + QLatin1Char('\n')));
    QCOMPARE(oldest.size(), header(day3).size() + qsizetype(lines) * 1000);
}

// Each row: how many bytes of the line cut by the size limit lie before the
// cut (0: the cut falls just after a line feed). Only the newest part of a
// log too large is read, from the first whole line in it: the cut line goes,
// with its carriage return, and the header after it starts the first day.
void LogViewerTest::tooLargeLogFromAWholeLine_data()
{
    QTest::addColumn<int>("cutInto");

    QTest::newRow("cut inside a line") << 600;
    QTest::newRow("cut just after a line feed") << 0;
}

void LogViewerTest::tooLargeLogFromAWholeLine()
{
    QFETCH(int, cutInto);
    const QByteArray cutLine = QByteArray(999, 'x') + "\r\n";
    const QByteArray newest = (header(day2) + QStringLiteral("middle\n")).toUtf8().replace("\n", "\r\n");
    const QByteArray newer = (header(day1) + QStringLiteral("newest\n")).toUtf8().replace("\n", "\r\n");
    const QByteArray filler = QByteArray(998, 'y') + "\r\n";
    // The newest part: from the line after the cut line to the end.
    const qint64 kept = LogViewer::maximumLogBytes - (cutInto > 0 ? cutLine.size() - cutInto : 0);
    QByteArray log = header(day3).toUtf8() + cutLine;
    if (cutInto == 0)
        log += cutLine; // the line feed just before the newest part
    log += newest;
    const qint64 fillerBytes = kept - newest.size() - newer.size();
    log.reserve(log.size() + fillerBytes + newer.size());
    for (qint64 i = 0; i + filler.size() <= fillerBytes; i += filler.size())
        log += filler;
    QByteArray lastFiller(fillerBytes % filler.size(), 'z');
    if (!lastFiller.isEmpty())
        lastFiller.back() = '\n';
    log += lastFiller;
    log += newer;
    Fixture f;
    f.write(log);
    log.clear();
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.rows(), (QStringList{row(day1), row(day2)}));
    QCOMPARE(f.preview()->toPlainText(), header(day1) + QStringLiteral("newest\n"));
    QCOMPARE(f.status().left(35), QStringLiteral("The calculator log is too large: on"));
    // Read as text, as a log that is not cut is: no carriage return stays.
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(true);
    f.search(QStringLiteral("\\r"));
    QVERIFY(f.rows().isEmpty());

    // Opened again with a search kept: the notice comes when the search ends.
    f.search(QStringLiteral("middle"));
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.status(), QStringLiteral("Searching\u2026"));
    f.settle();
    QCOMPARE(f.rows(), QStringList{row(day2)});
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.status().left(35), QStringLiteral("The calculator log is too large: on"));
}

// Each row: the search, its switches, the days listed, the highlights in the
// first listed day and the status (empty: the usual "of" status).
void LogViewerTest::specialFileInTheLogPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("symbolic link to /dev/zero") << "zero";
}

// Neither waits for a writer nor reads without end.
void LogViewerTest::specialFileInTheLogPlace()
{
    QFETCH(QString, kind);
    Fixture f;
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(f.path()).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f.path()));
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.status(), QStringLiteral("Could not open the calculator log"));
    QVERIFY(f.rows().isEmpty());
}

void LogViewerTest::search_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("highlights");
    QTest::addColumn<QString>("status");

    const QStringList all{row(day1), row(day2), row(day3)};
    QTest::newRow("empty") << "" << false << false << all << QStringList{} << "";
    QTest::newRow("blanks only") << "   " << false << false << all << QStringList{} << "";
    QTest::newRow("empty quotes") << "\"\"" << false << false << all << QStringList{} << "";
    QTest::newRow("any case") << "mortgage" << false << false << QStringList{row(day1), row(day3)}
                              << QStringList{"MORTGAGE"} << "";
    QTest::newRow("case sensitive") << "mortgage" << true << false << QStringList{row(day3)}
                                    << QStringList{"mortgage"} << "";
    QTest::newRow("words are AND, over the whole day") << "payment note" << false << false << QStringList{row(day2)}
                                                       << QStringList{"payment", "note"} << "";
    QTest::newRow("excluded word never highlights") << "payment -car" << false << false << QStringList{row(day1)}
                                                    << QStringList{"payment"} << "";
    // The matches of one term that touch show as one highlight.
    QTest::newRow("minus alone finds the headers' hyphens") << "-" << false << false << all
                                                            << QStringList(2, QString(20, QLatin1Char('-'))) << "";
    QTest::newRow("phrase") << "\"car payment\"" << false << false << QStringList{row(day2)}
                            << QStringList{"car payment"} << "";
    QTest::newRow("excluded phrase") << "-\"car payment\"" << false << false << QStringList{row(day1), row(day3)}
                                     << QStringList{} << "";
    QTest::newRow("star runs to the line's end") << "pay*" << false << false << QStringList{row(day1), row(day2)}
                                                 << QStringList{"payment 1200"} << "";
    QTest::newRow("star stays on its line") << "1200*rate" << false << false << QStringList{} << QStringList{}
                                            << "No log days match the search";
    QTest::newRow("question mark") << "r?te" << false << false << QStringList{row(day1)} << QStringList{"rate"} << "";
    QTest::newRow("hash is a digit") << "0.0#" << false << false << QStringList{row(day1)} << QStringList{"0.05"}
                                     << "";
    QTest::newRow("set with a bang is no negation") << "[!x]" << false << false << QStringList{row(day2), row(day3)}
                                                    << QStringList{"!"} << "";
    QTest::newRow("bracket without a close") << "[x" << false << false << QStringList{row(day3)}
                                             << QStringList{"[x"} << "";
    QTest::newRow("character outside the Basic Multilingual Plane")
        << QStringLiteral("\U0001F600") << false << false << QStringList{row(day2)}
        << QStringList{QStringLiteral("\U0001F600")} << "";
    QTest::newRow("overlapping terms both highlight") << "mortg tgage" << false << false
                                                      << QStringList{row(day1), row(day3)}
                                                      << QStringList{"MORTG", "TGAGE"} << "";
    QTest::newRow("header's month") << "Mar" << true << false << all << QStringList{"Mar"} << "";
    QTest::newRow("reversed range") << "[z-a]" << false << false << QStringList{} << QStringList{}
                                    << "Search error: range out of order in character class";
    QTest::newRow("regular expression") << "pay.*\\d+" << false << true << QStringList{row(day1), row(day2)}
                                        << QStringList{"payment 1200"} << "";
    QTest::newRow("regular expression keeps blanks") << " payment" << false << true
                                                     << QStringList{row(day1), row(day2)}
                                                     << QStringList{" payment"} << "";
    QTest::newRow("regular expression of blanks only") << "  " << false << true << all << QStringList{} << "";
    QTest::newRow("empty matches are not highlighted") << "z*" << false << true << all << QStringList{} << "";
    QTest::newRow("invalid regular expression") << "(" << false << true << QStringList{} << QStringList{}
                                                 << "Regular expression error: missing closing parenthesis";
    QTest::newRow("depth limit lifted")
        << "(*LIMIT_DEPTH=1000000)pay" << false << true << QStringList{} << QStringList{}
        << "Regular expression error: The pattern option (*LIMIT_DEPTH=1000000) is refused: searches keep their own "
           "limits";
}

void LogViewerTest::search()
{
    QFETCH(QString, searchText);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, regularExpression);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, highlights);
    QFETCH(QString, status);
    Fixture f;
    f.open(searchLog());
    f.control<QCheckBox>("CheckCaseSensitive")->setChecked(caseSensitive);
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(regularExpression);
    f.search(searchText);
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.highlights(), highlights);
    if (status.isEmpty())
        status = QStringLiteral("%1 of 3 log day(s) match \u2014 %2 selected").arg(rows.size()).arg(rows.value(0));
    QCOMPARE(f.status(), status);
    if (rows.isEmpty())
        QVERIFY(f.preview()->toPlainText().isEmpty());
    for (const QTextEdit::ExtraSelection& selection : f.preview()->extraSelections())
        QCOMPARE(selection.format.background().color(), QColor(255, 235, 120));
}

// The same words searched again under the other switch setting are matched
// under that one, whatever the viewer kept of the last search.
void LogViewerTest::searchFollowsTheCaseSwitch()
{
    Fixture f;
    f.open(searchLog());
    f.search(QStringLiteral("mortgage -car"));
    const QStringList anyCase{row(day1), row(day3)};
    QCOMPARE(f.rows(), anyCase);
    auto* caseSensitive = f.control<QCheckBox>("CheckCaseSensitive");
    caseSensitive->setChecked(true);
    f.settle();
    QCOMPARE(f.rows(), QStringList{row(day3)});
    caseSensitive->setChecked(false);
    f.settle();
    QCOMPARE(f.rows(), anyCase);
    f.search(QStringLiteral("[z-a]"));
    QCOMPARE(f.status(), QStringLiteral("Search error: range out of order in character class"));
    caseSensitive->setChecked(true);
    f.settle();
    QCOMPARE(f.status(), QStringLiteral("Search error: range out of order in character class"));
    f.search(QStringLiteral("mortgage"));
    QCOMPARE(f.rows(), QStringList{row(day3)});
}

void LogViewerTest::statusWithSelection()
{
    Fixture f;
    f.open(searchLog());
    f.list()->setCurrentRow(2);
    QCOMPARE(f.status(), QStringLiteral("3 of 3 log day(s) match \u2014 Sunday, March 3, 2024 selected"));
    f.list()->setCurrentRow(-1);
    QCOMPARE(f.status(), QStringLiteral("3 log day(s) match"));
    f.search(QStringLiteral("nothing like this"));
    QCOMPARE(f.status(), QStringLiteral("No log days match the search"));
    QVERIFY(f.preview()->toPlainText().isEmpty());
}

// When the engine gives up on a day, that is no "no match": an excluded term
// would let the day through and a regular expression would drop it.
void LogViewerTest::engineGivingUpIsAnError_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<QString>("status");
    QTest::newRow("excluded friendly term") << "-*a*a*a*a*a*a*a*a*a*a*a*a*b" << false
                                            << "Search error: search too complex";
    QTest::newRow("regular expression") << "(a+)+b" << true << "Regular expression error: search too complex";
}

void LogViewerTest::engineGivingUpIsAnError()
{
    QFETCH(QString, searchText);
    QFETCH(bool, regularExpression);
    QFETCH(QString, status);
    Fixture f;
    f.open(header(day1) + QString(60, QLatin1Char('a')) + QStringLiteral("\nab\n") + header(day2)
           + QStringLiteral("c\n"));
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(regularExpression);
    f.search(searchText);
    QCOMPARE(f.status(), status);
    QVERIFY(f.rows().isEmpty());
    QVERIFY(f.preview()->toPlainText().isEmpty());
}

// A pattern that stays under the engine's limit on every line can still take
// long over many days; the rebuild gives up instead of freezing the window,
// and none of its threads goes on searching afterwards.
void LogViewerTest::slowSearchEndsWithinBudget_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("linesPerDay");
    QTest::addColumn<QString>("searchText");
    // A set, so that the engine cannot rule the days out by a required character.
    QTest::newRow("many days") << 100 << QString(30, QLatin1Char('a')) << 20 << "(a|aa)*[!?]";
    QTest::newRow("one long day") << 1 << QString(32, QLatin1Char('a')) + QLatin1Char('!') << 300 << "(a|aa)+$";
}

void LogViewerTest::slowSearchEndsWithinBudget()
{
    QFETCH(int, days);
    QFETCH(QString, line);
    QFETCH(int, linesPerDay);
    QFETCH(QString, searchText);
    Fixture f;
    QString log;
    for (int i = 0; i < days; ++i) {
        log += header(QDate(2020, 1, 1).addDays(i));
        for (int j = 0; j < linesPerDay; ++j)
            log += line + QLatin1Char('\n');
    }
    f.open(log);
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(true);
    f.search(searchText);
    QCOMPARE(f.status(), QStringLiteral("Regular expression error: search too complex"));
    QVERIFY(f.rows().isEmpty());
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
    // The viewer answers the next key at once.
    f.search(QStringLiteral("a!"));
    QCOMPARE(f.rows().size(), line.endsWith(QLatin1Char('!')) ? days : 0);
}

namespace {
// One day on which "(a|aa)+$" backtracks for seconds at every line, and
// one day without any "a".
QString hostileLog()
{
    QString log = header(day1);
    for (int i = 0; i < 300; ++i)
        log += QString(32, QLatin1Char('a')) + QStringLiteral("!\n");
    return log + header(day2) + QStringLiteral("b\n");
}
} // namespace

// Keys typed while a slow search runs each replace it: the older search stops
// at once, and only the newest one's days and highlights are shown.
void LogViewerTest::newerKeyCancelsOlderSearch()
{
    Fixture f;
    f.open(hostileLog());
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(true);
    auto* field = f.control<QLineEdit>("TextSearch");
    QTest::keyClicks(field, QStringLiteral("(a|aa)+$"));
    QVERIFY(f.viewer.SearchRunning());
    // An invalid pattern is reported at once; nothing of the older search runs on.
    QTest::keyClick(field, '(');
    QVERIFY(!f.viewer.SearchRunning());
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
    QCOMPARE(f.status(), QStringLiteral("Regular expression error: missing closing parenthesis"));

    // Two slow searches and a quick one, typed without a pause.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, '$');
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, '!');
    QCOMPARE(field->text(), QStringLiteral("(a|aa)+!"));
    f.settle();
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
    QCOMPARE(f.rows(), QStringList{row(day1)});
    QCOMPARE(f.status(), QStringLiteral("1 of 2 log day(s) match \u2014 %1 selected").arg(row(day1)));
    const QStringList highlights = f.highlights();
    QCOMPARE(highlights.size(), 300);
    QCOMPARE(highlights.first(), QString(32, QLatin1Char('a')) + QLatin1Char('!'));

    // The highlights follow the newest search also when its days stay the same.
    f.search(QStringLiteral("a!"));
    QCOMPARE(f.highlights(), QStringList(300, QStringLiteral("a!")));
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
}

// A window closed, or a log opened anew, while its search runs leaves no
// search behind.
void LogViewerTest::closingEndsTheSearch()
{
    {
        Fixture f;
        f.open(hostileLog());
        f.control<QCheckBox>("CheckRegularExpression")->setChecked(true);
        f.control<QLineEdit>("TextSearch")->setText(QStringLiteral("(a|aa)+$"));
        QVERIFY(f.viewer.SearchRunning());
        f.viewer.OpenLogFile(f.path());
        f.settle();
        QCOMPARE(f.status(), QStringLiteral("Regular expression error: search too complex"));
        QCOMPARE(LimitedPattern::RunningSearches(), 0);
        f.control<QLineEdit>("TextSearch")->setText(QStringLiteral("(a|aa)+$ "));
        QVERIFY(f.viewer.SearchRunning());
    }
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
    // A result posted by the destroyed window's search goes nowhere.
    QCoreApplication::processEvents();
}

void LogViewerTest::reopeningWithASearchKept_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("status");
    QTest::newRow("search that ends with days") << "0" << QStringList{row(day1), row(day2)}
                                                << QStringLiteral("2 of 2 log day(s) match \u2014 %1 selected").arg(row(day1));
    QTest::newRow("search given up as too complex") << "(a|aa)+$" << QStringList{}
                                                    << "Regular expression error: search too complex";
}

// Opening the viewer again with a search kept shows it at once, whatever
// the search costs: nothing of the last reading stays, the status says the
// search runs, and its days come when it ends, the first one selected.
void LogViewerTest::reopeningWithASearchKept()
{
    QFETCH(QString, searchText);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);
    Fixture f;
    f.open(hostileLog());
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(true);
    f.search(searchText);
    if (!rows.isEmpty())
        f.list()->setCurrentRow(1);
    f.viewer.close();

    f.viewer.OpenLogFile(f.path());
    QVERIFY(f.viewer.isVisible());
    QVERIFY(f.viewer.SearchRunning());
    QVERIFY(f.rows().isEmpty());
    QVERIFY(f.preview()->toPlainText().isEmpty());
    QCOMPARE(f.status(), QStringLiteral("Searching\u2026"));
    f.settle();
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.list()->currentRow(), rows.isEmpty() ? -1 : 0);
    QCOMPARE(f.status(), status);
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
}

void LogViewerTest::highlightsAreCapped()
{
    Fixture f;
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QString(100, QLatin1Char('x')) + QLatin1Char('\n');
    f.open(header(day1) + text);
    f.search(QStringLiteral("x"));
    // The matches of a line touch, and show as one highlight.
    int highlighted = 0;
    for (const QTextEdit::ExtraSelection& selection : f.preview()->extraSelections())
        highlighted += selection.cursor.selectionEnd() - selection.cursor.selectionStart();
    QCOMPARE(highlighted, LogViewer::maximumHighlights);
    QCOMPARE(f.preview()->extraSelections().size(), LogViewer::maximumHighlights / 100);
}

// A day that passes its test at its first line, where the pattern matches at
// once, and then makes the pattern backtrack for seconds at every later line:
// the highlighting gives up within its budget, leaves the preview plain and
// says why, also when the viewer opens again with the search kept.
void LogViewerTest::hostileHighlightLeavesThePreviewPlain_data()
{
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("regularExpression");
    // Sets, so that the engine cannot rule a line out by a required character.
    QTest::newRow("regular expression") << "ac" << "(a|aa)+[cd]" << true;
    QTest::newRow("friendly wildcards") << "aaaaaaaaaac" << "a*a*a*a*a*a*a*a*a*a*[cd]" << false;
}

void LogViewerTest::hostileHighlightLeavesThePreviewPlain()
{
    QFETCH(QString, firstLine);
    QFETCH(QString, searchText);
    QFETCH(bool, regularExpression);
    Fixture f;
    QString log = header(day1) + firstLine + QLatin1Char('\n');
    for (int i = 0; i < 300; ++i)
        log += QString(32, QLatin1Char('a')) + QStringLiteral("!\n");
    f.open(log + header(day2) + QStringLiteral("b\n"));
    f.control<QCheckBox>("CheckRegularExpression")->setChecked(regularExpression);
    f.search(searchText);
    const QString status =
        QStringLiteral("1 of 2 log day(s) match \u2014 %1 selected \u2014 not highlighted: search too complex")
            .arg(row(day1));
    QCOMPARE(f.rows(), QStringList{row(day1)});
    QVERIFY(f.preview()->toPlainText().startsWith(header(day1)));
    QVERIFY(f.highlights().isEmpty());
    QCOMPARE(f.status(), status);
    QCOMPARE(LimitedPattern::RunningSearches(), 0);

    f.viewer.OpenLogFile(f.path());
    f.settle();
    QVERIFY(f.highlights().isEmpty());
    QCOMPARE(f.status(), status);

    // A pattern that can be highlighted takes the note away.
    f.search(regularExpression ? QStringLiteral("a+!") : QStringLiteral("a!"));
    QVERIFY(!f.highlights().isEmpty());
    QCOMPARE(f.status(), QStringLiteral("1 of 2 log day(s) match \u2014 %1 selected").arg(row(day1)));
}

// Only the lines around the view are highlighted: a scroll within them keeps
// the highlights, one past them highlights where the view went.
void LogViewerTest::scrollingFarHighlightsAnew()
{
    Fixture f;
    f.viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.viewer));
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("line %1 total\n").arg(i);
    f.open(header(day1) + text);
    f.search(QStringLiteral("total"));
    const QList<QTextEdit::ExtraSelection> first = f.preview()->extraSelections();
    QVERIFY(!first.isEmpty());
    QVERIFY(first.size() < 3000);
    QCOMPARE(first.first().cursor.block().text(), QStringLiteral("line 0 total"));

    QScrollBar* bar = f.preview()->verticalScrollBar();
    bar->setValue(bar->value() + 10);
    QCoreApplication::processEvents();
    QCOMPARE(f.preview()->extraSelections().size(), first.size());
    QCOMPARE(f.preview()->extraSelections().first().cursor.position(), first.first().cursor.position());

    bar->setValue(bar->maximum());
    QTRY_COMPARE(f.preview()->extraSelections().last().cursor.block().text(), QStringLiteral("line 2999 total"));
}

// Each row: the "Search from" choice, a day to select first, what then
// changes, and the day selected after it.
void LogViewerTest::keepingTheSelection_data()
{
    QTest::addColumn<bool>("newest");
    QTest::addColumn<int>("selectRow");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("currentRow");

    QTest::newRow("current day kept while it matches") << false << 1 << "search:payment" << row(day2) << 1;
    QTest::newRow("newest takes the first row") << true << 1 << "search:payment" << row(day1) << 0;
    QTest::newRow("current day that stops matching") << false << 1 << "search:mortgage" << row(day1) << 0;
    QTest::newRow("reverse keeps the day, mirrored") << false << 0 << "reverse" << row(day1) << 2;
    QTest::newRow("reverse keeps the day under newest too") << true << 0 << "reverse" << row(day1) << 2;
    QTest::newRow("case switch under newest") << true << 2 << "case" << row(day1) << 0;
    QTest::newRow("case switch under current day") << false << 2 << "case" << row(day3) << 2;
}

void LogViewerTest::keepingTheSelection()
{
    QFETCH(bool, newest);
    QFETCH(int, selectRow);
    QFETCH(QString, change);
    QFETCH(QString, selected);
    QFETCH(int, currentRow);
    Fixture f;
    f.open(searchLog());
    (newest ? f.control<QRadioButton>("RadioStartTop") : f.control<QRadioButton>("RadioStartCursor"))
        ->setChecked(true);
    f.list()->setCurrentRow(selectRow);
    if (change.startsWith(QLatin1String("search:")))
        f.search(change.mid(7));
    else if (change == QLatin1String("reverse"))
        f.control<QCheckBox>("CheckReverseSearch")->setChecked(true);
    else
        f.control<QCheckBox>("CheckCaseSensitive")->setChecked(true);
    QCOMPARE(f.currentRow(), selected);
    QCOMPARE(f.list()->currentRow(), currentRow);
    QVERIFY(f.preview()->toPlainText().startsWith(header(QDate::fromString(selected, "dddd, MMMM d, yyyy"))));
}

void LogViewerTest::reopeningSelectsFirstRow()
{
    Fixture f;
    f.open(searchLog());
    f.list()->setCurrentRow(1);
    f.viewer.OpenLogFile(f.path());
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.currentRow(), row(day1));

    // With Reverse Search on, the first row is the oldest day.
    f.control<QCheckBox>("CheckReverseSearch")->setChecked(true);
    f.viewer.close();
    QVERIFY(!f.viewer.isVisible());
    f.viewer.OpenLogFile(f.path());
    QVERIFY(f.viewer.isVisible());
    QCOMPARE(f.currentRow(), row(day3));
    QCOMPARE(f.list()->currentRow(), 0);
}

// Each row: a change that leaves the listed days as they were, and the row
// selected before it, scrolled out of view. The list ends as after any
// change: that row selected, scrolled into view and previewed.
void LogViewerTest::unchangedRowsKeepTheCurrentDayInView_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("selectRow");

    QTest::newRow("case switch") << "case" << 45;
    QTest::newRow("regular expression switch") << "regex" << 45;
    QTest::newRow("search that every day matches") << "search" << 45;
    QTest::newRow("reopening after a close") << "reopen" << 0;
}

void LogViewerTest::unchangedRowsKeepTheCurrentDayInView()
{
    QFETCH(QString, change);
    QFETCH(int, selectRow);
    Fixture f;
    QString log;
    const QDate first(2024, 1, 1);
    for (int i = 0; i < 60; ++i)
        log += header(first.addDays(i)) + QStringLiteral("entry %1\n").arg(i);
    f.open(log);
    const QStringList rows = f.rows();
    QCOMPARE(rows.size(), 60);
    f.list()->setCurrentRow(selectRow);
    if (selectRow < 30)
        f.list()->scrollToBottom();
    else
        f.list()->scrollToTop();
    const auto inView = [&f]() {
        return f.list()->viewport()->rect().contains(f.list()->visualItemRect(f.list()->currentItem()));
    };
    QVERIFY(!inView());

    if (change == QLatin1String("case")) {
        f.control<QCheckBox>("CheckCaseSensitive")->setChecked(true);
    } else if (change == QLatin1String("regex")) {
        f.control<QCheckBox>("CheckRegularExpression")->setChecked(true);
    } else if (change == QLatin1String("search")) {
        f.search(QStringLiteral("entry"));
    } else {
        f.viewer.close();
        f.viewer.OpenLogFile(f.path());
    }

    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.list()->currentRow(), selectRow);
    QCOMPARE(f.list()->selectedItems().size(), 1);
    QCOMPARE(f.list()->selectedItems().constFirst(), f.list()->currentItem());
    QVERIFY(inView());
    const int day = 59 - selectRow;
    QCOMPARE(f.preview()->toPlainText(), header(first.addDays(day)) + QStringLiteral("entry %1\n").arg(day));
}

// Each row: the log read first and the log that replaces it; the viewer
// shows the second as if it had opened it first.
void LogViewerTest::reopeningShowsTheNewLog_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString days = header(day2) + QStringLiteral("old\n") + header(day1) + QStringLiteral("older\n");
    QTest::newRow("same days, other text") << days << header(day2) + QStringLiteral("new\n") + header(day1)
            + QStringLiteral("newer\n");
    QTest::newRow("the same log") << days << days;
    QString longDay = header(day1);
    for (int i = 0; i < 200; ++i)
        longDay += QStringLiteral("line %1\n").arg(i);
    QTest::newRow("the same long day") << longDay << longDay;
    QTest::newRow("days, then none") << days << QStringLiteral("no header\n");
    QTest::newRow("none, then none") << QString() << QStringLiteral("no header\n");
    QTest::newRow("none, then days") << QStringLiteral("no header\n") << days;
}

void LogViewerTest::reopeningShowsTheNewLog()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    Fixture fresh;
    fresh.open(after);
    Fixture f;
    f.open(before);
    // The preview scrolled to its end, part of it selected.
    f.preview()->moveCursor(QTextCursor::End);
    f.preview()->moveCursor(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    f.preview()->verticalScrollBar()->setValue(f.preview()->verticalScrollBar()->maximum());
    f.open(after);
    QCOMPARE(f.rows(), fresh.rows());
    QCOMPARE(f.list()->currentRow(), fresh.list()->currentRow());
    QCOMPARE(f.preview()->toPlainText(), fresh.preview()->toPlainText());
    QCOMPARE(f.preview()->textCursor().position(), fresh.preview()->textCursor().position());
    QCOMPARE(f.preview()->textCursor().hasSelection(), fresh.preview()->textCursor().hasSelection());
    QCOMPARE(f.preview()->verticalScrollBar()->value(), fresh.preview()->verticalScrollBar()->value());
    QCOMPARE(f.status(), fresh.status());
    QCOMPARE(f.dayTexts(), fresh.dayTexts());
}

// Each row: what changes once the day list has measured its rows. The list
// keeps its rows' sizes, which must stay those a plain list of the same rows
// measures.
void LogViewerTest::rowsMeasuredAsAPlainList_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("nothing") << "";
    QTest::newRow("other days in the same rows") << "log";
    QTest::newRow("larger font") << "font";
    QTest::newRow("a narrower list with word wrap") << "wrap";
}

void LogViewerTest::rowsMeasuredAsAPlainList()
{
    QFETCH(QString, change);
    Fixture f;
    f.open(searchLog());
    QListWidget plain;
    plain.show();
    const QStyledItemDelegate plainDelegate;
    // Each row's place, and its size as measured with what the list gives
    // its delegate: a list places its rows across its whole width.
    const auto measured = [](QListWidget* list, const QAbstractItemDelegate* delegate) {
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.widget = list;
        option.font = list->font();
        option.rect = list->viewport()->rect();
        if (list->wordWrap())
            option.features |= QStyleOptionViewItem::WrapText;
        QList<std::pair<QRect, QSize>> rows;
        for (int i = 0; i < list->count(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            rows.append({list->visualRect(index), delegate->sizeHint(option, index)});
        }
        return rows;
    };
    const auto sameAsPlain = [&]() {
        plain.clear();
        plain.addItems(f.rows());
        plain.setFont(f.list()->font());
        plain.setWordWrap(f.list()->wordWrap());
        plain.resize(f.list()->size());
        QCOMPARE(measured(f.list(), f.list()->itemDelegate()), measured(&plain, &plainDelegate));
    };
    if (change == QLatin1String("wrap"))
        f.list()->setWordWrap(true);
    sameAsPlain();
    if (QTest::currentTestFailed())
        return;

    if (change == QLatin1String("log")) {
        f.open(header(day2.addYears(-20)) + QStringLiteral("a\n") + header(day1.addMonths(-5)) + QStringLiteral("b\n")
               + header(day1.addDays(3)) + QStringLiteral("c\n"));
    } else if (change == QLatin1String("font")) {
        QFont font = f.list()->font();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 2);
        else
            font.setPixelSize(font.pixelSize() * 2);
        f.list()->setFont(font);
    } else if (change == QLatin1String("wrap")) {
        f.list()->resize(60, f.list()->height());
    }
    sameAsPlain();
}

void LogViewerTest::navigation()
{
    Fixture f;
    f.open(searchLog());
    auto* next = f.control<QPushButton>("ButtonFindNext");
    auto* previous = f.control<QPushButton>("ButtonFindPrevious");
    previous->click();
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.status(), QStringLiteral("Beginning of matching log days"));
    next->click();
    next->click();
    QCOMPARE(f.list()->currentRow(), 2);
    QCOMPARE(f.preview()->toPlainText(), header(day3) + QStringLiteral("mortgage\n[x] - done\n"));
    next->click();
    QCOMPARE(f.list()->currentRow(), 2);
    QCOMPARE(f.status(), QStringLiteral("End of matching log days"));
    previous->click();
    QCOMPARE(f.list()->currentRow(), 1);

    // On an empty list both do nothing.
    f.search(QStringLiteral("absent"));
    next->click();
    previous->click();
    QCOMPARE(f.list()->currentRow(), -1);
    QCOMPARE(f.status(), QStringLiteral("No log days match the search"));

    // The X button clears the search, which lists every day again.
    f.control<QPushButton>("ButtonClearSearch")->click();
    QVERIFY(f.control<QLineEdit>("TextSearch")->text().isEmpty());
    QCOMPARE(f.rows().size(), 3);
}

void LogViewerTest::copyPreview()
{
    Fixture f;
    f.open(searchLog());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    f.control<QPushButton>("ButtonCopyPreview")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), header(day1) + QStringLiteral("MORTGAGE payment 1200\nrate = 0.05\n"));
    QCOMPARE(f.status(), QStringLiteral("Preview copied to the clipboard"));

    // With no day shown, the empty preview is copied all the same.
    f.search(QStringLiteral("absent"));
    f.control<QPushButton>("ButtonCopyPreview")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(f.status(), QStringLiteral("Preview copied to the clipboard"));
}

void LogViewerTest::searchHelp()
{
    LogViewer viewer;
    TestSupport::ShownMessage box;
    TestSupport::readNextMessageBox(box);
    viewer.findChild<QPushButton*>(QStringLiteral("ButtonSearchHelp"))->click();
    QCOMPARE(box.title, QStringLiteral("Log Viewer Search Help"));
    QCOMPARE(box.text.size(), 333);
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(4), QStringLiteral("Quoted text keeps a phrase together:  \"MORTGAGE PAYMENT\""));
}

// The Log Viewer command makes one viewer and reads the log afresh each time.
void LogViewerTest::mainWindowCommand()
{
    const auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    QFile::remove(StoragePaths::LogFilePath());
    window->ShowLogViewer();
    auto* viewer = window->findChild<LogViewer*>();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->findChild<QLabel*>(QStringLiteral("LabelLogStatus"))->text(),
             QStringLiteral("No saved calculator sessions were found"));

    pad.editor()->setPlainText(QStringLiteral("12*12\n144"));
    window->WriteLog();
    viewer->close();
    window->ShowLogViewer();
    QCOMPARE(window->findChildren<LogViewer*>().size(), 1);
    QVERIFY(viewer->isVisible());
    auto* list = viewer->findChild<QListWidget*>(QStringLiteral("ListLogDays"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), row(QDate::currentDate()));
    QVERIFY(viewer->findChild<QPlainTextEdit*>(QStringLiteral("TextLogPreview"))
                ->toPlainText()
                .endsWith(QStringLiteral("12*12\n144\n")));
}

SUMVELLE_TEST_MAIN(LogViewerTest)
#include "tst_logviewer.moc"
