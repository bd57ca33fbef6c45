#pragma once

#include "data/services/compost/public/compost_rules.h"
#include "shared/in_window_dialog.h"

#include "data/api/result.h"

#include <QDate>
#include <QFuture>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class ChoiceDropDown;
class OutlinedField;

// "New compost bin": its name, method, start day (within the last three years, not later than
// today in the place's calendar) and notes. Create stores the bin through `save` and closes only
// once it is stored; a failure is said in the dialog, which keeps what was typed.
class NewCompostBinDialog : public InWindowDialog {
    Q_OBJECT
public:
    using Save = std::function<QFuture<Result<QString>>(NewCompostBin)>;
    NewCompostBinDialog(QDate today, Save save, QWidget* parent);

    OutlinedField* nameField() const { return m_name; }
    ChoiceDropDown* methodField() const { return m_method; }
    QPlainTextEdit* notesField() const { return m_notes; }
    QDate startDate() const { return m_start; }
    // A start day within the offered range (tests; the row opens the picker).
    void setStartDate(QDate day);
    void tryAccept();
    std::optional<NewCompostBin> result() const { return m_result; }

    QDate earliest() const { return m_today.addDays(-1095); }
    QDate latest() const { return m_today; }

private:
    void showStart();
    void pickStart();

    Save m_save;
    QDate m_today;
    QDate m_start;
    OutlinedField* m_name;
    ChoiceDropDown* m_method;
    QPushButton* m_startRow;
    QPlainTextEdit* m_notes;
    QLabel* m_error;
    QPushButton* m_create;
    std::optional<NewCompostBin> m_result;
};

} // namespace vd
