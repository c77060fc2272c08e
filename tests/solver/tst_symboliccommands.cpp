/*
 * Drives the symbolic SIMPLIFY and ISOLATE commands through Qt Test, mostly by calling
 * MainWindow::SimplifyText and MainWindow::IsolateText with a text and an output string, then
 * comparing the returned flag and the exact reply. Table rows pin wording and formatting. Value
 * checks evaluate both the input and the reply with TestSupport's EvaluateText at fixed points and
 * demand they agree, or for ISOLATE that each answer line makes the equation balance. Randomised
 * checks seed std::mt19937 from the seed number alone, so a failing seed can be rerun by itself.
 * The last slot submits lines to a real pad window and checks the printed reply, the status and
 * which runs are bold.
 */
#include "pad/mainwindow.h"
#include "solver/SymbolicCommands.h"
#include "solver/SymbolicParser.h"
#include "support/numbers.h"
#include "support/symbolicvalues.h"
#include "support/testsupport.h"

#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>

#include <cmath>
#include <random>

using TestSupport::EvaluateText;

namespace {

// Builds an equation with X nested under depth squarings, each followed by +1: depth 0 gives "X =
// 5" and depth 2 gives "((X)^2+1)^2+1 = 5". Each level wraps the whole text built so far, so
// ISOLATE must undo the levels from the outside in. The move-cap test uses this to make the work
// grow with depth.
QString NestedSquares(int depth)
{
    QString text = QStringLiteral("X");
    for (int i = 0; i < depth; ++i)
        text = QStringLiteral("(") + text + QStringLiteral(")^2+1");
    return text + QStringLiteral(" = 5");
}

// Expected replies shared by several rows and compared character for character, so any change to
// the wording must be made here too. Usage spans two lines joined by a newline, and padAnswers
// expects it verbatim as the pad's reply to a bare ISOLATE.
const QString Usage = QStringLiteral("Use: ISOLATE variable, equation\nExample: ISOLATE X, 3*X + Y = 12");
const QString NoSolution = QStringLiteral("ISOLATE did not produce a solution.");
const QString TooManySteps = QStringLiteral("ISOLATE stopped after too many algebra steps.");
const QString CannotRead = QStringLiteral("ISOLATE could not read that equation.");

} // namespace

// Qt Test runs every private slot as a test. A slot whose name ends in _data fills the rows that
// QTest replays, one at a time, into the slot of the same name without the suffix.
class SymbolicCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void simplify_data();
    void simplify();
    // simplifyFoldsWhatIsTyped and isolateFoldsWhatIsTyped reuse the bodies of simplify and
    // isolate, so their _data slots must declare the same column names and types or QFETCH cannot
    // find them.
    void simplifyFoldsWhatIsTyped_data();
    void simplifyFoldsWhatIsTyped();
    void isolate_data();
    void isolate();
    void isolateFoldsWhatIsTyped_data();
    void isolateFoldsWhatIsTyped();
    void functionsTheAlgebraDoesNotKnow_data();
    void functionsTheAlgebraDoesNotKnow();
    void simplifyKeepsValue_data();
    void simplifyKeepsValue();
    void isolateAnswersSatisfyEquation_data();
    void isolateAnswersSatisfyEquation();
    void fixedPointStopsAtTwentyPasses();
    void evenPowersNestedDeepStopAtTheMoveCap();
    void longLinesStayWithinBounds_data();
    void longLinesStayWithinBounds();
    void randomPolynomialsKeepTheirValue_data();
    void randomPolynomialsKeepTheirValue();
    void randomIsolatedAnswersSolveTheEquation_data();
    void randomIsolatedAnswersSolveTheEquation();
    void padAnswers_data();
    void padAnswers();
};

