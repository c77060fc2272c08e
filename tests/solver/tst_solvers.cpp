/*
 * Drives the pad window's equation solvers directly, through MainWindow's public methods and the
 * MainWindowTestAccess helpers, for what the pad cannot show on screen. Each test slot has a _data
 * partner that fills a table, and QtTest runs the slot once per row of it. The random tests seed
 * std::mt19937 from the seed index and the row, so every failing system can be made again, and
 * they print the equations on failure. DecimalText and SignedTerm write the coefficients and signs
 * of those random equations. The tests share no state: init and cleanup give each test a new
 * window, and randomDoubleRootsAreExact puts the iteration limit it sets back to 0 when it leaves.
 */
#include "engine/Quad.h"
#include "pad/mainwindow.h"
#include "solver/Residuals.h"
#include "solver/SolveIterationLimit.h"
#include "support/numbers.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QAction>
#include <QScopeGuard>

#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace {

// numerator / 10^places written out exactly.
QString DecimalText(qint64 numerator, int places)
{
    // The sign is split off so that division, modulus and zero padding below all work on a
    // nonnegative magnitude.
    const QString sign = numerator < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = numerator < 0 ? -numerator : numerator;
    // scale becomes 10^places, for example 1000 for three places.
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    // Without this branch a whole number would print with a bare point, as "42." for (42, 0).
    if (places == 0)
        return sign + QString::number(magnitude);
    // The whole part, a point, then the remainder padded with zeros to exactly places digits:
    // (-2375, 3) gives "-2.375" and (5, 3) gives "0.005", where the padding keeps the 5 in the
    // thousandths.
    return sign + QString::number(magnitude / scale) + QLatin1Char('.')
        + QStringLiteral("%1").arg(magnitude % scale, places, 10, QLatin1Char('0'));
}

// " + term" or " - term" after the first, "-term" first.
QString SignedTerm(bool first, bool negative, const QString& term)
{
    // A first term gets no "+": (true, false, "x1") gives "x1", (true, true, "x1") gives "-x1",
    // and (false, true, "3*x2") gives " - 3*x2".
    if (first)
        return (negative ? QStringLiteral("-") : QString()) + term;
    return (negative ? QStringLiteral(" - ") : QStringLiteral(" + ")) + term;
}

} // namespace

// The solvers' own operations, for what the pad cannot show: which names are
// unknowns, the text a trial value makes, the linear tolerances, the root
// search's order and limits.
class SolversTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test and cleanup after it, so stored variables, ANS and
    // definitions set by one test never reach another.
    void init();
    void cleanup();

    // Each _data slot declares the columns that its partner reads back with QFETCH, in the same
    // names and types.
    void systemUnknowns_data();
    void systemUnknowns();
    void singleUnknown_data();
    void singleUnknown();
    void substitution_data();
    void substitution();
    void sidesAtLaterPoints_data();
    void sidesAtLaterPoints();
    void equationsThatCannotEvaluate_data();
    void equationsThatCannotEvaluate();
    void systemResiduals();
    void linearSystems_data();
    void linearSystems();
    void randomLinearSystemsShowExactAnswers_data();
    void randomLinearSystemsShowExactAnswers();
    void randomRationalSystemsToTheLastDigit_data();
    void randomRationalSystemsToTheLastDigit();
    void randomSystemsAnswerTheirDoubles_data();
    void randomSystemsAnswerTheirDoubles();
    void writtenZeroProducts_data();
    void writtenZeroProducts();
    void numericLinearSystems_data();
    void numericLinearSystems();
    void rootSearch_data();
    void rootSearch();
    void closeSimpleRootsStayApart_data();
    void closeSimpleRootsStayApart();
    void randomRootsAreNearestDoubles_data();
    void randomRootsAreNearestDoubles();
    void randomRootsFromTinyToHuge_data();
    void randomRootsFromTinyToHuge();
    void randomDoubleRootsAreExact_data();
    void randomDoubleRootsAreExact();
    void rootSearchBlocks_data();
    void rootSearchBlocks();
    void nonlinearSystems_data();
    void nonlinearSystems();

private:
    // The window under test, owned here and rebuilt for every test by init.
    std::unique_ptr<MainWindow> window;
};

void SolversTest::init()
{
    // A new window each time, so no variable, ANS value or action state is left over from an
    // earlier test.
    window = TestSupport::createWindow();
}

void SolversTest::cleanup()
{
    // The window is destroyed before the next test builds its own.
    window.reset();
}

void SolversTest::systemUnknowns_data()
{
    QTest::addColumn<QStringList>("equations");
    // found is what FindEquationSystemVariables returns; names is what its out-list must hold
    // afterwards.
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("names");

    // Names come back upper-cased, so x and X count as one unknown.
    QTest::newRow("both cases are one name") << QStringList{"x^2 + X = 6"} << true << QStringList{"X"};
    QTest::newRow("digit before a letter") << QStringList{"2x = 4"} << true << QStringList{"X"};
    QTest::newRow("reserved PI") << QStringList{"PI*r^2 = 10"} << true << QStringList{"R"};
    QTest::newRow("reserved function") << QStringList{"sin(t) = 0.5"} << true << QStringList{"T"};
    QTest::newRow("base literal tails") << QStringList{"y = 0x1F + 0b101"} << true << QStringList{"Y"};
    QTest::newRow("x of 10x is an unknown") << QStringList{"10x = 20"} << true << QStringList{"X"};
    QTest::newRow("exponents are no names") << QStringList{"x = 1e5 + 2.5e-3 + 9.9999999999999995e-07"} << true
                                            << QStringList{"X"};
    // 2e3 is read as a number with an exponent, and the e3 after it as a name, which comes back as
    // E3.
    QTest::newRow("letter after an exponent") << QStringList{"2e3e3 = x"} << true << QStringList{"E3", "X"};
    // Code-unit order: '1' sorts before '_', and both sort after 'A' and before 'X', giving A1,
    // A_1, X, Y.
    QTest::newRow("sorted by code units") << QStringList{"y + x + A_1 = A1"} << true
                                          << QStringList{"A1", "A_1", "X", "Y"};
    QTest::newRow("sorted across equations, once each") << QStringList{"b + a = 3", "A - B = 1"} << true
                                                        << QStringList{"A", "B"};
    QTest::newRow("FRACTION is an unknown here") << QStringList{"FRACTION(x) = 1"} << true
                                                 << QStringList{"FRACTION", "X"};
    QTest::newRow("date words are unknowns") << QStringList{"today = 2"} << true << QStringList{"TODAY"};
    QTest::newRow("shape is not checked") << QStringList{"x = 1 = 2"} << true << QStringList{"X"};
    // K is stored by the test itself before the call, so only X is an unknown here.
    QTest::newRow("stored K is known") << QStringList{"x + k = 3"} << true << QStringList{"X"};
    // With no unknown the list must come back empty, with the stale entry gone.
    QTest::newRow("no unknown") << QStringList{"3 = 3"} << false << QStringList{};
    QTest::newRow("only reserved") << QStringList{"PI = 3.14"} << false << QStringList{};
}

