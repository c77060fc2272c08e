/*
 * Drives a main window through a test pad that types lines and presses Enter. It then reads back
 * the pad text, the bold answer runs, the status text and, through MainWindowTestAccess, the
 * stored ANS. init builds a fresh window and pad before every test function and cleanup drops
 * them, so no variable, answer or menu choice carries from one row to the next. Most slots pair a
 * _data table with a body that submits the lines in order and checks the reply on the
 * second-to-last pad line. readmeExamplesInOrder instead takes its lines and answers from the
 * README table, so the documented examples are checked too.
 */
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>

class SubmissionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void smallValues_data();
    void smallValues();
    void ansKeepsEveryDigit_data();
    void ansKeepsEveryDigit();
    void numericAnswerForgetsDateAnswer();
    void failedLineKeepsAns();
    void replyGoesBeforeTheFollowingLine();
    void ignoredText_data();
    void ignoredText();
    void readmeExamplesInOrder();
    void equationNesting_data();
    void equationNesting();

private:
    // Shared body for smallValues and ansKeepsEveryDigit. It submits every line, then compares
    // only the reply to the last one. Bold, status and ANS are not checked here, so rows that need
    // those belong in answers.
    void compareLastReply(const QStringList& lines, const QString& lastReply) const;

    // Rebuilt by init for every test row; the pad is built from window.get(), so the window must
    // exist as long as the pad does.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TestSupport::Pad> pad;
};

void SubmissionTest::init()
{
    window = TestSupport::createWindow();
    pad = std::make_unique<TestSupport::Pad>(window.get());
}

void SubmissionTest::cleanup()
{
    // The pad is released first, the reverse of init's order, so it never outlives the window it
    // was built on.
    pad.reset();
    window.reset();
}

// The README's table of examples, typed row after row into one pad as a new
// user does: each line gives the answer the table shows. Rows whose answer
// is no bold text (HELP) or that start from an answer of their own are left
// out.
void SubmissionTest::readmeExamplesInOrder()
{
    // QFINDTESTDATA looks the relative path up from the test's locations; if the README is not
    // found, the open check below fails the test.
    QFile readme(QFINDTESTDATA("../../README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each inline code span in the You type cell is one line to submit, in the order it appears.
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    // Bold runs in the Answer cell hold the answers, and a backslash inside one escapes the next
    // character so an escaped asterisk does not end the run; the backslashes are removed before
    // comparing.
    static const QRegularExpression bold(QStringLiteral("\\*\\*((?:[^*\\\\]|\\\\.)+)\\*\\*"));
    int typed = 0;
    bool inTable = false;
    // Lines before the table header are skipped, as is the separator row after it. The first line
    // that does not start with a pipe ends the table and the loop.
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("| What | You type | Answer |"))) {
            inTable = true;
            continue;
        }
        if (!inTable || line.startsWith(QLatin1String("| ---")))
            continue;
        if (!line.startsWith(QLatin1Char('|')))
            break;
        // Splitting "| Sum | `1+2` | **3** |" on the pipe gives an empty first cell, so index 2 is
        // the You type cell and index 3 is the Answer cell. Cells keep their spaces, which the two
        // patterns ignore.
        const QStringList cells = line.split(QLatin1Char('|'));
        QVERIFY(cells.size() >= 4);
        const QString input = cells.at(2);
        const QString answer = cells.at(3);
        // Both checks look at the raw cell text, so a single ** anywhere in the input cell or none
        // in the answer cell decides the skip.
        if (input.contains(QLatin1String("**")) || !answer.contains(QLatin1String("**")))
            continue;
        QStringList lines;
        for (const QRegularExpressionMatch& match : code.globalMatch(input))
            lines << match.captured(1);
        QStringList answers;
        for (const QRegularExpressionMatch& match : bold.globalMatch(answer))
            answers << match.captured(1).remove(QLatin1Char('\\'));
        // Code spans and bold answers are paired by position. A row with unequal counts fails here
        // rather than pairing them wrongly.
        QCOMPARE(lines.size(), answers.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // All rows go into one pad with no reset between them, so a row may rely on ANS or
            // variables left by the rows above it, as a reader following the table would.
            pad->submit(lines.at(i));
            const QStringList runs = pad->boldRuns();
            // startsWith lets the README show just the start of a longer bold reply. runs.value
            // returns an empty string when there are no bold runs, so the failure message can
            // still be built.
            QVERIFY2(!runs.isEmpty() && runs.last().startsWith(answers.at(i)),
                     qPrintable(lines.at(i) + QStringLiteral(" gave ") + runs.value(runs.size() - 1)
                                + QStringLiteral(", not ") + answers.at(i)));
            ++typed;
        }
    }
    // If the table header text changes, nothing is typed and the loop passes vacuously; this check
    // fails the test instead.
    QVERIFY(typed > 0);
}

