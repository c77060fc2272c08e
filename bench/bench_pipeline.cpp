#include "benchsupport.h"

#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"

#include <QAction>
#include <QElapsedTimer>
#include "corpus.h"

// The typical pad lines, then lines with variables, ANS, word operators and
// number words. One iteration handles one line, so times are per line.
static const QStringList& Corpus()
{
    static const QStringList lines = TypicalLines()
        + QStringList{
            QStringLiteral("HEX(255)"),
            QStringLiteral("2x + 3x^2 - x/4"),
            QStringLiteral("PRICE * (1 + RATE) * 12"),
            QStringLiteral("ANS * 2 + ans / 3"),
            QStringLiteral("2e3x + E3 - ANS"),
            QStringLiteral("five plus three times two"),
            QStringLiteral("x raised to the power of two"),
            QStringLiteral("one hundred twenty-three divided by ANS"),
            QStringLiteral("FIVE MINUS THREE"),
        };
    return lines;
}

static void BM_EvaluateExpression(benchmark::State& state)
{
    MainWindow window;
    MainWindowTestAccess::prepare(window);
    window.findChild<QAction*>(QStringLiteral("actionUse_Word_Oporators"))->setChecked(true);
    const QStringList& lines = Corpus();
    int index = 0;
    for (auto _ : state) {
        bool ok = false;
        QString processed;
        benchmark::DoNotOptimize(window.EvaluateExpression(lines.at(index), ok, processed));
        if (!ok)
            state.SkipWithError("a corpus line failed to evaluate");
        index = (index + 1) % lines.size();
    }
    window.setProperty(MainWindow::OneTimeOutputBaseProperty, QVariant());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateExpression)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_FormatAnswer(benchmark::State& state)
{
    MainWindow window;
    const QList<double> values = {7.0, 0.1 + 0.2, 1.0 / 3.0, 1234567.891, -2.5, 1e20, 255.0, 66.66666666666667};
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.FormatAnswer(values.at(index)));
        index = (index + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatAnswer)->Repetitions(5)->ReportAggregatesOnly(true);

// Only the lines written with words: each fails once and is retried with
// the word operators.
static const QStringList& WordCorpus()
{
    static const QStringList lines = Corpus().mid(Corpus().indexOf(QStringLiteral("five plus three times two")));
    return lines;
}

// The whole road of an answer: evaluate the line, then write it.
static void RunPipeline(benchmark::State& state, const QStringList& lines)
{
    MainWindow window;
    MainWindowTestAccess::prepare(window);
    window.findChild<QAction*>(QStringLiteral("actionUse_Word_Oporators"))->setChecked(true);
    int index = 0;
    for (auto _ : state) {
        bool ok = false;
        QString processed;
        const double value = window.EvaluateExpression(lines.at(index), ok, processed);
        if (!ok)
            state.SkipWithError("a corpus line failed to evaluate");
        benchmark::DoNotOptimize(window.FormatAnswer(value));
        index = (index + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}

static void BM_Pipeline(benchmark::State& state)
{
    RunPipeline(state, Corpus());
}
BENCHMARK(BM_Pipeline)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_PipelineWordLines(benchmark::State& state)
{
    RunPipeline(state, WordCorpus());
}
BENCHMARK(BM_PipelineWordLines)->Repetitions(5)->ReportAggregatesOnly(true);

// A key on a long pasted line that fails ("1+" again and again, then "+"):
// the line is made ready and evaluated, as the live preview and Enter do,
// through both retries. Each iteration types or deletes the last "+", so the
// normaliser's cache of the last line never answers. Goals: under 50 ms for
// 200 KB, under 1 s for 1 MB.
static void BM_KeyOnLongFailingLine(benchmark::State& state)
{
    const int kilobytes = int(state.range(0));
    const double goal = kilobytes >= 1000 ? 1000.0 : 50.0;
    QString pasted;
    const int pairs = kilobytes * 1000 / 2;
    pasted.reserve(pairs * 2 + 1);
    for (int i = 0; i < pairs; ++i)
        pasted += QLatin1String("1+");
    MainWindow window;
    MainWindowTestAccess::prepare(window);
    window.findChild<QAction*>(QStringLiteral("actionUse_Word_Oporators"))->setChecked(true);
    window.findChild<QAction*>(QStringLiteral("actionIgnore_Text_When_Cannot_Solve"))->setChecked(true);
    // The catalogues are built on first use, once per process, not per key.
    bool warmOk = true;
    QString warmProcessed;
    window.EvaluateExpression(window.NormalizeSubmittedMath(QStringLiteral("1 apple + 2 kg +")), warmOk, warmProcessed);
    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        const QString line = typed ? pasted + QLatin1Char('+') : pasted;
        QElapsedTimer timer;
        timer.start();
        bool ok = true;
        QString processed;
        window.EvaluateExpression(window.NormalizeSubmittedMath(line), ok, processed);
        const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(milliseconds / 1000.0);
        state.counters["key_ms"] = milliseconds;
        state.counters["goal_ms"] = goal;
        state.counters["ratio_to_goal"] = milliseconds / goal;
        if (ok)
            state.SkipWithError("the failing line answered");
    }
    state.SetLabel(std::to_string(kilobytes) + " KB, goal < " + std::to_string(int(goal)) + " ms");
}
BENCHMARK(BM_KeyOnLongFailingLine)->Arg(200)->Arg(1000)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

SUMVELLE_BENCHMARK_MAIN()
