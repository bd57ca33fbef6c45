#!/usr/bin/env python3
"""Moves the texts a screen hands to its widgets into its area's message tables.

For one screen file and one area (a folder of app/l10n), it takes the texts the layer check's text
rule finds (perl scripts/text-literals.pl --list FILE), proposes for each a message key (the area's
prefix, then the text's first words in camelCase), adds the message to the area's four tables
(app/l10n/<area>/app_{ar,en,es,fr}.json, the English text in all four; a message of the area with
the same English text and placeholders is reused), and rewrites the call to read the message:

    setText(QStringLiteral("No plots yet"))              ->  setText(t.plantsNoPlotsYet())
    QStringLiteral("Delete %1?").arg(m_plot->name)       ->  t.plantsDeleteName(m_plot->name)
    QStringLiteral("Delete ") + name + QStringLiteral("?") ->  t.plantsDeleteName(name)
    QStringLiteral("%1 ft").arg(w, 0, 'f', 1)            ->  t.plantsFt(QString::number(w, 'f', 1))

A ".arg(…)" chain and a "+" join become the message's placeholders ("{name}"), each filled with
the expression it held, as a text ("String"), or a whole number ("int") when the expression is a
size or count. The catalogue is the function's `t` where one is declared
(`const auto& t = AppLocalizations::ofOrTemplate();`), else the file's own catalogue helper
(`const AppLocalizations& xTexts()`), else AppLocalizations::ofOrTemplate(). What it cannot convert
safely it leaves as it is and lists for hand work, with the reason: texts in static or
namespace-scope initialisers (read once, they would keep the first language), "%L1" and other
formatted arguments, braces in the text, joins inside a condition, and so on. Counted texts
("%1 days") keep their exact English: turning them into plural messages is hand work, listed.

  python3 scripts/l10n_move.py FILE AREA [--prefix P] [--dry-run] [--all] [--root DIR]

--all also moves the other texts the scan (scripts/l10n_scan.py) finds in the file where they
are QStringLiteral expressions (label tables, returned texts). --root names another checkout
(a copy to try it on); the tables and the file are read and written under it.
After a run: build (the generator makes the accessors), run the area's tests and the language
test, then `bash scripts/check-layers.sh --write-baseline`.
"""

import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import l10n_scan as scan  # noqa: E402

LANGUAGES = ("ar", "en", "es", "fr")
OPEN = {"(": ")", "[": "]", "{": "}"}
# Words left out of a key: they make it long and say little.
KEY_STOP_WORDS = {"a", "an", "the", "of", "to", "and", "or", "for", "in", "on", "is", "are", "it", "this",
                  "that", "your", "you", "be", "with", "at", "by", "as", "its"}
# Calls whose result is a whole number: their placeholder is an "int".
INT_CALLS = {"size", "count", "length"}
# Names that say nothing of the value: the placeholder takes the name before them.
PLAIN_CALLS = {"toString", "number", "trimmed", "toUpper", "toLower", "value", "get", "data", "constData",
               "text", "arg", "name_or", "value_or", "toStdString", "fromStdString", "c_str", "toInt"}


def bracket_pairs(tokens):
    """Index of the matching bracket of each bracket token."""
    pairs = {}
    stack = []
    for i, t in enumerate(tokens):
        if t.kind != "punct":
            continue
        if t.text in OPEN:
            stack.append(i)
        elif t.text in (")", "]", "}") and stack:
            j = stack.pop()
            pairs[i] = j
            pairs[j] = i
    return pairs