void SolversTest::systemUnknowns()
{
    QFETCH(QStringList, equations);
    QFETCH(bool, found);
    QFETCH(QStringList, names);

    // Stores K = 1 so that the "stored K is known" row leaves K out of the unknowns.
    MainWindowTestAccess::variables(*window).insert(QStringLiteral("K"), 1.0);
    // A stale entry shows whether the call replaces the list or only appends to it.
    QList<QString> result{QStringLiteral("stale")};
    QCOMPARE(window->FindEquationSystemVariables(equations, result), found);
    QCOMPARE(QStringList(result), names);
}

void SolversTest::singleUnknown_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<bool>("found");
    // lhs and rhs are the trimmed sides, and variable is the single unknown, empty when there is
    // not exactly one.
    QTest::addColumn<QString>("lhs");
    QTest::addColumn<QString>("rhs");
    QTest::addColumn<QString>("variable");

    // The sides come back without the spaces around them.
    QTest::newRow("one unknown") << " x^2 + X = 6 " << true << "x^2 + X" << "6" << "X";
    QTest::newRow("FRACTION is reserved") << "FRACTION(x) = 1" << true << "FRACTION(x)" << "1" << "X";
    QTest::newRow("exponent is no unknown") << "x = 1e5" << true << "x" << "1e5" << "X";
    // With two unknowns the sides are still written and only the variable is left empty.
    QTest::newRow("two unknowns") << "a = b" << false << "a" << "b" << "";
    QTest::newRow("sides kept apart") << "a=b" << false << "a" << "b" << "";
    QTest::newRow("no unknown") << "3 = 3" << false << "3" << "3" << "";
    // A second = clears all three outputs, unlike the rows above it.
    QTest::newRow("two =") << "x = 1 = 2" << false << "" << "" << "";
    QTest::newRow("empty side") << "= 5" << false << "" << "5" << "";
    QTest::newRow("no =") << "x + 1" << false << "" << "" << "";
}

void SolversTest::singleUnknown()
{
    QFETCH(QString, equation);
    QFETCH(bool, found);
    QFETCH(QString, lhs);
    QFETCH(QString, rhs);
    QFETCH(QString, variable);

    // Stale values show which outputs the call writes on every path, failing ones included.
    QString left = QStringLiteral("stale");
    QString right = QStringLiteral("stale");
    QString name = QStringLiteral("stale");
    QCOMPARE(window->ParseSingleVariableEquation(equation, left, right, name), found);
    QCOMPARE(left, lhs);
    QCOMPARE(right, rhs);
    QCOMPARE(name, variable);
}

void SolversTest::substitution_data()
{
    QTest::addColumn<QString>("lhs");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("expected");

    // Every match of X, in any case, becomes its value in parentheses; max's own name and its 1
    // stay as written.
    QTest::newRow("whole names, any case") << "2x + max(x, 1)" << QStringList{"X"} << QList<double>{3}
                                           << "2(3) + max((3), 1)";
    // 0.1 is written with 17 significant digits, the count that reads back as the same double.
    QTest::newRow("17 digits") << "x" << QStringList{"X"} << QList<double>{0.1} << "(0.10000000000000001)";
    // The parentheses keep the sign with the value, so x^2 at -2 reads as (-2)^2 and not -(2^2).
    QTest::newRow("negative value") << "x^2" << QStringList{"X"} << QList<double>{-2} << "(-2)^2";
    QTest::newRow("not inside a longer name") << "A1X + x1 + x" << QStringList{"X"} << QList<double>{1}
                                              << "A1X + x1 + (1)";
    // The e inside the number 2e3 is no name; only the lone e becomes (4).
    QTest::newRow("not inside an exponent") << "2e3 + e" << QStringList{"E"} << QList<double>{4} << "2e3 + (4)";
    // One pass: the exponent of D's value is never taken for E.
    QTest::newRow("values are not read again") << "d + e" << QStringList{"D", "E"} << QList<double>{1e-05, 2}
                                               << "(1.0000000000000001e-05) + (2)";
    // The X1F tail of 0x1F belongs to the hexadecimal literal, so only the separate x1F is
    // replaced.
    QTest::newRow("not a base-literal tail") << "0x1F + x1F" << QStringList{"X1F"} << QList<double>{5}
                                             << "0x1F + (5)";
    // Stored K holds 0.5 here and is written as (0.5); K2 is an unknown and takes its given value.
    QTest::newRow("stored variable after the unknowns") << "k + K2" << QStringList{"K2"} << QList<double>{7}
                                                        << "(0.5) + (7)";
    // A name that is both an unknown and a stored variable takes the unknown's value, 7, not 0.5.
    QTest::newRow("the unknown wins over a stored name") << "k" << QStringList{"K"} << QList<double>{7} << "(7)";
    // A side met again with other unknowns or values is written anew.
    QTest::newRow("one unknown of a side") << "x + y" << QStringList{"X"} << QList<double>{1} << "(1) + y";
    QTest::newRow("the other unknown of that side") << "x + y" << QStringList{"Y"} << QList<double>{2} << "x + (2)";
}

void SolversTest::substitution()
{
    QFETCH(QString, lhs);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, values);
    QFETCH(QString, expected);

    // The action named actionUse_Word_Oporators is unchecked first, so every row here runs with it
    // off.
    window->findChild<QAction*>(QStringLiteral("actionUse_Word_Oporators"))->setChecked(false);
    // K = 0.5 is what the stored-variable rows expect to see written.
    MainWindowTestAccess::variables(*window).insert(QStringLiteral("K"), 0.5);
    QString left = lhs;
    // The right side is only there to complete the call; only the left side is compared.
    QString right = QStringLiteral("x");
    QVERIFY(window->PrepareEquationExpressions(left, right, names, values));
    QCOMPARE(left, expected);
}

void SolversTest::sidesAtLaterPoints_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<double>("firstValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // What a side needs is learnt at its first point: every later point
    // still needs it, whatever its value writes.
    QTest::newRow("operator word") << "x times two" << 3.0 << 4.0 << "(4) * 2";
    // The first value, 1, writes no exponent, but the later 1.0000000000000001e-05 does; five must
    // still become 5 at the later point.
    QTest::newRow("number word after a value") << "x + five" << 1.0 << 1e-05 << "(1.0000000000000001e-05) + 5";
    // An infinite first value still marks the side as needing its operator words, so "times"
    // becomes * at 4.
    QTest::newRow("first value not finite") << "x times 2" << qInf() << 4.0 << "(4) * 2";
    // ans becomes the ANS value, 0.25, which the test sets before the calls.
    QTest::newRow("ANS") << "x + ans" << 3.0 << -1.0 << "(-1) + (0.25)";
    QTest::newRow("no words at the first point nor later") << "x^2 + sin(x)" << qQNaN() << 0.5
                                                           << "(0.5)^2 + sin((0.5))";
    // Words that only the expansion brings, after the values are written.
    QTest::newRow("function body in words") << "twice(x)" << 1.0 << 2.0 << "((((2))) * 2)";
    // The values 1e20 and 1e21 are written as (1e+21), and the lone e beside them is left as it
    // was typed.
    QTest::newRow("exponent beside a name") << "x e" << 1e20 << 1e21 << "(1e+21) e";
}

