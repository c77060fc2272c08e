/*
 * Checks how the main window solves single equations and brace-delimited blocks typed into the
 * pad. Each test types lines through the pad helper and compares four things: the text inserted
 * after those lines, the status label, the bold runs, and the ANS value and solve flags read
 * through the test access class. init builds a fresh window before every test and data row, and
 * cleanup tears it down. duringSolve arms a zero-interval timer. Its timeout can only be delivered
 * while events are processed inside a solve, so tests use it to cancel, type, close the window or
 * trigger actions mid-solve. The last test builds random equations whose roots are known in Quad
 * arithmetic and checks every shown digit against them.
 */
#include "engine/Quad.h"
#include "pad/mainwindow.h"
#include "support/numbers.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

using Access = MainWindowTestAccess;

namespace {

// ANS before every test, so that "unchanged" can be told from "set".
constexpr double AnsBefore = 42.0;
// Marks rows of answers_data whose solve must leave ANS alone. NaN equals nothing, so answers()
// tests it with std::isnan and then expects ANS to still be AnsBefore exactly.
const double Unchanged = std::numeric_limits<double>::quiet_NaN();

// The report of x^2 + 1 = 0 after a cancel: the best point is the start
// at 0, where the left side is 1.
const QString ReportOfSquarePlusOne = QStringLiteral(
    "Approximate Answer\n\n"
    "X = 0\n"
    "\nNo exact solution was found before solving stopped.\n\n"
    "Equation 1:\n"
    "x^2 + 1 = 0\n"
    "Calculated Left Side:  1\n"
    "Calculated Right Side: 0\n"
    "Difference:             +1\n\n"
    "Maximum Error: 1\n"
    "RMS Error: 1\n"
    "Total Squared Error: 1\n");

} // namespace

// A Qt Test fixture. QTest runs each private slot as a test, and each slot ending in _data
// supplies the rows for the slot of the same name. init and cleanup run around every row, so no
// window, pad or timer survives from one row to the next.
class EquationSetTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds the window and pad, sets the known ANS and starts the safety timer.
    void init();
    // Destroys timers first, then the pad, then the window.
    void cleanup();

    void answers_data();
    void answers();
    void answersShowTheRightDigits_data();
    void answersShowTheRightDigits();
    void storedVariablesAreKnown_data();
    void storedVariablesAreKnown();
    void cannotSolve_data();
    void cannotSolve();
    void cancelledSolve_data();
    void cancelledSolve();
    void typingAfterAnAnswerIsNotBold();
    void progressDotsCycle();
    void flagsKeepTheOutcomeUntilTheNextSolve();
    void typingDuringASolveSubmitsNothing();
    void typingCancelsEveryStrategy_data();
    void typingCancelsEveryStrategy();
    void closingTheWindowEndsTheSolve();
    void answerLandsWhereTheLineWasSubmitted_data();
    void answerLandsWhereTheLineWasSubmitted();
    void padChangingActionsRefuseDuringASolve_data();
    void padChangingActionsRefuseDuringASolve();
    void solvedEquationClearsTheDateAnswer();
    void rootsHoldWhereTheyAreShown_data();
    void rootsHoldWhereTheyAreShown();
    void noRootIsNoAnswer_data();
    void noRootIsNoAnswer();
    void randomRootsAreTrueToTheirDigits_data();
    void randomRootsAreTrueToTheirDigits();

private:
    // Types each line and presses Enter after it.
    void submitLines(const QStringList& lines);
    // Runs action at the first progress poll of the next solve.
    void duringSolve(std::function<void()> action);
    // What the solve inserted after the submitted lines.
    QString inserted(const QStringList& lines) const;

    // Owned here and destroyed last. The pad helper and the safety timer's lambda both reach it
    // through raw pointers.
    std::unique_ptr<MainWindow> window;
    // Wraps the window's editor and status label. It is created from window.get(), so it must not
    // outlive the window.
    std::unique_ptr<TestSupport::Pad> pad;
    // Holds the timer armed by duringSolve. Replacing or resetting it destroys the old timer,
    // which also ends its connection.
    std::unique_ptr<QTimer> actionTimer;
    // One-shot timer that presses Enter. answersShowTheRightDigits restarts it with a shorter
    // interval for one row.
    std::unique_ptr<QTimer> safetyTimer;
};

void EquationSetTest::init()
{
    // A new window per row means the variables, ANS, undo history and solve flags never carry over
    // between tests.
    window = TestSupport::createWindow();
    // Shown so that closingTheWindowEndsTheSolve can observe the window becoming invisible.
    window->show();
    pad = std::make_unique<TestSupport::Pad>(window.get());
    // The editor takes focus before any typing, so input the helper sends goes to the pad.
    pad->editor()->setFocus();
    // Tests compare ANS against this value to prove a solve did or did not store its answer.
    Access::setAns(*window, AnsBefore);
    // A solve that should end by itself but spins is stopped, so the test
    // fails instead of hanging.
    safetyTimer = std::make_unique<QTimer>();
    // Sixty seconds, once. Enter typed while a solve runs cancels it, as cancelledSolve shows, so
    // a spinning solve ends with an approximate or cancelled outcome that fails the expected
    // comparison.
    safetyTimer->setSingleShot(true);
    safetyTimer->setInterval(60000);
    // The lambda uses this->pad. cleanup destroys the timer before the pad, so the lambda never
    // runs against a reset pointer.
    connect(safetyTimer.get(), &QTimer::timeout, this, [this] { pad->enter(); });
    safetyTimer->start();
}

void EquationSetTest::cleanup()
{
    // The timers go before the pad and the window, because their lambdas use both.
    actionTimer.reset();
    safetyTimer.reset();
    pad.reset();
    window.reset();
}

void EquationSetTest::submitLines(const QStringList& lines)
{
    // Each submit types one line and ends it with Enter. A block is therefore submitted line by
    // line, braces included.
    for (const QString& line : lines)
        pad->submit(line);
}

void EquationSetTest::duringSolve(std::function<void()> action)
{
    // Any earlier action timer is destroyed here, so only the newest action can fire.
    actionTimer = std::make_unique<QTimer>();
    actionTimer->setSingleShot(true);
    // Zero interval and single shot: the action runs once, at the first moment events are
    // processed after this call.
    actionTimer->setInterval(0);
    // The action is moved into the connection. Captures by reference therefore stay valid only
    // while the calling test's locals exist, which holds because submit returns before the test
    // ends.
    connect(actionTimer.get(), &QTimer::timeout, this, std::move(action));
    actionTimer->start();
}

QString EquationSetTest::inserted(const QStringList& lines) const
{
    // Rebuilds exactly what was typed: each line plus the newline its Enter added. For {"{", "x =
    // 1", "}"} this gives "{\nx = 1\n}\n", and inserted() returns what follows.
    const QString submitted = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString text = pad->text();
    // If the pad no longer begins with the typed lines, the whole text is returned inside a
    // marker. It can never equal an expected answer, and a failed QCOMPARE prints it.
    if (!text.startsWith(submitted))
        return QStringLiteral("<pad changed: ") + text + QLatin1Char('>');
    // What remains is the solver's output, for example "X = 3\n" after "x + 2 = 5\n".
    return text.mid(submitted.size());
}

