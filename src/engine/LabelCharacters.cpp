// The characters a label may hold are listed, not the signs that must fail:
// every sign the parser does not read (per mille, primes, brackets around a
// sum, a bar over a digit) would otherwise be dropped as label text and the
// line answered as a different calculation.

#include "engine/LabelCharacters.h"

#include "engine/TextScan.h"

namespace {

using TextScan::CodePointAt;
using TextScan::CodePointBefore;
using TextScan::IsDecimalDigit;

bool IsBlank(char32_t c)
{
    return QChar::isSpace(c);
}

} // namespace

bool IsKeptSign(char32_t c)
{
    switch (c) {
    case '.':
    case '!':
    case '%':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '^':
    case 0x00F7:
        return true;
    default:
        return false;
    }
}

namespace {

// Superscripts and subscripts are powers and indices, their letters and
// brackets too (2ⁿ, x⁽²⁾).
bool IsSuperscriptOrSubscript(char32_t c)
{
    return c >= 0x2070 && c <= 0x209F;
}

bool IsLetter(char32_t c)
{
    return QChar::isLetter(c) && !IsSuperscriptOrSubscript(c);
}

bool IsMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Apostrophes and quotation marks: after a digit they are feet and inches.
bool IsQuotationMark(char32_t c)
{
    switch (c) {
    case '\'':
    case '"':
    case 0x2018: // ‘
    case 0x2019: // ’
    case 0x201A: // ‚
    case 0x201C: // “
    case 0x201D: // ”
    case 0x201E: // „
    case 0x00AB: // «
    case 0x00BB: // »
    case 0x2039: // ‹
    case 0x203A: // ›
    case 0x05F3: // ׳
    case 0x05F4: // ״
        return true;
    default:
        return false;
    }
}

// The punctuation labels and notes are written with, in several scripts.
bool IsLabelPunctuation(char32_t c)
{
    switch (c) {
    case ',':
    case ':':
    case ';':
    case '?':
    case '#':
    case '&':
    case '@':
    case '_':
    case 0x2026: // …
    case 0x00A7: // §
    case 0x00B6: // ¶
    case 0x2020: // †
    case 0x00BF: // ¿
    case 0x00A1: // ¡
    case 0x2022: // •
    case 0x2023: // ‣
    case 0x2043: // ⁃
    case 0xFF1A: // ：
    case 0xFF1B: // ；
    case 0xFF0C: // ，
    case 0x3001: // 、
    case 0x3002: // 。
    case 0x30FB: // ・
    case 0x060C: // ،
    case 0x061B: // ؛
    case 0x061F: // ؟
        return true;
    default:
        return false;
    }
}

bool IsDash(char32_t c)
{
    return c == 0x2010 || c == 0x2011 || c == 0x2013 || c == 0x2014 || c == 0x2015 || c == 0x05BE;
}

// Emoji skin tones, which modify the pictograph before them.
bool IsPictographModifier(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool IsLetterOrMarkBefore(const QString& text, int index)
{
    if (index == 0)
        return false;
    const char32_t c = CodePointBefore(text, index);
    return IsLetter(c) || IsMark(c);
}

bool IsLetterOrMarkAt(const QString& text, int index)
{
    if (index >= text.size())
        return false;
    const char32_t c = CodePointAt(text, index);
    return IsLetter(c) || IsMark(c);
}

// A dash between words (Rent — 1200, Mon–Fri) or one that starts the line as
// a list mark (– Milk 3.50); before a number it is a minus (–20, Balance –20).
bool DashJoinsWords(const QString& text, int index, int width, bool firstOnLine)
{
    const int after = index + width;
    const bool blankBefore = index > 0 && IsBlank(CodePointBefore(text, index));
    const bool blankAfter = after < text.size() && IsBlank(CodePointAt(text, after));
    if ((blankBefore || IsLetterOrMarkBefore(text, index)) && (blankAfter || IsLetterOrMarkAt(text, after)))
        return true;
    if (!firstOnLine || !blankAfter)
        return false;
    int next = after;
    int nextWidth = 1;
    while (next < text.size() && IsBlank(CodePointAt(text, next, nextWidth)))
        next += nextWidth;
    return IsLetterOrMarkAt(text, next);
}

// A factorial follows a number, a factorial or a bracket; after a word it is
// an exclamation mark (5 apples!), which kept would make the number before
// it a factorial.
bool FactorialFollowsOperand(const QString& text, int index)
{
    while (index > 0 && IsBlank(CodePointBefore(text, index)))
        --index;
    if (index == 0)
        return false;
    const char32_t before = CodePointBefore(text, index);
    return IsDecimalDigit(before) || before == '.' || before == '!' || before == ')';
}

// Where a bracket other than ( ) closes when it holds only words (Total 12 + 8
// [approx]); -1 when it holds a digit or a sign ([2 + 3]) or never closes.
int CloseOfWordsBracket(const QString& text, int open, int width)
{
    const int length = text.size();
    for (int i = open + width; i < length; i += width) {
        const char32_t c = CodePointAt(text, i, width);
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Punctuation_Close)
            return c == ')' ? -1 : i;
        if (category == QChar::Punctuation_Open || IsDecimalDigit(c) || IsKeptSign(c))
            return -1;
    }
    return -1;
}

} // namespace

