// Turns the JSON message tables of app/l10n into the compiled catalogue: message ids, one typed
// accessor per message and the four tables of texts. A language's table may be split over several
// files (app/l10n/app_<lang>.json and app/l10n/<area>/app_<lang>.json), so that each area keeps its
// own messages; the files of one "@@locale" are merged, and a key defined twice fails the build.
// The "en" table is the template: it carries the "@name" metadata (placeholders and their types);
// every table must hold exactly the template's messages, so a missing or extra translation fails.
// Each area folder's four files hold the same messages, and every text uses exactly the
// placeholders its template declares, so a slip is named by its file at build time.
//
// usage: vd_l10n_gen <output dir> <table.json>...

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

struct Placeholder {
    std::string name;
    std::string type; // "int", "String" or "bool"
};

struct Message {
    std::string key;
    std::vector<Placeholder> placeholders;
};

struct Table {
    std::string locale;
    std::string path;
    Json json;
};

// The folder of a table file: its area ("" for app/l10n itself).
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "vd_l10n_gen: " << what << '\n';
    std::exit(1);
}

Table readTable(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        fail("cannot read " + path);
    Table table;
    table.path = path;
    try {
        table.json = Json::parse(in);
    } catch (const std::exception& e) {
        fail(path + ": " + e.what());
    }
    if (!table.json.is_object() || !table.json.contains("@@locale") || !table.json["@@locale"].is_string())
        fail(path + ": needs a \"@@locale\" entry");
    table.locale = table.json["@@locale"].get<std::string>();
    return table;
}

bool isMessageKey(const std::string& key) {
    return !key.empty() && key[0] != '@';
}

std::vector<Message> templateMessages(const Table& table) {
    std::vector<Message> out;
    for (const auto& [key, value] : table.json.items()) {
        if (!isMessageKey(key))
            continue;
        if (!value.is_string())
            fail(table.path + ": message " + key + " is not a text");
        Message message{key, {}};
        const auto meta = table.json.find("@" + key);
        if (meta != table.json.end() && meta->contains("placeholders")) {
            for (const auto& [name, spec] : (*meta)["placeholders"].items()) {
                const std::string type = spec.value("type", "String");
                if (type != "int" && type != "String" && type != "bool")
                    fail(table.path + ": placeholder " + key + "." + name + " has unknown type " + type);
                message.placeholders.push_back({name, type});
            }
        }
        out.push_back(std::move(message));
    }
    return out;
}

void checkSameKeys(const std::vector<Message>& messages, const Table& table) {
    std::set<std::string> expected;
    for (const auto& m : messages)
        expected.insert(m.key);
    std::set<std::string> present;
    for (const auto& [key, value] : table.json.items()) {
        if (!isMessageKey(key))
            continue;
        if (!value.is_string())
            fail(table.path + ": message " + key + " is not a text");
        if (!expected.count(key))
            fail(table.path + ": message " + key + " is not in the template");
        present.insert(key);
    }
    for (const auto& key : expected)
        if (!present.count(key))
            fail(table.path + ": message " + key + " is missing (copy the English text when untranslated)");
}

