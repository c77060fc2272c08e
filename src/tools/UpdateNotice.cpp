/*
 * Shows the main window's notice of a newer release, remembers which release the user dismissed,
 * and opens the update window. ApplyAvailableRelease stores the release and shows the notice frame
 * unless the release's dismissal key equals the one saved in the settings file.
 * DismissCurrentReleaseNotice saves that key and hides the frame. ShowUpdateWindow creates its
 * window once and hands it whatever release is known.
 */
#include "pad/mainwindow.h"

#include "pad/SettingsFile.h"
#include "pad/StoragePaths.h"
#include "tools/TravokMonetization.h"
#include "tools/UpdateWindow.h"
#include "pad/MainWindowForm.h"

#include <QSettings>

#include <memory>

namespace {
// Settings key under which the dismissal key of the last dismissed release is stored.
const char DismissedReleaseKey[] = "Updates/DismissedRelease";

// The release the notice shows; an empty one before any is known.
const TravokMonetization::ReleaseMetadata& Shown(
    const std::shared_ptr<const TravokMonetization::ReleaseMetadata>& release)
{
    // A shared empty release, so a reference can be returned when none is stored.
    static const TravokMonetization::ReleaseMetadata none;
    return release ? *release : none;
}

// One published release: product, version and signature.
QString DismissalKey(const TravokMonetization::ReleaseMetadata& release)
{
    // A new version, a new signature or another product id gives a new key, so a dismissed notice
    // shows again for the next release.
    return TravokMonetization::ProductId() + QLatin1Char('|') + release.currentVersion.trimmed() + QLatin1Char('|')
        + release.signature.trimmed();
}
} // namespace

void MainWindow::ApplyAvailableRelease(const TravokMonetization::ReleaseMetadata& metadata,
                                       TravokMonetization::ReleaseComparison comparison)
{
    // A shared pointer lets Shown tell "no release yet" from a release.
    availableRelease = std::make_shared<const TravokMonetization::ReleaseMetadata>(metadata);
    availableReleaseComparison = comparison;
    releaseAvailable = true;

    // A message from the document takes priority; otherwise the text names the published version.
    QString notice = metadata.message.trimmed();
    if (notice.isEmpty()) {
        notice = comparison == TravokMonetization::NewerMajor
            ? tr("Sumvelle %1 is available as a new major release.").arg(metadata.currentVersion)
            : tr("Sumvelle %1 is available.").arg(metadata.currentVersion);
    }
    ui->updateNoticeLabel->setTextFormat(Qt::RichText);
    ui->updateNoticeLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    ui->updateNoticeLabel->setOpenExternalLinks(false);
    // The message is HTML-escaped so it cannot add markup. The whole notice is one link with href
    // "update", and external opening is off, so a click does not go to a browser.
    ui->updateNoticeLabel->setText(
        QStringLiteral("<a href=\"update\" style=\"color:#202020; text-decoration:none;\">%1</a>")
            .arg(notice.toHtmlEscaped()));
    ui->updateNoticeLabel->setToolTip(tr("Click to open Update / Upgrade."));
    // Stays hidden for a release whose key was already dismissed.
    ui->updateNoticeFrame->setVisible(!IsCurrentReleaseNoticeDismissed());

    if (updateWindow)
        updateWindow->SetReleaseState(true, metadata, comparison);
}

bool MainWindow::IsCurrentReleaseNoticeDismissed() const
{
    // With no release, an empty version or no usable settings file, the notice counts as not
    // dismissed.
    if (!releaseAvailable || Shown(availableRelease).currentVersion.trimmed().isEmpty()
        || !StoragePaths::SettingsFileUsable())
        return false;
    const QSettings settings(StoragePaths::SettingsFilePath(), QSettings::IniFormat);
    return settings.value(QLatin1String(DismissedReleaseKey)).toString() == DismissalKey(Shown(availableRelease));
}

// A dismissal that cannot be saved (the file locked by another program, or
// unwritable) is not remembered: the notice comes back at the next start.
void MainWindow::DismissCurrentReleaseNotice()
{
    if (releaseAvailable) {
        const QString key = DismissalKey(Shown(availableRelease));
        SettingsFile::Write(
            [&key](QSettings& settings) { settings.setValue(QLatin1String(DismissedReleaseKey), key); });
    }
    ui->updateNoticeFrame->hide();
}

void MainWindow::ShowUpdateWindow()
{
    if (!updateWindow) {
        updateWindow = new UpdateWindow(this);
        // Kept after closing, so the same window is reused the next time.
        updateWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Refreshed at every show, because a release may arrive after the window was created.
    updateWindow->SetReleaseState(releaseAvailable, Shown(availableRelease), availableReleaseComparison);
    updateWindow->show();
    updateWindow->raise();
    updateWindow->activateWindow();
}