void EquationSetTest::answers_data()
{
    // Each row gives the lines to submit, the names and values of the answer lines in order, the
    // status text and the expected ANS afterwards. NaN means ANS must stay as it was.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("newAns");

    // Every expected value was checked by putting it back into the
    // equations; irrational roots are written to 17 digits.
    const QStringList block{"{", "x + y = 3", "x - y = 1", "}"};
    // Per these rows, ANS takes the answer only for one line in one unknown. Blocks leave it alone
    // even in one unknown, and so does a line with two unknowns.
    QTest::newRow("one linear equation") << QStringList{"x + 2 = 5"} << QStringList{"X"} << QList<double>{3}
                                         << "Equation solved" << 3.0;
    QTest::newRow("linear block") << block << QStringList{"X", "Y"} << QList<double>{2, 1}
                                  << "Equation system solved" << Unchanged;
    QTest::newRow("blank line inside a block") << QStringList{"{", "x + y = 3", "", "x - y = 1", "}"}
                                               << QStringList{"X", "Y"} << QList<double>{2, 1}
                                               << "Equation system solved" << Unchanged;
    // An unknown left free by too few equations is reported as 0, and the status says one solution
    // was found rather than solved.
    QTest::newRow("fewer equations than unknowns") << QStringList{"x + y = 3"} << QStringList{"X", "Y"}
                                                   << QList<double>{3, 0} << "One solution found" << Unchanged;
    QTest::newRow("redundant block") << QStringList{"{", "2x = 4", "4x = 8", "}"} << QStringList{"X"}
                                     << QList<double>{2} << "Equation system solved" << Unchanged;
    // The equation holds for every x, so 0 is shown and still becomes ANS because there is a
    // single unknown.
    QTest::newRow("unknown that cancels out") << QStringList{"x - x = 0"} << QStringList{"X"} << QList<double>{0}
                                              << "One solution found" << 0.0;
    // An unknown that cancels at the probes but not on the grid is searched.
    QTest::newRow("change only near 50") << QStringList{"exp(-(x - 50)^2) = 0.5"} << QStringList{"X"}
                                         << QList<double>{49.167445388842301} << "Equation solved"
                                         << 49.167445388842301;
    // Same outcome as x - x = 0: both sides agree everywhere, X is shown as 0 and ANS becomes 0.
    QTest::newRow("unknown cancels and the equation holds")
        << QStringList{"x + 1 = x + 1"} << QStringList{"X"} << QList<double>{0} << "One solution found" << 0.0;
    // What is left once x cancels is the decimals' own rounding: 0 = 0.
    QTest::newRow("identity of a square") << QStringList{"(x + 0.1)^2 = x^2 + 0.2x + 0.01"} << QStringList{"X"}
                                          << QList<double>{0} << "One solution found" << 0.0;
    // 0.1*0.3 and 0.03 differ by rounding in doubles, yet the row expects them treated as equal,
    // like the square identity above.
    QTest::newRow("identity of a product") << QStringList{"0.1*(x + 0.3) = 0.1x + 0.03"} << QStringList{"X"}
                                           << QList<double>{0} << "One solution found" << 0.0;
    // Both lines reduce to x + y = 0.3, so the pair is one equation in two unknowns. Y stays free
    // at 0 and X takes 0.3.
    QTest::newRow("a sum that is binary128's rounding stays free")
        << QStringList{"{", "x + y = 0.3", "x + y = 0.1 + 0.2", "}"} << QStringList{"X", "Y"}
        << QList<double>{0.3, 0} << "One solution found" << Unchanged;
    // ln(x - 100) fails for x at or below 100. The root is 100 + e, about 102.718.
    QTest::newRow("parses, fails at some points") << QStringList{"ln(x - 100) = 1"} << QStringList{"X"}
                                                  << QList<double>{102.71828182845905} << "Equation solved"
                                                  << 102.71828182845905;
    QTest::newRow("names sorted, lower case found")
        << QStringList{"{", "b + a = 3", "A - B = 1", "}"} << QStringList{"A", "B"} << QList<double>{2, 1}
        << "Equation system solved" << Unchanged;
    // Both 2 and -2 solve it, and the row expects the positive one.
    QTest::newRow("square: positive mirror") << QStringList{"x^2 = 4"} << QStringList{"X"} << QList<double>{2}
                                             << "Equation solved" << 2.0;
    // The expected value is sqrt(2) to 17 digits.
    QTest::newRow("square root of two") << QStringList{"x^2 = 2"} << QStringList{"X"}
                                        << QList<double>{1.4142135623730951} << "Equation solved"
                                        << 1.4142135623730951;
    // Only -2 is real here, so no positive mirror exists.
    QTest::newRow("cube keeps the negative root") << QStringList{"x^3 = -8"} << QStringList{"X"}
                                                  << QList<double>{-2} << "Equation solved" << -2.0;
    // sqrt(x) fails for negative x, and the row expects those points not to stop the solve. The
    // root is 9.
    QTest::newRow("points outside the domain skipped") << QStringList{"sqrt(x) = 3"} << QStringList{"X"}
                                                       << QList<double>{9} << "Equation solved" << 9.0;
    // PI is not an unknown, so R alone is solved: r = sqrt(10/pi), about 1.784.
    QTest::newRow("reserved PI") << QStringList{"PI*r^2 = 10"} << QStringList{"R"}
                                 << QList<double>{1.7841241161527712} << "Equation solved" << 1.7841241161527712;
    // -19*pi/6 is the root of sin(t) = 0.5 nearest above -10.
    QTest::newRow("first root met from -10 wins") << QStringList{"sin(t) = 0.5"} << QStringList{"T"}
                                                  << QList<double>{-9.9483767363676785} << "Equation solved"
                                                  << -9.9483767363676785;
    // The two lines in X agree only at 2, and the block status is used even though there is one
    // unknown.
    QTest::newRow("block in one unknown, root search")
        << QStringList{"{", "x^2 = 4", "x + 2 = 4", "}"} << QStringList{"X"} << QList<double>{2}
        << "Equation system solved" << Unchanged;
    // x^2 = 4 allows plus or minus 2, and x^3 = -8 allows only -2, so the block's answer must be
    // -2.
    QTest::newRow("block rejects the mirrored root")
        << QStringList{"{", "x^2 = 4", "x^3 = -8", "}"} << QStringList{"X"} << QList<double>{-2}
        << "Equation system solved" << Unchanged;
    // Substitution checks it: 2^2 - 3 = 1 and 2 + 3 = 5.
    QTest::newRow("nonlinear block") << QStringList{"{", "x^2 - y = 1", "x + y = 5", "}"} << QStringList{"X", "Y"}
                                     << QList<double>{2, 3} << "Equation system solved" << Unchanged;
    // 0x1F is 31 and 0b101 is 5, so y is 36. The letters in the literals must not become unknowns
    // X, F or B.
    QTest::newRow("base literals are no unknowns") << QStringList{"0x1F + 0b101 = y"} << QStringList{"Y"}
                                                   << QList<double>{36} << "Equation solved" << 36.0;
    // ans is 42 from init, so x = 10 - 42 = -32.
    QTest::newRow("ANS is the previous answer") << QStringList{"ans + x = 10"} << QStringList{"X"}
                                                << QList<double>{-32} << "Equation solved" << -32.0;
    // Exponents are part of their numbers, never unknowns.
    QTest::newRow("exponent 1e5") << QStringList{"2x = 1e5"} << QStringList{"X"} << QList<double>{50000}
                                  << "Equation solved" << 50000.0;
    // Written the other way round: x = 1e5 alone is an assignment.
    QTest::newRow("1e5 = x has one unknown") << QStringList{"1e5 = x"} << QStringList{"X"}
                                             << QList<double>{100000} << "Equation solved" << 100000.0;
    // 1 / 0.0025 = 400. The minus sign belongs to the exponent.
    QTest::newRow("negative exponent") << QStringList{"x * 2.5e-3 = 1"} << QStringList{"X"} << QList<double>{400}
                                       << "Equation solved" << 400.0;
    // The factor written to 17 digits is the double nearest 1e-6, so x is 3e-6 within the
    // tolerance.
    QTest::newRow("17-digit factor") << QStringList{"9.9999999999999995e-07 * 3 = x"} << QStringList{"X"}
                                     << QList<double>{3e-06} << "Equation solved" << 3e-06;
    // Here E is a real unknown beside 0.00001, which is shown as 1e-05.
    QTest::newRow("unknown E beside a value with an exponent")
        << QStringList{"{", "d = 0.00001", "e = 2", "}"} << QStringList{"D", "E"} << QList<double>{1e-05, 2}
        << "Equation system solved" << Unchanged;
    // The 0 ending 10 and the x after it must still read as ten times x.
    QTest::newRow("x after a number ending in 0") << QStringList{"10x = 20"} << QStringList{"X"}
                                                  << QList<double>{2} << "Equation solved" << 2.0;
}

void EquationSetTest::answers()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, values);
    QFETCH(QString, status);
    QFETCH(double, newAns);

    submitLines(lines);
    QCOMPARE(pad->status(), status);

    // SkipEmptyParts drops the empty piece after the final newline, so only real answer lines are
    // counted.
    const QStringList answerLines = inserted(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One answer line per expected name, so an extra or missing unknown fails here.
    QCOMPARE(answerLines.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString prefix = names.at(i) + QStringLiteral(" = ");
        // Names must appear in the given order, which is sorted and upper case per the rows.
        QVERIFY2(answerLines.at(i).startsWith(prefix), qPrintable(answerLines.at(i)));
        bool ok = false;
        // The text after "NAME = " must parse as a plain number.
        const double value = answerLines.at(i).mid(prefix.size()).toDouble(&ok);
        QVERIFY2(ok, qPrintable(answerLines.at(i)));
        // Each value is compared with a 1e-9 tolerance. Exact digit checks live in
        // answersShowTheRightDigits.
        QVERIFY2(TestSupport::IsClose(value, values.at(i), 1e-9), qPrintable(answerLines.at(i)));
    }
    // The answer lines, and nothing else, must be bold.
    QCOMPARE(pad->boldRuns(), answerLines);

    const double ans = Access::ans(*window);
    // NaN rows require ANS to be exactly unchanged. Others require it close to the answer, and on
    // failure the value is printed to 17 digits.
    if (std::isnan(newAns))
        QCOMPARE(ans, AnsBefore);
    else
        QVERIFY2(TestSupport::IsClose(ans, newAns, 1e-9), qPrintable(QString::number(ans, 'g', 17)));
}

