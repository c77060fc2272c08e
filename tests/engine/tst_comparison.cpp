/*
 * Tests the comparison engine at three levels: splitting a line into operands and operators,
 * judging one operator between two doubles, and evaluating whole lines through a MainWindow.
 * Comparison::Split and Comparison::LinkHolds are called directly. The rest goes through
 * MainWindow::EvaluateComparison. It returns whether the line counts as a comparison at all, sets
 * ok and result, and can fill lists of parts, operators and values. HeldOperators puts each of the
 * six operators in place of "?", so one row checks every operator at once. Every window-based test
 * builds a fresh window; evaluate first sets X, Y and ANS through MainWindowTestAccess.
 */
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include "engine/Comparison.h"
#include "pad/mainwindow.h"

#include <algorithm>
#include <limits>

namespace {

// The operators that hold, sorted, with each put for the "?" of line; a line
// that is no comparison or does not evaluate shows as "not compared".
QStringList HeldOperators(MainWindow& window, const QString& line)
{
    // Collects the operators whose result is true. The sort at the end fixes their order, so
    // expected lists must be written in that same order.
    QStringList held;
    // The loop tries the six operators the engine knows, each against the same operands.
    for (const QString op : {"=", "<", ">", "<>", "<=", ">="}) {
        bool ok = false;
        bool result = false;
        // The line is copied because replace works in place and line is const; every "?" in it is
        // replaced. Either a false return (not a comparison) or ok false (an operand failed) ends
        // the loop at once. The whole answer is then the single marker, so a failing line can
        // never match a list of operators.
        if (!window.EvaluateComparison(QString(line).replace(QLatin1Char('?'), op), ok, result) || !ok)
            return {QStringLiteral("not compared")};
        // result is only read once ok is known to be true.
        if (result)
            held.append(op);
    }
    // QStringList::sort orders by code unit, and '<' comes before '=', which comes before '>'. The
    // order is therefore "<", "<=", "<>", "=", ">", ">=".
    held.sort();
    return held;
}

} // namespace

// Each slot ending in _data fills a table of rows, and QtTest runs the slot of the same name once
// per row, fetching the columns with QFETCH.
class ComparisonTest : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void links_data();
    void links();
    void exactlyOneHolds_data();
    void exactlyOneHolds();
    void closeButApart_data();
    void closeButApart();
    void evaluate_data();
    void evaluate();
    void listsAreEmptiedUnlessCompared_data();
    void listsAreEmptiedUnlessCompared();
};

using Outcome = Comparison::SplitOutcome;

void ComparisonTest::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("operands");
    QTest::addColumn<QStringList>("operators");

    // The enum outcomes are stored as ints, so the column holds a plain int and the QCOMPARE in
    // split compares ints.
    const int split = int(Outcome::Split);
    const int empty = int(Outcome::EmptyOperand);
    const int none = int(Outcome::NoOperator);

    // "<", "<=" and "<>" are read as single two-character operators. Any other pair of operator
    // characters, such as "==", "=>", "=<" or "><", leaves an empty operand between them. For
    // example, "2 == 2" splits into "2", "" and "2", and so yields EmptyOperand.
    QTest::newRow("chain") << "1 < 2 < 3" << split << QStringList{"1", "2", "3"} << QStringList{"<", "<"};
    QTest::newRow("operands trimmed, kept as written")
        << "  x+1 <= 2*y  " << split << QStringList{"x+1", "2*y"} << QStringList{"<="};
    QTest::newRow("every two-character operator")
        << "1>=2<>3<=4" << split << QStringList{"1", "2", "3", "4"} << QStringList{">=", "<>", "<="};
    QTest::newRow("one-character operators") << "a=b>c" << split << QStringList{"a", "b", "c"}
                                             << QStringList{"=", ">"};
    QTest::newRow("brackets protect nothing") << "(1<2)" << split << QStringList{"(1", "2)"} << QStringList{"<"};
    QTest::newRow("quotes protect nothing")
        << "\"a<b\" = 1" << split << QStringList{"\"a", "b\"", "1"} << QStringList{"<", "="};
    // From here on, whenever the outcome is EmptyOperand or NoOperator, both lists are expected to
    // be empty.
    QTest::newRow("double equals") << "2 == 2" << empty << QStringList() << QStringList();
    QTest::newRow("equals then greater") << "3 => 2" << empty << QStringList() << QStringList();
    QTest::newRow("equals then less") << "3 =< 2" << empty << QStringList() << QStringList();
    QTest::newRow("greater then less") << "3 >< 2" << empty << QStringList() << QStringList();
    QTest::newRow("begins with an operator") << "< 3" << empty << QStringList() << QStringList();
    QTest::newRow("ends with an operator") << "3 <" << empty << QStringList() << QStringList();
    QTest::newRow("blank operand") << "1 <   < 3" << empty << QStringList() << QStringList();
    QTest::newRow("operator alone") << "<>" << empty << QStringList() << QStringList();
    QTest::newRow("no operator") << "2 + 3" << none << QStringList() << QStringList();
    QTest::newRow("empty line") << "" << none << QStringList() << QStringList();
}

