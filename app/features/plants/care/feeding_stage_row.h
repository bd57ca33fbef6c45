#pragma once

#include "data/services/fertilizer/public/feeding_archetype.h"

#include <QFrame>

namespace vd {

// What one stage row shows. Built-in stages can be tapped (to pin them); seasonal and custom
// ones cannot, and mark a stage without feeding with a no-entry sign when it is not current.
struct FeedingStageRowSpec {
    QString label;
    FeedingEmphasis emphasis = FeedingEmphasis::balanced;
    QString grade;
    QString guidance;
    // Custom stages: "wk 3", "Apr", at the end of the header.
    QString when;
    bool current = false;
    bool pinned = false;
    bool tappable = false;
    bool markRestStages = false;
    // The shop search of the stage, when it has one.
    std::optional<QString> shopLink;
};

// One stage of a feeding programme in the timeline: a radio mark, the label and the "NOW" pill,
// then the emphasis, grade, buy link and guidance. The current stage is filled.
class FeedingStageRow : public QFrame {
    Q_OBJECT
public:
    explicit FeedingStageRow(const FeedingStageRowSpec& spec, QWidget* parent = nullptr);

    // "NOW · PINNED", "NOW" or nothing.
    static QString pillText(bool current, bool pinned);

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_tappable;
};

} // namespace vd
