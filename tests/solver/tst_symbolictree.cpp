/*
 * Checks the symbolic layer through its free functions: how numbers print, node keys and
 * comparisons, printing with just enough parentheses, parsing, and the simplifying rules with
 * their folding. Trees are built by hand through the small helpers below, or read by
 * ParseWholeExpression, which gives the raw tree before any rule runs. Most slots compare NodeKey
 * or NodeToText output against expected strings. Slots that parse or simplify first open a
 * SymbolicBudget on the stack, then read its tooLarge, outOfRange or Failed() flags to see whether
 * the work gave up. Each *_data function feeds the slot of the same name, as QTest requires.
 */
#include "solver/SimplifyRules.h"
#include "solver/SymbolicParser.h"
#include "solver/SymbolicTree.h"
#include "support/numbers.h"
#include "support/symbolicvalues.h"
#include "support/testsupport.h"

#include <random>

using Kind = SimplifyNodeType;

namespace {

// Short builders keep the table rows readable; each forwards to the matching Make factory.
SimplifyNodePtr Num(double value)
{
    return MakeNumber(value);
}

SimplifyNodePtr Var(const QString& name)
{
    return MakeVariable(name);
}

// Takes both children by value and moves them on, so temporaries passed in are not copied again.
SimplifyNodePtr Bin(Kind kind, SimplifyNodePtr left, SimplifyNodePtr right)
{
    return MakeBinary(kind, std::move(left), std::move(right));
}

// A Negate node around its operand, which is not the same as Num(-3): that is a single number
// node, and the printing rows show the two print differently.
SimplifyNodePtr Neg(SimplifyNodePtr operand)
{
    return MakeUnary(Kind::Negate, std::move(operand));
}

// The tree as read, before any rule runs.
SimplifyNodePtr Parsed(const QString& text, bool* ok = nullptr)
{
    // The tree is returned even when the parse fails, so callers can still compare its key; ok is
    // written only when a pointer was passed.
    SimplifyNodePtr tree;
    const bool whole = ParseWholeExpression(text, tree);
    if (ok)
        *ok = whole;
    return tree;
}

} // namespace

// Registers the node pointer type with Qt's meta-type system, so addColumn and QFETCH can carry
// whole trees in data tables.
Q_DECLARE_METATYPE(SimplifyNodePtr)

class SymbolicTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void printing_data();
    void printing();
    void printedTreesReadBackAlike_data();
    void printedTreesReadBackAlike();
    void keys();
    void coefficients();
    void keyOrderMatchesKeyText_data();
    void keyOrderMatchesKeyText();
    void deepTreesPrintWithoutRecursion();
    void deepRuleRecursionStops();
    void parser_data();
    void parser();
    void topLevelEquals_data();
    void topLevelEquals();
    void nestingLimit();
    void rules_data();
    void rules();
    void foldsWithinTheirRounding_data();
    void foldsWithinTheirRounding();
    void outOfRangeFoldFails_data();
    void outOfRangeFoldFails();
};

void SymbolicTreeTest::numberText_data()
{
    // Each row pairs a double with the exact text SymbolicNumberText must give for it.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A number other than 0 never prints as 0.
    QTest::newRow("tiny") << 1e-13 << "1e-13";
    QTest::newRow("tiny negative") << -1e-13 << "-1e-13";
    QTest::newRow("Planck") << 6.626e-34 << "6.626e-34";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("nearly whole and large") << 123456789012.0000001 << "123456789012";
    QTest::newRow("nearly whole") << 3.0000000000001 << "3";
    // Fifteen digits would show 111111111111.111, which reads back whole.
    QTest::newRow("whole once rounded") << 111111111111.11111111111119 << "111111111111";
    QTest::newRow("not whole once rounded") << 111111111111.2 << "111111111111.2";
    QTest::newRow("negative whole") << -3.0 << "-3";
    // 2/3 is expected at fifteen significant digits, with the last digit rounded up.
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the expected text is just 0.3.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.3";
    QTest::newRow("large") << 1e20 << "1e+20";
    QTest::newRow("small") << 1e-7 << "1e-07";
    // 1e19 is past the signed 64-bit range and is expected in exponent form, while 2^62 just below
    // it is expected in all nineteen digits.
    QTest::newRow("beyond 64 bits") << 1e19 << "1e+19";
    QTest::newRow("below 2^63") << 4611686018427387904.0 << "4611686018427387904";
    // Below the normal range fifteen digits would show the double's few
    // true ones and then noise (9.99988671826831e-321).
    QTest::newRow("below the normal range") << 1e-320 << "1e-320";
    QTest::newRow("below the normal range, negative") << -5e-321 << "-5e-321";
    // The smallest subnormal is expected as a single digit.
    QTest::newRow("smallest double") << 4.9406564584124654e-324 << "5e-324";
    QTest::newRow("smallest normal double") << 2.2250738585072014e-308 << "2.2250738585072e-308";
}

void SymbolicTreeTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The same text is checked twice, directly and as the N: leaf of a node key, so keys and
    // printing agree on how a number is written.
    QCOMPARE(SymbolicNumberText(value), text);
    QCOMPARE(NodeKey(Num(value)), QStringLiteral("N:") + text);
}

void SymbolicTreeTest::printing_data()
{
    // Each row is a hand-built tree and the exact text NodeToText must give for it. The rows fix
    // which parentheses precedence and associativity require and which may be dropped, and where a
    // leading minus goes, whether it comes from a negative number or a Negate node.
    QTest::addColumn<SimplifyNodePtr>("tree");
    QTest::addColumn<QString>("text");
    const auto A = [] { return Var("A"); };
    const auto B = [] { return Var("B"); };
    const auto C = [] { return Var("C"); };
    // An Add whose right side is a negative number prints as a subtraction, and so does one whose
    // right side is a negation; a zero addend keeps its plus.
    QTest::newRow("add negative number") << Bin(Kind::Add, A(), Num(-3)) << "A - 3";
    QTest::newRow("add zero") << Bin(Kind::Add, A(), Num(0)) << "A + 0";
    QTest::newRow("add negation") << Bin(Kind::Add, A(), Neg(B())) << "A - B";
    QTest::newRow("add negated sum") << Bin(Kind::Add, A(), Neg(Bin(Kind::Add, B(), C()))) << "A - (B + C)";
    // Subtraction is left-associative, so a right-nested difference needs parentheses and a
    // left-nested one does not.
    QTest::newRow("right difference") << Bin(Kind::Subtract, A(), Bin(Kind::Subtract, B(), C())) << "A - (B - C)";
    QTest::newRow("left difference") << Bin(Kind::Subtract, Bin(Kind::Subtract, A(), B()), C()) << "A - B - C";
    // Subtracting a negative number keeps both signs rather than turning them into a plus.
    QTest::newRow("minus negative") << Bin(Kind::Subtract, A(), Num(-3)) << "A - -3";
    QTest::newRow("sum times") << Bin(Kind::Multiply, Bin(Kind::Add, A(), B()), C()) << "(A + B)*C";
    QTest::newRow("times quotient") << Bin(Kind::Multiply, A(), Bin(Kind::Divide, B(), C())) << "A*B/C";
    QTest::newRow("over product") << Bin(Kind::Divide, A(), Bin(Kind::Multiply, B(), C())) << "A/(B*C)";
    QTest::newRow("over negation") << Bin(Kind::Divide, A(), Neg(B())) << "A/-B";
    QTest::newRow("over negated product") << Bin(Kind::Divide, A(), Neg(Bin(Kind::Multiply, B(), C()))) << "A/(-B*C)";
    QTest::newRow("over negated quotient") << Bin(Kind::Divide, A(), Neg(Bin(Kind::Divide, B(), C()))) << "A/(-B/C)";
    QTest::newRow("times negation") << Bin(Kind::Multiply, Num(2), Neg(A())) << "2*-A";
    // Power is right-associative, so the rule flips: a left-nested power needs parentheses and a
    // right-nested chain prints bare.
    QTest::newRow("power of power") << Bin(Kind::Power, Bin(Kind::Power, A(), B()), C()) << "(A^B)^C";
    QTest::newRow("power chain") << Bin(Kind::Power, A(), Bin(Kind::Power, B(), C())) << "A^B^C";
    QTest::newRow("negated base") << Bin(Kind::Power, Neg(A()), Num(2)) << "(-A)^2";
    // A Negate node in an exponent gets parentheses, while a negative number literal there does
    // not.
    QTest::newRow("negated exponent") << Bin(Kind::Power, A(), Neg(B())) << "A^(-B)";
    QTest::newRow("negative exponent") << Bin(Kind::Power, A(), Num(-1)) << "A^-1";
    // Negation binds looser than power, so -A^2 already means -(A^2); compare (-A)^2 above.
    QTest::newRow("negated power") << Neg(Bin(Kind::Power, A(), Num(2))) << "-A^2";
    QTest::newRow("negated product") << Neg(Bin(Kind::Multiply, Num(2), A())) << "-2*A";
    QTest::newRow("function") << MakeFunction("SQRT", Bin(Kind::Add, A(), Num(1))) << "SQRT(A + 1)";
    // Printed without parentheses these would read as -(2^A) and -B + C.
    QTest::newRow("negative number base") << Bin(Kind::Power, Num(-2), A()) << "(-2)^A";
    QTest::newRow("negated sum") << Neg(Bin(Kind::Add, B(), C())) << "-(B + C)";
    QTest::newRow("negated difference") << Neg(Bin(Kind::Subtract, B(), C())) << "-(B - C)";
    QTest::newRow("variable as typed") << Var("xY") << "xY";
    // Bare, these would read as (A/-B)*C and (6/-2)*Y.
    QTest::newRow("times negated quotient")
        << Bin(Kind::Multiply, A(), Neg(Neg(Bin(Kind::Divide, B(), C())))) << "A*(--B/C)";
    QTest::newRow("negated product first") << Bin(Kind::Divide, Neg(Bin(Kind::Multiply, A(), B())), C()) << "-A*B/C";
    // Bare, these would read as (A + -1*B) - C and print so.
    QTest::newRow("sum after plus starts with a negative product")
        << Bin(Kind::Add, A(), Bin(Kind::Subtract, Bin(Kind::Multiply, Num(-1), B()), C())) << "A + (-1*B - C)";
    QTest::newRow("sum after plus starts with a negated quotient")
        << Bin(Kind::Add, A(), Bin(Kind::Add, Bin(Kind::Divide, Neg(B()), C()), A())) << "A + (-B/C + A)";
    // With a positive leading product the inner sum can go bare: A + 2*B - C reads as (A + 2*B) -
    // C, which has the same value.
    QTest::newRow("sum after plus starts with a positive product")
        << Bin(Kind::Add, A(), Bin(Kind::Subtract, Bin(Kind::Multiply, Num(2), B()), C())) << "A + 2*B - C";
}

