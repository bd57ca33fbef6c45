#!/usr/bin/env python3
"""Lists the user-visible texts still written into the screens (app/features, app/shared) rather
than taken from the message tables, per area and file, with a total.

A text counts when it reads as words: two words or more, or one capitalised word ("Save",
"Retry", "Add…"). Left out: object, icon, style-role and property names, SQL, log and crash-log
messages, settings and JSON keys, file names and URLs, date patterns, style sheets, font and style
names, and format-only strings ("%1 · %2", " — "). Adjacent literals ("a" "b") count once.

  python3 scripts/l10n_scan.py                 # per area, then the total
  python3 scripts/l10n_scan.py --files         # per area and file
  python3 scripts/l10n_scan.py --list [PATH…]  # every text with its line (PATH: files or folders)
  python3 scripts/l10n_scan.py --set-aside     # the texts set aside as not words, with their line
  python3 scripts/l10n_scan.py --check         # fails when a text is left or an entry is stale (CTest)

What is not words although it reads so (brand names, sources named by their own names, element
symbols, map credits) is listed in scripts/l10n-scan-exceptions.txt, "<file>: <text>" a line: the
scan sets those aside and says how many; an entry matching nothing is named, so the list cannot
outlive its texts.

The module also gives the codemod (scripts/l10n_move.py) its C++ reader.
"""

import argparse
import os
import re
import sys

ROOTS = ("app/features", "app/shared")

# ---------------------------------------------------------------------------------------------
# Reading C++: tokens with their offsets, comments and preprocessor lines left out.


class Token:
    __slots__ = ("kind", "text", "start", "end", "value")

    def __init__(self, kind, text, start, end, value=None):
        self.kind = kind  # "str", "chr", "id", "num", "punct"
        self.text = text  # the source text
        self.start = start
        self.end = end
        self.value = value  # a string literal's decoded text

    def __repr__(self):
        return "%s(%r)" % (self.kind, self.text)


_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?",
                   "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def decode_literal(body):
    """The text of a string literal's body (between the quotes), its escapes resolved."""
    out = []
    raw = bytearray()

    def flush_raw():
        if raw:
            out.append(raw.decode("utf-8", "replace"))
            raw.clear()

    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            flush_raw()
            out.append(c)
            i += 1
            continue
        n = body[i + 1] if i + 1 < len(body) else ""
        if n == "u" or n == "U":
            width = 4 if n == "u" else 8
            flush_raw()
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif n == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            raw.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            raw.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            flush_raw()
            out.append(_SIMPLE_ESCAPES.get(n, n))
            i += 2
    flush_raw()
    return "".join(out)


_ID = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
_NUM = re.compile(r"\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*")
_PUNCT = re.compile(r"->|::|<<=|>>=|<<|>>|<=|>=|==|!=|&&|\|\||\+\+|--|[-+*/%&|^!=<>]=|.", re.S)


def tokenize(src):
    toks = []
    i = 0
    n = len(src)
    line_start = True  # only whitespace since the last newline
    while i < n:
        c = src[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "/" and src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
            continue
        if c == "/" and src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        if c == "#" and line_start:
            # a preprocessor line, continued by backslashes
            j = i
            while True:
                k = src.find("\n", j)
                if k < 0:
                    j = n
                    break
                if src[k - 1] == "\\":
                    j = k + 1
                    continue
                j = k
                break
            i = j
            continue
        line_start = False
        m = re.match(r'(u8|u|U|L)?R"([^()\\ ]{0,16})\(', src[i:i + 40])
        if m:
            close = ")" + m.group(2) + '"'
            j = src.find(close, i + m.end())
            j = n if j < 0 else j + len(close)
            body = src[i + m.end():j - len(close)]
            toks.append(Token("str", src[i:j], i, j, body))
            i = j
            continue
        m = re.match(r'(u8|u|U|L)?"', src[i:i + 3])
        if m and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_") or m.group(1)):
            j = i + m.end()
            while j < n and src[j] != '"':
                j += 2 if src[j] == "\\" else 1
            body = src[i + m.end():j]
            j += 1
            toks.append(Token("str", src[i:j], i, j, decode_literal(body)))
            # a user-defined literal suffix ("…"_s) stays part of the literal
            s = _ID.match(src, j)
            if s and src[j] == "_":
                toks[-1].end = s.end()
                toks[-1].text = src[i:s.end()]
                j = s.end()
            i = j
            continue
        m = re.match(r"(u8|u|U|L)?'", src[i:i + 3])
        if m:
            j = i + m.end()
            while j < n and src[j] != "'":
                j += 2 if src[j] == "\\" else 1
            j += 1
            toks.append(Token("chr", src[i:j], i, j))
            i = j
            continue
        m = _ID.match(src, i)
        if m:
            toks.append(Token("id", m.group(0), i, m.end()))
            i = m.end()
            continue
        m = _NUM.match(src, i)
        if m:
            toks.append(Token("num", m.group(0), i, m.end()))
            i = m.end()
            continue
        m = _PUNCT.match(src, i)
        toks.append(Token("punct", m.group(0), i, m.end()))
        i = m.end()
    return toks


# Calls that only wrap a literal into a QString: the literal belongs to the call around them.
WRAPPERS = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "QStringView", "QString", "tr",
            "QT_TR_NOOP", "QObject::tr", "QString::fromUtf8", "QString::fromLatin1", "QLatin1Char",
            "QByteArrayLiteral", "QByteArray", "u8"}