void SolversTest::sidesAtLaterPoints()
{
    QFETCH(QString, side);
    QFETCH(double, firstValue);
    QFETCH(double, value);
    QFETCH(QString, expected);

    // ANS is set so that the ANS row can expect (0.25).
    MainWindowTestAccess::setAns(*window, 0.25);
    // Defines TWICE(A) as (A) times 2, for the function-body row.
    MainWindowTestAccess::define(*window, QStringLiteral("TWICE"), {QStringLiteral("A")},
                                 QStringLiteral("(A) times 2"));
    const QStringList names{QStringLiteral("X")};
    QString left = side;
    QString right = QStringLiteral("1");
    // The first call at firstValue is where the side's needs are learnt; its output is not
    // checked.
    QVERIFY(window->PrepareEquationExpressions(left, right, names, {firstValue}));
    // PrepareEquationExpressions rewrites left in place, so the raw side is put back before the
    // second call.
    left = side;
    QVERIFY(window->PrepareEquationExpressions(left, right, names, {value}));
    // Only the text made at the later point is compared.
    QCOMPARE(left, expected);
}

void SolversTest::equationsThatCannotEvaluate_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QList<double>>("values");

    // Each row must make both evaluators report failure through ok.
    QTest::newRow("empty right side") << "x =" << QList<double>{1};
    QTest::newRow("empty left side") << "= 4" << QList<double>{1};
    QTest::newRow("==") << "x == 2" << QList<double>{1};
    QTest::newRow("two =") << "x = y = 2" << QList<double>{1};
    // One unknown and no values given for it.
    QTest::newRow("values missing") << "x = 2" << QList<double>{};
    // x = 0 makes 1/x divide by zero.
    QTest::newRow("division by zero") << "1/x = 2" << QList<double>{0};
    // sqrt of -1 is no real number.
    QTest::newRow("not a number") << "sqrt(x) = 2" << QList<double>{-1};
}

void SolversTest::equationsThatCannotEvaluate()
{
    QFETCH(QString, equation);
    QFETCH(QList<double>, values);

    // ok starts true so that the check after the call shows it was set false.
    bool ok = true;
    window->EvaluateSystemEquation(equation, {QStringLiteral("X")}, values, ok);
    QVERIFY(!ok);
    // left and right are seeded but not checked; only ok matters in this test.
    double left = 1.0;
    double right = 1.0;
    ok = true;
    window->EvaluateSystemEquationSides(equation, {QStringLiteral("X")}, values, left, right, ok);
    QVERIFY(!ok);
}

void SolversTest::systemResiduals()
{
    // A one-element list holding 9 and a sum of 9 show whether the call clears both for an empty
    // system.
    QList<double> residuals{9};
    double sum = 9.0;
    // An empty system still succeeds, with no residuals and a sum of 0.
    QVERIFY(window->EvaluateNonlinearSystem({}, {}, {}, residuals, sum));
    QVERIFY(residuals.isEmpty());
    QCOMPARE(sum, 0.0);

    const QList<QString> names{QStringLiteral("X"), QStringLiteral("Y")};
    // At x = 2, y = 5 the residuals are left minus right: 2 + 5 - 3 = 4 and 2*5 - 1 = 9.
    QVERIFY(window->EvaluateNonlinearSystem({"x + y = 3", "x*y = 1"}, names, {2, 5}, residuals, sum));
    QCOMPARE(residuals, QList<double>({4, 9}));
    // The sum is of squares: 16 + 81 = 97.
    QCOMPARE(sum, 97.0);

    // Squares that overflow are no sum.
    QVERIFY(!window->EvaluateNonlinearSystem({"x = 1e200"}, names, {0, 0}, residuals, sum));

    double left = 0.0;
    double right = 0.0;
    bool ok = false;
    // At x = 3, y = 4 the sides are 9 and 4, and the call returns their difference, 5.
    QCOMPARE(window->EvaluateSystemEquationSides("x^2 = y", names, {3, 4}, left, right, ok), 5.0);
    QVERIFY(ok);
    QCOMPARE(left, 9.0);
    QCOMPARE(right, 4.0);
}

void SolversTest::linearSystems_data()
{
    QTest::addColumn<QStringList>("equations");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("values");
    // underdetermined is the flag the solver sets when some unknown is left free.
    QTest::addColumn<bool>("underdetermined");

    QTest::newRow("two by two") << QStringList{"x + y = 3", "x - y = 1"} << true << QStringList{"X", "Y"}
                                << QList<double>{2, 1} << false;
    // One equation in two unknowns: the answer (3, 0) sets the free Y to 0 and marks the system
    // underdetermined.
    QTest::newRow("one equation, two unknowns") << QStringList{"x + y = 3"} << true << QStringList{"X", "Y"}
                                                << QList<double>{3, 0} << true;
    // The second equation is twice the first, so the surplus equation is consistent and X = 2.
    QTest::newRow("consistent surplus") << QStringList{"2x = 4", "4x = 8"} << true << QStringList{"X"}
                                        << QList<double>{2} << false;
    // x - x leaves X with only zero coefficients; X comes back as 0 and the system as
    // underdetermined.
    QTest::newRow("zero column") << QStringList{"x - x = 0"} << true << QStringList{"X"} << QList<double>{0}
                                 << true;
    QTest::newRow("inconsistent") << QStringList{"x = 1", "x = 2"} << false << QStringList{} << QList<double>{}
                                  << false;
    // The zero column with a right side of 5 is inconsistent, not underdetermined.
    QTest::newRow("zero column, inconsistent") << QStringList{"x - x = 5"} << false << QStringList{}
                                               << QList<double>{} << false;
    // Products and powers of unknowns make the system fail as a linear one.
    QTest::newRow("not linear") << QStringList{"x*y = 6", "x^2 = 4"} << false << QStringList{} << QList<double>{}
                                << false;
    // Zero is judged against the entries it was made from: a coefficient
    // alone in its row is no rounding error, and a difference of 1e-13
    // between two typed coefficients of 1 is none either, since binary128
    // holds it.
    QTest::newRow("1e-13 alone is a pivot") << QStringList{"x = 1", "1e-13*y = 0"} << true << QStringList{"X", "Y"}
                                            << QList<double>{1, 0} << false;
    // 1e-7 is judged within its own row, not against the 1e6 of the other row.
    QTest::newRow("1e-7 beside 1e6 in another row is a pivot")
        << QStringList{"1e6*x = 1e6", "1e-7*y = 0"} << true << QStringList{"X", "Y"} << QList<double>{1, 0} << false;
    QTest::newRow("difference of 1e-13 is a pivot") << QStringList{"x + y = 1", "x + 1.0000000000001*y = 1"} << true
                                                    << QStringList{"X", "Y"} << QList<double>{1, 0} << false;
    QTest::newRow("difference of 1e-11 is a pivot") << QStringList{"x + y = 1", "x + 1.00000000001*y = 1"} << true
                                                    << QStringList{"X", "Y"} << QList<double>{1, 0} << false;
    // Every entry is small, and the scale alone does not make the system singular.
    QTest::newRow("tiny system") << QStringList{"1e-13*x = 1e-13"} << true << QStringList{"X"} << QList<double>{1}
                                 << false;
    QTest::newRow("large constant") << QStringList{"2x = 3e20"} << true << QStringList{"X"}
                                    << QList<double>{1.5e20} << false;
    QTest::newRow("small coefficient") << QStringList{"x/1e13 = 1"} << true << QStringList{"X"}
                                       << QList<double>{1e13} << false;
    // X is 1e-20, and 1e20*x contributes 1, so Y = 2 - 1 = 1.
    QTest::newRow("large and small unknowns") << QStringList{"1e20*x + y = 2", "x = 1e-20"} << true
                                              << QStringList{"X", "Y"} << QList<double>{1e-20, 1} << false;
    // Both sides differ by close to 1e20, which no rounding can explain, so the solve fails.
    QTest::newRow("inconsistent at a large scale") << QStringList{"x + y = 1e20", "x + y = 1"} << false
                                                   << QStringList{} << QList<double>{} << false;
    // x^2 must still be read as not linear beside a constant of 1e20.
    QTest::newRow("square beside a large constant") << QStringList{"x^2 = 1e20"} << false << QStringList{}
                                                    << QList<double>{} << false;
    // Check of the answer on the first row: 2*2 + 3 - (-1) = 8.
    QTest::newRow("three by three") << QStringList{"2a + b - c = 8", "-3a - b + 2c = -11", "-2a + b + 2c = -3"}
                                    << true << QStringList{"A", "B", "C"} << QList<double>{2, 3, -1} << false;
}

