#include "benchsupport.h"

#include "pad/mainwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>

// The solvers evaluate equations by substituting values into their text and
// parsing it again, so residual evaluations are their currency. Measured:
// residuals per second by number of unknowns, a 10-unknown linear block
// (goal under 20 ms), a root search that finds nothing (2,006 evaluations,
// goal under 100 ms) and the longest gap between the nonlinear solver's
// polls for events, which bounds how long a keypress takes to cancel it
// (goal under 150 ms); a pasted block of 1,000 linear equations (goal under
// 1 s), a dense one of 200 with and without its zeros written (goal under
// 3 s each) and how soon typing cancels a longer one (goal under 150 ms).

namespace {

QString Unknown(int i)
{
    return QStringLiteral("x%1").arg(i);
}

QList<QString> Unknowns(int n)
{
    QList<QString> names;
    for (int i = 0; i < n; ++i)
        names.append(Unknown(i).toUpper());
    std::sort(names.begin(), names.end());
    return names;
}

// Row k of a well-conditioned linear system: a dominant diagonal.
QString LinearEquation(int n, int k)
{
    QString text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += QStringLiteral(" + ");
        text += QStringLiteral("%1*%2").arg(i == k ? n + 1 : (i + k) % 3 + 1).arg(Unknown(i));
    }
    return text + QStringLiteral(" = %1").arg(k + 1);
}

// Row k of a pasted block of n equations with three unknowns each and a
// dominant diagonal; its answer is X_i = i % 7 - 3.
QString BlockEquation(int n, int k)
{
    const auto answer = [](int i) { return i % 7 - 3; };
    QString text = QStringLiteral("4*%1").arg(Unknown(k));
    int sum = 4 * answer(k);
    if (k + 1 < n) {
        text += QStringLiteral(" - %1").arg(Unknown(k + 1));
        sum -= answer(k + 1);
    }
    if (k + 2 < n) {
        text += QStringLiteral(" + 2*%1").arg(Unknown(k + 2));
        sum += 2 * answer(k + 2);
    }
    return text + QStringLiteral(" = %1").arg(sum);
}

QList<QString> Block(int n)
{
    QList<QString> equations;
    for (int k = 0; k < n; ++k)
        equations.append(BlockEquation(n, k));
    return equations;
}

// Sum of squares plus one: never zero, every unknown in every equation.
QString NeverZeroEquation(int n, int k)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("(%1 - %2)^2 + ").arg(Unknown(i)).arg(k);
    return text + QStringLiteral("1 = 0");
}

} // namespace

static void BM_ResidualEvaluation(benchmark::State& state)
{
    const int n = int(state.range(0));
    MainWindow window;
    const QString equation = LinearEquation(n, 0);
    const QList<QString> names = Unknowns(n);
    QList<double> values;
    for (int i = 0; i < n; ++i)
        values.append(0.625 * i + 1.75);
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(window.EvaluateSystemEquation(equation, names, values, ok));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResidualEvaluation)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(20);

static void BM_LinearBlockOf10(benchmark::State& state)
{
    MainWindow window;
    QList<QString> equations;
    for (int k = 0; k < 10; ++k)
        equations.append(LinearEquation(10, k));
    for (auto _ : state) {
        QList<QString> names;
        QList<double> values;
        bool underdetermined = false;
        if (!window.SolveLinearEquationSystem(equations, names, values, underdetermined))
            state.SkipWithError("the linear block was not solved");
    }
    state.SetLabel("goal < 20 ms");
}
BENCHMARK(BM_LinearBlockOf10)->Unit(benchmark::kMillisecond);

static void BM_FailedRootSearch(benchmark::State& state)
{
    MainWindow window;
    for (auto _ : state) {
        QString variable;
        double value = 0.0;
        if (window.SolveSingleVariableEquation(QStringLiteral("x^2 + 1 = 0"), variable, value))
            state.SkipWithError("a root was found");
    }
    state.counters["evaluations"] = 2006;
    state.SetLabel("goal < 100 ms");
}
BENCHMARK(BM_FailedRootSearch)->Unit(benchmark::kMillisecond);

// A single equation answered into the pad, root check included (goal: at
// most twice the time it took before roots were checked in binary128).
static void BM_SingleEquation(benchmark::State& state)
{
    static const QString equations[] = {
        QStringLiteral("3x = 200"),   QStringLiteral("x^2 = 2"),
        QStringLiteral("ln(x) = 2"),  QStringLiteral("sin(x) = 0.5"),
        QStringLiteral("1/x = 1e-7"), QStringLiteral("x^2 - 5.00000002x + 6.25000005 = 0"),
    };
    const QString& equation = equations[state.range(0)];
    MainWindow window;
    auto* pad = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    for (auto _ : state) {
        window.HandleEquationSet({equation});
        if (!pad->toPlainText().startsWith(QLatin1String("X = ")))
            state.SkipWithError("the equation was not answered");
        pad->clear();
    }
    state.SetLabel(equation.toStdString());
}
BENCHMARK(BM_SingleEquation)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Solves a pasted block once an iteration, each equation answered on a line.
static void SolveBlock(benchmark::State& state, const QList<QString>& equations, const char* goal)
{
    MainWindow window;
    auto* pad = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    for (auto _ : state) {
        window.HandleEquationSet(equations);
        if (pad->toPlainText().count(QLatin1Char('\n')) != equations.size())
            state.SkipWithError("the block was not answered");
        pad->clear();
    }
    state.SetLabel(goal);
}

