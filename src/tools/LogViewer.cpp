#include "tools/LogViewer.h"

#include "tools/LimitedPattern.h"
#include "tools/TextFit.h"
#include "tools/TimeBudget.h"
#include "ui_LogViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The day list's rows, each measured once: the list asks the size of a row
// at every change of its current row and every scroll to one, and measuring
// lays the row's text out anew each time. A size is kept for the row's text
// together with everything else that measuring reads: the room given, the
// style, the font, the features and the state.
class DayRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // What QStyledItemDelegate::sizeHint measures, measured as it does.
        const QVariant given = index.data(Qt::SizeHintRole);
        if (given.isValid())
            return qvariant_cast<QSize>(given);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // A row with a picture or a check box is measured each time.
        if (item.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator))
            return style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
        const Measure measure{item.text,
                              item.rect.size(),
                              style,
                              item.font,
                              item.features,
                              item.state,
                              item.direction,
                              item.displayAlignment,
                              item.textElideMode,
                              item.decorationPosition,
                              item.decorationSize,
                              item.viewItemPosition};
        const auto kept = sizes.constFind(measure);
        if (kept != sizes.constEnd())
            return *kept;
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
        if (sizes.size() >= MaximumSizes)
            sizes.clear();
        sizes.insert(measure, size);
        return size;
    }

private:
    struct Measure
    {
        QString text;
        QSize room;
        const QStyle* style = nullptr;
        QFont font;
        QStyleOptionViewItem::ViewItemFeatures features;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        Qt::Alignment displayAlignment;
        Qt::TextElideMode textElideMode = Qt::ElideNone;
        QStyleOptionViewItem::Position decorationPosition = QStyleOptionViewItem::Left;
        QSize decorationSize;
        QStyleOptionViewItem::ViewItemPosition viewItemPosition = QStyleOptionViewItem::Invalid;

        bool operator==(const Measure& other) const
        {
            return text == other.text && room == other.room && style == other.style && font == other.font
                && features == other.features && state == other.state && direction == other.direction
                && displayAlignment == other.displayAlignment && textElideMode == other.textElideMode
                && decorationPosition == other.decorationPosition && decorationSize == other.decorationSize
                && viewItemPosition == other.viewItemPosition;
        }
    };
    // The text and the room tell most measures apart; the rest is compared.
    friend size_t qHash(const Measure& measure, size_t seed = 0)
    {
        return qHashMulti(seed, measure.text, measure.room.width(), measure.room.height());
    }
    // Enough for every day of a long log, in a few sizes of list.
    static constexpr qsizetype MaximumSizes = 8192;

    mutable QHash<Measure, QSize> sizes;
};

// The search controls at the form's places, each label, check box and radio
// button as wide as its text: the buttons beside the check boxes, and the
// preview beside the whole column, move right only where a text needs the
// room. Returns the column's right edge.
int PlaceSearchControls(Ui_LogViewer& ui)
{
    constexpr int gap = 6;
    const int searchForWidth = TextFit::Width(ui.LabelSearchFor);
    const int caseWidth = TextFit::Width(ui.CheckCaseSensitive);
    const int regexWidth = TextFit::Width(ui.CheckRegularExpression);
    const int reverseWidth = TextFit::Width(ui.CheckReverseSearch);
    const QSize cursorSize = ui.RadioStartCursor->sizeHint();
    const QSize newestSize = ui.RadioStartTop->sizeHint();

    // The check boxes' hints hold room enough after their texts.
    const int buttonsX = qMax(160, 20 + std::max({caseWidth, regexWidth, reverseWidth}));
    const int newestX = qMax(140, 10 + cursorSize.width() + gap);
    const int groupWidth = qMax(221, newestX + newestSize.width() + 10);
    const int right = std::max({256, buttonsX + 95, 10 + groupWidth});

    ui.LabelSearchFor->setGeometry(0, 10, searchForWidth, 22);
    const int searchX = qMax(50, searchForWidth + 2);
    ui.ButtonClearSearch->move(right - 21, 10);
    ui.TextSearch->setGeometry(searchX, 10, right - 25 - searchX, 24);
    ui.ButtonFindNext->move(buttonsX, 40);
    ui.CheckCaseSensitive->setGeometry(20, 70, caseWidth, 22);
    ui.ButtonFindPrevious->move(buttonsX, 70);
    ui.CheckRegularExpression->setGeometry(20, 90, regexWidth, 22);
    ui.ButtonCopyPreview->move(buttonsX, 100);
    ui.CheckReverseSearch->setGeometry(20, 110, reverseWidth, qMax(21, ui.CheckReverseSearch->sizeHint().height()));
    ui.GroupStartFrom->resize(groupWidth, 36);
    ui.RadioStartCursor->setGeometry(10, 14, cursorSize.width(), qMax(16, cursorSize.height()));
    ui.RadioStartTop->setGeometry(newestX, 12, newestSize.width(), qMax(20, newestSize.height()));
    return right;
}

