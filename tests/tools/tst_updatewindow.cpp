/*
 * Tests the update notice bar in MainWindow and the UpdateWindow dialog it opens. The release
 * helper builds ReleaseMetadata with fixed shop URLs, markup in the upgrade price and a
 * 64-character signature. Tests feed it through ApplyAvailableRelease with a ReleaseComparison and
 * then inspect named child widgets found through part. For the whole test case, https, http and
 * ftp URLs go to a UrlCatcher, so clicks record destinations instead of launching anything. init
 * removes the Updates group of the shared settings file, so a dismissal saved by one test cannot
 * hide the bar in the next. The last test runs a real check at window show against a local
 * ReleaseServer.
 */
#include "pad/StoragePaths.h"
#include "pad/mainwindow.h"
#include "releaseserver.h"
#include "support/testsupport.h"
#include "tools/TravokMonetization.h"
#include "tools/UpdateWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

using namespace TravokMonetization;

namespace {

// Receives every URL the program hands to the desktop, so no browser starts.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URLs handed to the desktop, in order. It is cleared in init for each test.
    QList<QUrl> opened;

public slots:
    // Registered by the string "open" in initTestCase, so the slot name must not change.
    void open(const QUrl& url) { opened.append(url); }
};

// The default signature is 64 'a' characters. The dismissal rows compare against it, and other
// rows swap it for a different one.
ReleaseMetadata release(const QString& version, const QString& message = QString(),
                        const QString& signature = QString(64, QLatin1Char('a')))
{
    ReleaseMetadata metadata;
    metadata.productId = QStringLiteral("sumvelle-desktop");
    metadata.currentVersion = version;
    metadata.purchasePrice = QStringLiteral("$20");
    metadata.purchaseUrl = QStringLiteral("https://shop.example/buy");
    // Contains markup on purpose, so the window can be checked to show it literally.
    metadata.upgradePrice = QStringLiteral("$10 <b>off</b>");
    metadata.upgradeUrl = QStringLiteral("https://shop.example/upgrade");
    metadata.downloadUrl = QStringLiteral("https://shop.example/download");
    metadata.detailsUrl = QStringLiteral("https://shop.example/details");
    metadata.message = message;
    metadata.signature = signature;
    return metadata;
}

// A missing objectName calls qFatal, which aborts the whole test binary rather than failing a
// single test.
template <typename T>
T* part(QObject* window, const char* name)
{
    T* object = window->findChild<T*>(QLatin1String(name));
    if (!object)
        qFatal("no %s", name);
    return object;
}

// isHidden reflects the frame's own hide state, whether or not the main window is on screen.
bool barShown(MainWindow* window)
{
    return !part<QFrame>(window, "updateNoticeFrame")->isHidden();
}

// Returns the first UpdateWindow child, or null if none was created. windowIsKeptAndRefreshed
// checks that there is only ever one.
UpdateWindow* openUpdateWindow(MainWindow* window)
{
    window->ShowUpdateWindow();
    return window->findChild<UpdateWindow*>();
}

QString labelText(QObject* updateWindow, const char* name)
{
    return part<QLabel>(updateWindow, name)->text();
}

} // namespace

class UpdateWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void noticeText_data();
    void noticeText();
    void otherReportsHideTheBar();
    void dismissalSurvivesNewWindow_data();
    void dismissalSurvivesNewWindow();
    void dismissalNotSaved_data();
    void dismissalNotSaved();
    void windowWithoutUpdate();
    void windowStates_data();
    void windowStates();
    void windowIsKeptAndRefreshed();
    void linkOpensWindowNotUrl();
    void openedDestination_data();
    void openedDestination();
    void checkAtStartShowsBar();

private:
    UrlCatcher catcher;
};

// Registered once for the whole case, covering every scheme a release URL in these tests may use.
void UpdateWindowTest::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &catcher, "open");
}

void UpdateWindowTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("ftp"));
}

