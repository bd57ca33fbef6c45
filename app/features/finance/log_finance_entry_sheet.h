#pragma once

#include "data/enums.h"
#include "data/services/finance/public/equipment_api.h"
#include "data/services/finance/public/finance_entry_form.h"
#include "data/services/finance/public/finance_report_data.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

class OutlinedField;
class SegmentedButton;
struct Property;

// What another screen opens the sheet with: the entry it starts as and the record it is about
// (a bird or an animal sold, a machine).
struct FinanceEntryContext {
    FinanceEntryType entryType = FinanceEntryType::sale;
    FinanceCategory category = FinanceCategory::livestockSale;
    EntityType relatedEntityType = EntityType::bird;
    QString relatedEntityId{};
};

struct LogFinanceEntryOptions {
    std::optional<FinanceEntryContext> entryContext{};
    // The entry to edit; none for a new one.
    std::optional<FinanceEntry> existing{};
    // The insights scope the sheet was opened from: a location's id, or none for every location.
    // Absent without a scope.
    std::optional<std::optional<QString>> scope{};
    // Offers Skip beside SAVE (an animal archived as sold).
    bool skippable = false;
};

// The form of one sale or expense, new or edited. Nothing is written before SAVE or a confirmed
// delete; a refused text or a failed write shows its message and leaves every field as typed.
class LogFinanceEntrySheet : public QWidget {
    Q_OBJECT
public:
    explicit LogFinanceEntrySheet(LogFinanceEntryOptions options, ProviderContainer* container = nullptr,
                                  QWidget* parent = nullptr);
    ~LogFinanceEntrySheet() override;

    // What the form holds (tests).
    FinanceEntryType type() const { return m_type; }
    FinanceCategory category() const { return m_category; }
    std::optional<FinanceDomain> domain() const { return m_domain; }
    bool amountManual() const { return m_amountManual; }
    QDate day() const { return m_day; }
    void setDay(const QDate& day);
    bool isSaving() const { return m_saving; }

    // SAVE and the confirmed delete.
    QCoro::Task<> save();
    QCoro::Task<> confirmAndDelete();
    // SAVE, Skip and Delete, taken out of the form to be kept in view below it; the caller owns them.
    QWidget* takeActions();

Q_SIGNALS:
    // The sheet is done: true after a save, false after Skip or a delete.
    void finished(bool saved);

private:
    void listenToProviders();
    void rebuild();
    void rebuildCategories();
    void rebuildEquipment();
    void rebuildDomains();
    void rebuildLocations();
    void updateFields();
    void chooseType(FinanceEntryType type);
    void chooseCategory(FinanceCategory category);
    void retargetUnit(FinanceCategory to);
    void recomputeAmount();
    void showMessage(const QString& text);
    void sayStored(const FinanceEntryDraft& draft);
    QString entryCurrency() const;
    FinanceEntryDraft baseDraft() const;
    std::optional<QString> scopeDefault() const;

    QPointer<ProviderContainer> m_container;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    LogFinanceEntryOptions m_options;

    FinanceEntryType m_type = FinanceEntryType::expense;
    FinanceCategory m_category = FinanceCategory::feed;
    QDate m_day;
    std::optional<FinanceDomain> m_domain;
    bool m_domainChosen = false;
    bool m_amountManual = false;
    bool m_writingAmount = false;
    std::optional<QString> m_propertyId;
    bool m_propertyChosen = false;
    std::optional<QString> m_equipmentId;
    bool m_isService = false;
    bool m_saving = false;
    // Saved or deleted: the sheet is closing and takes no second write.
    bool m_done = false;
    // A new entry's id, made once: a second SAVE after a lost answer writes nothing more.
    QString m_newId;

    std::optional<UserProfileData> m_profile;
    std::vector<Property> m_places;
    std::optional<QString> m_activePlaceId;
    std::vector<EquipmentData> m_equipment;
    std::vector<LivestockKind> m_ownedKinds;
    QString m_currency = QStringLiteral("USD");
    QTimeZone m_zone = QTimeZone::systemTimeZone();

    SegmentedButton* m_typeControl = nullptr;
    QWidget* m_categoryChips = nullptr;
    QWidget* m_equipmentBox = nullptr;
    QWidget* m_domainChips = nullptr;
    QWidget* m_locationBox = nullptr;
    QWidget* m_quantityBox = nullptr;
    OutlinedField* m_quantity = nullptr;
    OutlinedField* m_unit = nullptr;
    OutlinedField* m_unitPrice = nullptr;
    OutlinedField* m_amount = nullptr;
    QLabel* m_amountHint = nullptr;
    QPushButton* m_dateButton = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
    QWidget* m_actions = nullptr;
    QPushButton* m_delete = nullptr;
    std::vector<QLabel*> m_symbols;
};

// Opens the sheet over `context`'s window and completes with true after a save, false after Skip,
// a delete or a dismissal.
QCoro::Task<bool> showLogFinanceEntrySheet(QWidget* context, LogFinanceEntryOptions options = {},
                                           ProviderContainer* container = nullptr);

} // namespace vd
