/*
 * Checks the form's menu bar against a tab-separated table, menutree.tsv, which initTestCase reads
 * once into tree before it builds the form. Each row gives a parent, a kind (menu, action or
 * separator), an object name, a text, comma-separated flags and a shortcut. menuEntries walks each
 * container's actions in order against the rows with that parent, actionsInNoMenu checks the rows
 * whose parent is "-", and formHoldsExactlyTheListedObjects makes sure the form holds nothing
 * beyond the table. Two more tests check that each text is looked up in the MainWindow translation
 * context, and that no single & stands before a blank.
 */
#include "support/testsupport.h"

#include "pad/MainWindowForm.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>

// The menu tree is held against menutree.tsv, the one place where the tests
// spell it out. The form is built on a bare window, so that what the program
// changes after the form is set up (settings, menu wiring) does not blur the
// form's own defaults.

namespace {

// One table row; flags is already split on commas, and shortcut is in QKeySequence's portable text
// form.
struct MenuEntry
{
    QString parent;
    QString kind;
    QString name;
    QString text;
    QStringList flags;
    QString shortcut;
};

// The only flags the loader accepts, so a misspelt flag in the table fails that row's check.
const QStringList knownFlags = {"checkable", "checked", "disabled", "invisible"};

// Answers no lookup (so the form keeps its English texts) but records every
// context and source text it is asked for.
class RecordingTranslator : public QTranslator
{
public:
    // A QTranslator with no loaded translations counts as empty; reporting false lets
    // installTranslator succeed, and its result is checked below.
    bool isEmpty() const override { return false; }

    // Returning an empty string gives no translation, so setupUi keeps the English text. Only the
    // context and the source text are recorded, joined by |, and the disambiguation and the count
    // are ignored.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        requests.insert(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText));
        return QString();
    }

    bool wasAsked(const QString& context, const QString& sourceText) const
    {
        return requests.contains(context + QLatin1Char('|') + sourceText);
    }

private:
    // mutable because translate is const; each key is a context and a source text joined by |.
    mutable QSet<QString> requests;
};

} // namespace

class MenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void menuEntries_data();
    void menuEntries();

    void actionsInNoMenu_data();
    void actionsInNoMenu();

    void formHoldsExactlyTheListedObjects();
    void textsGoThroughTheMainWindowContext();
    void noMnemonicFallsOnABlank();

private:
    QList<MenuEntry> entriesOf(const QString& parent) const;
    void compareAction(QAction* action, const MenuEntry& entry) const;

    QList<MenuEntry> tree;
    QMainWindow window;
    MainWindowForm form;
};

void MenuBarTest::initTestCase()
{
    // QFINDTESTDATA gives an empty path when the file cannot be found, hence the check that
    // follows.
    const QString path = QFINDTESTDATA("menutree.tsv");
    QVERIFY2(!path.isEmpty(), "menutree.tsv not found");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.errorString()));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        // Blank lines, and lines that start with #, are comments in the table.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList columns = line.split(QLatin1Char('\t'));
        // A row may leave off its trailing columns; padding to six keeps the indexes below valid,
        // and the missing columns read as empty.
        while (columns.size() < 6)
            columns.append(QString());
        MenuEntry entry{columns[0], columns[1], columns[2], columns[3],
                        columns[4].split(QLatin1Char(','), Qt::SkipEmptyParts), columns[5]};
        // lineNumber counts skipped lines too, so each message points at the table's own line.
        const QString where = QStringLiteral("menutree.tsv line %1").arg(lineNumber);
        QVERIFY2(entry.kind == "menu" || entry.kind == "action" || entry.kind == "separator",
                 qPrintable(where + ": unknown kind " + entry.kind));
        // Only a separator may go without a name.
        QVERIFY2(entry.kind == "separator" || !entry.name.isEmpty(), qPrintable(where + ": no name"));
        for (const QString& flag : entry.flags)
            QVERIFY2(knownFlags.contains(flag), qPrintable(where + ": unknown flag " + flag));
        tree.append(entry);
    }
    QVERIFY(!tree.isEmpty());

    // The form is built once for the whole run, after the table has loaded, and every test reads
    // that same form.
    form.setupUi(&window);
}

