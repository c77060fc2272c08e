// The searches' matcher: the first line is a regular expression, the second
// its switches ("i" case-insensitive, "s" dot matches all, "m" multiline,
// "x" extended, "u" ungreedy, "n" no capture, "p" Unicode properties, "w"
// the text read as raw UTF-16 units, so that lone surrogates occur), the
// rest the text. A search that ends finds the same matches, up to a number,
// as QRegularExpression, whether the engine's steps are limited or not.

#include "FuzzSupport.h"

#include "tools/LimitedPattern.h"
#include "tools/TimeBudget.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdlib>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Few enough steps that a backtracking pattern costs little, enough that
// most searches end and are compared.
constexpr unsigned StepsForInput = 20000;

// The matches of one input that are compared. A text of a few thousand
// characters where a pattern such as a|| matches at every place cost a
// hundred times an ordinary input, three searches over, a match at a time:
// as the fuzzer kept such texts, its rate fell to a third. The first
// matches, found the same way whatever follows, are compared; texts short
// enough to hold fewer still compare every match, the end of the text
// included.
constexpr std::size_t MatchesCompared = 100;

QRegularExpression::PatternOptions OptionsOf(const QString& switches)
{
    QRegularExpression::PatternOptions options;
    const std::pair<char, QRegularExpression::PatternOption> letters[] = {
        {'i', QRegularExpression::CaseInsensitiveOption},
        {'s', QRegularExpression::DotMatchesEverythingOption},
        {'m', QRegularExpression::MultilineOption},
        {'x', QRegularExpression::ExtendedPatternSyntaxOption},
        {'u', QRegularExpression::InvertedGreedinessOption},
        {'n', QRegularExpression::DontCaptureOption},
        {'p', QRegularExpression::UseUnicodePropertiesOption},
    };
    for (const auto& [letter, option] : letters) {
        if (switches.contains(QLatin1Char(letter)))
            options |= option;
    }
    return options;
}

QString TextOf(const QByteArray& bytes, bool rawUnits)
{
    if (!rawUnits)
        return QString::fromUtf8(bytes);
    // Filled in place: appending unit by unit grew the string a few times
    // over for a long text.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        units[i] = char16_t(uchar(bytes.at(2 * i)) | (uchar(bytes.at(2 * i + 1)) << 8));
    return text;
}

struct PatternKey
{
    QString pattern;
    int options = 0;
    bool operator==(const PatternKey& other) const { return options == other.options && pattern == other.pattern; }
};

struct PatternKeyHash
{
    std::size_t operator()(const PatternKey& key) const { return qHash(key.pattern, std::size_t(key.options)); }
};

// An input's pattern compiled for the reference, without the engine's
// start-of-match shortcuts, and as the program's matcher, checked to be
// valid just when QRegularExpression finds the pattern valid.
struct CompiledPattern
{
    PatternKey key;
    QRegularExpression withoutShortcuts;
    LimitedPattern limited;
};

// Most inputs change only the text: the fuzzer mutates an input of its
// corpus a few times before it takes up another, so compiled patterns serve
// again. Compiling one anew, four times over for the machine (the
// expression, the reference, the matcher plain and with its checks), and
// freeing the code of the one it replaced, cost more than most searches.
// The matcher is kept with the expressions: its own cache of a thread's
// last four patterns missed where this one hit. A third of the inputs bring
// a pattern not seen before whatever the size; the corpus's patterns stay.
constexpr std::size_t KeptPatterns = 512;

const CompiledPattern& PatternFor(const QString& pattern, QRegularExpression::PatternOptions options)
{
    // Most recently used first.
    static std::list<CompiledPattern> kept;
    static std::unordered_map<PatternKey, std::list<CompiledPattern>::iterator, PatternKeyHash> byKey;
    PatternKey key{pattern, int(options)};
    const auto found = byKey.find(key);
    if (found != byKey.end()) {
        kept.splice(kept.begin(), kept, found->second);
        return kept.front();
    }
    const QRegularExpression expression(pattern, options);
    LimitedPattern limited(expression);
    if (limited.IsValid() != expression.isValid())
        std::abort();
    if (kept.size() >= KeptPatterns) {
        byKey.erase(kept.back().key);
        kept.pop_back();
    }
    QRegularExpression withoutShortcuts(QStringLiteral("(*NO_START_OPT)") + pattern, options);
    kept.push_front(CompiledPattern{key, std::move(withoutShortcuts), std::move(limited)});
    byKey.emplace(std::move(key), kept.begin());
    return kept.front();
}

// Kept from input to input, emptied before each, so that an input with
// thousands of matches grows no list.
using Matches = std::vector<std::pair<int, int>>;

LimitedPattern::Outcome LimitedMatches(const LimitedPattern& pattern, const QString& text, Matches& found)
{
    found.clear();
    const SearchLimit limit(-1);
    return pattern.ForEachMatch(text, limit, [&found](int start, int length) {
        found.emplace_back(start, length);
        return found.size() < MatchesCompared;
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::SplitInput input = FuzzSupport::Split(data, size);
    const CompiledPattern& compiled = PatternFor(input.first, OptionsOf(input.second));
    const LimitedPattern& pattern = compiled.limited;
    if (!pattern.IsValid())
        return 0;
    const QRegularExpression& withoutShortcuts = compiled.withoutShortcuts;
    const QString text = TextOf(input.rest, input.second.contains(QLatin1Char('w')));

    LimitedPattern::SetStepLimit(StepsForInput);
    static Matches limited;
    const LimitedPattern::Outcome limitedOutcome = LimitedMatches(pattern, text, limited);
    if (limitedOutcome == LimitedPattern::Outcome::Stopped)
        return 0;

    // The search ended within its steps, so QRegularExpression, the same
    // engine without the checks, ends soon too. Its start-of-match shortcuts
    // miss matches of some patterns, so they are off here.
    static Matches expected;
    expected.clear();
    QRegularExpressionMatchIterator iterator = withoutShortcuts.globalMatch(text);
    while (expected.size() < MatchesCompared && iterator.hasNext()) {
        const QRegularExpressionMatch match = iterator.next();
        expected.emplace_back(int(match.capturedStart(0)), int(match.capturedLength(0)));
    }
    if (limited != expected || (limitedOutcome == LimitedPattern::Outcome::Found) != !expected.empty())
        std::abort();

    // Without a limit of steps, the plain engine goes first: it must find
    // the same.
    LimitedPattern::SetStepLimit(0);
    static Matches plain;
    const LimitedPattern::Outcome plainOutcome = LimitedMatches(pattern, text, plain);
    LimitedPattern::SetStepLimit(StepsForInput);
    if (plain != limited || plainOutcome != limitedOutcome)
        std::abort();
    return 0;
}
