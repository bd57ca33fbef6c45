#pragma once

#include "data/services/animals/public/feed_domain.h"
#include "shared/providers/providers.h"

#include <QFrame>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

class AnimalsApi;
class ProviderContainer;

// The current feed of one animal, followed live (key: the domain's name, ":", the animal's id).
extern const Family<StreamProvider<std::optional<QString>>, QString> currentFeedProvider;

// The label of a programme ("Layer — 3-stage") and of a feed type ("Milk / replacer").
QString feedPlanLabel(AnimalFeedingProgram program);
QString feedTypeLabel(const AnimalFeedType& feedType);
// A stored feed name's label; the name itself when no feed type of the domain has it.
QString feedLabelFromName(FeedDomain domain, const QString& name);

struct FeedingCardOptions {
    FeedDomain domain = FeedDomain::bird;
    QString targetId{};
    // The programme in force: the stored one, or the kind's default.
    std::optional<AnimalFeedingProgram> program{};
    bool planIsExplicit = false;
    std::vector<AnimalFeedingProgram> planOptions{};
    bool hasBirthDate = false;
};

// What an animal is fed now, its feeding programme (with a change sheet when there is a choice),
// "Log feed change" and the programme's sources. The host stores a chosen plan and calls
// setOptions again.
class FeedingCard : public QFrame {
    Q_OBJECT
public:
    FeedingCard(FeedingCardOptions options, ProviderContainer* container, QWidget* parent = nullptr);
    ~FeedingCard() override;

    void setOptions(FeedingCardOptions options);
    const FeedingCardOptions& options() const { return m_options; }

Q_SIGNALS:
    // The user chose a programme, or the default (none).
    void planChosen(std::optional<vd::AnimalFeedingProgram> program);

private:
    void rebuild();
    void follow();
    void showFeed();
    void changePlan();

    FeedingCardOptions m_options;
    ProviderContainer* m_container;
    std::unique_ptr<ProviderSubscription> m_feed;
    AsyncValue<std::optional<QString>> m_current = AsyncValue<std::optional<QString>>::loading();
    QString m_followed;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_feedValue = nullptr;
};

// The feed log sheet: a feed type (the programme's feeds first), the day and notes; Save writes
// one change per animal. True after a save, false on Cancel, none when dismissed. A failed save
// keeps the sheet open with its choices and says why.
std::optional<bool> showFeedLogSheet(QWidget* context, std::shared_ptr<AnimalsApi> animals, FeedDomain domain,
                                     QStringList targetIds, std::optional<AnimalFeedingProgram> program);

} // namespace vd
