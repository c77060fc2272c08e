#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

class BackgroundTask;
class QResizeEvent;
class QTimer;
class Ui_LogViewer;

// The calculator log, read day by day: a list of the days found in the log,
// newest first, filtered by a search over each whole day, and a read-only
// preview of the selected day with the search's matches highlighted. Every
// opening reads the whole log again; nothing is ever written to it.
class LogViewer : public QDialog
{
    Q_OBJECT

public:
    // Every record of one calendar day, header lines included, in file order.
    struct LogDay
    {
        QDate date;
        QString text;
    };

    // One word or phrase of a friendly search.
    struct SearchTerm
    {
        bool excluded = false;
        QRegularExpression expression;
    };

    explicit LogViewer(QWidget* parent = nullptr);
    ~LogViewer() override;

    void OpenLogFile(const QString& path);
    // Whether a search started by a key is still running; its days and
    // highlights are shown when it ends, unless a newer key replaced it.
    bool SearchRunning() const;

    QString BuildDateKey(const QDate& date) const;
    bool BuildFriendlySearchTerms(QList<SearchTerm>& terms, QString& error) const;
    bool LogDayMatchesSearch(const LogDay& day, const QList<SearchTerm>& terms,
                             const QRegularExpression& expression) const;

    // How long one rebuild of the day list may search before it is given up
    // as too complex, and how many matches one day's preview highlights.
    static constexpr int searchTimeBudgetMs = 3000;
    static constexpr int maximumHighlights = 10000;
    // The highlighting runs on the window's thread: a pattern that takes
    // longer leaves the preview unhighlighted, and the status says why.
    static constexpr int highlightTimeBudgetMs = 300;
    // How much of the log, its newest part, one opening reads.
    static constexpr qint64 maximumLogBytes = qint64(64) << 20;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadLogFile();
    void RebuildDayList(bool keepSelection);
    void LoadSelectedDay();
    void MoveToMatchingDay(int step);
    void HighlightSearchMatches();
    // The start of the first line and the end of the last that the
    // highlighting searches.
    std::pair<qsizetype, qsizetype> HighlightedRange() const;
    void UpdateStatus();
    void ShowSearchHelp();
    void CopyPreview();
    // Searches the days on a thread of its own; the list is rebuilt when it ends.
    void StartDaySearch(const QList<SearchTerm>& terms, const QRegularExpression& expression, const QString& keyToKeep,
                        const QString& signature);
    // Fills the list with the given days, in the order given, and shows one.
    void ShowMatchingDays(const QList<int>& days, const QString& keyToKeep, const QString& signature);
    // Whether the list holds exactly these rows, in this order.
    bool ListShows(const QStringList& rows) const;
    void ShowSearchError(const QString& error);
    // Empties the list and the preview.
    void ShowNoDays();
    // Puts what the last opening found wrong with the log in the status,
    // once, when the first rebuild after it ends.
    void ShowOpeningNotice();
    // The row that shows the day of the given key, or else the first row.
    static int RowToSelect(const QList<LogDay>& days, const QList<int>& matching, const QString& key);

    Ui_LogViewer* ui = nullptr;
    QString logFilePath;
    QList<LogDay> logDays;
    QList<int> matchingDays;
    QString selectedDayKey;
    QString lastSearchSignature;
    // The index in logDays of the day whose text the preview holds; -1 for none.
    int previewDayIndex = -1;
    // The preview's plain text, as the highlighting searches it.
    QString previewText;
    // The last read found the log but could not read it.
    bool logUnreadable = false;
    // The log was larger than maximumLogBytes: its oldest part was left out.
    bool logShortened = false;
    // What ShowOpeningNotice shows; empty once shown or when all was read.
    QString openingNotice;
    std::unique_ptr<BackgroundTask> daySearch;
    // Highlights the preview anew once its scrolling comes to rest, when the
    // view has left the range the highlights were last searched in: a scroll
    // within it searches nothing.
    QTimer* highlightTimer = nullptr;
    std::pair<qsizetype, qsizetype> highlightedRange{0, -1};
    // The last highlighting gave up before its budget was spent.
    bool highlightsGivenUp = false;
    // The terms last built and what they were built from: the day list is
    // rebuilt at every switch as well as every key, and compiling the same
    // terms again took most of a rebuild.
    struct BuiltTerms
    {
        QString text;
        bool caseSensitive = false;
        bool built = false;
        QList<SearchTerm> terms;
        QString error;
    };
    mutable BuiltTerms lastTerms;
};