class Literal:
    """One string literal of the source (adjacent pieces joined) and where it stands."""

    def __init__(self, first, last, text, tokens):
        self.first = first  # index of the first token: the wrapper's name when wrapped
        self.last = last  # index of the last token: the wrapper's ")" when wrapped
        self.text = text
        self.tokens = tokens
        self.wrapper = None
        self.call = None  # the innermost named call holding it ("setText", "Icons::icon", …)
        self.call_index = None  # index of that call's name token
        self.arg_index = None
        self.statement_head = None

    @property
    def start(self):
        return self.tokens[self.first].start

    @property
    def end(self):
        return self.tokens[self.last].end


def qualified_name_before(tokens, k):
    """The name ending at token k (with its A::B qualifiers), and the index of its first token."""
    if k < 0 or tokens[k].kind != "id":
        return None, k
    j = k
    while j >= 2 and tokens[j - 1].text == "::" and tokens[j - 2].kind == "id":
        j -= 2
    # template arguments: findChild<QLabel*>( …
    return "".join(t.text for t in tokens[j:k + 1]), j


def name_of_paren(tokens, p):
    """The called name of the "(" at p, or None for a grouping paren. Skips template arguments."""
    k = p - 1
    if k >= 0 and tokens[k].text == ">":
        depth = 0
        while k >= 0:
            t = tokens[k].text
            if t == ">":
                depth += 1
            elif t == ">>":
                depth += 2
            elif t == "<":
                depth -= 1
                if depth == 0:
                    break
            elif t in (";", "{", "}"):
                return None, p
            k -= 1
        k -= 1
    name, j = qualified_name_before(tokens, k)
    if name in ("if", "while", "for", "switch", "return", "sizeof", "catch", "co_return", "co_await", "decltype"):
        return None, p
    return name, j


def find_literals(tokens):
    """Every string literal (adjacent pieces joined), with its wrapper, call and argument index."""
    literals = []
    stack = []  # open brackets: [index, name, name_index, arg_index]
    i = 0
    statement_start = 0
    while i < len(tokens):
        t = tokens[i]
        if t.kind == "str":
            j = i
            text = t.value
            while j + 1 < len(tokens) and tokens[j + 1].kind == "str":
                j += 1
                text += tokens[j].value
            lit = Literal(i, j, text, tokens)
            # wrapped: NAME ( "…" )
            if stack and stack[-1][0] == i - 1 and stack[-1][1] in WRAPPERS and j + 1 < len(tokens) \
                    and tokens[j + 1].text == ")":
                lit.wrapper = stack[-1][1]
                lit.first = stack[-1][2]
                lit.last = j + 1
                outer = stack[-2] if len(stack) > 1 else None
            else:
                outer = stack[-1] if stack else None
            # the innermost named call, skipping grouping parens and braces
            depth = len(stack) - (1 if lit.wrapper else 0)
            arg_index = None
            for entry in reversed(stack[:depth]):
                if arg_index is None:
                    arg_index = entry[3]
                if entry[1] is not None and entry[1] not in WRAPPERS and tokens[entry[0]].text == "(":
                    lit.call = entry[1]
                    lit.call_index = entry[2]
                    lit.arg_index = entry[3] if entry is outer else arg_index
                    break
                if tokens[entry[0]].text == "{" and entry[1] is None:
                    break
            head = tokens[statement_start]
            lit.statement_head = head.text
            literals.append(lit)
            i = j + 1
            continue
        if t.text in ("(", "[", "{"):
            name, name_index = name_of_paren(tokens, i) if t.text == "(" else (None, i)
            if t.text == "{":
                statement_start = i + 1
            stack.append([i, name, name_index, 0])
        elif t.text in (")", "]", "}"):
            if stack:
                stack.pop()
            if t.text == "}":
                statement_start = i + 1
        elif t.text == "," and stack:
            stack[-1][3] += 1
        elif t.text == ";":
            statement_start = i + 1
        i += 1
    return literals


