#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;

namespace vd {

// Whether a link may be opened at all: http or https with a host. Anything else (a file, a
// script, another scheme) can come from text this program did not write and is never opened.
bool isOpenableLink(const QString& link);

// Shows where the link leads, host first and then the whole address ("openLinkDialog"), and opens
// it in the web browser once confirmed; a link that is not openable is refused in a snack bar.
// A `warning` is shown under the address (where the link came from).
QCoro::Task<> openLinkAfterAsking(QPointer<QWidget> context, QString link, QString warning = {});

} // namespace vd