class Source:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            self.text = f.read()
        self.tokens = scan.tokenize(self.text)
        self.pairs = bracket_pairs(self.tokens)
        self.literals = scan.find_literals(self.tokens)
        self._scopes()

    def line(self, index):
        return self.text.count("\n", 0, self.tokens[index].start) + 1

    def _scopes(self):
        """Each "{": a namespace, a class, a lambda's or a function's body, a block or an initialiser."""
        self.brace_kind = {}
        toks = self.tokens
        for i, t in enumerate(toks):
            if t.text != "{" or t.kind != "punct":
                continue
            prev = toks[i - 1] if i > 0 else None
            # the statement's words before the brace
            k = i - 1
            while k >= 0 and toks[k].text not in (";", "{", "}") and not (toks[k].text == ")" and k == i - 1):
                k -= 1
            head = [x.text for x in toks[k + 1:i]]
            if "namespace" in head or head[:2] == ["extern", '"C"']:
                kind = "namespace"
            elif self._lambda_body(i):
                kind = "lambda"
            elif any(w in ("class", "struct", "union", "enum") for w in head) and "(" not in head and "=" not in head:
                kind = "class"
            elif prev is None or prev.text in (")", "const", "override", "noexcept", "final", "else", "do", "try",
                                               ";", "}") or (prev.text == ":" and head[:1] in (["case"], ["default"])):
                kind = "block"
            else:
                kind = "init"  # `= {`, `f({`, `QStringList{`, `T name{`
            self.brace_kind[i] = kind

    def _lambda_body(self, brace):
        """Whether the "{" opens a lambda's body: `[…] {`, `[…](…) {`, `[…](…) mutable -> T<U> {`."""
        toks = self.tokens
        k = brace - 1
        # back over a trailing return type and the specifiers
        while k >= 0 and (toks[k].kind == "id" or toks[k].text in ("::", "<", ">", ">>", ",", "*", "&", "->")):
            if toks[k].text in ("return", "else", "do", "try"):
                return False
            k -= 1
        if k < 0:
            return False
        if toks[k].text == "]":
            return True
        if toks[k].text == ")" and k in self.pairs:
            p = self.pairs[k]
            return p > 0 and toks[p - 1].text == "]"
        return False

    def enclosing_braces(self, index):
        """Open braces around the token, innermost last: [(brace index, kind)]."""
        out = []
        for i, kind in self.brace_kind.items():
            close = self.pairs.get(i)
            if i < index and close is not None and close > index:
                out.append((i, kind))
        out.sort()
        return out


def camel_words(text, limit=4):
    # a placeholder reads as its name: "Delete {name}?" -> DeleteName
    words = re.findall(r"[A-Za-z][A-Za-z']*", re.sub(r"\{([A-Za-z]\w*)\}", r" \1 ", text))
    words = [w.replace("'", "") for w in words]
    picked = [w for w in words if w.lower() not in KEY_STOP_WORDS][:limit] or words[:limit]
    return "".join(w[:1].upper() + w[1:].lower() for w in picked)


def placeholder_name(expr_tokens, taken):
    """A name for the placeholder an expression fills: its last meaningful name."""
    names = [t.text for t in expr_tokens if t.kind == "id" and t.text not in PLAIN_CALLS
             and t.text not in ("QString", "QStringLiteral", "static_cast", "int", "qsizetype", "std", "this",
                                "QLocale", "t", "m", "const", "auto")]
    name = names[-1] if names else "value"
    name = re.sub(r"^m_", "", name)
    name = re.sub(r"_([a-z])", lambda m: m.group(1).upper(), name)
    name = name[:1].lower() + name[1:]
    if not re.match(r"^[A-Za-z][A-Za-z0-9]*$", name):
        name = "value"
    base, n = name, 2
    while name in taken:
        name = "%s%d" % (base, n)
        n += 1
    taken.add(name)
    return name


def looks_like_text(expr_tokens):
    """Whether an .arg value is surely a text: a name of one, a text call or a QString built here."""
    texts = [t.text for t in expr_tokens]
    last = [t for t in texts if re.match(r"^[A-Za-z_]", t)]
    return bool(last) and (re.search(r"(name|title|label|text|reason|message|error|why|date|when|kind|unit|"
                                     r"place|word|phrase|description|summary|Text|Name|Title|Label)$", last[-1])
                           or texts[:3] == ["QString", "::", "number"] or last[-1] in ("toString", "describe"))


def placeholder_type(expr_tokens):
    texts = [t.text for t in expr_tokens]
    if len(texts) >= 3 and texts[-1] == ")" and texts[-2] == "(" and texts[-3] in INT_CALLS:
        return "int"
    if texts[:1] in (["static_cast"],) and "int" in texts[:4]:
        return "int"
    if len(texts) == 1 and expr_tokens[0].kind == "num" and re.match(r"^\d+$", texts[0]):
        return "int"
    return "String"


