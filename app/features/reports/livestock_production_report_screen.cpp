#include "features/reports/livestock_production_report_screen.h"
#include "features/reports/after_first_paint.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/reports/public/reports_api.h"
#include "features/reports/livestock_report_sections.h"
#include "features/reports/painted_text_block.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/charts/multi_line_chart.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/kept_picture.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/wrapped_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <utility>

namespace vd {

// The herd is answered before its events are read: the chip rows are made meanwhile.
const Family<Provider<ReportsApi::LivestockReportAnswers>, int> livestockReportAnswersProvider(
    QStringLiteral("livestockReportAnswersProvider"),
    [](Ref& ref, const int& year) {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return ref.watch(faceProvider<ReportsApi>())->livestockReport(year, scope);
    },
    Lifetime::autoDispose);

namespace {

// The herd of the year's read, with the failure of the whole when that came first.
const Family<FutureProvider<std::shared_ptr<const std::vector<LivestockData>>>, int>
    livestockReportHerdProvider(
        QStringLiteral("livestockReportHerdProvider"),
        [](Ref& ref, const int& year) -> QFuture<std::shared_ptr<const std::vector<LivestockData>>> {
            return valueOrError(ref.watch(livestockReportAnswersProvider(year)).herd);
        },
        Lifetime::autoDispose);

} // namespace

// Shared, as the provider's state and the screen each held a copy of a herd of a thousand; a
// failure is the provider's error, as valueOrError makes it.
const Family<FutureProvider<std::shared_ptr<const LivestockProductionData>>, int>
    livestockProductionReportProvider(
        QStringLiteral("livestockProductionReportProvider"),
        [](Ref& ref, const int& year) -> QFuture<std::shared_ptr<const LivestockProductionData>> {
            return valueOrError(ref.watch(livestockReportAnswersProvider(year)).whole);
        },
        Lifetime::autoDispose);

namespace {

const AppLocalizations& herdTexts(const QWidget* w = nullptr) {
    return AppLocalizations::ofOrTemplate(w);
}

QString herdIsolated(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

QString herdKindLabel(LivestockKind kind, const AppLocalizations& t) {
    switch (kind) {
    case LivestockKind::goat:
        return t.livestockReportKindGoat();
    case LivestockKind::sheep:
        return t.livestockReportKindSheep();
    case LivestockKind::pig:
        return t.livestockReportKindPig();
    case LivestockKind::cow:
        return t.livestockReportKindCow();
    case LivestockKind::rabbit:
        return t.livestockReportKindRabbit();
    case LivestockKind::other:
        break;
    }
    return t.livestockReportKindOther();
}

QString herdAnimalLabel(const LivestockData& a, const AppLocalizations& t) {
    if (a.name && !a.name->trimmed().isEmpty())
        return *a.name;
    if (a.groupLabel && !a.groupLabel->trimmed().isEmpty())
        return *a.groupLabel;
    return t.livestockReportAnimal();
}

QString herdDay(const QDate& day, const AppLocalizations& t, DateFormats::Skeleton skeleton) {
    return DateFormats::formatIn(t.localeName(), QDateTime(day, QTime(12, 0)), skeleton);
}

QLabel* herdLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                  bool semibold = false) {
    // Shapes its text once however often the page asks its height as it settles.
    auto* label = typeLabel(new WrappedLabel(parent), text, role, color);
    if (semibold) {
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
    }
    return label;
}

// An icon's place in a row, held as a fixed-size icon label's would be (with its alignment in the
// row), so that the row lays out as it did with the label.
class HerdIconSpot final : public QLayoutItem {
public:
    HerdIconSpot(int size, Qt::Alignment alignment)
        : QLayoutItem(alignment)
        , m_size(size) {}
    QSize sizeHint() const override { return {m_size, m_size}; }
    QSize minimumSize() const override { return {m_size, m_size}; }
    QSize maximumSize() const override {
        // As a fixed-size widget's item: unbounded along a way it is aligned in.
        return {alignment() & Qt::AlignHorizontal_Mask ? QLAYOUTSIZE_MAX : m_size,
                alignment() & Qt::AlignVertical_Mask ? QLAYOUTSIZE_MAX : m_size};
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }
    // Where the label stood: at the top of its place, centred across it unless held to a side.
    QRect icon() const {
        const int x =
            m_rect.x() + (alignment() & (Qt::AlignLeft | Qt::AlignRight) ? 0 : (m_rect.width() - m_size) / 2);
        return {x, m_rect.y(), m_size, m_size};
    }

private:
    int m_size;
    QRect m_rect;
};

// A list row of an icon and texts painted as one widget, as its labels would paint them: a year
// of shearings and births is hundreds of rows, each a handful of labels otherwise.
class HerdRowBlock : public PaintedTextBlock {
public:
    HerdRowBlock(const QString& icon, const QColor& color, Qt::Alignment iconAlignment, QWidget* parent)
        : PaintedTextBlock(parent)
        , m_pixmap(Icons::pixmap(icon, kIcon, color)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(spacing::s);
        m_icon = new HerdIconSpot(kIcon, iconAlignment);
        row->addItem(m_icon);
    }
    QHBoxLayout* row() const { return static_cast<QHBoxLayout*>(layout()); }
    // Told to a screen reader without the marks that keep a name's direction on screen.
    void describe() {
        QStringList all = texts();
        for (QString& text : all)
            text.remove(QChar(0x2066)).remove(QChar(0x2069));
        describeBy(std::move(all));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        style()->drawItemPixmap(
            &p, m_icon->icon(),
            int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)), m_pixmap);
        paintTexts(p);
    }

private:
    static constexpr int kIcon = 16;
    QPixmap m_pixmap;
    HerdIconSpot* m_icon = nullptr;
};