void ComparisonTest::split()
{
    QFETCH(QString, line);
    QFETCH(int, outcome);
    QFETCH(QStringList, operands);
    QFETCH(QStringList, operators);

    // The lists start non-empty, so a pass shows that Split clears them on every outcome instead
    // of appending to them.
    QList<QString> foundOperands{QStringLiteral("stale")};
    QList<QString> foundOperators{QStringLiteral("stale")};
    // Split returns its outcome and fills both lists through references.
    QCOMPARE(int(Comparison::Split(line, foundOperands, foundOperators)), outcome);
    QCOMPARE(QStringList(foundOperands), operands);
    QCOMPARE(QStringList(foundOperators), operators);
}

// The tolerance is 1e-12, times the larger magnitude above 1: each edge is
// tried a little inside and a little outside.
void ComparisonTest::links_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("holds");

    // The compile-time sum 0.1 + 0.2 is not the same double as the literal 0.3, so "=" holds here
    // only through the tolerance.
    QTest::newRow("sum of tenths equal") << "=" << 0.1 + 0.2 << 0.3 << true;
    QTest::newRow("sum of tenths not unequal") << "<>" << 0.1 + 0.2 << 0.3 << false;
    // Equal within the tolerance, yet apart beyond their rounding.
    QTest::newRow("close values are still less") << "<" << 2.0 << 2.0000000000001 << true;
    // The gap of 1e-11 exceeds the tolerance of 1e-12 times 2, which is 2e-12, so these values are
    // neither close nor equal.
    QTest::newRow("less beyond the tolerance") << "<" << 2.0 << 2.00000000001 << true;
    QTest::newRow("less-or-equal") << "<=" << 2.0 << 2.0000000000001 << true;
    QTest::newRow("close values are not unequal") << "<>" << 2.0000000000001 << 2.0 << false;
    QTest::newRow("equal values are not less") << "<" << 2.0 << 2.0 << false;
    QTest::newRow("greater") << ">" << 3.0 << 2.0 << true;
    QTest::newRow("greater is strict") << ">" << 2.0 << 2.0 << false;
    QTest::newRow("greater-or-equal when close") << ">=" << 2.0 << 2.0000000000001 << true;
    QTest::newRow("greater-or-equal refused") << ">=" << 1.0 << 2.0 << false;
    QTest::newRow("less-or-equal refused") << "<=" << 2.0 << 1.0 << false;
    // At magnitude 1e20 the tolerance is 1e-12 times 1e20, which is 1e8, so the gap of 1e7 lies
    // inside it.
    QTest::newRow("large magnitudes scale the tolerance") << "=" << 1e20 << 1e20 + 1e7 << true;
    QTest::newRow("tiny value is not zero") << "=" << 0.0000000000001 << 0.0 << false;
    QTest::newRow("tiny values differing in the tenth digit")
        << "=" << 0.0005433457144236712 << 0.000543345714967017 << false;
    // IEEE 0.0 and -0.0 compare equal.
    QTest::newRow("zero equals zero") << "=" << 0.0 << -0.0 << true;
    QTest::newRow("smallest doubles are zero") << "=" << std::numeric_limits<double>::denorm_min() << 0.0 << true;
    // Worked edge: 1e-12 times 1000 gives 1e-9, which sits between the gaps of 0.6e-9 and 1.4e-9.
    QTest::newRow("above 1: inside the relative edge") << "=" << 1000.0 << 1000.0 + 0.6e-9 << true;
    QTest::newRow("above 1: outside the relative edge") << "=" << 1000.0 << 1000.0 + 1.4e-9 << false;
    // The rows at 0.5 put the edge between gaps of 0.4e-12 and 0.6e-12, and the rows at 1.0 put it
    // between 0.6e-12 and 1.4e-12.
    QTest::newRow("below 1: inside the relative edge") << "=" << 0.5 << 0.5 + 0.4e-12 << true;
    QTest::newRow("below 1: outside the relative edge") << "=" << 0.5 << 0.5 + 0.6e-12 << false;
    QTest::newRow("magnitude 1 itself is absolute") << "=" << 1.0 << 1.0 - 0.6e-12 << true;
    QTest::newRow("magnitude 1 itself, outside") << "=" << 1.0 << 1.0 - 1.4e-12 << false;
    // At 1e6 the tolerance is 1e-6, so a gap of 1e-7 is close there. At 0.5 the same gap lies far
    // beyond the edge shown above.
    QTest::newRow("the same gap is close above 1") << "=" << 1e6 << 1e6 + 1e-7 << true;
    QTest::newRow("and not close below 1") << "=" << 0.5 << 0.5 + 1e-7 << false;
    QTest::newRow("negative magnitudes count") << "=" << -1e20 << -1e20 - 1e7 << true;
    // "==" is not one of the six operators, and LinkHolds reports it as not holding even for equal
    // values, rather than as an error.
    QTest::newRow("unknown operator never holds") << "==" << 1.0 << 1.0 << false;
}