void EquationSetTest::answersShowTheRightDigits_data()
{
    // Each row holds the exact text expected after the submitted lines, newline included, plus the
    // status.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");

    // Exact answers: a coefficient measured as f(1) - f(0) lost digits
    // against the constant.
    QTest::newRow("0.05x = 12") << QStringList{"0.05x = 12"} << "X = 240\n" << "Equation solved";
    // Only the digits the root is sure of, above 1e15 as below; a root
    // below the normal range as its shortest text.
    QTest::newRow("coefficient a hair above 1")
        << QStringList{"1.00000000000000000000001x = x + 1"} << "X = 1e+23\n" << "Equation solved";
    // 1e-320 / 2 is the subnormal 5e-321, shown in its shortest form.
    QTest::newRow("root below the normal range") << QStringList{"2x = 1e-320"} << "X = 5e-321\n" << "Equation solved";
    QTest::newRow("1.08x = 540") << QStringList{"1.08x = 540"} << "X = 500\n" << "Equation solved";
    QTest::newRow("x/1000 = 5") << QStringList{"x/1000 = 5"} << "X = 5000\n" << "Equation solved";
    QTest::newRow("small change to a large constant")
        << QStringList{"0.0001x + 12345 = 12345.5"} << "X = 5000\n" << "Equation solved";
    // Per the row, 212 F converts to 100 C.
    QTest::newRow("unit conversion") << QStringList{"x F TO C = 100"} << "X = 212\n" << "Equation solved";
    // Roots are the double nearest the root, not the first point whose
    // residual was below 1e-12.
    QTest::newRow("square root of two") << QStringList{"x^2 = 2"} << "X = 1.4142135623731\n" << "Equation solved";
    QTest::newRow("logarithm") << QStringList{"ln(x) = 2"} << "X = 7.38905609893065\n" << "Equation solved";
    QTest::newRow("reciprocal") << QStringList{"1/x = 3"} << "X = 0.333333333333333\n" << "Equation solved";
    QTest::newRow("small square") << QStringList{"x^2 = 1e-8"} << "X = 0.0001\n" << "Equation solved";
    QTest::newRow("tiny square") << QStringList{"x^2 = 1e-20"} << "X = 1e-10\n" << "Equation solved";
    // The expected texts follow the usual %g layout. 1e7 and 1e13 print in full, while 1e15 and
    // above print with an exponent, such as 1e+15 and 1.5e+20.
    QTest::newRow("root beyond 1e6") << QStringList{"1/x = 1e-7"} << "X = 10000000\n" << "Equation solved";
    // A residual below 1e-12 near a double root or a tangent is no answer
    // until the step has stopped moving it.
    QTest::newRow("double root") << QStringList{"(x - 0.123)^2 = 0"} << "X = 0.123\n" << "Equation solved";
    // The curves touch only at (1, 1) and (-1, -1), and the row expects (-1, -1).
    QTest::newRow("tangent circle and hyperbola")
        << QStringList{"{", "x^2 + y^2 = 2", "x*y = 1", "}"} << "X = -1\nY = -1\n" << "Equation system solved";
    // Zero is judged against the terms beside it, not against 1.
    QTest::newRow("tiny coefficient") << QStringList{"1e-13 x = 1e-13"} << "X = 1\n" << "Equation solved";
    // A linear equation is linear at any scale.
    QTest::newRow("large constant") << QStringList{"2x = 3e20"} << "X = 1.5e+20\n" << "Equation solved";
    QTest::newRow("large constant, factor 1") << QStringList{"1*x = 1e20"} << "X = 1e+20\n" << "Equation solved";
    // 1e13 is still below 1e15, so it prints as a whole number.
    QTest::newRow("large divisor") << QStringList{"x/1e13 = 1"} << "X = 10000000000000\n" << "Equation solved";
    // Substituting A = 2, B = -0.5, C = 3, D = 1 gives 20.5, -18.5, 17 and 27.5.
    QTest::newRow("4 by 4 with a half")
        << QStringList{"{", "3a - 7b + 2c + 5d = 20.5", "-4a + b - 6c + 8d = -18.5", "9a + 2b + c - 3d = 17",
                       "a - 5b + 7c + 2d = 27.5", "}"}
        << "A = 2\nB = -0.5\nC = 3\nD = 1\n" << "Equation system solved";
    // Decimals are read as typed and the residuals kept past the doubles'
    // rounding, so the answer is the double nearest the exact one.
    QTest::newRow("decimals on both sides")
        << QStringList{"-4.26*x + 924.72 = 0.65*x + 920.792"} << "X = 0.8\n" << "Equation solved";
    // Check: 2.44*0.125 - 406.28 = -405.975 = -2.01*0.125 - 405.72375.
    QTest::newRow("decimals, an eighth")
        << QStringList{"2.44*x - 406.28 = -2.01*x - 405.72375"} << "X = 0.125\n" << "Equation solved";
    // Moving terms gives 3 = (507/5)x, so x = 15/507 = 5/169, which shows as 0.029585798816568.
    QTest::newRow("fifths") << QStringList{"-476/5*x + 14 = 31/5*x + 11"} << "X = 0.029585798816568\n"
                            << "Equation solved";
    // The right sides are meant to come from the listed answers, which end in halves and quarters,
    // so each prints short.
    QTest::newRow("6 by 6 with decimals")
        << QStringList{"{",
                       "-19.04*a + 3.34*b - 9.01*c - 8.51*d + 6.82*e + 0.98*f = 33.685",
                       "-8.07*a - 24.31*b + 0.40*c - 5.60*d - 9.23*e - 8.23*f = 6.325",
                       "-1.11*a - 1.43*b - 15.92*c + 1.29*d - 1.30*e - 8.78*f = 47.0275",
                       "6.94*a + 1.59*b - 7.46*c - 21.45*d + 2.85*e + 1.94*f = -80.975",
                       "9.41*a - 8.73*b + 1.82*c + 2.00*d - 24.99*e - 5.47*f = -34.34",
                       "-9.04*a + 1.41*b + 7.59*c - 7.27*d - 4.06*e - 20.53*f = 75.0975",
                       "}"}
        << "A = -2.5\nB = 0.75\nC = -0.5\nD = 3\nE = 1.25\nF = -4\n" << "Equation system solved";
    // 200/3 is about 66.6666666666667, and the row expects the shorter 66.666666666667.
    QTest::newRow("a third, snapped") << QStringList{"3x = 200"} << "X = 66.666666666667\n" << "Equation solved";
    // A whole number beside the answer is taken only where it solves as
    // nearly, in units of the last place: here its residual, 2e-17, is small
    // but thousands of units.
    QTest::newRow("no whole-number snap that solves worse")
        << QStringList{"{", "x*y = 2.0000000000002e-4", "y = 1e-4", "}"} << "X = 2.0000000000002\nY = 0.0001\n"
        << "Equation system solved";
    // In doubles a double root is two simple roots a hair apart, or none.
    QTest::newRow("double root, two roots in doubles")
        << QStringList{"x^2 + 6.4*x + 10.24 = 0"} << "X = -3.2\n" << "Equation solved";
    // The left side is (x - 0.123)^2 written out.
    QTest::newRow("double root, none in doubles")
        << QStringList{"x^2 - 0.246x + 0.015129 = 0"} << "X = 0.123\n" << "Equation solved";
    // The root is exactly 0, where the left side also touches 0.
    QTest::newRow("zero double root") << QStringList{"x^2 = 0"} << "X = 0\n" << "Equation solved";
    // Roots nearer a failed point than any grid point.
    QTest::newRow("tiny logarithm root") << QStringList{"ln(x) = -30"} << "X = 9.35762296884017e-14\n"
                                         << "Equation solved";
    // log here is base 10 per the row: 10^-15.
    QTest::newRow("tiny common logarithm root") << QStringList{"log(x) = -15"} << "X = 1e-15\n"
                                                << "Equation solved";
    // Systems refined on binary128 residuals to the last digit.
    QTest::newRow("pivot of 1e-13 seen in binary128")
        << QStringList{"{", "x + y = 2", "x + 1.0000000000001y = 2.0000000000003", "}"} << "X = -1\nY = 3\n"
        << "Equation system solved";
    // Subtracting the lines gives 1e-7 y = 1e-7, so y = 1 and x = 1.
    QTest::newRow("nearly parallel lines")
        << QStringList{"{", "x + y = 2", "x + 1.0000001y = 2.0000001", "}"} << "X = 1\nY = 1\n"
        << "Equation system solved";
    // Adding and subtracting give x = 0.4 and y = 0.3, neither of which is exact in binary.
    QTest::newRow("decimals in a system") << QStringList{"{", "x - y = 0.1", "x + y = 0.7", "}"}
                                          << "X = 0.4\nY = 0.3\n" << "Equation system solved";
    // Each right side is its row's left side evaluated at p..u = 1..6, so the answer is 1 through
    // 6.
    QTest::newRow("Hilbert 6 by 6")
        << QStringList{"{",
                       "p + q/2 + r/3 + s/4 + t/5 + u/6 = 1 + 2/2 + 3/3 + 4/4 + 5/5 + 6/6",
                       "p/2 + q/3 + r/4 + s/5 + t/6 + u/7 = 1/2 + 2/3 + 3/4 + 4/5 + 5/6 + 6/7",
                       "p/3 + q/4 + r/5 + s/6 + t/7 + u/8 = 1/3 + 2/4 + 3/5 + 4/6 + 5/7 + 6/8",
                       "p/4 + q/5 + r/6 + s/7 + t/8 + u/9 = 1/4 + 2/5 + 3/6 + 4/7 + 5/8 + 6/9",
                       "p/5 + q/6 + r/7 + s/8 + t/9 + u/10 = 1/5 + 2/6 + 3/7 + 4/8 + 5/9 + 6/10",
                       "p/6 + q/7 + r/8 + s/9 + t/10 + u/11 = 1/6 + 2/7 + 3/8 + 4/9 + 5/10 + 6/11",
                       "}"}
        << "P = 1\nQ = 2\nR = 3\nS = 4\nT = 5\nU = 6\n" << "Equation system solved";
    // A nonlinear system's answer passes binary128's Newton check: the
    // residual below 1e-12 at the origin or at a whole number is no answer.
    QTest::newRow("small product is no zero")
        << QStringList{"{", "x*y = 1e-13", "x = y", "}"} << "X = -3.16227766016838e-07\nY = -3.16227766016838e-07\n"
        << "Equation system solved";
    // With x = 0, y must be 1.0000000000001 exactly as typed, not rounded to 1.
    QTest::newRow("no snap past the last digit")
        << QStringList{"{", "x^2 + y = 1.0000000000001", "x = 0", "}"} << "X = 0\nY = 1.0000000000001\n"
        << "Equation system solved";
    // sqrt(1e40) = 1e20.
    QTest::newRow("square beside a large constant") << QStringList{"x^2 = 1e40"} << "X = 1e+20\n"
                                                    << "Equation solved";
    // Coefficients seen against constants near the largest double, and a
    // tiny one against 1.
    QTest::newRow("x - 5e299 = 0") << QStringList{"x - 5e299 = 0"} << "X = 5e+299\n" << "Equation solved";
    QTest::newRow("3x = 1e300") << QStringList{"3x = 1e300"} << "X = 3.33333333333333e+299\n" << "Equation solved";
    QTest::newRow("x + 5 = 1e300") << QStringList{"x + 5 = 1e300"} << "X = 1e+300\n" << "Equation solved";
    QTest::newRow("x - 1e300 = 1e300") << QStringList{"x - 1e300 = 1e300"} << "X = 2e+300\n" << "Equation solved";
    QTest::newRow("2x = 1e308") << QStringList{"2x = 1e308"} << "X = 5e+307\n" << "Equation solved";
    QTest::newRow("x/1e300 = 2") << QStringList{"x/1e300 = 2"} << "X = 2e+300\n" << "Equation solved";
    QTest::newRow("1e-200x + 1 = 2") << QStringList{"1e-200x + 1 = 2"} << "X = 1e+200\n" << "Equation solved";
    // A small unknown is no rounding to drop where the answer needs it.
    QTest::newRow("Y = 1 beside 1e15")
        << QStringList{"{", "x + y = 1e15 + 1", "x - y = 1e15 - 1", "}"} << "X = 1e+15\nY = 1\n"
        << "Equation system solved";
    // Subtracting gives 2y = 2e-20, so y = 1e-20.
    QTest::newRow("Y = 1e-20 beside 1") << QStringList{"{", "x + y = 1", "x - y = 1 - 2e-20", "}"}
                                        << "X = 1\nY = 1e-20\n" << "Equation system solved";
    // An unknown at 0 is held to binary128's rounding, not to the smallest
    // subnormal.
    QTest::newRow("nonlinear, an unknown at 0")
        << QStringList{"{", "x^2 - y^2 = 0.0001", "x + y = 0.01", "}"} << "X = 0.01\nY = 0\n"
        << "Equation system solved";
}

