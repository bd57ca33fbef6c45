#pragma once

#include "data/services/advisories/public/disease_catalog_entry.h"
#include "data/services/care/public/plant_disease_rules.h"
#include "data/services/fertilizer/public/plant_care_context.h"
#include "data/services/plant_names/public/disease_id_result.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class SegmentedButton;

// Logs a disease on one planting: a catalogue pick (the crop's usual diseases first, narrowed by
// a search), a photo identified by Pl@ntNet with the user's key, or a custom name. Every path
// stores one active record and closes the page; a failed write keeps the page and what was typed.
class AddDiseaseScreen : public Page {
    Q_OBJECT
public:
    explicit AddDiseaseScreen(QString plantingId, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

    // The catalogue list for a crop, narrowed by a search of names, latin names and symptoms.
    static std::vector<const DiseaseCatalogEntry*> catalogueFor(const PlantingCropContext& context,
                                                                const QString& search);
    // What a chosen Pl@ntNet candidate is stored as (catalogue entry when its code is known).
    static NewPlantDisease fromMatch(const DiseaseMatch& match, DiseaseSeverity severity);
    // "Late blight · confidence 87% · EPPO PHYTIN".
    static QString matchSubtitle(const DiseaseMatch& match);

    // The identification's overall limit; tests shorten it.
    static int timeLimitMs();

private:
    void buildUi();
    void showContext(const AsyncValue<PlantingCropContext>& value);
    void showCatalogue();
    void save(const DiseaseCatalogEntry* entry);
    // Writes on the data thread and closes the page once it is stored.
    void insert(const NewPlantDisease& disease);
    QCoro::Task<> identifyFromPhoto();
    std::optional<DiseaseMatch> pickMatch(const DiseaseIdResult& result);

    QString m_plantingId;
    ConsumerRef m_ref;
    PlantingCropContext m_context;
    DiseaseSeverity m_severity = DiseaseSeverity::moderate;
    bool m_identifying = false;
    bool m_saving = false;
    QStackedWidget* m_states = nullptr;
    QLabel* m_message = nullptr;
    SegmentedButton* m_severityChoice = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_cropNote = nullptr;
    QVBoxLayout* m_tiles = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_addCustom = nullptr;
};

} // namespace vd