void UpdateWindowTest::init()
{
    catcher.opened.clear();
    const QString settingsPath = StoragePaths::SettingsFilePath();
    // The settings file is shared by all tests and windows, so a saved dismissal has to be removed
    // here.
    QSettings(settingsPath, QSettings::IniFormat).remove(QStringLiteral("Updates"));
}

void UpdateWindowTest::noticeText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("comparison");
    QTest::addColumn<QString>("shown");
    QTest::newRow("message trimmed") << "  Faster pad.  " << int(NewerMinor) << "Faster pad.";
    // A blank message after trimming falls back to a sentence naming the release's version.
    QTest::newRow("blank, minor") << "   " << int(NewerMinor) << "Sumvelle 1.1.0 is available.";
    QTest::newRow("blank, major") << "" << int(NewerMajor) << "Sumvelle 1.1.0 is available as a new major release.";
    // The notice is rich text, so the message is escaped: & and angle brackets appear as entities.
    QTest::newRow("markup shown as written") << "Tom & <b>Jerry</b>" << int(NewerMinor)
                                             << "Tom &amp; &lt;b&gt;Jerry&lt;/b&gt;";
}

void UpdateWindowTest::noticeText()
{
    QFETCH(QString, message);
    QFETCH(int, comparison);
    QFETCH(QString, shown);
    auto window = TestSupport::createWindow();
    // The column holds an int because that is how the data rows store the enum, so it is cast back
    // here.
    window->ApplyAvailableRelease(release(QStringLiteral("1.1.0"), message), ReleaseComparison(comparison));
    QLabel* label = part<QLabel>(window.get(), "updateNoticeLabel");
    QCOMPARE(label->text(),
             QStringLiteral("<a href=\"update\" style=\"color:#202020; text-decoration:none;\">%1</a>").arg(shown));
    QCOMPARE(label->textFormat(), Qt::RichText);
    // Only mouse link activation is allowed. Text selection and keyboard focus are not.
    QCOMPARE(label->textInteractionFlags(), Qt::TextInteractionFlags(Qt::LinksAccessibleByMouse));
    QCOMPARE(label->toolTip(), QStringLiteral("Click to open Update / Upgrade."));
    QVERIFY(barShown(window.get()));
}

void UpdateWindowTest::otherReportsHideTheBar()
{
    auto window = TestSupport::createWindow();
    window->ApplyAvailableRelease(release(QStringLiteral("1.1.0")), NewerMinor);
    QVERIFY(barShown(window.get()));
    // The close button both hides the bar and marks the current release as dismissed.
    part<QToolButton>(window.get(), "updateNoticeCloseButton")->click();
    QVERIFY(!barShown(window.get()));
    QVERIFY(window->IsCurrentReleaseNoticeDismissed());
}

void UpdateWindowTest::dismissalSurvivesNewWindow_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("shown");
    const QString signature(64, QLatin1Char('a'));
    // A dismissal matches on version and signature, both compared after trimming, as the spaced
    // row shows.
    QTest::newRow("same release") << "1.1.0" << signature << false;
    QTest::newRow("same release, spaced") << " 1.1.0 " << QStringLiteral("  ") + signature + QStringLiteral(" ")
                                          << false;
    // A change to either the version or the signature makes the bar show again.
    QTest::newRow("other version") << "1.1.1" << signature << true;
    QTest::newRow("other signature") << "1.1.0" << QString(64, QLatin1Char('b')) << true;
}

void UpdateWindowTest::dismissalSurvivesNewWindow()
{
    QFETCH(QString, version);
    QFETCH(QString, signature);
    QFETCH(bool, shown);
    {
        auto first = TestSupport::createWindow();
        first->ApplyAvailableRelease(release(QStringLiteral("1.1.0")), NewerMinor);
        first->DismissCurrentReleaseNotice();
    }
    auto second = TestSupport::createWindow();
    // A fresh window has no release yet, so its bar starts hidden.
    QVERIFY(!barShown(second.get()));
    second->ApplyAvailableRelease(release(version, QString(), signature), NewerMinor);
    QCOMPARE(barShown(second.get()), shown);
    QCOMPARE(second->IsCurrentReleaseNoticeDismissed(), !shown);
}