void ComparisonTest::links()
{
    QFETCH(QString, op);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, holds);

    // LinkHolds judges a single operator on two doubles that have already been evaluated, with no
    // window involved.
    QCOMPARE(Comparison::LinkHolds(op, a, b), holds);
}

// For a pair within its rounding bounds, or beyond the tolerance, exactly one
// of "=", "<" and ">" holds, and the other three operators agree with them.
void ComparisonTest::exactlyOneHolds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("holding");

    // These rows are expressions whose doubles pick up rounding noise and yet must compare as "=".
    QTest::newRow("sum of tenths") << "0.1 + 0.2 ? 0.3" << "=";
    QTest::newRow("product of tenths") << "1.1 * 3 ? 3.3" << "=";
    QTest::newRow("square of a root") << "SQRT(2)^2 ? 2" << "=";
    QTest::newRow("difference of tenths") << "1 - 0.9 ? 0.1" << "=";
    QTest::newRow("hundredfold") << "4.35*100 ? 435" << "=";
    QTest::newRow("cancelled sum against zero") << "0.1 + 0.2 - 0.3 ? 0" << "=";
    // Values far below 1 are judged at their own scale, so 1e-15 and 2e-15 are told apart.
    QTest::newRow("tiny values") << "1e-15 ? 2e-15" << "<";
    QTest::newRow("tiny value against zero") << "1e-13 ? 0" << ">";
    QTest::newRow("tiny negative against zero") << "-1e-300 ? 0" << "<";
    QTest::newRow("tenth digit below one")
        << "0.0005433457144236712 ? 0.000543345714967017" << "<";
}

void ComparisonTest::exactlyOneHolds()
{
    QFETCH(QString, line);
    QFETCH(QString, holding);

    auto window = TestSupport::createWindow();
    const QStringList held = HeldOperators(*window, line);
    // This builds the three operators that must hold. For "=" they are "=", "<=" and ">=". For "<"
    // they are "<", "<>" and "<=", and ">" works the same way. For example, "<" sorts to {"<",
    // "<=", "<>"}.
    QStringList expected{holding, holding == QLatin1String("=") ? QStringLiteral("<=") : QStringLiteral("<>")};
    if (holding == QLatin1String("="))
        expected.append(QStringLiteral(">="));
    else
        expected.append(holding + QLatin1Char('='));
    // The expected list is sorted to match the order HeldOperators returns.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(held, expected);
}

