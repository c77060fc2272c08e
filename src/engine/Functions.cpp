/*
 * Routes each function call from the parser to whichever answers it: the financial, statistics,
 * GDT or programmer family, or else the core library of one-argument functions and two-argument
 * ROUND, ATAN2, GCD and LCM. The first call of a name searches the families in turn. The runner
 * that answers is then cached per thread with the name's traits, and later calls go straight to
 * it. ShadowRuleOf and WorkShadow consult only that cache, so a name must have been run by
 * RunFunction before its binary128 shadow can be worked. FamilyBound is a per-thread Quad that
 * TakeFamilyBound reads and resets.
 */
#include "pad/mainwindow.h"

#include "engine/Functions.h"
#include "engine/ProgrammerMath.h"
#include "engine/TextScan.h"

#include "engine/Families.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// The core mathematical functions, applied when no function family claims the
// name.

namespace {

using TextScan::Pi;

bool NotNegative(double x)
{
    // Written as a negated test so that zero passes (SQRT(0) is 0). NaN never reaches it, because
    // ApplyUnaryFunction rejects non-finite arguments first.
    return !(x < 0);
}
bool Positive(double x)
{
    return x > 0;
}
bool UnitRange(double x)
{
    // A closed interval, so ASIN(1) and ACOS(-1) are allowed.
    return x >= -1 && x <= 1;
}

// Both 0.0 and -0.0 fail both tests and give 0.0.
double Sign(double x)
{
    if (x > 0)
        return 1.0;
    if (x < 0)
        return -1.0;
    return 0.0;
}

const QHash<QString, UnaryFunction>& UnaryFunctions()
{
    // Built once, on the first call, and never modified. The pointers handed out by ComputeTraits
    // therefore stay valid. Keys are upper case, so callers must upper-case the name first. Only
    // EXP sets overflowFails, so TAN near a pole returns whatever the C library gives.
    static const QHash<QString, UnaryFunction> table = {
        {QStringLiteral("SIN"), {[](double x) { return std::sin(x); }, nullptr, false}},
        {QStringLiteral("COS"), {[](double x) { return std::cos(x); }, nullptr, false}},
        {QStringLiteral("TAN"), {[](double x) { return std::tan(x); }, nullptr, false}},
        {QStringLiteral("SQRT"), {[](double x) { return std::sqrt(x); }, NotNegative, false}},
        {QStringLiteral("ABS"), {[](double x) { return std::fabs(x); }, nullptr, false}},
        {QStringLiteral("LOG"), {[](double x) { return std::log10(x); }, Positive, false}},
        {QStringLiteral("LN"), {[](double x) { return std::log(x); }, Positive, false}},
        {QStringLiteral("EXP"), {[](double x) { return std::exp(x); }, nullptr, true}},
        {QStringLiteral("ASIN"), {[](double x) { return std::asin(x); }, UnitRange, false}},
        {QStringLiteral("ACOS"), {[](double x) { return std::acos(x); }, UnitRange, false}},
        {QStringLiteral("ATAN"), {[](double x) { return std::atan(x); }, nullptr, false}},
        {QStringLiteral("ROUND"), {[](double x) { return std::round(x); }, nullptr, false}},
        {QStringLiteral("FLOOR"), {[](double x) { return std::floor(x); }, nullptr, false}},
        {QStringLiteral("CEIL"), {[](double x) { return std::ceil(x); }, nullptr, false}},
        {QStringLiteral("SIGN"), {Sign, nullptr, false}},
        {QStringLiteral("RAD"), {[](double x) { return x * Pi / 180.0; }, nullptr, false}},
        {QStringLiteral("DEG"), {[](double x) { return x * 180.0 / Pi; }, nullptr, false}},
    };
    return table;
}

// Arguments are in the order places, then value: ROUND(2, 3.14159) scales by 100 to 314.159,
// rounds to 314 and divides back to 3.14. Places must be a whole number from 0 to 15. A value so
// large that scaling overflows, such as 1e300 with 15 places, fails instead of returning infinity.
double RoundToPlaces(double places, double value, bool& ok)
{
    ok = false;
    if (!std::isfinite(places) || !std::isfinite(value))
        return 0.0;
    if (!ProgrammerMath::IsSafeInteger(places) || places < 0 || places > 15)
        return 0.0;
    const double factor = std::pow(10.0, places);
    const double scaled = value * factor;
    if (!std::isfinite(scaled))
        return 0.0;
    const double result = std::round(scaled) / factor;
    if (!std::isfinite(result))
        return 0.0;
    ok = true;
    return result;
}

// Euclid's algorithm on the magnitudes. For (12, -18) the pairs go (12,18), (18,12), (12,6),
// (6,0), giving 6. The pair (0,0) gives 0.
qint64 GreatestCommonDivisor(qint64 a, qint64 b)
{
    // Both magnitudes are at most 2^53 - 1, so negation cannot overflow.
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const qint64 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// LCM(4, 6) takes g = 2, q = 4/2 = 2 and returns 6*2 = 12. Dividing by g before multiplying keeps
// the product small, and the guard against the int64 maximum turns a product too large into
// failure.
double GcdOrLcm(bool lcm, double x, double y, bool& ok)
{
    ok = false;
    if (!ProgrammerMath::IsSafeInteger(x) || !ProgrammerMath::IsSafeInteger(y))
        return 0.0;
    const qint64 a = static_cast<qint64>(x);
    const qint64 b = static_cast<qint64>(y);
    const qint64 g = GreatestCommonDivisor(a, b);
    if (!lcm) {
        ok = true;
        return static_cast<double>(g);
    }
    // Returning here also prevents a division by g when both are zero, since g is then 0.
    if (a == 0 || b == 0) {
        ok = true;
        return 0.0;
    }
    qint64 q = a / g;
    q = q < 0 ? -q : q;
    const qint64 absB = b < 0 ? -b : b;
    if (q > std::numeric_limits<qint64>::max() / absB)
        return 0.0;
    ok = true;
    return static_cast<double>(absB * q);
}

} // namespace

bool IsCoreFunctionOfOneArgument(QStringView name)
{
    // Upper-cases a copy, so the test ignores case.
    return UnaryFunctions().contains(name.toString().toUpper());
}

bool ApplyUnaryFunction(const UnaryFunction& function, double x, double& result)
{
    // Non-finite arguments are refused before the domain test, so no accepts function ever sees
    // NaN or infinity.
    if (!std::isfinite(x) || (function.accepts && !function.accepts(x)))
        return false;
    result = function.apply(x);
    // Only EXP fails on a non-finite result: EXP(1000) gives infinity and returns false. The other
    // functions succeed with whatever they produce.
    return !(function.overflowFails && !std::isfinite(result));
}

namespace {

// Functions whose value jumps: a shadow worked in binary128 could land on
// the other side of a step, so theirs is the value itself.
bool JumpsInValue(const QString& name)
{
    // Also names family functions such as RANDOM, COUNT and MODE, because ShadowRuleOf applies
    // this set to families as well as to the core.
    static const QSet<QString> names{u"ROUND"_s, u"FLOOR"_s,  u"CEIL"_s,    u"SIGN"_s,  u"GCD"_s,
                                     u"LCM"_s,   u"RANDOM"_s, u"RANDINT"_s, u"COUNT"_s, u"MODE"_s};
    return names.contains(name);
}

// The core functions of one argument in binary128, with their domains.
using QuadFunction = Quad (*)(const Quad&);
// Has no overflow flag, because WorkShadow checks every shadow result for finiteness.
struct QuadUnary
{
    QuadFunction apply;
    bool (*accepts)(const Quad&);
};

const QHash<QString, QuadUnary>& QuadUnaryFunctions()
{
    namespace mp = boost::multiprecision;
    // Holds no ROUND, FLOOR, CEIL or SIGN. Their shadows are taken rather than worked, so a shadow
    // lookup for them finds no entry and fails.
    static const QHash<QString, QuadUnary> table = {
        {u"SIN"_s, {[](const Quad& x) { return Quad(mp::sin(x)); }, nullptr}},
        {u"COS"_s, {[](const Quad& x) { return Quad(mp::cos(x)); }, nullptr}},
        {u"TAN"_s, {[](const Quad& x) { return Quad(mp::tan(x)); }, nullptr}},
        {u"SQRT"_s, {[](const Quad& x) { return Quad(mp::sqrt(x)); }, [](const Quad& x) { return !(x < 0); }}},
        {u"ABS"_s, {[](const Quad& x) { return Quad(mp::fabs(x)); }, nullptr}},
        {u"LOG"_s, {[](const Quad& x) { return Quad(mp::log10(x)); }, [](const Quad& x) { return x > 0; }}},
        {u"LN"_s, {[](const Quad& x) { return Quad(mp::log(x)); }, [](const Quad& x) { return x > 0; }}},
        {u"EXP"_s, {[](const Quad& x) { return Quad(mp::exp(x)); }, nullptr}},
        {u"ASIN"_s, {[](const Quad& x) { return Quad(mp::asin(x)); }, [](const Quad& x) { return mp::fabs(x) <= 1; }}},
        {u"ACOS"_s, {[](const Quad& x) { return Quad(mp::acos(x)); }, [](const Quad& x) { return mp::fabs(x) <= 1; }}},
        {u"ATAN"_s, {[](const Quad& x) { return Quad(mp::atan(x)); }, nullptr}},
        {u"RAD"_s, {[](const Quad& x) { return Quad(x * QuadMath::Pi() / 180); }, nullptr}},
        {u"DEG"_s, {[](const Quad& x) { return Quad(x * 180 / QuadMath::Pi()); }, nullptr}},
    };
    return table;
}

// Who answers a name: the families are asked in this order, the core library
// last.
enum class Runner : quint8 { Financial, Statistics, GDT, Programmer, Core };

struct KnownFunction
{
    Runner runner;
    FunctionTraits traits;
};

// Leaves unary null for names outside the one-argument table, for example ATAN2 or any family
// name.
FunctionTraits ComputeTraits(const QString& name)
{
    FunctionTraits traits;
    const auto& unary = UnaryFunctions();
    const auto entry = unary.constFind(name);
    if (entry != unary.constEnd())
        traits.unary = &entry.value();
    return traits;
}

// Expects an upper-case name.
bool IsCoreFunction(const QString& name)
{
    return UnaryFunctions().contains(name) || name == QLatin1String("ROUND") || name == QLatin1String("ATAN2")
        || name == QLatin1String("GCD") || name == QLatin1String("LCM");
}

// Every call would otherwise ask each family in turn and look its name up
// twice more for its bound: the answer is learnt on a name's first call and
// kept. Only names that something answers are kept, so the table stays as
// small as the library.
QHash<QString, KnownFunction>& KnownFunctions()
{
    // Per thread, so each thread learns its names separately and needs no locking.
    thread_local QHash<QString, KnownFunction> known;
    return known;
}

void Learn(const QString& name, Runner runner)
{
    // Kept under the name the parser passes, in upper case. The name may lie
    // in a caller's buffer: the table keeps its own copy.
    const QString upper = name.toUpper();
    // Building a QString from the data and size forces the table to hold its own copy. Inserting
    // replaces any earlier entry for the same name.
    KnownFunctions().insert(QString(upper.constData(), upper.size()), {runner, ComputeTraits(upper)});
}

// ok starts true, so the branches that return a value directly (ATAN2) report success. A single
// argument with no unary entry fails; GCD(5) is an example. Three or more arguments always fail.
double RunCoreFunction(const QString& name, const UnaryFunction* unary, const QList<double>& arguments, bool& ok)
{
    ok = true;
    if (arguments.size() == 1) {
        double result = 0.0;
        ok = unary && ApplyUnaryFunction(*unary, arguments.at(0), result);
        return ok ? result : 0.0;
    }

    if (arguments.size() == 2) {
        const double first = arguments.at(0);
        const double second = arguments.at(1);
        if (name == QLatin1String("ROUND"))
            return RoundToPlaces(first, second, ok);
        if (name == QLatin1String("ATAN2")) {
            if (!std::isfinite(first) || !std::isfinite(second)) {
                ok = false;
                return 0.0;
            }
            return std::atan2(first, second);
        }
        if (name == QLatin1String("GCD"))
            return GcdOrLcm(false, first, second, ok);
        if (name == QLatin1String("LCM"))
            return GcdOrLcm(true, first, second, ok);
    }

    ok = false;
    return 0.0;
}

} // namespace

FunctionTraits TraitsOf(const QString& name)
{
    const auto& known = KnownFunctions();
    const auto found = known.constFind(name);
    return found != known.constEnd() ? found->traits : ComputeTraits(name);
}

double MainWindow::RunFunction(QString name, QList<double> arguments, bool& ok)
{
    const auto& known = KnownFunctions();
    const auto found = known.constFind(name);
    bool handled = false;
    double value = 0.0;
    if (found != known.constEnd()) {
        switch (found->runner) {
        case Runner::Financial:
            // The cached runner is trusted here, and handled is ignored.
            return RunFinancialFunction(name, arguments, ok, handled);
        case Runner::Statistics:
            return RunStatisticsFunction(name, arguments, ok, handled);
        case Runner::GDT:
            return RunGDTFunction(name, arguments, ok, handled);
        case Runner::Programmer:
            ProgrammerMath::RunFunction(name, arguments, value, ok, handled);
            return value;
        case Runner::Core:
            return RunCoreFunction(name, found->traits.unary, arguments, ok);
        }
    }

    // The order decides which family owns a name, so a family name hides a core function of the
    // same name.
    value = RunFinancialFunction(name, arguments, ok, handled);
    if (handled) {
        Learn(name, Runner::Financial);
        return value;
    }
    value = RunStatisticsFunction(name, arguments, ok, handled);
    if (handled) {
        Learn(name, Runner::Statistics);
        return value;
    }
    value = RunGDTFunction(name, arguments, ok, handled);
    if (handled) {
        Learn(name, Runner::GDT);
        return value;
    }
    value = 0.0;
    // Unlike the other families, the programmer family reports that it answered through its return
    // value.
    if (ProgrammerMath::RunFunction(name, arguments, value, ok, handled)) {
        Learn(name, Runner::Programmer);
        return value;
    }

    name = name.toUpper();
    // Unknown names are not learnt, so misspelt names never grow the table.
    if (!IsCoreFunction(name)) {
        ok = false;
        return 0.0;
    }
    Learn(name, Runner::Core);
    // Learn has just cached the traits, so TraitsOf finds them without recomputing.
    return RunCoreFunction(name, TraitsOf(name).unary, arguments, ok);
}

// The families are called directly, so nothing is learnt here. ACOSH fails at 0.5 but answers at
// 2.0, which gives true. PV is handled each time but never ok, which gives false.
bool AnswersCallOfOneArgument(const QString& name)
{
    // The families say nothing of their arities but by answering, and a
    // domain (ACOSH from 1, ATANH below 1) may refuse any one value: a call
    // answered at one of these values is a call.
    for (const double value : {0.5, 2.0, -0.5, 1.0, 0.0, 10.0}) {
        const QList<double> argument{value};
        bool ok = false;
        bool handled = false;
        double result = 0.0;
        FinancialFunction<double>(name, argument, ok, handled);
        if (!handled)
            StatisticsFunction<double>(name, argument, ok, handled);
        if (!handled)
            GDTFunction<double>(name, argument, ok, handled);
        if (!handled)
            ProgrammerMath::RunFunction(name, argument, result, ok, handled);
        // IsCoreFunction needs the name in upper case, as the header's contract asks.
        if (!handled && IsCoreFunction(name)) {
            handled = true;
            RunCoreFunction(name, TraitsOf(name).unary, argument, ok);
        }
        if (handled && ok)
            return true;
    }
    return false;
}

// Unlearnt names and programmer functions are taken as their value. Among core calls, ROUND with 2
// arguments is Decimal, ROUND with 1 is Taken, SIN with 1 is Unary and ATAN2 with 2 is Worked.
ShadowRule ShadowRuleOf(const QString& name, qsizetype count)
{
    const auto& known = KnownFunctions();
    const auto found = known.constFind(name);
    if (found == known.constEnd() || found->runner == Runner::Programmer)
        return ShadowRule::Taken;
    if (found->runner == Runner::Core) {
        if (count == 2 && name == QLatin1String("ROUND"))
            return ShadowRule::Decimal;
        if (JumpsInValue(name))
            return ShadowRule::Taken;
        return count == 1 ? ShadowRule::Unary : ShadowRule::Worked;
    }
    return JumpsInValue(name) ? ShadowRule::Taken : ShadowRule::Worked;
}

Quad& FamilyBound()
{
    // Starts at zero in each thread and is written elsewhere through the returned reference.
    thread_local Quad bound = 0;
    return bound;
}

// Resetting to zero after reading means each bound is consumed only once.
Quad TakeFamilyBound()
{
    const Quad bound = FamilyBound();
    FamilyBound() = 0;
    return bound;
}

// Core two-argument calls other than ATAN2 (GCD, LCM, ROUND with places) fail here, as do
// programmer functions. A family that does not recognise the name leaves handled false.
bool WorkShadow(const QString& name, const QList<Quad>& arguments, Quad& result)
{
    const auto& known = KnownFunctions();
    const auto found = known.constFind(name);
    if (found == known.constEnd())
        return false;
    bool ok = true;
    bool handled = false;
    switch (found->runner) {
    case Runner::Financial:
        result = FinancialFunction<Quad>(name, arguments, ok, handled);
        break;
    case Runner::Statistics:
        result = StatisticsFunction<Quad>(name, arguments, ok, handled);
        break;
    case Runner::GDT:
        result = GDTFunction<Quad>(name, arguments, ok, handled);
        break;
    case Runner::Programmer:
        return false;
    case Runner::Core: {
        handled = true;
        if (arguments.size() == 1) {
            const auto& table = QuadUnaryFunctions();
            const auto entry = table.constFind(name);
            const Quad& x = arguments.at(0);
            // Names absent from the binary128 table, such as FLOOR, fail here.
            ok = entry != table.constEnd() && (!entry->accepts || entry->accepts(x));
            if (ok)
                result = entry->apply(x);
        } else if (arguments.size() == 2 && name == QLatin1String("ATAN2")) {
            result = boost::multiprecision::atan2(arguments.at(0), arguments.at(1));
        } else {
            ok = false;
        }
        break;
    }
    }
    // Infinite or NaN shadows also count as failure.
    return handled && ok && boost::multiprecision::isfinite(result);
}

bool IsJumpFunction(const QString& name)
{
    return JumpsInValue(name);
}

bool IsZeroEdgeFunction(const QString& name)
{
    // Compares exact upper-case names.
    return name == QLatin1String("SQRT") || name == QLatin1String("LN") || name == QLatin1String("LOG");
}
