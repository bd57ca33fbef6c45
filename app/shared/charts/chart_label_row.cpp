#include "shared/charts/chart_label_row.h"

#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <vector>

namespace vd {

namespace {

// Keeps each label at a row's end centred on its end column while its text fits the column; a
// wider one starts at the row's end.
class EdgeLabels : public QObject {
public:
    EdgeLabels(QWidget* row, int columns)
        : QObject(row)
        , m_row(row)
        , m_columns(std::max(1, columns)) {
        row->installEventFilter(this);
    }
    void add(QLabel* label) { m_labels.push_back(label); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_row && event->type() == QEvent::Resize) {
            const int column = m_row->width() / m_columns;
            for (QLabel* label : m_labels)
                label->setIndent(
                    std::max(0, (column - label->fontMetrics().horizontalAdvance(label->text())) / 2));
        }
        return false;
    }

private:
    QWidget* m_row;
    int m_columns;
    std::vector<QLabel*> m_labels;
};

} // namespace

QWidget* chartLabelRow(const QStringList& labels, const QColor& color, int pixelSize, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("chartLabelRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* edges = new EdgeLabels(row, int(labels.size()));
    const auto cell = [&](const QString& text, int cells, Qt::Alignment alignment) {
        auto* label = typeLabel(text, TypeRole::labelSmall, color, row, true);
        QFont f = label->font();
        f.setPixelSize(pixelSize);
        label->setFont(f);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(label, cells);
        if (alignment & Qt::AlignAbsolute)
            edges->add(label);
    };
    // A label also takes the empty cells beside it that it need not share with a neighbour, as
    // many on each side so it stays centred on its column: a date under one of thirty narrow days
    // is wider than its cell and was cut at both ends. A label in the row's first or last column,
    // with no room outside it, takes the room inside and keeps to the row's end.
    const int n = int(labels.size());
    std::vector<int> labelled;
    for (int i = 0; i < n; ++i)
        if (!labels[i].isEmpty())
            labelled.push_back(i);
    // A date keeps its own left-to-right order in the Arabic interface, so the row's ends are
    // named outright, from the interface's direction.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const auto rowEnd = [rtl](bool last) {
        return Qt::AlignAbsolute | (last != rtl ? Qt::AlignRight : Qt::AlignLeft);
    };
    struct Span {
        int before = 0, after = 0;
        Qt::Alignment alignment = Qt::AlignHCenter;
    };
    std::vector<Span> spans(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < labelled.size(); ++k) {
        const int i = labelled[k];
        const int before = k == 0 ? i : (i - labelled[k - 1] - 1) / 2;
        const int after = k + 1 == labelled.size() ? n - 1 - i : (labelled[k + 1] - i - 1) / 2;
        Span& span = spans[std::size_t(i)];
        span.before = span.after = std::min(before, after);
        if (k == 0 && before == 0 && after > 0)
            span = {0, after, rowEnd(false)};
        else if (k + 1 == labelled.size() && after == 0 && before > 0)
            span = {before, 0, rowEnd(true)};
    }
    for (int at = 0; at < n;) {
        const auto next = std::find_if(labelled.begin(), labelled.end(), [&](int i) { return i >= at; });
        const Span* span = next != labelled.end() ? &spans[std::size_t(*next)] : nullptr;
        if (span && *next - span->before == at) {
            cell(labels[*next], span->before + 1 + span->after, span->alignment);
            at = *next + span->after + 1;
        } else {
            cell(QString(), 1, Qt::AlignHCenter);
            ++at;
        }
    }
    return row;
}

} // namespace vd