// Values within the tolerance but apart beyond their rounding bounds are
// equal, and strictly ordered too.
void ComparisonTest::closeButApart_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("held");

    // "=" holds within the tolerance while "<" holds because the first value is smaller. So ">="
    // holds through "=", but ">" and "<>" do not.
    QTest::newRow("large magnitudes") << "1e20 ? 1e20 + 1e7" << QStringList{"<", "<=", "=", ">="};
    QTest::newRow("close above 1") << "2.0000000000001 ? 2" << QStringList{"<=", "=", ">", ">="};
    // Both whole numbers are exact doubles one apart, and the tolerance at 1e13 is 10.
    QTest::newRow("whole numbers") << "10000000000001 ? 10000000000000" << QStringList{"<=", "=", ">", ">="};
}

void ComparisonTest::closeButApart()
{
    QFETCH(QString, line);
    QFETCH(QStringList, held);

    auto window = TestSupport::createWindow();
    QCOMPARE(HeldOperators(*window, line), held);
}

// X = 2, Y = 3 and ANS = 7.
void ComparisonTest::evaluate_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("isComparison");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("operators");
    QTest::addColumn<QList<double>>("values");

    using Values = QList<double>;
    // When a link fails but every operand evaluated, ok stays true with result false, and the
    // lists are still filled, as in the second row.
    QTest::newRow("rising chain") << "1 < 2 < 3" << true << true << true << QStringList{"1", "2", "3"}
                                  << QStringList{"<", "<"} << Values{1, 2, 3};
    QTest::newRow("fails at the second link") << "3 > 2 > 2" << true << true << false << QStringList{"3", "2", "2"}
                                              << QStringList{">", ">"} << Values{3, 2, 2};
    // Each operator is judged only on its neighbouring pair, here 1 < 3 and 3 > 2, with no
    // ordering implied between 1 and 2.
    QTest::newRow("each link on its own pair") << "1 < 3 > 2" << true << true << true
                                               << QStringList{"1", "3", "2"} << QStringList{"<", ">"}
                                               << Values{1, 3, 2};
    // The double of 0.1 + 0.2 follows its shadow to 0.3.
    QTest::newRow("equal within the tolerance") << "0.1 + 0.2 = 0.3" << true << true << true
                                                << QStringList{"0.1 + 0.2", "0.3"} << QStringList{"="}
                                                << Values{0.3, 0.3};
    QTest::newRow("three equal operands") << "5 = 5 = 5" << true << true << true << QStringList{"5", "5", "5"}
                                          << QStringList{"=", "="} << Values{5, 5, 5};
    // Lower-case x and y find the variables set as X and Y: x+1 gives 3 and 2*y gives 6.
    QTest::newRow("variables, parts as written") << "  x+1 <= 2*y  " << true << true << true
                                                 << QStringList{"x+1", "2*y"} << QStringList{"<="} << Values{3, 6};
    QTest::newRow("ANS is the last answer") << "ANS > 0" << true << true << true << QStringList{"ANS", "0"}
                                            << QStringList{">"} << Values{7, 0};
    QTest::newRow("unequal powers") << "2^10 <> 1000" << true << true << true << QStringList{"2^10", "1000"}
                                    << QStringList{"<>"} << Values{1024, 1000};
    // A lone "=" between a known name and a value is compared, not taken as an assignment, so it
    // holds because X is 2.
    QTest::newRow("a variable compared, not assigned") << "x = 2" << true << true << true
                                                       << QStringList{"x", "2"} << QStringList{"="} << Values{2, 2};

    const QStringList none;
    const Values noValues;
    // With only "=" and an unknown name, the call returns false, meaning no comparison. The same
    // unknown name with "<" is a comparison that cannot be evaluated.
    QTest::newRow("equation with an unknown") << "2q = 6" << false << false << false << none << none << noValues;
    QTest::newRow("unknown with another operator") << "2q < 6" << true << false << false << none << none
                                                   << noValues;
    QTest::newRow("double equals") << "2 == 2" << true << false << false << none << none << noValues;
    QTest::newRow("equals then greater") << "3 => 2" << true << false << false << none << none << noValues;
    QTest::newRow("begins with less") << "< 2" << true << false << false << none << none << noValues;
    QTest::newRow("ends with less") << "2 <" << true << false << false << none << none << noValues;
    QTest::newRow("no operator") << "2 + 3" << false << false << false << none << none << noValues;
    // q fails, so ok is false even though the first link, 2 < 1, would already be false.
    QTest::newRow("every operand is evaluated before any link")
        << "2 < 1 < q" << true << false << false << none << none << noValues;
    QTest::newRow("no word operators here") << "two < 3" << true << false << false << none << none << noValues;
    QTest::newRow("no text is stripped") << "3 apples > 2" << true << false << false << none << none << noValues;

    // A value that is not finite is no value to compare.
    QTest::newRow("infinite operand") << "10^400 < 1" << true << false << false << none << none << noValues;
    QTest::newRow("undefined operand") << "(-8)^(1/3) <> 1" << true << false << false << none << none << noValues;
    // As in the equation row, a line whose only operator is "=" and whose operands do not evaluate
    // is reported as no comparison at all.
    QTest::newRow("infinite operands with only equals")
        << "10^400 = 10^400" << false << false << false << none << none << noValues;
}

