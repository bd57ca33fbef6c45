#pragma once

#include "data/services/apiary/public/queen_edit.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QDate>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vd {

class ChoiceDropDown;
class ToggleSwitch;

// Ends the reign of the hive's current queen and, in the same write, records the one who
// follows her (or adds a first queen to a hive without one). One write per press of SAVE.
class ReplaceQueenScreen : public Page {
    Q_OBJECT
public:
    ReplaceQueenScreen(QString hiveId, std::optional<Queen> current, ProviderContainer* container = nullptr,
                       QWidget* parent = nullptr);

    QPushButton* saveButton() const { return m_save; }
    QLabel* errorLabel() const { return m_error; }

private:
    void buildUi();
    void showOrigin();
    void save();

    QString m_hiveId;
    std::optional<Queen> m_current;
    ConsumerRef m_ref;
    QDate m_endDay;
    QDate m_introDay;
    std::vector<Hive> m_otherHives;
    bool m_saving = false;

    QPushButton* m_save = nullptr;
    QLabel* m_error = nullptr;
    ChoiceDropDown* m_reason = nullptr;
    ToggleSwitch* m_addNew = nullptr;
    QWidget* m_newQueen = nullptr;
    QLineEdit* m_name = nullptr;
    ChoiceDropDown* m_origin = nullptr;
    QWidget* m_donorBlock = nullptr;
    ChoiceDropDown* m_donor = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_supplierBlock = nullptr;
    class OutlinedField* m_supplier = nullptr;
    ChoiceDropDown* m_breed = nullptr;
    QWidget* m_breedOtherBlock = nullptr;
    QLineEdit* m_breedOther = nullptr;
    QLabel* m_breedError = nullptr;
    ChoiceDropDown* m_color = nullptr;
};

} // namespace vd