// The animal chips past the first page's made in a turn of the event loop after its paint.
constexpr std::size_t kChipsATurn = 40;

// The widest a day's bar is drawn: one day of milk is a bar, not a block across the card.
constexpr double kWidestMilkBar = 24;

// One bar per day with milk, each in an equal share of the width (a lone day at the leading edge),
// the day's total in a tooltip (made when asked: a year of days is hundreds of dates to format).
class HerdMilkBars : public QWidget {
public:
    HerdMilkBars(std::vector<std::pair<QDate, double>> days, QString unit, const AppLocalizations& texts,
                 QWidget* parent)
        : QWidget(parent)
        , m_days(std::move(days))
        , m_unit(std::move(unit))
        , m_texts(texts) {
        setObjectName(QStringLiteral("livestockMilkBars"));
        setFixedHeight(60);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    int bars() const { return int(m_days.size()); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && !m_days.empty()) {
            const auto* help = static_cast<QHelpEvent*>(e);
            const double x =
                layoutDirection() == Qt::RightToLeft ? width() - help->pos().x() : help->pos().x();
            int i = int(x / slotWidth());
            if (i >= 0 && i < int(m_days.size())) {
                const auto& [day, amount] = m_days[std::size_t(i)];
                QToolTip::showText(
                    help->globalPos(),
                    m_texts.livestockReportDayTotal(
                        herdDay(day, m_texts, DateFormats::Skeleton::MMMd),
                        m_texts.livestockReportAmount(QString::number(amount, 'f', 1), m_unit)),
                    this);
            }
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        const auto& s = activeColorScheme();
        QPainter p(this);
        double most = 0;
        for (const auto& d : m_days)
            most = std::max(most, d.second);
        const double slot = slotWidth();
        const double bar = std::min(std::max(0.5, slot - 1), kWidestMilkBar);
        QColor fill = s.tertiary.isValid() ? s.tertiary : s.secondary;
        fill.setAlpha(200);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < int(m_days.size()); ++i) {
            const double h = most > 0 ? std::max(1.0, 60 * m_days[std::size_t(i)].second / most) : 1.0;
            // Each bar in the middle of its share; a lone day's share is the bar itself.
            const double left = i * slot + (slot - bar) / 2;
            p.drawRect(QRectF(rtl ? width() - left - bar : left, height() - h, bar, h));
        }
    }

private:
    double slotWidth() const {
        if (m_days.empty())
            return 0;
        return m_days.size() == 1 ? kWidestMilkBar + 1 : double(width()) / double(m_days.size());
    }

    std::vector<std::pair<QDate, double>> m_days;
    QString m_unit;
    const AppLocalizations& m_texts;
};

// The weight chart's key: each animal's dot and name in rows that wrap at the width, in the
// reading direction, painted in one widget (a herd of a thousand made two hundred labels).
class HerdWeightLegend : public QWidget {
public:
    struct Entry {
        QColor color;
        QString name;
    };

    HerdWeightLegend(std::vector<Entry> entries, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("livestockWeightLegend"));
        QFont f = typeFont(TypeRole::labelSmall);
        f.setPixelSize(10);
        // The font first, so that its change does not measure the names only for them to be
        // measured again.
        setFont(f);
        m_entries = std::move(entries);
        measure();
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        QStringList names;
        for (const Entry& e : m_entries)
            names << e.name;
        setAccessibleName(names.join(QStringLiteral(", ")));
    }

    QStringList names() const {
        QStringList out;
        for (const Entry& e : m_entries)
            out << e.name;
        return out;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Asked again and again as the page lays out.
        if (width != m_heightFor.first)
            m_heightFor = {width, place(width).height};
        return m_heightFor.second;
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override {
        const int widest = m_widths.empty() ? 0 : *std::max_element(m_widths.begin(), m_widths.end());
        return {widest, m_entries.empty() ? 0 : m_line};
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) {
            measure();
            updateGeometry();
        }
        QWidget::changeEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        // Hundreds of names shaped and drawn cost far more than copying them: drawn once a size,
        // direction and colour, as the page is painted again as it settles.
        const QRgb ink = activeColorScheme().onSurface.rgba();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        if (QPixmap* picture = m_painted.redraw(*this, m_paintedRightToLeft != rtl || m_paintedInk != ink)) {
            m_paintedRightToLeft = rtl;
            m_paintedInk = ink;
            paintEntries(*picture);
        }
        m_painted.paintOn(*this);
    }

