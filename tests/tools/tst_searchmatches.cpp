/*
 * Tests how the search dialog turns find text into matches over its editor's text: splitting
 * friendly terms, converting wildcard terms into regular expressions, merging each term's matches,
 * the order in which errors are reported, the signature and description strings, and giving up on
 * searches that run too long. Each case builds a Fixture, whose search sets the dialog's line edit
 * and check boxes by object name and then calls BuildSearchMatches, so the dialog reads its input
 * as it would from a user. Results are compared as text through describe, so each table's expected
 * column is one space-separated string.
 */
#include "support/testsupport.h"

#include "tools/LimitedPattern.h"
#include "tools/searchdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

Q_DECLARE_METATYPE(QList<SearchDialog::SearchMatch>)

namespace {

// Matches written as "start:length" items, so that a table row reads at a glance.
QString describe(const QList<SearchDialog::SearchMatch>& matches)
{
    // Two matches at 0 of length 5 and at 8 of length 4 give "0:5 8:4"; an empty list gives an
    // empty string, which is how rows expecting no match are written.
    QStringList parts;
    for (const SearchDialog::SearchMatch& match : matches)
        parts << QStringLiteral("%1:%2").arg(match.start).arg(match.length);
    return parts.join(QLatin1Char(' '));
}

// Angle brackets make blanks at the edges of a phrase visible, as in "< a  b >", and a leading "-"
// marks an excluded term.
QString describe(const QList<SearchDialog::FriendlySearchTerm>& terms)
{
    QStringList parts;
    for (const SearchDialog::FriendlySearchTerm& term : terms)
        parts << (term.excluded ? QStringLiteral("-<") : QStringLiteral("<")) + term.text + QLatin1Char('>');
    return parts.join(QLatin1Char(' '));
}

// A dialog over its own editor, its controls set as a user sets them.
struct Fixture
{
    // The editor is declared before the dialog, so it is built first and destroyed last, and the
    // dialog's pointer to it stays valid for the dialog's whole life.
    QPlainTextEdit editor;
    SearchDialog dialog{&editor};

    // Every call sets all three controls, so no setting from an earlier call carries into this
    // one; ok and error are out-parameters filled by BuildSearchMatches.
    QList<SearchDialog::SearchMatch> search(const QString& text, const QString& findWhat, bool caseSensitive,
                                            bool regularExpression, bool& ok, QString& error)
    {
        editor.setPlainText(text);
        // The object names must match the dialog's own, since findChild returns null when no child
        // has that name.
        dialog.findChild<QLineEdit*>(QStringLiteral("TextSearch"))->setText(findWhat);
        dialog.findChild<QCheckBox*>(QStringLiteral("CheckCaseSensitive"))->setChecked(caseSensitive);
        dialog.findChild<QCheckBox*>(QStringLiteral("CheckRegularExpression"))->setChecked(regularExpression);
        return dialog.BuildSearchMatches(ok, error);
    }
};

} // namespace

class SearchMatchesTest : public QObject
{
    Q_OBJECT

private slots:
    void parseTerms_data();
    void parseTerms();
    void wildcardPattern_data();
    void wildcardPattern();
    void matches_data();
    void matches();
    void errorsInOrder_data();
    void errorsInOrder();
    void signatureAndDescription();
    void withoutTarget();
    void engineGivingUpIsReported_data();
    void engineGivingUpIsReported();
    void slowBuildEndsWithinBudget_data();
    void slowBuildEndsWithinBudget();
};

void SearchMatchesTest::parseTerms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("terms");
    // Spaces and tabs split terms, and blanks at either end yield no empty terms.
    QTest::newRow("words and blanks") << "  total \t memo  " << "<total> <memo>";
    QTest::newRow("exclusion") << "total -memo" << "<total> -<memo>";
    // A minus standing alone applies to the next term, whether that is a word or a quoted phrase.
    QTest::newRow("minus apart applies to next word") << "total - memo" << "<total> -<memo>";
    QTest::newRow("minus apart applies to next phrase") << "a -  \"b c\"" << "<a> -<b c>";
    QTest::newRow("lone minus dropped") << "-" << "";
    QTest::newRow("trailing minus dropped") << "a -" << "<a>";
    QTest::newRow("phrase keeps blanks") << "\" a  b \"" << "< a  b >";
    QTest::newRow("unclosed quote runs to end") << "x \"rest of  it" << "<x> <rest of  it>";
    QTest::newRow("empty quotes dropped") << "\"\" a" << "<a>";
    QTest::newRow("quote inside word is ordinary") << "a\"b" << "<a\"b>";
    QTest::newRow("minus inside word is ordinary") << "a-b" << "<a-b>";
    // A closing quote ends the phrase at once, so the following "c" starts a new term.
    QTest::newRow("closing quote needs no blank") << "\"a b\"c" << "<a b> <c>";
    QTest::newRow("line feed is whitespace") << "a\nb" << "<a> <b>";
    QTest::newRow("no-break space is whitespace") << QString("a") + QChar(0x00A0) + "b" << "<a> <b>";
}

