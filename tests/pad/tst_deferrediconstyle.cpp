// The program's style reads the menu bar's overflow icons only when they are
// first drawn, and draws everything as the platform's style does.

#include "pad/DeferredIconStyle.h"
#include "support/testsupport.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>

namespace {

// A main window whose menu bar holds the program's five titles, at the given
// width: too narrow for them, the bar shows its overflow button.
QImage MenuBarWindow(int width)
{
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&Options", "&Tools", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
    window.resize(width, 120);
    window.show();
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

} // namespace

class DeferredIconStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void menuBarReadsNoImage()
    {
        // First, so that nothing else in this process has read an image yet.
        QVERIFY(!TestSupport::libraryLoaded("/imageformats/"));
        QApplication::setStyle(new DeferredIconStyle);
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.show();
        QCoreApplication::processEvents();
        QVERIFY(!TestSupport::libraryLoaded("/imageformats/"));
    }

    void iconsAsThePlatformStyle_data()
    {
        QTest::addColumn<int>("standardIcon");
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("mode");
        QTest::newRow("horizontal 16") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16 << int(QIcon::Normal);
        QTest::newRow("horizontal 8") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 8 << int(QIcon::Normal);
        QTest::newRow("horizontal 32") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 32 << int(QIcon::Normal);
        QTest::newRow("horizontal disabled") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16 << int(QIcon::Disabled);
        QTest::newRow("vertical 16") << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16 << int(QIcon::Normal);
        QTest::newRow("vertical active") << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16 << int(QIcon::Active);
        QTest::newRow("not deferred") << int(QStyle::SP_DialogOkButton) << 16 << int(QIcon::Normal);
    }

    void iconsAsThePlatformStyle()
    {
        QFETCH(int, standardIcon);
        QFETCH(int, extent);
        QFETCH(int, mode);
        const auto which = QStyle::StandardPixmap(standardIcon);
        const DeferredIconStyle style;
        const QIcon deferred = style.standardIcon(which);
        const QIcon platform = style.baseStyle()->standardIcon(which);
        QCOMPARE(deferred.isNull(), platform.isNull());
        QCOMPARE(deferred.availableSizes(), platform.availableSizes());
        const QSize size(extent, extent);
        QCOMPARE(deferred.actualSize(size), platform.actualSize(size));
        QCOMPARE(deferred.pixmap(size, QIcon::Mode(mode)).toImage(), platform.pixmap(size, QIcon::Mode(mode)).toImage());
        QCOMPARE(deferred.pixmap(size, 2.0, QIcon::Mode(mode)).toImage(),
                 platform.pixmap(size, 2.0, QIcon::Mode(mode)).toImage());
    }

    void windowAsThePlatformStyle_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 600;
        QTest::newRow("narrow, with the overflow button") << 90;
    }

    void windowAsThePlatformStyle()
    {
        QFETCH(int, width);
        QApplication::setStyle(new DeferredIconStyle);
        const QImage deferred = MenuBarWindow(width);
        QApplication::setStyle(QStyleFactory::create(QApplication::style()->name()));
        const QImage platform = MenuBarWindow(width);
        QCOMPARE(deferred, platform);
    }
};

SUMVELLE_TEST_MAIN(DeferredIconStyleTest)
#include "tst_deferrediconstyle.moc"