void SolversTest::linearSystems()
{
    QFETCH(QStringList, equations);
    QFETCH(bool, solved);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, values);
    QFETCH(bool, underdetermined);

    QList<QString> resultNames;
    QList<double> resultValues;
    // Starting from the opposite of the expected flag shows that the solver writes it.
    bool resultUnderdetermined = !underdetermined;
    QCOMPARE(window->SolveLinearEquationSystem(equations, resultNames, resultValues, resultUnderdetermined), solved);
    // A failed solve is checked only by its return value.
    if (!solved)
        return;
    QCOMPARE(QStringList(resultNames), names);
    QCOMPARE(resultUnderdetermined, underdetermined);
    QCOMPARE(resultValues.size(), values.size());
    // Each value must be within 1e-12 by TestSupport::IsClose, and a failure prints the value to
    // 17 digits.
    for (qsizetype i = 0; i < values.size(); ++i)
        QVERIFY2(TestSupport::IsClose(resultValues.at(i), values.at(i), 1e-12), qPrintable(QString::number(resultValues.at(i), 'g', 17)));
}

void SolversTest::randomLinearSystemsShowExactAnswers_data()
{
    QTest::addColumn<int>("unknowns");
    QTest::addColumn<int>("seeds");
    // seeds is how many seeds each row loops over, as TestSupport::PropertySeeds gives it.
    const int seeds = TestSupport::PropertySeeds(100);
    QTest::newRow("4 unknowns") << 4 << seeds;
    QTest::newRow("7 unknowns") << 7 << seeds;
    QTest::newRow("10 unknowns") << 10 << seeds;
}

void SolversTest::randomLinearSystemsShowExactAnswers()
{
    QFETCH(int, unknowns);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        // Answers in fortieths (halves, quarters, fifths, eighths, tenths)
        // and integer coefficients, so that every right-hand side is an
        // exact decimal of at most three places.
        std::mt19937 random(static_cast<unsigned>(seed * 100 + unknowns));
        // Maps the next draw onto the closed range [low, high] by modulus; for example between(0,
        // 5) picks one of the six steps.
        const auto between = [&random](int low, int high) {
            return low + int(random() % unsigned(high - low + 1));
        };
        QList<int> fortieths;
        // A step of 40 gives whole answers, 20 halves, 10 quarters, 8 fifths, 5 eighths and 4
        // tenths: -3*5 = -15 fortieths is -0.375.
        static const int steps[] = {40, 20, 10, 8, 5, 4};
        for (int j = 0; j < unknowns; ++j)
            fortieths.append(between(-20, 20) * steps[between(0, 5)]);
        QStringList equations;
        for (int i = 0; i < unknowns; ++i) {
            QString text;
            qint64 sum = 0;
            for (int j = 0; j < unknowns; ++j) {
                // A dominant diagonal keeps the system far from singular.
                const int sign = between(0, 1) ? 1 : -1;
                // The sign is drawn for every entry, used or not, so every later draw depends on
                // it. A diagonal of 10n to 12n against n-1 others of at most 9 is strictly
                // dominant: with n = 4, at least 40 against at most 27.
                const int a = i == j ? sign * between(10 * unknowns, 12 * unknowns) : between(-9, 9);
                sum += qint64(a) * fortieths.at(j);
                // Each term is written as "+ 41*x1 " or "- 3*x2 ", with the first term signed too.
                text += QStringLiteral("%1%2*x%3 ").arg(a < 0 ? "- " : "+ ").arg(std::abs(a)).arg(j + 1);
            }
            // sum counts fortieths, so sum/40 is a multiple of 0.025 and prints exactly with three
            // places: 495 fortieths gives "= 12.375".
            equations.append(text + QStringLiteral("= ") + QString::number(double(sum) / 40.0, 'f', 3));
        }
        QList<QString> names;
        QList<double> values;
        // Starting true shows that the solve clears the flag for these square, nonsingular
        // systems.
        bool underdetermined = true;
        // The seed and all the equations are printed when any check fails.
        const QString context = QStringLiteral("seed %1: ").arg(seed) + equations.join(QStringLiteral("; "));
        QVERIFY2(window->SolveLinearEquationSystem(equations, names, values, underdetermined), qPrintable(context));
        QVERIFY(!underdetermined);
        for (int j = 0; j < unknowns; ++j) {
            // Names come back upper-cased, so x1 is looked up as X1.
            const int index = int(names.indexOf(QStringLiteral("X%1").arg(j + 1)));
            QVERIFY2(index >= 0, qPrintable(context));
            // The shown answers must match, not the raw doubles.
            QCOMPARE(window->FormatAnswer(values.at(index)), window->FormatAnswer(fortieths.at(j) / 40.0));
        }
    }
}

void SolversTest::randomRationalSystemsToTheLastDigit_data()
{
    QTest::addColumn<int>("unknowns");
    QTest::addColumn<int>("seeds");
    const int seeds = TestSupport::PropertySeeds(40);
    // One row for each size from 2 to 10 unknowns.
    for (int unknowns = 2; unknowns <= 10; ++unknowns)
        QTest::newRow(qPrintable(QStringLiteral("%1 unknowns").arg(unknowns))) << unknowns << seeds;
}