void SearchMatchesTest::parseTerms()
{
    QFETCH(QString, text);
    QFETCH(QString, terms);
    Fixture fixture;
    QCOMPARE(describe(fixture.dialog.ParseFriendlySearchTerms(text)), terms);
}

void SearchMatchesTest::wildcardPattern_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("pattern");
    // "#" stands for one digit, and the point is escaped so it matches only a point.
    QTest::newRow("digits and a literal point") << "#.##" << "\\d\\.\\d\\d";
    // A star becomes the lazy ".*?" and a question mark any single character.
    QTest::newRow("lazy star and one character") << "a*b?" << "a.*?b.";
    QTest::newRow("negated set") << "[!0-9]" << "[^0-9]";
    // Only "!" negates a set; a caret is escaped so it stays a literal member.
    QTest::newRow("caret in set is literal") << "[^a]" << "[\\^a]";
    QTest::newRow("backslash in set escaped") << "[\\x]" << "[\\\\x]";
    QTest::newRow("empty brackets are literal") << "[]x" << "\\[\\]x";
    QTest::newRow("unclosed bracket is literal") << "[abc" << "\\[abc";
    // The set closes at its first "]", so any later "]" is an ordinary character and is escaped.
    QTest::newRow("set ends at first bracket") << "[ab]c]" << "[ab]c\\]";
    QTest::newRow("regex characters escaped") << "a+(b)" << "a\\+\\(b\\)";
    // As \0, a digit after it would read as part of an octal escape.
    QTest::newRow("NUL before a digit") << QString(QChar(0)) + QStringLiteral("1") << "\\x{0}1";
    // The backslash goes before the whole surrogate pair rather than between its two halves.
    QTest::newRow("pair outside the basic plane kept whole") << QString::fromUtf8("\xF0\x9F\x98\x80")
                                                             << QString::fromUtf8("\\\xF0\x9F\x98\x80");
}

void SearchMatchesTest::wildcardPattern()
{
    QFETCH(QString, term);
    QFETCH(QString, pattern);
    Fixture fixture;
    QCOMPARE(fixture.dialog.WildcardTermToRegularExpression(term), pattern);
}