void EquationSetTest::answersShowTheRightDigits()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, answer);
    QFETCH(QString, status);

    // The engine's bound on binary128's rounding overflows past 1e308.
    if (QTest::currentDataTag() == QByteArray("2x = 1e308"))
        safetyTimer->start(3000); // it searches until a key is typed
    submitLines(lines);
    // Exact text, so every shown digit and the trailing newline must match.
    QCOMPARE(inserted(lines), answer);
    QCOMPARE(pad->status(), status);
}

void EquationSetTest::storedVariablesAreKnown_data()
{
    // Each row stores one variable before solving and expects only the remaining unknown to be
    // answered.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("answer");

    // K is 1, so x = 3 - 1 = 2.
    QTest::newRow("stored K") << "x + k = 3" << "K" << 1.0 << "X = 2\n";
    // X inside the stored name A1X is no unknown.
    QTest::newRow("unknown inside a stored name") << "A1X + x = 7" << "A1X" << 2.0 << "X = 5\n";
}

void EquationSetTest::storedVariablesAreKnown()
{
    QFETCH(QString, line);
    QFETCH(QString, variable);
    QFETCH(double, stored);
    QFETCH(QString, answer);

    // The variable is written straight into the window's map, without typing an assignment.
    Access::variables(*window).insert(variable, stored);
    pad->submit(line);
    QCOMPARE(inserted({line}), answer);
    QCOMPARE(pad->status(), QStringLiteral("Equation solved"));
    // Solved unknowns are never stored.
    QCOMPARE(Access::variables(*window).keys(), QList<QString>{variable});
}

void EquationSetTest::cannotSolve_data()
{
    // Each row's lines must produce the cannot-solve marker. The status tells a single equation
    // from a block and names any unknown that cancels.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("status");

    // Lines whose sides all evaluate are comparisons; these fail on a side.
    QTest::newRow("no unknown") << QStringList{"sqrt(-1) = 2"} << "Cannot Solve Equation";
    // PI is reserved and PI/0 fails, so there is nothing to solve for.
    QTest::newRow("reserved names only") << QStringList{"PI/0 = 3.14"} << "Cannot Solve Equation";
    // A block with no unknowns is refused as a system, not compared line by line.
    QTest::newRow("block without unknowns") << QStringList{"{", "1 = 2", "3 = 3", "}"}
                                            << "Cannot Solve Equation System";
    // A linear system proved inconsistent is answered at once, with no
    // search that could never end.
    QTest::newRow("inconsistent block") << QStringList{"{", "x = 1", "x = 2", "}"} << "Cannot Solve Equation System";
    // Both lines are x + y on the left with different constants, so no point satisfies both.
    QTest::newRow("inconsistent block in two unknowns") << QStringList{"{", "x + y = 1", "x + y = 2", "}"}
                                                        << "Cannot Solve Equation System";
    // An unknown that cancels out of every equation, leaving 0 = c at every
    // point of the root search's grid, is named at once.
    QTest::newRow("unknown cancels, constant stays") << QStringList{"x - x = 5"} << "No solution: X cancels out";
    // x cancels and leaves 1 = 2.
    QTest::newRow("x + 1 = x + 2") << QStringList{"x + 1 = x + 2"} << "No solution: X cancels out";
    // The status names the unknown that cancelled, here Y.
    QTest::newRow("2y = 2y + 1 names Y") << QStringList{"2y = 2y + 1"} << "No solution: Y cancels out";
    // In binary128 the x terms cancel exactly per this row, leaving 0 = 5.
    QTest::newRow("decimals that cancel in binary128")
        << QStringList{"0.1x + 0.2x = 0.3x + 5"} << "No solution: X cancels out";
    // x/7*7 returns x, so the line is x = x + 1.
    QTest::newRow("division undone by a product") << QStringList{"x/7*7 = x + 1"} << "No solution: X cancels out";
    // x = 1 is solvable, but y - y = 3 makes the block fail, and only Y is named.
    QTest::newRow("only the cancelling unknown is named")
        << QStringList{"{", "x = 1", "y - y = 3", "}"} << "No solution: Y cancels out";
    // Expanding gives 0.01 = 0.02 once x cancels.
    QTest::newRow("square, contradiction") << QStringList{"(x + 0.1)^2 = x^2 + 0.2x + 0.02"}
                                           << "No solution: X cancels out";
    // Expanding gives 0.03 = 0.0300000001 once x cancels.
    QTest::newRow("product, contradiction") << QStringList{"0.1*(x + 0.3) = 0.1x + 0.0300000001"}
                                            << "No solution: X cancels out";
    // x cancels and leaves 1e-30 = 0, which the row expects to be caught rather than lost.
    QTest::newRow("x + 1e-30 = x") << QStringList{"x + 1e-30 = x"} << "No solution: X cancels out";
    // Nothing cancels, yet binary128 cannot see x at any step: its root lies
    // past the largest double.
    QTest::newRow("root past the largest double") << QStringList{"x*1e-300 + 1e300 = 2e300"}
                                                  << "Cannot Solve Equation";
    // Its root is 1e40, but binary128 loses 1e-40x beside x: the claim
    // stays.
    QTest::newRow("1e-40x lost beside x") << QStringList{"1e-40x + x + 1 = x + 2"} << "No solution: X cancels out";
    // A line the parser cannot read is answered at once.
    QTest::newRow("unreadable line") << QStringList{"[x + 1] = 3"} << "Cannot Solve Equation";
    // x cancels only from the first line. No unknown cancels from all of them, so the generic
    // block status is shown.
    QTest::newRow("no unknown cancels from every equation")
        << QStringList{"{", "x + 1 = x + 2", "x = 3", "}"} << "Cannot Solve Equation System";
    // Shapes that can never evaluate are answered at once.
    QTest::newRow("block line without =") << QStringList{"{", "x + 1", "y = 2", "}"}
                                          << "Cannot Solve Equation System";
    // A comparison with == is not an equation and is refused within a block.
    QTest::newRow("block line with ==") << QStringList{"{", "x == 2", "y = 1", "}"}
                                        << "Cannot Solve Equation System";
    // Two = signs on one line are refused.
    QTest::newRow("block line with two =") << QStringList{"{", "x = y = 2", "x = 1", "}"}
                                           << "Cannot Solve Equation System";
    // A side with nothing in it can never evaluate.
    QTest::newRow("block line with an empty side") << QStringList{"{", "x =", "y = 1", "}"}
                                                   << "Cannot Solve Equation System";
}