void SolversTest::randomRationalSystemsToTheLastDigit()
{
    QFETCH(int, unknowns);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        // Answers p/q, most of them no decimal at all, and coefficients that
        // are whole, dyadic (2.375) or of two decimals (4.26); each right
        // side is the exact rational N/D, so the answer is exactly p/q and
        // shows as the double nearest it does.
        std::mt19937 random(static_cast<unsigned>(seed * 1000 + unknowns + 7));
        const auto between = [&random](int low, int high) {
            return low + int(random() % unsigned(high - low + 1));
        };
        // The answer to unknown j is p[j]/q[j], with q from 1 to 12.
        QList<qint64> p;
        QList<qint64> q;
        for (int j = 0; j < unknowns; ++j) {
            q.append(between(1, 12));
            p.append(between(-60, 60));
        }
        QStringList equations;
        for (int i = 0; i < unknowns; ++i) {
            QString text;
            QList<qint64> numerators;
            QList<qint64> denominators;
            for (int j = 0; j < unknowns; ++j) {
                // A dominant diagonal keeps the system well conditioned.
                const bool negative = between(0, 1) == 1;
                // Sizes follow the same diagonal-dominant pattern as the fortieths test, here with
                // off-diagonal sizes from 0 to 9.
                const qint64 size = i == j ? between(10 * unknowns, 12 * unknowns) : between(0, 9);
                qint64 numerator = size;
                qint64 denominator = 1;
                QString written = QString::number(size);
                // Picks the coefficient's shape: 0 keeps it whole, 1 makes it dyadic, 2 gives it
                // two decimals.
                switch (between(0, 2)) {
                case 1: {
                    const int places = between(1, 3);
                    // 1 to 3 places give a denominator of 2, 4 or 8: size 2, denominator 8 and a
                    // remainder of 3 give 19/8, written 19*125 thousandths, "2.375".
                    denominator = qint64(1) << places;
                    numerator = size * denominator + between(0, int(denominator) - 1);
                    written = DecimalText(numerator * (1000 / denominator), 3);
                    break;
                }
                case 2:
                    // Hundredths: size 4 and a remainder of 26 give 426/100, written "4.26".
                    denominator = 100;
                    numerator = size * 100 + between(0, 99);
                    written = DecimalText(numerator, 2);
                    break;
                default:
                    break;
                }
                // The exact fraction is kept beside the text, so the right side can be worked out
                // without rounding.
                numerators.append(negative ? -numerator : numerator);
                denominators.append(denominator);
                // The sign is carried by SignedTerm and not by the number, so it reads "-
                // 2.375*x2" and never "+ -2.375*x2".
                text += SignedTerm(j == 0, negative, written + QStringLiteral("*x%1").arg(j + 1));
            }
            // common is the least common multiple of every coefficient denominator times answer
            // denominator, the denominator of the row's exact sum.
            qint64 common = 1;
            for (int j = 0; j < unknowns; ++j)
                common = std::lcm(common, denominators.at(j) * q.at(j));
            qint64 sum = 0;
            // Each term is raised to that common denominator: 19/8 times 1/3 with common 24 adds
            // 19.
            for (int j = 0; j < unknowns; ++j)
                sum += numerators.at(j) * p.at(j) * (common / (denominators.at(j) * q.at(j)));
            // The fraction is reduced to lowest terms; a sum of 0 gives gcd(0, common) = common,
            // so the side is written "0".
            const qint64 divisor = std::gcd(sum, common);
            sum /= divisor;
            common /= divisor;
            text += QStringLiteral(" = ") + QString::number(sum);
            // A whole right side is written without "/1".
            if (common != 1)
                text += QLatin1Char('/') + QString::number(common);
            equations.append(text);
        }
        QList<QString> names;
        QList<double> values;
        bool underdetermined = true;
        const QString context = QStringLiteral("seed %1: ").arg(seed) + equations.join(QStringLiteral("; "));
        QVERIFY2(window->SolveLinearEquationSystem(equations, names, values, underdetermined), qPrintable(context));
        QVERIFY(!underdetermined);
        for (int j = 0; j < unknowns; ++j) {
            const int index = int(names.indexOf(QStringLiteral("X%1").arg(j + 1)));
            QVERIFY2(index >= 0, qPrintable(context));
            // The quotient of two exactly held integers is rounded once, so this is the double
            // nearest p/q.
            const double nearest = double(p.at(j)) / double(q.at(j));
            // The shown answers must match, and a failure prints the value beside p/q.
            QVERIFY2(window->FormatAnswer(values.at(index)) == window->FormatAnswer(nearest),
                     qPrintable(context + QStringLiteral(": X%1 = %2, not %3/%4")
                                              .arg(j + 1)
                                              .arg(values.at(index), 0, 'g', 17)
                                              .arg(p.at(j))
                                              .arg(q.at(j))));
        }
    }
}

void SolversTest::randomSystemsAnswerTheirDoubles_data()
{
    QTest::addColumn<int>("unknowns");
    QTest::addColumn<int>("seeds");
    const int seeds = TestSupport::PropertySeeds(60);
    QTest::newRow("2 by 2") << 2 << seeds;
    // Only small sizes, where the solver either gives the answers as the very doubles or declines.
    QTest::newRow("3 by 3") << 3 << seeds;
}

void SolversTest::randomSystemsAnswerTheirDoubles()
{
    QFETCH(int, unknowns);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        // Answers that are doubles at one scale from 1e-12 to 1e15, small
        // whole coefficients, and right-hand sides written to 36 digits,
        // which binary128 reads back as the exact sums: the answer is those
        // very doubles, or none.
        std::mt19937 random(static_cast<unsigned>(seed * 10 + unknowns + 680));
        const auto between = [&random](int low, int high) {
            return low + int(random() % unsigned(high - low + 1));
        };
        // One power of ten from 1e-12 to 1e15 is shared by all answers of a seed.
        const double scale = std::pow(10.0, between(-12, 15));
        // Each answer is a signed whole number from 1 to 999999 times that scale, rounded to a
        // double.
        QList<double> answers;
        for (int j = 0; j < unknowns; ++j)
            answers.append((between(0, 1) ? -1.0 : 1.0) * between(1, 999999) * scale);
        QStringList equations;
        for (int i = 0; i < unknowns; ++i) {
            QString text;
            // The right side is added up in Quad, so the row's sum carries far more digits than a
            // double.
            Quad sum = 0;
            for (int j = 0; j < unknowns; ++j) {
                // Coefficients are small whole numbers, with a diagonal from 10 to 12 in size.
                const int a = i == j ? (between(0, 1) ? 1 : -1) * between(10, 12) : between(-9, 9);
                sum += Quad(a) * Quad(answers.at(j));
                text += SignedTerm(j == 0, a < 0, QStringLiteral("%1*x%2").arg(std::abs(a)).arg(j + 1));
            }
            // The Quad sum is written to 36 digits in scientific form.
            equations.append(text + QStringLiteral(" = ")
                             + QString::fromStdString(sum.str(36, std::ios_base::scientific)));
        }
        QList<QString> names;
        QList<double> values;
        // A system the solver declines is skipped by the continue below; only solved systems are
        // checked.
        bool underdetermined = false;
        const QString context = QStringLiteral("seed %1: ").arg(seed) + equations.join(QStringLiteral("; "));
        if (!window->SolveLinearEquationSystem(equations, names, values, underdetermined))
            continue;
        QVERIFY2(!underdetermined, qPrintable(context));
        for (int j = 0; j < unknowns; ++j) {
            const int index = int(names.indexOf(QStringLiteral("X%1").arg(j + 1)));
            QVERIFY2(index >= 0, qPrintable(context));
            // Exact equality: each solved answer must be the very double it was made from.
            QVERIFY2(values.at(index) == answers.at(j),
                     qPrintable(context + QStringLiteral(": X%1 = %2, not %3")
                                              .arg(j + 1)
                                              .arg(values.at(index), 0, 'g', 17)
                                              .arg(answers.at(j), 0, 'g', 17)));
        }
    }
}