void SymbolicCommandsTest::simplify_data()
{
    // Each row gives the raw input, whether SimplifyText must return true, and the exact text it
    // must leave in output; for a failure that text is the error message.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    // A text of blanks alone gets the dedicated empty-input message, not the general Cannot
    // Simplify.
    QTest::newRow("empty") << "  " << false << "SIMPLIFY requires an expression or equation.";
    QTest::newRow("number") << "2*3" << true << "6";
    // Identical terms on both sides cancel, so x + 2 = x + 5 gives 2 = 5 and x + 1 = x gives 1 =
    // 0. Unequal terms such as 2x and x stay where they are, and constants are not moved to the
    // other side.
    QTest::newRow("constants differ") << "x + 2 = x + 5" << true << "2 = 5";
    QTest::newRow("sides equal") << "x + 3 = 3 + x" << true << "0 = 0";
    QTest::newRow("constant stays on its side") << "x + 1 = x" << true << "1 = 0";
    QTest::newRow("no term moves across") << "2x = x" << true << "2*x = x";
    // Two = signs, an empty side, an open bracket, an = inside a call and a dangling operator all
    // fail with the same general message.
    QTest::newRow("two equals") << "x = y = z" << false << "Cannot Simplify";
    QTest::newRow("empty side") << "= x" << false << "Cannot Simplify";
    QTest::newRow("unbalanced") << "(x = 1" << false << "Cannot Simplify";
    QTest::newRow("equals inside parentheses") << "f(a=b)" << false << "Cannot Simplify";
    QTest::newRow("missing operand") << "x +" << false << "Cannot Simplify";
    QTest::newRow("like terms") << "X - 3 + 2*X" << true << "3*X - 3";
    QTest::newRow("distributes") << "2*(X + 1)" << true << "2*X + 2";
    // The reply keeps 3*x^2*y and -x*y*x (printed -x^2*y) as two terms; the expected string pins
    // exactly this outcome and term order.
    QTest::newRow("one level of coefficients")
        << "3*x^2*y - x*y*x + 4 - 2*(y - x)" << true << "3*x^2*y + 4 + 2*x - x^2*y - 2*y";
    QTest::newRow("square minus product") << "(x+1)^2 - (x+1)*(x+1)" << true << "0";
    // 1e308*10 would show as "inf".
    QTest::newRow("overflowing product") << "1e308*10" << false << "Cannot Simplify";
    // The merged coefficient 2e308 overflows a double, so the whole command fails instead of
    // printing an infinite coefficient.
    QTest::newRow("overflowing merge") << "1e308*x + 1e308*x" << false << "Cannot Simplify";
    QTest::newRow("overflow in an equation") << "x = 1e308*10" << false << "Cannot Simplify";
    // Unlike the overflowing products above, a power that cannot be folded is left as typed
    // instead of failing, both above and below the range.
    QTest::newRow("power too large stays") << "10^400" << true << "10^400";
    // Once answered "x": the coefficient rounded to zero, yet the term is
    // near 1e22 at x = y = z = 2.25.
    QTest::newRow("coefficient below the range")
        << "x + 1e-200*y^600*1e-200*z^600" << false << "Cannot Simplify";
    QTest::newRow("power too small stays") << "10^-400 + x" << true << "10^-400 + x";
    // -2^x would mean -(2^x).
    QTest::newRow("negative base") << "(-2)^x" << true << "(-2)^x";
    // A small number is a number, not zero; only rounding where numbers
    // meet cancels.
    QTest::newRow("tiny factor") << "6.626e-34*F" << true << "6.626e-34*F";
    QTest::newRow("tiny term") << "X + 1e-13" << true << "X + 1e-13";
    // In doubles 0.1 + 0.2 - 0.3 is about 5.55e-17, but here it folds to exactly 0. Compare the
    // tiny-term rows, where a small typed number survives.
    QTest::newRow("tenths cancel") << "0.1 + 0.2 - 0.3" << true << "0";
    QTest::newRow("coefficients cancel") << "0.1*x + 0.2*x - 0.3*x" << true << "0";
    QTest::newRow("tiny terms on both sides") << "x + 1e-13 = 2e-13" << true << "x + 1e-13 = 2e-13";
    // A negated product under "/" keeps its parentheses: bare, a/-b*c
    // would read as (a/-b)*c.
    QTest::newRow("over a negated product") << "a/(-(b*c))" << true << "a/(-b*c)";
    QTest::newRow("over a negated product, equation") << "2/(-3*x) = y" << true << "2/(-3*x) = y";
}

void SymbolicCommandsTest::simplifyFoldsWhatIsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    // Numbers are folded as typed, not as their doubles: in double steps
    // these showed X, 1.00000761449337e-06 + x, 0.123456791043282 + X and
    // 9.99999999999987e+99.
    QTest::newRow("digits past a double's") << "X + 1e16 + 3 - 1e16" << true << "X + 3";
    // Exponents print with a sign and at least two digits, as in 1e-06 and 1e+100, and the
    // expected strings pin that format.
    QTest::newRow("small term among large ones") << "1000000 + x + 0.000001 - 1000000" << true << "1e-06 + x";
    QTest::newRow("fraction of a long number") << "123456789.123456789 - 123456789 + X" << true << "0.123456789 + X";
    QTest::newRow("root of a huge number") << "1e300^(1/3)" << true << "1e+100";
    // Past 2^53 doubles skip whole numbers (1e16 + 4, 2^60): binary128 has
    // the digits.
    QTest::newRow("whole number past a double's digits") << "X + 1e16 + 3" << true << "X + 10000000000000003";
    // 2^60 is 1152921504606846976. Adding 1 needs more than a double's 53 bits of mantissa, so the
    // reply shows the last digit that a double would lose.
    QTest::newRow("power past a double's digits") << "2^60 + 1" << true << "1152921504606846977";
    // What is left of a sum within binary128's rounding of 0 is 0; anything
    // beyond it is a number, however small against the terms.
    QTest::newRow("tenths cancel before a variable") << "0.1 + 0.2 - 0.3 + X" << true << "X";
    QTest::newRow("product of tenths cancels") << "X*0.1*3 - 0.3*X" << true << "0";
    // 2 - 2.0000000000001 leaves exactly -1e-13, so the coefficient prints as -1e-13 and not as a
    // long rounded tail.
    QTest::newRow("coefficients differ in the 14th digit") << "2*X - 2.0000000000001*X" << true << "-1e-13*X";
    QTest::newRow("constants differ in the 14th digit")
        << "X + 2.0000000000001 - 2" << true << "X + 1e-13";
    QTest::newRow("equal sides cancel") << "x + 0.1 + 0.2 = x + 0.3" << true << "0 = 0";
    // Typed digits are read as typed, all seventeen of them.
    QTest::newRow("seventeen typed digits") << "X*0.30480000000000002 - 0.3048*X" << true << "2e-17*X";
    // The printer still shows a nearly whole number whole.
    QTest::newRow("nearly whole") << "3.0000000000001" << true << "3";
    QTest::newRow("nearly one") << "1.0000000000001*X" << true << "X";
    // Below the normal range a double holds only a few digits: it prints as
    // the shortest text that reads back to it.
    QTest::newRow("tiny number") << "X + 1e-320" << true << "X + 1e-320";
    QTest::newRow("tiny negative number") << "X - 5e-321" << true << "X - 5e-321";
    // A product that leaves the normal range still fails.
    QTest::newRow("product below the range") << "X*1e-200*1e-200" << false << "Cannot Simplify";
    // The difference is 1e-300 times 1e-27, about 1e-327. That is below the smallest subnormal
    // double, so the sum is nonzero while folding yet rounds to a zero double, and the command
    // refuses rather than print 0 or drop the term.
    QTest::newRow("sum rounding to a zero double") << "X + 1e-300 - 0.999999999999999999999999999e-300" << false
                                                   << "Cannot Simplify";
}