void EquationSetTest::cannotSolve()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, status);

    // The estimated rounding bound cannot tell x*1e-300 lost in the sum from
    // terms that cancel exactly.
    submitLines(lines);
    // Every row inserts the same marker line, whatever the reason.
    QCOMPARE(inserted(lines), QStringLiteral("-Cannot Solve-\n"));
    QCOMPARE(pad->status(), status);
    // Nothing is bold after a refusal.
    QCOMPARE(pad->boldRuns(), QStringList());
    // ANS stays as it was on every kind of failure.
    QCOMPARE(Access::ans(*window), AnsBefore);
}

void EquationSetTest::cancelledSolve_data()
{
    // The report is the exact text expected after the newline of the cancelling Enter. approximate
    // says whether a best point was reported.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("approximate");

    // The block row's error lines follow from its differences 1 and 3: the maximum is 3, the total
    // of squares is 1 + 9 = 10, and the RMS is sqrt(10/2) = 2.23606797749979.
    QTest::newRow("no real root") << QStringList{"x^2 + 1 = 0"} << ReportOfSquarePlusOne << "Approximate answer"
                                  << true;
    // x*x is never negative: the start at 0 misses by 1 and 3, and every
    // other point by more.
    QTest::newRow("contradictory block") << QStringList{"{", "x*x = -1", "x*x = -3", "}"}
                                         << QStringLiteral("Approximate Answer\n\n"
                                                           "X = 0\n"
                                                           "\nNo exact solution was found before solving stopped.\n\n"
                                                           "Equation 1:\n"
                                                           "x*x = -1\n"
                                                           "Calculated Left Side:  0\n"
                                                           "Calculated Right Side: -1\n"
                                                           "Difference:             +1\n\n"
                                                           "Equation 2:\n"
                                                           "x*x = -3\n"
                                                           "Calculated Left Side:  0\n"
                                                           "Calculated Right Side: -3\n"
                                                           "Difference:             +3\n\n"
                                                           "Maximum Error: 3\n"
                                                           "RMS Error: 2.23606797749979\n"
                                                           "Total Squared Error: 10\n")
                                         << "Approximate answer" << true;
    // x - x is 0 at every point, so 1/(x - x) never evaluates. There is no best point, so the
    // report is empty and the outcome is cancelled, not approximate.
    QTest::newRow("never evaluates") << QStringList{"1/(x-x) = 1"} << QString() << "Solve cancelled" << false;
}

void EquationSetTest::cancelledSolve()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, report);
    QFETCH(QString, status);
    QFETCH(bool, approximate);

    // Enter typed during the solve cancels it; its newline stays before the
    // report.
    duringSolve([this] { pad->enter(); });
    submitLines(lines);
    // For the row that never evaluates, this is just the Enter's newline.
    QCOMPARE(inserted(lines), QLatin1Char('\n') + report);
    QCOMPARE(pad->status(), status);
    // Cancelled is set for both outcomes. Only approximate tells them apart.
    QVERIFY(Access::solveCancelled(*window));
    QCOMPARE(Access::solveApproximate(*window), approximate);
    // The solve must have ended by the time submit returns.
    QVERIFY(!Access::solveRunning(*window));
    // An approximate answer never becomes ANS, even for one unknown.
    QCOMPARE(Access::ans(*window), AnsBefore);
    // Builds the expected bold runs from the report: the heading, the X line and each Equation
    // heading. Detail lines and error totals stay plain, and a cancelled report has none.
    QStringList boldLines;
    if (approximate) {
        for (const QString& line : report.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Approximate")) || line.startsWith(QLatin1String("X =")))
                boldLines << line;
            else if (line.startsWith(QLatin1String("Equation ")))
                boldLines << line;
        }
    }
    QCOMPARE(pad->boldRuns(), boldLines);
}

void EquationSetTest::typingAfterAnAnswerIsNotBold()
{
    // After an answer, typed text starts on the line below it.
    pad->submit(QStringLiteral("x + 2 = 5"));
    pad->type(QStringLiteral("7"));
    QCOMPARE(pad->text(), QStringLiteral("x + 2 = 5\nX = 3\n7"));
    // The typed 7 must not extend the bold run of the answer line.
    QCOMPARE(pad->boldRuns(), QStringList{"X = 3"});
}

void EquationSetTest::progressDotsCycle()
{
    // Every poll lets a zero-interval timer run once: it notes the status
    // and cancels after the dots have gone round once.
    QStringList seen;
    // Not single shot, so it runs at every event poll until stopped.
    QTimer observer;
    observer.setInterval(0);
    connect(&observer, &QTimer::timeout, this, [&] {
        const QString status = pad->status();
        // Only changes are recorded, so repeated polls with the same status add nothing.
        if (seen.isEmpty() || seen.last() != status)
            seen.append(status);
        // The fourth distinct status completes one cycle of the dots, and the typed space then
        // cancels the solve.
        if (seen.size() == 4)
            pad->type(QStringLiteral(" "));
    });
    observer.start();
    pad->submit(QStringLiteral("x^2 + 1 = 0"));
    // submit has returned, so the solve is over and further polls would record nothing useful.
    observer.stop();
    const QString solving = QStringLiteral("(Type to Cancel) Solving");
    // The dots go one, two, three, then back to one.
    QCOMPARE(seen, QStringList({solving + ".", solving + "..", solving + "...", solving + "."}));
    // x^2 + 1 = 0 has a best point, so the typed space gives an approximate answer rather than a
    // bare cancel.
    QCOMPARE(pad->status(), QStringLiteral("Approximate answer"));
}

void EquationSetTest::flagsKeepTheOutcomeUntilTheNextSolve()
{
    // Enter during the solve sets the cancel request that ends it.
    duringSolve([this] { pad->enter(); });
    pad->submit(QStringLiteral("x^2 + 1 = 0"));
    QVERIFY(Access::solveCancelled(*window));
    QVERIFY(Access::solveApproximate(*window));
    // All three flags stay set after the solve returns and describe the last outcome.
    QVERIFY(Access::solveCancelRequested(*window));

    // Starting a new solve, here one that ends by itself, is what clears them.
    pad->submit(QStringLiteral("x + 1 = 2"));
    QCOMPARE(pad->status(), QStringLiteral("Equation solved"));
    QVERIFY(!Access::solveRunning(*window));
    QVERIFY(!Access::solveCancelRequested(*window));
    QVERIFY(!Access::solveCancelled(*window));
    QVERIFY(!Access::solveApproximate(*window));
}

