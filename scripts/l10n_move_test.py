#!/usr/bin/env python3
"""The codemod's own cases, on a small checkout it lays out in a temporary folder:
python3 scripts/l10n_move_test.py (CTest runs it where python3 is installed)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

SCREEN = r'''#include "features/plants/demo_screen.h"

#include "shared/buttons.h"

namespace vd {

namespace {
const QString kTitle = QStringLiteral("Read once at start");
} // namespace

void DemoScreen::build() {
    m_title->setText(QStringLiteral("No plots yet"));
    m_back->setText(QStringLiteral("Back"));
    m_info->setText(QStringLiteral("Delete %1?").arg(m_plot->name));
    m_sum->setText(QStringLiteral("%1 across all rows").arg(m_split.sum()));
    m_joined->setText(QStringLiteral("Set row for ") + question.title + u'.');
    m_rate->setText(QStringLiteral("%1 ft wide").arg(width, 0, 'f', 1));
    m_choice->setText(open ? QStringLiteral("Fewer") : QStringLiteral("More"));
    m_local->setText(QStringLiteral("%L1 plants").arg(n));
    m_cond->setText(QStringLiteral("Sampled: ") + (known ? date : QStringLiteral("not yet")));
    connect(m_button, &QPushButton::clicked, this, [this] { m_title->setText(QStringLiteral("Saved")); });
    auto later = [](QPointer<DemoScreen> self) -> QCoro::Task<> {
        self->m_title->setText(QStringLiteral("Resetting"));
        co_return;
    };
}

} // namespace vd
'''

TABLE_EN = {"@@locale": "en", "plantsBack": "Back"}


class CodemodTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.root, "app/features/plants"))
        os.makedirs(os.path.join(self.root, "app/l10n/plants"))
        shutil.copytree(HERE, os.path.join(self.root, "scripts"),
                        ignore=shutil.ignore_patterns("__pycache__", "*.txt"))
        with open(os.path.join(self.root, "app/features/plants/demo_screen.cpp"), "w") as f:
            f.write(SCREEN)
        for lang in ("ar", "en", "es", "fr"):
            table = dict(TABLE_EN, **{"@@locale": lang})
            with open(os.path.join(self.root, "app/l10n/plants/app_%s.json" % lang), "w") as f:
                json.dump(table, f, ensure_ascii=False, indent=2)
        self.out = subprocess.run(
            [sys.executable, os.path.join(self.root, "scripts/l10n_move.py"), "app/features/plants/demo_screen.cpp",
             "plants", "--root", self.root, "--no-format"], capture_output=True, text=True, check=True).stdout
        with open(os.path.join(self.root, "app/features/plants/demo_screen.cpp")) as f:
            self.code = f.read()
        self.tables = {}
        for lang in ("ar", "en", "es", "fr"):
            with open(os.path.join(self.root, "app/l10n/plants/app_%s.json" % lang)) as f:
                self.tables[lang] = json.load(f)

    def tearDown(self):
        shutil.rmtree(self.root)

    def key_of(self, text):
        keys = [k for k, v in self.tables["en"].items() if v == text and not k.startswith("@")]
        self.assertEqual(len(keys), 1, "%r: %s" % (text, keys))
        return keys[0]

    def test_texts_become_messages_in_all_four_tables_with_english_text(self):
        for text in ("No plots yet", "Delete {name}?", "Set row for {title}.", "Fewer", "More"):
            key = self.key_of(text)
            self.assertTrue(key.startswith("plants"), key)
            for lang in ("ar", "es", "fr"):
                self.assertEqual(self.tables[lang][key], text, lang)
        self.assertEqual(self.tables["en"]["@" + self.key_of("Delete {name}?")],
                         {"placeholders": {"name": {"type": "String"}}})

    def test_calls_read_the_catalogue_with_their_values(self):
        self.assertIn("const auto& t = AppLocalizations::ofOrTemplate();", self.code)
        self.assertIn('#include "l10n/app_localizations.h"', self.code)
        self.assertIn("m_info->setText(t.%s(m_plot->name))" % self.key_of("Delete {name}?"), self.code)
        self.assertIn("m_joined->setText(t.%s(question.title))" % self.key_of("Set row for {title}."), self.code)
        self.assertIn("t.%s(QString::number(width, 'f', 1))" % self.key_of("{width} ft wide"), self.code)
        self.assertIn("open ? t.%s() : t.%s()" % (self.key_of("Fewer"), self.key_of("More")), self.code)

    def test_an_existing_message_of_the_area_is_reused(self):
        self.assertIn("m_back->setText(t.plantsBack())", self.code)
        self.assertIn("plantsBack (reused)", self.out)

    def test_a_value_of_unknown_type_is_checked_by_the_build(self):
        self.assertIn("CHECK {sum}", self.out)
        self.assertEqual(self.tables["en"]["@" + self.key_of("{sum} across all rows")]["placeholders"]["sum"],
                         {"type": "String"})

    def test_what_cannot_move_safely_stays_and_is_listed(self):
        for text, why in (("%L1 plants", "locale-formatted"), ("Sampled: ", "condition")):
            self.assertIn('QStringLiteral("%s")' % text, self.code)
            self.assertTrue(any("LEFT" in line and why in line and text in line for line in self.out.splitlines()),
                            self.out)
        # read once, at start: not a widget's text, so not the rule's, and left alone
        self.assertIn('QStringLiteral("Read once at start")', self.code)

    def test_a_lambda_reads_the_catalogue_when_it_runs(self):
        self.assertIn("m_title->setText(AppLocalizations::ofOrTemplate().%s())" % self.key_of("Saved"), self.code)
        self.assertIn("self->m_title->setText(AppLocalizations::ofOrTemplate().%s())" % self.key_of("Resetting"),
                      self.code)


if __name__ == "__main__":
    unittest.main()