void SymbolicTreeTest::printedTreesReadBackAlike_data()
{
    // A property check over many random trees: each is printed, read back and both are evaluated
    // at random points. The two rows use far-apart firstSeed values so the shallow and deep ranges
    // do not share seeds.
    QTest::addColumn<int>("firstSeed");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("depth");
    const int seeds = TestSupport::PropertySeeds(300);
    QTest::newRow("shallow") << 0 << seeds << 3;
    QTest::newRow("deep") << 1000000 << seeds << 6;
}

void SymbolicTreeTest::printedTreesReadBackAlike()
{
    QFETCH(int, firstSeed);
    QFETCH(int, seeds);
    QFETCH(int, depth);
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        // Seeding from the loop index lets any failing tree be rebuilt from the seed in the
        // message.
        std::mt19937 random(static_cast<unsigned>(seed));
        const SimplifyNodePtr tree = TestSupport::RandomTree(random, depth);
        const QString text = NodeToText(tree, 0, false);
        SimplifyNodePtr read;
        // The printed text must parse in full; a dropped parenthesis would show up below as a
        // different value.
        QVERIFY2(ParseWholeExpression(text, read), qPrintable(text));
        // Values from -3 to 3 for the four names given here, drawn from the same generator, so the
        // points also follow from the seed.
        std::uniform_real_distribution<double> spread(-3.0, 3.0);
        for (int point = 0; point < 3; ++point) {
            const QHash<QString, double> values = {
                {"A", spread(random)}, {"B", spread(random)}, {"X1", spread(random)}, {"Y", spread(random)}};
            bool treeOk = true;
            bool readOk = true;
            const double expected = TestSupport::EvaluateTree(tree, values, treeOk);
            const double actual = TestSupport::EvaluateTree(read, values, readOk);
            // Both evaluations must succeed: a tree undefined at a point fails the check and is
            // not skipped.
            QVERIFY(treeOk && readOk);
            // A small tolerance is allowed, since the read tree's numbers come from printed text
            // and not from the original doubles.
            QVERIFY2(TestSupport::SameValue(actual, expected, 1e-9),
                     qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(text)));
        }
    }
}

