// Whether Ignore Text may answer a failed line with its text stripped.
// Stripping exists for notes and labels ("total 5 + 3 apples", "Rent: 1200",
// "Savings (monthly) 200 * 12"); whatever carries meaning makes the line fail
// instead, for stripped it would answer a different calculation from the one
// typed: cos 0 is not 0, 2·3 is not 23, 5 squared is not 5, 1 ton to kg is
// not 1, and 10 km - 500 m is not -490.

#include "pad/mainwindow.h"
#include "engine/Functions.h"
#include "engine/NameScan.h"
#include "engine/ProgrammerMath.h"
#include "engine/TextScan.h"
#include "editing/SyntaxCatalog.h"
#include "engine/WordOperators.h"
#include "units/UnitConversions.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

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
    digits.clear();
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

// The numbers of a text, in order; used on the stripped text, which holds
// only numbers, operators and blanks.
QStringList NumbersOf(const QString& text)
{
    QStringList numbers;
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        if (StartsNumber(text, i, c)) {
            QString digits;
            ReadNumber(text, i, digits);
            numbers.append(digits);
        } else {
            i += width;
        }
    }
    return numbers;
}

// ---- Notes in parentheses ----------------------------------------------------

using SyntaxItem = MainWindow::CalculatorSyntaxItem;

bool FunctionNameIsWord(const SyntaxItem& item, bool userFunction, const QString& text, int next);

bool IsUserFunction(const QString& name)
{
    static const QSet<QString> builtIn = [] {
        QSet<QString> names;
        for (const SyntaxItem& item : BuiltInCalculatorSyntaxItems())
            names.insert(item.name.toUpper());
        return names;
    }();
    return !builtIn.contains(name.toUpper());
}

