#pragma once

#include "data/services/advisories/public/disease_catalog_entry.h"
#include "data/services/care/public/plant_disease_rules.h"

#include <QDateTime>
#include <QFrame>
#include <functional>

class QLabel;

namespace vd {

// One active disease: severity dot, name, "Severity · age · pathogen"; a click opens the
// catalogue's facts and treatments (or the notes of a disease outside the catalogue), the
// extension links, "Mark resolved" and "Remove".
class DiseaseRow : public QFrame {
    Q_OBJECT
public:
    DiseaseRow(const PlantDisease& disease, bool expanded, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // "Moderate · 3 days · Alternaria solani".
    static QString subtitle(const PlantDisease& disease, const DiseaseCatalogEntry* entry,
                            const QDateTime& now);
    // The entry's name, else the custom name, else `fallback`.
    static QString displayName(const PlantDisease& disease, const QString& fallback);
    // What "Mark resolved" preselects.
    static DiseaseResolutionMethod preselectedMethod(const DiseaseCatalogEntry* entry);

Q_SIGNALS:
    void expandedChanged(bool expanded);
    void resolveRequested();
    void removeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildExpanded(const PlantDisease& disease, const DiseaseCatalogEntry* entry);

    QWidget* m_header;
    QLabel* m_chevron;
    QWidget* m_details;
    bool m_expanded = false;
};

} // namespace vd