void SymbolicCommandsTest::simplifyFoldsWhatIsTyped()
{
    // Runs the simplify checks on this slot's own rows.
    simplify();
}

void SymbolicCommandsTest::simplify()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    // Seeded with a marker so that every row, failures included, proves that SimplifyText
    // overwrote the output.
    QString output = QStringLiteral("stale");
    // The flag and the text are compared separately, so a failing row must still leave exactly the
    // expected message.
    QCOMPARE(MainWindow::SimplifyText(text, output), ok);
    QCOMPARE(output, result);
}

void SymbolicCommandsTest::isolate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    // The answer is the variable name, " = ", and an expression in the other names. "(12 - Y)/3"
    // shows the constant side built in the order the steps are undone: subtract Y, then divide by
    // 3.
    QTest::newRow("linear") << "X, 3*X + Y = 12" << true << "X = (12 - Y)/3";
    QTest::newRow("other variable") << "Y, 3*X + Y = 12" << true << "Y = 12 - 3*X";
    // The variable matches X in any case, and the answer keeps the case typed before the comma.
    QTest::newRow("any case") << "x, X + 1 = 3" << true << "x = 2";
    QTest::newRow("product") << "X, 2*X = 4" << true << "X = 2";
    QTest::newRow("quotient") << "X, X/2 = 3" << true << "X = 6";
    QTest::newRow("reciprocal") << "X, 1/X = 4" << true << "X = 0.25";
    // An even power gives two lines, positive root first, separated by a newline. A zero right
    // side gives one line only.
    QTest::newRow("square") << "X, X^2 = 9" << true << "X = 3\nX = -3";
    QTest::newRow("self product") << "X, X*X = 4" << true << "X = 2\nX = -2";
    QTest::newRow("square zero once") << "X, X^2 = 0" << true << "X = 0";
    QTest::newRow("square of symbol") << "X, X^2 = Y" << true << "X = SQRT(Y)\nX = -SQRT(Y)";
    // A negative under an even root is not evaluated: SQRT(-4) stays in the answer text instead of
    // failing.
    QTest::newRow("square of negative") << "X, X^2 = -4" << true << "X = SQRT(-4)\nX = -SQRT(-4)";
    // An odd root of a negative number folds to the real value -2.
    QTest::newRow("odd root of negative") << "X, X^3 = -8" << true << "X = -2";
    QTest::newRow("cube root") << "X, X^3 = Y" << true << "X = Y^(1/3)";
    QTest::newRow("fourth root") << "X, X^4 = Y" << true << "X = Y^(1/4)\nX = -Y^(1/4)";
    QTest::newRow("square root") << "X, SQRT(X) = 3" << true << "X = 9";
    QTest::newRow("exponent")
        << "X, 2^X = 8" << false << "ISOLATE cannot yet isolate a variable that appears in an exponent.";
    QTest::newRow("fractional power")
        << "X, X^0.5 = 2" << false << "ISOLATE can currently reverse only positive whole-number powers.";
    QTest::newRow("symbolic power") << "X, X^Y = 2" << false << "ISOLATE can currently reverse only numeric powers.";
    QTest::newRow("other function")
        << "X, ABS(X) = 3" << false << "ISOLATE cannot yet reverse this part of the expression.";
    // X and X*Y are separate terms of one sum. ISOLATE does not factor X out and refuses with a
    // two-line message.
    QTest::newRow("two parts") << "X, X + X*Y = 3" << false
                               << "ISOLATE found the target variable in two parts of one step.\n"
                                  "Simplify it further first, or rearrange the equation.";
    // X = X + 1 leaves a false statement, 2*X = X + X a true one, and X + Y = X + 2 one that still
    // depends on Y, hence the three different cancellation messages.
    QTest::newRow("no solution") << "X, X = X + 1" << false
                                 << "The variable X cancels out. The equation has no solution.";
    QTest::newRow("all values") << "X, 2*X = X + X" << false
                                << "The variable X cancels out. The equation is true for all values of X.";
    QTest::newRow("cancels out") << "X, X + Y = X + 2" << false << "The variable X cancels out of this equation.";
    QTest::newRow("absent") << "Z, X + Y = 3" << false << "The variable Z does not appear in this equation.";
    // Any input that is not exactly one name, one comma and an equation gets the two-line usage
    // text.
    QTest::newRow("nothing") << "" << false << Usage;
    QTest::newRow("no comma") << "X = 1" << false << Usage;
    QTest::newRow("comma first") << ", X = 1" << false << Usage;
    QTest::newRow("two commas") << "X, Y, X = 1" << false << Usage;
    QTest::newRow("bad name") << "2X, X = 1" << false << "ISOLATE needs one valid variable name before the comma.";
    QTest::newRow("no equals") << "X, X + 1" << false << "ISOLATE needs one equation containing =.";
    QTest::newRow("empty side") << "X, = 3" << false << "ISOLATE needs an expression on both sides of =.";
    QTest::newRow("unreadable") << "X, X + = 3" << false << CannotRead;
    // Names such as PI are accepted as the variable to isolate and treated as plain symbols, so
    // 2*PI = 6 gives 3.
    QTest::newRow("reserved word accepted") << "PI, 2*PI = 6" << true << "PI = 3";
    // SQRT(2*X - 1) + Y = 4 is undone by subtracting Y, squaring, adding 1 and dividing by 2,
    // which gives ((4 - Y)^2 + 1)/2.
    QTest::newRow("inside square root")
        << "X, SQRT(2*X - 1) + Y = 4" << true << "X = ((4 - Y)^2 + 1)/2";
    // Both branches of the square go through the remaining steps, and the sum under the root
    // prints as 4 + Y.
    QTest::newRow("nested squares")
        << "X, (2*X + 1)^2 = Y + 4" << true << "X = (SQRT(4 + Y) - 1)/2\nX = (-SQRT(4 + Y) - 1)/2";
    // Each of these was answered with a value that does not solve it.
    QTest::newRow("reciprocal of zero") << "X, 1/X = 0" << false << NoSolution;
    QTest::newRow("divided by zero") << "X, X/0 = 5" << false << NoSolution;
    QTest::newRow("square root of negative") << "X, SQRT(X) = -3" << false << NoSolution;
    // SQRT(X)^2 = 4 also yields the branch SQRT(X) = -2, which has no solution; that branch is
    // dropped and the other one alone answers.
    QTest::newRow("one branch without solution") << "X, SQRT(X)^2 = 4" << true << "X = 4";
    QTest::newRow("overflow") << "X, X = 1e308*10" << false << NoSolution;
    QTest::newRow("coefficient below the range") << "X, 1e-200*X*1e-200 = 1" << false << NoSolution;
    // 5 / 1e-13 = 5e13 prints in full as 50000000000000, without an exponent.
    QTest::newRow("tiny coefficient") << "X, 1e-13*X = 5" << true << "X = 50000000000000";
    QTest::newRow("tiny square") << "X, X^2 = 1e-20" << true << "X = 1e-10\nX = -1e-10";
    // The negated product keeps its parentheses under /, as in the matching SIMPLIFY row.
    QTest::newRow("over a negated product") << "X, 6/X = -2*Y" << true << "X = 6/(-2*Y)";
    QTest::newRow("exponent beyond 32 bits")
        << "X, X^4294967296 = 2" << false << "ISOLATE can currently reverse only positive whole-number powers.";
}

