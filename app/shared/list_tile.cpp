/*
 * Builds a list row as one push button with a layout of icon, texts and chevron inside it. The
 * button takes its size from that layout, and its child labels let the mouse through, so the row
 * reacts as a whole.
 */
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"

#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// A push button sized by its layout, so that a wrapped subtitle makes the row taller.
class TileButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // QPushButton works out its hint from its own text and icon, which are empty here, so the
    // layout is asked instead. The fallback serves the time before a layout is set.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
    }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    // A narrower row wraps the subtitle onto more lines, and this passes the extra height on to
    // the parent's layout.
    int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
    }
};

QLabel* tileText(const QString& text, TypeRole role, const QColor& color, const char* name, QWidget* parent) {
    QLabel* label = plainTextLabel(text, role, color, parent, QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

QPushButton* makeListTile(const ListTile& tile, QWidget* parent) {
    const ColorScheme& s = activeColorScheme();
    auto* row = new TileButton(parent);
    row->setObjectName(tile.objectName);
    // The title is drawn by a child label and the button has no text, so assistive tools need the
    // name set here.
    row->setAccessibleName(tile.title);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setProperty("listTile", true); // clear, or on its role, with a hover layer: from the theme
    if (tile.surface)
        setSurfaceRole(row, *tile.surface);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
    layout->setSpacing(spacing::l);
    if (!tile.icon.isEmpty()) {
        auto* glyph = Icons::label(tile.icon, 24, s.primary, row);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(glyph, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(tileText(tile.title, TypeRole::titleMedium, {}, "tileTitle", row));
    if (!tile.subtitle.isEmpty())
        texts->addWidget(
            tileText(tile.subtitle, TypeRole::bodyMedium, s.onSurfaceVariant, "tileSubtitle", row));
    // The stretch gives the texts all spare width, which keeps the chevron at the far edge.
    layout->addLayout(texts, 1);
    // Read once while building: the layout mirrors itself later, but the chosen chevron glyph
    // stays as it is.
    const bool rtl =
        (parent ? parent->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    auto* chevron = Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 24,
                                 s.onSurfaceVariant, row);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    // A push button has a fixed vertical policy by default, which would hold the row to its hinted
    // height; Preferred lets it grow with a wrapped subtitle.
    QSizePolicy policy = row->sizePolicy();
    policy.setHeightForWidth(true);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    row->setSizePolicy(policy);
    return row;
}

} // namespace vd
