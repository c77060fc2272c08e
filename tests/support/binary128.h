#pragma once

#include "support/numbers.h"

#include "engine/Quad.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

// Helpers for tests of the engine's binary128 side.
namespace TestSupport {

inline QList<Quad> ToBinary128(const QList<double>& values)
{
    QList<Quad> wide;
    wide.reserve(values.size());
    for (const double value : values)
        wide.append(Quad(value));
    return wide;
}

// Each text rounded once to binary128, as the parser reads a typed number;
// a text that is no number fails the test that wrote it, as NaN.
inline QList<Quad> ReadBinary128(const QStringList& texts)
{
    QList<Quad> values;
    values.reserve(texts.size());
    for (const QString& text : texts) {
        Quad value = 0;
        values.append(QuadMath::Read(text, value) ? value : Quad(std::numeric_limits<double>::quiet_NaN()));
    }
    return values;
}

// |actual - expected| relative to |expected|, or absolute for an expected 0.
inline double RelativeError(const Quad& actual, const Quad& expected)
{
    const Quad difference = abs(actual - expected);
    return double(expected == 0 ? difference : difference / abs(expected));
}

// Enough digits to tell two binary128 values apart, for failure messages.
inline QString Digits(const Quad& value)
{
    return QString::fromStdString(value.str(36));
}

using Binary128Family = Quad (*)(const QString& name, const QList<Quad>& arguments, bool& ok, bool& handled);

// Empty when a family's binary128 side answers NAME(arguments) as IsClose
// would accept from its double side; else what it did.
inline QString ShadowMismatch(Binary128Family family, const QString& name, const QList<double>& arguments,
                              double expected, double relativeTolerance)
{
    bool ok = false;
    bool handled = false;
    const Quad value = family(name.toUpper(), ToBinary128(arguments), ok, handled);
    if (handled && ok && IsClose(double(value), expected, relativeTolerance))
        return {};
    return QStringLiteral("%1 in binary128: %2 (handled %3, ok %4), expected %5")
        .arg(name)
        .arg(Digits(value))
        .arg(handled)
        .arg(ok)
        .arg(expected, 0, 'g', 17);
}

} // namespace TestSupport
