#pragma once

#include <QString>

// The uptime in words for the given elapsed milliseconds: the UPTIME
// command's text, which needs no window.
QString UptimeText(qint64 elapsedMilliseconds);