void SolversTest::writtenZeroProducts_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("name");
    // zero says whether OnlyInWrittenZeroProducts holds for that name in that equation.
    QTest::addColumn<bool>("zero");

    // Every occurrence of X is a literal 0 times it, so the function holds for X.
    QTest::newRow("0*x") << "2*y + 0*x = 3" << "X" << true;
    QTest::newRow("spaced, first") << "0 * x - y = 1" << "X" << true;
    QTest::newRow("in brackets") << "(0*x) + y = 1" << "X" << true;
    // Y is written with 2, not 0, so it does not hold for Y.
    QTest::newRow("the other unknown") << "2*y + 0*x = 3" << "Y" << false;
    QTest::newRow("10*x") << "10*x = 3" << "X" << false;
    // 2^0 has the value 1 but is not written as 0, so it does not count.
    QTest::newRow("2^0*x") << "2^0*x = 3" << "X" << false;
    // In 0*x^2 the 0 multiplies a power, not x itself.
    QTest::newRow("0*x^2 is a power") << "0*x^2 = 3" << "X" << false;
    // One plain x besides the 0*x is enough to make it false.
    QTest::newRow("also written elsewhere") << "0*x + x = 3" << "X" << false;
    // A name that is never written does not hold either.
    QTest::newRow("not written at all") << "y = 3" << "X" << false;
}

void SolversTest::writtenZeroProducts()
{
    QFETCH(QString, equation);
    QFETCH(QString, name);
    QFETCH(bool, zero);
    QCOMPARE(OnlyInWrittenZeroProducts(equation, name), zero);
}

void SolversTest::numericLinearSystems_data()
{
    QTest::addColumn<QList<QList<double>>>("matrix");
    QTest::addColumn<QList<double>>("rhs");
    QTest::addColumn<bool>("solved");
    // solution is what the result list must hold afterwards, empty when the call fails.
    QTest::addColumn<QList<double>>("solution");

    // A zero first pivot is solved by taking rows in another order: y = 2, x = 3.
    QTest::newRow("rows swapped") << QList<QList<double>>{{0, 1}, {1, 0}} << QList<double>{2, 3} << true
                                  << QList<double>{3, 2};
    // The second row is twice the first, so the matrix is singular.
    QTest::newRow("singular") << QList<QList<double>>{{1, 2}, {2, 4}} << QList<double>{1, 2} << false
                              << QList<double>{};
    // Singular is judged against the matrix's own largest entry.
    QTest::newRow("pivot below 1e-15 of the largest") << QList<QList<double>>{{1e-16, 0}, {0, 1}}
                                                      << QList<double>{1, 1} << false << QList<double>{};
    // A lone 1e-16 is the largest entry, so it is a pivot and the answer is 1.
    QTest::newRow("small matrix") << QList<QList<double>>{{1e-16}} << QList<double>{1e-16} << true
                                  << QList<double>{1};
    // In doubles 1 + 1e-16 rounds to 1, so both rows are the same and the matrix is singular.
    QTest::newRow("nearly dependent rows") << QList<QList<double>>{{1, 1}, {1, 1 + 1e-16}} << QList<double>{1, 1}
                                           << false << QList<double>{};
    // An empty matrix is no system, and the call returns false.
    QTest::newRow("empty") << QList<QList<double>>{} << QList<double>{} << false << QList<double>{};
    // Inputs whose sizes do not match the matrix fail instead of being padded.
    QTest::newRow("right side too short") << QList<QList<double>>{{1, 0}, {0, 1}} << QList<double>{1} << false
                                          << QList<double>{};
    QTest::newRow("row too short") << QList<QList<double>>{{1, 0}, {1}} << QList<double>{1, 1} << false
                                   << QList<double>{};
    // 1e300 / 1e-10 = 1e310, past the largest double, so the solve fails.
    QTest::newRow("overflow") << QList<QList<double>>{{1e-10}} << QList<double>{1e300} << false
                              << QList<double>{};
}

void SolversTest::numericLinearSystems()
{
    QFETCH(QList<QList<double>>, matrix);
    QFETCH(QList<double>, rhs);
    QFETCH(bool, solved);
    QFETCH(QList<double>, solution);

    // A result holding one 9 shows that the call clears it on failure and fills it on success.
    QList<double> result{9};
    QCOMPARE(MainWindow::SolveNumericLinearSystem(matrix, rhs, result), solved);
    QCOMPARE(result, solution);
}

void SolversTest::rootSearch_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<bool>("found");
    // root is checked only when found is true.
    QTest::addColumn<double>("root");

    QTest::newRow("mirrored square root") << "x^2 = 4" << true << 2.0;
    QTest::newRow("bisected and mirrored") << "x^2 = 2" << true << 1.4142135623730951;
    QTest::newRow("mirror that fails") << "x^3 = -8" << true << -2.0;
    QTest::newRow("zero first") << "x^2 = 0" << true << 0.0;
    QTest::newRow("grid hit") << "x - 5 = 0" << true << 5.0;
    // The double root at 1 is found while (x - 0.123)^2 = 0 in the next row is not.
    QTest::newRow("double root on the grid") << "(x - 1)^2 = 0" << true << 1.0;
    QTest::newRow("double root between points") << "(x - 0.123)^2 = 0" << false << 0.0;
    // Points with x < 0, where sqrt fails, must not stop the search for 9.
    QTest::newRow("failed points skipped") << "sqrt(x) = 3" << true << 9.0;
    QTest::newRow("last range, bisected") << "x = 123456.5" << true << 123456.5;
    // Past the last range the search follows a residual that still shrinks
    // outwards, so these are found too.
    QTest::newRow("beyond every range") << "x = 2000000" << true << 2000000.0;
    // 1/x = 1e-7 has its root at 1e7.
    QTest::newRow("reciprocal beyond every range") << "1/x = 1e-7" << true << 1e7;
    // x^2 + 1 is never 0 for real x.
    QTest::newRow("growing residual is not followed") << "x^2 + 1 = 0" << false << 0.0;
    // 1/x only tends to 0 and never reaches it.
    QTest::newRow("shrinking residual without a root") << "1/x = 0" << false << 0.0;
    QTest::newRow("last grid point") << "x - 1000000 = 0" << true << 1000000.0;
    QTest::newRow("left end of the last range") << "x + 1000000 = 0" << true << -1000000.0;
    // The root itself, not the first point whose residual is below 1e-12.
    QTest::newRow("tiny square") << "x^2 = 1e-20" << true << 1e-10;
    QTest::newRow("small square") << "x^2 = 1e-8" << true << 1e-4;
    // 1/(x - 0.3) changes sign across its pole but is never 0 there.
    QTest::newRow("pole is no root") << "1/(x - 0.3) = 0" << false << 0.0;
    QTest::newRow("second range") << "x + 10 = 0" << true << -10.0;
    // More than one unknown is refused, and value stays untouched.
    QTest::newRow("two unknowns") << "a = b" << false << 0.0;
    // A jump is no root: the side of it nearer the right side is not one.
    QTest::newRow("floor jumps over 2.5") << "floor(x) = 2.5" << false << 0.0;
    // x - floor(x) lies in [0, 1) and so never reaches 1.
    QTest::newRow("fraction part never 1") << "x - floor(x) = 1" << false << 0.0;
    // Below x = 1 the left side approaches 0; from x = 1 on it is 1 or more than 2, so it never
    // equals 1.5.
    QTest::newRow("sign jumps") << "sign(x - 1) + x = 1.5" << false << 0.0;
    // 1/floor(x) = 0.4 would need floor(x) = 2.5.
    QTest::newRow("reciprocal of a floor") << "1/floor(x) = 0.4" << false << 0.0;
    // floor(x) equals 3 on the whole of [3, 4), and 3 is expected.
    QTest::newRow("floor landing on its value") << "floor(x) = 3" << true << 3.0;
}

