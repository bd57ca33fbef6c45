#pragma once

// The page of the small logging forms a reminder opens while the full form of its area is not
// built yet (an inspection, a honey harvest, an egg log, a flock or animal event). Each writes
// the row the full form would; the full forms replace them in their own areas.

#include "data/api/result.h"
#include "shared/navigator.h"
#include "shared/page.h"

#include <QDateTime>
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vd {

struct Apis;
class ProviderContainer;

class QuickLogPage : public Page {
    Q_OBJECT
public:
    // Asks the façade to write the row.
    using Write = std::function<QFuture<Result<void>>(const Apis& apis)>;
    // Reads the form on the UI thread and gives the write. A thrown error (a refused value, a
    // failed write) is shown on the page and keeps it open.
    using Writer = std::function<Write()>;
    // Asks the façade for the subject's name (none: the heading stays blank).
    using SubjectRead = std::function<QFuture<Result<std::optional<QString>>>(const Apis& apis)>;

    QuickLogPage(const QString& title, const QString& subject, ProviderContainer* container, QWidget* parent);

    // Form rows, in the order added.
    QDateTimeEdit* addDateTimeField(const QString& label, const QDateTime& initial, bool withTime,
                                    const char* objectName);
    QSpinBox* addCountField(const QString& label, int initial, int maximum, const char* objectName);
    QDoubleSpinBox* addAmountField(const QString& label, const char* objectName);
    QComboBox* addChoiceField(const QString& label, const QStringList& choices, const char* objectName);
    QPlainTextEdit* addNotesField(const QString& label, const char* objectName);
    void addWidgetRow(const QString& label, QWidget* widget);

    void setWriter(Writer writer) { m_writer = std::move(writer); }
    // Shows the subject's name in the heading once it is read.
    void showSubject(SubjectRead read);
    // Writes in the background and closes once written; on failure shows the error and stays open
    // with everything typed. False when nothing was asked (a refused value, a save still running).
    bool save();
    bool wasSaved() const { return m_saved; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* errorLabel() const { return m_error; }
    std::shared_ptr<const Apis> apis() const;

Q_SIGNALS:
    void saved();

private:
    ProviderContainer* m_container;
    QFormLayout* m_form;
    QLabel* m_error;
    QPushButton* m_save;
    Writer m_writer;
    bool m_saved = false;
    bool m_saving = false;
};

// The notes text, none when blank.
std::optional<QString> notesOf(const QPlainTextEdit* edit);

} // namespace vd
