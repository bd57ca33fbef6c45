#pragma once

#include "data/services/apiary/public/queen_edit.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QDate>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vd {

class ChoiceDropDown;
class OutlinedField;

// Every field of one stored queen, her parents picked among queens that cannot close a loop.
// One write per press of SAVE; an end before her introduction is refused with a message.
class EditQueenScreen : public Page {
    Q_OBJECT
public:
    explicit EditQueenScreen(Queen queen, ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    QPushButton* saveButton() const { return m_save; }
    const Queen& queen() const { return m_queen; }
    QLabel* errorLabel() const { return m_error; }

private:
    void buildUi();
    void showOptions(const std::vector<QueenParentOption>& options);
    void showOrigin();
    void showEnd();
    void save();

    Queen m_queen;
    ConsumerRef m_ref;
    QDate m_introDay;
    std::optional<QDate> m_endDay;
    std::optional<QString> m_motherId;
    std::optional<QString> m_fatherId;
    std::vector<QueenParentOption> m_options;
    bool m_saving = false;

    QPushButton* m_save = nullptr;
    QLabel* m_error = nullptr;
    QLineEdit* m_name = nullptr;
    ChoiceDropDown* m_origin = nullptr;
    QWidget* m_motherBlock = nullptr;
    ChoiceDropDown* m_mother = nullptr;
    QWidget* m_supplierBlock = nullptr;
    OutlinedField* m_supplier = nullptr;
    QLabel* m_supplierHelp = nullptr;
    ChoiceDropDown* m_father = nullptr;
    ChoiceDropDown* m_breed = nullptr;
    QWidget* m_breedOtherBlock = nullptr;
    QLineEdit* m_breedOther = nullptr;
    QLabel* m_breedError = nullptr;
    ChoiceDropDown* m_color = nullptr;
    QPushButton* m_endButton = nullptr;
    QWidget* m_endBlock = nullptr;
    ChoiceDropDown* m_endReason = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};

} // namespace vd
