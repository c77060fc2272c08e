// Residuals: every solver evaluates an equation by writing its trial values
// into the text and parsing the result again; nothing compiled is kept, only
// where the unknowns stand in each side and how recent values are written.

#include "solver/Residuals.h"

#include "pad/mainwindow.h"
#include "engine/ShadowMath.h"

#include "engine/NameScan.h"
#include "engine/TextScan.h"
#include "engine/WordOperators.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Where an unknown stands in a side, and which one it is.
struct UnknownPlace
{
    int start;
    int end;
    qsizetype index;
};

struct ScannedSide
{
    QList<QString> names;
    QList<UnknownPlace> places;
    // Learnt from the side with its first values written in, and true of it
    // whatever the values: they stand in brackets and hold no letter but an
    // exponent mark, INF or NAN, so no name or word runs into or out of them.
    bool valuesSeen = false;
    bool holdsAns = true;
    bool wordOpsMayChange = true;
};

// Every whole name that is an unknown, found in one pass, so that a value
// written in is never read again as a name and a name inside a longer one
// (X in A1X) or in a number's exponent is left alone. A solve writes values
// into the same few sides at every point, so each side is scanned once.
ScannedSide& ScanUnknowns(const QString& text, const QString* names, qsizetype count)
{
    // Twice the sides of the longest block, so that a block's sides stay.
    constexpr qsizetype KeptSides = 64;
    static QHash<QString, ScannedSide> scanned;
    const auto known = scanned.find(text);
    if (known != scanned.end() && std::equal(names, names + count, known->names.cbegin(), known->names.cend()))
        return *known;
    if (scanned.size() >= KeptSides)
        scanned.clear();
    ScannedSide side;
    side.names = QList<QString>(names, names + count);
    NameScanner scanner(text);
    while (scanner.Next()) {
        const QStringView name = scanner.name();
        qsizetype index = 0;
        while (index < count && name.compare(names[index], Qt::CaseInsensitive) != 0)
            ++index;
        if (index < count)
            side.places.append({scanner.start(), scanner.end(), index});
    }
    return *scanned.emplace(text, std::move(side));
}

// valueTexts pair by index with the names the places were found for. A value
// goes in parenthesised, so that negative values and exponents stay whole
// inside powers and products: X^2 at -2 reads (-2)^2.
QString SubstituteUnknowns(const QString& text, const QList<UnknownPlace>& places, const QString* valueTexts)
{
    if (places.isEmpty())
        return text;
    qsizetype size = text.size();
    for (const UnknownPlace& place : places)
        size += valueTexts[place.index].size() + 2 - (place.end - place.start);
    QString result;
    result.reserve(size);
    int copiedUntil = 0;
    for (const UnknownPlace& place : places) {
        result += QStringView(text).mid(copiedUntil, place.start - copiedUntil);
        result += QLatin1Char('(');
        result += valueTexts[place.index];
        result += QLatin1Char(')');
        copiedUntil = place.end;
    }
    result += QStringView(text).mid(copiedUntil);
    return result;
}