private:
    void paintEntries(QPaintDevice& device) const {
        QPainter p(&device);
        p.setFont(font());
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int line = m_line;
        const Placed placed = place(width());
        // Every unnamed animal is "Animal" and a group's animals share its label: an entry that
        // repeats is drawn once, with room around it for ink past its box, and copied. Copies
        // land on whole device pixels only at a whole device pixel ratio.
        const qreal ratio = device.devicePixelRatioF();
        const bool copies = ratio == std::round(ratio);
        QHash<std::pair<QString, QRgb>, int> repeats;
        if (copies)
            for (const Entry& e : m_entries)
                ++repeats[{e.name, e.color.rgba()}];
        QHash<std::pair<QString, QRgb>, QPixmap> drawn;
        const QMargins around(kAround, kAround, kAround, kAround);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& e = m_entries[i];
            const QPoint at = placed.at[i];
            const int w = std::min(m_widths[i], width());
            const QRect box(rtl ? width() - at.x() - w : at.x(), at.y(), w, line);
            const std::pair<QString, QRgb> key{e.name, e.color.rgba()};
            if (w < m_widths[i] || repeats.value(key) < 2) {
                paintEntry(p, e, box, w < m_widths[i]);
                continue;
            }
            QPixmap& copy = drawn[key];
            if (copy.isNull()) {
                copy = QPixmap((box.size().grownBy(around)) * ratio);
                copy.setDevicePixelRatio(ratio);
                copy.fill(Qt::transparent);
                QPainter q(&copy);
                q.setFont(font());
                q.setRenderHint(QPainter::Antialiasing);
                paintEntry(q, e, QRect(QPoint(kAround, kAround), box.size()), false);
            }
            p.drawPixmap(box.topLeft() - QPoint(kAround, kAround), copy);
        }
    }

    void paintEntry(QPainter& p, const Entry& e, const QRect& box, bool elided) const {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int line = m_line;
        const int w = box.width();
        const int dotLeft = rtl ? box.right() + 1 - kDot : box.left();
        p.setPen(Qt::NoPen);
        p.setBrush(e.color);
        p.drawEllipse(QRect(dotLeft, box.top() + (line - kDot) / 2, kDot, kDot));
        const QRect text = rtl ? QRect(box.left(), box.top(), w - kDot - kGap, line)
                               : QRect(box.left() + kDot + kGap, box.top(), w - kDot - kGap, line);
        p.setPen(activeColorScheme().onSurface);
        const Qt::LayoutDirection own = e.name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        p.setLayoutDirection(own);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   elided ? fontMetrics().elidedText(e.name, Qt::ElideRight, text.width()) : e.name);
    }

    static constexpr int kDot = 10;
    static constexpr int kGap = 4;
    static constexpr int kAcross = 12;
    // Room a copied entry keeps around its box.
    static constexpr int kAround = 4;

    struct Placed {
        std::vector<QPoint> at; // from the leading edge
        int height = 0;
    };

    // Each entry's width and the rows' height in the font it has.
    void measure() {
        const QFontMetrics fm = fontMetrics();
        m_line = std::max(kDot, fm.height());
        m_widths.clear();
        // A name that repeats is measured once.
        QHash<QString, int> widths;
        for (const Entry& e : m_entries) {
            auto known = widths.find(e.name);
            if (known == widths.end())
                known = widths.insert(e.name, fm.horizontalAdvance(e.name));
            m_widths.push_back(kDot + kGap + *known);
        }
        m_heightFor = {-1, 0};
        m_painted.drop();
    }

    // Where each entry goes at a width, as the chip rows flow: a row ends before an entry that
    // would pass the width, unless it is the row's first.
    Placed place(int width) const {
        Placed out;
        const int line = m_line;
        int x = 0, y = 0;
        for (const int entryWidth : m_widths) {
            const int w = std::min(entryWidth, width);
            if (x > 0 && x + w > width) {
                x = 0;
                y += line + spacing::xs;
            }
            out.at.emplace_back(x, y);
            x += w + kAcross;
        }
        out.height = m_entries.empty() ? 0 : y + line;
        return out;
    }

    std::vector<Entry> m_entries;
    std::vector<int> m_widths;
    int m_line = kDot;
    mutable std::pair<int, int> m_heightFor{-1, 0};
    KeptPicture m_painted;
    bool m_paintedRightToLeft = false;
    QRgb m_paintedInk = 0;
};

} // namespace