void SymbolicTreeTest::printing()
{
    QFETCH(SimplifyNodePtr, tree);
    QFETCH(QString, text);
    QCOMPARE(NodeToText(tree, 0, false), text);
}

void SymbolicTreeTest::keys()
{
    // Keys are upper-cased prefix strings: kind tags such as ADD and MUL, N: for numbers, V: for
    // variables and F: for functions. A null tree gives an empty key.
    QCOMPARE(NodeKey(Bin(Kind::Add, Bin(Kind::Multiply, Num(2), Var("x")), Num(1))),
             QStringLiteral("ADD(MUL(N:2,V:X),N:1)"));
    QCOMPARE(NodeKey(MakeFunction("SIN", Var("x"))), QStringLiteral("F:SIN(V:X)"));
    QCOMPARE(NodeKey(Neg(Bin(Kind::Power, Var("a"), Num(0.5)))), QStringLiteral("NEG(POW(V:A,N:0.5))"));
    QCOMPARE(NodeKey(SimplifyNodePtr()), QString());
    // SameNode ignores the case of names and treats numbers that print alike as equal.
    QVERIFY(SameNode(Var("x"), Var("X")));
    QVERIFY(SameNode(Num(0.1 + 0.2), Num(0.3)));
    // Numbers that print alike but differ as typed are one node, yet their
    // difference is not 0.
    QVERIFY(SameNode(Parsed("2*X"), Parsed("2.0000000000001*X")));
    QVERIFY(!SameNodeExactly(Parsed("2*X"), Parsed("2.0000000000001*X")));
    // SameNodeExactly still ignores case in names, including function names.
    QVERIFY(SameNodeExactly(Parsed("SIN(0.3*X)"), Parsed("sin(0.3*x)")));
    // Two null trees are equal and a null and a non-null tree are not. Operand order matters, so
    // x*y and y*x are different nodes.
    QVERIFY(SameNode(SimplifyNodePtr(), SimplifyNodePtr()));
    QVERIFY(!SameNode(Var("x"), SimplifyNodePtr()));
    QVERIFY(!SameNode(Bin(Kind::Multiply, Var("x"), Var("y")), Bin(Kind::Multiply, Var("y"), Var("x"))));
    SimplifyNodePtr divide = Bin(Kind::Divide, Num(1), Num(3));
    // The noFold flag takes no part in a node's identity.
    divide->noFold = true;
    QVERIFY(SameNode(divide, Bin(Kind::Divide, Num(1), Num(3))));
    // NodeKeyHash folds case the way NodeKey does.
    QCOMPARE(NodeKeyHash(Var("abc").get()), NodeKeyHash(Var("ABC").get()));
    // NodeContainsVariable looks inside function arguments and matches whole names without regard
    // to case, so X is not found in X1.
    QVERIFY(NodeContainsVariable(Bin(Kind::Add, Num(1), MakeFunction("SIN", Var("Xy"))), "xY"));
    QVERIFY(!NodeContainsVariable(Bin(Kind::Add, Var("X1"), Var("Y")), "X"));
}

void SymbolicTreeTest::coefficients()
{
    // ExtractCoefficient splits a node into a number and the factor left over. MUL(MUL(2,3),x)
    // gives 1 and the node itself, because the number is not a direct factor. NEG(MUL(x,4)) gives
    // -4 and x, with the negation taken into the coefficient. A lone 7 gives 7 and no rest, and a
    // null node gives 1 and no rest.
    double c = 0;
    SimplifyNodePtr rest;
    const SimplifyNodePtr nested = Bin(Kind::Multiply, Bin(Kind::Multiply, Num(2), Num(3)), Var("x"));
    ExtractCoefficient(nested, c, rest);
    QCOMPARE(c, 1.0);
    // Smart pointers compare by address, so the very same node must come back.
    QCOMPARE(rest, nested);
    const SimplifyNodePtr x = Var("x");
    ExtractCoefficient(Neg(Bin(Kind::Multiply, x, Num(4))), c, rest);
    QCOMPARE(c, -4.0);
    QCOMPARE(rest, x);
    ExtractCoefficient(Num(7), c, rest);
    QCOMPARE(c, 7.0);
    QVERIFY(!rest);
    ExtractCoefficient(SimplifyNodePtr(), c, rest);
    QCOMPARE(c, 1.0);
    QVERIFY(!rest);
}

