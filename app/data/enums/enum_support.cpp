#include "data/enums/enum_support.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vd {

namespace {
// Words C++ reserves: a value with one of these names is declared with a trailing underscore.
constexpr std::string_view kCppKeywords[] = {
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq",
};

bool isCppKeyword(const QString& word) {
    const QByteArray latin = word.toLatin1();
    const std::string_view w(latin.constData(), static_cast<std::size_t>(latin.size()));
    return std::find(std::begin(kCppKeywords), std::end(kCppKeywords), w) != std::end(kCppKeywords);
}
} // namespace

EnumNames parseEnumNames(const char* enumName, const char* commaSeparatedValues) {
    EnumNames names{enumName, {}};
    const auto parts = QString::fromLatin1(commaSeparatedValues).split(u',', Qt::SkipEmptyParts);
    for (QString part : parts) {
        part = part.trimmed();
        // `short_` stores "short"; `super_` is not a keyword's stand-in and stores "super_".
        if (part.endsWith(u'_') && isCppKeyword(part.chopped(1)))
            part.chop(1);
        names.values.push_back(part);
    }
    return names;
}

} // namespace vd