LivestockProductionReportScreen::LivestockProductionReportScreen(ProviderContainer* container,
                                                                 QWidget* parent)
    : Page(herdTexts(parent).reportsLivestock(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_year(propertyNow().date().year())
    , m_later(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("livestockProductionReportScreen"));
    // Asked before the page is put together: the year's records are read meanwhile.
    listen();
    m_stepper = new ReportYearStepper(m_year, m_year, this);
    connect(m_stepper, &ReportYearStepper::yearChanged, this, [this](int y) { setShownYear(y); });
    addAction(m_stepper);
    m_states = makeReportStates(this, m_column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl),
                                spacing::m);
    m_column->addStretch(1);
    setBody(m_states);
    if (m_container)
        m_scopeSub = m_container->listen(
            insightsScopePropertyIdProvider, [this](const std::optional<QString>&) { listen(); }, false);
    m_states->showLoading();
    if (m_early)
        show(*std::exchange(m_early, std::nullopt));
}

LivestockProductionReportScreen::~LivestockProductionReportScreen() = default;

void LivestockProductionReportScreen::setShownYear(int year) {
    if (year == m_year)
        return;
    m_year = year;
    m_stepper->setYear(year);
    listen();
}

void LivestockProductionReportScreen::chooseKind(std::optional<LivestockKind> kind) {
    m_kind = kind;
    m_animal.reset();
    m_chipsHerd.reset();
    rebuild();
}

void LivestockProductionReportScreen::chooseAnimal(std::optional<QString> animalId) {
    m_animal = std::move(animalId);
    m_chipsHerd.reset();
    rebuild();
}

void LivestockProductionReportScreen::listen() {
    m_herdSub.reset();
    m_sub.reset();
    m_data.reset();
    m_chipsHerd.reset();
    if (m_states)
        m_states->showLoading();
    if (!m_container)
        return;
    // Both answers of the one read are listened to from the start.
    m_herdSub = m_container->listen(
        livestockReportHerdProvider(m_year), [this](const AsyncValue<Herd>& v) { showHerd(v); }, true);
    m_sub = m_container->listen(
        livestockProductionReportProvider(m_year),
        [this](const AsyncValue<std::shared_ptr<const LivestockProductionData>>& v) { show(v); }, true);
}

void LivestockProductionReportScreen::showHerd(const AsyncValue<Herd>& value) {
    // A failure is the whole answer's to say; once that is in, or while a page is shown, the herd
    // is no news.
    if (!m_states || m_data || value.isLoading() || !value.hasValue() || !value.value() ||
        value.value()->empty() || m_states->state() == QStringLiteral("content"))
        return;
    const Herd& herd = value.value();
    m_chipsHerd.reset();
    m_chipsTaken = addChipRows(startBody(), *herd, herd);
    m_chipsHerd = herd;
}

void LivestockProductionReportScreen::show(
    const AsyncValue<std::shared_ptr<const LivestockProductionData>>& value) {
    // Answered while the page is still being put together: shown once it is.
    if (!m_states) {
        m_early = value;
        return;
    }
    m_states->showAnswer(value, ReportStateView::WhileLoading::keep,
                         [this](const std::shared_ptr<const LivestockProductionData>& data) {
                             m_data = data;
                             m_stepper->setCurrentYear(propertyNow().date().year());
                             rebuild();
                         });
}

QVBoxLayout* LivestockProductionReportScreen::startBody() {
    m_kindRow = nullptr;
    m_animalRow = nullptr;
    m_later->clear();
    QVBoxLayout* column = replaceReportBody(m_body, m_column, spacing::m);
    m_later->watch(m_body);
    return column;
}

namespace {

// Whether two reads name the same animals in the same order, as the chips show them.
bool sameHerd(const std::vector<LivestockData>& a, const std::vector<LivestockData>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const LivestockData& x, const LivestockData& y) {
            return x.id == y.id && x.kind == y.kind && x.name == y.name && x.groupLabel == y.groupLabel;
        });
}

} // namespace

int LivestockProductionReportScreen::widestColumn() const {
    const int widest = std::max(
        {width(), window() ? window()->width() : 0, screen() ? screen()->availableGeometry().width() : 0});
    // No row is wider than the column, however wide the window.
    const QMargins around = m_column->contentsMargins();
    return std::min(widest, m_body->parentWidget()->maximumWidth()) - around.left() - around.right();
}

