#pragma once

#include "data/enums.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QCoro/QCoroTask>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vd {

class GpsField;

// What "New plot" collects; sizes only for soil.
struct NewPlotForm {
    ZoneKind kind = ZoneKind::bed;
    GrowingMedium medium = GrowingMedium::soil;
    QString name;
    // Nothing typed: `name` is the proposal shown, and the writer takes the next free default
    // name when it stores the plot (the proposal may not be read yet, or be taken meanwhile).
    bool nameIsDefault = false;
    std::optional<double> widthFt;
    std::optional<double> lengthFt;
    std::optional<double> areaSqftOverride;
    std::optional<double> centerLat;
    std::optional<double> centerLng;
};

// The full-page "New plot" form. It writes nothing: "CREATE" emits the form, going back drops it.
// The opener writes it and marks the form as creating meanwhile (CREATE off, a second press dropped).
class PlotCreateScreen : public Page {
    Q_OBJECT
public:
    explicit PlotCreateScreen(QString propertyId, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

    NewPlotForm form() const;
    const QString& defaultName() const { return m_defaultName; }
    void create();
    // CREATE off while the opener stores the form; back on (false) when that failed.
    void setCreating(bool creating);
    // The opener stored the form: nothing is left unsaved.
    void setStored();

Q_SIGNALS:
    void created(const vd::NewPlotForm& form);
    // The end of a create: stored, or refused or failed.
    void createEnded(bool stored);

private:
    void buildUi();
    void refreshDefaultName();
    void showMedium();
    // Creates for the unsaved-input question; true once stored.
    QCoro::Task<bool> createForLeaving();

    QString m_propertyId;
    ProviderContainer& m_container;
    // Shown until the service proposes the next free name.
    QString m_defaultName;
    int m_defaultNameAsk = 0;
    bool m_creating = false;
    std::optional<bool> m_createEnded;
    QWidget* m_createButton = nullptr;
    std::optional<double> m_lat;
    std::optional<double> m_lng;
    QComboBox* m_kind = nullptr;
    QComboBox* m_medium = nullptr;
    QLineEdit* m_name = nullptr;
    QWidget* m_sizes = nullptr;
    QLabel* m_soillessNote = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_area = nullptr;
    GpsField* m_gps = nullptr;
};

} // namespace vd
