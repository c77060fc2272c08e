#include "engine/Quad.h"

#include <QVarLengthArray>

#include <cstdlib>
#include <locale.h>

extern "C" {
#include <quadmath.h>
}

namespace {

// strtoflt128 takes its decimal point from the C library's locale, which the
// application sets from the desktop's; a typed number's point is always '.'.
locale_t NumericCLocale()
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

namespace QuadMath {

const Quad& Pi()
{
    static const Quad pi("3.14159265358979323846264338327950288419716939937510");
    return pi;
}

const Quad& Euler()
{
    static const Quad e("2.71828182845904523536028747135266249775724709369996");
    return e;
}

bool Read(QStringView text, Quad& value)
{
    QVarLengthArray<char, 64> latin;
    latin.reserve(text.size() + 1);
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
        latin.append(char(c.unicode()));
    }
    latin.append('\0');
    char* end = nullptr;
    const locale_t previous = uselocale(NumericCLocale());
    const __float128 read = strtoflt128(latin.constData(), &end);
    uselocale(previous);
    if (end != latin.constData() + text.size())
        return false;
    value = Quad(read);
    return true;
}

double RoundedToFifteenDigits(const Quad& x)
{
    char digits[64];
    quadmath_snprintf(digits, sizeof digits, "%.14Qe", Raw(x));
    return std::strtod(digits, nullptr);
}

} // namespace QuadMath