void EquationSetTest::typingDuringASolveSubmitsNothing()
{
    // -1 marks that the action never ran, so the later checks would expose a missed poll.
    qsizetype undoStepsDuringSolve = -1;
    QString statusAfterTyping;
    // Captures by reference. The locals outlive the solve because submit returns only after the
    // action has run.
    duringSolve([&] {
        undoStepsDuringSolve = Access::undoSteps(*window);
        pad->type(QStringLiteral("1+2"));
        pad->enter();
        statusAfterTyping = pad->status();
        // Typing and Enter during the solve must add no undo step.
        QCOMPARE(Access::undoSteps(*window), undoStepsDuringSolve);
    });
    pad->submit(QStringLiteral("x^2 + 1 = 0"));
    // No answer 3 and no preview: the typing only cancelled.
    QVERIFY(statusAfterTyping.startsWith(QLatin1String("(Type to Cancel) Solving")));
    // The typed 1+2 and its newline sit before the report, so 1+2 was neither evaluated nor
    // answered.
    QCOMPARE(inserted({"x^2 + 1 = 0"}), QStringLiteral("1+2\n") + ReportOfSquarePlusOne);
    QCOMPARE(pad->status(), QStringLiteral("Approximate answer"));
}

void EquationSetTest::typingCancelsEveryStrategy_data()
{
    QTest::addColumn<QStringList>("equations");
    QTest::addColumn<QString>("status");

    // Long enough to be still running at the first poll for events.
    QStringList block;
    // The right side cycles through 0 to 4.
    for (int k = 0; k < 3000; ++k)
        block << QStringLiteral("2*x%1 - x%2 = %3").arg(k).arg(k + 1).arg(k % 5);
    block << QStringLiteral("x3000 = 1");
    QTest::newRow("linear block") << block << "Solve cancelled";
    // In the second row each pair of sines cancels, so the equation is x^2 = -1. The 3000 pairs
    // make every evaluation slow enough to be interrupted.
    QString longEquation = QStringLiteral("x^2");
    for (int k = 0; k < 3000; ++k)
        longEquation += QStringLiteral(" + sin(x + %1) - sin(x + %1)").arg(k);
    // A root search cut short hands over to the nonlinear solver, which
    // answers with its best point.
    QTest::newRow("long equation in one unknown")
        << QStringList{longEquation + QStringLiteral(" = -1")} << "Approximate answer";
}

void EquationSetTest::typingCancelsEveryStrategy()
{
    QFETCH(QStringList, equations);
    QFETCH(QString, status);

    QString statusWhileSolving;
    duringSolve([&] {
        statusWhileSolving = pad->status();
        pad->type(QStringLiteral("a"));
    });
    // Calls the solver directly with the equations, so nothing is typed first. The pad then holds
    // only what the action typed and what the solve inserted.
    window->HandleEquationSet(equations);
    QVERIFY2(statusWhileSolving.startsWith(QLatin1String("(Type to Cancel) Solving")), qPrintable(statusWhileSolving));
    QCOMPARE(pad->status(), status);
    // A cancelled linear block inserts nothing, so the pad is just the typed a.
    if (status == QLatin1String("Solve cancelled"))
        QCOMPARE(pad->text(), QStringLiteral("a"));
    else
        QVERIFY(pad->text().startsWith(QLatin1String("aApproximate Answer\n")));
    QVERIFY(Access::solveCancelled(*window));
    QVERIFY(!Access::solveRunning(*window));
}

void EquationSetTest::closingTheWindowEndsTheSolve()
{
    // Closing the window during the solve must end it.
    duringSolve([this] { window->close(); });
    pad->submit(QStringLiteral("x^2 + 1 = 0"));
    QVERIFY(!window->isVisible());
    QVERIFY(!Access::solveRunning(*window));
    QVERIFY(Access::solveCancelled(*window));
    // Nothing is answered into a closing pad.
    QCOMPARE(pad->text(), QStringLiteral("x^2 + 1 = 0\n"));
}

void EquationSetTest::answerLandsWhereTheLineWasSubmitted_data()
{
    // select picks between moving the cursor before typing and selecting everything before editing
    // through a separate cursor.
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("text");

    // A click at the start, then a character typed there to cancel.
    QTest::newRow("cursor moved") << false << QStringLiteral("zx^2 + 1 = 0\n") + ReportOfSquarePlusOne;
    // Everything selected (a Find would do it) and the pad changed elsewhere:
    // the answer replaces nothing.
    QTest::newRow("text selected") << true << QStringLiteral("zx^2 + 1 = 0\n") + ReportOfSquarePlusOne;
}

void EquationSetTest::answerLandsWhereTheLineWasSubmitted()
{
    QFETCH(bool, select);
    QFETCH(QString, text);

    // References to locals are safe because submit returns only after the action has run.
    duringSolve([&] {
        if (select) {
            pad->editor()->selectAll();
            // A cursor made on the document starts at position 0, so z goes to the start while the
            // editor's selection stays in place.
            QTextCursor elsewhere(pad->editor()->document());
            elsewhere.insertText(QStringLiteral("z"));
        } else {
            // Typing z at the start both changes the pad and cancels the solve.
            pad->editor()->moveCursor(QTextCursor::Start);
            pad->type(QStringLiteral("z"));
        }
    });
    pad->submit(QStringLiteral("x^2 + 1 = 0"));
    // Both rows expect z before the line and the report after it, so the answer follows the
    // submitted line wherever the cursor or selection was.
    QCOMPARE(pad->text(), text);
    QCOMPARE(pad->status(), QStringLiteral("Approximate answer"));
    // The editor's cursor ends at the very end of the text, after the report.
    QCOMPARE(pad->editor()->textCursor().position(), int(text.size()));
}

void EquationSetTest::padChangingActionsRefuseDuringASolve_data()
{
    QTest::addColumn<QString>("action");

    // Each row names an action by object name. Every one of these actions would change or replace
    // the pad.
    QTest::newRow("New") << "actionNew_Document";
    QTest::newRow("Open") << "actionOpen_Document";
    QTest::newRow("Insert at Cursor") << "actionInsert_Document_At_Cursor";
    QTest::newRow("Clear Pad") << "actionClear_Pad";
}

void EquationSetTest::padChangingActionsRefuseDuringASolve()
{
    QFETCH(QString, action);

    // Looked up by object name among the window's children, so a renamed action fails here.
    auto* menuAction = window->findChild<QAction*>(action);
    QVERIFY(menuAction);
    QString statusDuringSolve;
    duringSolve([&] {
        // Triggered during the solve. The action must refuse, and the status records the refusal.
        menuAction->trigger();
        statusDuringSolve = pad->status();
        // Enter then cancels the solve, so the test ends without waiting.
        pad->enter();
    });
    pad->submit(QStringLiteral("x^2 + 1 = 0"));
    QCOMPARE(statusDuringSolve, QStringLiteral("Please finish the current calculation first"));
    // The pad holds only the submitted line, the Enter's newline and the report, so the action
    // changed nothing.
    QCOMPARE(inserted({"x^2 + 1 = 0"}), QLatin1Char('\n') + ReportOfSquarePlusOne);

    // With nothing running they do not refuse.
    pad->statusLabel()->setText(QStringLiteral("idle"));
    // With no solve running it returns false and leaves the status alone.
    QVERIFY(!window->RefuseWhileBusy());
    QCOMPARE(pad->status(), QStringLiteral("idle"));
}

void EquationSetTest::solvedEquationClearsTheDateAnswer()
{
    // Makes ANS look like it holds a date text.
    Access::ansText(*window) = QStringLiteral("2024-01-01");
    Access::ansIsDateTime(*window) = true;
    pad->submit(QStringLiteral("x + 2 = 5"));
    // Solving one equation in one unknown sets the numeric ANS to 3.
    QCOMPARE(Access::ans(*window), 3.0);
    QCOMPARE(Access::ansText(*window), QString());
    // The date text and its flag are both cleared, so ANS is plain 3.
    QVERIFY(!Access::ansIsDateTime(*window));
}

// The slots defined after this point still belong to the class declared above. The meta-object
// code included next needs only their declarations.
SUMVELLE_TEST_MAIN(EquationSetTest)
#include "tst_equationset.moc"