void SubmissionTest::answers_data()
{
    // Each row gives the lines to submit and, after the last one, the expected reply text, whether
    // it is drawn bold, the status bar text and the numeric ANS.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lastReply");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("ans");

    QTest::newRow("sum") << QStringList{"1+2"} << "3" << true << "Value = 3" << 3.0;
    QTest::newRow("ANS after a numeric answer") << QStringList{"1+2", "ANS*2"} << "6" << true << "Value = 6" << 6.0;
    QTest::newRow("ans in lower case") << QStringList{"10", "ans/4"} << "2.5" << true << "Value = 2.5" << 2.5;
    // A failed line is not drawn bold and does not touch ANS; nothing set ANS before it here, so
    // ANS reads 0.
    QTest::newRow("syntax error") << QStringList{"2*"} << "-Cannot Solve-" << false << "Cannot Solve" << 0.0;
    // The leading 7 gives ANS a known value, so a failing row shows that ANS was kept at 7 rather
    // than cleared.
    QTest::newRow("division by zero") << QStringList{"7", "1/0"} << "-Cannot Solve-" << false << "Cannot Solve"
                                      << 7.0;
    // A value beyond double is no answer, and no other reading of the line
    // stands in for it.
    QTest::newRow("overflow next to a constant") << QStringList{"7", "1e308 PI"} << "-Cannot Solve-" << false
                                                 << "Cannot Solve" << 7.0;
    QTest::newRow("overflow in a power of a constant") << QStringList{"7", "2 EULER^1000"} << "-Cannot Solve-"
                                                       << false << "Cannot Solve" << 7.0;
    QTest::newRow("overflow minus itself") << QStringList{"7", "1e308 PI - 1e308 PI"} << "-Cannot Solve-" << false
                                           << "Cannot Solve" << 7.0;
    // The line is the first level: 399 pairs are the deepest that parse.
    const auto nested = [](int depth, const QString& inner) {
        return QString(depth, QLatin1Char('(')) + inner + QString(depth, QLatin1Char(')'));
    };
    QTest::newRow("399 nested pairs") << QStringList{nested(399, "7")} << "7" << true << "Value = 7" << 7.0;
    // One pair past the deepest that parse fails with its own status, Too deeply nested, not the
    // plain Cannot Solve, and ANS stays 7.
    QTest::newRow("400 nested pairs") << QStringList{"7", nested(400, "1")} << "-Cannot Solve-" << false
                                      << "Too deeply nested" << 7.0;
    // Equations, SIMPLIFY, conversions and ISOLATE each get a row of their own, checking that each
    // of these forms of line is refused at 400 pairs with the same status.
    QTest::newRow("equation nested past the limit") << QStringList{"7", nested(400, "X") + " = 2"}
                                                    << "-Cannot Solve-" << false << "Too deeply nested" << 7.0;
    QTest::newRow("SIMPLIFY nested past the limit") << QStringList{"7", "SIMPLIFY " + nested(400, "X")}
                                                    << "-Cannot Solve-" << false << "Too deeply nested" << 7.0;
    QTest::newRow("conversion nested past the limit") << QStringList{"7", nested(400, "5 KM TO M")}
                                                      << "-Cannot Solve-" << false << "Too deeply nested" << 7.0;
    QTest::newRow("ISOLATE nested past the limit") << QStringList{"7", "ISOLATE X, Y = " + nested(400, "2*X")}
                                                   << "-Cannot Solve-" << false << "Too deeply nested" << 7.0;
    QTest::newRow("conversion to feet nested past the limit") << QStringList{"7", nested(400, "5 M TO FT")}
                                                              << "-Cannot Solve-" << false << "Too deeply nested"
                                                              << 7.0;
}

