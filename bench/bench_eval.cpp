/*
 * Benchmarks MainWindow::Eval against FloorEvaluator, a recursive descent parser over a QChar
 * range that needs no allocation. Parsing runs Expression, Term, Unary, Power, Primary and then
 * Name or Number, and any error sets the shared good flag. BM_EvalFloorLine first checks that both
 * give the same answer on every corpus line, and only then times the floor. BM_EvalLine times
 * Eval, then times the floor over the same number of lines, and reports the ratio of the two.
 * BM_RefuseDeepNesting times how long the pad takes to refuse 50,000 levels of nesting in five
 * kinds of line.
 */
#include "benchsupport.h"

#include "pad/mainwindow.h"

#include "corpus.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <charconv>
#include <chrono>
#include <cmath>

// The parser against a floor: a minimal evaluator that reads the same lines
// with none of the pad's generality (no Unicode digits or names, no function
// families, no nesting bound, no domain checks) and allocates nothing. What
// MainWindow::Eval costs above it is overhead around the arithmetic.

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Euler = 2.718281828459045;

class FloorEvaluator
{
public:
    // Both pointers point into a string that the evaluator does not own, so that string must
    // outlive the evaluator.
    FloorEvaluator(const QChar* begin, const QChar* finish) : p(begin), end(finish) {}

    double Evaluate(bool& ok)
    {
        const double value = Expression();
        Skip();
        // A line is accepted only if nothing failed and every character was used. For "1 2", Term
        // stops at the '2' because it is neither a letter nor '(', so p is not at end and ok is
        // false.
        ok = good && p == end;
        return value;
    }

private:
    // At the end of input Peek returns NUL, so no operator test matches and each loop stops
    // without a separate bounds check.
    char16_t Peek() const { return p < end ? p->unicode() : u'\0'; }
    void Skip()
    {
        while (p < end && p->unicode() == u' ')
            ++p;
    }
    // A missing ')' does not stop the parse. The good flag records the error and Evaluate reports
    // it once the parse returns.
    void Close()
    {
        if (Peek() == u')')
            ++p;
        else
            good = false;
    }
    static bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
    static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    // The operators are left-associative: "8-3-2" goes 8, then 5, then 3.
    double Expression()
    {
        double value = Term();
        for (;;) {
            Skip();
            if (Peek() == u'+') {
                ++p;
                value += Term();
            } else if (Peek() == u'-') {
                ++p;
                value -= Term();
            } else {
                return value;
            }
        }
    }

    double Term()
    {
        double value = Unary();
        for (;;) {
            Skip();
            const char16_t c = Peek();
            if (c == u'*') {
                ++p;
                value *= Unary();
            } else if (c == u'/') {
                ++p;
                value /= Unary();
            } else if (c == u'(' || IsLetter(c)) {
                value *= Unary();
            } else {
                return value;
            }
        }
    }

    // Unary minus binds looser than '^' because it calls Unary before Power. So "-2^2" gives
    // -(2^2) = -4.
    double Unary()
    {
        Skip();
        if (Peek() == u'-') {
            ++p;
            return -Unary();
        }
        if (Peek() == u'+') {
            ++p;
            return Unary();
        }
        return Power();
    }

    // Postfix '!' and '%' are applied first, as many times as they appear. "4!" gives 24, any
    // value below 2 gives 1, and "50%" gives 0.5. The exponent is parsed by Unary, which comes
    // back into Power, so '^' is right-associative: "2^3^2" gives 2^9 = 512.
    double Power()
    {
        double value = Primary();
        for (;;) {
            Skip();
            if (Peek() == u'!') {
                ++p;
                double product = 1.0;
                for (int i = 2; i <= int(value); ++i)
                    product *= i;
                value = product;
            } else if (Peek() == u'%') {
                ++p;
                value /= 100.0;
            } else {
                break;
            }
        }
        if (Peek() == u'^') {
            ++p;
            return std::pow(value, Unary());
        }
        return value;
    }

