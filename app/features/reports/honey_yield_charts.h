#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/honey_yield_report_data.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace vd {

class ScrollGrownRows;

// One row of a bar list: its label, the amount it reads, how far its bar fills and what a click
// reads out below it.
struct HoneyBarEntry {
    QString label{};
    QString amount{};
    double lb = 0;
    QColor fill{};
    QString detail{};
    bool verified = false;
    // Puts `detail` together when the row is built or read out, for a list of many rows.
    std::function<QString()> detailOf{};
};

// Rows of a label and amount over a bar against one scale in pounds; a click on a row reads it
// out below it, a second click clears it.
class HoneyBarList : public QWidget {
    Q_OBJECT
public:
    // Fills in an entry's amount and read-out only once its row is built or read out, for a list
    // of many rows.
    using Completion = std::function<void(std::size_t index, HoneyBarEntry& entry)>;

    HoneyBarList(std::vector<HoneyBarEntry> entries, double scaleLb, QWidget* parent = nullptr);
    // Builds `rowsNow` rows of the first window at once (a first page's, the rows it shows), the rest
    // of it by finishFirstWindow.
    HoneyBarList(std::vector<HoneyBarEntry> entries, double scaleLb, Completion complete, QWidget* parent,
                 int rowsNow = kFirstRows);
    static HoneyBarList* perHive(const std::vector<HiveYieldSummary>& hives, QWidget* parent,
                                 int rowsNow = kFirstRows);
    static HoneyBarList* floral(const std::vector<FloralSourceSummary>& sources, QWidget* parent);

    double scale() const { return m_scale; }
    std::optional<int> selected() const { return m_selected; }
    void toggle(int index);
    // The shown read-out, empty without a selection.
    QString readout() const;
    // How many rows are built so far; the rest come as the page scrolls to the list's end.
    int builtRows() const;
    int rowCount() const { return int(m_entries.size()); }
    // Builds the next window at once, as a scroll to the list's end would (false once all are).
    bool growNow();
    // Builds rows up to `rows` of the first window, or all of it; the later windows then come as
    // the page scrolls.
    void buildFirstRows(int rows);
    void finishFirstWindow() { buildFirstRows(kFirstRows); }
    // How high the first row stands with the space below it; 0 without rows.
    int rowStep() const;

    static constexpr int kFirstRows = 40;
    static constexpr int kWindowRows = 40;

private:
    bool buildRows(int count);
    QString detailAt(std::size_t index) const;

    std::vector<HoneyBarEntry> m_entries;
    Completion m_complete;
    QVBoxLayout* m_column = nullptr;
    ScrollGrownRows* m_window = nullptr;
    double m_scale;
    std::optional<int> m_selected;
    std::vector<QLabel*> m_details;
};

struct HoneyFramePoint {
    QDateTime date{};
    QString label{};
    double value = 0;
};

// Pounds per frame of each harvest, oldest first, as bars standing on the bottom edge; a click
// reads a bar out below, a second clears it.
class HoneyFrameBars : public QWidget {
    Q_OBJECT
public:
    HoneyFrameBars(std::vector<HoneyFramePoint> points, QString unit, QWidget* parent = nullptr);
    double scale() const { return m_scale; }
    // A bar's height in a plot `height` high.
    double barHeight(int index, double height) const;
    int indexAt(double x) const;
    std::optional<int> selected() const { return m_selected; }
    void toggle(int index);
    QString readout() const;

private:
    class Plot;
    void refresh();
    std::vector<HoneyFramePoint> m_points;
    QString m_unit;
    double m_scale = 1;
    std::optional<int> m_selected;
    Plot* m_plot = nullptr;
    QWidget* m_ends = nullptr;
    QLabel* m_readout = nullptr;
};

// Five years of honey stacked by floral label, the label with the most honey on top, in pounds.
class HoneyVarietalMix : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        int year = 0; // index into the years
        friend bool operator==(const Segment&, const Segment&) = default;
    };
    explicit HoneyVarietalMix(std::vector<VarietalYear> years, QWidget* parent = nullptr);
    // The labels by their total over the years, largest first.
    const QStringList& labels() const { return m_labels; }
    QColor colorOf(const QString& label) const;
    double scale() const { return m_scale; }
    double poundsOf(const QString& label, int year) const;
    std::optional<Segment> selected() const { return m_selected; }
    void toggle(const Segment& segment);
    QString readout() const;

private:
    class Plot;
    std::vector<VarietalYear> m_years;
    QStringList m_labels;
    double m_scale = 1;
    std::optional<Segment> m_selected;
    Plot* m_plot = nullptr;
    QLabel* m_readout = nullptr;
};

// A swatch per colour grade, palest first, with its count and its name's first two words.
class HoneyColorTally : public QWidget {
    Q_OBJECT
public:
    explicit HoneyColorTally(const std::map<HoneyColor, int>& counts, QWidget* parent = nullptr);
    // "Extra Light Amber" reads "Extra Light".
    static QString shortLabel(const QString& label);
};

} // namespace vd