void EquationSetTest::rootsHoldWhereTheyAreShown_data()
{
    // Each row lists every answer text it accepts, newline included.
    QTest::addColumn<QString>("line");
    // Any of these answers is right.
    QTest::addColumn<QStringList>("accepted");

    // Rounding in doubles moved these roots; worked in binary128 they land.
    QTest::newRow("two poles close together") << "1/(x - 1) + 1/(x - 1.001) = 0" << QStringList{"X = 1.0005\n"};
    // The roots are 1.2345 and 1.23450001: their sum is 2.46900001 and their product is
    // 1.523990262345.
    QTest::newRow("roots 1e-8 apart, not their midpoint")
        << "x^2 - 2.46900001x + 1.523990262345 = 0" << QStringList{"X = 1.2345\n", "X = 1.23450001\n"};
    // The roots are 2.5 and 2.50000002: their product is 6.25000005.
    QTest::newRow("roots 2e-8 apart, not their midpoint")
        << "x^2 - 5.00000002x + 6.25000005 = 0" << QStringList{"X = 2.5\n", "X = 2.50000002\n"};
    // The left side is (x - 1.2)^3.
    QTest::newRow("triple root") << "x^3 - 3.6x^2 + 4.32x - 1.728 = 0" << QStringList{"X = 1.2\n"};
    // cos(x) = -1 only at odd multiples of pi, and the row expects -pi.
    QTest::newRow("double root of cos(x) + 1") << "cos(x) + 1 = 0" << QStringList{"X = -3.14159265358979\n"};
    QTest::newRow("small change to 1e15") << "x + 1e15 = 1e15 + 0.3" << QStringList{"X = 0.3\n"};
    QTest::newRow("long decimals on both sides")
        << "x + 123456789.123456789 = 123456789.323456789" << QStringList{"X = 0.2\n"};
    // cos(x) is about 1 - x^2/2, so x is about sqrt(2e-10), which is 1.41421356e-5.
    QTest::newRow("flat cosine") << "cos(x) = 0.9999999999" << QStringList{"X = 1.41421356238488e-05\n"};
    // The answer's own relative snap (1e-14 of its size) shows fewer
    // digits; those shown are the root's.
    QTest::newRow("slow power") << "1.0000001^x = 2"
                                << QStringList{"X = 6931472.15217304\n", "X = 6931472.152173\n"};
    // Roots that were found, then thrown away.
    QTest::newRow("beside a pole") << "1/(x - 1) = 1e10" << QStringList{"X = 1.0000000001\n"};
    QTest::newRow("nearer a pole") << "1/(x - 0.3) = 1e15"
                                   << QStringList{"X = 0.300000000000001\n", "X = 0.3\n"};
    // sqrt(x - 5) = 1e-6 gives x = 5 + 1e-12.
    QTest::newRow("beside a domain edge") << "sqrt(x - 5) = 1e-6" << QStringList{"X = 5.000000000001\n"};
    // The root is 1 + e^-30, which shows as 1.00000000000009.
    QTest::newRow("logarithm beside its edge") << "ln(x - 1) = -30" << QStringList{"X = 1.00000000000009\n"};
    // Any period's root is one.
    QTest::newRow("tangent beside its pole")
        << "tan(x) = 1e6" << QStringList{"X = 1.5707953267949\n", "X = -1.5707973267949\n"};
    QTest::newRow("fourfold root") << "(x - 1.1)^4 = 0" << QStringList{"X = 1.1\n"};
    QTest::newRow("absorbed and restored") << "x + 1e15 - 1e15 = 0.1" << QStringList{"X = 0.1\n"};
    // Not the pole that a bracket of the grid holds.
    QTest::newRow("tangent, not its pole") << "tan(x) = -5" << QStringList{"X = -7.6565860741246\n"};
    // 1/(x - 0.3) = 5 gives x = 0.5. The pole sits at 0.3.
    QTest::newRow("pole then root") << "1/(x - 0.1 - 0.2) = 5" << QStringList{"X = 0.5\n"};
    // binary128 cannot place these to one unit: only sure digits show.
    QTest::newRow("cancelled to nothing") << "x + 0.1 + 0.2 = 0.3" << QStringList{"X = 0\n"};
    // Only the first nine digits of 1.23456789012345e-12 survive beside 1e12.
    QTest::newRow("tiny beside 1e12") << "x + 1e12 = 1e12 + 1.23456789012345e-12"
                                      << QStringList{"X = 1.23456789e-12\n"};
    // The examples that must still hold.
    QTest::newRow("square") << "x^2 = 4" << QStringList{"X = 2\n"};
    QTest::newRow("cube") << "x^3 = -8" << QStringList{"X = -2\n"};
    // The mirror is judged at its own scale, where residuals are far above
    // 1e-8, and only around itself: the other root is no mirror.
    QTest::newRow("huge fourth power, mirrored") << "x^4 = 4.9265913e18" << QStringList{"X = 47112.552443622\n"};
    // The roots are -2 and 5, and the row expects -2.
    QTest::newRow("no mirror, no other root") << "(x + 2)*(x - 5) = 0" << QStringList{"X = -2\n"};
    // 1e6 is the last grid point, per the row's name.
    QTest::newRow("last grid point") << "x - 1000000 = 0" << QStringList{"X = 1000000\n"};
    QTest::newRow("huge square") << "x^2 = 1e40" << QStringList{"X = 1e+20\n"};
    QTest::newRow("huge square plus 1") << "x^2 + 1 = 1e40" << QStringList{"X = 1e+20\n"};
    QTest::newRow("1 beside 1e40") << "x - 1e40 + 1 = 0" << QStringList{"X = 1e+40\n"};
    // x^3 is about 1e300, so x is 1e100.
    QTest::newRow("cube beside 1e300") << "x^3 + 7 = 1e300" << QStringList{"X = 1e+100\n"};
    // sqrt(x) is about 1e150, so x is 1e300.
    QTest::newRow("square root beside 1e150") << "sqrt(x) + 1 = 1e150" << QStringList{"X = 1e+300\n"};
    // Jumps that land on the right side keep their roots.
    QTest::newRow("floor lands on 3") << "floor(x) = 3" << QStringList{"X = 3\n"};
    // round(x) first reaches 2 at 1.5.
    QTest::newRow("round lands on 2") << "round(x) = 2" << QStringList{"X = 1.5\n"};
    // floor(3) + 0.3 = 3.3.
    QTest::newRow("floor plus a slope") << "floor(x) + 0.1x = 3.3" << QStringList{"X = 3\n"};
    // floor(3) + 0.3 = 3.3.
    QTest::newRow("floor of 10x") << "floor(10x) + x = 3.3" << QStringList{"X = 0.3\n"};
    // Steep but continuous.
    QTest::newRow("101st power") << "x^101 = 2" << QStringList{"X = 1.00688644664575\n"};
    // The root is ln(1e300)/100, about 6.9078.
    QTest::newRow("steep exponential") << "exp(100x) = 1e300" << QStringList{"X = 6.90775527898214\n"};
    // Exact roots at tiny and huge scales.
    QTest::newRow("tiny coefficients") << "1e-200*x = 3e-200" << QStringList{"X = 3\n"};
    // The square root of 1e-300 is 1e-150.
    QTest::newRow("tiny square") << "x^2 = 1e-300" << QStringList{"X = 1e-150\n"};
    // 123456789012 + 0.5, shown exactly since it is below 1e15.
    QTest::newRow("half beside a large number") << "x - 123456789012 = 0.5" << QStringList{"X = 123456789012.5\n"};
    QTest::newRow("tiny square root") << "sqrt(x) = 1e-100" << QStringList{"X = 1e-200\n"};
    // ln(1e-300) is about -690.7755. Either digit count is accepted.
    QTest::newRow("exponential of a tiny value")
        << "exp(x) = 1e-300" << QStringList{"X = -690.775527898214\n", "X = -690.77552789821\n"};
}

void EquationSetTest::rootsHoldWhereTheyAreShown()
{
    QFETCH(QString, line);
    QFETCH(QStringList, accepted);

    // The estimated rounding bound is wide enough to hide the digits below
    // 1e-19.
    pad->submit(line);
    // The exact text after the line, compared against the accepted list.
    const QString answer = inserted({line});
    QVERIFY2(accepted.contains(answer), qPrintable(answer));
    QCOMPARE(pad->status(), QStringLiteral("Equation solved"));
}

