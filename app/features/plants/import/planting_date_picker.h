#pragma once

#include "data/services/plant_import/public/parsed_import_row.h"
#include "shared/in_window_dialog.h"

#include <optional>

class QComboBox;
class QPushButton;
class QStackedWidget;

namespace vd {

class SegmentedButton;

// "Planting date": a year, a month or an exact day, as much as the user knows. A year list runs
// from next year back sixty years; a date a file gave outside it is added, so the dialog still
// opens on it.
class PlantingDatePicker : public InWindowDialog {
    Q_OBJECT
public:
    PlantingDatePicker(std::optional<QDate> initial, DatePrecision precision, QWidget* parent);

    // Shown modal; the chosen date, or nothing when cancelled.
    static std::optional<PlantedDate> ask(QWidget* parent, std::optional<QDate> initial,
                                          DatePrecision precision = DatePrecision::year);

    std::optional<PlantedDate> chosen() const { return m_chosen; }
    DatePrecision precision() const { return m_precision; }
    QDate value() const { return m_value; }
    QList<int> yearChoices() const;

private:
    void showPrecision();
    void showValue();
    void finish(const PlantedDate& date);

    int m_currentYear;
    DatePrecision m_precision;
    QDate m_value;
    std::optional<PlantedDate> m_chosen;
    SegmentedButton* m_segments;
    QStackedWidget* m_pages;
    QPushButton* m_dayButton;
    QComboBox* m_month;
    QComboBox* m_year;
    QComboBox* m_yearOnly;
};

} // namespace vd