void ComparisonTest::evaluate()
{
    QFETCH(QString, line);
    QFETCH(bool, isComparison);
    QFETCH(bool, ok);
    QFETCH(bool, result);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, operators);
    QFETCH(QList<double>, values);

    auto window = TestSupport::createWindow();
    // Variables are set under upper-case names; the rows refer to them in lower case.
    MainWindowTestAccess::setVariable(*window, QStringLiteral("X"), 2.0);
    MainWindowTestAccess::setVariable(*window, QStringLiteral("Y"), 3.0);
    MainWindowTestAccess::setAns(*window, 7.0);

    // The outputs start opposite to the expected ones, so the test catches a call that leaves them
    // untouched.
    bool foundOk = true;
    bool foundResult = !result;
    QList<QString> foundParts;
    QList<QString> foundOperators;
    QList<double> foundValues;
    QCOMPARE(window->EvaluateComparison(line, foundOk, foundResult, &foundParts, &foundOperators, &foundValues),
             isComparison);
    QCOMPARE(foundOk, ok);
    QCOMPARE(foundResult, result);
    QCOMPARE(QStringList(foundParts), parts);
    QCOMPARE(QStringList(foundOperators), operators);
    QCOMPARE(foundValues, values);

    // The preview asks without lists and must get the same answer.
    bool bareOk = !ok;
    bool bareResult = !result;
    // Called without the list pointers, this form must still return the same value and set ok and
    // result the same way.
    QCOMPARE(window->EvaluateComparison(line, bareOk, bareResult), isComparison);
    QCOMPARE(bareOk, ok);
    QCOMPARE(bareResult, result);
}

void ComparisonTest::listsAreEmptiedUnlessCompared_data()
{
    QTest::addColumn<QString>("line");
    // There is one row for each way to end up uncompared: no operator, an operand that fails, and
    // an equation.
    QTest::newRow("not a comparison") << "2 + 3";
    QTest::newRow("cannot be compared") << "2 < q";
    QTest::newRow("equation") << "2q = 6";
}

void ComparisonTest::listsAreEmptiedUnlessCompared()
{
    QFETCH(QString, line);

    auto window = TestSupport::createWindow();
    // Every output starts out true or non-empty. The return value is ignored, because only the
    // reset of the outputs is checked here.
    bool ok = true;
    bool result = true;
    QList<QString> parts{QStringLiteral("old")};
    QList<QString> operators{QStringLiteral("<")};
    QList<double> values{1.0};
    window->EvaluateComparison(line, ok, result, &parts, &operators, &values);
    QVERIFY(!ok);
    QVERIFY(!result);
    QVERIFY(parts.isEmpty());
    QVERIFY(operators.isEmpty());
    QVERIFY(values.isEmpty());
}

SUMVELLE_TEST_MAIN(ComparisonTest)
#include "tst_comparison.moc"