// A pasted block of 1,000 linear equations in 1,000 unknowns, answered into
// the pad as the user would see it (goal under 1 s).
static void BM_LinearBlockOf1000(benchmark::State& state)
{
    SolveBlock(state, Block(1000), "goal < 1 s");
}
BENCHMARK(BM_LinearBlockOf1000)->Unit(benchmark::kMillisecond);

// A pasted dense block of 200 equations, every unknown in every one
// (goal under 3 s).
static void BM_DenseBlockOf200(benchmark::State& state)
{
    QList<QString> equations;
    for (int k = 0; k < 200; ++k)
        equations.append(LinearEquation(200, k));
    SolveBlock(state, equations, "goal < 3 s");
}
BENCHMARK(BM_DenseBlockOf200)->Unit(benchmark::kMillisecond);

// The same dense block with every zero written out: a third of the terms
// are 0*W, each a column measured once (goal under 3 s).
static void BM_DenseBlockOf200WithZeros(benchmark::State& state)
{
    QList<QString> equations;
    for (int k = 0; k < 200; ++k) {
        QString text;
        int sum = 0;
        for (int i = 0; i < 200; ++i) {
            const int a = i == k ? 201 : (i + k) % 3;
            sum += a * (i % 5 - 2);
            text += QStringLiteral("%1%2*%3").arg(i > 0 ? " + " : "").arg(a).arg(Unknown(i));
        }
        equations.append(text + QStringLiteral(" = %1").arg(sum));
    }
    SolveBlock(state, equations, "goal < 3 s");
}
BENCHMARK(BM_DenseBlockOf200WithZeros)->Unit(benchmark::kMillisecond);

// Typing while a long block is being solved: the time from the keypress to
// the handler's return (goal under 150 ms). The block is made long enough
// to be still running when the key comes, 50 ms in.
static void BM_CancelLongBlock(benchmark::State& state)
{
    MainWindow window;
    auto* pad = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    const QList<QString> equations = Block(int(state.range(0)));
    double longestMs = 0.0;
    double typedAtMs = 0.0;
    bool finishedFirst = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 typedAt = -1;
        QTimer::singleShot(50, [&] {
            typedAt = clock.nsecsElapsed();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(pad, &press);
        });
        clock.start();
        window.HandleEquationSet(equations);
        if (typedAt < 0)
            finishedFirst = true;
        else
            longestMs = std::max(longestMs, (clock.nsecsElapsed() - typedAt) / 1e6);
        typedAtMs = std::max(typedAtMs, typedAt / 1e6);
        QCoreApplication::processEvents();
        pad->clear();
    }
    if (finishedFirst)
        state.SkipWithError("the block finished before the key was typed");
    state.counters["keypress_to_return_ms"] = longestMs;
    // The key is delivered at the first poll for events after 50 ms.
    state.counters["key_delivered_at_ms"] = typedAtMs;
    state.SetLabel("goal < 150 ms");
}
BENCHMARK(BM_CancelLongBlock)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Ten equations in ten unknowns that never converge. A zero-interval timer
// runs once at every poll for events: it notes the gaps between polls and,
// after enough of them, types into the pad to cancel.
static void BM_NonlinearPollGap(benchmark::State& state)
{
    constexpr int Polls = 30;
    MainWindow window;
    auto* pad = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QList<QString> equations;
    for (int k = 0; k < 10; ++k)
        equations.append(NeverZeroEquation(10, k));

    double longestGapMs = 0.0;
    double totalGapMs = 0.0;
    int gaps = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 lastPoll = -1;
        int polls = 0;
        QTimer observer;
        observer.setInterval(0);
        QObject::connect(&observer, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastPoll >= 0) {
                const double gap = (now - lastPoll) / 1e6;
                longestGapMs = std::max(longestGapMs, gap);
                totalGapMs += gap;
                ++gaps;
            }
            lastPoll = now;
            if (++polls == Polls) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(pad, &press);
            }
        });
        observer.start();
        clock.start();
        window.HandleEquationSet(equations);
        observer.stop();
        pad->clear();
    }
    state.counters["longest_gap_ms"] = longestGapMs;
    state.counters["mean_gap_ms"] = gaps > 0 ? totalGapMs / gaps : 0.0;
    state.SetLabel("goal: longest gap < 150 ms");
}
BENCHMARK(BM_NonlinearPollGap)->Iterations(1)->Unit(benchmark::kMillisecond);

SUMVELLE_BENCHMARK_MAIN()