void SolversTest::rootSearch()
{
    QFETCH(QString, equation);
    QFETCH(bool, found);
    QFETCH(double, root);

    QString variable;
    // A sentinel value shows that a failed search leaves value untouched.
    double value = -12345.0;
    QCOMPARE(window->SolveSingleVariableEquation(equation, variable, value), found);
    if (found)
        QVERIFY2(TestSupport::IsClose(value, root, 1e-9), qPrintable(QString::number(value, 'g', 17)));
    else
        QCOMPARE(value, -12345.0);
}

// Two simple roots close together are no double root where the residual
// tells them apart: the answer is one of them, not the point between.
void SolversTest::closeSimpleRootsStayApart_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // (x - 1000)^2 = 1e-10 has roots at 1000 plus or minus 1e-5.
    QTest::newRow("1e-5 apart at 1000") << "(x - 1000)^2 = 1e-10" << 999.99999 << 1000.00001;
    // The two factors give roots at 1 and 1.0000001.
    QTest::newRow("factored, 1e-7 apart") << "(x - 1)*(x - 1.0000001) = 0" << 1.0 << 1.0000001;
    // sqrt(1e-17) is sqrt(10)*1e-9, about 3.16e-9, on either side of 1.
    QTest::newRow("6e-9 apart at 1") << "(x - 1)^2 = 1e-17" << 1.0 - 3.1622776601683795e-9
                                     << 1.0 + 3.1622776601683795e-9;
    // sqrt(1e-20) = 1e-10 on either side of 0.1.
    QTest::newRow("2e-10 apart at 0.1") << "(x - 0.1)^2 = 1e-20" << 0.0999999999 << 0.1000000001;
}

void SolversTest::closeSimpleRootsStayApart()
{
    QFETCH(QString, equation);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QString variable;
    double value = 0.0;
    QVERIFY(window->SolveSingleVariableEquation(equation, variable, value));
    // The answer must be one of the two roots within 1e-13 by IsClose; the midpoint of the pair
    // fails that test.
    QVERIFY2(TestSupport::IsClose(value, lower, 1e-13) || TestSupport::IsClose(value, upper, 1e-13),
             qPrintable(QString::number(value, 'g', 17)));
}

void SolversTest::randomRootsAreNearestDoubles_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("seeds");
    const int seeds = TestSupport::PropertySeeds(60);
    // %1 and %2 are whole numbers, %1 at least 1.
    QTest::newRow("cube") << "%1*x^3 + %2 = 0" << seeds;
    QTest::newRow("square") << "x^2 = %1*%2" << seeds;
    // a*ln(x) = b/1000 has its root at exp(b/1000/a).
    QTest::newRow("logarithm") << "%1*ln(x) = %2/1000" << seeds;
    QTest::newRow("reciprocal") << "%2/x = %1" << seeds;
}

void SolversTest::randomRootsAreNearestDoubles()
{
    QFETCH(QString, form);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        // The seed alone drives a and b, so every form sees the same sequence of pairs.
        std::mt19937 random(static_cast<unsigned>(seed));
        const int a = 1 + int(random() % 9u);
        int b = int(random() % 2001u) - 1000;
        // b = 0 is replaced: "0/x = a" would have no root at all, since a is at least 1.
        if (b == 0)
            b = 7;
        double root = 0.0;
        // The form is recognised by its text; only the reciprocal form reaches the final else.
        if (form.startsWith(QLatin1String("%1*x^3")))
            root = std::cbrt(-double(b) / a);
        else if (form.startsWith(QLatin1String("x^2"))) {
            // x^2 needs a nonnegative right side, so b is made positive, and the root compared is
            // the positive one.
            b = std::abs(b);
            root = std::sqrt(double(a) * b);
        } else if (form.contains(QLatin1String("ln")))
            root = std::exp(double(b) / 1000.0 / a);
        else
            root = double(b) / a;
        // A negative b is written as it is, giving text such as "+ -16".
        const QString equation = form.arg(a).arg(b);
        QString variable;
        double value = 0.0;
        QVERIFY2(window->SolveSingleVariableEquation(equation, variable, value), qPrintable(equation));
        // Within a few doubles of the root: the residual is rounded, so which
        // neighbour is nearer cannot always be told, and cbrt and exp here
        // may be a double off themselves.
        const double ulp = std::nextafter(std::abs(root), HUGE_VAL) - std::abs(root);
        QVERIFY2(std::abs(value - root) <= 4.0 * ulp,
                 qPrintable(equation + QStringLiteral(": ") + QString::number(value, 'g', 17)));
    }
}

void SolversTest::randomRootsFromTinyToHuge_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("seeds");
    // Each form has its own seed stream, starting at 5000.
    const int seeds = TestSupport::PropertySeeds(60);
    // %1 is a number written to 17 digits, whose root lies between 1e-15
    // and 1e15.
    QTest::newRow("logarithm") << "ln(x) = %1" << seeds;
    QTest::newRow("reciprocal") << "1/x = %1" << seeds;
    QTest::newRow("square") << "x^2 = %1" << seeds;
}

void SolversTest::randomRootsFromTinyToHuge()
{
    QFETCH(QString, form);
    QFETCH(int, seeds);
    for (int seed = 0; seed < seeds; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed + 5000));
        // exponent runs from -15 to 14, and mantissa from 1.000 to 9.999 in steps of 0.001.
        const int exponent = int(random() % 30u) - 15;
        const double mantissa = 1.0 + double(random() % 9000u) / 1000.0;
        // The root the equation is built to have, between 1e-15 and just under 1e15.
        const double wanted = mantissa * std::pow(10.0, exponent);
        double constant = 0.0;
        // constant is the right side that puts the root at wanted; for the square it runs from
        // about 1e-30 to about 1e30.
        if (form.startsWith(QLatin1String("ln")))
            constant = std::log(wanted);
        else if (form.startsWith(QLatin1String("1/x")))
            constant = 1.0 / wanted;
        else
            constant = wanted * wanted;
        // The root of the equation as the pad reads it: typed digits are
        // read as typed, all seventeen of them.
        const QString written = QString::number(constant, 'g', 17);
        const std::string digits = written.toStdString();
        long double typed = 0.0L;
        // The typed digits are read into a long double so the reference root is worked out from
        // the text itself.
        std::from_chars(digits.data(), digits.data() + digits.size(), typed);
        double root = 0.0;
        // The exact root of the equation as typed, rounded once to a double.
        if (form.startsWith(QLatin1String("ln")))
            root = double(std::exp(typed));
        else if (form.startsWith(QLatin1String("1/x")))
            root = double(1.0L / typed);
        else
            root = double(std::sqrt(typed));
        const QString equation = form.arg(written);
        QString variable;
        double value = 0.0;
        QVERIFY2(window->SolveSingleVariableEquation(equation, variable, value), qPrintable(equation));
        // Within a double of the root: where the residual's rounding hides
        // which double is nearer (ln(x) = 25 changes by one unit of its last
        // place over a dozen doubles of x) the root is refined past it.
        const double ulp = std::nextafter(std::abs(root), HUGE_VAL) - std::abs(root);
        // Within one double of that root.
        QVERIFY2(std::abs(value - root) <= ulp,
                 qPrintable(equation + QStringLiteral(": ") + QString::number(value, 'g', 17)));
    }
}

