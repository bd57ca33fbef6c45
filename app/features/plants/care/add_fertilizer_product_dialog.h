#pragma once

#include "data/services/fertilizer/public/fert_season_summary.h"
#include "shared/in_window_dialog.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace vd {

class FertilizerApi;

// "Add a fertilizer": a name and its N, P and K percentages. Save stores the product (an equal
// one already stored is reused) and closes with it; a blank name keeps the dialog open, a
// refused or failed write says why and keeps what was typed.
class AddFertilizerProductDialog : public InWindowDialog {
    Q_OBJECT
public:
    AddFertilizerProductDialog(std::shared_ptr<FertilizerApi> fertilizer, QWidget* parent);
    const std::optional<FertilizerProduct>& product() const { return m_product; }

private:
    void save();

    std::shared_ptr<FertilizerApi> m_fertilizer;
    QLineEdit* m_name;
    QLineEdit* m_n;
    QLineEdit* m_p;
    QLineEdit* m_k;
    QLabel* m_error;
    // Off while the product is written.
    QWidget* m_save = nullptr;
    std::optional<FertilizerProduct> m_product;
};

// The stored product, or none when cancelled.
QCoro::Task<std::optional<FertilizerProduct>>
askNewFertilizerProduct(QWidget* parent, std::shared_ptr<FertilizerApi> fertilizer);

} // namespace vd