# ---------------------------------------------------------------------------------------------
# Telling words from names.

# Calls whose literal arguments are names, keys, patterns or developer messages, never texts.
NOT_TEXT_CALLS = {
    "setObjectName", "objectName", "findChild", "findChildren", "setProperty",     "icon", "Icons::icon", "iconPixmap", "fromTheme", "QIcon", "QIcon::fromTheme", "QPixmap", "QImage",
    "QFile", "QDir", "QFileInfo", "QUrl", "QUrl::fromLocalFile", "QUrlQuery", "addQueryItem", "QFont",
    "setFamily", "setFamilies", "setStyle", "QStyleFactory::create", "setStyleSheet", "QRegularExpression",
    "QRegExp", "Q_LOGGING_CATEGORY", "QLoggingCategory", "qEnvironmentVariable", "qEnvironmentVariableIsSet",
    "qgetenv", "qputenv", "value", "setValue", "contains", "remove", "startsWith", "endsWith", "indexOf",
    "lastIndexOf", "compare", "split", "replace", "QKeySequence", "setShortcut", "invokeMethod",
    "QMetaObject::invokeMethod", "connect", "SIGNAL", "SLOT", "setDisplayFormat", "toString", "fromString",
    "QDate::fromString", "QDateTime::fromString", "QTime::fromString", "log", "qDebug", "qWarning", "qInfo",
    "qCritical", "qFatal", "qCDebug", "qCWarning", "qCInfo", "qCritical", "Q_ASSERT_X", "Q_ASSERT", "logic_error",
    "runtime_error", "invalid_argument", "out_of_range", "std::logic_error", "std::runtime_error",
    "std::invalid_argument", "std::out_of_range", "setData", "setMimeData", "hasFormat", "QTimeZone", "QLocale",
    "setDefaultSuffix", "setNameFilter", "setNameFilters", "QProcess", "start", "QDBusMessage",
    "QDBusMessage::createMethodCall", "QDBusInterface", "setRawHeader", "setHeader", "rawHeader", "QNetworkRequest",
    "prepare", "bindValue", "addBindValue", "QCommandLineOption", "setApplicationName",
    "setOrganizationName", "setDesktopFileName", "QSettings", "toObject", "QJsonValue",
    "isValid", "accessibleRole", "setFormat", "mid", "matches", "globalMatch",
    "staticMetaObject", "metaObject", "inherits", "qobject_cast", "QVariant", "QVariant::fromValue", "setTextFormat",
    "scheme", "setScheme", "setHost", "setPath", "QHostAddress", "QStandardPaths::locate", "QJsonObject",
    "colorRole", "QColor", "QColor::fromString", "setNamedColor", "fromRgb", "setFontFamily", "addApplicationFont",
    "QFontDatabase::addApplicationFont", "QFontDatabase::families", "familyName", "pixmap", "svg", "QSvgRenderer",
    "loadFromData", "QImageReader", "QImageWriter", "setFileName", "setSuffix", "completeSuffix",
    "toLower", "toUpper", "chop", "endsWithI", "testAttribute", "filePath", "absoluteFilePath",
    "mkpath", "exists", "QTemporaryFile", "QTemporaryDir", "QSaveFile", "setKey", "readEntry", "writeEntry",
    "QStringList", "QCryptographicHash", "setMarker", "role", "styleRole", "setRole", "registerType",
}