// The seventeen digits that bring back the very same double. The standard
// library writes them as printf's %.17g does, many times faster than Qt's
// general conversion, which solves of many points felt. Where the two differ
// in the last digit (a tie, rounded away or to even), both read back as the
// same double; zero is written "0" whatever its sign, as Qt writes it.
QString ValueText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    // INF and NAN as Qt writes them, a NaN without its sign.
    if (!std::isfinite(value) || written.ec != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// Text that nothing changed mostly comes back as the very same characters,
// known so without reading them.
bool SameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool FinishSide(MainWindow& window, QString& side, bool holdsAns, bool wordOpsMayChange);

// One side with the values written in, ready to parse. The solvers
// evaluate every equation at the same point, and a single unknown at
// thousands of points: the values are put in words once per point, and no
// list is made for one unknown. What the side showed with its first values
// spares the later ones the look for ANS and the word operators' pass.
bool PrepareSide(MainWindow& window, QString& side, const QString* names, const QString* valueTexts, qsizetype count)
{
    bool holdsAns = true;
    bool wordOpsMayChange = true;
    {
        ScannedSide& scanned = ScanUnknowns(side, names, count);
        side = SubstituteUnknowns(side, scanned.places, valueTexts);
        if (!scanned.valuesSeen) {
            scanned.holdsAns = side.contains(QLatin1String("ANS"), Qt::CaseInsensitive);
            scanned.wordOpsMayChange = !WordOpKeepsWrittenValues(side);
            scanned.valuesSeen = true;
        }
        holdsAns = scanned.holdsAns;
        wordOpsMayChange = scanned.wordOpsMayChange;
    }
    return FinishSide(window, side, holdsAns, wordOpsMayChange);
}

// A side with its values written in, through ANS, the user's functions,
// the stored variables and the word operators, as a typed line goes.
bool FinishSide(MainWindow& window, QString& side, bool holdsAns, bool wordOpsMayChange)
{
    const QString written = side;

    if (holdsAns)
        side = window.ReplaceANS(side);

    QString expanded;
    QString error;
    if (!window.ExpandCustomFunctions(side, expanded, error))
        return false;

    // After the unknowns: an unknown named like a stored variable takes the
    // trial value.
    side = window.ReplaceVariables(expanded);

    if (window.WordOperatorsOn() && (wordOpsMayChange || !SameText(side, written)))
        side = MainWindow::WordOp(side);
    return true;
}

bool PrepareSides(MainWindow& window, QString& lhs, QString& rhs, const QString* names, const QString* valueTexts,
                  qsizetype count)
{
    return PrepareSide(window, lhs, names, valueTexts, count) && PrepareSide(window, rhs, names, valueTexts, count);
}

// One '=' with two sides, and the values written in.
bool PrepareEquation(MainWindow& window, const QString& equation, const QList<QString>& names,
                     const QStringList& valueTexts, QString& lhs, QString& rhs)
{
    return SplitEquationSides(equation, lhs, rhs)
        && PrepareSides(window, lhs, rhs, names.constData(), valueTexts.constData(), names.size());
}

// A point of a nonlinear solve moves one unknown from the last (a Jacobian
// column) or all of them (a step): each unknown keeps the texts of its last
// few values, told apart by their bits, so only the very same double is
// taken to be written the same.
QStringList ValueTexts(const QList<double>& values)
{
    struct WrittenValue
    {
        double value = 0.0;
        QString text;
    };
    constexpr int KeptValues = 3;
    struct Recent
    {
        std::array<WrittenValue, KeptValues> values;
        int next = 0;
    };
    static QList<Recent> recent;
    if (recent.size() < values.size())
        recent.resize(values.size());
    QStringList texts;
    texts.reserve(values.size());
    for (qsizetype j = 0; j < values.size(); ++j) {
        const double value = values.at(j);
        Recent& kept = recent[j];
        const auto same = std::find_if(kept.values.cbegin(), kept.values.cend(), [value](const WrittenValue& written) {
            return !written.text.isNull() && std::memcmp(&written.value, &value, sizeof value) == 0;
        });
        if (same != kept.values.cend()) {
            texts.append(same->text);
            continue;
        }
        WrittenValue& slot = kept.values[size_t(kept.next)];
        kept.next = (kept.next + 1) % KeptValues;
        slot.value = value;
        slot.text = ValueText(value);
        texts.append(slot.text);
    }
    return texts;
}

// While an equation is read at trial values, the digits written for them
// stand for their doubles exactly, not for the decimals they spell.
class TrialValues
{
public:
    TrialValues(QStringList& slot, const QStringList& texts) : held(slot)
    {
        held.clear();
        for (const QString& text : texts)
            held.append(text.startsWith(QLatin1Char('-')) ? text.mid(1) : text);
    }
    ~TrialValues() { held.clear(); }
    TrialValues(const TrialValues&) = delete;
    TrialValues& operator=(const TrialValues&) = delete;

private:
    QStringList& held;
};

double EvaluatePreparedEquation(MainWindow& window, const QString& equation, const QList<QString>& names,
                                const QStringList& valueTexts, bool& ok)
{
    ok = false;
    QString lhs;
    QString rhs;
    if (!PrepareEquation(window, equation, names, valueTexts, lhs, rhs))
        return 0.0;
    return window.EvaluateEquationResidual(lhs, rhs, ok);
}

// The index of the first character before index that is no space, or -1.
qsizetype SkipSpacesBack(const QString& text, qsizetype index)
{
    while (index >= 0 && TextScan::IsAsciiSpace(text.at(index)))
        --index;
    return index;
}

qsizetype SkipSpaces(const QString& text, qsizetype index)
{
    while (index < text.size() && TextScan::IsAsciiSpace(text.at(index)))
        ++index;
    return index;
}

// A whole term of a sum ends here: its end, an operator of lower rank, a
// closing bracket, a separator or the equals sign.
bool EndsTerm(const QString& text, qsizetype index)
{
    index = SkipSpaces(text, index);
    return index >= text.size() || QStringLiteral("+-),=").contains(text.at(index));
}

} // namespace

