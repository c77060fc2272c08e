// Whether Ignore Text may answer a failed line with its text stripped.
// Stripping exists for notes and labels ("total 5 + 3 apples", "Rent: 1200",
// "Savings (monthly) 200 * 12"); whatever carries meaning makes the line fail
// instead, for stripped it would answer a different calculation from the one
// typed: cos 0 is not 0, 2·3 is not 23, 5 squared is not 5, 1 ton to kg is
// not 1, 10 km - 500 m is not -490, and √9 + 1 is not 10.

#include "engine/StrippedText.h"

#include "engine/LabelCharacters.h"
#include "engine/NameScan.h"
#include "engine/ProgrammerMath.h"
#include "engine/TextScan.h"
#include "engine/WordOperators.h"
#include "pad/mainwindow.h"
#include "units/UnitConversions.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace {

using TextScan::CodePointAt;
using TextScan::CodePointBefore;
using TextScan::IsDecimalDigit;
using TextScan::IsWordCharacter;

enum class TokenKind { Number, Word, Open, Close, Infix, Postfix };

// Multiplication signs and the minus sign that the parser does not read;
// stripping drops them, but an operand must follow them all the same.
bool IsForeignInfixOperator(char32_t c)
{
    return c == 0x00D7 || c == 0x00B7 || c == 0x22C5 || c == 0x2212 || c == 0x2217;
}

bool ClassifyOperator(char32_t c, TokenKind& kind)
{
    switch (c) {
    case '(':
        kind = TokenKind::Open;
        return true;
    case ')':
        kind = TokenKind::Close;
        return true;
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case 0x00F7:
        kind = TokenKind::Infix;
        return true;
    case '!':
    case '%':
        kind = TokenKind::Postfix;
        return true;
    default:
        kind = TokenKind::Infix;
        return IsForeignInfixOperator(c);
    }
}

bool IsAsciiDigitAt(const QString& text, int index)
{
    return index < text.size() && TextScan::IsAsciiDigit(text.at(index));
}

// Reads the number that starts at position: a base literal, or digits with
// their thousands separators ("12,345,678.5"), a fraction and an exponent.
// Its digits, separators left out, go to digits; position moves past it.
void ReadNumber(const QString& text, int& position, QString& digits)
{
    const int start = position;
    double literal = 0.0;
    bool prefixSeen = false;
    if (ProgrammerMath::TryParseBaseLiteral(text, position, literal, prefixSeen)) {
        digits = text.mid(start, position - start);
        return;
    }

    const int length = text.size();
    digits.resize(0); // keeps its room: a long line reads many numbers
    int width = 1;
    while (position < length && IsDecimalDigit(CodePointAt(text, position, width))) {
        digits += QStringView(text).mid(position, width);
        position += width;
    }
    // A comma counts as a thousands separator only between groups of three,
    // after a first group of one to three digits; any other comma joins
    // two numbers once it is stripped (1,5 is no 15).
    if (!digits.isEmpty() && digits.size() <= 3) {
        while (position < length && text.at(position) == QLatin1Char(',') && IsAsciiDigitAt(text, position + 1)
               && IsAsciiDigitAt(text, position + 2) && IsAsciiDigitAt(text, position + 3)
               && !(position + 4 < length && IsDecimalDigit(text.at(position + 4)))) {
            digits += QStringView(text).mid(position + 1, 3);
            position += 4;
        }
    }
    while (position < length) {
        const char32_t c = CodePointAt(text, position, width);
        if (c != '.' && !IsDecimalDigit(c))
            break;
        digits += QStringView(text).mid(position, width);
        position += width;
    }
    const int exponent = NumberExponentLength(text, position);
    digits += QStringView(text).mid(position, exponent);
    position += exponent;
}

bool StartsNumber(const QString& text, int index, char32_t c)
{
    if (IsDecimalDigit(c))
        return true;
    if (c != '.' || index + 1 >= text.size())
        return false;
    return IsDecimalDigit(CodePointAt(text, index + 1));
}

bool IsBlank(char32_t c)
{
    return QChar::isSpace(c);
}

// The numbers of a text, in order, each ended by a blank: one string
// rather than a list, for a long line holds many.
void AppendNumber(QString& numbers, const QString& digits)
{
    numbers += digits;
    numbers += QLatin1Char(' ');
}