void SearchMatchesTest::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("findWhat");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<QString>("expected");

    // Offsets:           0123456789012345678901
    const QString pad = "total 5\nmemo x\ntotal 7";
    // Term order does not matter: matches of every term are merged by start, giving total at 0,
    // memo at 8 and total at 15.
    QTest::newRow("two words merged in order") << pad << "memo total" << false << false << "0:5 8:4 15:5";
    // Every term that is not excluded must occur, or the result is empty, including the matches of
    // the terms that were found.
    QTest::newRow("one word missing") << pad << "total absent" << false << false << "";
    // One occurrence of an excluded term anywhere in the text empties the whole result.
    QTest::newRow("excluded word present anywhere") << pad << "total -memo" << false << false << "";
    QTest::newRow("excluded word absent") << pad << "total -absent" << false << false << "0:5 15:5";
    QTest::newRow("minus apart excludes") << pad << "total - memo" << false << false << "";
    // Only "3.14" matches, at offset 3 with length 4; "3,14" fails because the point is literal.
    QTest::newRow("digits wildcard") << "pi 3.14 or 3,14" << "#.##" << false << false << "3:4";
    QTest::newRow("negated set finds non-digit") << "12a4" << "[!0-9]" << false << false << "2:1";
    QTest::newRow("caret set finds caret or a") << "x^ya" << "[^a]" << false << false << "1:1 3:1";
    QTest::newRow("empty brackets literal") << "a[]x" << "[]x" << false << false << "1:3";
    QTest::newRow("unclosed bracket literal") << "x[abc" << "[abc" << false << false << "1:4";
    // The first match is "a cat" at 0:5; the next search starts where it ended, so the leading
    // star takes " b cat" as 5:6.
    QTest::newRow("leading star from previous match") << "a cat b cat" << "*cat" << false << false << "0:5 5:6";
    QTest::newRow("trailing star is lazy") << "cats" << "cat*" << false << false << "0:3";
    // After an empty match the global match looks for a non-empty one at the
    // same place, so a lone star gives every character on its own.
    QTest::newRow("lone star") << "ab" << "*" << false << false << "0:1 1:1";
    // A wildcard star crosses line feeds, unlike the regex dot in the row "regex dot stops at line
    // feed".
    QTest::newRow("star matches across lines") << "a\nb" << "a*b" << false << false << "0:3";
    QTest::newRow("case folded word") << "TOTAL" << "Total" << false << false << "0:5";
    QTest::newRow("case kept word") << "TOTAL" << "Total" << true << false << "";
    QTest::newRow("case folded set") << "B" << "[a-c]" << false << false << "0:1";
    QTest::newRow("case kept set") << "B" << "[a-c]" << true << false << "";
    // "a?" also matches "ab" at 1:2, and the duplicate range is kept only once.
    QTest::newRow("same range listed once") << "xab" << "ab a?" << false << false << "1:2";
    QTest::newRow("overlapping ranges both kept") << "abc" << "bc abc" << false << false << "0:3 1:2";
    // Ranges that start at the same place are ordered by length, so 0:2 comes before 0:3.
    QTest::newRow("equal starts shorter first") << "abc" << "abc ab" << false << false << "0:2 0:3";
    // A phrase matches its blanks exactly, so "a  b" at 4, which has two blanks, does not match.
    QTest::newRow("phrase with blanks") << "a b a  b" << "\"a b\"" << false << false << "0:3";
    // A line feed in the find text separates terms like any other blank.
    QTest::newRow("two-line selection as terms") << "one\ntwo" << "one\ntwo" << false << false << "0:3 4:3";
    // The emoji takes two UTF-16 units, so its match has length 2.
    QTest::newRow("emoji term") << QString::fromUtf8("a\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80")
                                << false << false << "1:2";
    QTest::newRow("NUL before a digit") << QStringLiteral("a") + QChar(0) + QStringLiteral("1b")
                                        << QString(QChar(0)) + QStringLiteral("1") << false << false << "1:2";
    // In regular expression mode empty matches are kept: "x*" matches with length 0 at offsets 0,
    // 1 and 2.
    QTest::newRow("regex empty matches kept") << "ab" << "x*" << false << true << "0:0 1:0 2:0";
    QTest::newRow("regex dot stops at line feed") << "a\nb" << "a.b" << false << true << "";
    QTest::newRow("regex case folded") << "ABC" << "b" << false << true << "1:1";
    QTest::newRow("regex case kept") << "ABC" << "b" << true << true << "";
    // In regular expression mode the find text is not split into terms, so blanks are searched as
    // written.
    QTest::newRow("regex blanks search blanks") << "a  b" << "  " << false << true << "1:2";
}

void SearchMatchesTest::matches()
{
    QFETCH(QString, text);
    QFETCH(QString, findWhat);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, regularExpression);
    QFETCH(QString, expected);
    Fixture fixture;
    // ok starts false and error starts as "stale", so the test shows that a successful build sets
    // ok and clears error.
    bool ok = false;
    QString error = QStringLiteral("stale");
    const auto found = fixture.search(text, findWhat, caseSensitive, regularExpression, ok, error);
    QVERIFY(ok);
    QCOMPARE(error, QString());
    QCOMPARE(describe(found), expected);
}

void SearchMatchesTest::errorsInOrder_data()
{
    QTest::addColumn<QString>("findWhat");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<QString>("error");
    // Empty find text is reported before anything else, in both modes.
    QTest::newRow("empty text") << "" << false << "Enter text to find";
    QTest::newRow("empty regex text") << "" << true << "Enter text to find";
    QTest::newRow("unbalanced parenthesis") << "(a" << true << "Invalid regular expression";
    // Options that lift the engine's limits are refused even when the rest of the pattern is
    // valid.
    QTest::newRow("match limit lifted")
        << "(*LIMIT_MATCH=4294967295)(a|aa)+c" << true
        << "The pattern option (*LIMIT_MATCH=4294967295) is refused: searches keep their own limits";
    // The refusal also applies when the limit option comes after another leading option.
    QTest::newRow("heap limit after another option")
        << "(*UTF)(*LIMIT_HEAP=99999999)a" << true
        << "The pattern option (*LIMIT_HEAP=99999999) is refused: searches keep their own limits";
    // Blanks alone, a lone minus and exclusions alone all leave nothing to search for.
    QTest::newRow("blanks only") << "   " << false << "Enter at least one term to find";
    QTest::newRow("lone minus") << "-" << false << "Enter at least one term to find";
    QTest::newRow("only exclusions") << "-a -b" << false << "Enter at least one term to find";
    QTest::newRow("descending range") << "[z-a]" << false << "Invalid wildcard expression";
    // An invalid excluded term is reported even though the missing word "absent" would otherwise
    // end the search with no matches, so terms are checked before any matching decides the result.
    QTest::newRow("invalid exclusion before missing term") << "absent -[z-a]" << false
                                                           << "Invalid wildcard expression";
    QTest::newRow("negated set of nothing") << "[!]" << false << "Invalid wildcard expression";
}