void SymbolicTreeTest::keyOrderMatchesKeyText_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Pairs whose keys differ at different depths, and one pair whose keys are equal once case is
    // folded.
    QTest::newRow("variables") << "x" << "x1";
    QTest::newRow("number before variable") << "2" << "a";
    QTest::newRow("sum before quotient") << "(a+b)" << "(a/b)";
    QTest::newRow("function before product") << "sin(a)" << "(a*b)";
    QTest::newRow("power before difference") << "a^2" << "(a-b)";
    QTest::newRow("deep common prefix") << "sin(a*b^2)" << "sin(a*b^3)";
    QTest::newRow("equal") << "sin(x)" << "SIN(X)";
}

void SymbolicTreeTest::keyOrderMatchesKeyText()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const SimplifyNodePtr a = Parsed(first);
    const SimplifyNodePtr b = Parsed(second);
    // The sign of QString::compare on the two full keys is the reference. CompareNodeKeys must
    // give exactly -1, 0 or 1 and the opposite sign when its arguments are swapped.
    const int expected = NodeKey(a).compare(NodeKey(b));
    const int sign = expected < 0 ? -1 : (expected > 0 ? 1 : 0);
    QCOMPARE(CompareNodeKeys(a.get(), b.get()), sign);
    QCOMPARE(CompareNodeKeys(b.get(), a.get()), -sign);
}

void SymbolicTreeTest::deepTreesPrintWithoutRecursion()
{
    // A chain far deeper than any stack would allow one frame per level.
    SymbolicBudget budget;
    SimplifyNodePtr chain = Var("x");
    for (int i = 0; i < 200000; ++i)
        chain = Bin(Kind::Add, chain, Num(1));
    const QString text = NodeToText(chain, 0, false);
    QVERIFY(text.startsWith(QStringLiteral("x + 1 + 1")));
    // Length check: 'x' is one character and each ' + 1' adds four, so 1 + 200000 * 4. A
    // left-nested Add chain prints with no parentheses.
    QCOMPARE(text.size(), 1 + 200000 * 4);
    QVERIFY(NodeKey(chain).startsWith(QStringLiteral("ADD(ADD(")));
    QVERIFY(SameNode(chain, chain));
    QVERIFY(!NodeContainsVariable(chain, "y"));
    chain.reset();
}

void SymbolicTreeTest::deepRuleRecursionStops()
{
    // Trees the parser would refuse, built directly: the rules give up at
    // their depth limit instead of running out of stack.
    SimplifyNodePtr negations = Var("x");
    SimplifyNodePtr functions = Var("x");
    SimplifyNodePtr exponents = Var("x");
    // Three chains of 20000 levels each: nested negations, nested SIN calls and a right-nested
    // power tower.
    for (int i = 0; i < 20000; ++i) {
        negations = Neg(negations);
        functions = MakeFunction("SIN", functions);
        exponents = Bin(Kind::Power, Num(2), exponents);
    }
    for (const SimplifyNodePtr& tree : {negations, functions, exponents}) {
        // A fresh budget for each tree, so one chain's tooLarge flag cannot pass the check for the
        // next.
        SymbolicBudget budget;
        SimplifyNodeTree(tree, false);
        QVERIFY(budget.tooLarge);
    }
}

