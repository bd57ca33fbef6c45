#include "l10n/message_format.h"

#include <QHash>
#include <QMutex>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

namespace vd {

namespace {

class Parser {
public:
    explicit Parser(const QString& text)
        : s_(text) {}

    bool parseAll(MessageFormat::Nodes& out) {
        if (!parseNodes(out))
            return false;
        return pos_ == s_.size();
    }

private:
    // Reads nodes until an unmatched '}' (left in place) or the end.
    bool parseNodes(MessageFormat::Nodes& out) {
        QString literal;
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c == u'}')
                break;
            if (c != u'{') {
                literal += c;
                ++pos_;
                continue;
            }
            if (!literal.isEmpty()) {
                out.push_back({MessageFormat::Node::Kind::literal, literal, {}});
                literal.clear();
            }
            MessageFormat::Node node;
            if (!parseArgument(node))
                return false;
            out.push_back(std::move(node));
        }
        if (!literal.isEmpty())
            out.push_back({MessageFormat::Node::Kind::literal, literal, {}});
        return true;
    }

    bool parseArgument(MessageFormat::Node& node) {
        ++pos_; // '{'
        const QString name = readWord();
        if (name.isEmpty())
            return false;
        skipSpace();
        if (peek(u'}')) {
            ++pos_;
            node = {MessageFormat::Node::Kind::placeholder, name, {}};
            return true;
        }
        if (!consume(u','))
            return false;
        const QString type = readWord();
        if (type == u"plural")
            node.kind = MessageFormat::Node::Kind::plural;
        else if (type == u"select")
            node.kind = MessageFormat::Node::Kind::select;
        else
            return false;
        node.text = name;
        if (!consume(u','))
            return false;
        for (;;) {
            skipSpace();
            if (peek(u'}')) {
                ++pos_;
                break;
            }
            QString key = readWord();
            if (key.isEmpty())
                return false;
            if (node.kind == MessageFormat::Node::Kind::plural && !normalisePluralKey(key))
                return false;
            if (!consume(u'{'))
                return false;
            MessageFormat::Branch branch{key, {}};
            if (!parseNodes(branch.body) || !consume(u'}'))
                return false;
            node.branches.push_back(std::move(branch));
        }
        // Every plural and select needs its "other" case: it is the last resort of every choice.
        for (const auto& b : node.branches)
            if (b.key == u"other")
                return true;
        return false;
    }

    // "=0", "=1" and "=2" are the exact-count spellings of the zero, one and two forms.
    static bool normalisePluralKey(QString& key) {
        static const QStringList valid{"zero", "one", "two", "few", "many", "other"};
        if (key == u"=0")
            key = QStringLiteral("zero");
        else if (key == u"=1")
            key = QStringLiteral("one");
        else if (key == u"=2")
            key = QStringLiteral("two");
        return valid.contains(key);
    }

    QString readWord() {
        skipSpace();
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'_' || s_[pos_] == u'='))
            ++pos_;
        return s_.mid(start, pos_ - start);
    }
    void skipSpace() {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    bool peek(QChar c) const { return pos_ < s_.size() && s_[pos_] == c; }
    bool consume(QChar c) {
        skipSpace();
        if (!peek(c))
            return false;
        ++pos_;
        return true;
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

const MessageArgument* findArgument(const MessageArguments& arguments, const QString& name) {
    for (const auto& [key, value] : arguments)
        if (key == name)
            return &value;
    return nullptr;
}

QString argumentText(const MessageArgument& value) {
    if (const int* n = std::get_if<int>(&value))
        return QString::number(*n);
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("true") : QStringLiteral("false");
    return std::get<QString>(value);
}

const MessageFormat::Nodes* branchBody(const MessageFormat::Node& node, const QString& key) {
    for (const auto& b : node.branches)
        if (b.key == key)
            return &b.body;
    return nullptr;
}

void formatNodes(const MessageFormat::Nodes& nodes, const QString& localeName,
                 const MessageArguments& arguments, QString& out) {
    for (const auto& node : nodes) {
        switch (node.kind) {
        case MessageFormat::Node::Kind::literal:
            out += node.text;
            break;
        case MessageFormat::Node::Kind::placeholder:
            if (const auto* value = findArgument(arguments, node.text))
                out += argumentText(*value);
            break;
        case MessageFormat::Node::Kind::plural: {
            const auto* value = findArgument(arguments, node.text);
            const int* count = value ? std::get_if<int>(value) : nullptr;
            QStringList present;
            for (const auto& b : node.branches)
                present << b.key;
            const QString key =
                count ? MessageFormat::pluralFormFor(localeName, *count, present) : QStringLiteral("other");
            formatNodes(*branchBody(node, key), localeName, arguments, out);
            break;
        }
        case MessageFormat::Node::Kind::select: {
            const auto* value = findArgument(arguments, node.text);
            const auto* body = value ? branchBody(node, argumentText(*value)) : nullptr;
            formatNodes(body ? *body : *branchBody(node, QStringLiteral("other")), localeName, arguments,
                        out);
            break;
        }
        }
    }
}

void collectNames(const MessageFormat::Nodes& nodes, QStringList& out) {
    for (const auto& node : nodes) {
        if (node.kind != MessageFormat::Node::Kind::literal && !out.contains(node.text))
            out << node.text;
        for (const auto& b : node.branches)
            collectNames(b.body, out);
    }
}

// ICU plural rules are built once per language and only read afterwards.
const icu::PluralRules* pluralRulesFor(const QString& localeName) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<icu::PluralRules>> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(localeName);
    if (it == cache.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::shared_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(localeName.toUtf8().constData()), status));
        if (U_FAILURE(status))
            rules.reset();
        it = cache.insert(localeName, rules);
    }
    return it->get();
}

} // namespace

std::optional<MessageFormat> MessageFormat::parse(const QString& message) {
    MessageFormat result;
    Parser parser(message);
    if (!parser.parseAll(result.nodes_))
        return std::nullopt;
    return result;
}

QString MessageFormat::format(const QString& localeName, const MessageArguments& arguments) const {
    QString out;
    formatNodes(nodes_, localeName, arguments, out);
    return out;
}

QStringList MessageFormat::placeholderNames() const {
    QStringList out;
    collectNames(nodes_, out);
    return out;
}

QString MessageFormat::pluralCategory(const QString& localeName, int count) {
    const icu::PluralRules* rules = pluralRulesFor(localeName);
    if (!rules)
        return QStringLiteral("other");
    const icu::UnicodeString keyword = rules->select(static_cast<int32_t>(count));
    std::string utf8;
    keyword.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

QString MessageFormat::pluralFormFor(const QString& localeName, int count, const QStringList& presentForms) {
    const auto has = [&](const char* form) { return presentForms.contains(QLatin1String(form)); };
    if (count == 0 && has("zero"))
        return QStringLiteral("zero");
    if (count == 1 && has("one"))
        return QStringLiteral("one");
    if (count == 2 && has("two"))
        return QStringLiteral("two");
    const QString category = pluralCategory(localeName, count);
    if (category == u"two" && !has("two") && has("few"))
        return QStringLiteral("few");
    if (category != u"other" && presentForms.contains(category))
        return category;
    return QStringLiteral("other");
}

} // namespace vd