// Used on the stripped text, which holds only numbers, operators and blanks.
QString NumbersOf(const QString& text)
{
    QString numbers;
    QString digits;
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        if (StartsNumber(text, i, c)) {
            ReadNumber(text, i, digits);
            AppendNumber(numbers, digits);
        } else {
            i += width;
        }
    }
    return numbers;
}

// ---- Signs ---------------------------------------------------------------------

bool IsKeptMathCharacter(char32_t c)
{
    if (IsKeptSign(c))
        return true;
    if (c < 128)
        return TextScan::IsAsciiDigit(QChar(c)) || TextScan::IsAsciiSpace(QChar(c));
    return IsDecimalDigit(c) || c == 0x0085 || c == 0x00A0 || QChar::isSpace(c);
}

// ---- Brackets ------------------------------------------------------------------

// Where each "(" closes (the text's end when it does not), and which brackets
// hold a calculation: an operator between two numbers (12 + 8), at any depth.
struct Brackets
{
    QHash<int, int> closeOf;
    QSet<int> calculations;
};

// One scan: the numbers and operators are followed as one sequence, brackets
// aside, and an operator between two numbers marks the innermost bracket
// open before the first of them; a bracket that holds a marked one is
// marked as it closes.
Brackets ReadBrackets(const QString& text)
{
    Brackets brackets;
    if (!text.contains(QLatin1Char('(')))
        return brackets;
    QString digits;
    struct Open
    {
        int position;
        bool holdsCalculation;
    };
    std::vector<Open> open;
    int numberStart = -1; // the last number, while only signs follow it
    bool operatorAfter = false;
    const auto close = [&](int at) {
        const Open inner = open.back();
        open.pop_back();
        brackets.closeOf.insert(inner.position, at);
        if (inner.holdsCalculation) {
            brackets.calculations.insert(inner.position);
            if (!open.empty())
                open.back().holdsCalculation = true;
        }
    };

    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        TokenKind kind = TokenKind::Word;
        if (StartsNumber(text, i, c)) {
            if (numberStart >= 0 && operatorAfter) {
                const auto before = std::lower_bound(open.begin(), open.end(), numberStart,
                                                     [](const Open& o, int at) { return o.position < at; });
                if (before != open.begin())
                    std::prev(before)->holdsCalculation = true;
            }
            numberStart = i;
            operatorAfter = false;
            ReadNumber(text, i, digits);
            continue;
        }
        if (c == '(') {
            open.push_back({i, false});
        } else if (c == ')') {
            if (!open.empty())
                close(i);
        } else if (TextScan::IsWordCharacter(c)) {
            numberStart = -1;
        } else if (ClassifyOperator(c, kind) && kind == TokenKind::Infix) {
            operatorAfter = numberStart >= 0;
        }
        i += width;
    }
    while (!open.empty())
        close(length);
    return brackets;
}

// ---- Notes in parentheses ----------------------------------------------------

// Only a call is a call: without its parentheses, the name of a function of
// several arguments is a word like any other (Max 3 tickets, tax 0.08 * 250).
// A core function of one argument is written before a bare number (cos 0,
// sqrt 9), so it stays the function unless an operator follows it.
bool FunctionNameIsWord(NameRole role, const QString& text, int next)
{
    if (role == NameRole::CoreFunction) {
        TokenKind kind = TokenKind::Word;
        return next < text.size() && ClassifyOperator(CodePointAt(text, next), kind) && kind == TokenKind::Infix;
    }
    return role == NameRole::FunctionOfSeveral;
}

bool IsFunction(NameRole role)
{
    return role == NameRole::CoreFunction || role == NameRole::FunctionOfSeveral || role == NameRole::Function
        || role == NameRole::UserFunction;
}

// The start of the run of word characters that ends at end.
int WordStartBefore(const QString& text, int end)
{
    while (end > 0) {
        const char32_t c = CodePointBefore(text, end);
        if (!TextScan::IsWordCharacter(c))
            break;
        end -= QChar::requiresSurrogates(c) ? 2 : 1;
    }
    return end;
}

int SkipBlanksBack(const QString& text, int end)
{
    while (end > 0 && IsBlank(CodePointBefore(text, end)))
        --end;
    return end;
}