void SubmissionTest::equationNesting_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("status");

    // A trial writes X as "(value)" inside "(lhs)-(rhs)", two levels more:
    // 397 pairs around X reach the limit of 400 levels, one more pair is past
    // it and is refused at once instead of failing every trial.
    const auto nested = [](int depth, QChar open, QChar close) {
        // nested(2, '(', ')') gives "((X)) = 2"; with the line and the trial's two levels, 397
        // pairs come to exactly 400 levels.
        return QString(depth, open) + QStringLiteral("X") + QString(depth, close) + QStringLiteral(" = 2");
    };
    const QString refused = QStringLiteral("Too deeply nested");
    QTest::newRow("round brackets at the limit") << nested(397, u'(', u')') << "X = 2" << "Equation solved";
    QTest::newRow("round brackets past the limit") << nested(398, u'(', u')') << "-Cannot Solve-" << refused;
    // 398 square brackets or braces are refused just as round ones are, so every bracket kind
    // counts toward the same depth.
    QTest::newRow("square brackets past the limit") << nested(398, u'[', u']') << "-Cannot Solve-" << refused;
    QTest::newRow("braces past the limit") << nested(398, u'{', u'}') << "-Cannot Solve-" << refused;
    // A block row holds three lines, "{", the equation and "}", which the body submits one by one;
    // the limit inside a block is the same as outside it.
    QTest::newRow("block at the limit") << "{\n" + nested(397, u'(', u')') + "\n}" << "X = 2" << "Equation solved";
    QTest::newRow("block past the limit") << "{\n" + nested(398, u'(', u')') + "\n}" << "-Cannot Solve-" << refused;
    QTest::newRow("block with square brackets past the limit")
        << "{\n" + nested(398, u'[', u']') + "\n}" << "-Cannot Solve-" << refused;
}

void SubmissionTest::equationNesting()
{
    QFETCH(QString, line);
    QFETCH(QString, reply);
    QFETCH(QString, status);
    // Splitting on newlines turns a block row into separate submissions, as if Enter were pressed
    // after each line.
    for (const QString& typed : line.split(QLatin1Char('\n')))
        pad->submit(typed);
    const QStringList padLines = pad->text().split(QLatin1Char('\n'));
    // For a block row, the last submission is the closing brace, so this compares the reply given
    // when the block closes.
    QCOMPARE(padLines.at(padLines.size() - 2), reply);
    QCOMPARE(pad->status(), status);
}

void SubmissionTest::answers()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, lastReply);
    QFETCH(bool, bold);
    QFETCH(QString, status);
    QFETCH(double, ans);

    for (const QString& line : lines)
        pad->submit(line);
    const QStringList padLines = pad->text().split(QLatin1Char('\n'));
    // Each submission leaves the text ending in a newline after its reply, so the split's last
    // element is empty and the reply sits just above it; the next check holds that layout.
    QCOMPARE(padLines.at(padLines.size() - 2), lastReply);
    QCOMPARE(padLines.last(), QString());
    // contains searches every bold run in the pad, so a failure row also checks that -Cannot
    // Solve- was never drawn bold, even though the earlier 7 was.
    QCOMPARE(pad->boldRuns().contains(lastReply), bold);
    QCOMPARE(pad->status(), status);
    // ANS is read straight from the window, not from any text shown, so the check covers the
    // stored number itself.
    QCOMPARE(MainWindowTestAccess::ans(*window), ans);
}

