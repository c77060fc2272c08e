// The windows whose widgets are placed by hand, at their default sizes under
// a real X server with the desktop's fonts: every label, check box, radio
// button and status line shows the whole of its text, neither cut by its own
// edge or a parent's nor covered by a neighbour. scripts/test-xcb runs it
// under Xvfb.

#include "help/HelpWindow.h"
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"
#include "tools/LogViewer.h"
#include "tools/UpdateWindow.h"
#include "tools/searchdialog.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// The rectangle, in the widget's own coordinates, that its text needs.
QRect NeededRect(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->wordWrap()) {
        // Where the wrapped lines stand, and all the height they need.
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QRect text = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap,
                                                             label->text());
        return QRect(0, 0, text.right() + 1 + margin, label->heightForWidth(label->width()));
    }
    const QSize hint = widget->sizeHint();
    // A check box's or radio button's hint holds some air above and below
    // its text; the text itself needs a line of the font.
    const int height = qobject_cast<const QLabel*>(widget) ? hint.height() : widget->fontMetrics().height();
    return QRect(0, 0, hint.width(), height);
}

// Why the widget does not show its whole text, or nothing when it does.
QString Fault(const QWidget* widget, const QWidget* window)
{
    const QString name = widget->objectName() + QLatin1String(" \"") + widget->property("text").toString()
        + widget->property("title").toString() + QLatin1String("\"");
    const QRect needed = NeededRect(widget);
    if (!widget->rect().contains(needed))
        return name + QStringLiteral(": %1 x %2 given, %3 x %4 needed")
                          .arg(widget->width())
                          .arg(widget->height())
                          .arg(needed.width())
                          .arg(needed.height());
    // Each parent up to the window must hold it, and no later sibling, which
    // is drawn over it, may cover any of it.
    const QWidget* child = widget;
    QRect rect = needed.translated(widget->pos());
    while (child != window) {
        const QWidget* parent = child->parentWidget();
        if (!parent->rect().contains(rect))
            return name + QLatin1String(": cut by the edge of ") + parent->objectName();
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
            if (sibling && sibling->isVisible() && !sibling->isWindow() && sibling->geometry().intersects(rect))
                return name + QLatin1String(": covered by ") + sibling->objectName();
        }
        rect.translate(parent->pos());
        child = parent;
    }
    return QString();
}

// Every visible label, check box and radio button of the window.
QStringList Faults(const QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        const bool hasText = qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget)
            || qobject_cast<const QRadioButton*>(widget);
        if (!hasText || !widget->isVisible() || widget->window() != window)
            continue;
        const QString fault = Fault(widget, window);
        if (!fault.isEmpty())
            faults.append(fault);
    }
    return faults;
}

#define VERIFY_SHOWS_ALL(window, when)                                                                              \
    do {                                                                                                            \
        QCoreApplication::processEvents();                                                                          \
        const QStringList faults = Faults(window);                                                                  \
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral(when ":\n") + faults.join(QLatin1Char('\n'))));      \
    } while (false)

void ShowAndWait(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

} // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findDialog();
    void logViewer();
    void helpWindow();
    void updateWindow();

private:
    std::unique_ptr<MainWindow> window;
};

void TextFitTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server with the desktop's fonts: scripts/test-xcb runs this under Xvfb");
}

void TextFitTest::init()
{
    window = TestSupport::createWindow();
}

void TextFitTest::cleanup()
{
    window.reset();
}