// A core function's argument: after blanks, a number, a sign or a bracket
// (sqrt 16, abs -5, sqrt), the note's own closing bracket among them. A word
// after its name makes the name a word too (round trip, floor model).
bool ArgumentFollows(const QString& text, int next)
{
    int width = 1;
    while (next < text.size() && IsBlank(CodePointAt(text, next, width)))
        next += width;
    if (next >= text.size())
        return true;
    const char32_t c = CodePointAt(text, next);
    TokenKind kind = TokenKind::Word;
    const QChar::Category category = QChar::category(c);
    return StartsNumber(text, next, c) || ClassifyOperator(c, kind) || category == QChar::Punctuation_Open
        || category == QChar::Punctuation_Close;
}

// What a note holds: a word of three letters or more, and nothing the parser
// reads as a value or a call (PI, a user's function, sqrt before its
// argument). Any other word may stand in it, the names of built-in functions
// written without their brackets among them (per month, not yet, round
// trip), and so may numbers and operator words (6 months, plus fees).
bool HoldsNoteText(const QString& text, int open, int close, const NameRoles& roles)
{
    bool longWord = false;
    int width = 1;
    for (int i = open + 1; i < close;) {
        if (!TextScan::IsWordCharacter(CodePointAt(text, i, width))) {
            i += width;
            continue;
        }
        const int start = i;
        int letters = 0;
        while (i < close) {
            const char32_t c = CodePointAt(text, i, width);
            if (!TextScan::IsWordCharacter(c))
                break;
            letters += QChar::isLetter(c) ? 1 : 0;
            i += width;
        }
        if (letters == 0)
            continue;
        longWord = longWord || letters >= 3;
        const NameRole role = roles(text.mid(start, i - start));
        if (role == NameRole::CoreFunction ? ArgumentFollows(text, i)
                                           : role == NameRole::Value || role == NameRole::UserFunction)
            return false;
    }
    return longWord;
}

// A note after a label, with a blank between (Savings (monthly) 200 * 12):
// after a function's name the parentheses hold its arguments.
bool IsNoteAfterName(const QString& text, int open, const NameRoles& roles)
{
    const int end = SkipBlanksBack(text, open);
    if (end == open || end == 0)
        return false;
    const int start = WordStartBefore(text, end);
    if (start == end || IsDecimalDigit(CodePointAt(text, start)))
        return false;
    return !IsFunction(roles(text.mid(start, end - start)));
}

// A note that ends the line after a number (5 + 3 (approx)).
bool IsNoteEndingLine(const QString& text, int open, int close, int lastNonBlank)
{
    if (close != lastNonBlank)
        return false;
    const int before = SkipBlanksBack(text, open);
    return before > 0 && IsDecimalDigit(CodePointBefore(text, before));
}

// The text with its notes made blanks, brackets and all: a note is no
// calculation, whatever numbers or operator words it holds.
QString WithoutNotes(const QString& text, const NameRoles& roles)
{
    if (!text.contains(QLatin1Char('(')))
        return text;
    const Brackets brackets = ReadBrackets(text);
    int lastNonBlank = text.size() - 1;
    while (lastNonBlank >= 0 && IsBlank(text.at(lastNonBlank).unicode()))
        --lastNonBlank;
    QString kept = text;
    for (auto it = brackets.closeOf.cbegin(); it != brackets.closeOf.cend(); ++it) {
        const int open = it.key();
        const int close = it.value();
        if (close >= text.size() || brackets.calculations.contains(open))
            continue;
        const int inner = text.indexOf(QLatin1Char('('), open + 1);
        if ((inner >= 0 && inner < close) || !HoldsNoteText(text, open, close, roles))
            continue;
        if (IsNoteAfterName(text, open, roles) || IsNoteEndingLine(text, open, close, lastNonBlank))
            kept.replace(open, close - open + 1, QString(close - open + 1, QLatin1Char(' ')));
    }
    return kept;
}

// ---- Headings ------------------------------------------------------------------