// A name that the parser reads as a value or a call (PI, EULER, SQRT, a
// user's function): no word of a note. A name of several arguments that no
// "(" follows is a word there as everywhere (Total (incl tax) 5 + 3).
bool NamesValueOrCall(const MainWindow& window, const QString& text, int start, int end)
{
    const std::optional<SyntaxItem> item = window.FindCalculatorSyntaxItem(text.mid(start, end - start));
    if (!item || item->isCommand || item->isWordOperator)
        return false;
    return !item->isFunction || !FunctionNameIsWord(*item, IsUserFunction(item->name), text, end);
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

bool HoldsValueOrCallName(const MainWindow& window, const QString& text, int open, int close)
{
    int width = 1;
    for (int i = open + 1; i < close;) {
        if (!TextScan::IsWordCharacter(CodePointAt(text, i, width))) {
            i += width;
            continue;
        }
        const int start = i;
        while (i < close && TextScan::IsWordCharacter(CodePointAt(text, i, width)))
            i += width;
        if (NamesValueOrCall(window, text, start, i))
            return true;
    }
    return false;
}

// A note after a label, with a blank between (Savings (monthly) 200 * 12):
// after a function's name the parentheses hold its arguments.
bool IsNoteAfterName(const MainWindow& window, const QString& text, int open)
{
    const int end = SkipBlanksBack(text, open);
    if (end == open || end == 0)
        return false;
    const int start = WordStartBefore(text, end);
    if (start == end || IsDecimalDigit(CodePointAt(text, start)))
        return false;
    const std::optional<SyntaxItem> item = window.FindCalculatorSyntaxItem(text.mid(start, end - start));
    return !(item && item->isFunction);
}

// A note that ends the line after a number (5 + 3 (approx)): only words, each
// of three letters or more, so that 2 (y) stays a product with y.
bool IsNoteEndingLine(const QString& text, int open, int close)
{
    for (int i = close + 1; i < text.size(); ++i) {
        if (!IsBlank(text.at(i).unicode()))
            return false;
    }
    const int before = SkipBlanksBack(text, open);
    if (before == 0 || !IsDecimalDigit(CodePointBefore(text, before)))
        return false;
    int width = 1;
    for (int i = open + 1; i < close;) {
        const char32_t c = CodePointAt(text, i, width);
        if (IsBlank(c)) {
            i += width;
            continue;
        }
        int letters = 0;
        while (i < close && QChar::isLetter(CodePointAt(text, i, width))) {
            ++letters;
            i += width;
        }
        if (letters < 3 || (i < close && !IsBlank(CodePointAt(text, i))))
            return false;
    }
    return true;
}

// The text with the parentheses of its notes made blanks: what they hold is
// then read as labels, word by word. A note holds words and no number.
QString WithNotesOpened(const MainWindow& window, const QString& text)
{
    QString opened = text;
    const int length = text.size();
    int width = 1;
    for (int open = text.indexOf(QLatin1Char('(')); open >= 0; open = text.indexOf(QLatin1Char('('), open + 1)) {
        int close = open + 1;
        bool letters = false;
        bool wordsOnly = true;
        while (close < length && text.at(close) != QLatin1Char(')')) {
            const char32_t c = CodePointAt(text, close, width);
            if (c == '(' || IsDecimalDigit(c)) {
                wordsOnly = false;
                break;
            }
            letters = letters || QChar::isLetter(c);
            close += width;
        }
        if (!wordsOnly || !letters || close >= length || HoldsValueOrCallName(window, text, open, close))
            continue;
        if (IsNoteAfterName(window, text, open) || IsNoteEndingLine(text, open, close)) {
            opened[open] = QLatin1Char(' ');
            opened[close] = QLatin1Char(' ');
        }
    }
    return opened;
}

// ---- Words -------------------------------------------------------------------

// Only a call is a call: without its parentheses, the name of a function of
// several arguments is a word like any other (Max 3 tickets, tax 0.08 * 250).
// A core function of one argument is written before a bare number (cos 0,
// sqrt 9), so it stays the function unless an operator follows it.
bool FunctionNameIsWord(const SyntaxItem& item, bool userFunction, const QString& text, int next)
{
    if (IsCoreFunctionOfOneArgument(item.name)) {
        TokenKind kind = TokenKind::Word;
        return next < text.size() && ClassifyOperator(CodePointAt(text, next), kind) && kind == TokenKind::Infix;
    }
    return !userFunction && item.parameters.size() >= 2;
}

// Whether the word lies in a unit of several words written after a number
// (200 square feet): there it names the unit, not an operation.
bool InUnitAfterNumber(const QString& text, int start, int end, std::optional<QList<UnitMatch>>& units)
{
    if (!units)
        units = FindMultiWordUnitAliases(text);
    for (const UnitMatch& unit : std::as_const(*units)) {
        if (unit.start > start || unit.start + unit.length < end)
            continue;
        const int before = SkipBlanksBack(text, unit.start);
        return before > 0 && IsDecimalDigit(CodePointBefore(text, before));
    }
    return false;
}

bool IsConstant(const QString& word)
{
    return word.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("EULER"), Qt::CaseInsensitive) == 0;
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

const UnitPair* ConversionFrom(const QList<UnitPair>& conversions, int position)
{
    for (const UnitPair& conversion : conversions) {
        if (conversion.source.start == position)
            return &conversion;
    }
    return nullptr;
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
    const QList<UnitPair> conversions = FindConversions(text);
    QList<ValueUnits> values;
    int depth = 0;
    int lowest = 0;     // the lowest depth since the last value with a unit
    bool added = false; // a + or - at that depth since then
    TokenKind last = TokenKind::Open;
    const auto disagrees = [&](const ValueUnits& units) {
        for (qsizetype k = 0; k < values.size(); ++k) {
            if (ShareUnit(values.at(k), units))
                continue;
            if (ShareCategory(values.at(k), units) || (added && k == values.size() - 1))
                return true;
        }
        values.append(units);
        lowest = depth;
        added = false;
        return false;
    };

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
            QString digits;
            ReadNumber(text, i, digits);
            last = TokenKind::Number;
            const QList<UnitMatch> written = FindUnitsWrittenAt(text, i);
            if (written.isEmpty() || ConversionFrom(conversions, written.first().start))
                continue;
            const QString alias = text.mid(written.first().start, written.first().length);
            // % is the parser's own; the ^2 of mm^2 would stay when stripped.
            if (!MainWindow::RemoveNonMathText(alias.left(1)).isEmpty())
                continue;
            if (!MainWindow::RemoveNonMathText(alias).isEmpty())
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

} // namespace

bool MainWindow::StripLabels(const QString& line, const QString& typed, bool writtenInWords, QString& stripped) const
{
    if (ProgrammerMath::ContainsInvalidBaseLiteral(line))
        return false;

    const QString text = WithNotesOpened(*this, line);
    QVarLengthArray<TokenKind, 32> tokens;
    QStringList numbers;
    std::optional<QList<UnitMatch>> multiWordUnits; // found when first needed
    const int length = text.size();
    int width = 1;
    for (int i = 0; i < length;) {
        const char32_t c = CodePointAt(text, i, width);
        TokenKind kind = TokenKind::Infix;
        if (IsBlank(c)) {
            i += width;
        } else if (StartsNumber(text, i, c)) {
            QString digits;
            ReadNumber(text, i, digits);
            // A digit joined to a letter (5kg, 2x3) is no label beside a
            // number: it names something, or means a product.
            if (i < length && TextScan::IsWordCharacter(CodePointAt(text, i)))
                return false;
            numbers.append(digits);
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
            // An unknown function is still a call.
            if (next < length && text.at(next) == QLatin1Char('('))
                return false;
            // TO is left only by a conversion that did not resolve.
            if (word.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0)
                return false;
            if (IsOperationWord(word) && !InUnitAfterNumber(text, start, i, multiWordUnits))
                return false;
            const std::optional<CalculatorSyntaxItem> item = FindCalculatorSyntaxItem(word);
            const bool function = item && item->isFunction;
            if (function && !FunctionNameIsWord(*item, customFunctions.contains(word.toUpper()), text, next))
                return false;
            // In a line written in words the words are the calculation; only
            // a heading is a label there: the words before its first number,
            // or a name that a colon ends.
            if (writtenInWords && !IsConstant(word)) {
                if (numbers.isEmpty()) {
                    if (function)
                        return false;
                } else {
                    while (next < length) {
                        const char32_t n = CodePointAt(text, next, width);
                        if (!IsBlank(n) && (!TextScan::IsWordCharacter(n) || IsDecimalDigit(n)))
                            break;
                        next += width;
                    }
                    if (next >= length || text.at(next) != QLatin1Char(':'))
                        return false;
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
    stripped = RemoveNonMathText(text);
    if (NumbersOf(stripped) != numbers)
        return false;

    // The units of a converted value are read in the line as it was before
    // its conversions were written out.
    const bool converted = !lineWithUnitConversions.isEmpty() && lineWithUnitConversions.contains(typed);
    return !UnitsDisagree(converted ? lineBeforeUnitConversions : text);
}
