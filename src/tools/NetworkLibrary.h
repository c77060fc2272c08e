#pragma once
// The network module, loaded when the release check first needs it rather
// than with the program: it and the Kerberos and proxy libraries it brings
// took a tenth of the time to the first window, for a check that starts
// only once the window is up. Only what the release check calls is reached.

#include <QNetworkReply>

class QNetworkAccessManager;
class QObject;
class QString;
class QUrl;

namespace NetworkLibrary {

// Loads the module and finds its functions that are called here; true once
// all of them are found. Safe on any thread; the work is done once.
bool Load();

// The rest need Load() to have returned true.

// Loads the library for secure connections, as its first connection would.
void LoadSecureConnections();

// A new access manager owned by the parent.
QNetworkAccessManager* NewAccessManager(QObject* parent);

// Starts a GET of the URL with the given User-Agent header; the reply
// belongs to the manager.
QNetworkReply* Get(QNetworkAccessManager& manager, const QUrl& url, const QString& userAgent);

bool IsRunning(const QNetworkReply& reply);
QNetworkReply::NetworkError Error(const QNetworkReply& reply);

} // namespace NetworkLibrary