// A line written in words read with its heading as typed: the words before
// its first number or number word are labels (Cost of gas 45.20, Tax 8% of
// 250), but for an operator word that ends the heading, which keeps its
// meaning (x plus 5, third of 90). The rest is the line as it was evaluated.
// writtenInWords then says whether the word operators rewrote that rest.
// A heading that does not read back as the evaluated one (a variable or ANS
// in it) is left as it was.
void ReadHeadingAsTyped(const QString& typed, QString& text, bool& writtenInWords)
{
    const int typedEnd = HeadingEnd(typed);
    int evaluatedEnd = 0;
    while (evaluatedEnd < text.size() && !IsDecimalDigit(text.at(evaluatedEnd)))
        ++evaluatedEnd;
    const QString heading = typed.left(typedEnd);
    if (MainWindow::WordOp(heading).simplified() != QStringView(text).left(evaluatedEnd).toString().simplified())
        return;
    const int operatorStart = TrailingOperatorStart(heading);
    const QString labels =
        operatorStart < 0 ? heading : heading.left(operatorStart) + MainWindow::WordOp(heading.mid(operatorStart));
    const QString rest = typed.mid(typedEnd);
    writtenInWords = MainWindow::WordOp(rest) != rest;
    text = labels + text.mid(evaluatedEnd);
}

// ---- Words -------------------------------------------------------------------

// Whether the word lies in a unit of several words written after a number
// (200 square feet): there it names the unit, not an operation. Asked of
// words from left to right.
class UnitsOfSeveralWords
{
public:
    explicit UnitsOfSeveralWords(const QString& scanned) : text(scanned) {}

    bool Contain(int start, int end)
    {
        if (!found) {
            units = FindMultiWordUnitAliases(text);
            found = true;
        }
        while (next < units.size() && units.at(next).start + units.at(next).length < end)
            ++next;
        if (next == units.size() || units.at(next).start > start)
            return false;
        const int before = SkipBlanksBack(text, units.at(next).start);
        return before > 0 && IsDecimalDigit(CodePointBefore(text, before));
    }

private:
    const QString& text;
    QList<UnitMatch> units;
    bool found = false;
    qsizetype next = 0;
};

bool IsConstant(const QString& word)
{
    return word.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("EULER"), Qt::CaseInsensitive) == 0;
}

// Common names of functions that the catalogue lacks: before a bracket they
// are still calls (sinh (1 + 1)), never labels.
bool IsFunctionNameElsewhere(const QString& word)
{
    static const QSet<QString> names = {
        QStringLiteral("SINH"),   QStringLiteral("COSH"),   QStringLiteral("TANH"),   QStringLiteral("ASINH"),
        QStringLiteral("ACOSH"),  QStringLiteral("ATANH"),  QStringLiteral("ARCSIN"), QStringLiteral("ARCCOS"),
        QStringLiteral("ARCTAN"), QStringLiteral("ARSINH"), QStringLiteral("ARCOSH"), QStringLiteral("ARTANH"),
        QStringLiteral("SEC"),    QStringLiteral("CSC"),    QStringLiteral("COT"),    QStringLiteral("COSEC"),
        QStringLiteral("CBRT"),   QStringLiteral("SQR"),    QStringLiteral("POW"),    QStringLiteral("POWER"),
        QStringLiteral("HYPOT"),  QStringLiteral("TRUNC"),  QStringLiteral("SGN"),    QStringLiteral("EXPM"),
        QStringLiteral("LOGN"),   QStringLiteral("FACT"),   QStringLiteral("NCR"),    QStringLiteral("NPR"),
        QStringLiteral("CHOOSE"), QStringLiteral("ROOT"),   QStringLiteral("MOD"),    QStringLiteral("INT"),
    };
    return names.contains(word.toUpper());
}

// A word of three letters or more that names nothing, with a blank before a
// bracket that holds a calculation, labels it (Total (12 + 8) * 3).
bool LabelsCalculation(const QString& word, NameRole role)
{
    int letters = 0;
    for (const QChar c : word)
        letters += c.isLetter() ? 1 : 0;
    return letters >= 3 && role == NameRole::Word && !IsFunctionNameElsewhere(word);
}

// Whether the word that starts at next qualifies the word before it
// (average score): a word that no word operator rewrites.
bool QualifiesNextWord(const QString& text, int next)
{
    int end = next;
    int width = 1;
    while (end < text.size() && TextScan::IsWordCharacter(CodePointAt(text, end, width)))
        end += width;
    if (end == next || IsDecimalDigit(CodePointAt(text, next)))
        return false;
    const QString word = text.mid(next, end - next);
    return MainWindow::WordOp(word) == word && !IsOperationWord(word);
}

