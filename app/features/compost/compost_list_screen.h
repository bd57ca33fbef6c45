#pragma once

#include "data/services/compost/public/compost_rules.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QPointer>
#include <QTimeZone>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class NewCompostBinDialog;

// "Compost": every bin, active first, each a tile that opens its detail; "New bin" adds one.
class CompostListScreen : public Page {
    Q_OBJECT
public:
    explicit CompostListScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // "loading", "error", "empty" or "list" (tests).
    QString state() const { return m_state; }
    // The tiles in their order (tests).
    std::vector<QPushButton*> tiles() const;
    // Opens the new-bin dialog; it stores the bin itself (tests reach it here).
    NewCompostBinDialog* openNewBin();
    void openBin(const QString& binId);

private:
    void showBins(const AsyncValue<std::vector<CompostBin>>& value);

    ConsumerRef m_ref;
    QString m_state;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    std::vector<CompostBin> m_bins;
    QWidget* m_body = nullptr;
    QStackedWidget* m_states = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace vd