void SolversTest::randomDoubleRootsAreExact_data()
{
    // decimal chooses between the two ways of writing the double root below.
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<int>("seeds");
    const int seeds = TestSupport::PropertySeeds(60);
    // (q x - p)^2 = 0 written out with whole coefficients, and
    // (x - r)^2 = 0 with r of three decimals written out as decimals.
    QTest::newRow("whole coefficients") << false << seeds;
    QTest::newRow("decimal coefficients") << true << seeds;
}

void SolversTest::randomDoubleRootsAreExact()
{
    QFETCH(bool, decimal);
    QFETCH(int, seeds);
    // A solve that does not converge stops instead of running on.
    SetSolveIterationLimit(20000);
    // The guard puts the limit back to 0 on every way out of the function, a failing QVERIFY
    // included, so the limit does not reach later tests.
    const auto unlimited = qScopeGuard([] { SetSolveIterationLimit(0); });
    for (int seed = 0; seed < seeds; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed + 9000));
        QString equation;
        double nearest = 0.0;
        if (decimal) {
            // The root r is thousandths/1000, from -10 to 10, with 0 replaced by 0.123.
            qint64 thousandths = qint64(random() % 20001u) - 10000;
            if (thousandths == 0)
                thousandths = 123;
            nearest = double(thousandths) / 1000.0;
            // (x - r)^2 written out: thousandths 1500 give "x^2 - 3.000x + 2.250000 = 0", whose
            // double root is 1.5.
            equation = QStringLiteral("x^2") + SignedTerm(false, thousandths > 0, DecimalText(std::abs(2 * thousandths), 3) + QStringLiteral("x"))
                + QStringLiteral(" + ") + DecimalText(thousandths * thousandths, 6) + QStringLiteral(" = 0");
        } else {
            // q runs from 1 to 20 and p from -200 to 200, with 0 replaced by 7, and the root is
            // p/q.
            const qint64 q = 1 + qint64(random() % 20u);
            qint64 p = qint64(random() % 401u) - 200;
            if (p == 0)
                p = 7;
            nearest = double(p) / double(q);
            // (q x - p)^2 written out: q = 3, p = 2 give "9*x^2 - 12*x + 4 = 0", whose root is
            // 2/3; q is positive, so the sign of p decides the " - ".
            equation = QString::number(q * q) + QStringLiteral("*x^2")
                + SignedTerm(false, p * q > 0, QString::number(std::abs(2 * p * q)) + QStringLiteral("*x"))
                + QStringLiteral(" + ") + QString::number(p * p) + QStringLiteral(" = 0");
        }
        QList<QString> names;
        QList<double> values;
        // The single-unknown root search is tried first.
        bool solved = window->SolveSingleVariableEquationBlock({equation}, names, values);
        // If it fails, the nonlinear solver may answer instead, but only with an answer that is
        // not marked approximate.
        if (!solved)
            solved = window->SolveNonlinearEquationSystem({equation}, names, values)
                && !MainWindowTestAccess::solveApproximate(*window);
        QVERIFY2(solved && values.size() == 1, qPrintable(equation));
        // The shown answer must match the shown double nearest the root.
        QVERIFY2(window->FormatAnswer(values.first()) == window->FormatAnswer(nearest),
                 qPrintable(equation + QStringLiteral(": ") + QString::number(values.first(), 'g', 17)));
    }
}

void SolversTest::rootSearchBlocks_data()
{
    QTest::addColumn<QStringList>("equations");
    QTest::addColumn<bool>("found");
    // root is the single value expected for X when found is true.
    QTest::addColumn<double>("root");

    // x^2 = 4 allows 2 or -2, and x^3 = -8 only -2, so -2 fits both.
    QTest::newRow("second equation's root fits both") << QStringList{"x^2 = 4", "x^3 = -8"} << true << -2.0;
    // x = 3 fits neither root of x^2 = 4.
    QTest::newRow("no common root") << QStringList{"x^2 = 4", "x = 3"} << false << 0.0;
    QTest::newRow("two unknowns") << QStringList{"a + b = 1", "a = 2"} << false << 0.0;
    // x == 2 fails to evaluate, which makes the whole block fail.
    QTest::newRow("a line that never evaluates") << QStringList{"x^2 = 4", "x == 2"} << false << 0.0;
}

void SolversTest::rootSearchBlocks()
{
    QFETCH(QStringList, equations);
    QFETCH(bool, found);
    QFETCH(double, root);

    // Stale entries show that both lists are cleared when the search fails.
    QList<QString> names{QStringLiteral("stale")};
    QList<double> values{9};
    QCOMPARE(window->SolveSingleVariableEquationBlock(equations, names, values), found);
    if (found) {
        QCOMPARE(names, QList<QString>{QStringLiteral("X")});
        // The root is compared exactly, not within a tolerance.
        QCOMPARE(values, QList<double>{root});
    } else {
        QVERIFY(names.isEmpty());
        QVERIFY(values.isEmpty());
    }
}

void SolversTest::nonlinearSystems_data()
{
    QTest::addColumn<QStringList>("equations");
    QTest::addColumn<QStringList>("names");
    // values are compared exactly with what the solver returns.
    QTest::addColumn<QList<double>>("values");

    // The zero start converges; snapping makes the integers exact.
    QTest::newRow("parabola and line") << QStringList{"x^2 - y = 1", "x + y = 5"} << QStringList{"X", "Y"}
                                       << QList<double>{2, 3};
    // From the origin, where the circle's slope is flat, the start decides
    // which of the two crossings is met.
    QTest::newRow("circle and line") << QStringList{"x^2 + y^2 = 25", "x - y = 1"} << QStringList{"X", "Y"}
                                     << QList<double>{-3, -4};
    // Any order of 1, 2, 3 solves it; the starts decide which one is met.
    QTest::newRow("three unknowns") << QStringList{"x + y + z = 6", "x*y*z = 6", "x^2 + y^2 + z^2 = 14"}
                                    << QStringList{"X", "Y", "Z"} << QList<double>{2, 3, 1};
}

void SolversTest::nonlinearSystems()
{
    QFETCH(QStringList, equations);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, values);

    // Names come back sorted and upper-cased, and values follow in the same order.
    QList<QString> resultNames;
    QList<double> resultValues;
    QVERIFY(window->SolveNonlinearEquationSystem(equations, resultNames, resultValues));
    QCOMPARE(QStringList(resultNames), names);
    // Compared exactly, so the answers must be the exact integers.
    QCOMPARE(resultValues, values);
}

SUMVELLE_TEST_MAIN(SolversTest)
#include "tst_solvers.moc"