// ---- Units -------------------------------------------------------------------

// The units a value is in: those its unit's alias names, one for most.
using ValueUnits = QList<const UnitDefinition*>;

bool ShareUnit(const ValueUnits& a, const ValueUnits& b)
{
    return std::any_of(a.cbegin(), a.cend(), [&b](const UnitDefinition* unit) { return b.contains(unit); });
}

bool ShareCategory(const ValueUnits& a, const ValueUnits& b)
{
    for (const UnitDefinition* first : a) {
        for (const UnitDefinition* second : b) {
            if (first->category == second->category)
                return true;
        }
    }
    return false;
}

// The conversions sorted by where their source unit starts.
const UnitPair* ConversionFrom(const QList<UnitPair>& conversions, int position)
{
    const auto found = std::lower_bound(conversions.cbegin(), conversions.cend(), position,
                                        [](const UnitPair& pair, int at) { return pair.source.start < at; });
    return found != conversions.cend() && found->source.start == position ? &*found : nullptr;
}

// Units are meaning where they disagree: values in different units of one
// kind (10 km - 500 m, 1 km / 1 mi), or a sum or difference of values in
// different units (1 h + 30 min, H being the henry). Stripped, the line would
// work on the bare numbers. A unit written after a number is that number's,
// and a conversion's target is the unit of the value it converts. Products
// and quotients across kinds (60 miles / 1.5 hours) keep their units as
// labels, as does one unit alone and a unit word after no number (hours 7.5).
bool UnitsDisagree(const QString& text)
{
    QList<UnitPair> conversions = FindConversions(text);
    std::sort(conversions.begin(), conversions.end(),
              [](const UnitPair& a, const UnitPair& b) { return a.source.start < b.source.start; });
    // Each set of units once: a line of many values in few units is read in
    // one scan, not one per value.
    QList<ValueUnits> values;
    ValueUnits lastValue;
    bool anyValue = false;
    int depth = 0;
    int lowest = 0;     // the lowest depth since the last value with a unit
    bool added = false; // a + or - at that depth since then
    TokenKind last = TokenKind::Open;
    const auto disagrees = [&](const ValueUnits& units) {
        for (const ValueUnits& earlier : std::as_const(values)) {
            if (!ShareUnit(earlier, units) && ShareCategory(earlier, units))
                return true;
        }
        if (anyValue && added && !ShareUnit(lastValue, units))
            return true;
        if (!values.contains(units))
            values.append(units);
        lastValue = units;
        anyValue = true;
        lowest = depth;
        added = false;
        return false;
    };

    QString digits;
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        if (const UnitPair* conversion = ConversionFrom(conversions, i)) {
            if (disagrees({conversion->target.unit}))
                return true;
            i = conversion->target.start + conversion->target.length;
            last = TokenKind::Number;
        } else if (IsBlank(c)) {
            i += width;
        } else if (StartsNumber(text, i, c)) {
            ReadNumber(text, i, digits);
            last = TokenKind::Number;
            const QList<UnitMatch> written = FindUnitsWrittenAt(text, i);
            if (written.isEmpty() || ConversionFrom(conversions, written.first().start))
                continue;
            const QString alias = text.mid(written.first().start, written.first().length);
            // % is the parser's own; the ^2 of mm^2 would stay when stripped.
            if (!KeepMathCharacters(alias.left(1)).isEmpty())
                continue;
            if (!KeepMathCharacters(alias).isEmpty())
                return true;
            ValueUnits units;
            for (const UnitMatch& match : written)
                units.append(match.unit);
            if (disagrees(units))
                return true;
            i = written.first().start + written.first().length;
        } else if (TextScan::IsWordCharacter(c)) {
            while (i < length && TextScan::IsWordCharacter(CodePointAt(text, i, width)))
                i += width;
            last = TokenKind::Word;
        } else {
            TokenKind kind = TokenKind::Word;
            if (ClassifyOperator(c, kind)) {
                if (kind == TokenKind::Open) {
                    ++depth;
                } else if (kind == TokenKind::Close) {
                    --depth;
                    if (depth < lowest) {
                        lowest = depth;
                        added = false;
                    }
                } else if ((c == '+' || c == '-' || c == 0x2212) && depth == lowest && last != TokenKind::Open
                           && last != TokenKind::Infix) {
                    added = true;
                }
                last = kind;
            }
            i += width;
        }
    }
    return false;
}

