/*
 * Words step failures and prints cycle lines through Qt's info log.
 */
#include "data/services/scheduler/cycle_log.h"

#include "data/helpers/exception_text.h"
#include "data/helpers/redact_secrets.h"

#include <QDebug>

namespace vd {

void cyclePrint(const QString& line) {
    // Without noquote, QDebug would quote and escape the text.
    qInfo().noquote() << line;
}

QString stepFailureLine(const QString& failureText, std::exception_ptr error) {
    // Redaction covers the error's text only; `failureText` is kept as given.
    return failureText + redactSecrets(exceptionText(error));
}

} // namespace vd