int LivestockProductionReportScreen::addChipRows(QVBoxLayout* column, const std::vector<LivestockData>& herd,
                                                 std::shared_ptr<const void> keep) {
    const auto& t = herdTexts(this);
    const LivestockHerdChoices choices = livestockHerdChoices(herd, m_kind);
    const int columnWidth = widestColumn();
    int taken = 0;
    const auto chipRow = [&](std::vector<SegmentedButton::Segment> segments, int current,
                             const QString& name) {
        SegmentedButton* row = addReportChipRow(column, m_body, std::move(segments), current, name);
        if (QWidget* scroll = row->parentWidget() ? row->parentWidget()->parentWidget() : nullptr)
            taken += scroll->maximumHeight() + column->spacing();
        return row;
    };
    if (choices.kinds.size() >= 2) {
        std::vector<SegmentedButton::Segment> segments{
            {t.livestockReportAll(), {}, QStringLiteral("kindAll")}};
        int current = 0;
        for (std::size_t i = 0; i < choices.kinds.size(); ++i) {
            segments.push_back({herdKindLabel(choices.kinds[i], t),
                                {},
                                QStringLiteral("kind_") + enumName(choices.kinds[i])});
            if (m_kind == choices.kinds[i])
                current = int(i) + 1;
        }
        m_kindRow = chipRow(std::move(segments), current, QStringLiteral("livestockKindChips"));
        connect(m_kindRow, &SegmentedButton::chosen, this, [this, kinds = choices.kinds](int i) {
            chooseKind(i == 0 ? std::nullopt : std::optional(kinds[std::size_t(i - 1)]));
        });
    }
    if (choices.animalsOfKind.size() >= 2) {
        // The chips' animals point into the herd: what is built later holds it.
        const auto animals = std::make_shared<const std::vector<const LivestockData*>>(choices.animalsOfKind);
        int current = 0;
        if (m_animal)
            for (std::size_t i = 0; i < animals->size(); ++i)
                if ((*animals)[i]->id == *m_animal) {
                    current = int(i) + 1;
                    break;
                }
        // The chips [from, end): "All", then the animals.
        const auto chips = [animals, keep](const AppLocalizations& t, std::size_t from, std::size_t end) {
            std::vector<SegmentedButton::Segment> out;
            out.reserve(end - from);
            for (std::size_t i = from; i < end; ++i)
                out.push_back(
                    i == 0 ? SegmentedButton::Segment{t.livestockReportAll(), {}, QStringLiteral("animalAll")}
                           : SegmentedButton::Segment{herdAnimalLabel(*(*animals)[i - 1], t),
                                                      {},
                                                      QStringLiteral("animal_") + (*animals)[i - 1]->id});
            return out;
        };
        const auto choose = [this, animals, keep](int i) {
            chooseAnimal(i == 0
                             ? std::nullopt
                             : std::optional(i - 1 < int(animals->size()) ? (*animals)[std::size_t(i - 1)]->id
                                                                          : QString()));
        };
        // A herd of a thousand: the first page shows the chips that fill the widest the column can
        // be (each chip its label and a segment's padding), the rest are made and join once it is
        // painted. Each chip made costs the theme's style sheet.
        const QFontMetrics chipFont(typeFont(TypeRole::labelLarge));
        const int padding = SegmentedButton::segmentPadding(m_body);
        const std::size_t total = animals->size() + 1;
        std::size_t first = 0;
        for (int filled = 0; first < total && (filled <= columnWidth || int(first) <= current); ++first)
            filled +=
                padding + chipFont.horizontalAdvance(first == 0 ? t.livestockReportAll()
                                                                : herdAnimalLabel(*(*animals)[first - 1], t));
        // A part at a time: each turn of the event loop after the paint makes a few of them.
        for (std::size_t from = first; from < total; from += kChipsATurn)
            m_later->add([this, chips, from, total] {
                if (!m_animalRow)
                    return;
                m_animalRow->append(chips(herdTexts(this), from, std::min(total, from + kChipsATurn)));
                m_animalRow->adjustSize();
            });
        m_animalRow = chipRow(chips(t, 0, first), current, QStringLiteral("livestockAnimalChips"));
        connect(m_animalRow, &SegmentedButton::chosen, this, choose);
    }
    return taken;
}