// The resize layout: the preview and the list fill the window beside and
// below the search controls, and a status too long for one line wraps,
// taking its room from them.
void PlaceWidgets(Ui_LogViewer& ui, QSize size)
{
    const int width = size.width();
    const int height = size.height();
    const int right = PlaceSearchControls(ui);
    const int statusHeight = TextFit::StatusHeight(ui.LabelLogStatus, width - 117, 24);
    const int taken = statusHeight - 24;
    ui.TextLogPreview->setGeometry(right + 14, 10, width - right - 21, height - 50 - taken);
    ui.ListLogDays->setGeometry(0, 170, right, height - 209 - taken);
    ui.ButtonClose->setGeometry(width - 108, height - 33, 95, 26);
    ui.LabelLogStatus->setGeometry(0, height - 31 - taken, width - 117, statusHeight);
}

} // namespace

LogViewer::LogViewer(QWidget* parent) : QDialog(parent), ui(new Ui_LogViewer)
{
    ui->setupUi(this);
    setMinimumSize(320, 233);
    TextFit::Follow(this, [this] { PlaceWidgets(*ui, size()); });
    ui->ListLogDays->setItemDelegate(new DayRowDelegate(ui->ListLogDays));

    connect(ui->TextSearch, &QLineEdit::textChanged, this, [this]() { RebuildDayList(true); });
    connect(ui->CheckCaseSensitive, &QCheckBox::toggled, this, [this]() { RebuildDayList(true); });
    connect(ui->CheckRegularExpression, &QCheckBox::toggled, this, [this]() { RebuildDayList(true); });
    connect(ui->CheckReverseSearch, &QCheckBox::toggled, this, [this]() { RebuildDayList(true); });
    connect(ui->ListLogDays, &QListWidget::currentRowChanged, this, [this]() { LoadSelectedDay(); });
    connect(ui->ButtonFindNext, &QPushButton::clicked, this, [this]() { MoveToMatchingDay(1); });
    connect(ui->ButtonFindPrevious, &QPushButton::clicked, this, [this]() { MoveToMatchingDay(-1); });
    connect(ui->ButtonCopyPreview, &QPushButton::clicked, this, &LogViewer::CopyPreview);
    connect(ui->ButtonClearSearch, &QPushButton::clicked, ui->TextSearch, &QLineEdit::clear);
    connect(ui->ButtonSearchHelp, &QPushButton::clicked, this, &LogViewer::ShowSearchHelp);
    connect(ui->ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    highlightTimer = new QTimer(this);
    highlightTimer->setSingleShot(true);
    highlightTimer->setInterval(0);
    connect(highlightTimer, &QTimer::timeout, this, &LogViewer::HighlightSearchMatches);
    connect(ui->TextLogPreview->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const QPlainTextEdit* preview = ui->TextLogPreview;
        const QRect view = preview->viewport()->rect();
        const int top = preview->cursorForPosition(view.topLeft()).position();
        const int bottom = preview->cursorForPosition(view.bottomRight()).position();
        if (top < highlightedRange.first || bottom > highlightedRange.second)
            highlightTimer->start();
    });
}

LogViewer::~LogViewer()
{
    // Its thread reads none of the window, but must not outlive it.
    daySearch.reset();
    delete ui;
}

bool LogViewer::SearchRunning() const
{
    return daySearch != nullptr;
}

void LogViewer::OpenLogFile(const QString& path)
{
    logFilePath = path;
    // The days are read anew; an index into the old ones names no day.
    previewDayIndex = -1;
    daySearch.reset();
    ReadLogFile();
    if (logUnreadable)
        openingNotice = QStringLiteral("Could not open the calculator log");
    else if (logShortened)
        openingNotice = QStringLiteral("The calculator log is too large: only its newest %1 MB are shown")
                            .arg(maximumLogBytes >> 20);
    else
        openingNotice.clear();
    RebuildDayList(false);
    // A search kept from the last opening runs on while the window shows and
    // takes keys; its days, and the notice, come when it ends. Until then
    // nothing of the old log is shown.
    if (daySearch) {
        ShowNoDays();
        ui->LabelLogStatus->setText(QStringLiteral("Searching\u2026"));
    }
    show();
    raise();
    activateWindow();
}

