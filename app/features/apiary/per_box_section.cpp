#include "features/apiary/per_box_section.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/form_number.h"
#include "data/services/apiary/public/inspection_draft.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

QString perBoxCountText(const std::optional<double>& v) {
    if (!v)
        return {};
    QString text = DecimalText::shortest(*v);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

FormNumber perBoxReading(const QLineEdit* edit) {
    return FormNumber::decimal(edit->text(), 0, InspectionReader::kMaxCombCount);
}

} // namespace

PerBoxSection::PerBoxSection(const PerBoxInspection& start, QWidget* parent)
    : QWidget(parent)
    , m_start(start) {
    setObjectName(QStringLiteral("perBoxSection"));
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    m_head = new QPushButton(this);
    m_head->setObjectName(QStringLiteral("perBoxToggle"));
    m_head->setFlat(true);
    m_head->setProperty("listTile", true);
    m_head->setCursor(Qt::PointingHandCursor);
    m_head->setAccessibleName(t.perBoxTitle());
    auto* headRow = new QHBoxLayout(m_head);
    headRow->setContentsMargins(spacing::xs, spacing::xs, spacing::xs, spacing::xs);
    auto* title = plainTextLabel(t.perBoxTitle(), TypeRole::titleSmall, s.primary, m_head);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    headRow->addWidget(title, 1);
    m_arrow = Icons::label(QStringLiteral("expand_more"), 20, s.primary, m_head);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    headRow->addWidget(m_arrow);
    m_head->setMinimumHeight(headRow->sizeHint().height());
    connect(m_head, &QPushButton::clicked, this, [this] { setOpen(!m_open); });
    column->addWidget(m_head);

    m_body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(spacing::s);
    m_grid->setVerticalSpacing(spacing::xs);
    m_grid->setColumnStretch(0, 3);
    for (int c = 1; c <= 3; ++c)
        m_grid->setColumnStretch(c, 2);
    const QString heads[3] = {t.perBoxBees(), t.perBoxBrood(), t.perBoxHoney()};
    for (int c = 0; c < 3; ++c) {
        auto* head = plainTextLabel(heads[c], TypeRole::labelSmall, s.onSurfaceVariant, m_body);
        head->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(head, 0, c + 1);
    }
    bodyColumn->addLayout(m_grid);
    m_problem = plainTextLabel(t.perBoxUnreadable(), TypeRole::bodySmall, s.error, m_body,
                               QStringLiteral("perBoxProblem"));
    m_problem->hide();
    bodyColumn->addWidget(m_problem);
    column->addWidget(m_body);
    setOpen(!start.isEmpty());
}

void PerBoxSection::setOpen(bool open) {
    m_open = open;
    m_body->setVisible(open);
    m_arrow->setPixmap(Icons::pixmap(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
                                     activeColorScheme().primary));
}

void PerBoxSection::setBoxes(const std::vector<HiveBox>& boxes, const QStringList& labels) {
    const int wanted = int(boxes.size());
    const bool grew = wanted > int(m_rows.size());
    bool dropped = false;
    while (int(m_rows.size()) > wanted) {
        Row& row = m_rows.back();
        delete row.label;
        for (QLineEdit* f : row.fields)
            delete f;
        m_rows.pop_back();
        dropped = true;
    }
    while (int(m_rows.size()) < wanted) {
        const int i = int(m_rows.size());
        Row row;
        row.label = plainTextLabel(QString(), TypeRole::bodySmall, {}, m_body);
        const auto counts = m_start.at(i).value_or(BoxCounts{});
        const std::optional<double> values[3] = {counts.bees, counts.brood, counts.honey};
        for (int k = 0; k < 3; ++k) {
            auto* edit = new QLineEdit(m_body);
            edit->setObjectName(QStringLiteral("perBox_%1_%2").arg(i).arg(k));
            edit->setAlignment(Qt::AlignCenter);
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            edit->setText(perBoxCountText(values[k]));
            connect(edit, &QLineEdit::textEdited, this, [this] { emitChanged(); });
            m_grid->addWidget(edit, i + 1, k + 1);
            row.fields[k] = edit;
        }
        m_grid->addWidget(row.label, i + 1, 0);
        m_rows.push_back(row);
    }
    for (int i = 0; i < wanted; ++i)
        m_rows[std::size_t(i)].label->setText(labels.value(i));
    // The breakdown always holds one entry per box of the hive as it is now.
    if ((dropped || grew) && !m_rows.empty())
        emitChanged();
}

QLineEdit* PerBoxSection::field(int box, int kind) const {
    return m_rows.at(std::size_t(box)).fields[kind];
}

PerBoxInspection PerBoxSection::breakdown() const {
    std::vector<std::pair<int, BoxCounts>> boxes;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row& row = m_rows[std::size_t(i)];
        boxes.emplace_back(i, BoxCounts{perBoxReading(row.fields[0]).value(),
                                        perBoxReading(row.fields[1]).value(),
                                        perBoxReading(row.fields[2]).value()});
    }
    return PerBoxInspection(std::move(boxes));
}

bool PerBoxSection::hasProblems() const {
    for (const Row& row : m_rows)
        for (const QLineEdit* f : row.fields)
            if (!perBoxReading(f).ok())
                return true;
    return false;
}

void PerBoxSection::emitChanged() {
    m_problem->setVisible(hasProblems());
    Q_EMIT changed(breakdown());
}

} // namespace vd