int SkipBlanks(const QString& text, int position)
{
    int width = 1;
    while (position < text.size() && IsBlank(CodePointAt(text, position, width)))
        position += width;
    return position;
}

ValueUnits UnitsOf(const QList<UnitMatch>& matches)
{
    ValueUnits units;
    for (const UnitMatch& match : matches)
        units.append(match.unit);
    return units;
}

// After a conversion's units, a number or an operator goes on calculating
// with the value (Minutes in 2 hours * 60): the unit is then a label.
bool CalculationGoesOn(const QString& text, int position)
{
    position = SkipBlanks(text, position);
    if (position >= text.size())
        return false;
    const char32_t c = CodePointAt(text, position);
    TokenKind kind = TokenKind::Word;
    return StartsNumber(text, position, c) || (ClassifyOperator(c, kind) && kind != TokenKind::Close);
}

// A conversion asked with IN, AS or INTO in place of TO: a value's unit and a
// target unit of its kind (20 km in miles, 72 F in C, 10 kg as lb) or of
// another kind written out (2 cups in grams), or a unit before IN and a
// value (how many cm in 5 feet). The pad converts only with TO; stripped,
// the line would answer the bare number. A short word of another kind after
// IN is no unit there (5 kg in a box).
bool AsksConversionWithoutTo(const QString& text, int keywordStart, int keywordEnd, bool isIn)
{
    const QList<UnitMatch> sources = FindSourceUnitMatches(text, keywordStart, UnitCatalogue());
    if (sources.isEmpty())
        return false;
    const QList<UnitMatch> targets = FindUnitsWrittenAt(text, keywordEnd);
    if (!targets.isEmpty()) {
        const UnitMatch& target = targets.first();
        int letters = 0;
        for (const QChar c : QStringView(text).mid(target.start, target.length))
            letters += c.isLetter() ? 1 : 0;
        for (const UnitMatch& source : sources) {
            const int before = SkipBlanksBack(text, source.start);
            if (before == 0 || !IsDecimalDigit(CodePointBefore(text, before)))
                continue;
            if ((letters >= 3 || ShareCategory({source.unit}, UnitsOf(targets)))
                && !CalculationGoesOn(text, target.start + target.length))
                return true;
        }
    }
    if (!isIn)
        return false;
    int position = SkipBlanks(text, keywordEnd);
    if (position >= text.size() || !StartsNumber(text, position, CodePointAt(text, position)))
        return false;
    QString digits;
    ReadNumber(text, position, digits);
    const QList<UnitMatch> written = FindUnitsWrittenAt(text, position);
    return !written.isEmpty() && !CalculationGoesOn(text, written.first().start + written.first().length);
}

bool AsksConversionWithoutTo(const QString& text)
{
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        if (!TextScan::IsWordCharacter(c)) {
            i += width;
            continue;
        }
        const int start = i;
        while (i < length && TextScan::IsWordCharacter(CodePointAt(text, i, width)))
            i += width;
        const QStringView word = QStringView(text).mid(start, i - start);
        const bool isIn = word.compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0;
        if ((isIn || word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0
             || word.compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0)
            && AsksConversionWithoutTo(text, start, i, isIn))
            return true;
    }
    return false;
}

} // namespace

QString KeepMathCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length; i += width) {
        const char32_t c = CodePointAt(text, i, width);
        if (IsKeptMathCharacter(c)) {
            kept += QStringView(text).mid(i, width);
            continue;
        }
        if ((c == 'e' || c == 'E') && i > 0 && i + 1 < length) {
            const char32_t before = CodePointBefore(text, i);
            const char32_t after = CodePointAt(text, i + 1);
            if ((IsDecimalDigit(before) || before == '.') && (IsDecimalDigit(after) || after == '+' || after == '-'))
                kept += QChar(c);
        }
    }
    return kept.trimmed();
}

