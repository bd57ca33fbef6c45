#pragma once

#include "data/services/journal/public/journal_api.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vd {

class OutlinedField;

// A journal entry, new or existing: its day, an optional title and the notes. SAVE is on while
// the notes hold a visible character and off while a write runs; the page closes only once the
// entry is stored, and a failure is said on the page with the text kept.
class JournalEditorScreen : public Page {
    Q_OBJECT
public:
    JournalEditorScreen(std::optional<JournalEntry> existing, ProviderContainer* container = nullptr,
                        QWidget* parent = nullptr);

    OutlinedField* titleField() const { return m_title; }
    QPlainTextEdit* notesField() const { return m_notes; }
    QPushButton* saveButton() const { return m_save; }
    QDate entryDay() const { return m_day; }
    void setEntryDay(QDate day);
    QDate earliest() const { return QDate(2010, 1, 1); }
    QDate latest() const;

    QCoro::Task<> save();
    QCoro::Task<> remove();

private:
    void showDay();
    void pickDay();
    void updateSave();
    void fail(const QString& text);
    void close();

    std::optional<JournalEntry> m_existing;
    ConsumerRef m_ref;
    QDate m_day;
    bool m_busy = false;
    QPushButton* m_dayButton;
    OutlinedField* m_title;
    QPlainTextEdit* m_notes;
    QLabel* m_error;
    QPushButton* m_save;
    QToolButton* m_delete = nullptr;
};

} // namespace vd