void SymbolicTreeTest::parser_data()
{
    // Each row is the input text and the key of the tree the parser must build; an empty key means
    // the parse must fail. Names directly before parentheses become calls only for function names
    // such as SIN, and other names multiply. A function name with no parenthesis is just a
    // variable.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("implicit after number") << "2x" << "MUL(N:2,V:X)";
    QTest::newRow("implicit with space") << "2 x" << "MUL(N:2,V:X)";
    QTest::newRow("two names") << "x y" << "MUL(V:X,V:Y)";
    QTest::newRow("before parenthesis") << "2(x+1)" << "MUL(N:2,ADD(V:X,N:1))";
    QTest::newRow("name before parenthesis") << "x(y)" << "MUL(V:X,V:Y)";
    QTest::newRow("function") << "sin(x)" << "F:SIN(V:X)";
    QTest::newRow("function with space") << "SIN (x)" << "F:SIN(V:X)";
    QTest::newRow("function name without parenthesis") << "sin x" << "MUL(V:SIN,V:X)";
    QTest::newRow("lone function name") << "sqrt" << "V:SQRT";
    // Implicit multiplication binds no tighter than division: 1/2x is (1/2)*x.
    QTest::newRow("implicit after quotient") << "1/2x" << "MUL(DIV(N:1,N:2),V:X)";
    QTest::newRow("left-associative minus") << "a-b-c" << "SUB(SUB(V:A,V:B),V:C)";
    QTest::newRow("left-associative divide") << "a/b/c" << "DIV(DIV(V:A,V:B),V:C)";
    QTest::newRow("minus looser than power") << "-x^2" << "NEG(POW(V:X,N:2))";
    // A sign after ^ negates the exponent; it is not read as part of a negative number.
    QTest::newRow("signed exponent") << "2^-1" << "POW(N:2,NEG(N:1))";
    QTest::newRow("right-associative power") << "2^3^2" << "POW(N:2,POW(N:3,N:2))";
    QTest::newRow("double minus") << "--x" << "NEG(NEG(V:X))";
    QTest::newRow("unary plus") << "+x" << "V:X";
    QTest::newRow("power then implicit") << "x^2y" << "MUL(POW(V:X,N:2),V:Y)";
    QTest::newRow("exponent") << "2E3" << "N:2000";
    QTest::newRow("leading point") << ".5" << "N:0.5";
    // A second decimal point starts a new number, so 2.5.1 is 2.5 times .1.
    QTest::newRow("second point") << "2.5.1" << "MUL(N:2.5,N:0.1)";
    QTest::newRow("constant names are variables") << "PI*e" << "MUL(V:PI,V:E)";
    // Decimal digits from another script are read by their numeric value.
    QTest::newRow("other scripts' digits") << QString::fromUtf8("\u0663\u0662") << "N:32";
    QTest::newRow("letter names") << QString::fromUtf8("\u00e9t\u00e91") << QString::fromUtf8("V:\u00c9T\u00c91");
    QTest::newRow("no-break space") << QString::fromUtf8("x\u00a0+ 1") << "ADD(V:X,N:1)";
    // The failing rows: an exponent or point with no digits, unbalanced parentheses, a trailing
    // operator, an equals sign, empty or blank text, and a percent sign.
    QTest::newRow("exponent without digits") << "2e" << "";
    QTest::newRow("exponent sign without digits") << "3e+" << "";
    QTest::newRow("lone point") << "." << "";
    QTest::newRow("missing parenthesis") << "(x+1" << "";
    QTest::newRow("missing operand") << "x +" << "";
    QTest::newRow("equation") << "x = 3" << "";
    QTest::newRow("stray parenthesis") << "x)" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("percent") << "5%" << "";
}

void SymbolicTreeTest::parser()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    SymbolicBudget budget;
    bool ok = false;
    const SimplifyNodePtr tree = Parsed(text, &ok);
    // ok must be true for exactly the rows that have a key.
    QCOMPARE(ok, !key.isEmpty());
    QCOMPARE(NodeKey(tree), key);
    SimplifyNodePtr simplified;
    // ParseSymbolicExpression must succeed for exactly the same texts.
    QCOMPARE(ParseSymbolicExpression(text, simplified), !key.isEmpty());
}

void SymbolicTreeTest::topLevelEquals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // FindTopLevelEquals gives the index of a single = outside parentheses. It gives -1 when there
    // is none, including one only inside parentheses and empty text. It gives -2 for two of them
    // or for unbalanced parentheses, and a ) before its ( counts as unbalanced.
    QTest::newRow("one") << "a=b" << 1;
    QTest::newRow("inside parentheses") << "f(a=b)" << -1;
    QTest::newRow("two") << "a=b=c" << -2;
    QTest::newRow("unclosed") << "(a=b" << -2;
    QTest::newRow("closed first") << ")a=b(" << -2;
    QTest::newRow("empty") << "" << -1;
}

void SymbolicTreeTest::topLevelEquals()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(FindTopLevelEquals(text), index);
}

