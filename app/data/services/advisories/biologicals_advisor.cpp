#include "data/services/advisories/biologicals_advisor.h"

#include "data/reference/seed_file.h"

#include <algorithm>

namespace vd {

namespace {

using seed_file::EntryCheck;

class EntryReader {
public:
    EntryReader(const QString& file, const char* list, std::size_t index, const OrderedJson& value)
        : m_check(file, labelOf(list, index, value), objectOrFail(file, list, index, value)) {}

    QString required(const char* key) const {
        m_check.requireString(key);
        return seed_file::text(m_check.object().at(key));
    }
    std::optional<QString> optional(const char* key) const {
        m_check.optionalString(key);
        if (!m_check.has(key))
            return std::nullopt;
        return seed_file::text(m_check.object().at(key));
    }
    QStringList list(const char* key, bool lowerCase) const {
        m_check.optionalArray(key);
        if (!m_check.has(key))
            return {};
        QStringList out;
        const auto& array = m_check.object().at(key);
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (!array[i].is_string())
                m_check.fail(QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i),
                             QStringLiteral("must be a string, not %1").arg(seed_file::typeName(array[i])));
            const QString t = seed_file::text(array[i]);
            out << (lowerCase ? t.toLower() : t);
        }
        return out;
    }
    bool flag(const char* key) const {
        m_check.optionalBool(key);
        return m_check.has(key) && m_check.object().at(key).get<bool>();
    }
    QString sourceTag() const { return optional("source_tag").value_or(QStringLiteral("SYNTHESIZED")); }

private:
    static QString labelOf(const char* list, std::size_t index, const OrderedJson& value) {
        QString label = QStringLiteral("%1[%2]").arg(QLatin1String(list)).arg(index);
        if (value.is_object())
            if (const auto it = value.find("id"); it != value.end() && it->is_string())
                label += QStringLiteral(" \"") + seed_file::text(*it) + u'"';
        return label;
    }
    static const OrderedJson& objectOrFail(const QString& file, const char* list, std::size_t index,
                                           const OrderedJson& value) {
        if (!value.is_object())
            throw SeedFileError(file, labelOf(list, index, value), {},
                                QStringLiteral("must be an object, not %1").arg(seed_file::typeName(value)));
        return value;
    }

    EntryCheck m_check;
};

template <class Entry, class Read>
std::vector<Entry> readList(const OrderedJson& top, const char* list, const QString& file, Read read) {
    const OrderedJson& array = seed_file::listOf(top, list, file);
    std::vector<Entry> out;
    out.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        out.push_back(read(EntryReader(file, list, i, array[i])));
    return out;
}

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

bool isWordAt(const QString& text, qsizetype i) {
    return i >= 0 && i < text.size() && isWordChar(text[i]);
}

// Whether `target` occurs in `name` with a word boundary on both sides, by the regular-expression
// rule (a boundary lies between a word character and anything else, or an end of the text).
bool containsAsWord(const QString& name, const QString& target) {
    const qsizetype n = target.size();
    const bool startsWord = isWordChar(target.front());
    const bool endsWord = isWordChar(target.back());
    for (qsizetype at = name.indexOf(target); at >= 0; at = name.indexOf(target, at + 1))
        if (isWordAt(name, at - 1) != startsWord && isWordAt(name, at + n) != endsWord)
            return true;
    return false;
}

template <class Entry>
std::vector<Entry> mostSpecific(const QString& lowerName, const std::vector<Entry>& entries) {
    std::vector<qsizetype> scores;
    scores.reserve(entries.size());
    qsizetype best = 0;
    for (const Entry& e : entries) {
        scores.push_back(BiologicalsAdvisor::matchScore(lowerName, e.targetCrops));
        best = std::max(best, scores.back());
    }
    std::vector<Entry> out;
    if (best == 0)
        return out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (scores[i] == best)
            out.push_back(entries[i]);
    return out;
}

} // namespace

qsizetype BiologicalsAdvisor::matchScore(const QString& lowerName, const QStringList& targets) {
    qsizetype score = 0;
    for (const QString& t : targets)
        if (!t.isEmpty() && t.size() > score && containsAsWord(lowerName, t))
            score = t.size();
    return score;
}

BiologicalsAdvisor::Catalogue BiologicalsAdvisor::parse() {
    const QString file = QString::fromLatin1(kFile);
    const OrderedJson top = seed_file::loadObject(file);
    Catalogue c;
    c.biocontrols = readList<BiocontrolEntry>(top, "biocontrol_pesticides", file, [](const EntryReader& r) {
        BiocontrolEntry e;
        e.id = r.required("id");
        e.commonName = r.required("common_name");
        e.scientificName = r.required("scientific_name");
        r.required("category");
        e.targets = r.required("targets");
        e.targetPestKeywords = r.list("target_pest_keywords", true);
        e.application = r.required("application");
        e.timing = r.required("timing");
        e.notes = r.required("notes");
        e.omriApproved = r.flag("omri_approved");
        e.sourceTag = r.sourceTag();
        e.sources = r.list("sources", false);
        e.amazonSearch = r.optional("amazon_search");
        return e;
    });
    c.inoculants = readList<InoculantEntry>(top, "soil_inoculants", file, [](const EntryReader& r) {
        InoculantEntry e;
        e.id = r.required("id");
        e.commonName = r.required("common_name");
        e.scientificName = r.required("scientific_name");
        e.targetCrops = r.list("target_crops", true);
        e.application = r.required("application");
        e.timing = r.required("timing");
        e.notes = r.required("notes");
        e.sourceTag = r.sourceTag();
        e.sources = r.list("sources", false);
        e.amazonSearch = r.optional("amazon_search");
        return e;
    });
    c.biofungicides = readList<BiofungicideEntry>(top, "biofungicides", file, [](const EntryReader& r) {
        BiofungicideEntry e;
        e.id = r.required("id");
        e.commonName = r.required("common_name");
        e.scientificName = r.required("scientific_name");
        e.targets = r.required("targets");
        e.targetCrops = r.list("target_crops", true);
        e.application = r.required("application");
        e.timing = r.required("timing");
        e.notes = r.required("notes");
        e.omriApproved = r.flag("omri_approved");
        e.sourceTag = r.sourceTag();
        e.sources = r.list("sources", false);
        e.amazonSearch = r.optional("amazon_search");
        return e;
    });
    return c;
}

const BiologicalsAdvisor::Catalogue& BiologicalsAdvisor::load() {
    if (!m_catalogue)
        m_catalogue = parse();
    return *m_catalogue;
}

BiologicalsForCrop BiologicalsAdvisor::forCrop(const QString& cropName) {
    const std::lock_guard lock(m_mutex);
    const Catalogue& c = load();
    const QString name = cropName.toLower();
    return {mostSpecific(name, c.inoculants), mostSpecific(name, c.biofungicides)};
}

std::vector<BiocontrolEntry> BiologicalsAdvisor::biocontrolsForPest(const QString& pestName) {
    const std::lock_guard lock(m_mutex);
    const Catalogue& c = load();
    const QString name = pestName.toLower();
    std::vector<BiocontrolEntry> out;
    for (const BiocontrolEntry& e : c.biocontrols)
        if (std::any_of(e.targetPestKeywords.begin(), e.targetPestKeywords.end(),
                        [&](const QString& k) { return name.contains(k); }))
            out.push_back(e);
    return out;
}

} // namespace vd