void SubmissionTest::smallValues_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lastReply");

    // Rounding noise is snapped away only beside the size of the operands.
    QTest::newRow("cancellation noise") << QStringList{"0.1 + 0.2 - 0.3"} << "0";
    QTest::newRow("sine of pi") << QStringList{"SIN(PI)"} << "0";
    QTest::newRow("difference inside a function") << QStringList{"COORDDEV(25.03, 25)"} << "0.03";
    // The residue snapped to 0 stays 0 after scaling by 1000 rather than growing into a visible
    // value.
    QTest::newRow("noise scaled up stays noise") << QStringList{"(0.1 + 0.2 - 0.3) * 1000"} << "0";
    // A result that is small in itself, not small beside its operands, keeps all its digits.
    QTest::newRow("power of two") << QStringList{"2^-50"} << "8.88178419700125e-16";
    QTest::newRow("tiny literal") << QStringList{"6.626e-34"} << "6.626e-34";
    QTest::newRow("exponential") << QStringList{"EXP(-40)"} << "4.24835425529159e-18";
    QTest::newRow("square root") << QStringList{"SQRT(1e-300)"} << "1e-150";
    QTest::newRow("tiny times a sum") << QStringList{"1e-20 * (1 + 1)"} << "2e-20";
    QTest::newRow("unit conversion") << QStringList{"1 electron volt to joules"} << "1.602176634e-19";
    QTest::newRow("reciprocal keeps its digits") << QStringList{"1/496713"} << "2.01323500693559e-06";
    // The echo of an assignment and the VARS listing show a tiny value as written, not snapped to
    // 0.
    QTest::newRow("assignment echo") << QStringList{"x = 6.626e-34"} << "X = 6.626e-34";
    QTest::newRow("variable list") << QStringList{"x = 6.626e-34", "VARS"} << "X = 6.626e-34";
}

void SubmissionTest::compareLastReply(const QStringList& lines, const QString& lastReply) const
{
    for (const QString& line : lines)
        pad->submit(line);
    const QStringList padLines = pad->text().split(QLatin1Char('\n'));
    QCOMPARE(padLines.at(padLines.size() - 2), lastReply);
}

void SubmissionTest::smallValues()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, lastReply);
    compareLastReply(lines, lastReply);
}

void SubmissionTest::ansKeepsEveryDigit_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lastReply");

    // ANS must hold the full double, not the text shown: 2^60 minus 2^60 gives 0 only if no digits
    // were lost on the way.
    QTest::newRow("large power of two") << QStringList{"2^60", "ANS - 2^60"} << "0";
    // The hexadecimal digits typed in the first line must come back unchanged from HEX(ANS).
    QTest::newRow("largest safe integer in hexadecimal") << QStringList{"0x1FFFFFFFFFFFFF", "HEX(ANS)"}
                                                         << "1FFFFFFFFFFFFF";
    // The quotient is shown rounded; ANS*3 must still give 1e+20, so ANS holds the quotient rather
    // than its shorter display.
    QTest::newRow("third of a large number") << QStringList{"1e20/3", "ANS*3"} << "1e+20";
    QTest::newRow("short decimal") << QStringList{"0.1", "ANS + 0.2"} << "0.3";
    // An answer shown as 0 because it was noise is stored as 0 as well. Multiplying by 1e20 would
    // otherwise bring the residue into view.
    QTest::newRow("noise shown as 0 stays 0") << QStringList{"0.1 + 0.2 - 0.3", "ANS"} << "0";
    QTest::newRow("noise shown as 0, then scaled") << QStringList{"0.1 + 0.2 - 0.3", "ANS * 1e20"} << "0";
    // The date answer comes first, then 2x = 5 solves to x = 2.5. ANS * 2 giving 5 shows the
    // equation's value replaced the date as ANS.
    QTest::newRow("solved equation, then ANS") << QStringList{"DATE(\"1/31/2024\")", "2x = 5", "ANS * 2"} << "5";
}

void SubmissionTest::ansKeepsEveryDigit()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, lastReply);
    compareLastReply(lines, lastReply);
}

void SubmissionTest::numericAnswerForgetsDateAnswer()
{
    // setDateTimeAnswer puts ANS into its date and time state directly. A numeric answer must then
    // clear both the text and the flag, not only set the number.
    MainWindowTestAccess::setDateTimeAnswer(*window, QStringLiteral("1:30"));
    pad->submit(QStringLiteral("4*4"));
    QCOMPARE(MainWindowTestAccess::ans(*window), 16.0);
    QCOMPARE(MainWindowTestAccess::ansText(*window), QString());
    QVERIFY(!MainWindowTestAccess::ansIsDateTime(*window));
}