void UpdateWindowTest::dismissalNotSaved_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("lock held by another program") << "held";
    QTest::newRow("a folder in the lock's place") << "folder";
}

// A dismissal that cannot take the settings' lock within a second is not
// remembered, but the notice hides all the same.
void UpdateWindowTest::dismissalNotSaved()
{
    QFETCH(QString, lock);
    const QString lockPath = StoragePaths::SettingsFilePath() + QStringLiteral(".lock");
    // init only removes a settings group, so the settings directory may not exist yet for the
    // lock.
    QVERIFY(QDir().mkpath(QFileInfo(lockPath).path()));
    std::unique_ptr<TestSupport::HeldLock> holder;
    if (lock == QLatin1String("held")) {
        holder = TestSupport::HeldLock::lockFile(lockPath);
        QVERIFY(holder->holding);
    } else {
        QVERIFY(QDir().mkpath(lockPath));
    }
    {
        auto window = TestSupport::createWindow();
        window->ApplyAvailableRelease(release(QStringLiteral("1.1.0")), NewerMinor);
        QVERIFY(barShown(window.get()));
        QElapsedTimer clock;
        clock.start();
        // The close click is timed, because it tries to save the dismissal under the lock.
        part<QToolButton>(window.get(), "updateNoticeCloseButton")->click();
        // Waiting for the lock has an end (QSettings' own waits half a minute).
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!barShown(window.get()));
        // The bar hides, but the dismissal is not recorded because it could not be saved.
        QVERIFY(!window->IsCurrentReleaseNoticeDismissed());
    }
    // Releases the lock, and removes the folder below, so the next window reads the settings
    // freely.
    holder.reset();
    if (lock == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(lockPath));
    auto next = TestSupport::createWindow();
    next->ApplyAvailableRelease(release(QStringLiteral("1.1.0")), NewerMinor);
    // Nothing was saved, so the same release shows the bar again.
    QVERIFY(barShown(next.get()));
}

void UpdateWindowTest::windowWithoutUpdate()
{
    auto window = TestSupport::createWindow();
    // Dismissing with no release writes nothing.
    window->DismissCurrentReleaseNotice();
    const QString settingsPath = StoragePaths::SettingsFilePath();
    QVERIFY(!QSettings(settingsPath, QSettings::IniFormat).contains(QStringLiteral("Updates/DismissedRelease")));

    // The menu action opens the dialog even when no release has been reported.
    part<QAction>(window.get(), "actionCheckForUpdates")->trigger();
    auto* updateWindow = window->findChild<UpdateWindow*>();
    QVERIFY(updateWindow);
    QVERIFY(updateWindow->isVisible());
    QCOMPARE(updateWindow->windowTitle(), QStringLiteral("Sumvelle Update / Upgrade"));
    // 1.0.0 is the installed version in this build, which also appears in the User-Agent checked
    // below.
    QCOMPARE(labelText(updateWindow, "installedVersionValue"), QStringLiteral("1.0.0"));
    QCOMPARE(labelText(updateWindow, "availableVersionValue"), QStringLiteral("No newer release detected"));
    QCOMPARE(labelText(updateWindow, "messageLabel"),
             QStringLiteral("You are currently running the newest release Sumvelle has detected."));
    // With no release, the price caption and value are hidden.
    QVERIFY(part<QLabel>(updateWindow, "priceCaptionLabel")->isHidden());
    QVERIFY(part<QLabel>(updateWindow, "priceValueLabel")->isHidden());
    auto* button = part<QPushButton>(updateWindow, "updateButton");
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("No Update Available"));
}

void UpdateWindowTest::windowStates_data()
{
    QTest::addColumn<int>("comparison");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownMessage");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("button");
    // Major: a blank message gives the generic sentence, and the upgrade price is shown with its
    // markup as plain text.
    QTest::newRow("major, blank message") << int(NewerMajor) << " " << "A newer version of Sumvelle is available."
                                          << "Upgrade price:" << "$10 <b>off</b>" << "View Upgrade";
    // Minor: the message is trimmed but kept as written, and the price reads as included.
    QTest::newRow("minor, markup as written") << int(NewerMinor) << " <i>Fast</i> & small "
                                              << "<i>Fast</i> & small" << "Update:"
                                              << "Included with this major version" << "View / Download Update";
}