bool DropsOnlyLabelCharacters(const QString& text)
{
    const int length = text.size();
    bool markable = false;    // the last base character takes marks: a letter or a pictograph
    bool firstOnLine = true;  // only blanks so far
    int wordsBracketEnd = -1; // where the bracket of words being read closes
    int width = 1;
    for (int i = 0; i < length; i += width) {
        const char32_t c = CodePointAt(text, i, width);
        // Digits and the parser's own signs make up most of a long line.
        if ((c >= '0' && c <= '9') || (c != '!' && IsKeptSign(c))) {
            markable = false;
            firstOnLine = false;
            continue;
        }
        const bool first = firstOnLine;
        firstOnLine = firstOnLine && IsBlank(c);
        if (IsMark(c)) {
            if (!markable)
                return false; // over a digit or a sign (0.3̅): a sign of its own
            continue;
        }
        markable = false;
        if (IsSuperscriptOrSubscript(c))
            return false;
        if (IsDecimalDigit(c) || IsBlank(c))
            continue;
        if (c == '!') {
            if (!FactorialFollowsOperand(text, i))
                return false;
            continue;
        }
        if (IsQuotationMark(c)) {
            if (i > 0 && IsDecimalDigit(CodePointBefore(text, i)))
                return false; // 5' or 11": feet and inches
            continue;
        }
        if (IsLabelPunctuation(c))
            continue;
        if (c == 0x00B4 || c == '`') {
            // An apostrophe inside a word (Mom´s); elsewhere an accent or a prime.
            if (!IsLetterOrMarkBefore(text, i) || !IsLetterOrMarkAt(text, i + width))
                return false;
            continue;
        }
        if (IsDash(c)) {
            if (!DashJoinsWords(text, i, width, first))
                return false;
            continue;
        }
        if (IsLetter(c)) {
            markable = true;
            continue;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Format:
        case QChar::Symbol_Currency:
            continue;
        case QChar::Symbol_Other: // the degree sign and other pictographs
            markable = true;
            continue;
        case QChar::Symbol_Modifier:
            if (c == 0x02DA || IsPictographModifier(c)) // ˚, a skin tone
                continue;
            return false;
        case QChar::Punctuation_Open:
            wordsBracketEnd = CloseOfWordsBracket(text, i, width);
            if (wordsBracketEnd < 0)
                return false;
            continue;
        case QChar::Punctuation_Close:
            if (i != wordsBracketEnd)
                return false;
            continue;
        default:
            return false;
        }
    }
    return true;
}