void SubmissionTest::failedLineKeepsAns()
{
    pad->submit(QStringLiteral("5"));
    // The date answer is set after 5, so number, text and flag all hold values; the failing "5+"
    // must leave all three as they were.
    MainWindowTestAccess::setDateTimeAnswer(*window, QStringLiteral("2:30 PM"));
    pad->submit(QStringLiteral("5+"));
    QCOMPARE(MainWindowTestAccess::ans(*window), 5.0);
    QCOMPARE(MainWindowTestAccess::ansText(*window), QStringLiteral("2:30 PM"));
    QVERIFY(MainWindowTestAccess::ansIsDateTime(*window));
}

void SubmissionTest::replyGoesBeforeTheFollowingLine()
{
    // Re-running a line in the middle of the pad puts its answer right
    // under it; the lines below move down.
    pad->editor()->setPlainText(QStringLiteral("2+2\nnext"));
    QTextCursor cursor = pad->editor()->textCursor();
    // Position 3 is the end of "2+2", just before the newline, so Enter runs the first line rather
    // than "next".
    cursor.setPosition(3);
    pad->editor()->setTextCursor(cursor);
    pad->enter();
    // The reply and a blank line are inserted between "2+2" and "next", the same reply-then-blank
    // layout the pad uses at its end.
    QCOMPARE(pad->text(), QStringLiteral("2+2\n4\n\nnext"));
    QCOMPARE(pad->boldRuns(), QStringList{"4"});
}

