#pragma once

#include "data/enums.h"
#include "shared/surface_role.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <functional>
#include <optional>

class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace vd {

struct Crop;
struct Variety;

// A small label on a rectangle of its colour (PLANNED, ARCHIVED, DIED).
class StatusBadge : public QLabel {
public:
    StatusBadge(const QString& text, SurfaceRole role, QWidget* parent = nullptr);
};

// A small rounded label on the surface colour.
class PlantChip : public QLabel {
public:
    explicit PlantChip(const QString& text, QWidget* parent = nullptr);
};

// "INVASIVE" with a warning icon, in the error colour.
class InvasiveChip : public QFrame {
public:
    explicit InvasiveChip(QWidget* parent = nullptr);
};

// "Needs winter protection" with a snowflake, on the error container colour.
class WinterWarningChip : public QFrame {
public:
    explicit WinterWarningChip(QWidget* parent = nullptr);
};

// An icon beside a small muted label over the value.
class DetailRow : public QWidget {
public:
    DetailRow(const QString& iconName, const QString& label, const QString& value, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setValue(const QString& value);
    QString value() const { return m_value->text(); }

private:
    QLabel* m_label;
    QLabel* m_value;
};

// A heading drawn upper-cased in the muted, letter-spaced small label style.
class SectionTitle : public QLabel {
public:
    explicit SectionTitle(const QString& text, QWidget* parent = nullptr);
};

// The crop's display name and, when known, the latin name in small grey italics.
QString commonAndLatinHtml(const Crop& crop, const Variety& variety, const std::optional<QString>& region);

// A circle with the icon of the crop's use; greyed out for finished plantings.
class UseAvatar : public QLabel {
public:
    explicit UseAvatar(PlantUse use, bool muted = false, QWidget* parent = nullptr);
};

// The five emoji of the rating row; the whole circle reacts to a click.
class RatingButton : public QToolButton {
public:
    RatingButton(PerformanceRating rating, QWidget* parent = nullptr);
    PerformanceRating rating() const { return m_rating; }
    void setSelectedRating(bool selected);

private:
    PerformanceRating m_rating;
};

// "How is it doing?" with five rating buttons; a click on the current rating clears it. Keeps no
// state of its own: the owner calls setRating when its data changes.
class PerformanceRatingRow : public QFrame {
public:
    using OnChanged = std::function<void(std::optional<PerformanceRating>)>;
    PerformanceRatingRow(OnChanged onChanged, QWidget* parent = nullptr);
    void setRating(std::optional<PerformanceRating> rating, bool finished);
    std::optional<PerformanceRating> rating() const { return m_rating; }

private:
    OnChanged m_onChanged;
    std::optional<PerformanceRating> m_rating;
    QLabel* m_heading;
    QLabel* m_line;
    std::array<RatingButton*, 5> m_buttons{};
};

// A compact card row: a leading icon or emoji, a title over a subtitle, an optional chevron; a
// click calls onClick when given.
class CompactCard : public QFrame {
public:
    CompactCard(const QString& leading, bool leadingIsEmoji, const QString& title, const QString& subtitle,
                std::function<void()> onClick = {}, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onClick;
};

// The centred progress ring a page shows while its data loads.
QWidget* loadingPane(QWidget* parent);
// The centred, wrapped line a page shows for an error or "Not found."; the caller sets the text.
QLabel* stateMessage(QWidget* parent, const QColor& color, const QString& objectName = {});
// An empty state: a large muted icon over a title and a muted line, a little above the middle.
// With `bodyMaxWidth` the line is centred at most that wide.
QWidget* emptyStatePane(const QString& objectName, const QString& iconName, int iconSize,
                        const QString& title, const QString& body, QWidget* parent, int bodyMaxWidth = 0);

// A rounded card of the plant screens with its content column.
QFrame* plantCard(QWidget* parent, QVBoxLayout*& column);

// A care card's frame filling `self` edge to edge, and its header row already in the column: the
// icon and the title, which takes the row's spare width. Callers add their own header buttons.
struct CareCardFrame {
    QFrame* card = nullptr;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* header = nullptr;
    QLabel* title = nullptr;
};
CareCardFrame fillWithCareCard(QWidget* self, const QString& iconName, const QColor& iconColor,
                               const QString& title);

class Page;
// The app bar's "SAVE" text button ("saveButton") of a form page.
QPushButton* addSaveAction(Page* page, std::function<void()> onSave);

// Opens `page` from `from`: through the home shell when `from` is inside it, else on the
// navigator of the page that shows `from` (the root one when there is none).
void pushPage(QWidget* from, Page* page);

} // namespace vd