void EquationSetTest::noRootIsNoAnswer_data()
{
    QTest::addColumn<QString>("line");

    // exp(-x) is positive at every finite x. It only reaches 0 by underflow.
    QTest::newRow("underflows to 0") << "exp(-x) = 0";
    // 1/x approaches 0 but never equals it.
    QTest::newRow("reciprocal") << "1/x = 0";
    QTest::newRow("reciprocal square") << "1/x^2 = 0";
    // 1/(1 + exp(-x)) stays below 1 and reaches 1 only by rounding.
    QTest::newRow("absorbed to 1") << "1/(1 + exp(-x)) = 1";
    QTest::newRow("square above 0 by 1e-14") << "x^2 + 1e-14 = 0";
    QTest::newRow("sine above 1") << "sin(x) = 1.0000000000001";
    // The parabola is (x - 1)^2 + 1e-13.
    QTest::newRow("parabola above 0") << "x^2 - 2x + 1.0000000000001 = 0";
    // floor steps from 0 to 1 without passing 0.5.
    QTest::newRow("floor jumps over it") << "floor(x) = 0.5";
    // The left side jumps over the right.
    QTest::newRow("floor(x) = 2.5") << "floor(x) = 2.5";
    QTest::newRow("ceil(x) = 4.5") << "ceil(x) = 4.5";
    QTest::newRow("round(x) = 1.5") << "round(x) = 1.5";
    // On [2, 3) floor(x) + x covers [4, 5), and at 3 it is 6, so 5.5 is skipped.
    QTest::newRow("floor(x) + x = 5.5") << "floor(x) + x = 5.5";
    // The same jump skips 5 itself: just below 3 the sum is below 5, and at 3 it is 6.
    QTest::newRow("floor(x) + x = 5") << "floor(x) + x = 5";
    // x - floor(x) is always in [0, 1).
    QTest::newRow("x - floor(x) = 1") << "x - floor(x) = 1";
    // ceil(x) - x is always in [0, 1).
    QTest::newRow("ceil(x) - x = 1") << "ceil(x) - x = 1";
    // For x > 1 it needs x = 0.5, and for x < 1 it needs x = 2.5. At 1 the sum is 1.
    QTest::newRow("sign(x - 1) + x = 1.5") << "sign(x - 1) + x = 1.5";
    // floor(x)^2 takes only square numbers.
    QTest::newRow("floor(x)^2 = 2") << "floor(x)^2 = 2";
    // floor(x) would have to be 2.5.
    QTest::newRow("1/floor(x) = 0.4") << "1/floor(x) = 0.4";
    // The difference is -1 everywhere; past 1e34 binary128 loses the 5 and
    // the 6, and what is left is rounding.
    QTest::newRow("exp(ln(x + 5)) = x + 6") << "exp(ln(x + 5)) = x + 6";
    // The unknown cancels: whatever says so, no number is the answer.
    QTest::newRow("x + 1 = x + 2") << "x + 1 = x + 2";
    QTest::newRow("2y = 2y + 1") << "2y = 2y + 1";
    QTest::newRow("decimals cancel") << "0.1x + 0.2x = 0.3x + 5";
    QTest::newRow("x/7*7 = x + 1") << "x/7*7 = x + 1";
}

void EquationSetTest::noRootIsNoAnswer()
{
    QFETCH(QString, line);

    // These search until a key is typed.
    duringSolve([this] {
        // Presses Enter only while a solve runs, so a line answered without a running solve gets
        // no extra Enter.
        if (Access::solveRunning(*window))
            pad->enter();
    });
    pad->submit(line);
    const QString answer = inserted({line});
    // Neither an X nor a Y answer line may appear.
    QVERIFY2(!answer.startsWith(QLatin1String("X =")) && !answer.startsWith(QLatin1String("Y =")), qPrintable(answer));
    // Any status but solved is accepted: a cancel, an approximate answer or a refusal.
    QVERIFY(pad->status() != QStringLiteral("Equation solved"));
}

void EquationSetTest::randomRootsAreTrueToTheirDigits_data()
{
    // shape selects one of three equation forms. seeds is how many random equations each row
    // tries.
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("seeds");
    // The count comes from PropertySeeds with 12 as its argument.
    const int seeds = TestSupport::PropertySeeds(12);
    QTest::newRow("(x - r)(x - r2) = 0") << 0 << seeds;
    QTest::newRow("a*x + b = c") << 1 << seeds;
    QTest::newRow("x^k = c") << 2 << seeds;
}

void EquationSetTest::randomRootsAreTrueToTheirDigits()
{
    QFETCH(int, shape);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        // shape is below 3, so 620 + 3*seed + shape gives every (seed, shape) pair its own seed.
        std::mt19937 random(static_cast<unsigned>(620 + seed * 3 + shape));
        // A decimal of up to nine digits at a scale from 1e-12 to 1e12.
        const auto decimal = [&random](int lowest, int highest) {
            // For example, digits 3, mantissa 457 and exponent 2 give "457e-1", which is 45.7.
            const int digits = 1 + int(random() % 9);
            // random() % 10^digits ranges from 0 to 10^digits - 1, so the mantissa ranges from 1
            // to 10^digits.
            const qint64 mantissa = 1 + qint64(random() % quint64(std::pow(10.0, digits)));
            const int exponent = lowest + int(random() % unsigned(highest - lowest + 1));
            const QString sign = random() % 2 ? QStringLiteral("-") : QString();
            // The value is mantissa * 10^(exponent - digits).
            return sign + QString::number(mantissa) + QStringLiteral("e") + QString::number(exponent - digits);
        };
        // Parses text into Quad. The sign is removed before QuadMath::Read and applied to the
        // result.
        const auto read = [](const QString& text) {
            Quad value = 0;
            QString digits = text;
            const bool negative = digits.startsWith(QLatin1Char('-'));
            if (negative)
                digits.remove(0, 1);
            QuadMath::Read(digits, value);
            return negative ? Quad(-value) : value;
        };
        QString line;
        QList<Quad> roots;
        if (shape == 0) {
            const QString r = decimal(-12, 12);
            const QString r2 = decimal(-12, 12);
            // Each root is bracketed, so a negative one reads as x - (-r).
            line = QStringLiteral("(x - (%1))*(x - (%2)) = 0").arg(r, r2);
            // The roots come straight from their texts, so they are exact in Quad.
            roots = {read(r), read(r2)};
        } else if (shape == 1) {
            // a is kept between 1e-3 and 1e3 in scale, so the line stays well conditioned.
            const QString a = decimal(-3, 3);
            const Quad r = read(decimal(-12, 12));
            // b's range is a million times a*r in size.
            const Quad size = abs(read(a) * r) * 1e6;
            // random() % 2001 ranges from 0 to 2000, so the factor runs from -1 to 1 in steps of
            // 0.001.
            const Quad b = size * (Quad(int(random() % 2001)) / 1000 - 1);
            // A zero b is written as 0 rather than as a printed double.
            const QString bText = QuadMath::Raw(b) == 0 ? QStringLiteral("0")
                                                        : QString::number(double(b), 'g', 15);
            // c is a*r + b rounded to 15 digits, so r itself is not the exact root of the written
            // line.
            const QString cText = QString::number(double(read(a) * r + read(bText)), 'g', 15);
            line = QStringLiteral("(%1)*x + (%2) = %3").arg(a, bText, cText);
            // The true root of the line as written is (c - b)/a, computed from the same texts the
            // solver reads.
            roots = {(read(cText) - read(bText)) / read(a)};
        } else {
            // k ranges from 2 to 5.
            const int k = 2 + int(random() % 4);
            // Any minus sign is dropped, so c is positive.
            const QString c = decimal(-12, 12).remove(QLatin1Char('-'));
            line = QStringLiteral("x^%1 = %2").arg(k).arg(c);
            const Quad root = pow(read(c), Quad(1) / k);
            // Both signs of the k-th root are accepted.
            roots = {root, Quad(-root)};
        }
        // Enter only if a solve is still running, so a solve that ends by itself keeps its answer.
        duringSolve([this] {
            if (Access::solveRunning(*window))
                pad->enter();
        });
        // Each seed starts from an empty pad, so inserted() finds this seed's line at the start.
        pad->editor()->clear();
        pad->submit(line);
        // Drops the action timer so it cannot fire during the checks or the next seed.
        actionTimer.reset();
        // Seed, line and full pad text, printed with any failure.
        const QString context = QStringLiteral("seed %1: %2 -> %3").arg(seed).arg(line, pad->text());
        // Seeds that were cancelled or refused are skipped. Only shown answers are checked.
        if (pad->status() != QStringLiteral("Equation solved"))
            continue;
        const QString answer = inserted({line}).trimmed();
        QVERIFY2(answer.startsWith(QLatin1String("X = ")), qPrintable(context));
        // The text after "X = ".
        const QString shown = answer.mid(4);
        const Quad value = read(shown);
        // Half a unit in the last digit shown, and a little for the double.
        QString mantissa = shown.section(QLatin1Char('e'), 0, 0).remove(QLatin1Char('-'));
        const int exponent = shown.contains(QLatin1Char('e')) ? shown.section(QLatin1Char('e'), 1).toInt() : 0;
        const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
        // One unit in the last digit shown.
        const Quad unit = pow(Quad(10), Quad(exponent - decimals));
        bool isRoot = false;
        for (const Quad& root : roots)
            isRoot = isRoot || abs(value - root) <= unit / 2 + abs(root) * Quad(0x1p-50);
        QVERIFY2(isRoot, qPrintable(context));
    }
}
