/*
 * Shows choices as rows in a bottom sheet and returns the id of the one picked.
 * choosePropertyInSheet() builds the content, blocks in exec() and receives the id through the
 * `chosen` signal, which a row's click emits; a sheet closed in another way returns nothing. Each
 * row is a button, and its icon and labels let mouse events through, so a click anywhere on it
 * counts for the whole row.
 */
#include "shared/properties/property_choice_sheet.h"

#include "shared/bottom_sheet.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vd {

namespace {
QLabel* rowText(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Set before the text, so a name or address that contains markup shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    alignToReadingEdge(label);
    label->setWordWrap(true);
    label->setFont(typeFont(role));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (color.isValid())
        setLabelColor(label, color);
    return label;
}

// A list tile: the row takes the clicks and sizes itself from its layout, the labels only show text.
class ChoiceRow : public QAbstractButton {
public:
    explicit ChoiceRow(QWidget* parent)
        : QAbstractButton(parent) {
        // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse() test
        // in paintEvent() relies on.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    // This and heightForWidth() use layout() unchecked, so a row must have its layout before it is
    // measured; choiceRow() sets one right after construction.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    // The texts wrap, so a narrower row has to be able to grow taller.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    void paintEvent(QPaintEvent*) override {
        // Only the highlight is painted here, under the child labels; a row without pointer or
        // focus shows the sheet's own background.
        if (!underMouse() && !hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(activeColorScheme().surfaceVariant);
        p.drawRoundedRect(QRectF(rect()), radius::small, radius::small);
    }
};

QAbstractButton* choiceRow(const PropertyChoice& choice, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new ChoiceRow(parent);
    row->setObjectName(QStringLiteral("propertyChoice"));
    row->setProperty("propertyId", choice.id);
    // The button has no text of its own, so screen readers get the name from here.
    row->setAccessibleName(choice.name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    layout->setSpacing(spacing::l);
    // Emphasis changes only the icon's colour; the name looks the same in every row.
    auto* icon = Icons::label(choice.icon, 24, choice.emphasised ? s.primary : s.onSurfaceVariant, row);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = rowText(choice.name, TypeRole::bodyLarge, {}, row);
    name->setObjectName(QStringLiteral("propertyChoiceName"));
    texts->addWidget(name);
    // An address of nothing but blanks counts as none, which avoids an empty second line.
    if (choice.address && !choice.address->trimmed().isEmpty()) {
        auto* address = rowText(*choice.address, TypeRole::bodySmall, s.onSurfaceVariant, row);
        address->setObjectName(QStringLiteral("propertyChoiceAddress"));
        texts->addWidget(address);
    }
    // The stretch gives the texts all the width the icon leaves, so they wrap as late as possible.
    layout->addLayout(texts, 1);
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
    // Without a note no label is made, so no gap is left under the title.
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
        // The click comes long after this loop, when the caller's `choices` may be gone, so the
        // lambda holds its own copy of the id.
        const QString id = choice.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { Q_EMIT chosen(id); });
    }
}

std::optional<QString> choosePropertyInSheet(QWidget* context, const QString& title,
                                             const std::optional<QString>& note,
                                             const std::vector<PropertyChoice>& choices) {
    auto* content = new PropertyChoiceSheet(title, note, choices);
    BottomSheet sheet(content, context);
    std::optional<QString> chosen;
    // Capturing the locals by reference works because exec() keeps this function running while
    // rows can be clicked, and `sheet` as the context ends the connection with it.
    QObject::connect(content, &PropertyChoiceSheet::chosen, &sheet, [&](const QString& id) {
        // Stored before accept() closes the sheet, so the value is in place when exec() returns.
        chosen = id;
        sheet.accept();
    });
    sheet.exec();
    return chosen;
}

} // namespace vd