// Keeps the table's order, which is the order the container's actions must have.
QList<MenuEntry> MenuBarTest::entriesOf(const QString& parent) const
{
    QList<MenuEntry> entries;
    for (const MenuEntry& entry : tree) {
        if (entry.parent == parent)
            entries.append(entry);
    }
    return entries;
}

void MenuBarTest::compareAction(QAction* action, const MenuEntry& entry) const
{
    QCOMPARE(action->text(), entry.text);
    QCOMPARE(action->isCheckable(), entry.flags.contains("checkable"));
    QCOMPARE(action->isChecked(), entry.flags.contains("checked"));
    // A hidden action reports itself disabled as well.
    QCOMPARE(action->isEnabled(), !entry.flags.contains("disabled") && !entry.flags.contains("invisible"));
    QCOMPARE(action->isVisible(), !entry.flags.contains("invisible"));
    // An empty shortcut column makes an empty sequence, so an action with no shortcut in the table
    // must have none.
    QCOMPARE(action->shortcut(), QKeySequence(entry.shortcut, QKeySequence::PortableText));
    // No action may carry a status tip or an icon.
    QVERIFY(action->statusTip().isEmpty());
    QVERIFY(action->icon().isNull());
}

void MenuBarTest::menuEntries_data()
{
    QTest::addColumn<QString>("container");
    // One row for the menu bar and one for each menu, named by object name; entriesOf then finds
    // that menu's children by the same name.
    QTest::newRow("menubar") << QStringLiteral("menubar");
    for (const MenuEntry& entry : std::as_const(tree)) {
        if (entry.kind == "menu")
            QTest::newRow(qPrintable(entry.name)) << entry.name;
    }
}

// Each menu's entries, in order: actions by object name with their texts,
// flags and shortcuts, separators, and submenus with their titles.
void MenuBarTest::menuEntries()
{
    QFETCH(QString, container);
    QWidget* widget = window.findChild<QWidget*>(container);
    QVERIFY2(widget, qPrintable("no object " + container));
    QVERIFY(qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget));

    const QList<MenuEntry> expected = entriesOf(container);
    const QList<QAction*> actual = widget->actions();
    // Compares only as far as both lists reach, so a difference in the shared part is reported
    // before the size check at the end.
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        const MenuEntry& entry = expected[i];
        QAction* action = actual[i];
        // Each failure message gives the position, the container, the kind and the name, since the
        // same kind repeats many times in one container.
        const QByteArray where = QStringLiteral("entry %1 of %2 (%3 %4)")
                                     .arg(i).arg(container, entry.kind, entry.name).toUtf8();
        if (entry.kind == "separator") {
            QVERIFY2(action->isSeparator(), where.constData());
        } else if (entry.kind == "menu") {
            // A submenu stands in its parent's list as its menuAction. The menu is found by name
            // and must be a child of this container.
            QMenu* menu = window.findChild<QMenu*>(entry.name);
            QVERIFY2(menu, where.constData());
            QVERIFY2(action == menu->menuAction(), where.constData());
            QCOMPARE(menu->title(), entry.text);
            QVERIFY2(menu->parent() == widget, where.constData());
        } else {
            QVERIFY2(!action->isSeparator() && !action->menu(), where.constData());
            QCOMPARE(action->objectName(), entry.name);
            // Every action belongs to the window itself, never to a menu.
            QVERIFY2(action->parent() == &window, where.constData());
            compareAction(action, entry);
        }
    }
    QCOMPARE(actual.size(), expected.size());
}

void MenuBarTest::actionsInNoMenu_data()
{
    QTest::addColumn<QString>("name");
    for (const MenuEntry& entry : entriesOf(QStringLiteral("-")))
        QTest::newRow(qPrintable(entry.name)) << entry.name;
}

// Actions that exist with a text but that no menu entry leads to.
void MenuBarTest::actionsInNoMenu()
{
    QFETCH(QString, name);
    // Only the window's direct children count, which is also where menuEntries requires every
    // action to live.
    QAction* action = window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(action);
    const QList<MenuEntry> entries = entriesOf(QStringLiteral("-"));
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const MenuEntry& e) { return e.name == name; });
    QVERIFY(entry != entries.end());
    compareAction(action, *entry);
    // Hidden, but not disabled: code can still trigger it.
    QSignalSpy triggered(action, &QAction::triggered);
    action->trigger();
    QCOMPARE(triggered.count(), 1);
    // associatedObjects lists each widget the action has been added to, and none of them may be a
    // menu or the menu bar.
    const QList<QObject*> placements = action->associatedObjects();
    for (QObject* placement : placements) {
        QVERIFY2(!qobject_cast<QMenu*>(placement) && !qobject_cast<QMenuBar*>(placement),
                 qPrintable(name + " stands in " + placement->objectName()));
    }
}