# Arguments that only name a step for the crash log or the debug output: the user reads the
# message beside them, never them ("Task <what>" in the log, the sentence in a snack bar).
LOG_CONTEXT_ARGS = {
    "tryTaskWrite": {0}, "tryTaskWriteInBackground": {0}, "reportTaskWriteFailure": {0},
    "showLogSaveFailure": {2}, "showTagFailure": {1}, "writeTagChange": {3}, "StartupServices::call": {1},
}

# The UI kit's object-name arguments ("fieldName" + "Error"): names tests find a widget by.
NAME_ARGS = {"plainTextLabel": {4}, "SettingsRow": {4, 5}, "chipRow": {1}}

# Statements whose literals are developer messages.
LOG_HEADS = {"qDebug", "qWarning", "qInfo", "qCritical", "qFatal", "qCDebug", "qCWarning", "qCInfo", "qCCritical",
             "throw", "Q_ASSERT", "Q_ASSERT_X", "static_assert", "Q_UNREACHABLE", "Q_LOGGING_CATEGORY"}

_PLACEHOLDER = re.compile(r"%L?\d+|\{[A-Za-z_][A-Za-z0-9_]*\}|%[sdi]|&[a-z]+;|<[^<>]*>")
_URL = re.compile(r"^[a-z][a-z0-9+.-]*://|^mailto:|^www\.|^verdamira:")
_FILE = re.compile(r"^[\w\-./:~*]+\.(png|svg|jpg|jpeg|webp|json|csv|xlsx|xls|pdf|zip|db|sqlite|txt|html|ics|qml|ttf|"
                   r"otf|ini|log|md|xml|gpx|kml|geojson|desktop|gz|tar|so|dll|exe|wav|ogg|ico|traineddata)$", re.I)
_SQL = re.compile(r"^\s*(SELECT|INSERT|UPDATE|DELETE|CREATE|PRAGMA|WITH|ALTER|DROP|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|"
                  r"RELEASE|REPLACE|VACUUM|ATTACH|DETACH|ANALYZE|EXPLAIN)\b|\b(FROM|WHERE|JOIN|ORDER BY|GROUP BY|"
                  r"VALUES|LIMIT|AND|IS NULL|NOT NULL|COALESCE|SET)\b")
# Date and time patterns of QDate/QLocale: "MMM d, yyyy", "h:mm AP", "yyyy-MM-dd": runs of one
# pattern letter each, apart ("Add" is a word, not "A" then "dd").
_DATE_PATTERN = re.compile(r"^[\s,.:/\-'’]*(?:(?:d{1,4}|M{1,4}|yyyy|yy|h{1,2}|H{1,2}|m{1,2}|s{1,2}|z{1,3}|AP|ap|A|a|t)"
                           r"(?:[\s,.:/\-’]+|$))+$")
_CSS = re.compile(r"\{[^{}]*:[^{}]*;?[^{}]*\}")
# A style sheet's value on its own: "1px solid %1", "2px dashed #ccc".
_CSS_VALUE = re.compile(r"^\d+(px|pt|em)\s+(solid|dashed|dotted|double)\b")
_PLAIN_WORD = re.compile(r"^[\"“‘'(\[¿¡]*[A-Za-z\u00C0-\u024F][A-Za-z\u00C0-\u024F'’@/\-]*[\"”’')\].,:;!?…]*$")
_TITLE_WORD = re.compile(r"^[\"“‘'(¿¡]*(?:[A-Z\u00C0-\u00DE][a-z\u00DF-\u00FF]+(?:['’\-][A-Za-z]+)*|OK)"
                         r"[\"”’').,:;!?…]*$|^[A-Za-z][A-Za-z]*(?:…|\.\.\.)$")
