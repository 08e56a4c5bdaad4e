#pragma once

#include <QString>
#include <QUrl>

namespace Lumisong {

// An address as it may be shown in a message or a log: a password in it
// becomes "***" ("http://user:***@host/"), everything else stays.
QString shownAddress(const QUrl &url);
QString shownAddress(const QString &address);

} // namespace Lumisong
