#pragma once

#include "data/services/natives/public/flora_native_plant.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QSet>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ProviderContainer;
class ToggleSwitch;

// "Suggest natives": the plants FloraAPI reports as native to the active place's US state, with
// those the user already has marked (or hidden), searchable, each addable to the catalogue.
class SuggestNativesScreen : public Page {
    Q_OBJECT
public:
    explicit SuggestNativesScreen(bool hideOwnedAtStart = false, ProviderContainer* container = nullptr,
                                  QWidget* parent = nullptr);

    int shownCount() const;
    const std::vector<FloraNativePlant>& plants() const { return m_plants; }

Q_SIGNALS:
    // The body settled on a message or the list (tests wait for it).
    void settled();

private:
    void buildUi();
    void showProfile();
    void loadState();
    void fetch(const QString& state);
    void showMessage(const QString& icon, const QString& title, const QString& body, const QString& name);
    void showPlants();
    void applyFilter();
    void openPlant(const FloraNativePlant& plant);

    ProviderContainer& m_container;
    ConsumerRef m_ref;
    bool m_missingOnly;
    bool m_started = false;
    QString m_state;
    std::vector<FloraNativePlant> m_plants;
    QSet<QString> m_cropKeys;
    QStackedWidget* m_body = nullptr;
    QWidget* m_message = nullptr;
    QLabel* m_header = nullptr;
    QLabel* m_count = nullptr;
    QLineEdit* m_search = nullptr;
    ToggleSwitch* m_hideOwned = nullptr;
    QStackedWidget* m_listStates = nullptr;
    QWidget* m_tiles = nullptr;
    QVBoxLayout* m_tileColumn = nullptr;
    std::vector<QWidget*> m_tileWidgets;
};

} // namespace vd