# A token of code rather than prose: identifiers with underscores, scopes, calls, operators.
_CODE_TOKEN = re.compile(r"_|::|->|\(\)|==|=>|\\|^\$|^[a-z]+[A-Z][a-z]+[A-Z]")
_NUMBER = re.compile(r"^[~≈<>±+\-–(]*\d[\d.,:/–\-]*[%)]*$")
# Unit symbols and abbreviations: with a number they are a measurement, not a sentence.
UNITS = {"kg", "g", "mg", "lb", "lbs", "oz", "ft", "in", "yd", "mi", "m", "cm", "mm", "km", "ha", "ac", "gal", "l",
         "ml", "h", "hr", "hrs", "min", "s", "sec", "d", "wk", "mo", "yr", "ppm", "ds/m", "ms", "°f", "°c", "f", "c",
         "mph", "kph", "km/h", "m/s", "pt", "qt", "cu", "sq", "x", "×", "px", "pct", "ec", "ph"}


def words_of(text):
    """The words left once placeholders, tags and entities are taken out."""
    return _PLACEHOLDER.sub(" ", text).split()


def reads_as_words(text):
    """True when the literal is a text for a person, by its form alone."""
    s = text.strip()
    if not s or not re.search(r"[A-Za-z\u00C0-\u024F\u0600-\u06FF]", s):
        return False  # format-only: separators, digits, placeholders
    if _URL.search(s) or _FILE.match(s) or (" " not in s and re.match(r"^[a-z][a-z0-9+.\-]*:", s)):
        return False
    if re.match(r"^(Noto|DejaVu|Material (Symbols|Icons)|Liberation|Amiri)\b", s):
        return False  # a font family
    if re.match(r"^[A-Z_]+( [A-Z_]+)*\b", s) and _SQL.search(s):
        return False
    if _DATE_PATTERN.match(s):
        return False
    if _CSS.search(s) or _CSS_VALUE.match(s):
        return False  # a style sheet
    if re.search(r"[A-Za-z_]\w*/[A-Za-z_]", s) and " " not in s:
        return False  # a path or a settings key
    words = words_of(s)
    lettered = [w for w in words if re.search(r"[A-Za-z\u00C0-\u024F]", w)]
    if not lettered:
        return False
    code = [w for w in lettered if _CODE_TOKEN.search(w)]
    if len(code) * 2 >= len(lettered):
        return False
    plain = [w for w in lettered if not _CODE_TOKEN.search(w) and _PLAIN_WORD.match(w)]
    # a unit beside a number is a measurement ("%1 kg", "%1 ft × %2 ft"), not a sentence
    unitless = [w for w in plain if w.strip("\"“‘'()[].,:;!?…”’").lower() not in UNITS]
    if len(plain) >= 2 and unitless:
        return True
    if len(unitless) == 1:
        if len(lettered) == 1 and _TITLE_WORD.match(lettered[0]):
            return True
        # "%1 targets", "1 inoculant", "+%1% applied": a counted or filled-in phrase
        has_value = _PLACEHOLDER.search(s) or any(_NUMBER.match(w) for w in words)
        # a word glued to its placeholder ("scale%1") is a name
        glued = any(unitless[0] in w and w != unitless[0] and re.search(r"%L?\d|\{", w) for w in s.split())
        return bool(has_value) and not glued
    return False


def is_user_text(lit):
    """True when the literal is a text a person reads: words, in no name, key or log position."""
    if lit.statement_head in LOG_HEADS:
        return False
    tokens = lit.tokens
    prev = tokens[lit.first - 1].text if lit.first > 0 else ""
    nxt = tokens[lit.last + 1].text if lit.last + 1 < len(tokens) else ""
    if prev in ("==", "!=") or nxt in ("==", "!="):
        return False  # compared: a key or a name
    if lit.wrapper in ("QByteArrayLiteral", "QByteArray", "QLatin1Char"):
        return False
    if lit.call in NOT_TEXT_CALLS or (lit.call and lit.call.split("::")[-1] in NOT_TEXT_CALLS):
        return False
    if lit.call in ("extern",) or prev == "extern":
        return False
    if lit.arg_index in LOG_CONTEXT_ARGS.get(lit.call, ()) or lit.arg_index in NAME_ARGS.get(lit.call, ()):
        return False
    return reads_as_words(lit.text)


# ---------------------------------------------------------------------------------------------


def source_files(paths):
    out = []
    for p in paths:
        if os.path.isfile(p):
            out.append(p)
            continue
        for root, dirs, files in os.walk(p):
            dirs.sort()
            for f in sorted(files):
                if f.endswith((".cpp", ".h")):
                    out.append(os.path.join(root, f))
    return sorted(out)