void LivestockProductionReportScreen::rebuild() {
    if (!m_data)
        return;
    const auto& t = herdTexts(this);
    const auto& s = activeColorScheme();
    // The chip rows made of the herd while the rest was read stay when the whole names the same.
    const bool chipsMade = m_chipsHerd && sameHerd(*m_chipsHerd, m_data->animals);
    m_chipsHerd.reset();
    QVBoxLayout* column = chipsMade ? static_cast<QVBoxLayout*>(m_body->layout()) : startBody();

    if (m_data->animals.empty()) {
        auto* empty = new QWidget(m_body);
        auto* v = new QVBoxLayout(empty);
        v->setContentsMargins(32, 32, 32, 32);
        v->addWidget(Icons::label(QStringLiteral("pets"), 56, s.outline, empty), 0, Qt::AlignHCenter);
        v->addSpacing(spacing::l);
        auto* text =
            typeLabel(t.livestockReportNoLivestock(), TypeRole::titleMedium, s.onSurface, empty, true);
        text->setObjectName(QStringLiteral("livestockReportEmpty"));
        v->addWidget(text, 0, Qt::AlignHCenter);
        column->addWidget(empty);
        return;
    }
    const LivestockReportView view = livestockReportView(*m_data, m_kind, m_animal);
    const LivestockProductionData& d = view.data;
    const bool metric = d.units == Units::metric;

    // The height the first page can show at most, less what is placed above each row at the
    // least (a chip row, a card's frame and title, a chart's fixed height, the weight key at the
    // widest the column can be, a row's line): once it is used up, a row cannot be on the first
    // page and waits for the first paint.
    // The page's bar, when shown, is at least as tall as the year stepper in it.
    int room = std::max({height(), window() ? window()->height() : 0,
                         screen() ? screen()->availableGeometry().height() : 0}) -
               m_column->contentsMargins().top() -
               (m_stepper->isVisibleTo(this) ? m_stepper->sizeHint().height() : 0);
    const int columnWidth = widestColumn();
    room -= chipsMade ? m_chipsTaken : addChipRows(column, m_data->animals, m_data);

    const auto lineOf = [](TypeRole role) { return QFontMetrics(typeFont(role)).height(); };
    bool rowWaits = false;
    const auto later = [&](int least, std::function<void()> row) {
        rowWaits = rowWaits || room <= 0;
        if (rowWaits)
            m_later->add(std::move(row));
        else
            row();
        room -= least + spacing::s;
    };
    int sections = 0;
    const auto card = [&](const QString& title, const QString& caption) {
        auto* c = new ReportSectionCard(title, caption, m_body);
        column->addWidget(c);
        ++sections;
        // The space above it, its margins, its title and the space under it; its first row has
        // none above.
        room -= column->spacing() + 2 * spacing::l + lineOf(TypeRole::titleSmall) + spacing::m - spacing::s;
        return c;
    };
    const auto hasPoints = [](const auto& series) {
        return std::any_of(series.begin(), series.end(), [](const auto& e) { return !e.second.empty(); });
    };
    const QString weightUnit = metric ? t.livestockReportUnitKg() : t.livestockReportUnitLb();

    if (hasPoints(d.weightsByAnimal)) {
        auto* c = card(t.livestockReportWeightTrend(), weightUnit);
        auto series = livestockWeightSeries(d.weightsByAnimal, d.units, s);
        auto* chart = new MultiLineChart(120, c);
        room -= 120;
        chart->setObjectName(QStringLiteral("livestockWeightChart"));
        // A herd's hundred lines are drawn on a worker as the page is laid out and painted.
        if (m_container)
            chart->drawElsewhere(
                [api = m_container->read(faceProvider<ReportsApi>())](std::function<QImage()> draw) {
                    return api->drawPicture(std::move(draw)).then([](Result<QImage> drawn) {
                        return drawn.ok() ? std::move(drawn).value() : QImage();
                    });
                });
        const auto scale = multiLineScaleOf(series);
        chart->setData(series, scale.value_or(MultiLineScale{}));
        c->body()->addWidget(chart);
        // The last of the shown animals with the line's id names it.
        QHash<QString, const LivestockData*> shown;
        for (const LivestockData* a : view.shownAnimals)
            shown.insert(a->id, a);
        std::vector<HerdWeightLegend::Entry> entries;
        for (const MultiLineSeries& line : series) {
            const auto a = shown.constFind(line.key);
            entries.push_back(
                {line.color, a != shown.cend() ? herdAnimalLabel(**a, t) : t.livestockReportAnimal()});
        }
        auto* legend = new HerdWeightLegend(std::move(entries), c);
        c->body()->addWidget(legend);
        room -= spacing::s + legend->heightForWidth(columnWidth);
    }

    if (hasPoints(d.milkByAnimal)) {
        const QString unit = metric ? t.livestockReportUnitL() : t.livestockReportUnitGal();
        auto* c = card(t.livestockReportMilk(), unit);
        const auto days = livestockMilkDays(d.milkByAnimal, d.units);
        double total = 0;
        for (const auto& day : days)
            total += day.second;
        c->body()->addWidget(herdLabel(t.livestockReportAnnualTotal(herdIsolated(
                                           t.livestockReportAmount(QString::number(total, 'f', 1), unit))),
                                       TypeRole::labelMedium, s.primary, c, true));
        room -= lineOf(TypeRole::labelMedium);
        if (!days.empty()) {
            c->body()->addWidget(new HerdMilkBars(days, unit, t, c));
            room -= spacing::s + 60;
            auto* ends = new QHBoxLayout;
            // A lone day is named once, under its bar.
            std::vector<QDate> named{days.front().first};
            int endsLine = 0;
            if (days.size() > 1)
                named.push_back(days.back().first);
            for (const QDate& day : named) {
                auto* label = typeLabel(herdDay(day, t, DateFormats::Skeleton::MMMd), TypeRole::labelSmall,
                                        s.outline, c, true);
                QFont f = label->font();
                f.setPixelSize(9);
                label->setFont(f);
                endsLine = QFontMetrics(f).height();
                ends->addWidget(label);
                ends->addStretch(1);
            }
            delete ends->takeAt(ends->count() - 1);
            c->body()->addLayout(ends);
            room -= spacing::s + endsLine;
        }
    }

    // A card that starts below the first page waits for its paint with all its rows, and so do the
    // cards after it, each in its order before the column's closing space; a card on the page
    // holds back only its rows past it.
    using AddRow = std::function<void(int, std::function<void()>)>;
    const auto section = [&](const QString& title, const QString& caption, int least,
                             std::function<void(ReportSectionCard*, const AddRow&)> fill) {
        if (rowWaits || room <= 0) {
            rowWaits = true;
            ++sections;
            m_later->add([this, title, caption, fill = std::move(fill)] {
                auto* column = static_cast<QVBoxLayout*>(m_body->layout());
                auto* c = new ReportSectionCard(title, caption, m_body);
                column->insertWidget(column->count() - 1, c);
                fill(c, [](int, const std::function<void()>& row) { row(); });
            });
            return;
        }
        auto* c = card(title, caption);
        room -= least;
        fill(c, later);
    };

    if (!d.shearings.empty()) {
        const int least = std::max(16, lineOf(TypeRole::bodyMedium));
        section(
            t.livestockReportFiber(), weightUnit, 0,
            [this, least, shearings = d.shearings, units = d.units](ReportSectionCard* c, const AddRow& add) {
                for (const LivestockShearing& sh : shearings)
                    add(least, [this, c, sh, units] {
                        const auto& t = herdTexts(this);
                        const auto& s = activeColorScheme();
                        auto* block =
                            new HerdRowBlock(QStringLiteral("content_cut"), s.onSurfaceVariant, {}, c);
                        QHBoxLayout* row = block->row();
                        row->addItem(
                            block->addText(t.livestockReportLabelDate(
                                               sh.animalName, herdDay(asPropertyTime(sh.date).date(), t,
                                                                      DateFormats::Skeleton::MMMd)),
                                           TypeRole::bodyMedium, s.onSurface, false));
                        row->setStretch(1, 1);
                        if (sh.fleeceLb)
                            row->addItem(block->addText(
                                herdIsolated(livestockWeightText(*sh.fleeceLb, units)), TypeRole::labelMedium,
                                s.primary, false, false, QFont::DemiBold));
                        block->describe();
                        c->body()->addWidget(block);
                    });
            });
    }

    if (hasPoints(d.bcsByAnimal)) {
        auto series = livestockBcsSeries(d.bcsByAnimal, s);
        auto scale = multiLineScaleOf(series).value_or(MultiLineScale{});
        scale.lowest = 1;
        scale.highest = 5;
        section(t.livestockReportBcs(), t.livestockReportBcsCaption(), 80,
                [this, series = std::move(series), scale](ReportSectionCard* c, const AddRow&) {
                    const auto& t = herdTexts(this);
                    const auto& s = activeColorScheme();
                    auto* chart = new MultiLineChart(80, c);
                    chart->setObjectName(QStringLiteral("livestockBcsChart"));
                    chart->setData(series, scale);
                    c->body()->addWidget(chart);
                    auto* note = typeLabel(t.livestockReportBcsNote(), TypeRole::labelSmall, s.outline, c);
                    QFont f = note->font();
                    f.setPixelSize(9);
                    note->setFont(f);
                    c->body()->addWidget(note);
                });
    }

    if (!d.reproductiveEvents.empty()) {
        const int least = std::max(16, lineOf(TypeRole::bodyMedium) + 2 + lineOf(TypeRole::labelSmall));
        section(t.livestockReportTimeline(), {}, 0,
                [this, least, events = d.reproductiveEvents](ReportSectionCard* c, const AddRow& add) {
                    for (const LivestockTimelineEvent& e : events)
                        add(least, [this, c, e] {
                            const auto& t = herdTexts(this);
                            const auto& s = activeColorScheme();
                            QString type = enumName(e.type);
                            QString icon = QStringLiteral("event");
                            switch (e.type) {
                            case LivestockEventType::gaveBirth:
                                type = t.livestockReportGaveBirth(), icon = QStringLiteral("child_friendly");
                                break;
                            case LivestockEventType::bred:
                                type = t.livestockReportBred(), icon = QStringLiteral("favorite_border");
                                break;
                            case LivestockEventType::litterWeaned:
                                type = t.livestockReportLitterWeaned(),
                                icon = QStringLiteral("family_restroom");
                                break;
                            case LivestockEventType::pregCheck:
                                type = t.livestockReportPregCheck(), icon = QStringLiteral("monitor_heart");
                                break;
                            case LivestockEventType::vaccinated:
                                type = t.livestockReportVaccinated(),
                                icon = QStringLiteral("medical_services");
                                break;
                            default:
                                break;
                            }
                            QString second = DateFormats::formatIn(t.localeName(), asPropertyTime(e.date),
                                                                   DateFormats::Skeleton::yMMMd);
                            if (e.value)
                                second = t.livestockReportOffspring(
                                    second, QString::number(qint64(std::trunc(*e.value))));
                            if (e.type == LivestockEventType::bred && e.subject &&
                                !e.subject->trimmed().isEmpty())
                                second = t.livestockReportWithSire(second, e.subject->trimmed());
                            if (e.notes && !e.notes->isEmpty())
                                second = t.livestockReportWithNotes(second, *e.notes);
                            auto* block = new HerdRowBlock(icon, s.secondary, Qt::AlignTop, c);
                            auto* lines = new QVBoxLayout;
                            lines->setSpacing(2);
                            lines->addItem(block->addText(t.livestockReportLabelDate(e.animalName, type),
                                                          TypeRole::bodyMedium, s.onSurface, false));
                            lines->addItem(block->addText(second, TypeRole::labelSmall, s.outline, false));
                            block->row()->addLayout(lines, 1);
                            block->describe();
                            c->body()->addWidget(block);
                        });
                });
    }

    if (d.hasHealth()) {
        const int least = 24 + 2 * 4 + lineOf(TypeRole::titleMedium) + lineOf(TypeRole::labelSmall);
        section(t.livestockReportHealth(), QString::number(d.year), 0,
                [this, least, health = d.health](ReportSectionCard* c, const AddRow& add) {
                    add(least, [this, c, health] {
                        const auto& t = herdTexts(this);
                        const auto& s = activeColorScheme();
                        auto* tiles = new QWidget(c);
                        auto* flow = new FlowLayout(tiles, spacing::l, spacing::m);
                        flow->setContentsMargins(0, 0, 0, 0);
                        for (const LivestockHealthTile& tile : livestockHealthTiles(health, s)) {
                            auto* cell = new QWidget(tiles);
                            auto* v = new QVBoxLayout(cell);
                            v->setContentsMargins(0, 0, 0, 0);
                            v->setSpacing(4);
                            v->addWidget(Icons::label(tile.icon, 24, tile.color, cell), 0, Qt::AlignHCenter);
                            v->addWidget(typeLabel(QLocale(t.localeName()).toString(qint64(tile.count)),
                                                   TypeRole::titleMedium, tile.color, cell, true),
                                         0, Qt::AlignHCenter);
                            v->addWidget(typeLabel(tile.label, TypeRole::labelSmall, s.outline, cell, true),
                                         0, Qt::AlignHCenter);
                            flow->addWidget(cell);
                        }
                        c->body()->addWidget(tiles);
                    });
                });
    }
    if (sections == 0) {
        auto* none = typeLabel(t.livestockReportNoData(QString::number(d.year)), TypeRole::bodyMedium,
                               s.outline, m_body);
        none->setObjectName(QStringLiteral("livestockReportEmpty"));
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(32, 32, 32, 32);
        column->addWidget(none);
    }
    column->addSpacing(spacing::xl);
}

