/*
 * A find dialog for a QPlainTextEdit. It sizes and places its controls to fit their texts, builds
 * the full list of matches for the current criteria on every Find Next or Find Previous, and
 * selects one of them in the editor. Two members carry state between finds: restartSearch and
 * lastSearchSignature. Together they decide whether a find steps on from the match that is already
 * selected or starts again from the cursor or the top. Opening the dialog, or changing any
 * criterion, resets both. The status label reports errors, counts, position and wrapping.
 */
#include "tools/searchdialog.h"

#include "tools/TextFit.h"
#include "ui_searchdialog.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QStringList>
#include <QTextCursor>

#include <algorithm>

namespace {

// Placed between a wrap notice and the count, as in "Wrapped to beginning — Found …".
const QString emDashSeparator = QStringLiteral(" \u2014 ");

// The form's places, each label, check box and radio button as wide as its
// text; a neighbour moves right only where a text needs the room, and the
// window grows past 470 x 128 only where the texts cannot fit within it.
void PlaceByText(Ui_SearchDialog& ui, QDialog& dialog)
{
    constexpr int gap = 6;
    const int findWhatWidth = TextFit::Width(ui.LabelFindWhat);
    const int caseWidth = TextFit::Width(ui.CheckCaseSensitive);
    const int cursorWidth = TextFit::Width(ui.RadioStartCursor);
    const int topWidth = TextFit::Width(ui.RadioStartTop);
    const int regexWidth = TextFit::Width(ui.CheckRegularExpression);
    const int wrapWidth = TextFit::Width(ui.CheckWrapAround);

    // Case Sensitive, then the Start from group with its radios side by side.
    const int topX = qMax(110, 10 + cursorWidth + gap);
    // The group sits at x 130 unless the Case Sensitive box needs more room; a box text 120 wide
    // gives 20 + 120 + 6 = 146.
    const int groupX = qMax(130, 20 + caseWidth + gap);
    // topX is measured inside the group, so the group is made wide enough for the Top radio plus a
    // 10 margin.
    const int groupWidth = qMax(171, topX + topWidth + 10);
    // Regular Expression, Wrap Around and Search Help..., which gives up
    // room it does not need before anything moves right.
    const int wrapX = qMax(150, 20 + regexWidth + gap);
    const int helpX = qMax(260, wrapX + wrapWidth + gap);
    // The help button keeps its text width but may take up to 110, or whatever is left before 370;
    // helpX 300 gives it at least 70.
    const int helpWidth = qMax(TextFit::Width(ui.ButtonSearchHelp), qMin(110, 370 - helpX));
    // The button column starts at 370 at the least, pushed right by the group (plus 5) or the help
    // button. The window is then 100 wider, so with default texts it is 470.
    const int buttonsX = std::max({370, groupX + groupWidth + 5, helpX + helpWidth});
    const int width = buttonsX + 100;

    ui.LabelFindWhat->setGeometry(10, 12, findWhatWidth, 22);
    const int searchX = qMax(64, 10 + findWhatWidth + 3);
    // The search field runs from just past its label to 5 short of the button column.
    ui.TextSearch->setGeometry(searchX, 10, buttonsX - 5 - searchX, 24);
    ui.ButtonFindNext->move(buttonsX, 10);
    ui.CheckCaseSensitive->setGeometry(20, 40, caseWidth, 22);
    ui.GroupStartFrom->setGeometry(groupX, 34, groupWidth, 36);
    ui.RadioStartCursor->setGeometry(10, 14, cursorWidth, 20);
    ui.RadioStartTop->setGeometry(topX, 14, topWidth, 20);
    ui.ButtonFindPrevious->move(buttonsX, 40);
    ui.CheckRegularExpression->setGeometry(20, 70, regexWidth, 22);
    ui.CheckWrapAround->setGeometry(wrapX, 70, wrapWidth, 22);
    ui.ButtonSearchHelp->setGeometry(helpX, 70, helpWidth, 26);
    ui.ButtonClose->move(buttonsX, 70);
    // A status too long for one line wraps, and the window grows to show it;
    // its text keeps clear of the size grip in the corner.
    if (const auto* grip = dialog.findChild<QSizeGrip*>())
        ui.LabelSearchStatus->setContentsMargins(0, 0, grip->sizeHint().width(), 0);
    // 10 of margin on the left and 9 on the right.
    const int statusWidth = width - 19;
    const int statusHeight = TextFit::StatusHeight(ui.LabelSearchStatus, statusWidth, 24);
    ui.LabelSearchStatus->setGeometry(10, 100, statusWidth, statusHeight);
    // A one-line status 24 high gives 104 + 24 = 128, the default height.
    const QSize size(width, 104 + statusHeight);
    // The size is set only when it changes, so a repeated layout that computes the same size does
    // not resize the window.
    if (dialog.minimumSize() != size || dialog.maximumSize() != size)
        dialog.setFixedSize(size);
}

} // namespace

