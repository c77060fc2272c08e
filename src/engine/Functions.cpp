#include "pad/mainwindow.h"

#include "engine/Functions.h"
#include "engine/ProgrammerMath.h"
#include "engine/TextScan.h"

#include <QHash>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// The core mathematical functions, applied when no function family claims the
// name.

namespace {

using TextScan::Pi;

bool NotNegative(double x)
{
    return !(x < 0);
}
bool Positive(double x)
{
    return x > 0;
}
bool UnitRange(double x)
{
    return x >= -1 && x <= 1;
}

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
    return UnaryFunctions().contains(name.toString().toUpper());
}

bool ApplyUnaryFunction(const UnaryFunction& function, double x, double& result)
{
    if (!std::isfinite(x) || (function.accepts && !function.accepts(x)))
        return false;
    result = function.apply(x);
    return !(function.overflowFails && !std::isfinite(result));
}

namespace {

FunctionKind KindOf(const QString& name)
{
    using K = FunctionKind;
    static const QHash<QString, FunctionKind> kinds{
        {u"ROUND"_s, K::Decided},  {u"FLOOR"_s, K::Decided},  {u"CEIL"_s, K::Decided},     {u"SIGN"_s, K::Decided},
        {u"GCD"_s, K::Decided},    {u"LCM"_s, K::Decided},    {u"RANDOM"_s, K::Decided},   {u"RANDINT"_s, K::Decided},
        {u"COUNT"_s, K::Decided},  {u"MODE"_s, K::Decided},   {u"BITAND"_s, K::Decided},   {u"BITOR"_s, K::Decided},
        {u"BITXOR"_s, K::Decided}, {u"BITNOT"_s, K::Decided}, {u"LSHIFT"_s, K::Decided},   {u"RSHIFT"_s, K::Decided},
        {u"SHL"_s, K::Decided},    {u"SHR"_s, K::Decided},    {u"AND"_s, K::Decided},      {u"OR"_s, K::Decided},
        {u"XOR"_s, K::Decided},    {u"NOT"_s, K::Decided},    {u"BIN"_s, K::Decided},      {u"OCT"_s, K::Decided},
        {u"HEX"_s, K::Decided},    {u"DEC"_s, K::Decided},    {u"SIN"_s, K::Library},      {u"COS"_s, K::Library},
        {u"TAN"_s, K::Library},    {u"SQRT"_s, K::Library},   {u"ABS"_s, K::Library},      {u"LOG"_s, K::Library},
        {u"LN"_s, K::Library},     {u"EXP"_s, K::Library},    {u"ASIN"_s, K::Library},     {u"ACOS"_s, K::Library},
        {u"ATAN"_s, K::Library},   {u"RAD"_s, K::Library},    {u"ATAN2"_s, K::Library},    {u"DEG"_s, K::Library},
        {u"MIN"_s, K::Selecting},  {u"MAX"_s, K::Selecting},  {u"MEDIAN"_s, K::Selecting}, {u"SUM"_s, K::Summing},
        {u"AVG"_s, K::Summing}};
    return kinds.value(name, FunctionKind::Family);
}

// Who answers a name: the families are asked in this order, the core library
// last.
enum class Runner : quint8 { Financial, Statistics, GDT, Programmer, Core };

struct KnownFunction
{
    Runner runner;
    FunctionTraits traits;
};

FunctionTraits ComputeTraits(const QString& name)
{
    FunctionTraits traits;
    traits.kind = KindOf(name);
    const auto& unary = UnaryFunctions();
    const auto entry = unary.constFind(name);
    if (entry != unary.constEnd())
        traits.unary = &entry.value();
    return traits;
}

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
    thread_local QHash<QString, KnownFunction> known;
    return known;
}

void Learn(const QString& name, Runner runner)
{
    // Kept under the name the parser passes, in upper case. The name may lie
    // in a caller's buffer: the table keeps its own copy.
    const QString upper = name.toUpper();
    KnownFunctions().insert(QString(upper.constData(), upper.size()), {runner, ComputeTraits(upper)});
}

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
    if (ProgrammerMath::RunFunction(name, arguments, value, ok, handled)) {
        Learn(name, Runner::Programmer);
        return value;
    }

    name = name.toUpper();
    if (!IsCoreFunction(name)) {
        ok = false;
        return 0.0;
    }
    Learn(name, Runner::Core);
    return RunCoreFunction(name, TraitsOf(name).unary, arguments, ok);
}