def area_of(path):
    parts = path.replace("\\", "/").split("/")
    if "features" in parts:
        i = parts.index("features")
        return parts[i + 1] if i + 1 < len(parts) - 1 else "features"
    if "shared" in parts:
        return "shared"
    return os.path.dirname(path)


def line_of(src, offset):
    return src.count("\n", 0, offset) + 1


def user_texts(path):
    with open(path, encoding="utf-8") as f:
        src = f.read()
    tokens = tokenize(src)
    return src, [lit for lit in find_literals(tokens) if is_user_text(lit)]


EXCEPTIONS = "scripts/l10n-scan-exceptions.txt"
_MARKUP = re.compile(r"<[^<>]*>|&[a-z]+;|&#[0-9]+;|%L?[0-9]+")


def read_exceptions(path=EXCEPTIONS):
    """The set-aside texts: {(file, text)}, from "<file>: <text>" lines ("#" lines are comments)."""
    out = set()
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            file, sep, text = line.partition(": ")
            if not sep:
                sys.exit("%s: not \"<file>: <text>\": %s" % (path, line))
            out.add((file, text.strip()))
    return out


def exception_of(path, text, exceptions):
    """The entry that sets the text aside: the text as it reads, or without its markup."""
    for candidate in (text.strip(), _MARKUP.sub("", text).strip()):
        if (path, candidate) in exceptions:
            return (path, candidate)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("paths", nargs="*", help="files or folders (default: app/features app/shared)")
    ap.add_argument("--files", action="store_true", help="one line per file under each area")
    ap.add_argument("--list", action="store_true", help="every text with its line")
    ap.add_argument("--set-aside", action="store_true", help="every text set aside as not words")
    ap.add_argument("--check", action="store_true",
                    help="list what is left and fail when any text is left or an exception is stale")
    args = ap.parse_args()
    if args.check:
        args.list = True
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    paths = args.paths or list(ROOTS)
    exceptions = read_exceptions()
    used = set()
    set_aside = 0
    per_area = {}
    per_file = {}
    for path in source_files(paths):
        src, found = user_texts(path)
        texts = []
        for lit in found:
            entry = exception_of(path, lit.text, exceptions)
            if entry is None:
                texts.append(lit)
                continue
            used.add(entry)
            set_aside += 1
            if args.set_aside:
                print("%s:%d: %s" % (path, line_of(src, lit.start), lit.text.replace("\n", "\\n")))
        if args.set_aside:
            continue
        if not texts:
            continue
        per_file[path] = len(texts)
        per_area[area_of(path)] = per_area.get(area_of(path), 0) + len(texts)
        if args.list:
            for lit in texts:
                print("%s:%d: %s%s" % (path, line_of(src, lit.start), (lit.call + ": ") if lit.call else "",
                                       repr(lit.text)[1:-1] if False else lit.text.replace("\n", "\\n")))
    # An entry for a file scanned that matches nothing there any more.
    scanned = set(source_files(paths))
    stale = [(file, text) for file, text in sorted(exceptions - used) if file in scanned]
    for file, text in stale:
        print("%s: no longer matches anything in %s: %s" % (EXCEPTIONS, file, text), file=sys.stderr)
    if args.set_aside:
        print("Set aside: %d" % set_aside)
        return
    if args.list:
        print("Set aside as not words (%s): %d" % (EXCEPTIONS, set_aside))
        print("Total: %d" % sum(per_file.values()))
        if args.check and (per_file or stale):
            sys.exit(1)
        return
    for area, n in sorted(per_area.items(), key=lambda kv: (-kv[1], kv[0])):
        print("%-12s %5d" % (area, n))
        if args.files:
            for path, m in sorted(per_file.items(), key=lambda kv: (-kv[1], kv[0])):
                if area_of(path) == area:
                    print("    %5d  %s" % (m, path))
    print("%-12s %5d  (%s)" % ("Set aside", set_aside, EXCEPTIONS))
    print("%-12s %5d  (%d files)" % ("Total", sum(per_file.values()), len(per_file)))


if __name__ == "__main__":
    main()