// The form has no action or menu beyond those the table lists, and none of
// them twice.
void MenuBarTest::formHoldsExactlyTheListedObjects()
{
    QStringList listedActions;
    QStringList listedMenus;
    for (const MenuEntry& entry : std::as_const(tree)) {
        // An action may be listed under several menus, so it is counted once. Menus are not
        // deduplicated, so a menu listed twice shows up as a difference.
        if (entry.kind == "action" && !listedActions.contains(entry.name))
            listedActions.append(entry.name);
        else if (entry.kind == "menu")
            listedMenus.append(entry.name);
    }

    QStringList formActions;
    // Actions are searched among direct children only, but menus at any depth, because a submenu
    // is a child of its parent menu.
    const QList<QAction*> actions = window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction* action : actions)
        formActions.append(action->objectName());
    QStringList formMenus;
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    for (QMenu* menu : menus)
        formMenus.append(menu->objectName());

    // Sorting makes the comparison independent of the order in which objects were created.
    listedActions.sort();
    formActions.sort();
    listedMenus.sort();
    formMenus.sort();
    QCOMPARE(formActions, listedActions);
    QCOMPARE(formMenus, listedMenus);
}

void MenuBarTest::textsGoThroughTheMainWindowContext()
{
    // A second window and form are built while the recorder is installed, because the shared form
    // was already set up in initTestCase.
    RecordingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QMainWindow translated;
    MainWindowForm translatedForm;
    translatedForm.setupUi(&translated);
    // Removed before translator goes out of scope at the end of this function.
    QCoreApplication::removeTranslator(&translator);

    const QString context = QStringLiteral("MainWindow");
    for (const MenuEntry& entry : std::as_const(tree)) {
        if (entry.kind == "separator")
            continue;
        QVERIFY2(translator.wasAsked(context, entry.text), qPrintable(entry.name + ": " + entry.text));
        // Shortcuts are translated too, so every shortcut in the table must have been asked for as
        // well.
        if (!entry.shortcut.isEmpty())
            QVERIFY2(translator.wasAsked(context, entry.shortcut), qPrintable(entry.name + ": " + entry.shortcut));
    }
    // Texts of the form that lie outside the menu tree; the last one is a single character given
    // by its code point.
    const QStringList formTexts = {"Sumvelle", "A Sumvelle update is available.",
                                   "Dismiss this update notice", QString(QChar(0x00D7))};
    for (const QString& text : formTexts)
        QVERIFY2(translator.wasAsked(context, text), qPrintable(text));
}

// A single "&" before a blank makes the blank the mnemonic: the entry shows
// an underscore where its "&" should be. "&&" is a literal ampersand.
void MenuBarTest::noMnemonicFallsOnABlank()
{
    // Each object name is joined to its text with a tab, so a failure can name the object; the
    // text is split off again below.
    QStringList texts;
    const QList<QAction*> actions = window.findChildren<QAction*>();
    for (QAction* action : actions)
        texts.append(action->objectName() + QLatin1Char('\t') + action->text());
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    for (QMenu* menu : menus)
        texts.append(menu->objectName() + QLatin1Char('\t') + menu->title());

    QStringList faulty;
    for (const QString& named : std::as_const(texts)) {
        const QString text = named.section(QLatin1Char('\t'), 1);
        // Each & is judged by the character after it, so the scan stops at the second-to-last
        // character.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('&'))
                continue;
            // && is a literal ampersand: both characters are skipped, so the second & is not taken
            // as a mnemonic marker. For example, "&&Save" passes and "& Save" fails.
            if (text.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            if (text.at(i + 1).isSpace()) {
                faulty.append(named);
                // One bad spot is enough to list the object.
                break;
            }
        }
    }
    QVERIFY2(faulty.isEmpty(), qPrintable(faulty.join(QLatin1Char('\n'))));
}

SUMVELLE_TEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