void SymbolicTreeTest::nestingLimit()
{
    // The depth limit lies between 399 and 400. At 399 nested parentheses the parse succeeds with
    // no budget failure. At 400 and deeper it fails with tooLarge set, as it does for 5000 unary
    // minuses or a 5000-level power chain.
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QStringLiteral("x") + QString(depth, QLatin1Char(')'));
    };
    SimplifyNodePtr tree;
    {
        SymbolicBudget budget;
        QVERIFY(ParseSymbolicExpression(nested(399), tree));
        QVERIFY(!budget.Failed());
    }
    for (const QString& text : {nested(400), nested(5000), QString(5000, QLatin1Char('-')) + QStringLiteral("x"),
                                QStringLiteral("2") + QStringLiteral("^2").repeated(5000)}) {
        SymbolicBudget budget;
        QVERIFY(!ParseSymbolicExpression(text, tree));
        QVERIFY(budget.tooLarge);
    }
    SymbolicBudget budget;
    // A flat sum of 20001 terms is refused as too large as well, so the limit is not only on
    // nesting.
    QVERIFY(!ParseSymbolicExpression(QStringLiteral("x+").repeated(20000) + QStringLiteral("x"), tree));
    QVERIFY(budget.tooLarge);
}

void SymbolicTreeTest::rules_data()
{
    // Rows give the input text, the isolating flag passed to SimplifyNodeTree and the expected
    // printed result. Together they fix the normal form: like terms are merged and a non-negative
    // term comes first. Numbers come before functions and functions before variables among
    // factors. A number times a sum is multiplied out unless isolating. Folds that would change
    // meaning are skipped, such as 0^0, square roots of negatives and division by zero.
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("isolating");
    QTest::addColumn<QString>("result");
    QTest::newRow("like terms") << "X - 3 + 2*X" << false << "3*X - 3";
    QTest::newRow("non-negative first") << "-X + 5" << false << "5 - X";
    QTest::newRow("constant stays") << "X + 2" << false << "X + 2";
    QTest::newRow("cancel") << "X - X" << false << "0";
    QTest::newRow("powers") << "X*X*X" << false << "X^3";
    QTest::newRow("factor order") << "Y*2*X" << false << "2*X*Y";
    QTest::newRow("function first") << "X*SIN(X)" << false << "SIN(X)*X";
    QTest::newRow("quotient factor") << "X*(Y/2)" << false << "0.5*X*Y";
    QTest::newRow("distribute") << "2*(X + 1)" << false << "2*X + 2";
    QTest::newRow("no distribution when isolating") << "2*(X + 1)" << true << "2*(X + 1)";
    // A product of two sums is not multiplied out even without isolating; its factors are only
    // reordered.
    QTest::newRow("two sums") << "(X + 1)*(X - 1)" << false << "(X - 1)*(X + 1)";
    QTest::newRow("negated sum") << "-(X + Y)" << false << "-X - Y";
    QTest::newRow("negated factor") << "X*(-Y)" << false << "-X*Y";
    QTest::newRow("power of power") << "(X^2)^3" << false << "X^6";
    // (X^2)^0.5 stays, since X^1 would drop the sign of a negative X; compare SQRT(X^2), which
    // becomes ABS(X).
    QTest::newRow("fractional power of power") << "(X^2)^0.5" << false << "(X^2)^0.5";
    QTest::newRow("zero exponent") << "X^0" << false << "1";
    QTest::newRow("zero to zero") << "0^0" << false << "0^0";
    QTest::newRow("one to any") << "1^X" << false << "1";
    QTest::newRow("first power") << "X^1" << false << "X";
    QTest::newRow("coefficient over number") << "6*X/3" << false << "2*X";
    QTest::newRow("plain quotient") << "X/3" << false << "X/3";
    QTest::newRow("over zero") << "5/0" << false << "5/0";
    // 2/3 folds into a decimal coefficient printed at fifteen digits.
    QTest::newRow("fraction coefficient") << "2*X/3" << false << "0.666666666666667*X";
    QTest::newRow("root of square") << "SQRT(X^2)" << false << "ABS(X)";
    QTest::newRow("root of number") << "SQRT(16)" << false << "4";
    QTest::newRow("root of negative") << "SQRT(-4)" << false << "SQRT(-4)";
    QTest::newRow("sine of zero") << "SIN(0)" << false << "0";
    QTest::newRow("absolute") << "ABS(-3)" << false << "3";
    QTest::newRow("times zero") << "0*X" << false << "0";
    QTest::newRow("one times") << "1*X" << false << "X";
    QTest::newRow("times one") << "X*1" << false << "X";
    // 10^400 is past the double range, so it is left unfolded.
    QTest::newRow("power too large to fold") << "10^400" << false << "10^400";
    QTest::newRow("negative base") << "(-2)^X" << false << "(-2)^X";
}