QString LogViewer::BuildDateKey(const QDate& date) const
{
    return date.toString(Qt::ISODate);
}

void LogViewer::RebuildDayList(bool keepSelection)
{
    // The search still running answers an older key: it is dropped.
    daySearch.reset();
    const QString searchText = ui->TextSearch->text();
    const bool regularExpression = ui->CheckRegularExpression->isChecked();
    const QString signature = searchText + QLatin1Char('\n')
        + (ui->CheckCaseSensitive->isChecked() ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n')
        + (regularExpression ? QLatin1Char('1') : QLatin1Char('0'));
    const QString keyToKeep = keepSelection && (signature == lastSearchSignature || !ui->RadioStartTop->isChecked())
        ? selectedDayKey
        : QString();

    QList<SearchTerm> terms;
    QRegularExpression expression;
    QString error;
    if (regularExpression) {
        expression =
            QRegularExpression(searchText,
                               ui->CheckCaseSensitive->isChecked() ? QRegularExpression::NoPatternOption
                                                                   : QRegularExpression::CaseInsensitiveOption);
        // The engine's own compile says whether it is valid at less cost
        // than the expression's (see LimitedPattern.h).
        const QString refusal = LimitedPattern::RefusalMessage(searchText);
        if (!refusal.isEmpty())
            error = QStringLiteral("Regular expression error: ") + refusal;
        else if (!LimitedPattern(expression).IsValid())
            error = QStringLiteral("Regular expression error: ") + expression.errorString();
    } else {
        BuildFriendlySearchTerms(terms, error);
    }
    if (!error.isEmpty()) {
        ShowSearchError(error);
        return;
    }
    if (!searchText.trimmed().isEmpty() && !logDays.isEmpty()) {
        StartDaySearch(terms, expression, keyToKeep, signature);
        return;
    }
    QList<int> days;
    days.reserve(logDays.size());
    for (int i = 0; i < logDays.size(); ++i)
        days.append(i);
    if (ui->CheckReverseSearch->isChecked())
        std::reverse(days.begin(), days.end());
    ShowMatchingDays(days, keyToKeep, signature);
}

void LogViewer::ShowSearchError(const QString& error)
{
    ShowNoDays();
    ui->LabelLogStatus->setText(error);
    ShowOpeningNotice();
}

void LogViewer::ShowNoDays()
{
    matchingDays.clear();
    ui->ListLogDays->clear();
    // The list's reset may not report the lost row: the day goes in any case.
    LoadSelectedDay();
}

void LogViewer::ShowOpeningNotice()
{
    if (!openingNotice.isEmpty())
        ui->LabelLogStatus->setText(std::exchange(openingNotice, QString()));
}

int LogViewer::RowToSelect(const QList<LogDay>& days, const QList<int>& matching, const QString& key)
{
    if (!key.isEmpty()) {
        for (int row = 0; row < matching.size(); ++row) {
            if (days.at(matching.at(row)).date.toString(Qt::ISODate) == key)
                return row;
        }
    }
    return matching.isEmpty() ? -1 : 0;
}

void LogViewer::ShowMatchingDays(const QList<int>& days, const QString& keyToKeep, const QString& signature)
{
    matchingDays = days;
    {
        QListWidget* list = ui->ListLogDays;
        const QSignalBlocker blocker(list);
        QStringList rows;
        rows.reserve(matchingDays.size());
        // QDate's own names are English whatever the desktop's locale.
        for (int index : matchingDays)
            rows.append(logDays.at(index).date.toString(QStringLiteral("dddd, MMMM d, yyyy")));
        const int row = RowToSelect(logDays, matchingDays, keyToKeep);
        // Most keys and switches leave the rows as they were, and refilling
        // the list measures every row again for each change of its selection.
        // A hidden list is refilled: it brings its current row into view when
        // it shows.
        if (list->isVisible() && ListShows(rows)) {
            const int current = list->currentRow();
            list->setCurrentRow(row);
            // A refilled list would have brought its current row into view.
            if (row >= 0 && row == current && list->hasAutoScroll())
                list->scrollTo(list->currentIndex());
        } else {
            list->clear();
            list->addItems(rows);
            list->setCurrentRow(row);
        }
    }
    lastSearchSignature = signature;
    LoadSelectedDay();
    UpdateStatus();
    ShowOpeningNotice();
}

bool LogViewer::ListShows(const QStringList& rows) const
{
    if (ui->ListLogDays->count() != rows.size())
        return false;
    for (int row = 0; row < rows.size(); ++row) {
        if (ui->ListLogDays->item(row)->text() != rows.at(row))
            return false;
    }
    return true;
}

void LogViewer::LoadSelectedDay()
{
    const int row = ui->ListLogDays->currentRow();
    if (row >= 0 && row < matchingDays.size()) {
        const LogDay& day = logDays.at(matchingDays.at(row));
        selectedDayKey = BuildDateKey(day.date);
        // A day already shown keeps its text: on a long day the reload costs
        // far more than the search that a key runs.
        if (previewDayIndex != matchingDays.at(row)) {
            // Highlights still attached would follow every edit of the reload,
            // each one a cursor for the document to keep up to date.
            ui->TextLogPreview->setExtraSelections({});
            if (previewText.isEmpty() || previewText != day.text) {
                ui->TextLogPreview->setPlainText(day.text);
                // What the highlighting searches, read back once per day: the
                // document may store line breaks differently from the log.
                // Where it does not, the day's text is shared, not copied.
                const QString shown = ui->TextLogPreview->document()->toPlainText();
                previewText = shown == day.text ? day.text : shown;
            } else {
                // The text shown already, read anew with the log: laying it
                // out again would change nothing but the view, which a reload
                // puts back at the start.
                ui->TextLogPreview->moveCursor(QTextCursor::Start);
                previewText = day.text;
            }
            previewDayIndex = matchingDays.at(row);
        }
        HighlightSearchMatches();
    } else {
        previewDayIndex = -1;
        previewText.clear();
        selectedDayKey.clear();
        highlightsGivenUp = false;
        ui->TextLogPreview->setExtraSelections({});
        // Clearing builds the document anew even when it is empty already,
        // as it is after every search that matches no day.
        if (!ui->TextLogPreview->document()->isEmpty())
            ui->TextLogPreview->clear();
    }
    UpdateStatus();
}

void LogViewer::MoveToMatchingDay(int step)
{
    const int rows = ui->ListLogDays->count();
    if (rows == 0)
        return;
    const int current = ui->ListLogDays->currentRow();
    if (current < 0) {
        ui->ListLogDays->setCurrentRow(0);
        return;
    }
    const int target = current + step;
    if (target >= 0 && target < rows) {
        ui->ListLogDays->setCurrentRow(target);
        return;
    }
    ui->LabelLogStatus->setText(step >= 1 ? QStringLiteral("End of matching log days")
                                          : QStringLiteral("Beginning of matching log days"));
}

void LogViewer::UpdateStatus()
{
    QString status;
    if (logDays.isEmpty()) {
        status = QStringLiteral("No saved calculator sessions were found");
    } else if (matchingDays.isEmpty()) {
        status = QStringLiteral("No log days match the search");
    } else if (!selectedDayKey.isEmpty()) {
        const QListWidgetItem* item = ui->ListLogDays->currentItem();
        status = QString::number(matchingDays.size()) + QStringLiteral(" of ") + QString::number(logDays.size())
            + QStringLiteral(" log day(s) match \u2014 ") + (item ? item->text() : QString())
            + QStringLiteral(" selected");
    } else {
        status = QString::number(matchingDays.size()) + QStringLiteral(" log day(s) match");
    }
    if (highlightsGivenUp && !matchingDays.isEmpty())
        status += QStringLiteral(" \u2014 not highlighted: search too complex");
    ui->LabelLogStatus->setText(status);
}

void LogViewer::CopyPreview()
{
    QGuiApplication::clipboard()->setText(ui->TextLogPreview->document()->toPlainText(), QClipboard::Clipboard);
    ui->LabelLogStatus->setText(QStringLiteral("Preview copied to the clipboard"));
}

void LogViewer::ShowSearchHelp()
{
    QMessageBox::information(this, QStringLiteral("Log Viewer Search Help"),
                             QStringLiteral("Searches are evaluated against each complete day of saved calculator "
                                            "sessions.\n"
                                            "\n"
                                            "Words are AND conditions:  MORTGAGE PAYMENT\n"
                                            "Excluded words use a minus:  MORTGAGE -CAR\n"
                                            "Quoted text keeps a phrase together:  \"MORTGAGE PAYMENT\"\n"
                                            "Wildcards: * = any text, ? = one character, # = one digit.\n"
                                            "\n"
                                            "Regular Expression uses the search text directly."));
}

void LogViewer::resizeEvent(QResizeEvent* event)
{
    PlaceWidgets(*ui, event->size());
    QDialog::resizeEvent(event);
}
