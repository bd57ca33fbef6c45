#pragma once

#include "data/services/insights/public/biodiversity_card_data.h"
#include "shared/dashboard_card.h"
#include "shared/providers/consumer_ref.h"

#include <QFuture>

class QLabel;
class QPushButton;

namespace vd {

class AppLocalizations;

// "thriving" from 75, "strong …" from 55, "active …" from 35, "starting out" from 15.
QString biodiversityBand(const AppLocalizations& t, int score);
// The line under the score: the failure, "not synced yet", the observations cached or none.
QString biodiversitySyncLine(const AppLocalizations& t, const BiodiversityCardData& data);

// The active place's biodiversity on the insights screen: the score with its band and four
// counts, the state of the last iNaturalist sync, "Sync now" and the way to the details.
class BiodiversityCard : public DashboardCard {
    Q_OBJECT
public:
    explicit BiodiversityCard(ProviderContainer* container, QWidget* parent = nullptr);
    QString text() const;
    QPushButton* syncButton() const;
    // Runs "Sync iNaturalist now"; completes on the UI thread with the snack bar's text.
    QFuture<QString> sync();

private:
    void rebuild();
    ConsumerRef m_ref;
    QLabel* m_subtitle;
    QWidget* m_body;
    bool m_syncing = false;
};

} // namespace vd
