#pragma once

#include "data/services/plants/public/planting_list_item.h"
#include "shared/providers/providers.h"

#include <QFrame>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class FlowLayout;

// The plots a planting is tagged to, as chips, with "Add plot" / "Edit". Hidden while the
// property has no plots at all.
class PlotTagsRow : public QWidget {
    Q_OBJECT
public:
    PlotTagsRow(QString plantingId, ProviderContainer& container, QWidget* parent = nullptr);
    // Perennial crops show no plot tags.
    void setAllowed(bool allowed);

private:
    void showTags();
    void editTags();
    QString m_plantingId;
    ProviderContainer& m_container;
    FlowLayout* m_chips;
    bool m_allowed = true;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

// The partial losses of a planting, newest first; nothing without any.
class LossHistoryCard : public QWidget {
    Q_OBJECT
public:
    LossHistoryCard(const QString& plantingId, ProviderContainer& container, QWidget* parent = nullptr);

private:
    QVBoxLayout* m_rows;
    std::unique_ptr<ProviderSubscription> m_subscription;
};

// The other plantings of the same crop across seasons (at most eight), each opening its own
// detail screen; nothing when there are none.
class CropHistory : public QWidget {
    Q_OBJECT
public:
    CropHistory(PlantingListItem item, ProviderContainer& container, QWidget* parent = nullptr);
    // The parts of an entry's subtitle, joined by "  ·  ".
    static QString subtitleFor(const Planting& planting);

private:
    void showHistory();
    PlantingListItem m_item;
    ProviderContainer& m_container;
    QLabel* m_caption;
    QVBoxLayout* m_rows;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
};

} // namespace vd