QString LivestockProductionReportScreen::state() const {
    return m_states->state();
}

QStringList LivestockProductionReportScreen::sectionTitles() const {
    m_later->finish();
    return reportSectionTitles(m_body);
}

ReportSectionCard* LivestockProductionReportScreen::section(const QString& title) const {
    m_later->finish();
    return findReportSection(m_body, title, Qt::FindDirectChildrenOnly);
}

QStringList LivestockProductionReportScreen::texts(const QString& sectionTitle) const {
    ReportSectionCard* card = section(sectionTitle);
    QStringList out = reportSectionBodyTexts(card);
    // A list's rows are painted, each a block of its texts.
    if (card)
        for (const PaintedTextBlock* block : card->findChildren<PaintedTextBlock*>())
            out << block->texts();
    // The weight chart's key is painted, last in its card.
    if (auto* legend = card ? card->findChild<QWidget*>(QStringLiteral("livestockWeightLegend")) : nullptr)
        out << static_cast<const HerdWeightLegend*>(legend)->names();
    for (QString& text : out)
        text.remove(QChar(0x2066)).remove(QChar(0x2069));
    return out;
}

QStringList LivestockProductionReportScreen::kindChips() const {
    return segmentTexts(m_kindRow);
}

QStringList LivestockProductionReportScreen::animalChips() const {
    m_later->finish();
    return segmentTexts(m_animalRow);
}

QString LivestockProductionReportScreen::emptyText() const {
    auto* label = m_body ? m_body->findChild<QLabel*>(QStringLiteral("livestockReportEmpty")) : nullptr;
    return label ? label->text() : QString();
}

} // namespace vd
