#include "shared/properties/property_choice_sheet.h"

#include "shared/bottom_sheet.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
QLabel* rowText(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(typeFont(role));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// A flat button laid out like a list tile: it takes the clicks, the labels only show text.
QPushButton* choiceRow(const PropertyChoice& choice, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("propertyChoice"));
    row->setProperty("propertyId", choice.id);
    row->setAccessibleName(choice.name);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(
        QStringLiteral("QPushButton#propertyChoice { border: none; border-radius: 8px; text-align: left; }"
                       "QPushButton#propertyChoice:hover { background: %1; }")
            .arg(s.surfaceVariant.name()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    layout->setSpacing(spacing::l);
    auto* icon = Icons::label(choice.icon, 24, choice.emphasised ? s.primary : s.onSurfaceVariant, row);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = rowText(choice.name, TypeRole::bodyLarge, {}, row);
    name->setObjectName(QStringLiteral("propertyChoiceName"));
    texts->addWidget(name);
    if (choice.address && !choice.address->trimmed().isEmpty()) {
        auto* address = rowText(*choice.address, TypeRole::bodySmall, s.onSurfaceVariant, row);
        address->setObjectName(QStringLiteral("propertyChoiceAddress"));
        texts->addWidget(address);
    }
    layout->addLayout(texts, 1);
    // The labels wrap; the row grows with them.
    row->setMinimumHeight(layout->sizeHint().height());
    return row;
}
} // namespace

PropertyChoiceSheet::PropertyChoiceSheet(const QString& title, const std::optional<QString>& note,
                                         const std::vector<PropertyChoice>& choices, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("propertyChoiceSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    auto* heading = rowText(title, TypeRole::titleMedium, {}, this);
    heading->setObjectName(QStringLiteral("propertySheetTitle"));
    heading->setContentsMargins(spacing::m, 0, spacing::m, 0);
    layout->addWidget(heading);
    if (note) {
        auto* noteLabel = rowText(*note, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, this);
        noteLabel->setObjectName(QStringLiteral("propertySheetNote"));
        noteLabel->setContentsMargins(spacing::m, 0, spacing::m, 0);
        layout->addWidget(noteLabel);
    }
    layout->addSpacing(spacing::s);
    for (const PropertyChoice& choice : choices) {
        auto* row = choiceRow(choice, this);
        m_rows.push_back(row);
        layout->addWidget(row);
        const QString id = choice.id;
        connect(row, &QPushButton::clicked, this, [this, id] { Q_EMIT chosen(id); });
    }
}

std::optional<QString> choosePropertyInSheet(QWidget* context, const QString& title,
                                             const std::optional<QString>& note,
                                             const std::vector<PropertyChoice>& choices) {
    auto* content = new PropertyChoiceSheet(title, note, choices);
    BottomSheet sheet(content, context);
    std::optional<QString> chosen;
    QObject::connect(content, &PropertyChoiceSheet::chosen, &sheet, [&](const QString& id) {
        chosen = id;
        sheet.accept();
    });
    sheet.exec();
    return chosen;
}

} // namespace vd