void TextFitTest::findDialog()
{
    QPlainTextEdit pad;
    pad.setPlainText(QStringLiteral("12 result\nresult 5\nanother result, and a result more\n"));
    SearchDialog dialog(&pad, window.get());
    dialog.OpenSearch();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    VERIFY_SHOWS_ALL(&dialog, "opened");
    // The window keeps its size wherever the texts fit in it.
    QVERIFY(dialog.width() >= 470);
    QVERIFY(dialog.height() >= 128);

    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("TextSearch"));
    search->setText(QStringLiteral("result"));
    dialog.FindNext();
    VERIFY_SHOWS_ALL(&dialog, "found");
    for (int i = 0; i < 4; ++i)
        dialog.FindNext();
    VERIFY_SHOWS_ALL(&dialog, "wrapped");
    dialog.FindPrevious();
    dialog.findChild<QCheckBox*>(QStringLiteral("CheckWrapAround"))->setChecked(false);
    dialog.FindPrevious();
    VERIFY_SHOWS_ALL(&dialog, "at the beginning");
    search->setText(QStringLiteral("nowhere to be found -excluded \"a phrase\""));
    dialog.FindNext();
    VERIFY_SHOWS_ALL(&dialog, "nothing found");
    search->setText(QString());
    dialog.FindNext();
    VERIFY_SHOWS_ALL(&dialog, "no term");

    // A status longer than the line wraps, and the window grows to show it,
    // then shrinks back.
    search->setText(QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen fourteen"));
    dialog.FindNext();
    VERIFY_SHOWS_ALL(&dialog, "a long status");
    QVERIFY(dialog.height() > 128);
    search->setText(QStringLiteral("result"));
    VERIFY_SHOWS_ALL(&dialog, "ready again");
    QCOMPARE(dialog.height(), 128);
}

void TextFitTest::logViewer()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(QStringLiteral("Sumvelle.log"));
    QFile log(path);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("--------------------Mon Mar 2 10:00:00 2026--------------------\n1+2\n3\n"
              "--------------------Tue Mar 3 11:00:00 2026--------------------\n12 inch to cm\n30.48\n");
    log.close();

    LogViewer viewer(window.get());
    viewer.OpenLogFile(path);
    ShowAndWait(&viewer);
    VERIFY_SHOWS_ALL(&viewer, "opened");
    viewer.findChild<QRadioButton*>(QStringLiteral("RadioStartTop"))->setChecked(true);
    viewer.findChild<QCheckBox*>(QStringLiteral("CheckReverseSearch"))->setChecked(true);
    viewer.findChild<QLineEdit*>(QStringLiteral("TextSearch"))->setText(QStringLiteral("inch"));
    VERIFY_SHOWS_ALL(&viewer, "searched");
    viewer.findChild<QPushButton*>(QStringLiteral("ButtonFindNext"))->click();
    VERIFY_SHOWS_ALL(&viewer, "at the end");
    viewer.findChild<QLineEdit*>(QStringLiteral("TextSearch"))->setText(QStringLiteral("nowhere"));
    VERIFY_SHOWS_ALL(&viewer, "nothing found");
}

void TextFitTest::helpWindow()
{
    HelpWindow* help = MainWindowTestAccess::ensureHelpWindow(*window);
    help->ShowHelp(QStringLiteral("SPECIAL:INDEX"), QString());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    VERIFY_SHOWS_ALL(help, "opened");

    // No entry of the tree is cut short: the column is as wide as the
    // widest, and the tree scrolls to it.
    auto* tree = help->findChild<QTreeView*>(QStringLiteral("helpTree"));
    tree->expandAll();
    QCoreApplication::processEvents();
    const int widest = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(0);
    QVERIFY2(tree->header()->sectionSize(0) >= widest,
             qPrintable(QStringLiteral("%1 < %2").arg(tree->header()->sectionSize(0)).arg(widest)));

    help->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("interest"));
    VERIFY_SHOWS_ALL(help, "searched");
    help->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->clear();
    help->ShowHelp(QStringLiteral("SPECIAL:ALL"), QString());
    VERIFY_SHOWS_ALL(help, "the manual");
}

void TextFitTest::updateWindow()
{
    UpdateWindow update(window.get());
    update.SetReleaseState(false, TravokMonetization::ReleaseMetadata(), TravokMonetization::Unknown);
    ShowAndWait(&update);
    VERIFY_SHOWS_ALL(&update, "no release");

    TravokMonetization::ReleaseMetadata release;
    release.currentVersion = QStringLiteral("2.0.0");
    release.upgradePrice = QStringLiteral("$19.99");
    update.SetReleaseState(true, release, TravokMonetization::NewerMajor);
    VERIFY_SHOWS_ALL(&update, "a major release");
    update.SetReleaseState(true, release, TravokMonetization::NewerMinor);
    VERIFY_SHOWS_ALL(&update, "a release");
}

SUMVELLE_TEST_MAIN(TextFitTest)
#include "textfit.moc"
