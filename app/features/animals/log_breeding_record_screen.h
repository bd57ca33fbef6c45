#pragma once

#include "data/services/animals/public/livestock_records.h"
#include "features/animals/poultry_form_page.h"

#include <QDateTime>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vd {

// A breeding (an exposure of a female to a male) of one animal, or the correction of one
// (`editing`); shows the estimated due date from the kind's gestation length.
class LogBreedingRecordScreen : public PoultryFormPage {
    Q_OBJECT
public:
    LogBreedingRecordScreen(QString livestockId, LivestockKind kind,
                            std::optional<BreedingRecord> editing = std::nullopt,
                            ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The date pickers' results: noon of that day of the property's calendar.
    void setExposureDay(const QDate& day);
    void setExamDay(const std::optional<QDate>& day);
    const QDateTime& exposureDate() const { return m_exposureDate; }
    const std::optional<QDateTime>& examDate() const { return m_examDate; }
    BreedingStatus status() const;

protected:
    void save() override;

private:
    void sync();

    QString m_livestockId;
    LivestockKind m_kind;
    std::optional<BreedingRecord> m_editing;
    QDateTime m_exposureDate;
    std::optional<QDateTime> m_examDate;
    QPushButton* m_exposure;
    QPushButton* m_exam;
    QToolButton* m_clearExam;
    QComboBox* m_status;
    OutlinedField* m_sire;
    QFrame* m_dueCard;
    QLabel* m_due;
    QPlainTextEdit* m_notes;
};

// The words of a breeding status, in the order offered.
QString breedingStatusLabel(BreedingStatus status);

} // namespace vd