bool StripLabels(const FailedLine& line, const NameRoles& roles, QString& stripped)
{
    if (ProgrammerMath::ContainsInvalidBaseLiteral(line.text) || !DropsOnlyLabelCharacters(line.text))
        return false;

    QString text = WithoutNotes(line.text, roles);
    bool writtenInWords = line.writtenInWords;
    if (writtenInWords && !line.beforeWordOperators.isEmpty())
        ReadHeadingAsTyped(WithoutNotes(line.beforeWordOperators, roles), text, writtenInWords);
    const Brackets brackets = ReadBrackets(text);

    QVarLengthArray<TokenKind, 32> tokens;
    QString numbers;
    QString digits;
    UnitsOfSeveralWords unitsOfSeveralWords(text);
    int headingColon = -1; // the colon that ends the words being read, once found
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        TokenKind kind = TokenKind::Infix;
        if (IsBlank(c)) {
            i += width;
        } else if (StartsNumber(text, i, c)) {
            ReadNumber(text, i, digits);
            // A digit joined to a letter (5kg, 2x3) is no label beside a
            // number: it names something, or means a product.
            if (i < length && TextScan::IsWordCharacter(CodePointAt(text, i)))
                return false;
            AppendNumber(numbers, digits);
            tokens.append(TokenKind::Number);
        } else if (TextScan::IsWordCharacter(c)) {
            const int start = i;
            while (i < length && TextScan::IsWordCharacter(CodePointAt(text, i, width))) {
                if (IsDecimalDigit(CodePointAt(text, i)))
                    return false; // x2, PI2, AREA2: a name, never a label
                i += width;
            }
            const QString word = text.mid(start, i - start);
            int next = i;
            while (next < length && IsBlank(CodePointAt(text, next, width)))
                next += width;
            const NameRole role = roles(word);
            // An unknown function is still a call, unless a label stands
            // before the calculation's own brackets.
            if (next < length && text.at(next) == QLatin1Char('(')
                && !(next > i && LabelsCalculation(word, role) && brackets.calculations.contains(next)))
                return false;
            // TO is left only by a conversion that did not resolve.
            if (word.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0)
                return false;
            if (IsOperationWord(word) && !unitsOfSeveralWords.Contain(start, i)
                && !(NamesResultOfWhatFollows(word) && QualifiesNextWord(text, next)))
                return false;
            if (IsFunction(role) && !FunctionNameIsWord(role, text, next))
                return false;
            // In a line written in words the words are the calculation; only
            // a heading is a label there: the words before its first number,
            // or a name that a colon ends.
            if (writtenInWords && !IsConstant(word)) {
                if (numbers.isEmpty()) {
                    if (role == NameRole::CoreFunction || role == NameRole::Function || role == NameRole::UserFunction)
                        return false;
                } else if (start > headingColon) {
                    while (next < length) {
                        const char32_t n = CodePointAt(text, next, width);
                        if (!IsBlank(n) && (!TextScan::IsWordCharacter(n) || IsDecimalDigit(n)))
                            break;
                        next += width;
                    }
                    if (next >= length || text.at(next) != QLatin1Char(':'))
                        return false;
                    headingColon = next;
                }
            }
            tokens.append(TokenKind::Word);
        } else {
            if (ClassifyOperator(c, kind))
                tokens.append(kind);
            i += width;
        }
    }

    // Words where an operand must stand (y + 1, 2 * k) are that operand; a
    // label always stands beside a number.
    const int count = tokens.size();
    for (int first = 0; first < count; ++first) {
        if (tokens[first] != TokenKind::Word)
            continue;
        int last = first;
        while (last + 1 < count && tokens[last + 1] == TokenKind::Word)
            ++last;
        const bool operandBefore =
            first == 0 || tokens[first - 1] == TokenKind::Open || tokens[first - 1] == TokenKind::Infix;
        const bool operandAfter = last == count - 1 || tokens[last + 1] == TokenKind::Close
            || tokens[last + 1] == TokenKind::Infix || tokens[last + 1] == TokenKind::Postfix;
        if (operandBefore && operandAfter)
            return false;
        first = last;
    }

    // Stripping must leave every number as typed: not joined to the next
    // (2·3, 1,5) and not cut from its base prefix (0x1F).
    stripped = KeepMathCharacters(text);
    if (NumbersOf(stripped) != numbers)
        return false;
    // Units are read in their compatibility form, where ㎞ is km and ℃ is °C.
    const QString units = (line.unitsText.isEmpty() ? text : line.unitsText).normalized(QString::NormalizationForm_KC);
    return !UnitsDisagree(units) && !AsksConversionWithoutTo(units);
}
