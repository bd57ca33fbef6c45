#include "features/apiary/hive_list_model.h"

#include "features/apiary/hive_texts.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <algorithm>

namespace vd {

namespace {

const AppLocalizations& modelTexts() {
    return AppLocalizations::ofOrTemplate();
}

const HiveAttention* attentionOf(const HiveListRow& row) {
    if (row.isHeader() || !row.card || row.cardFailed ||
        row.card->attention.urgency == HiveAttentionUrgency::none)
        return nullptr;
    return &row.card->attention;
}

} // namespace

QString HiveListRow::key() const {
    return header ? QStringLiteral("yard:") + header->yardKey : QStringLiteral("hive:") + hive.id;
}

HiveListModel::HiveListModel(QObject* parent)
    : QAbstractListModel(parent) {}

int HiveListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

Qt::ItemFlags HiveListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Headers are no stop for the keyboard.
    return row(index.row()).isHeader() ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QString HiveListModel::linesOf(const HiveListRow& row) {
    const AppLocalizations& t = modelTexts();
    QString first = HiveTexts::type(row.hive.hiveType);
    QString queenLine;
    QString last;
    if (row.cardFailed) {
        queenLine = t.hiveCardQueenError();
        last = t.hiveCardLastError();
    } else if (!row.card) {
        queenLine = t.hiveCardQueenLoading();
        last = t.hiveCardLastLoading();
    } else {
        const HiveCardSummary& card = *row.card;
        if (!card.queen) {
            queenLine = t.hiveCardQueenNone();
        } else {
            const Queen& queen = *card.queen;
            if (queen.breed)
                first += HiveTexts::dot() + queenBreedLabel(*queen.breed, queen.breedOther);
            const QString age = HiveTexts::queenAgeYears(queen.introductionDate, Clock::now());
            queenLine = queen.name && !queen.name->trimmed().isEmpty()
                            ? t.hiveCardQueenNamed(*queen.name, age)
                            : t.hiveCardQueenAge(age);
        }
        last = card.newestInspection ? t.hiveCardLast(HiveTexts::date(card.newestInspection->inspectedAt))
                                     : t.hiveCardLastNever();
    }
    return first + u'\n' + queenLine + u'\n' + last;
}

QVariant HiveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HiveListRow& r = row(index.row());
    const AppLocalizations& t = modelTexts();
    if (r.isHeader()) {
        const QString name = r.header->yardKey.isEmpty() ? t.hiveListUnassigned() : r.header->yardKey;
        switch (role) {
        case HeaderRole:
            return true;
        case Qt::DisplayRole:
            return name;
        case SectionCountRole:
            return t.hiveListSectionCount(r.header->count);
        case Qt::AccessibleTextRole:
            return name + u' ' + t.hiveListSectionCount(r.header->count);
        default:
            return {};
        }
    }
    const HiveAttention* attention = attentionOf(r);
    switch (role) {
    case HeaderRole:
        return false;
    case Qt::DisplayRole:
        return r.hive.name;
    case HiveIdRole:
        return r.hive.id;
    case LinesRole:
        return linesOf(r);
    case ChipTextRole:
        return attention ? HiveTexts::chip(*attention) : QString();
    case ChipUrgencyRole:
        if (!attention)
            return QString();
        return attention->urgency == HiveAttentionUrgency::red ? QStringLiteral("red")
                                                               : QStringLiteral("amber");
    case ChipToolTipRole: {
        if (!attention)
            return QString();
        QStringList reasons;
        for (const HiveAttentionReason reason : attention->reasons)
            reasons << HiveTexts::reason(reason);
        return reasons.join(u'\n');
    }
    case Qt::AccessibleTextRole:
        return r.hive.name;
    case Qt::AccessibleDescriptionRole: {
        QString text = linesOf(r).replace(u'\n', QStringLiteral(". "));
        if (attention)
            text += QStringLiteral(". ") + HiveTexts::chip(*attention);
        return text;
    }
    default:
        return {};
    }
}

// The rows before and after the part that changed stay; that part is removed and inserted anew,
// so a window read at the end is one insert and a changed summary one dataChanged.
void HiveListModel::setRows(std::vector<HiveListRow> rows) {
    const std::size_t oldSize = m_rows.size();
    const std::size_t newSize = rows.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && m_rows[head].key() == rows[head].key())
        ++head;
    std::size_t tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           m_rows[oldSize - 1 - tail].key() == rows[newSize - 1 - tail].key())
        ++tail;
    const auto changedAt = [&](std::size_t oldRow, std::size_t newRow) {
        if (m_rows[oldRow] == rows[newRow])
            return;
        m_rows[oldRow] = std::move(rows[newRow]);
        const QModelIndex at = index(static_cast<int>(oldRow));
        Q_EMIT dataChanged(at, at);
    };
    for (std::size_t i = 0; i < head; ++i)
        changedAt(i, i);
    for (std::size_t i = 0; i < tail; ++i)
        changedAt(oldSize - 1 - i, newSize - 1 - i);
    const std::size_t oldMiddle = oldSize - head - tail;
    const std::size_t newMiddle = newSize - head - tail;
    const auto at = static_cast<std::ptrdiff_t>(head);
    // The count of cards is right by the time the view hears of the change.
    const auto hivesIn = [](auto first, auto last) {
        return static_cast<int>(
            std::count_if(first, last, [](const HiveListRow& r) { return !r.isHeader(); }));
    };
    if (oldMiddle > 0) {
        const auto first = m_rows.begin() + at;
        const auto last = first + static_cast<std::ptrdiff_t>(oldMiddle);
        beginRemoveRows({}, static_cast<int>(head), static_cast<int>(head + oldMiddle) - 1);
        m_hives -= hivesIn(first, last);
        m_rows.erase(first, last);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        const auto first = rows.begin() + at;
        const auto last = first + static_cast<std::ptrdiff_t>(newMiddle);
        beginInsertRows({}, static_cast<int>(head), static_cast<int>(head + newMiddle) - 1);
        m_hives += hivesIn(first, last);
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(first), std::make_move_iterator(last));
        endInsertRows();
    }
}

} // namespace vd