void SymbolicCommandsTest::isolateFoldsWhatIsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    // In double steps each of these answered 0 or a value wrong past its
    // fifth digit.
    QTest::newRow("small term beside a large one") << "x, x + 1e6 = 1e6 + 1e-7" << true << "x = 1e-07";
    QTest::newRow("tenths beside 1e15") << "X, X + 1e15 = 1e15 + 0.3" << true << "X = 0.3";
    QTest::newRow("tiny answer") << "X, X = 1e-320" << true << "X = 1e-320";
    QTest::newRow("root of a tiny number") << "X, X^2 = 1e-320" << true << "X = 1e-160\nX = -1e-160";
    // 0.1 + 0.2 and 0.3 fold to the same value, so X cancels into a true statement.
    QTest::newRow("identity of tenths") << "X, X + 0.1 + 0.2 = X + 0.3" << false
                                        << "The variable X cancels out. The equation is true for all values of X.";
    QTest::newRow("constants differ in the 14th digit")
        << "X, X + 2.0000000000001 = X + 2" << false << "The variable X cancels out. The equation has no solution.";
    // 0.1*3 folds to exactly 0.3, so 0.6/0.3 gives exactly 2.
    QTest::newRow("coefficient from a product of tenths") << "X, X*0.1*3 = 0.6" << true << "X = 2";
}

void SymbolicCommandsTest::isolateFoldsWhatIsTyped()
{
    isolate();
}

void SymbolicCommandsTest::isolate()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    // Marker as in simplify, so that failure messages are proven to be written.
    QString output = QStringLiteral("stale");
    QCOMPARE(MainWindow::IsolateText(text, output), ok);
    QCOMPARE(output, result);
}

void SymbolicCommandsTest::functionsTheAlgebraDoesNotKnow_data()
{
    // isolate chooses which command a row exercises. userFunctions lists the names known as user
    // functions and is passed as the extra argument.
    QTest::addColumn<bool>("isolate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("userFunctions");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");

    // Read as a product, each would be answered wrongly (EXP*X + 1,
    // X = 3.5/EXP).
    QTest::newRow("simplify EXP") << false << "EXP(X) + 1" << QStringList{} << false << "Cannot Simplify";
    QTest::newRow("simplify ln, any case") << false << "2*ln(x) = 4" << QStringList{} << false << "Cannot Simplify";
    QTest::newRow("simplify ROUND before a blank") << false << "ROUND (X)" << QStringList{} << false
                                                   << "Cannot Simplify";
    QTest::newRow("isolate EXP") << true << "X, EXP(X) = 3.5" << QStringList{} << false << CannotRead;
    QTest::newRow("isolate LN") << true << "X, LN(X) = 2" << QStringList{} << false << CannotRead;
    QTest::newRow("isolate SINH") << true << "X, SINH(X) = 2" << QStringList{} << false << CannotRead;
    QTest::newRow("isolate ATAN") << true << "X, 2*ATAN(X) = 1" << QStringList{} << false << CannotRead;
    QTest::newRow("isolate DEG") << true << "X, DEG(X) = 90" << QStringList{} << false << CannotRead;
    // User function names match regardless of case. With F listed, f(x) is a call that is refused;
    // with only G listed, f(x) is read as the product f*x.
    QTest::newRow("simplify user function") << false << "f(x) + 1" << QStringList{"F"} << false
                                            << "Cannot Simplify";
    QTest::newRow("isolate user function") << true << "X, F(X) = 2" << QStringList{"F"} << false << CannotRead;
    // Every other name before a bracket is still a product, also a
    // catalogue function of more arguments.
    QTest::newRow("isolate a rate") << true << "r, fv = pv(1 + r)" << QStringList{} << true << "r = (fv - pv)/pv";
    QTest::newRow("simplify a product") << false << "a(b + c)" << QStringList{} << true << "a*b + a*c";
    QTest::newRow("simplify a name without a user function")
        << false << "f(x) + 1" << QStringList{"G"} << true << "f*x + 1";
    QTest::newRow("function name alone") << false << "EXP + 1" << QStringList{} << true << "EXP + 1";
    // SIN is a function the algebra handles, so its calls are kept whole and merged like terms.
    QTest::newRow("known function") << false << "SIN(X) + SIN(X)" << QStringList{} << true << "2*SIN(X)";
}