class Tables:
    """The four tables of one area, read and written in their own layout."""

    def __init__(self, root, area):
        self.folder = os.path.join(root, "app", "l10n", area)
        self.tables = {}
        for lang in LANGUAGES:
            path = os.path.join(self.folder, "app_%s.json" % lang)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    self.tables[lang] = json.load(f, object_pairs_hook=collections.OrderedDict)
            else:
                self.tables[lang] = collections.OrderedDict([("@@locale", lang)])
        # every key of every area: a new key must be new to the whole catalogue
        self.all_keys = set()
        for dirpath, _dirs, files in os.walk(os.path.join(root, "app", "l10n")):
            for f in files:
                if f.endswith(".json"):
                    with open(os.path.join(dirpath, f), encoding="utf-8") as fh:
                        self.all_keys.update(k for k in json.load(fh) if not k.startswith("@"))
        self.added = []

    def find(self, text, placeholders):
        en = self.tables["en"]
        for key, value in en.items():
            if key.startswith("@") or value != text:
                continue
            meta = en.get("@" + key, {}).get("placeholders", {})
            if [(n, meta[n].get("type", "String")) for n in meta] == placeholders:
                return key
        return None

    def add(self, key_hint, text, placeholders):
        """The key of a message with this English text and these [(name, type)]: reused or added."""
        found = self.find(text, placeholders)
        if found:
            return found, False
        key, n = key_hint, 2
        while key in self.all_keys:
            key = "%s%d" % (key_hint, n)
            n += 1
        self.all_keys.add(key)
        for lang in LANGUAGES:
            self.tables[lang][key] = text
        if placeholders:
            self.tables["en"]["@" + key] = collections.OrderedDict(
                [("placeholders", collections.OrderedDict((name, {"type": kind}) for name, kind in placeholders))])
        self.added.append(key)
        return key, True

    def write(self):
        os.makedirs(self.folder, exist_ok=True)
        for lang in LANGUAGES:
            with open(os.path.join(self.folder, "app_%s.json" % lang), "w", encoding="utf-8") as f:
                f.write(json.dumps(self.tables[lang], ensure_ascii=False, indent=2) + "\n")


