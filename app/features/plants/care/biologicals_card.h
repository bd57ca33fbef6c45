#pragma once

#include "data/services/advisories/public/biologicals_for_crop.h"

#include <QFrame>

namespace vd {

class AdvisoriesApi;

// Soil inoculants and biofungicides that suit the crop, with their use and shop links, collapsed
// at first; nothing at all when the catalogue has none for it.
class BiologicalsCard : public QFrame {
    Q_OBJECT
public:
    BiologicalsCard(const QString& cropName, const AdvisoriesApi& advisories, QWidget* parent = nullptr);

    // "2 inoculants · 1 biofungicide".
    static QString subtitle(const BiologicalsForCrop& found);

private:
    void show(const BiologicalsForCrop& found);
};

} // namespace vd