void UpdateWindowTest::windowStates()
{
    QFETCH(int, comparison);
    QFETCH(QString, message);
    QFETCH(QString, shownMessage);
    QFETCH(QString, caption);
    QFETCH(QString, price);
    QFETCH(QString, button);
    auto window = TestSupport::createWindow();
    window->ApplyAvailableRelease(release(QStringLiteral("2.0.0"), message), ReleaseComparison(comparison));
    UpdateWindow* updateWindow = openUpdateWindow(window.get());
    QCOMPARE(labelText(updateWindow, "availableVersionValue"), QStringLiteral("2.0.0"));
    QCOMPARE(labelText(updateWindow, "messageLabel"), shownMessage);
    QCOMPARE(labelText(updateWindow, "priceCaptionLabel"), caption);
    QCOMPARE(labelText(updateWindow, "priceValueLabel"), price);
    QVERIFY(!part<QLabel>(updateWindow, "priceValueLabel")->isHidden());
    // Text from the release document is never rendered as markup.
    for (const char* name : {"messageLabel", "priceValueLabel", "availableVersionValue"})
        QCOMPARE(part<QLabel>(updateWindow, name)->textFormat(), Qt::PlainText);
    auto* updateButton = part<QPushButton>(updateWindow, "updateButton");
    QVERIFY(updateButton->isEnabled());
    QCOMPARE(updateButton->text(), button);
}

void UpdateWindowTest::windowIsKeptAndRefreshed()
{
    auto window = TestSupport::createWindow();
    UpdateWindow* updateWindow = openUpdateWindow(window.get());
    // Not deleted on close, so the pointer stays valid while the dialog is hidden.
    QVERIFY(!updateWindow->testAttribute(Qt::WA_DeleteOnClose));
    part<QPushButton>(updateWindow, "closeButton")->click();
    QVERIFY(!updateWindow->isVisible());

    // A report while it is hidden refreshes it in place.
    window->ApplyAvailableRelease(release(QStringLiteral("1.2.0")), NewerMinor);
    QCOMPARE(labelText(updateWindow, "availableVersionValue"), QStringLiteral("1.2.0"));
    // Opening again reuses the same object instead of creating a second one.
    QCOMPARE(openUpdateWindow(window.get()), updateWindow);
    QVERIFY(updateWindow->isVisible());
    QCOMPARE(window->findChildren<UpdateWindow*>().size(), 1);
    updateWindow->close();
    // close() also keeps the object, so it is reused.
    QCOMPARE(openUpdateWindow(window.get()), updateWindow);
}

void UpdateWindowTest::linkOpensWindowNotUrl()
{
    auto window = TestSupport::createWindow();
    window->ApplyAvailableRelease(release(QStringLiteral("1.1.0")), NewerMinor);
    // Sends the notice link's href as a click would, to check it opens the dialog and not a
    // browser.
    emit part<QLabel>(window.get(), "updateNoticeLabel")->linkActivated(QStringLiteral("update"));
    auto* updateWindow = window->findChild<UpdateWindow*>();
    QVERIFY(updateWindow);
    QVERIFY(updateWindow->isVisible());
    QVERIFY(catcher.opened.isEmpty());
}

