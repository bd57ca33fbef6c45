#pragma once

#include "data/enums.h"
#include "data/services/advisories/public/fert_target.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

// Logs one feeding: a product (or none), a date and an amount per target, for one or more plots
// or plants. "Log it" stores the batch and closes; "Save & log another" stores it and starts the
// next batch on the same date. A refused or failed write shows its reason and keeps everything
// typed, with the buttons back.
class LogFertilizerSheet : public QWidget {
    Q_OBJECT
public:
    LogFertilizerSheet(std::vector<FertTarget> targets, std::optional<QString> suggestionNote,
                       ProviderContainer* container, QWidget* parent = nullptr);

    const std::vector<FertTarget>& targets() const { return m_targets; }
    // Replaces the targets; amounts typed for targets that stay are kept.
    void setTargets(std::vector<FertTarget> targets);
    bool savedAny() const { return m_savedAny; }
    bool isSaving() const { return m_saving; }
    QDate date() const { return m_date; }
    void setDate(const QDate& date) {
        m_date = date;
        showDate();
    }

    // "Logged Calcium nitrate to 3 targets. Pick the next batch (date kept) or close."
    static QString confirmationText(const QString& productName, int count);
    // The amount texts "Split by area" writes: total × area ÷ the sum of areas, whole or with two
    // decimals; none for targets without an area (and all none when the split cannot be made).
    static std::vector<std::optional<QString>> splitTexts(const QString& totalText,
                                                          const std::vector<FertTarget>& targets);
    static QString productLabel(const FertilizerProduct& product);

Q_SIGNALS:
    void finished(bool loggedAny);
    // A save ended: stored, or refused or failed (the reason shown).
    void saveEnded(bool stored);

private:
    void buildUi(const std::optional<QString>& suggestionNote);
    void showProducts(const std::vector<FertilizerProduct>& products);
    void showTargets();
    void showDate();
    void updateButtons();
    // Stores one batch; false (with the reason shown) when it was refused or failed.
    // Checks the amounts and writes on the data thread, Save off meanwhile; `stored` runs once it
    // is stored, a failure says why on the sheet.
    void persist(std::function<void()> stored);
    void endSave(bool stored);
    // Save of the question asked before the sheet or the window closes over typed input.
    QCoro::Task<bool> saveForLeaving();
    void showSavedAndClear(const QString& name, int count);
    void save();
    void saveAndAnother();
    void fillAll();
    void splitByArea();
    QCoro::Task<> addProduct();
    QCoro::Task<> editTargets();
    void pickDate();
    void showError(const QString& text);

    ConsumerRef m_ref;
    Units m_units = Units::imperial;
    std::vector<FertTarget> m_targets;
    std::map<QString, QString> m_amounts; // target id → typed text
    std::vector<FertilizerProduct> m_products;
    std::optional<FertilizerProduct> m_product;
    QDate m_date;
    bool m_saving = false;
    bool m_savedAny = false;
    std::optional<bool> m_saveEnded;

    QLabel* m_confirmation = nullptr;
    QWidget* m_confirmationBox = nullptr;
    QComboBox* m_productCombo = nullptr;
    QLabel* m_appliedTo = nullptr;
    QWidget* m_targetsHost = nullptr;
    QVBoxLayout* m_targetsColumn = nullptr;
    QLineEdit* m_total = nullptr;
    QPushButton* m_dateButton = nullptr;
    QPushButton* m_logIt = nullptr;
    QPushButton* m_another = nullptr;
    QLabel* m_error = nullptr;
};

// Shows the sheet over `context`; true once at least one batch was stored.
QCoro::Task<bool> openLogFertilizerSheet(QWidget* context, ProviderContainer* container,
                                         std::vector<FertTarget> targets,
                                         std::optional<QString> suggestionNote);

} // namespace vd