void SymbolicTreeTest::rules()
{
    QFETCH(QString, input);
    QFETCH(bool, isolating);
    QFETCH(QString, result);
    SymbolicBudget budget;
    const SimplifyNodePtr tree = Parsed(input);
    QVERIFY(tree);
    // The raw parse is simplified, then printed with the printing rows' settings. The budget must
    // end with no failure, so no row can pass by giving up.
    QCOMPARE(NodeToText(SimplifyNodeTree(tree, isolating), 0, false), result);
    QVERIFY(!budget.Failed());
}

void SymbolicTreeTest::foldsWithinTheirRounding_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    // Each step's rounding is carried, through functions and powers too, so
    // that what cancels as typed folds to 0 and nothing else does.
    QTest::newRow("thirds") << "1/3*3 - 1" << "0";
    QTest::newRow("square roots") << "SQRT(2)*SQRT(2) - 2" << "0";
    QTest::newRow("half powers") << "2^0.5*2^0.5 - 2" << "0";
    QTest::newRow("sine and cosine") << "SIN(1)^2 + COS(1)^2 - 1" << "0";
    QTest::newRow("tangent") << "TAN(1)*COS(1) - SIN(1)" << "0";
    QTest::newRow("cube root") << "1e300^(1/3) - 1e100" << "0";
    // As doubles, 1e16 + 3 rounds to 1e16 + 4, yet 3 is expected, so folding must hold more
    // precision than a double.
    QTest::newRow("exact digits past a double's") << "1e16 + 3 - 1e16" << "3";
    QTest::newRow("typed digits past a double's") << "1e15 + 0.3 - 1e15" << "0.3";
    QTest::newRow("fourteenth digit") << "2 - 2.0000000000001" << "-1e-13";
    // Here the two values really differ, by about 3.3e-16, and the difference is kept instead of
    // folding to 0.
    QTest::newRow("thirds against fifteen digits") << "2/3 - 0.666666666666667" << "-3.33333333333333e-16";
    // A sum below the normal range is still a number.
    QTest::newRow("below the normal range") << "3e-308 - 2.99e-308" << "1e-310";
}

void SymbolicTreeTest::foldsWithinTheirRounding()
{
    QFETCH(QString, input);
    QFETCH(QString, result);
    SymbolicBudget budget;
    QCOMPARE(NodeToText(SimplifyNodeTree(Parsed(input), false), 0, false), result);
    QVERIFY(!budget.Failed());
}

void SymbolicTreeTest::outOfRangeFoldFails_data()
{
    QTest::addColumn<QString>("input");
    // Each input folds to a value past what a double can hold, above or below it. The test only
    // needs the budget's outOfRange flag set, whatever tree comes back.
    QTest::newRow("product") << "1e308*10";
    QTest::newRow("sum") << "1e308 + 1e308";
    QTest::newRow("difference") << "-1e308 - 1e308";
    QTest::newRow("quotient") << "1e308/1e-10";
    // Merging the terms needs a coefficient of 2e308, past the largest double of about 1.8e308.
    QTest::newRow("merged coefficients") << "1e308*X + 1e308*X";
    QTest::newRow("product coefficient") << "1e200*X*1e200";
    QTest::newRow("coefficient over number") << "1e300*X/1e-10";
    // Rounded to zero, each of these would drop a term that is not zero.
    QTest::newRow("product below the range") << "1e-200*1e-200";
    QTest::newRow("quotient below the range") << "1e-200/1e200";
    QTest::newRow("product coefficient below the range") << "1e-200*X*1e-200";
    QTest::newRow("coefficient over number below the range") << "1e-300*X/1e100";
    // Not 0 in binary128, but 0 as a double.
    QTest::newRow("sum rounding to zero") << "1e-300 - 0.999999999999999999999999999e-300";
}

void SymbolicTreeTest::outOfRangeFoldFails()
{
    QFETCH(QString, input);
    SymbolicBudget budget;
    // The simplified tree is thrown away; only the flag is checked.
    SimplifyNodeTree(Parsed(input), false);
    QVERIFY(budget.outOfRange);
}

SUMVELLE_TEST_MAIN(SymbolicTreeTest)
#include "tst_symbolictree.moc"