void SymbolicCommandsTest::functionsTheAlgebraDoesNotKnow()
{
    QFETCH(bool, isolate);
    QFETCH(QString, text);
    QFETCH(QStringList, userFunctions);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QString output = QStringLiteral("stale");
    // Both branches pass the same userFunctions, so rows for either command work under one list.
    if (isolate)
        QCOMPARE(MainWindow::IsolateText(text, output, userFunctions), ok);
    else
        QCOMPARE(MainWindow::SimplifyText(text, output, userFunctions), ok);
    QCOMPARE(output, result);
}

void SymbolicCommandsTest::simplifyKeepsValue_data()
{
    // Values at (X, Y) = (1.3, -0.7) and (2.9, 0.45), worked out apart from
    // this program; an equation's value is left side minus right side.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    // X - 3 + 2*X is 3*1.3 - 3 = 0.9 at the first point and 3*2.9 - 3 = 5.7 at the second, up to
    // rounding.
    QTest::newRow("like terms") << "X - 3 + 2*X" << 0.9000000000000004 << 5.699999999999999;
    QTest::newRow("reordered") << "-X + 5" << 3.7 << 2.1;
    QTest::newRow("cube") << "X*X*X" << 2.197 << 24.389;
    QTest::newRow("sorted") << "Y*2*X" << -1.8199999999999998 << 2.61;
    QTest::newRow("function") << "X*SIN(X)" << 1.2526256410423509 << 0.6938230547205491;
    QTest::newRow("half") << "X*(Y/2)" << -0.45499999999999996 << 0.6525;
    QTest::newRow("distributed") << "2*(X + 1)" << 4.6 << 7.8;
    QTest::newRow("two sums") << "(X + 1)*(X - 1)" << 0.6900000000000001 << 7.409999999999999;
    QTest::newRow("negated sum") << "-(X + Y)" << -0.6000000000000001 << -3.35;
    QTest::newRow("negated factor") << "X*(-Y)" << 0.9099999999999999 << -1.305;
    QTest::newRow("power of power") << "(X^2)^3" << 4.826809000000001 << 594.8233209999999;
    QTest::newRow("coefficient over number") << "6*X/3" << 2.6 << 5.8;
    QTest::newRow("two thirds") << "2*X/3" << 0.8666666666666667 << 1.9333333333333331;
    QTest::newRow("root of square") << "SQRT(X^2)" << 1.3 << 2.9;
    QTest::newRow("three factors") << "(2*X+3)*(X-1)*X" << 2.184 << 48.488;
    QTest::newRow("mixed") << "3*X^2*Y - X*Y*X + 4 - 2*(Y - X)" << 5.6339999999999995 << 16.469;
    QTest::newRow("quotient of sum") << "X*(Y + 2)/4 - (X - Y)^2" << -3.5775 << -4.2262499999999985;
    // The value check passes whether or not the identity is reduced, since only the values at the
    // two points are compared.
    QTest::newRow("identity kept") << "SIN(X)^2 + COS(X)^2" << 1.0 << 1.0;
    // X + 2 = X + 5 has value -3 at both points, because left side minus right side does not
    // depend on X.
    QTest::newRow("equation of constants") << "X + 2 = X + 5" << -3.0 << -3.0;
    QTest::newRow("equation with constant") << "X + 1 = X" << 1.0 << 1.0;
    QTest::newRow("equation kept") << "2X = X" << 1.3 << 2.9;
}

void SymbolicCommandsTest::simplifyKeepsValue()
{
    QFETCH(QString, text);
    QFETCH(double, first);
    QFETCH(double, second);
    QString output;
    // Every row must simplify. The input is also evaluated against the hand-worked values, so a
    // wrong expectation fails instead of passing silently.
    QVERIFY(MainWindow::SimplifyText(text, output));
    const QList<QHash<QString, double>> points = {{{"X", 1.3}, {"Y", -0.7}}, {{"X", 2.9}, {"Y", 0.45}}};
    const QList<double> expected = {first, second};
    for (int i = 0; i < points.size(); ++i) {
        bool ok = true;
        const double value = EvaluateText(output, points.at(i), ok);
        QVERIFY2(ok, qPrintable(output));
        // The tolerance absorbs rounding differences between the reordered reply and the typed
        // form.
        QVERIFY2(TestSupport::IsClose(value, expected.at(i), 1e-12), qPrintable(output));
        bool inputOk = true;
        QVERIFY(TestSupport::IsClose(EvaluateText(text, points.at(i), inputOk), expected.at(i), 1e-12));
    }
}

