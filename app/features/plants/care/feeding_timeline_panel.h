#pragma once

#include "data/services/fertilizer/public/feeding_timeline.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace vd {

// The feeding timeline of the fertiliser card: the crop's own schedule, the seasonal calendar of
// a perennial, or the stages of an annual with the one in force (which the user can pin by
// tapping it). Follows the planting's timeline data; empty for a crop without a programme.
class FeedingTimelinePanel : public QWidget {
    Q_OBJECT
public:
    FeedingTimelinePanel(QString plantingId, ProviderContainer* container = nullptr,
                         QWidget* parent = nullptr);

    // What a tap on the built-in stage at `index` stores: none to clear a pin in force on it.
    static std::optional<int> pinAfterTap(const std::optional<ResolvedFeedingStage>& stage, int index);
    // The line under a pin the dates have moved past; none when the pin agrees with them.
    static std::optional<QString> pinnedAwayText(const std::optional<ResolvedFeedingStage>& stage);
    // "at planting", "wk 3"; perennial: the short month name, "—" outside 1 to 12.
    static QString customWhen(int start, bool perennial);

private:
    void present(const std::optional<FeedingTimelineData>& data);
    void clear();
    void buildStaged(const FeedingTimelineData& data);
    void buildCustom(const FeedingTimelineData& data);
    void buildPerennial(const FeedingTimelineData& data);
    void addCustomizeButton(const FeedingTimelineData& data, const QString& text, QWidget* parent,
                            QBoxLayout* into);
    void tapStage(int index);
    void revert(const QString& cropId);

    QString m_plantingId;
    ConsumerRef m_ref;
    QVBoxLayout* m_column;
    std::optional<FeedingTimelineData> m_data;
};

} // namespace vd