SearchDialog::SearchDialog(QPlainTextEdit* target, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_SearchDialog)
    , searchTarget(target)
{
    // setupUi must run first: both the connections and the layout use the widgets it creates.
    ui->setupUi(this);
    ConnectControls();
    // The status text is set before the first layout because the status height is computed from
    // it.
    ui->LabelSearchStatus->setText(QStringLiteral("Ready"));
    // The first layout runs here; the same layout is handed to TextFit::Follow so it can be
    // repeated later.
    PlaceByText(*ui, *this);
    TextFit::Follow(this, [this] { PlaceByText(*ui, *this); });
}

SearchDialog::~SearchDialog()
{
    // ui is allocated with new in the constructor and owned only by this dialog.
    delete ui;
}

void SearchDialog::ConnectControls()
{
    connect(ui->ButtonFindNext, &QPushButton::clicked, this, &SearchDialog::FindNext);
    connect(ui->ButtonFindPrevious, &QPushButton::clicked, this, &SearchDialog::FindPrevious);
    connect(ui->ButtonSearchHelp, &QPushButton::clicked, this, &SearchDialog::ShowSearchHelp);
    connect(ui->ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // Every search criterion resets the walk. Wrap Around is not connected, so toggling it keeps
    // the current position.
    connect(ui->TextSearch, &QLineEdit::textChanged, this, &SearchDialog::SearchCriteriaChanged);
    connect(ui->CheckCaseSensitive, &QCheckBox::toggled, this, &SearchDialog::SearchCriteriaChanged);
    connect(ui->CheckRegularExpression, &QCheckBox::toggled, this, &SearchDialog::SearchCriteriaChanged);
    connect(ui->RadioStartCursor, &QRadioButton::toggled, this, &SearchDialog::SearchCriteriaChanged);
    connect(ui->RadioStartTop, &QRadioButton::toggled, this, &SearchDialog::SearchCriteriaChanged);
}

void SearchDialog::OpenSearch()
{
    // A selection in the editor seeds the search text. selectedText marks paragraph breaks with
    // U+2029, and those are turned back into newlines.
    if (searchTarget && searchTarget->textCursor().hasSelection()) {
        QString selected = searchTarget->textCursor().selectedText();
        selected.replace(QChar(0x2029), QLatin1Char('\n'));
        ui->TextSearch->setText(selected);
    }
    // Reopening always makes the next find start afresh from the cursor or the top.
    restartSearch = true;
    lastSearchSignature.clear();
    show();
    raise();
    activateWindow();
    ui->TextSearch->setFocus(Qt::OtherFocusReason);
    ui->TextSearch->selectAll();
}

void SearchDialog::SearchCriteriaChanged()
{
    restartSearch = true;
    lastSearchSignature.clear();
    ui->LabelSearchStatus->setText(QStringLiteral("Ready"));
}

// Returns false only after writing the reason to the status label, and the caller then stops. On
// success, continues says no restart is pending and the criteria match the last find. current is
// the index of the match exactly selected, or -1.
bool SearchDialog::PrepareFind(QList<SearchMatch>& matches, QString& signature, bool& continues, int& current)
{
    bool ok = true;
    QString error;
    matches = BuildSearchMatches(ok, error);
    if (!ok) {
        ui->LabelSearchStatus->setText(error);
        return false;
    }
    if (matches.isEmpty()) {
        ui->LabelSearchStatus->setText(QStringLiteral("No matches found for ") + SearchDescription());
        return false;
    }
    signature = BuildSearchSignature();
    continues = !restartSearch && signature == lastSearchSignature;
    current = FindCurrentMatchIndex(matches);
    return true;
}

void SearchDialog::FindNext()
{
    QList<SearchMatch> matches;
    QString signature;
    bool continues = false;
    int current = -1;
    if (!PrepareFind(matches, signature, continues, current))
        return;

    const int count = int(matches.size());
    int candidate = -1;
    // When continuing, the walk steps one match on. From the last match (current 2 of 3) there is
    // no candidate, so the search wraps or reports the end.
    if (continues && current >= 0) {
        if (current + 1 < count)
            candidate = current + 1;
    } else {
        // searchTarget is non-null here, because BuildSearchMatches fails without it. A fresh find
        // takes the first match starting at or after the selection end, so a match that is already
        // selected is skipped.
        const int from = ui->RadioStartTop->isChecked() ? 0 : searchTarget->textCursor().selectionEnd();
        for (int i = 0; i < count && candidate < 0; ++i) {
            if (matches.at(i).start >= from)
                candidate = i;
        }
    }

    if (candidate >= 0) {
        SelectMatch(matches.at(candidate));
        SetFoundStatus(candidate, count, QString());
    } else if (ui->CheckWrapAround->isChecked()) {
        SelectMatch(matches.first());
        SetFoundStatus(0, count, QStringLiteral("Wrapped to beginning"));
    } else {
        ui->LabelSearchStatus->setText(QStringLiteral("Reached end of document \u2014 result %1 of %1").arg(count));
    }
    // From now on, finds with unchanged criteria continue from the selected match.
    restartSearch = false;
    lastSearchSignature = signature;
}

void SearchDialog::FindPrevious()
{
    QList<SearchMatch> matches;
    QString signature;
    bool continues = false;
    int current = -1;
    if (!PrepareFind(matches, signature, continues, current))
        return;

    const int count = int(matches.size());
    int candidate = -1;
    if (continues && current >= 0) {
        // When continuing from the first match, this gives -1, which leads to wrapping or the
        // beginning message.
        candidate = current - 1;
    } else {
        // A fresh backward find takes the last match that ends at or before the selection start.
        // With the selection at 10, a match at 7 of length 3 ends at 10 and qualifies.
        const int before = ui->RadioStartTop->isChecked() ? 0 : searchTarget->textCursor().selectionStart();
        for (int i = count - 1; i >= 0 && candidate < 0; --i) {
            if (matches.at(i).start + matches.at(i).length <= before)
                candidate = i;
        }
    }

    if (candidate >= 0) {
        SelectMatch(matches.at(candidate));
        SetFoundStatus(candidate, count, QString());
    } else if (ui->CheckWrapAround->isChecked()) {
        // Wrapping backwards lands on the final match, reported as result count of count.
        SelectMatch(matches.last());
        SetFoundStatus(count - 1, count, QStringLiteral("Wrapped to end"));
    } else {
        ui->LabelSearchStatus->setText(
            QStringLiteral("Reached beginning of document \u2014 result 1 of %1").arg(count));
    }
    restartSearch = false;
    lastSearchSignature = signature;
}

// A match counts as current only when the selection covers exactly its start and length. A partial
// overlap gives -1, and the find then starts from the cursor.
int SearchDialog::FindCurrentMatchIndex(const QList<SearchMatch>& matches) const
{
    if (!searchTarget)
        return -1;
    const QTextCursor cursor = searchTarget->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    for (int i = 0; i < matches.size(); ++i) {
        if (matches.at(i).start == start && matches.at(i).length == length)
            return i;
    }
    return -1;
}

void SearchDialog::SelectMatch(const SearchMatch& match)
{
    if (!searchTarget)
        return;
    // The anchor is placed at the match start and the cursor at its end, so the whole match is
    // selected.
    QTextCursor cursor(searchTarget->document());
    cursor.setPosition(match.start);
    cursor.setPosition(match.start + match.length, QTextCursor::KeepAnchor);
    searchTarget->setTextCursor(cursor);
    searchTarget->ensureCursorVisible();
    // The pad is selected, but the keyboard stays with the dialog.
    raise();
    activateWindow();
}

// index is zero-based and shown one-based. Index 1 of 4 with no prefix reads "Found 4 results for
// "x" — showing result 2 of 4".
void SearchDialog::SetFoundStatus(int index, int count, const QString& prefix)
{
    QString status;
    if (!prefix.isEmpty())
        status = prefix + emDashSeparator;
    if (count == 1)
        status += QStringLiteral("Found 1 result for ") + SearchDescription();
    else
        status += QStringLiteral("Found %1 results for ").arg(count) + SearchDescription()
            + QStringLiteral(" \u2014 showing result %1 of %2").arg(index + 1).arg(count);
    ui->LabelSearchStatus->setText(status);
}

void SearchDialog::ShowSearchHelp()
{
    // Built once, on the first request for help.
    static const QStringList lines = {
        QStringLiteral("Friendly Search"),
        QString(),
        QStringLiteral("word"),
        QStringLiteral("    Finds text anywhere in the calculator pad."),
        QString(),
        QStringLiteral("\"exact phrase\""),
        QStringLiteral("    Keeps spaces together as one search term."),
        QString(),
        QStringLiteral("word1 word2"),
        QStringLiteral("    AND search. Every positive term must occur in the pad; Find Next walks their occurrences "
                       "in document order."),
        QString(),
        QStringLiteral("-word"),
        QStringLiteral("    Excludes the search when that term occurs anywhere in the pad."),
        QString(),
        QStringLiteral("Wildcards"),
        QString(),
        QStringLiteral("*       Zero or more characters"),
        QStringLiteral("?       Exactly one character"),
        QStringLiteral("#       Exactly one numeric digit"),
        QStringLiteral("[abc]   One character from the set"),
        QStringLiteral("[a-z]   One character from the range"),
        QStringLiteral("[!abc]  One character not in the set"),
        QString(),
        QStringLiteral("Regular Expression"),
        QString(),
        QStringLiteral("When Regular Expression is checked, the friendly parser and wildcard language are bypassed. "
                       "The entire Find What field is used as a raw regular expression. Case Sensitive still "
                       "applies."),
    };
    QMessageBox::information(this, QStringLiteral("Sumvelle Search Help"), lines.join(QLatin1Char('\n')),
                             QMessageBox::Ok, QMessageBox::NoButton);
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    // F2 returns to the search field with its text selected, ready to be typed over.
    if (event->key() == Qt::Key_F2) {
        ui->TextSearch->setFocus(Qt::OtherFocusReason);
        ui->TextSearch->selectAll();
        event->accept();
        return;
    }
    // F3 finds the next match, and Shift+F3 the previous one, from anywhere in the dialog.
    if (event->key() == Qt::Key_F3) {
        if (event->modifiers() & Qt::ShiftModifier)
            FindPrevious();
        else
            FindNext();
        event->accept();
        return;
    }
    // Other keys keep the dialog's default handling.
    QDialog::keyPressEvent(event);
}