    double Primary()
    {
        Skip();
        const char16_t c = Peek();
        if (c == u'(') {
            ++p;
            const double value = Expression();
            Skip();
            Close();
            return value;
        }
        if (IsLetter(c))
            return Name();
        return Number();
    }

    // A name is ASCII letters and digits that starts with a letter. PI and EULER are matched,
    // ignoring case, before the check for '('. So "pi(2)" is Pi times 2 through implied
    // multiplication, not a call.
    double Name()
    {
        const QChar* start = p;
        while (p < end && (IsLetter(p->unicode()) || IsDigit(p->unicode())))
            ++p;
        const QStringView name(start, p - start);
        Skip();
        if (name.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0)
            return Pi;
        if (name.compare(QLatin1String("EULER"), Qt::CaseInsensitive) == 0)
            return Euler;

        if (Peek() != u'(') {
            good = false;
            return 0.0;
        }
        ++p;
        // Only four arguments are stored and count stops at 4. Any further arguments are still
        // parsed, and Call rejects every count other than 1 or 2. An empty list such as "f()"
        // fails in Number.
        double arguments[4] = {};
        int count = 0;
        for (;;) {
            const double argument = Expression();
            if (count < 4)
                arguments[count++] = argument;
            Skip();
            if (Peek() != u',')
                break;
            ++p;
        }
        Close();
        return Call(name, arguments, count);
    }

    // Functions are chosen by argument count first and then by name. x and y are the first two
    // arguments cut toward zero for the integer functions. The zero-filled array from Name makes
    // a[1] read as 0 when there is one argument.
    double Call(QStringView name, const double* a, int count)
    {
        const auto is = [name](const char* candidate) {
            return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
        };
        const qint64 x = qint64(a[0]);
        const qint64 y = qint64(a[1]);
        if (count == 1) {
            if (is("SQRT"))
                return std::sqrt(a[0]);
            if (is("ABS"))
                return std::fabs(a[0]);
            if (is("SIN"))
                return std::sin(a[0]);
            if (is("COS"))
                return std::cos(a[0]);
            if (is("TAN"))
                return std::tan(a[0]);
            if (is("LOG"))
                return std::log10(a[0]);
            if (is("LN"))
                return std::log(a[0]);
            if (is("EXP"))
                return std::exp(a[0]);
            if (is("FLOOR"))
                return std::floor(a[0]);
            if (is("CEIL"))
                return std::ceil(a[0]);
            if (is("SIGN"))
                return a[0] > 0 ? 1.0 : a[0] < 0 ? -1.0 : 0.0;
            if (is("DEG"))
                return a[0] * 180.0 / Pi;
            if (is("RAD"))
                return a[0] * Pi / 180.0;
            if (is("NOT"))
                return double(-x - 1);
            // These return their argument unchanged, so only the value is compared here.
            if (is("HEX") || is("DEC") || is("BIN"))
                return a[0];
        } else if (count == 2) {
            // The number of places comes first: ROUND(2, 3.14159) is round(314.159)/100 = 3.14.
            if (is("ROUND"))
                return std::round(a[1] * std::pow(10.0, a[0])) / std::pow(10.0, a[0]);
            if (is("ATAN2"))
                return std::atan2(a[0], a[1]);
            if (is("AND"))
                return double(x & y);
            if (is("OR"))
                return double(x | y);
            if (is("XOR"))
                return double(x ^ y);
            if (is("SHL"))
                return double(x << y);
            // Euclid's algorithm on absolute values. GCD(12, 18) goes through (12,18), (18,12),
            // (12,6) and (6,0), giving 6. LCM divides before it multiplies: 12/6*18 = 36.
            if (is("GCD") || is("LCM")) {
                qint64 g = std::abs(x);
                for (qint64 b = std::abs(y); b != 0;) {
                    const qint64 r = g % b;
                    g = b;
                    b = r;
                }
                return is("GCD") ? double(g) : double(std::abs(x) / g * std::abs(y));
            }
        }
        good = false;
        return 0.0;
    }

