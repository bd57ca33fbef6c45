#include "features/apiary/apiary_picker_field.h"

#include "features/apiary/hive_providers.h"
#include "l10n/app_localizations.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vd {

namespace {
const QString kNoYard = QStringLiteral("__none__");
const QString kNewYard = QStringLiteral("__new__");
} // namespace

ApiaryPickerController::ApiaryPickerController(std::optional<QString> initialApiaryId, QObject* parent)
    : QObject(parent)
    , m_selected(std::move(initialApiaryId)) {}

void ApiaryPickerController::selectExisting(std::optional<QString> id) {
    m_selected = std::move(id);
    m_addingNew = false;
    m_newName.clear();
    Q_EMIT changed();
}

void ApiaryPickerController::startAddNew() {
    m_addingNew = true;
    m_selected.reset();
    Q_EMIT changed();
}

void ApiaryPickerController::setNewName(const QString& text) {
    m_newName = text;
    Q_EMIT changed();
}

HiveYardChoice ApiaryPickerController::choice() const {
    if (!m_addingNew)
        return {m_selected, std::nullopt};
    const QString name = m_newName.trimmed();
    // A blank new name is no yard, not an error.
    return {std::nullopt, name.isEmpty() ? std::nullopt : std::optional(name)};
}

ApiaryPickerField::ApiaryPickerField(ApiaryPickerController* controller, QWidget* parent,
                                     ProviderContainer* container)
    : QWidget(parent)
    , m_controller(controller)
    , m_ref(container) {
    setObjectName(QStringLiteral("apiaryPickerField"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(
        plainTextLabel(t.hiveYardLabel(), TypeRole::labelMedium, activeColorScheme().onSurfaceVariant, this));
    m_choice = new ChoiceDropDown(this);
    m_choice->setObjectName(QStringLiteral("yardChoice"));
    column->addWidget(m_choice);
    column->addWidget(
        plainTextLabel(t.hiveYardHelp(), TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, this));
    m_nameBox = new OutlinedField(t.hiveYardName(), this);
    static_cast<OutlinedField*>(m_nameBox)->setMaxChars(OutlinedField::kNameMaxChars);
    m_name = static_cast<OutlinedField*>(m_nameBox)->edit();
    m_name->setObjectName(QStringLiteral("newYardName"));
    m_nameBox->hide();
    column->addWidget(m_nameBox);
    connect(m_name, &QLineEdit::textEdited, m_controller, &ApiaryPickerController::setNewName);
    connect(m_choice, &ChoiceDropDown::chosen, this, [this](int index) {
        const QString value = m_choice->itemData(index).toString();
        if (value == kNewYard) {
            m_controller->startAddNew();
            m_name->setText(m_controller->newName());
            m_nameBox->show();
            m_name->setFocus();
        } else {
            m_controller->selectExisting(value == kNoYard ? std::nullopt : std::optional(value));
        }
    });
    connect(m_controller, &ApiaryPickerController::changed, this, [this] {
        m_nameBox->setVisible(m_controller->addingNew());
        refill();
    });
    m_ref.listen(apiariesProvider, [this](const AsyncValue<std::vector<Apiary>>& v) {
        m_yards = v.hasValue() ? v.value() : std::vector<Apiary>{};
        refill();
    });
    refill();
}

void ApiaryPickerField::refill() {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const QSignalBlocker quiet(m_choice);
    m_choice->clear();
    m_choice->addItem(t.hiveYardNone(), kNoYard);
    for (const Apiary& yard : m_yards)
        m_choice->addItem(yard.name, yard.id);
    m_choice->addItem(t.hiveYardNew(), kNewYard);
    const QString shown = m_controller->addingNew() ? kNewYard : m_controller->selectedId().value_or(kNoYard);
    const int index = m_choice->findData(shown);
    m_choice->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace vd
