#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vd {

// A placeholder value: a count, a text (names, numbers already formatted) or a flag.
using MessageArgument = std::variant<int, QString, bool>;
using MessageArguments = std::vector<std::pair<QString, MessageArgument>>;

// One message text in the catalogue's syntax: literal text with "{name}" placeholders,
// "{name, plural, zero{…} one{…} two{…} few{…} many{…} other{…}}" (also "=0", "=1", "=2") and
// "{name, select, key{…} other{…}}". Apostrophes and "#" are plain text.
class MessageFormat {
public:
    struct Node;
    using Nodes = std::vector<Node>;
    struct Branch {
        QString key;
        Nodes body;
    };
    struct Node {
        enum class Kind { literal, placeholder, plural, select } kind = Kind::literal;
        QString text; // literal text, or the placeholder's name
        std::vector<Branch> branches;
    };

    // Parses a message; nothing when the syntax is broken.
    static std::optional<MessageFormat> parse(const QString& message);

    // The text for these arguments; plural forms are chosen with the rules of `localeName`.
    QString format(const QString& localeName, const MessageArguments& arguments) const;

    // Every placeholder name the message uses (plain, plural or select), each once, in first-use order.
    QStringList placeholderNames() const;
    const Nodes& nodes() const { return nodes_; }

    // The plural form key used for `count` among the forms present, following the catalogue's
    // fallback chain: exact 0/1/2 forms first, then the CLDR category of the locale.
    static QString pluralFormFor(const QString& localeName, int count, const QStringList& presentForms);
    // The CLDR plural category ("zero", "one", "two", "few", "many", "other") of a whole number.
    static QString pluralCategory(const QString& localeName, int count);

private:
    Nodes nodes_;
};

} // namespace vd
