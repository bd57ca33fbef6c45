#pragma once

#include "data/api/profile_types.h"
#include "data/services/finance/public/equipment_api.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class ChoiceDropDown;
class OutlinedField;
class ProviderContainer;
class SegmentedButton;
class FlowLayout;

// The add or edit form of one machine. Nothing is written before Save; a failed save keeps the
// sheet open with its message and everything typed.
class EquipmentEditSheet : public QWidget {
    Q_OBJECT
public:
    explicit EquipmentEditSheet(std::optional<EquipmentData> existing, ProviderContainer* container = nullptr,
                                QWidget* parent = nullptr);

    // "1200" for 1200.0, "1200.5", "" for none.
    static QString priceText(const std::optional<double>& price);
    // The trimmed text as a number: none when empty or unreadable ("." or two points).
    static std::optional<double> readPrice(const QString& text);

Q_SIGNALS:
    void finished(bool saved);

private:
    QCoro::Task<> save();
    void showCategory();
    void showPlaces();
    void showLabels(const QStringList& labels);
    void showDates();

    std::optional<EquipmentData> m_existing;
    ConsumerRef m_ref;
    EquipmentCategory m_category = EquipmentCategory::tractor;
    EquipmentStatus m_status = EquipmentStatus::active;
    std::optional<QDateTime> m_purchaseDate;
    std::optional<QDateTime> m_warranty;
    std::optional<QString> m_location;
    bool m_locationChosen = false;
    std::vector<Property> m_places;

    OutlinedField* m_name = nullptr;
    ChoiceDropDown* m_categoryBox = nullptr;
    QWidget* m_customBox = nullptr;
    OutlinedField* m_custom = nullptr;
    QWidget* m_labelsBox = nullptr;
    FlowLayout* m_labels = nullptr;
    SegmentedButton* m_statusChoice = nullptr;
    QWidget* m_placeBox = nullptr;
    ChoiceDropDown* m_placeChoice = nullptr;
    OutlinedField* m_manufacturer = nullptr;
    OutlinedField* m_model = nullptr;
    OutlinedField* m_serial = nullptr;
    QPushButton* m_purchaseButton = nullptr;
    OutlinedField* m_price = nullptr;
    QCheckBox* m_expense = nullptr;
    QPushButton* m_warrantyButton = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
};

// Opens the sheet over `context`; true once it saved.
QCoro::Task<bool> showEquipmentEditSheet(QWidget* context, std::optional<EquipmentData> existing,
                                         ProviderContainer* container = nullptr);

} // namespace vd
