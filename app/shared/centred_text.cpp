#include "shared/centred_text.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace vd {

void addCentredText(QBoxLayout* column, QLabel* text, int maxWidth) {
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMaximumWidth(maxWidth);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    text->setSizePolicy(policy);
    // Stretch on both sides keeps it centred while the layout still asks it for its height at the
    // width it gives it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(text, 100);
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace vd
