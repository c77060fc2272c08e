#pragma once

#include "pad/StoragePaths.h"

#include <QSettings>
#include <QString>

#include <functional>

// Every writer of the settings file (Save Settings, the dismissed update
// notice, the storage diagnostics' restart token) writes through here, so
// that none of them waits longer than a second or leaves the file half
// written. QSettings' own sync() waits for its lock without end: for a lock
// it cannot read (a folder, a named pipe) for ever, for one a live process
// holds until the lock is half a minute old.
namespace SettingsFile {

// How long a writer waits for another program to let go of the file.
constexpr int LockWaitMs = 1000;

struct WriteOutcome
{
    // Empty when the keys were saved; else what Save Settings' status says.
    QString failure;

    bool Saved() const { return failure.isEmpty(); }
    // The outcome as QSettings reports a write: a file that could not be
    // locked or written is an access error.
    QSettings::Status Status() const { return Saved() ? QSettings::NoError : QSettings::AccessError; }
};

// Makes a missing data folder, takes the settings' lock, lets setKeys set its
// keys on a draft, a copy of the file, and then puts the draft in the file's
// place whole. The keys that setKeys leaves alone stay as they were.
WriteOutcome Write(const std::function<void(QSettings&)>& setKeys,
                   const QString& path = StoragePaths::SettingsFilePath());

} // namespace SettingsFile
