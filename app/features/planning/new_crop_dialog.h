#pragma once

#include "data/services/planning/public/new_crop_rules.h"
#include "shared/in_window_dialog.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace vd {

class ErrorBox;
class OutlinedField;
class SegmentedButton;

// "Add a new crop": a crop missing from the catalogue with how and when it is sown. It writes
// nothing; the answers become a name, a category and one to three lifecycle rules.
class NewCropDialog : public InWindowDialog {
    Q_OBJECT
public:
    explicit NewCropDialog(QWidget* parent);

    NewCropAnswers answers() const;
    // Checks the answers; a refusal is shown in the dialog, which stays open.
    void tryAccept();
    std::optional<NewCrop> result() const { return m_result; }

private:
    void showTimingInputs();

    OutlinedField* m_name;
    QComboBox* m_category;
    QRadioButton* m_directSow;
    QRadioButton* m_startIndoors;
    QRadioButton* m_lastFrost;
    QRadioButton* m_firstFrost;
    QRadioButton* m_months;
    QStackedWidget* m_timingInputs;
    OutlinedField* m_minWeeks;
    OutlinedField* m_maxWeeks;
    SegmentedButton* m_beforeAfter;
    QComboBox* m_fromMonth;
    QComboBox* m_toMonth;
    OutlinedField* m_daysToMaturity;
    ErrorBox* m_error;
    std::optional<NewCrop> m_result;
};

// Opens the dialog and waits: the crop described, or none when cancelled.
std::optional<NewCrop> askNewCrop(QWidget* parent);

} // namespace vd