void UpdateWindowTest::openedDestination_data()
{
    QTest::addColumn<int>("comparison");
    QTest::addColumn<QString>("upgradeUrl");
    QTest::addColumn<QString>("detailsUrl");
    QTest::addColumn<QString>("downloadUrl");
    QTest::addColumn<QString>("opened");
    const QString up = QStringLiteral("https://shop.example/upgrade");
    const QString details = QStringLiteral("https://shop.example/details");
    const QString down = QStringLiteral("http://shop.example/download");
    // Major uses the upgrade URL and falls back to details only when it is blank. Minor uses
    // details and falls back to download.
    QTest::newRow("major opens upgrade") << int(NewerMajor) << up << details << down << up;
    QTest::newRow("major, blank upgrade") << int(NewerMajor) << " " << details << down << details;
    QTest::newRow("minor opens details") << int(NewerMinor) << up << details << down << details;
    QTest::newRow("minor, blank details") << int(NewerMinor) << up << "" << down << down;
    QTest::newRow("trimmed") << int(NewerMinor) << up << "  " + details + " " << down << details;
    // A non-blank but refused URL does not fall back: ftp details with a valid download still open
    // nothing.
    QTest::newRow("ftp opens nothing") << int(NewerMinor) << up << "ftp://shop.example/d" << down << "";
    QTest::newRow("no fall-back") << int(NewerMajor) << "mailto:a@shop.example" << details << down << "";
    QTest::newRow("all blank") << int(NewerMinor) << "" << "" << "" << "";
    // URLs with user information, no host or an empty host are refused as well.
    QTest::newRow("user information") << int(NewerMinor) << up << "https://user:pw@shop.example/d" << down << "";
    QTest::newRow("no host") << int(NewerMinor) << up << "https:details" << down << "";
    QTest::newRow("empty host") << int(NewerMinor) << up << "http://" << down << "";
}

void UpdateWindowTest::openedDestination()
{
    QFETCH(int, comparison);
    QFETCH(QString, upgradeUrl);
    QFETCH(QString, detailsUrl);
    QFETCH(QString, downloadUrl);
    QFETCH(QString, opened);
    ReleaseMetadata metadata = release(QStringLiteral("2.0.0"));
    metadata.upgradeUrl = upgradeUrl;
    metadata.detailsUrl = detailsUrl;
    metadata.downloadUrl = downloadUrl;
    // The dialog is built on its own, without a main window, to test only its button.
    UpdateWindow updateWindow;
    updateWindow.SetReleaseState(true, metadata, ReleaseComparison(comparison));
    part<QPushButton>(&updateWindow, "updateButton")->click();
    // An empty expected value means the click must hand no URL to the desktop.
    if (opened.isEmpty()) {
        QVERIFY(catcher.opened.isEmpty());
    } else {
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first(), QUrl(opened));
    }
}

void UpdateWindowTest::checkAtStartShowsBar()
{
    ReleaseServer server;
    // The message has markup, so the bar must show it escaped.
    server.body = signedRelease(releaseDocument(QStringLiteral("1.3.0"), QStringLiteral("New <units>")));
    MainWindow::SetReleaseCheckUrl(server.url());
    // The flag is turned off right after construction, yet the check still runs, so it is read
    // when the window is built. Other windows stay offline.
    MainWindow::SetReleaseCheckEnabled(true);
    auto window = std::make_unique<MainWindow>();
    MainWindow::SetReleaseCheckEnabled(false);
    // The check, and the network stack it needs, wait for the window to show.
    QCoreApplication::processEvents();
    QVERIFY(!window->findChild<QNetworkAccessManager*>());
    window->show();
    // Waits up to ten seconds for the network reply to show the bar.
    QTRY_VERIFY_WITH_TIMEOUT(barShown(window.get()), 10000);
    // Clears the static URL so later windows in the process do not use this server.
    MainWindow::SetReleaseCheckUrl(QUrl());
    QVERIFY(part<QLabel>(window.get(), "updateNoticeLabel")->text().contains(QStringLiteral("New &lt;units&gt;")));
    // The request's User-Agent carries the product id and the installed version 1.0.0.
    QVERIFY(server.requestHeads.first().contains("User-Agent: Kelbrand/sumvelle-desktop (1.0.0)\r\n"));
    UpdateWindow* updateWindow = openUpdateWindow(window.get());
    QCOMPARE(labelText(updateWindow, "availableVersionValue"), QStringLiteral("1.3.0"));
}

SUMVELLE_TEST_MAIN(UpdateWindowTest)
#include "tst_updatewindow.moc"