bool OnlyInWrittenZeroProducts(const QString& equation, const QString& name)
{
    bool found = false;
    NameScanner scanner(equation);
    while (scanner.Next()) {
        if (scanner.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        // "0 * name": the 0 a whole number that starts its term.
        const qsizetype times = SkipSpacesBack(equation, scanner.start() - 1);
        if (times < 0 || equation.at(times) != QLatin1Char('*'))
            return false;
        const qsizetype zero = SkipSpacesBack(equation, times - 1);
        if (zero < 0 || equation.at(zero) != QLatin1Char('0'))
            return false;
        const qsizetype before = SkipSpacesBack(equation, zero - 1);
        // 10*x, 1.0*x and 2^0*x are no written zero.
        const bool startsTerm = before < 0 || QStringLiteral("+-(,=").contains(equation.at(before));
        if (!startsTerm || !EndsTerm(equation, scanner.end()))
            return false;
    }
    return found;
}

bool EquationEverEvaluates(MainWindow& window, const QString& equation, const QList<QString>& names)
{
    // Tries enough to meet most domains (x > 100, |x| < 1, whole numbers).
    constexpr int Tries = 48;
    QString lhs;
    QString rhs;
    if (!SplitEquationSides(equation, lhs, rhs))
        return false;
    // Each place of an unknown by itself, so that x - x is not 0 everywhere.
    const auto placesOf = [&](const QString& side) {
        QList<UnknownPlace> places = ScanUnknowns(side, names.constData(), names.size()).places;
        for (qsizetype p = 0; p < places.size(); ++p)
            places[p].index = p;
        return places;
    };
    const QList<UnknownPlace> leftPlaces = placesOf(lhs);
    const QList<UnknownPlace> rightPlaces = placesOf(rhs);
    std::mt19937 random(68);
    const auto trialTexts = [&random](int trial, qsizetype count) {
        QStringList texts;
        for (qsizetype p = 0; p < count; ++p) {
            const double unit = double(random() % 1000000u + 1) / 1000001.0;
            double value = unit;
            switch (trial % 4) {
            case 1:
                value = double(1 + random() % 9u);
                break;
            case 2:
                value = 20.0 * unit - 10.0;
                break;
            case 3:
                value = (random() % 2u ? -1.0 : 1.0) * std::pow(10.0, double(int(random() % 13u) - 6)) * (1.0 + unit);
                break;
            default:
                break;
            }
            texts.append(ValueText(value));
        }
        return texts;
    };
    for (int trial = 0; trial < Tries; ++trial) {
        const QStringList leftTexts = trialTexts(trial, leftPlaces.size());
        const QStringList rightTexts = trialTexts(trial, rightPlaces.size());
        QString left = SubstituteUnknowns(lhs, leftPlaces, leftTexts.constData());
        QString right = SubstituteUnknowns(rhs, rightPlaces, rightTexts.constData());
        bool ok = false;
        if (FinishSide(window, left, true, true) && FinishSide(window, right, true, true)) {
            const double residual = window.EvaluateEquationResidual(left, right, ok);
            if (ok && std::isfinite(residual))
                return true;
        }
    }
    return false;
}

bool SplitEquationSides(const QString& equation, QString& lhs, QString& rhs)
{
    const qsizetype equals = equation.indexOf(QLatin1Char('='));
    if (equals < 0 || equation.indexOf(QLatin1Char('='), equals + 1) >= 0)
        return false;
    lhs = equation.left(equals).trimmed();
    rhs = equation.mid(equals + 1).trimmed();
    return !lhs.isEmpty() && !rhs.isEmpty();
}

bool MainWindow::PrepareEquationExpressions(QString& lhs, QString& rhs, const QList<QString>& names,
                                            const QList<double>& values)
{
    if (names.size() != values.size())
        return false;
    const QStringList valueTexts = ValueTexts(values);
    return PrepareSides(*this, lhs, rhs, names.constData(), valueTexts.constData(), names.size());
}

double MainWindow::EvaluateSystemEquation(const QString& equation, const QList<QString>& names,
                                          const QList<double>& values, bool& ok)
{
    ok = false;
    if (names.size() != values.size())
        return 0.0;
    const QStringList valueTexts = ValueTexts(values);
    const TrialValues trial(trialValueDigits, valueTexts);
    return EvaluatePreparedEquation(*this, equation, names, valueTexts, ok);
}

bool MainWindow::MeasureSystemEquation(const QString& equation, const QList<QString>& names,
                                       const QList<double>& values, Measured& residual)
{
    QString lhs;
    QString rhs;
    if (names.size() != values.size())
        return false;
    const QStringList valueTexts = ValueTexts(values);
    if (!PrepareEquation(*this, equation, names, valueTexts, lhs, rhs))
        return false;
    const TrialValues trial(trialValueDigits, valueTexts);
    // The sides apart: at a root their shadows cancel, and binary128's
    // rounding scales with what each side's terms were, not with the
    // difference's magnitude, which then is 0.
    bool ok = false;
    const Measured left = MeasureOf(Eval(lhs, ok));
    bool rightOk = false;
    const Measured right = ok ? MeasureOf(Eval(rhs, rightOk)) : Measured();
    if (!ok || !rightOk || !std::isfinite(left.value) || !std::isfinite(right.value)
        || !std::isfinite(left.value - right.value))
        return false;
    residual.value = left.value - right.value;
    Shadow negated = right.shadow;
    negated.value = -negated.value;
    residual.shadow = ShadowMath::Sum(left.shadow, negated);
    residual.shadow.magnitude = left.shadow.magnitude + right.shadow.magnitude;
    return true;
}

double MainWindow::EvaluateSystemEquationSides(const QString& equation, const QList<QString>& names,
                                               const QList<double>& values, double& left, double& right, bool& ok)
{
    ok = false;
    left = 0.0;
    right = 0.0;
    QString lhs;
    QString rhs;
    const QStringList valueTexts = ValueTexts(values);
    if (names.size() != values.size() || !PrepareEquation(*this, equation, names, valueTexts, lhs, rhs))
        return 0.0;
    const TrialValues trial(trialValueDigits, valueTexts);
    bool sideOk = false;
    left = Eval(lhs, sideOk);
    if (!sideOk || !std::isfinite(left))
        return 0.0;
    right = Eval(rhs, sideOk);
    if (!sideOk || !std::isfinite(right))
        return 0.0;
    ok = true;
    return left - right;
}

double MainWindow::EvaluateEquationAt(const QString& lhs, const QString& rhs, const QString& name, double value,
                                      bool& ok)
{
    QString left = lhs;
    QString right = rhs;
    const QString valueText = ValueText(value);
    if (!PrepareSides(*this, left, right, &name, &valueText, 1)) {
        ok = false;
        return 0.0;
    }
    const TrialValues trial(trialValueDigits, {valueText});
    return EvaluateEquationResidual(left, right, ok);
}

bool MainWindow::EvaluateNonlinearSystem(const QList<QString>& equations, const QList<QString>& names,
                                         const QList<double>& values, QList<double>& residuals, double& sumSquares)
{
    residuals.clear();
    sumSquares = 0.0;
    if (equations.isEmpty())
        return true;
    if (names.size() != values.size())
        return false;
    const QStringList valueTexts = ValueTexts(values);
    const TrialValues trial(trialValueDigits, valueTexts);
    for (const QString& equation : equations) {
        bool ok = false;
        const double residual = EvaluatePreparedEquation(*this, equation, names, valueTexts, ok);
        if (!ok || !std::isfinite(residual))
            return false;
        residuals.append(residual);
        sumSquares += residual * residual;
        if (!std::isfinite(sumSquares))
            return false;
    }
    return true;
}