    // A prefix 0x, 0o or 0b needs at least three characters left. Letter digits map to 10 and up,
    // and any other character maps to 99, which ends every base. So "0x1F" is 31.
    double Number()
    {
        if (Peek() == u'0' && end - p > 2) {
            // OR-ing 0x20 makes an ASCII letter lowercase, so 'X' and 'x' both match.
            const char16_t prefix = p[1].unicode() | 0x20;
            const int base = prefix == u'x' ? 16 : prefix == u'o' ? 8 : prefix == u'b' ? 2 : 0;
            if (base != 0) {
                p += 2;
                qint64 value = 0;
                for (; p < end; ++p) {
                    const char16_t c = p->unicode();
                    const int digit = IsDigit(c) ? c - u'0' : IsLetter(c) ? (c | 0x20) - u'a' + 10 : 99;
                    if (digit >= base)
                        break;
                    value = value * base + digit;
                }
                return double(value);
            }
        }

        // The decimal text is copied to an ASCII buffer for std::from_chars, which ignores the
        // locale. The number part is capped at 60 characters and the exponent at 63, so text[64]
        // always has room. "1.5e3" gives 1500.
        char text[64] = {};
        int length = 0;
        while (p < end && length < 60 && (IsDigit(p->unicode()) || p->unicode() == u'.'))
            text[length++] = char(p++->unicode());
        if (p < end && (p->unicode() | 0x20) == u'e') {
            text[length++] = 'e';
            ++p;
            while (p < end && length < 63 && (IsDigit(p->unicode()) || p->unicode() == u'-' || p->unicode() == u'+'))
                text[length++] = char(p++->unicode());
        }
        double value = 0.0;
        const auto result = std::from_chars(text, text + length, value);
        // Nothing read, as at ")" or at the end, counts as an error here.
        good = good && length > 0 && result.ec == std::errc();
        return value;
    }

    const QChar* p;
    const QChar* end;
    bool good = true;
};

// The evaluator is a temporary that reads the QString's storage only during this call.
double FloorEvaluate(const QString& line, bool& ok)
{
    return FloorEvaluator(line.constData(), line.constData() + line.size()).Evaluate(ok);
}

// Runs one evaluator over the corpus, a line per iteration, and returns the
// wall time per line.
template <typename Evaluate>
double RunCorpus(benchmark::State& state, Evaluate evaluate)
{
    // Lines are taken in turn and index wraps with modulo, so the iterations may outnumber the
    // lines.
    const QStringList& lines = TypicalLines();
    int index = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(evaluate(lines.at(index), ok));
        if (!ok)
            state.SkipWithError("a corpus line failed to evaluate");
        index = (index + 1) % lines.size();
    }
    // Its own steady_clock time spans the whole loop, so the caller can set it against the
    // floor's. Zero iterations give 0 rather than a division by zero.
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations());
    return state.iterations() > 0 ? elapsed.count() / double(state.iterations()) : 0.0;
}

// The floor's time per line over as many lines, measured right after the
// parser's run so that both meet the same load on the machine.
double FloorNanosecondsPerLine(benchmark::IterationCount count)
{
    // It starts at index 0 and steps the same way as RunCorpus, so it meets the same lines in the
    // same order. ok is not checked because BM_EvalFloorLine has already checked every line.
    const QStringList& lines = TypicalLines();
    int index = 0;
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < count; ++i) {
        bool ok = false;
        benchmark::DoNotOptimize(FloorEvaluate(lines.at(index), ok));
        index = (index + 1) % lines.size();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return count > 0 ? elapsed.count() / double(count) : 0.0;
}

