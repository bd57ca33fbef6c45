#pragma once

#include "shared/ui_metrics.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLayoutItem;
class QPainter;

namespace vd {

class PaintedText;
class PaintedTextMeasures;

// A block of plain texts that paints them itself instead of holding a label each: a report page
// of yards holds dozens, and every label is a widget to build, style, lay out and paint. Each text
// sits in the block's layouts as the label typeLabel would make of it (the same size, minimum and
// height for a width), so the layouts place it where that label would be, and it is painted the
// way the label paints: its role's font, its colour, the reading direction's start side, clipped
// to its place when squeezed, wrapped at words unless on one line.
class PaintedTextBlock : public QWidget {
    Q_OBJECT
public:
    explicit PaintedTextBlock(QWidget* parent = nullptr);
    ~PaintedTextBlock() override;

    // A text for one of this block's layouts (which then owns it).
    QLayoutItem* addText(const QString& text, TypeRole role, const QColor& color, bool oneLine,
                         bool italic = false, std::optional<QFont::Weight> weight = std::nullopt);
    // The texts, in the order added (tests, and what a screen reader is told).
    QStringList texts() const;
    // The one-line texts narrower than they need, as laid out now.
    QStringList clippedTexts() const;
    // What a screen reader is told: the first of `texts` names the block, the rest describe it.
    void describeBy(QStringList texts);
    // The blocks under `root` (and it, if one) measure a text once between them: a page of yards
    // repeats the same captions and counts in every block.
    static void shareMeasures(QWidget* root);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintTexts(QPainter& painter) const;

private:
    friend class PaintedText;
    PaintedTextMeasures& measures() const;

    // Owned by the layouts.
    std::vector<PaintedText*> m_texts;
    mutable std::shared_ptr<PaintedTextMeasures> m_measures;
};

} // namespace vd
