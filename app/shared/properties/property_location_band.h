#pragma once

// The band under the home screen's title that names the active place: a place icon, the
// place's on-screen name and an up-down chevron, 40 px high. A click opens the switcher. It
// follows the active places and the active id, so a switch made anywhere shows at once; while
// they load, or when they fail, it shows no name and does not react. Usage:
//   appBarLayout->addWidget(new PropertyLocationBand(this));   // only with two places or more

#include "data/api/profile_types.h"
#include "shared/providers/consumer_ref.h"

#include <QAbstractButton>
#include <optional>
#include <vector>

class QLabel;

namespace vd {

class PropertyLocationBand : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    explicit PropertyLocationBand(QWidget* parent = nullptr, ProviderContainer* container = nullptr);

    // The shown place's on-screen name; empty when none is shown.
    QString shownName() const { return m_name; }
    std::optional<QString> shownPropertyId() const { return m_shownId; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPlaces(const std::vector<Property>& places);
    void showActiveId(const std::optional<QString>& id);
    void refresh();

    ConsumerRef m_ref;
    std::vector<Property> m_places;
    std::optional<QString> m_activeId;
    std::optional<QString> m_shownId;
    QString m_name;
};

} // namespace vd
