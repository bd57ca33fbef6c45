#pragma once

#include "data/services/advisories/biologicals_for_crop.h"

#include <QFrame>

namespace vd {

// Soil inoculants and biofungicides that suit the crop, with their use and shop links, collapsed
// at first; nothing at all when the catalogue has none for it.
class BiologicalsCard : public QFrame {
    Q_OBJECT
public:
    explicit BiologicalsCard(const QString& cropName, QWidget* parent = nullptr);

    // "2 inoculants · 1 biofungicide".
    static QString subtitle(const BiologicalsForCrop& found);

private:
    void show(const BiologicalsForCrop& found);
};

} // namespace vd