// With Ignore Text on (as it starts), labels and notes beside the numbers
// are stripped from a line that fails; text that carries meaning (a function
// before its argument, a call, a word that changes a number, units that
// disagree) fails the line instead of answering a different calculation.
// ANS is 7 before each line.
void SubmissionTest::ignoredText_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reply");

    const QString cannotSolve = QStringLiteral("-Cannot Solve-");
    // Rows that must fail, kept as plain C strings so the long table stays compact. Each becomes a
    // row with no setup lines and the reply -Cannot Solve-.
    const struct
    {
        const char* name;
        const char* line;
    } failing[] = {
        {"function without parentheses", "cos 0"},
        {"function before a number", "sqrt 9"},
        {"function before a signed number", "abs -5"},
        {"short function name", "ln 2"},
        {"unknown function with digits", "log10(100)"},
        {"unknown function of two arguments", "pow(2,3)"},
        {"unknown function named like a known one", "hypot(3,4)"},
        {"undefined user function", "AREA2(1)"},
        {"name joined to a digit", "x2*3"},
        {"constant joined to a digit", "PI2"},
        {"unknown name as the first operand", "y + 1"},
        {"unknown name as the last operand", "2 * k"},
        {"unknown name between operators", "3 + z - 1"},
        {"middle dot between digits", "2\u00B73"},
        {"multiplication sign between digits", "2\u00D73"},
        {"letter x between digits", "2x3"},
        {"decimal comma", "1,5 + 1"},
        {"percent in words", "ten percent of fifty"},
        {"squared in words", "five squared"},
        {"dozen in words", "twelve dozen"},
        {"unit the catalogue lacks", "1 ton to kg"},
        {"unit abbreviation the catalogue lacks", "3 hrs to min"},
        {"units of different kinds", "5 KM TO KG"},
        {"mass to length", "2 kg to m"},
        {"value glued to its unit", "5KM TO M"},
        {"volume to mass", "1 FL OZ TO G"},
        {"conversion after a converted group", "(5 KM TO M) TO CM"},
        {"base literal among words", "0x1F + 5 apples"},
        // Units that disagree: the bare numbers would be another sum.
        {"kilometres minus metres", "10 km - 500 m"},
        {"kilograms plus grams", "1 kg + 500 g"},
        {"hours plus minutes", "2 hours + 30 minutes"},
        {"kilometres over metres", "2 km / 500 m"},
        {"kilometres over miles", "1 km / 1 mi"},
        {"metres plus centimetres", "2 m + 30 cm"},
        {"feet plus a conversion to inches", "5 ft + 3 in TO in"},
        {"kilograms plus a conversion to grams", "1 kg + 500 g TO g"},
        {"henries plus a conversion to minutes", "1 h + 30 min TO min"},
        {"unit holding a power", "5 mm^2 * 3"},
        // Words that change a number.
        {"twice", "twice 8"},
        {"squared", "5 squared"},
        {"cubed", "2 cubed"},
        {"fact", "fact 5"},
        {"square root in words", "square root of nine"},
        // A function of one argument before its argument.
        {"round before a sum", "round 2.5 + 1"},
        {"round before a word", "round up 2.3"},
        {"rad before a number", "rad 180"},
        // Parentheses that are not notes.
        {"one letter after a number", "2 (y)"},
        {"one letter ending a sum", "5 + 3 (x)"},
        {"call of an unknown function", "f(x) + 1"},
        {"words in a call of MAX", "MAX(a b) + 4"},
        {"words in a call of SUM", "SUM(apples, pears) + 2"},
        {"words in a call of SQRT", "SQRT(x y)"},
        {"note naming a function of one argument", "5 + 3 (sqrt)"},
        // Before a bracket that holds a calculation, a name is a call unless
        // it is a label: a word of three letters or more that names nothing.
        {"function the catalogue lacks before a sum", "sinh (1 + 1)"},
        {"cube root the catalogue lacks before a sum", "cbrt (20 + 7)"},
        {"one letter before a sum in brackets", "y (2 + 3)"},
        {"label joined to a bracket with a sum", "Total(12 + 8) * 3"},
        // A heading's last operator word keeps its meaning, and an operation
        // word or a function of one argument in it is still meaning.
        {"operator word ending a heading", "x plus 5"},
        {"OF ending a heading", "third of 90"},
        {"AVERAGE of numbers", "average of 80 + 90"},
        {"AVERAGE of a noun", "average of scores 80 + 90"},
        {"AVERAGE before a number", "average 80 + 90"},
        {"name of a function of several arguments ending in OF", "rate of 5000"},
        {"half", "half 80"},
        // Signs of mathematics that the parser does not read (the signs
        // beyond Latin-1 are in the pipeline's table: keys cannot type them).
        {"absolute value bars", "|-3|+1"},
        {"superscript two", "(-3)\u00B2"},
        {"vulgar fraction", "\u00BD + 1 cup"},
        {"unit written with a superscript", "20 m\u00B2 * 3"},
        // A bracket of a number alone is no note, and no calculation that a
        // label may stand before: the name before it may be a call.
        {"bracket of a number alone after a word", "Refund (-25) + 60"},
        {"bracket of a percentage alone after a word", "Tip (15%) * 80"},
        // DAYS, even as a plain word, hands the line to the date and time
        // language, which answers it alone (the pipeline alone would strip
        // these to 365 * 24 and 8.75 * 5).
        {"DAYS after a number", "365 days * 24"},
        {"DAYS ending the line", "Lunch 8.75 * 5 days"},
        // Brackets other than ( ) that hold a calculation group it; stripped,
        // the grouping would go with them.
        {"sum in square brackets", "[2 + 3]*2"},
        {"square brackets after a bracket", "(1+2)*[3+4]"},
        {"sum in braces", "{2+3}*2"},
        {"label before a sum in square brackets", "Total [12 + 8] * 3"},
        // Feet and inches, and an exclamation mark that would be a factorial.
        {"feet and inches", "5' + 11\""},
        {"feet after a label", "Board 8' * 3"},
        {"inches in quotation marks", "Pipe 3\" * 4"},
        {"exclamation mark after a word", "Total 20 + 5 apples!"},
        {"degrees Celsius plus degrees Fahrenheit", "20 \u00B0C + 68 \u00B0F"},
        // A conversion asked without TO would answer the bare number.
        {"IN between units of one kind", "20 km in miles"},
        {"IN between units of length", "5 feet in cm"},
        {"IN between temperatures", "72 F in C"},
        {"AS between masses", "10 kg as lb"},
        {"INTO between lengths", "5 feet into cm"},
        {"IN before a unit of another kind written out", "2 cups in grams"},
        {"unit before IN and a value", "how many cm in 5 feet"},
        // In a note, a function of one argument before its argument is a call.
        {"note of a function before a number", "5 + 3 (sqrt 16)"},
        {"note of a function before a signed number", "5 + 3 (abs -5)"},
    };
    for (const auto& row : failing)
        QTest::newRow(row.name) << QStringList() << QString::fromUtf8(row.line) << cannotSolve;

    // Setup lines run after the 7 and before the tested line, and the body still expects ANS 7 for
    // a failure, so a setup line here must not replace ANS.
    QTest::newRow("note naming a user's function of two arguments")
        << QStringList{"CREATE FUNCTION Wide(a, b) = a*b"} << "5 + 3 (wide)" << cannotSolve;
    QTest::newRow("call of a deleted function")
        << QStringList{"CREATE FUNCTION F(x) = x*2", "DELETE FUNCTION F"} << "F(3)" << cannotSolve;
    // The same line answers 8 in the table below; with Ignore Text off it must fail instead, which
    // shows the option persists across lines.
    QTest::newRow("option off keeps the failure")
        << QStringList{"MENU IGNORE TEXT OFF"} << "total 5 + 3 apples" << cannotSolve;
    // A menu line given as setup changes the option for the tested line, because pad state carries
    // from one submission to the next.
    QTest::newRow("function before an operator word")
        << QStringList{"MENU WORD OPERATORS OFF"} << "sqrt of 16" << cannotSolve;

    // Rows that must answer: the reply is the value of the line with its labels and notes removed,
    // and it also becomes ANS.
    QTest::newRow("words before and after") << QStringList() << "total 5 + 3 apples" << "8";
    QTest::newRow("exponent among words") << QStringList() << "the price is 2e3 dollars" << "2000";
    QTest::newRow("label after each number") << QStringList() << "5 apples + 3 oranges" << "8";
    QTest::newRow("headings") << QStringList() << "Rent: 1200 + Food: 300" << "1500";
    QTest::newRow("currency signs") << QStringList() << "$5 + $3" << "8";
    QTest::newRow("units without TO") << QStringList() << "5 kg + 3 kg" << "8";
    QTest::newRow("thousands separator") << QStringList() << "1,000 + 5" << "1005";
    // Once the separators are removed, 12345678.5 + 0.5 gives 12345679.
    QTest::newRow("several thousands separators") << QStringList() << "12,345,678.5 + 0.5" << "12345679";
    QTest::newRow("word operators") << QStringList() << "5 plus 3" << "8";
    QTest::newRow("heading before words") << QStringList() << "apples: five plus three" << "8";
    QTest::newRow("resolved conversion") << QStringList() << "12 inch to cm" << "30.48";

    const struct
    {
        const char* name;
        const char* line;
        const char* reply;
    } answered[] = {
        {"name of a financial function as a heading", "tax 0.08 * 250", "20"},
        {"two words before a number", "sales tax 0.08 * 250", "20"},
        {"a label before each number", "Subtotal 45.50 + Tax 3.64", "49.14"},
        {"MIN as a word", "min payment 25 * 12", "300"},
        {"MAX as a word before a number", "Max 3 tickets * 45", "135"},
        {"unit word and RATE as headings", "hours 7.5 * rate 22", "165"},
        {"RATE before a number", "Rate 0.045 * 200000", "9000"},
        {"INTEREST before a number", "interest 0.05 * 10000", "500"},
        {"DISCOUNT before a number", "discount 0.2 * 80", "16"},
        {"note after a label", "Savings (monthly) 200 * 12", "2400"},
        {"note ending the line", "5 + 3 (approx)", "8"},
        {"note naming a function of several arguments", "5 + 3 (max)", "8"},
        {"note after a label, with a function's name", "Total (incl tax) 5 + 3", "8"},
        {"note of two words after a label", "Savings (monthly rate) 200 * 12", "2400"},
        {"heading of a line in words", "tip 15% of 80", "12"},
        {"heading before number words", "total five plus three", "8"},
        {"units of two kinds divided", "60 miles / 1.5 hours", "40"},
        {"units of two kinds multiplied", "2 m * 3 s", "6"},
        {"unit word after no number", "hours 7.5", "7.5"},
        {"unit of two words", "200 square feet * 3", "600"},
        {"label before the calculation's brackets", "Total (12 + 8) * 3", "60"},
        {"two labels before the calculation's brackets", "Average score (72 + 85 + 90) / 3", "82.333333333333"},
        {"note holding a number", "Insurance (6 months) 540 / 6", "90"},
        {"note holding an operator word", "Tickets 2 * 45 (plus fees)", "90"},
        {"note holding a number word", "Savings (per six months) 200 * 12", "2400"},
        {"financial name heading a line in words", "Tax 8% of 250", "20"},
        {"DISCOUNT heading a line in words", "Discount 20% of 80", "16"},
        {"INTEREST heading a line in words", "Interest 5% of 2000", "100"},
        {"OF inside a heading", "Cost of gas 45.20 + 38.90", "84.1"},
        {"OF inside a heading and a label later", "Price of lunch 12.50 + tip 2.50", "15"},
        {"SUM and OF inside a heading", "Sum of bills 120 + 80", "200"},
        {"OF inside a heading and a unit word later", "cups of flour 2.5 * 3 batches", "7.5"},
        {"division sign the parser reads", "12 \u00F7 4 apples", "3"},
        {"dollar signs with cents", "$12.50 + $3", "15.5"},
        {"thousands separator before a sum", "1,250 + 30", "1280"},
        {"apostrophe inside a word", "Mom's gift 40 + 25", "65"},
        {"ampersand between words", "Coffee & cake 4.50 + 3", "7.5"},
        {"degree sign", "72\u00B0 + 5", "77"},
        {"factorial before a label", "Total 5! + 1 apples", "121"},
        {"quotation marks around a label", "\"Groceries\" 12 + 8", "20"},
        {"square brackets holding words", "Total 12 + 8 [approx]", "20"},
        // IN, AS and INTO that ask no conversion.
        {"IN before months", "Saved 200 in March + 150 in April", "350"},
        {"inches without TO", "3 in + 5 in", "8"},
        {"IN before a short word", "Put 5 kg in a box + 3 kg", "8"},
        {"IN before places", "Drove 300 mi in PA + 200 mi in OH", "500"},
        {"unit before IN and a value in a product", "Minutes in 2 hours * 60", "120"},
        {"AS between words", "Paid 40 as deposit + 60", "100"},
        // A note is left out whole: a function's name in it is a word there.
        {"note of ROUND and a word", "Taxi (round trip) 2 * 18", "36"},
        {"note of FLOOR and a word", "Cake (floor model) 35 + 10", "45"},
        {"note of ROUND and an operator word", "Jeans (round up) 49.99 + belt 20", "69.99"},
        {"note of MONTH", "Rent (per month) 1200 * 12", "14400"},
        {"note of NOT", "Paid (not yet) 40 + 5", "45"},
        {"note of RANDOM", "Gift (random pick) 40 + 5", "45"},
    };
    for (const auto& row : answered)
        QTest::newRow(row.name) << QStringList() << QString::fromUtf8(row.line) << QString::fromUtf8(row.reply);
}