class Mover:
    def __init__(self, src, tables, prefix):
        self.src = src
        self.tables = tables
        self.prefix = prefix
        self.edits = []  # (start, end, replacement)
        self.done = []  # (line, text, key)
        self.checks = []  # (line, placeholder, expression): a text by guess; a number fails to compile
        self.left = []  # (line, text, why)
        self.used = set()  # token indexes already rewritten
        self.catalogue_helper = self._catalogue_helper()
        self.needs_include = False
        self.declare_t = set()  # function bodies that get `const auto& t = …;`

    def _catalogue_helper(self):
        m = re.findall(r"^(?:static\s+)?const AppLocalizations&\s+([A-Za-z_]\w*)\(\)\s*\{", self.src.text, re.M)
        return m[0] if len(m) == 1 else None

    # ---- the catalogue a rewritten call reads
    def catalogue_at(self, index):
        toks = self.src.tokens
        scopes = self.src.enclosing_braces(index)
        # the innermost function body: the outermost block that is no namespace, class or initialiser
        body = None
        for brace, kind in scopes:
            if kind in ("block", "lambda"):
                body = brace
                break
        if body is not None:
            # `t` declared in this function, in a block still open here and not across a lambda
            for i in range(body, index):
                if toks[i].text == "t" and i >= 2 and toks[i + 1].text == "=" and toks[i - 1].text == "&" and \
                        any(toks[k].text == "AppLocalizations" or toks[k].text.endswith("Texts")
                            for k in range(i + 2, min(i + 6, len(toks)))):
                    decl_scopes = self.src.enclosing_braces(i)
                    inner = scopes[len(decl_scopes):]
                    if scopes[:len(decl_scopes)] == decl_scopes and all(k != "lambda" for _, k in inner):
                        return "t."
        if self.catalogue_helper:
            return self.catalogue_helper + "()."
        self.needs_include = True
        # a function body with no `t` of its own, the text not inside a lambda: declare one there
        if body is not None and dict(scopes)[body] == "block" and \
                all(kind != "lambda" for brace, kind in scopes if brace > body):
            close = self.src.pairs[body]
            if body in self.declare_t or not any(toks[i].kind == "id" and toks[i].text == "t"
                                                 for i in range(body + 1, close)):
                self.declare_t.add(body)
                return "t."
        return "AppLocalizations::ofOrTemplate()."

    # ---- reading an argument
    def argument_range(self, first, last):
        """The tokens of the call argument holding tokens first..last: [a, b]."""
        toks, pairs = self.src.tokens, self.src.pairs
        a = first
        while a - 1 >= 0:
            p = toks[a - 1]
            if p.kind == "punct" and p.text in (")", "]", "}") and (a - 1) in pairs:
                a = pairs[a - 1]
                continue
            if p.kind == "punct" and p.text in ("(", "[", "{", ",", ";", "=", "return") or p.text == "return":
                break
            a -= 1
        b = last
        while b + 1 < len(toks):
            p = toks[b + 1]
            if p.kind == "punct" and p.text in ("(", "[", "{") and (b + 1) in pairs:
                b = pairs[b + 1]
                continue
            if p.kind == "punct" and p.text in (")", "]", "}", ",", ";"):
                break
            b += 1
        return a, b

    def split_top(self, a, b, sep):
        """Token ranges of [a, b] split at `sep` outside brackets."""
        toks, pairs = self.src.tokens, self.src.pairs
        parts, start, i = [], a, a
        while i <= b:
            t = toks[i]
            if t.kind == "punct" and t.text in OPEN and i in pairs:
                i = pairs[i] + 1
                continue
            if t.kind == "punct" and t.text == sep:
                parts.append((start, i - 1))
                start = i + 1
            i += 1
        parts.append((start, b))
        return parts

    def has_top(self, a, b, texts):
        toks, pairs = self.src.tokens, self.src.pairs
        i = a
        while i <= b:
            t = toks[i]
            if t.kind == "punct" and t.text in OPEN and i in pairs:
                i = pairs[i] + 1
                continue
            if t.kind == "punct" and t.text in texts:
                return True
            i += 1
        return False

    def in_constructor_init(self, index):
        """Whether the token stands in a constructor's initialiser list (`X::X(…) : Base(…) {`)."""
        toks, pairs = self.src.tokens, self.src.pairs
        i = index
        while i > 0:
            t = toks[i - 1]
            if t.kind == "punct" and t.text in (")", "]", "}") and (i - 1) in pairs:
                if t.text == "}":
                    return False
                i = pairs[i - 1]
                continue
            if t.text in (";", "{"):
                return False
            if t.text == ":" and i >= 2 and toks[i - 2].text in (")", "noexcept"):
                return True
            i -= 1
        return False

    def literal_at(self, index):
        for lit in self.src.literals:
            if lit.first <= index <= lit.last:
                return lit
        return None

    def code(self, a, b):
        return self.src.text[self.src.tokens[a].start:self.src.tokens[b].end]

    def arg_chain(self, lit):
        """The .arg(…) calls right after a literal: ([argument token ranges per call], last token)."""
        toks, pairs = self.src.tokens, self.src.pairs
        calls = []
        i = lit.last
        while i + 3 < len(toks) and toks[i + 1].text == "." and toks[i + 2].text == "arg" and toks[i + 3].text == "(":
            close = pairs.get(i + 3)
            if close is None:
                break
            calls.append(self.split_top(i + 4, close - 1, ","))
            i = close
        return calls, i

    # ---- one piece of text: a literal with its .arg chain
    def piece(self, lit, taken, placeholders, values):
        """The message text of a literal and its .arg chain; None with a reason when it cannot be."""
        text = lit.text
        if "{" in text or "}" in text:
            return None, "holds a brace, which the message syntax reads as a placeholder"
        if re.search(r"%L\d", text):
            return None, "a locale-formatted number (%L1): choose how the message shows it"
        calls, _end = self.arg_chain(lit)
        numbers = sorted(set(int(n) for n in re.findall(r"%(\d+)", text)))
        args = []
        for call in calls:
            if len(call) > 1:
                second = self.code(*call[1]) if call[1][0] <= call[1][1] else ""
                if re.match(r"^\d+$", second):
                    # arg(double, fieldWidth, format, precision): QString::number says the same
                    if len(call) == 4 and second == "0" and re.match(r"^'[fgeEG]'$", self.code(*call[2])):
                        args.append(("QString::number(%s, %s, %s)" % (self.code(*call[0]), self.code(*call[2]),
                                                                       self.code(*call[3])),
                                     self.src.tokens[call[0][0]:call[0][1] + 1], "String"))
                        continue
                    return None, "a formatted .arg (field width, base or fill): choose how the message shows it"
            for a, b in call:
                expr = self.src.tokens[a:b + 1]
                args.append((self.code(a, b), expr, placeholder_type(expr)))
        if len(args) != len(numbers):
            return None, "its %%n markers (%s) and its .arg values (%d) do not pair up" % (
                ", ".join("%%%d" % n for n in numbers) or "none", len(args))
        for n, (code, expr, kind) in zip(numbers, args):
            name = placeholder_name(expr, taken)
            if kind == "String" and not looks_like_text(expr):
                self.checks.append((self.src.line(lit.first), name, code))
            text = text.replace("%%%d" % n, "{%s}" % name)
            placeholders.append((name, kind))
            values.append(code)
        if re.search(r"%\d", text):
            return None, "a %n marker is left without its value"
        return text, None

    def convert(self, lit, why_not_static=True):
        """Rewrites the text argument holding `lit`; returns the reason when it cannot."""
        toks = self.src.tokens
        if lit.first in self.used:
            return None
        scopes = self.src.enclosing_braces(lit.first)
        if not any(kind in ("block", "lambda") for _, kind in scopes) and not self.in_constructor_init(lit.first):
            return "read at namespace or class scope, once: it would keep the first language"
        # a static local is read once too
        k = lit.first
        while k > 0 and toks[k - 1].text not in (";", "{", "}"):
            k -= 1
        if toks[k].text == "static" or (k + 1 < len(toks) and toks[k + 1].text == "static"):
            return "a static initialiser, read once: it would keep the first language"
        a, b = self.argument_range(lit.first, lit.last)
        pieces = self.split_top(a, b, "+")
        if len(pieces) > 1 and (self.has_top(a, b, ("?", ":", "&&", "||", "<<", "==", "!=")) or
                                any(self.has_top(pa, pb, ("?",)) for pa, pb in pieces)):
            return "joined inside a condition: write one message per case by hand"
        taken, placeholders, values, message = set(), [], [], ""
        if len(pieces) == 1:
            _calls, end = self.arg_chain(lit)
            text, why = self.piece(lit, taken, placeholders, values)
            if why:
                return why
            start, stop = lit.first, end
            message = text
        else:
            for pa, pb in pieces:
                inner = self.literal_at(pa)
                if inner and inner.first == pa:
                    _calls, end = self.arg_chain(inner)
                    if end == pb:
                        text, why = self.piece(inner, taken, placeholders, values)
                        if why:
                            return why
                        message += text
                        continue
                if pa == pb and toks[pa].kind == "chr":
                    # a character joined on ('.', u'?'): part of the text
                    body = re.sub(r"^(u8|u|U|L)?'|'$", "", toks[pa].text)
                    char = scan.decode_literal(body)
                    if char in "{}":
                        return "joins a brace, which the message syntax reads as a placeholder"
                    message += char
                    continue
                expr = toks[pa:pb + 1]
                if any(x.kind == "str" and scan.reads_as_words(x.value) for x in expr):
                    return "joined with a text inside a condition or call: write one message per case by hand"
                name = placeholder_name(expr, taken)
                message += "{%s}" % name
                placeholders.append((name, "String"))
                values.append(self.code(pa, pb))
            start, stop = a, b
        if not re.search(r"[A-Za-z]", re.sub(r"\{[^{}]*\}", "", message)):
            return "no words of its own once its values are taken out"
        hint = self.prefix + (camel_words(message) or "Text")
        key, new = self.tables.add(hint, message, placeholders)
        call = "%s%s(%s)" % (self.catalogue_at(lit.first), key, ", ".join(values))
        self.edits.append((toks[start].start, toks[stop].end, call))
        self.used.update(range(start, stop + 1))
        self.done.append((self.src.line(lit.first), message, key if new else key + " (reused)"))
        return None

    def apply(self):
        text = self.src.text
        edits = list(self.edits)
        for body in self.declare_t:
            at = self.src.tokens[body].end
            edits.append((at, at, "\n    const auto& t = AppLocalizations::ofOrTemplate();"))
        for start, end, replacement in sorted(edits, reverse=True):
            text = text[:start] + replacement + text[end:]
        if self.needs_include and '#include "l10n/app_localizations.h"' not in text:
            m = re.search(r'^#include "[^"]+"\n', text, re.M)
            at = m.end() if m else 0
            # after the file's own header, with the other app headers
            text = text[:at] + '#include "l10n/app_localizations.h"\n' + text[at:]
        return text