void SymbolicCommandsTest::isolateAnswersSatisfyEquation_data()
{
    // Real solutions with the other variable at 1.7, worked out apart from
    // this program, in the order of the answer lines.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("solutions");
    // With Y = 1.7, 3*X + 1.7 = 12 gives X = 10.3/3 = 3.4333...
    QTest::newRow("linear") << "X, 3*X + Y = 12" << QList<double>{3.433333333333333};
    QTest::newRow("other variable") << "Y, 3*X + Y = 12" << QList<double>{6.9};
    QTest::newRow("square") << "X, X^2 = 9" << QList<double>{3.0, -3.0};
    QTest::newRow("square of symbol") << "X, X^2 = Y" << QList<double>{1.3038404810405297, -1.3038404810405297};
    QTest::newRow("cube") << "X, X^3 = -8" << QList<double>{-2.0};
    QTest::newRow("cube root") << "X, X^3 = Y" << QList<double>{1.193483191927337};
    QTest::newRow("fourth root") << "X, X^4 = Y" << QList<double>{1.1418583454354265, -1.1418583454354265};
    QTest::newRow("square root") << "X, SQRT(X) = 3" << QList<double>{9.0};
    QTest::newRow("reciprocal") << "X, 1/X = 4" << QList<double>{0.25};
    QTest::newRow("nested square")
        << "X, (2*X + 1)^2 = Y + 4" << QList<double>{0.6937336386313322, -1.6937336386313322};
    QTest::newRow("quotient") << "X, 5 - 2/(X + Y) = 1" << QList<double>{-1.2};
    // 3*(X - 1.7)^3 = 24 gives (X - 1.7)^3 = 8, so X = 3.7; only the real cube root is listed.
    QTest::newRow("cube of difference") << "X, 3*(X - Y)^3 = 24" << QList<double>{3.7};
    // SQRT(2*X - 1) = 2.3 gives 2*X - 1 = 5.29 and X = 3.145.
    QTest::newRow("square root of sum") << "X, SQRT(2*X - 1) + Y = 4" << QList<double>{3.145};
    QTest::newRow("negated quotient") << "X, -(X/Y) + 2 = 7" << QList<double>{-8.5};
}

void SymbolicCommandsTest::isolateAnswersSatisfyEquation()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, solutions);
    QString output;
    // On failure the reply is the message, so it is printed when ISOLATE does not answer.
    QVERIFY2(MainWindow::IsolateText(text, output), qPrintable(output));
    const QStringList lines = output.split(QLatin1Char('\n'));
    // There is one expected value per answer line, in the same order, so a missing or extra branch
    // fails here.
    QCOMPARE(lines.size(), solutions.size());
    // The name before the comma, upper-cased, keys the answer value in the residual. The other
    // variable is whichever of X and Y it is not, held at 1.7.
    const QString variable = text.section(QLatin1Char(','), 0, 0).trimmed().toUpper();
    const QString other = variable == QLatin1String("X") ? QStringLiteral("Y") : QStringLiteral("X");
    const QString equation = text.section(QLatin1Char(','), 1);
    for (int i = 0; i < lines.size(); ++i) {
        // The prefix keeps the case typed before the comma, because the reply echoes it.
        const QString prefix = text.section(QLatin1Char(','), 0, 0).trimmed() + QStringLiteral(" = ");
        QVERIFY(lines.at(i).startsWith(prefix));
        bool ok = true;
        const double value = EvaluateText(lines.at(i).mid(prefix.size()), {{other, 1.7}}, ok);
        QVERIFY2(ok && TestSupport::IsClose(value, solutions.at(i), 1e-12), qPrintable(lines.at(i)));
        bool residualOk = true;
        // The equation text still contains =, which EvaluateText reads as left side minus right
        // side, so a residual near zero means the answer solves it.
        const double residual = EvaluateText(equation, {{other, 1.7}, {variable, value}}, residualOk);
        QVERIFY(residualOk && std::fabs(residual) < 1e-9);
    }
}

void SymbolicCommandsTest::fixedPointStopsAtTwentyPasses()
{
    // Each pass may only distribute one more level of a nested product.
    QString text = QStringLiteral("x");
    for (int i = 0; i < 30; ++i)
        text = QStringLiteral("2*(") + text + QStringLiteral(" + 1)");
    QString output;
    // Calls SimplifyOneExpression directly rather than going through MainWindow::SimplifyText.
    QVERIFY(SimplifyOneExpression(text, output));
    QVERIFY(!output.isEmpty());
    bool ok = true;
    bool inputOk = true;
    QVERIFY(TestSupport::IsClose(EvaluateText(output, {{"X", 0.5}}, ok), EvaluateText(text, {{"X", 0.5}}, inputOk),
                                 1e-12));
    QVERIFY(ok);
}

void SymbolicCommandsTest::evenPowersNestedDeepStopAtTheMoveCap()
{
    // Three levels give eight answer lines well within the cap.
    QString output;
    // NestedSquares(3) is "(((X)^2+1)^2+1)^2+1 = 5". Answer lines are counted as newlines plus
    // one.
    QVERIFY(MainWindow::IsolateText(QStringLiteral("X, ") + NestedSquares(3), output));
    QCOMPARE(output.count(QLatin1Char('\n')) + 1, 7);
    // Fifteen levels would branch into tens of thousands of moves.
    QCOMPARE(MainWindow::IsolateText(QStringLiteral("X, ") + NestedSquares(15), output), false);
    QCOMPARE(output, TooManySteps);
}

void SymbolicCommandsTest::longLinesStayWithinBounds_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    // Five hundred opening brackets around x and as many closing ones: a balanced text that is
    // refused for its depth.
    const QString deep = QString(500, QLatin1Char('(')) + QStringLiteral("x") + QString(500, QLatin1Char(')'));
    QTest::newRow("simplify too deep") << "SIMPLIFY" << deep << false << "Cannot Simplify";
    QTest::newRow("isolate too deep") << "ISOLATE" << QStringLiteral("x, ") + deep + QStringLiteral(" = 1") << false
                                      << CannotRead;
    QTest::newRow("simplify many signs")
        << "SIMPLIFY" << QString(1000, QLatin1Char('-')) + QStringLiteral("x") << false << "Cannot Simplify";
    // Thirty thousand copies of "x + " and a final x make 30001 terms in 120001 characters, which
    // both commands refuse.
    const QString huge = QStringLiteral("x + ").repeated(30000) + QStringLiteral("x");
    QTest::newRow("simplify too large") << "SIMPLIFY" << huge << false << "Cannot Simplify";
    QTest::newRow("isolate too large") << "ISOLATE" << QStringLiteral("x, ") + huge + QStringLiteral(" = 1") << false
                                       << CannotRead;
    // Builds "x1 + x2 + ... + x1000" from distinct names, so that no terms merge.
    QString sum = QStringLiteral("x1");
    for (int i = 2; i <= 1000; ++i)
        sum += QStringLiteral(" + x%1").arg(i);
    // Subtracting x1000 cancels the last term. The expected text is the sum cut before its last "
    // + ", that is x1 to x999 in input order.
    QTest::newRow("thousand terms") << "SIMPLIFY" << sum + QStringLiteral(" - x1000") << true
                                    << sum.left(sum.lastIndexOf(QStringLiteral(" + ")));
    QTest::newRow("thousand like terms")
        << "SIMPLIFY" << QStringLiteral("2*x + ").repeated(999) + QStringLiteral("x") << true << "1999*x";
    QTest::newRow("negated long sum")
        << "SIMPLIFY" << QStringLiteral("-(") + sum.left(sum.indexOf(QStringLiteral("x101")) - 3) + QStringLiteral(")")
        << true << QStringLiteral("-") + sum.left(sum.indexOf(QStringLiteral("x101")) - 3).replace(" + ", " - ");
}