// The placeholder names a text uses: "{name}", and the variable of "{name, plural, …}" and
// "{name, select, …}" with those of its forms' texts, read as the catalogue reads them.
class PlaceholderReader {
public:
    explicit PlaceholderReader(const std::string& text)
        : s_(text) {}
    std::set<std::string> names() {
        nodes();
        return names_;
    }

private:
    void nodes() {
        while (i_ < s_.size() && s_[i_] != '}') {
            if (s_[i_++] == '{')
                argument();
        }
    }
    void argument() {
        const std::string name = word();
        if (name.empty())
            return;
        names_.insert(name);
        space();
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            return;
        }
        if (i_ >= s_.size() || s_[i_] != ',')
            return;
        ++i_;
        word(); // plural or select
        space();
        if (i_ < s_.size() && s_[i_] == ',')
            ++i_;
        for (;;) {
            space();
            if (i_ >= s_.size())
                return;
            if (s_[i_] == '}') {
                ++i_;
                return;
            }
            if (word().empty())
                return;
            space();
            if (i_ >= s_.size() || s_[i_] != '{')
                return;
            ++i_;
            nodes();
            if (i_ < s_.size())
                ++i_; // the form's '}'
        }
    }
    std::string word() {
        space();
        const std::size_t start = i_;
        while (i_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '='))
            ++i_;
        return s_.substr(start, i_ - start);
    }
    void space() {
        while (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    std::set<std::string> names_;
};

std::set<std::string> placeholdersIn(const std::string& text) {
    return PlaceholderReader(text).names();
}

// Each file's texts against the template's declarations, so the message names its own file.
void checkPlaceholders(const std::vector<Message>& messages, const Table& part) {
    for (const auto& m : messages) {
        if (!part.json.contains(m.key))
            continue;
        std::set<std::string> declared;
        for (const auto& p : m.placeholders)
            declared.insert(p.name);
        const auto used = placeholdersIn(part.json[m.key].get<std::string>());
        for (const auto& name : used)
            if (!declared.count(name))
                fail(part.path + ": message " + m.key + " uses {" + name +
                     "}, which the English table does not declare in @" + m.key);
        for (const auto& name : declared)
            if (!used.count(name))
                fail(part.path + ": message " + m.key + " leaves out {" + name +
                     "}, which the English table declares");
    }
}

// The files of one area folder hold the same messages in every language, so that an area moves
// and reads as a whole.
void checkAreas(const std::vector<Table>& parts) {
    std::set<std::string> folders;
    for (const auto& part : parts)
        folders.insert(folderOf(part.path));
    for (const auto& folder : folders) {
        const Table* english = nullptr;
        for (const auto& part : parts)
            if (folderOf(part.path) == folder && part.locale == "en")
                english = &part;
        if (!english)
            fail(folder + ": has tables but no app_en.json");
        std::set<std::string> expected;
        for (const auto& [key, value] : english->json.items())
            if (isMessageKey(key))
                expected.insert(key);
        for (const auto& part : parts) {
            if (folderOf(part.path) != folder || &part == english)
                continue;
            std::set<std::string> present;
            for (const auto& [key, value] : part.json.items())
                if (isMessageKey(key))
                    present.insert(key);
            for (const auto& key : expected)
                if (!present.count(key))
                    fail(part.path + ": message " + key + " is missing (" + english->path +
                         " has it; copy the English text when untranslated)");
            for (const auto& key : present)
                if (!expected.count(key))
                    fail(part.path + ": message " + key + " is not in " + english->path);
        }
    }
}

// Octal escapes for everything outside printable ASCII: unlike \x they never swallow a following digit.
std::string cLiteral(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string parameterType(const std::string& type) {
    if (type == "int")
        return "int";
    if (type == "bool")
        return "bool";
    return "const QString&";
}

void writeIfChanged(const std::string& path, const std::string& content) {
    {
        std::ifstream in(path);
        if (in) {
            std::stringstream old;
            old << in.rdbuf();
            if (old.str() == content)
                return;
        }
    }
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        fail("cannot write " + path);
    out << content;
}

std::string idsHeader(const std::vector<Message>& messages, const std::vector<Table>& tables) {
    std::ostringstream o;
    o << "// Generated from app/l10n/*.json by vd_l10n_gen; do not edit.\n#pragma once\n\n"
         "namespace vd::l10n {\n\nenum class MessageId : int {\n";
    for (const auto& m : messages)
        o << "    " << m.key << ",\n";
    o << "};\n\ninline constexpr int kMessageCount = " << messages.size() << ";\n";
    o << "inline constexpr int kTableCount = " << tables.size() << ";\n\n";
    o << "// The table locales, in table order.\nextern const char* const kTableLocales[kTableCount];\n";
    o << "// Texts indexed by [table][message].\nextern const char* const kMessageTexts[kTableCount]"
         "[kMessageCount];\n";
    o << "extern const char* const kMessageKeys[kMessageCount];\n";
    o << "// The template's placeholders of each message, comma-separated, in parameter order.\n"
         "extern const char* const kMessagePlaceholders[kMessageCount];\n\n} // namespace vd::l10n\n";
    return o.str();
}

// The accessors' declarations, included inside the class body, and their definitions in a source
// of their own: inline, their bodies were parsed again in every file that includes the catalogue.
std::string accessorSignature(const Message& m, const std::string& prefix) {
    std::ostringstream o;
    o << "QString " << prefix << m.key << "(";
    for (std::size_t i = 0; i < m.placeholders.size(); ++i)
        o << (i ? ", " : "") << parameterType(m.placeholders[i].type) << ' ' << m.placeholders[i].name;
    o << ") const";
    return o.str();
}

std::string accessorsInclude(const std::vector<Message>& messages) {
    std::ostringstream o;
    o << "// Generated from app/l10n/*.json by vd_l10n_gen; do not edit.\n"
         "// Included inside the AppLocalizations class body.\n";
    for (const auto& m : messages)
        o << accessorSignature(m, "") << ";\n";
    return o.str();
}

std::string accessorsSource(const std::vector<Message>& messages) {
    std::ostringstream o;
    o << "// Generated from app/l10n/*.json by vd_l10n_gen; do not edit.\n"
         "#include \"l10n/app_localizations.h\"\n\nnamespace vd {\n\n";
    for (const auto& m : messages) {
        o << accessorSignature(m, "AppLocalizations::") << " {\n    return text(l10n::MessageId::" << m.key;
        if (!m.placeholders.empty()) {
            o << ", {";
            for (std::size_t i = 0; i < m.placeholders.size(); ++i)
                o << (i ? ", " : "") << "{QStringLiteral(\"" << m.placeholders[i].name << "\"), "
                  << "MessageArgument(" << m.placeholders[i].name << ")}";
            o << "}";
        }
        o << ");\n}\n";
    }
    o << "\n} // namespace vd\n";
    return o.str();
}

std::string tablesSource(const std::vector<Message>& messages, const std::vector<Table>& tables) {
    std::ostringstream o;
    o << "// Generated from app/l10n/*.json by vd_l10n_gen; do not edit.\n"
         "#include \"l10n/message_catalogue.h\"\n\nnamespace vd::l10n {\n\n";
    o << "const char* const kTableLocales[kTableCount] = {";
    for (std::size_t t = 0; t < tables.size(); ++t)
        o << (t ? ", " : "") << cLiteral(tables[t].locale);
    o << "};\n\nconst char* const kMessageKeys[kMessageCount] = {\n";
    for (const auto& m : messages)
        o << "    " << cLiteral(m.key) << ",\n";
    o << "};\n\nconst char* const kMessagePlaceholders[kMessageCount] = {\n";
    for (const auto& m : messages) {
        std::string names;
        for (const auto& p : m.placeholders)
            names += (names.empty() ? "" : ",") + p.name;
        o << "    " << cLiteral(names) << ",\n";
    }
    o << "};\n\nconst char* const kMessageTexts[kTableCount][kMessageCount] = {\n";
    for (const auto& table : tables) {
        o << "    { // " << table.locale << "\n";
        for (const auto& m : messages)
            o << "        " << cLiteral(table.json[m.key].get<std::string>()) << ",\n";
        o << "    },\n";
    }
    o << "};\n\n} // namespace vd::l10n\n";
    return o.str();
}

} // namespace

// Adds one file's entries to the table of its language; a message key (or its metadata) that an
// earlier file of the same language already defined is an error.
void mergeInto(Table& table, const Table& part) {
    for (const auto& [key, value] : part.json.items()) {
        if (key == "@@locale")
            continue;
        if (table.json.contains(key))
            fail(part.path + ": " + key + " is already defined in another " + table.locale + " file");
        table.json[key] = value;
    }
    table.path += ", " + part.path;
}

int main(int argc, char** argv) {
    if (argc < 3)
        fail("usage: vd_l10n_gen <output dir> <table.json>...");
    const std::string outDir = argv[1];
    std::vector<Table> tables;
    std::vector<Table> parts;
    for (int i = 2; i < argc; ++i)
        parts.push_back(readTable(argv[i]));
    checkAreas(parts);
    for (const Table& part : parts) {
        auto it = std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.locale == part.locale; });
        if (it == tables.end())
            tables.push_back(part);
        else
            mergeInto(*it, part);
    }
    const auto templ = std::find_if(tables.begin(), tables.end(), [](const Table& t) { return t.locale == "en"; });
    if (templ == tables.end())
        fail("no \"en\" table: it is the template");
    const auto messages = templateMessages(*templ);
    for (const auto& table : tables)
        checkSameKeys(messages, table);
    for (const auto& part : parts)
        checkPlaceholders(messages, part);

    writeIfChanged(outDir + "/message_catalogue.h", idsHeader(messages, tables));
    writeIfChanged(outDir + "/message_accessors.inc", accessorsInclude(messages));
    writeIfChanged(outDir + "/message_accessors.cpp", accessorsSource(messages));
    writeIfChanged(outDir + "/message_tables.cpp", tablesSource(messages, tables));
    return 0;
}
