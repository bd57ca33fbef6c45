#pragma once

#include "data/enums.h"
#include "shared/segmented_button.h"

namespace vd {

// Garden, homestead or farm as one segmented choice across the form's width (objectName
// "kindSegments"); the wizard's profile page and the add-location screen ask it the same way.
class PropertyKindChoice : public SegmentedButton {
    Q_OBJECT
public:
    explicit PropertyKindChoice(QWidget* parent = nullptr);

    PropertyKind kind() const;
    // Shows the kind without emitting `kindChosen`.
    void setKind(PropertyKind kind);

Q_SIGNALS:
    // The user chose another kind.
    void kindChosen(vd::PropertyKind kind);
};

} // namespace vd