void SymbolicCommandsTest::longLinesStayWithinBounds()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QString output;
    // The command column only chooses which method is called.
    const bool answered =
        command == QLatin1String("SIMPLIFY") ? MainWindow::SimplifyText(text, output) : MainWindow::IsolateText(text, output);
    QCOMPARE(answered, ok);
    QCOMPARE(output, result);
}

void SymbolicCommandsTest::randomPolynomialsKeepTheirValue_data()
{
    QTest::addColumn<int>("firstSeed");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("depth");
    // Both rows use the same count from PropertySeeds. The deep row starts at seed 1000000 so that
    // it draws other seeds than the shallow row.
    const int seeds = TestSupport::PropertySeeds(200);
    QTest::newRow("shallow") << 0 << seeds << 3;
    QTest::newRow("deep") << 1000000 << seeds << 5;
}

void SymbolicCommandsTest::randomPolynomialsKeepTheirValue()
{
    QFETCH(int, firstSeed);
    QFETCH(int, seeds);
    QFETCH(int, depth);
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        // A fresh generator per seed makes each polynomial depend only on its seed number, so a
        // reported seed can be reproduced.
        std::mt19937 random(static_cast<unsigned>(seed));
        // depth is passed on to RandomPolynomial. The tree is printed to text so that the input
        // goes through the parser like typed input.
        const QString text = NodeToText(TestSupport::RandomPolynomial(random, depth), 0, false);
        QString output;
        QVERIFY2(MainWindow::SimplifyText(text, output), qPrintable(text));
        // Small whole numbers and halves: every value below is exact.
        for (const double x : {-1.5, 0.5, 2.0}) {
            // Y is tied to X as 1 - x, giving the points (-1.5, 2.5), (0.5, 0.5) and (2, -1).
            const QHash<QString, double> values = {{"X", x}, {"Y", 1.0 - x}};
            bool inputOk = true;
            bool outputOk = true;
            const double expected = EvaluateText(text, values, inputOk);
            const double actual = EvaluateText(output, values, outputOk);
            QVERIFY(inputOk && outputOk);
            // On a mismatch the message names the seed, the generated input and the reply.
            QVERIFY2(TestSupport::SameValue(actual, expected, 1e-12),
                     qPrintable(QStringLiteral("seed %1: %2 gave %3").arg(seed).arg(text, output)));
        }
    }
}

void SymbolicCommandsTest::randomIsolatedAnswersSolveTheEquation_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("seeds");
    const int seeds = TestSupport::PropertySeeds(100);
    // %1 to %4 are whole numbers from 1 to 9, %5 one from -9 to 9.
    QTest::newRow("linear") << "%1*X + %2*Y + %5 = %3*Y - %4" << seeds;
    // X appears on both sides here, with a coefficient built from %1 and %3, so its terms must be
    // collected before dividing.
    QTest::newRow("both sides") << "%1*X - %5 = %2*Y - (%1 + %3)*X" << seeds;
    QTest::newRow("quotient") << "%2/(%1*X + %5) = Y + %3" << seeds;
    QTest::newRow("square") << "(%1*X + %5)^2 = %2*Y^2 + %3" << seeds;
    QTest::newRow("cube") << "%4*(X - %5)^3 = %2*Y + %1" << seeds;
    QTest::newRow("square root") << "SQRT(%1*X + %4) = %2*Y + %3" << seeds;
}

void SymbolicCommandsTest::randomIsolatedAnswersSolveTheEquation()
{
    QFETCH(QString, form);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        // digit draws from 1 to 9 as 1 + random() % 9. The draw order a, b, c, d, then e is fixed,
        // so reordering these lines would change every seeded equation.
        const auto digit = [&random] { return 1 + int(random() % 9u); };
        const int a = digit();
        const int b = digit();
        const int c = digit();
        const int d = digit();
        // e ranges from -9 to 9 as random() % 19 - 9, so 0 and negatives occur, and a negative is
        // inserted as text such as "+ -4".
        const int e = int(random() % 19u) - 9;
        // By number: arg() would give a form's lowest placeholders the numbers in
        // order, so %5 would get d wherever %4 is missing.
        QString equation = form;
        const int numbers[] = {a, b, c, d, e};
        // For example, a = 2, b = 3, c = 5, d = 1 and e = -4 turn the linear form into "2*X + 3*Y
        // + -4 = 5*Y - 1".
        for (int i = 0; i < 5; ++i)
            equation.replace(QLatin1Char('%') + QString::number(i + 1), QString::number(numbers[i]));
        QString output;
        QVERIFY2(MainWindow::IsolateText(QStringLiteral("X, ") + equation, output),
                 qPrintable(equation + QStringLiteral(": ") + output));
        // FindTopLevelEquals gives the position of the =, so the two sides can be evaluated apart.
        const int equals = FindTopLevelEquals(equation);
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            QVERIFY2(line.startsWith(QLatin1String("X = ")), qPrintable(line));
            // Each answer line is checked at two values of Y, so an answer that is right at only
            // one point fails.
            for (const double y : {0.75, 2.5}) {
                bool ok = true;
                const double x = EvaluateText(line.mid(4), {{"Y", y}}, ok);
                QVERIFY2(ok, qPrintable(line));
                const QHash<QString, double> values = {{"X", x}, {"Y", y}};
                const double left = EvaluateText(equation.left(equals), values, ok);
                const double right = EvaluateText(equation.mid(equals + 1), values, ok);
                QVERIFY(ok);
                // The bound grows with the sides: with a side near 500 it allows 5e-7, and with
                // small sides it stays at 1e-9.
                const double scale = std::max({1.0, std::fabs(left), std::fabs(right)});
                QVERIFY2(std::fabs(left - right) <= 1e-9 * scale,
                         qPrintable(QStringLiteral("seed %1: %2 gave %3").arg(seed).arg(equation, line)));
            }
        }
    }
}

