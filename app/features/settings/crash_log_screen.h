#pragma once

#include "shared/page.h"

#include <QString>
#include <optional>

class QPlainTextEdit;

namespace vd {

// The application's log (CrashLog): read it, copy it, clear it or mail it to support.
class CrashLogScreen : public Page {
    Q_OBJECT
public:
    explicit CrashLogScreen(QWidget* parent = nullptr);

    // The message body for a log: the log itself up to kMailLimit UTF-16 units, else its start,
    // cut before a split surrogate pair, and a note that the whole log is on the clipboard.
    struct MailBody {
        QString body;
        bool shortened = false;
    };
    static constexpr int kMailLimit = 1500;
    static MailBody mailBody(const QString& log);

    QString shownText() const;

private:
    void load();
    void copy();
    void clear();
    void emailToSupport();
    void say(const QString& text);

    std::optional<QString> m_text;
    QPlainTextEdit* m_view;
};

} // namespace vd