void SearchMatchesTest::errorsInOrder()
{
    QFETCH(QString, findWhat);
    QFETCH(bool, regularExpression);
    QFETCH(QString, error);
    Fixture fixture;
    // ok starts true so the test shows that a failing build clears it.
    bool ok = true;
    QString reported;
    const auto found = fixture.search(QStringLiteral("some text a b"), findWhat, false, regularExpression, ok,
                                      reported);
    QVERIFY(!ok);
    QCOMPARE(reported, error);
    QVERIFY(found.isEmpty());
}

void SearchMatchesTest::signatureAndDescription()
{
    Fixture fixture;
    bool ok = false;
    QString error;
    // The signature joins the find text with its CASE and REGEX flags on separate lines; the
    // description turns the line feed into a blank and quotes the result.
    fixture.search(QString(), QStringLiteral("a\nb"), true, false, ok, error);
    QCOMPARE(fixture.dialog.BuildSearchSignature(), QStringLiteral("a\nb\nCASE=1\nREGEX=0"));
    QCOMPARE(fixture.dialog.SearchDescription(), QStringLiteral("\"a b\""));
    fixture.search(QString(), QStringLiteral("x"), false, true, ok, error);
    QCOMPARE(fixture.dialog.BuildSearchSignature(), QStringLiteral("x\nCASE=0\nREGEX=1"));
}

void SearchMatchesTest::withoutTarget()
{
    // A dialog built with no editor reports an error instead of searching.
    SearchDialog dialog(nullptr);
    bool ok = true;
    QString error;
    QVERIFY(dialog.BuildSearchMatches(ok, error).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Search target is unavailable"));
}

// When the engine gives up, the search must not be read as "nothing found":
// an excluded term would then let the pad through.
void SearchMatchesTest::engineGivingUpIsReported_data()
{
    QTest::addColumn<QString>("findWhat");
    QTest::addColumn<bool>("regularExpression");
    QTest::newRow("regular expression") << "(a+)+b" << true;
}

void SearchMatchesTest::engineGivingUpIsReported()
{
    QFETCH(QString, findWhat);
    QFETCH(bool, regularExpression);
    Fixture fixture;
    bool ok = true;
    QString error;
    const auto found =
        fixture.search(QString(40, QLatin1Char('a')) + QStringLiteral("\nab"), findWhat, false, regularExpression, ok,
                       error);
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Search too complex"));
    QVERIFY(found.isEmpty());
}

// A pattern that stays under the engine's limit on every line can still take
// seconds over a long pad; the build is given up instead of freezing the
// window, and no match of it goes on afterwards.
void SearchMatchesTest::slowBuildEndsWithinBudget_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("findWhat");
    QTest::newRow("alternation before a digit") << QString(30, QLatin1Char('a')) << 60 << "(a|aa)*\\d";
    QTest::newRow("alternation to the end") << QString(32, QLatin1Char('a')) + QLatin1Char('!') << 300 << "(a|aa)+$";
}

void SearchMatchesTest::slowBuildEndsWithinBudget()
{
    QFETCH(QString, line);
    QFETCH(int, lines);
    QFETCH(QString, findWhat);
    Fixture fixture;
    QString text;
    // Each line gets its own line feed, so the text has "lines" lines of the same content.
    for (int i = 0; i < lines; ++i)
        text += line + QLatin1Char('\n');
    bool ok = true;
    QString error;
    const auto found = fixture.search(text, findWhat, false, true, ok, error);
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Search too complex"));
    QVERIFY(found.isEmpty());
    // A count of zero shows that no search work is still running after BuildSearchMatches has
    // returned.
    QCOMPARE(LimitedPattern::RunningSearches(), 0);
}

SUMVELLE_TEST_MAIN(SearchMatchesTest)
#include "tst_searchmatches.moc"