void SymbolicCommandsTest::padAnswers_data()
{
    // reply is what the pad must print under the submitted line, bold says whether that reply is
    // printed in bold, and status is compared with pad.status() afterwards.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("status");
    // The command word is matched in any case, as with simplify here and Isolate below.
    QTest::newRow("simplify") << "simplify 2*3" << "6" << true << "Simplified";
    QTest::newRow("simplify equation") << "SIMPLIFY x + 2 = x + 5" << "2 = 5" << true << "Simplified";
    QTest::newRow("simplify alone") << "SIMPLIFY" << "SIMPLIFY requires an expression or equation." << false
                                    << "Cannot Simplify";
    QTest::newRow("simplify fails") << "SIMPLIFY x +" << "Cannot Simplify" << false << "Cannot Simplify";
    QTest::newRow("isolate two lines") << "ISOLATE X, X^2 = 9" << "X = 3\nX = -3" << true << "Isolated";
    QTest::newRow("isolate fails") << "Isolate X, 2^X = 8"
                                   << "ISOLATE cannot yet isolate a variable that appears in an exponent." << false
                                   << "Cannot Isolate";
    QTest::newRow("isolate alone") << "ISOLATE" << Usage << false << "Cannot Isolate";
    QTest::newRow("simplify refuses EXP") << "SIMPLIFY EXP(X) + 1" << "Cannot Simplify" << false
                                          << "Cannot Simplify";
    // A word that only starts with SIMPLIFY is not the command, so the line gets the general
    // failure reply and status.
    QTest::newRow("longer word is not the command") << "SIMPLIFYx" << "-Cannot Solve-" << false << "Cannot Solve";
    // A root is worked in binary128 and rounded once: in double steps the
    // cube root of 1e300 showed 9.99999999999987e+99.
    QTest::newRow("cube root of a huge number") << "ISOLATE X, X^3 = 1e300" << "X = 1e+100" << true << "Isolated";
    QTest::newRow("cube root of a tiny number") << "ISOLATE X, X^3 = 1e-300" << "X = 1e-100" << true << "Isolated";
    QTest::newRow("cube root of an ordinary number") << "ISOLATE X, X^3 = 27" << "X = 3" << true << "Isolated";
    QTest::newRow("fifth root of a huge number") << "ISOLATE X, X^5 = 1e250" << "X = 1e+50" << true << "Isolated";
    QTest::newRow("fifth root of a small number") << "ISOLATE X, X^5 = 3.2e-9" << "X = 0.02" << true << "Isolated";
    QTest::newRow("odd root of a huge negative") << "ISOLATE X, X^3 = -1e300" << "X = -1e+100" << true
                                                  << "Isolated";
    QTest::newRow("square root of a tiny number") << "ISOLATE X, X^2 = 1e-320" << "X = 1e-160\nX = -1e-160" << true
                                                  << "Isolated";
    QTest::newRow("simplify a tiny number") << "SIMPLIFY X + 1e-320" << "X + 1e-320" << true << "Simplified";
    // The pad reads a list function with one value as a call: as a product
    // these were MAX*X and X = 3/AVG.
    QTest::newRow("simplify refuses MAX") << "SIMPLIFY MAX(X)" << "Cannot Simplify" << false << "Cannot Simplify";
    QTest::newRow("isolate refuses AVG") << "ISOLATE X, AVG(X) = 3" << "ISOLATE could not read that equation."
                                         << false << "Cannot Isolate";
    QTest::newRow("simplify refuses SUM in an equation") << "SIMPLIFY sum(x) = 2" << "Cannot Simplify" << false
                                                         << "Cannot Simplify";
}

void SymbolicCommandsTest::padAnswers()
{
    QFETCH(QString, line);
    QFETCH(QString, reply);
    QFETCH(bool, bold);
    QFETCH(QString, status);
    // A fresh window per row keeps the pad text of earlier rows out of the comparison.
    auto window = TestSupport::createWindow();
    TestSupport::Pad pad(window.get());
    pad.submit(line);
    // The pad keeps the typed line, then the reply, each followed by a newline.
    QCOMPARE(pad.text(), line + QLatin1Char('\n') + reply + QLatin1Char('\n'));
    QCOMPARE(pad.status(), status);
    // A successful reply is bold with one run per answer line, so a two-line ISOLATE answer gives
    // two runs; a failure has no bold runs.
    QCOMPARE(pad.boldRuns(), bold ? reply.split(QLatin1Char('\n')) : QStringList{});
}

SUMVELLE_TEST_MAIN(SymbolicCommandsTest)
#include "tst_symboliccommands.moc"
