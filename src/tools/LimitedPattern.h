#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

class SearchLimit;

// A user's search pattern for the same engine that QRegularExpression wraps,
// compiled with the same options and matched the same way (offsets in UTF-16
// code units, the same stepping past empty matches), but under a SearchLimit:
// the engine checks the limit while it backtracks and abandons the match once
// the limit stops, where QRegularExpression would run on until the match ends.
// Compiled once, it may be matched from several threads at the same time.
class LimitedPattern
{
public:
    enum class Outcome {
        Found,
        NotFound,
        // The limit stopped the search, or the engine gave up (its match limit).
        Stopped,
    };

    // The expression's own pattern and options; the pattern is valid just
    // when the expression is, and finding out here costs less than asking
    // the expression, which compiles the pattern for the machine as well.
    explicit LimitedPattern(const QRegularExpression& expression);

    // False also for a pattern that RefusalMessage refuses.
    bool IsValid() const;

    // Why a pattern is refused although the engine would take it: it starts
    // with an option that sets the engine's limits, such as
    // (*LIMIT_MATCH=4294967295), and searches keep their own. Empty for any
    // other pattern.
    static QString RefusalMessage(QStringView pattern);

    // Whether the pattern matches anywhere in the text.
    Outcome Contains(const QString& text, const SearchLimit& limit) const;

    // Every match of a global match over the text from offset from, in order,
    // empty ones included, each given to visit; visit returns false to end the
    // search there (the outcome is then Found). With lastStart set, no match
    // starts after it, though one may run on past it; the whole text is still
    // the subject, so anchors and look-behinds see what stands around.
    Outcome ForEachMatch(const QString& text, const SearchLimit& limit,
                         const std::function<bool(int start, int length)>& visit, qsizetype from = 0,
                         qsizetype lastStart = -1) const;

    // How many matches run at this moment on any thread: none may run on after
    // the search that started it has returned.
    static int RunningSearches();

    // How many steps of the engine one search may take before it stops as a
    // search past its time budget does; 0, the default, sets no such limit.
    // Fuzzing sets one, so that every input costs a bounded amount of work,
    // the same on every run.
    static void SetStepLimit(unsigned steps);

    // One character (or surrogate pair) of a search term as a pattern that
    // matches just it. A NUL becomes \x{0}, not the engine's usual \0, which
    // a digit after it would turn into another octal escape.
    static QString EscapeLiteral(QStringView character);

private:
    struct Code;
    std::shared_ptr<const Code> code;
};