void SubmissionTest::ignoredText()
{
    QFETCH(QStringList, before);
    QFETCH(QString, line);
    QFETCH(QString, reply);

    // ANS is 7 before every row, so a failing row can show that ANS was kept.
    pad->submit(QStringLiteral("7"));
    for (const QString& typed : before)
        pad->submit(typed);
    pad->submit(line);
    const QStringList padLines = pad->text().split(QLatin1Char('\n'));
    QCOMPARE(padLines.at(padLines.size() - 2), reply);
    // A row counts as solved exactly when its reply is not -Cannot Solve-, and that one flag sets
    // the bold, status and ANS checks.
    const bool solved = reply != QStringLiteral("-Cannot Solve-");
    QCOMPARE(pad->boldRuns().contains(reply), solved);
    QCOMPARE(pad->status(), solved ? QStringLiteral("Value = ") + reply : QStringLiteral("Cannot Solve"));
    // QCOMPARE on doubles is fuzzy, so a reply rounded for display, such as 82.333333333333, still
    // matches the unrounded ANS.
    QCOMPARE(MainWindowTestAccess::ans(*window), solved ? reply.toDouble() : 7.0);
}

// The test class is declared in this source file, so its moc output is included after the main
// macro to give QTest the slot metadata it runs.
SUMVELLE_TEST_MAIN(SubmissionTest)
#include "tst_submission.moc"