void BM_EvalFloorLine(benchmark::State& state)
{
    // The floor must compute what the parser computes, or the ratio means nothing.
    MainWindow window;
    for (const QString& line : TypicalLines()) {
        bool floorOk = false;
        bool evalOk = false;
        const double floorValue = FloorEvaluate(line, floorOk);
        const double evalValue = window.Eval(line, evalOk);
        // The tolerance is relative to Eval's answer: where Eval gives 0, the floor must give
        // exactly 0.
        if (!floorOk || !evalOk || std::fabs(floorValue - evalValue) > 1e-12 * std::fabs(evalValue)) {
            state.SkipWithError(qPrintable(QStringLiteral("the floor disagrees on \"%1\"").arg(line)));
            return;
        }
    }
    RunCorpus(state, FloorEvaluate);
}
BENCHMARK(BM_EvalFloorLine)->Repetitions(5)->ReportAggregatesOnly(true);

// floor_ratio is the parser's time per line over the floor's. The argument is
// the number of user functions defined: every evaluation first looks for their
// calls.
void BM_EvalLine(benchmark::State& state)
{
    MainWindow window;
    DefineUnusedFunctions(window, int(state.range(0)));
    const double nanoseconds =
        RunCorpus(state, [&window](const QString& line, bool& ok) { return window.Eval(line, ok); });
    // Runs right after RunCorpus for the iteration count just run, so both times cover the same
    // number of lines.
    const double floor = FloorNanosecondsPerLine(state.iterations());
    if (floor > 0.0)
        state.counters["floor_ratio"] = nanoseconds / floor;
}
BENCHMARK(BM_EvalLine)->Arg(0)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

// A line of 50,000 nested parentheses (100 KB) submitted as an expression, a
// SIMPLIFY, an ISOLATE, an equation and a conversion: the dispatcher refuses
// each at once (goal under 10 ms). Timed from the submitted line to the
// answer, not the editor's layout of such a line, which is the toolkit's.
void BM_RefuseDeepNesting(benchmark::State& state)
{
    // The lines are built once, outside the timing, at about 100,000 characters each.
    const QString open(50000, QLatin1Char('('));
    const QString close(50000, QLatin1Char(')'));
    const std::pair<const char*, QString> lines[] = {
        {"expression", open + QStringLiteral("1") + close},
        {"SIMPLIFY", QStringLiteral("SIMPLIFY ") + open + QStringLiteral("X") + close},
        {"ISOLATE", QStringLiteral("ISOLATE X, ") + open + QStringLiteral("X") + close + QStringLiteral(" = 2")},
        {"equation", open + QStringLiteral("X") + close + QStringLiteral(" = 2")},
        {"conversion", open + QStringLiteral("5 KM TO M") + close},
    };
    // range(0), from DenseRange(0, 4), picks one of the five lines.
    const auto& [kind, line] = lines[state.range(0)];
    MainWindow window;
    const TestSupport::Pad pad(&window);
    for (auto _ : state) {
        // Every submission meets an empty pad. Clearing it happens before the timer starts.
        pad.editor()->clear();
        QElapsedTimer timer;
        timer.start();
        // The arguments are evaluated after timer.start(), so NormalizeSubmittedMath is timed
        // along with the dispatch.
        window.HandleSubmittedLine(line, int(line.size()), window.NormalizeSubmittedMath(line));
        const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
        // With UseManualTime, this value in seconds is the time the iteration reports.
        state.SetIterationTime(milliseconds / 1000.0);
        state.counters["refuse_ms"] = milliseconds;
        state.counters["goal_ms"] = 10;
        state.counters["ratio_to_goal"] = milliseconds / 10;
        // Any other status means the line got an answer, and that status is reported with the
        // error.
        if (pad.status() != QLatin1String("Too deeply nested"))
            state.SkipWithError(qPrintable(QStringLiteral("answered: ") + pad.status()));
    }
    state.SetLabel(std::string(kind) + ", goal < 10 ms");
}
BENCHMARK(BM_RefuseDeepNesting)->DenseRange(0, 4)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

SUMVELLE_BENCHMARK_MAIN()
