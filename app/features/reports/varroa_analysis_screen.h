#pragma once

#include "data/services/apiary/public/varroa_analysis_data.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPushButton;
class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class ReportSectionCard;
class ReportStateView;

enum class VarroaTimeRange { last12Months, last2Years, allTime };

// What the mite timeline draws: each selected hive's counts in the window and its treatments,
// on one scale of dates and counts.
struct VarroaTimelineSeries {
    QColor color;
    std::vector<VarroaCountPoint> counts;
    std::vector<TreatmentMarker> markers;
};

class VarroaTimelineChart : public QWidget {
    Q_OBJECT
public:
    VarroaTimelineChart(std::vector<VarroaTimelineSeries> series, int maximum, int threshold,
                        QWidget* parent);
    int maximum() const { return m_maximum; }
    // The horizontal place of an instant on a chart `width` wide, left to right; markers beyond
    // the counts' span sit at the edge.
    double xFor(const QDateTime& at, double width) const;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<VarroaTimelineSeries> m_series;
    int m_maximum;
    int m_threshold;
    qint64 m_first = 0;
    qint64 m_last = 0;
};

// The hives' filter chips in one widget, wrapping at its width in the reading direction; drawn by
// the style as the chip buttons are, so two hundred hives are not two hundred buttons to build,
// style and lay out before the page's first paint. A click toggles a chip; with the keyboard Tab
// and the arrows step through the chips and Space toggles the current one.
class VarroaHiveChips : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString id;
        QString name;
        QIcon dot;
        bool checked = false;
    };
    VarroaHiveChips(std::vector<Chip> chips, QWidget* parent);

    int count() const { return int(m_chips.size()); }
    const Chip& chip(int index) const { return m_chips[std::size_t(index)]; }
    bool isChecked(const QString& id) const;
    // Shows a chip checked or not, telling assistive technology of the change.
    void setChecked(const QString& id, bool checked);
    // The chip's place in the widget at its present width; empty for no such chip.
    QRect chipRect(const QString& id) const;
    QRect chipRectAt(int index) const { return rects()[std::size_t(index)]; }
    // The chip under a point of the widget, or -1.
    int chipAt(const QPoint& at) const;
    // The chip the keyboard is on.
    int current() const { return m_current; }
    void setCurrent(int index);
    int pressed() const { return m_pressed; }
    int hovered() const { return m_hovered; }
    // Toggles a chip as a click on it does. The screen may build its chips anew, this widget
    // going with the old ones.
    void click(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void toggled(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void measure();
    // Each chip's place at `width`; answers the height they take.
    int place(int width, std::vector<QRect>* rects) const;
    const std::vector<QRect>& rects() const;
    // Tells assistive technology which chip the keyboard is on.
    void notifyFocus();
    void drawChip(QPainter& p, int index, const QRect& rect) const;

    // Never shown: the style's rules for a chip are looked up on it.
    QPushButton* m_model;
    std::vector<Chip> m_chips;
    std::vector<QSize> m_sizes;
    int m_widest = 0;
    int m_chipHeight = 0;
    // Each chip as it looks at rest, drawn at its first paint.
    std::vector<QPixmap> m_resting;
    mutable std::vector<QRect> m_rects;
    mutable int m_rectsWidth = -1;
    int m_hovered = -1;
    int m_pressed = -1;
    bool m_keyPressed = false;
    int m_current = 0;
};

// "Varroa Pressure & Treatment" for the insights scope: each hive's mite counts over a window with
// its treatments, the counts around each treatment, pre-winter loads against winter outcomes and
// the overdue active hives. Read-only.
class VarroaAnalysisScreen : public Page {
    Q_OBJECT
public:
    explicit VarroaAnalysisScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // What is shown (tests).
    QString state() const;
    ReportSectionCard* section(const QString& title) const;
    QStringList sectionTitles() const;
    QStringList texts(const QString& sectionTitle) const;
    VarroaTimelineChart* timeline() const;
    VarroaHiveChips* hiveChips() const;
    QSet<QString> selectedHives() const { return m_selected; }
    void setRange(VarroaTimeRange range);
    // Selects or deselects a hive's chip as a tap does.
    void toggleHive(const QString& hiveId);

    static QString deltaText(double fraction);
    // The overdue hives' rows built so far; the rest come as the page scrolls to the list's end.
    int gapRowsBuilt() const;

    // The list stands at the page's foot: its first rows are built only to give it a length.
    static constexpr int kFirstGapRows = 10;
    static constexpr int kGapWindowRows = 40;

private:
    void show(const AsyncValue<VarroaAnalysisData>& value);
    void rebuild();
    void addEmptyState(QVBoxLayout* body);
    void addTimeline(QVBoxLayout* body, const std::vector<const Hive*>& withData);
    void addTreatments(QVBoxLayout* body);
    void addWinterChart(QVBoxLayout* body);
    void addGaps(QVBoxLayout* body);
    bool buildGapRows(int count);
    void openTreatmentsSheet();
    QString hiveName(const QString& hiveId) const;

    ConsumerRef m_ref;
    ReportStateView* m_states = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    std::optional<VarroaAnalysisData> m_data;
    VarroaTimeRange m_range = VarroaTimeRange::last12Months;
    QSet<QString> m_selected;
    // The sections below the first page, built once it is painted (or when a test asks).
    AfterFirstPaint* m_later = nullptr;
    QPointer<ReportSectionCard> m_gapsCard;
    std::size_t m_gapsBuilt = 0;
};

} // namespace vd