def rule_texts(root, path):
    """The layer check's texts of the file: [(line, text)]."""
    out = subprocess.run(["perl", os.path.join(root, "scripts", "text-literals.pl"), "--list", path],
                         cwd=root, capture_output=True, text=True, check=True).stdout
    found = []
    for row in out.splitlines():
        m = re.match(r"^(.*?):(\d+): ([^:]+): (.*)$", row)
        if m:
            found.append((int(m.group(2)), m.group(4).replace("\\n", "\n")))
    return found


def default_prefix(tables, area):
    counts = collections.Counter(re.match(r"[a-z]+", k).group(0)
                                 for k in tables.tables["en"] if not k.startswith("@") and re.match(r"[a-z]", k))
    if counts:
        return counts.most_common(1)[0][0]
    parts = area.split("_")
    return parts[0] + "".join(p.title() for p in parts[1:])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("file", help="the screen file, e.g. app/features/plants/plots_view.cpp")
    ap.add_argument("area", help="the tables' folder under app/l10n, e.g. plants")
    ap.add_argument("--prefix", help="the keys' prefix (default: the area's most used one)")
    ap.add_argument("--dry-run", action="store_true", help="print what it would do, write nothing")
    ap.add_argument("--all", action="store_true", help="also the scan's other QStringLiteral texts")
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                    help="the checkout to work in (default: this one)")
    ap.add_argument("--no-format", action="store_true", help="leave the file unformatted")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    rel = os.path.relpath(os.path.abspath(args.file), root) if os.path.isabs(args.file) else args.file
    path = os.path.join(root, rel)

    src = Source(path)
    tables = Tables(root, args.area)
    mover = Mover(src, tables, args.prefix or default_prefix(tables, args.area))

    wanted = rule_texts(root, rel)
    refused = set()  # literals already listed for hand work
    for line, text in wanted:
        lit = next((lit for lit in src.literals if lit.text == text and lit.first not in mover.used and
                    (src.line(lit.first) == line or any(src.line(i) == line for i in range(lit.first, lit.last + 1)))),
                   None)
        if lit is None:
            on_line = [x for x in src.literals if x.text == text and
                       any(src.line(i) == line for i in range(x.first, x.last + 1))]
            if not (on_line and all(x.first in mover.used for x in on_line)):  # else: part of a join done
                mover.left.append((line, text, "not found by the codemod's reader"))
            continue
        why = mover.convert(lit)
        if why:
            mover.left.append((line, text, why))
            refused.add(lit.first)
    if args.all:
        for lit in src.literals:
            if lit.first in mover.used or lit.first in refused or lit.wrapper != "QStringLiteral" or \
                    not scan.is_user_text(lit):
                continue
            why = mover.convert(lit)
            if why:
                mover.left.append((src.line(lit.first), lit.text, why))

    counted = [(line, text) for line, text, _key in mover.done if re.search(r"\{[^{}]+\}", text)
               and re.search(r"\{[^{}]+\}\s+[a-z]+s\b", text)]
    for line, text, key in mover.done:
        print("%s:%d: %s  <-  %s" % (rel, line, key, text.replace("\n", "\\n")))
    for line, text, why in sorted(mover.left):
        print("%s:%d: LEFT (%s): %s" % (rel, line, why, text.replace("\n", "\\n")))
    for line, name, code in mover.checks:
        print("%s:%d: CHECK {%s} is a text (\"String\") filled with %s: if that is a number, the build says so; "
              "make it \"int\" in app_en.json (a whole number) or pass QString::number(…)" % (rel, line, name, code))
    for line, text in counted:
        print("%s:%d: NOTE a counted text: a plural message may suit it by hand: %s" % (rel, line, text))
    print("Converted %d text(s), %d new message(s) in app/l10n/%s; %d left for hand work." % (
        len(mover.done), len(tables.added), args.area, len(mover.left)))
    if args.dry_run:
        return
    if mover.done:
        with open(path, "w", encoding="utf-8") as f:
            f.write(mover.apply())
        tables.write()
        tool = shutil.which("clang-format-14") or shutil.which("clang-format")
        if tool and not args.no_format:
            subprocess.run([tool, "-i", path], cwd=root, check=False)


if __name__ == "__main__":
    main()
