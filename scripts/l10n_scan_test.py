#!/usr/bin/env python3
"""The scan's own cases (scripts/l10n_scan.py), on a small checkout it lays out in a temporary
folder: python3 scripts/l10n_scan_test.py (CTest runs it where python3 is installed)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import l10n_scan as scan  # noqa: E402


def texts_of(code):
    return [lit.text for lit in scan.find_literals(scan.tokenize(code)) if scan.is_user_text(lit)]


class ScanRulesTest(unittest.TestCase):
    def test_a_label_is_a_text_but_its_object_name_suffix_is_not(self):
        code = '''void f() {
            auto* l = plainTextLabel(QStringLiteral("Try again"), TypeRole::bodySmall, {}, parent,
                                     name + QStringLiteral("Error"));
            auto* r = new SettingsRow(title, subtitle, Trailing::none, this, objectName + QStringLiteral("Header"));
        }'''
        self.assertEqual(texts_of(code), ["Try again"])

    def test_a_step_named_for_the_crash_log_is_not_a_text_but_the_sentence_is(self):
        code = '''void f() {
            tryTaskWriteInBackground(QStringLiteral("done from a notification"), write,
                                     [](const QString& r) { return QStringLiteral("Could not finish: %1").arg(r); });
            writeTagChange(this, m_error, write, "The plot tags were not saved", &AppLocalizations::soilTagsNotSaved);
            StartupServices::call(slot, "Pending notifications");
        }'''
        self.assertEqual(texts_of(code), ["Could not finish: %1"])

    def test_a_style_value_is_not_a_text(self):
        self.assertEqual(texts_of('QString f() { return QStringLiteral("1px solid %1").arg(c); }'), [])
        self.assertEqual(texts_of('QString f() { return QStringLiteral("1 solid plant"); }'), ["1 solid plant"])


SCREEN = '''void f() {
    setWindowTitle(QStringLiteral("Verdamira"));
    m_credit->setText(QStringLiteral("<b>Imagery</b> © Esri"));
    m_title->setText(QStringLiteral("No plots yet"));
}
'''


class ScanExceptionsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.root, "app/features/demo"))
        os.makedirs(os.path.join(self.root, "app/shared"))
        shutil.copytree(HERE, os.path.join(self.root, "scripts"),
                        ignore=shutil.ignore_patterns("__pycache__", "*.txt"))
        with open(os.path.join(self.root, "app/features/demo/demo_screen.cpp"), "w") as f:
            f.write(SCREEN)

    def tearDown(self):
        shutil.rmtree(self.root)

    def scan(self, exceptions, *args):
        with open(os.path.join(self.root, "scripts/l10n-scan-exceptions.txt"), "w") as f:
            f.write("# why\n" + exceptions)
        return subprocess.run([sys.executable, os.path.join(self.root, "scripts/l10n_scan.py"), *args],
                              capture_output=True, text=True)

    def test_listed_names_are_set_aside_and_counted_and_words_are_left(self):
        done = self.scan("app/features/demo/demo_screen.cpp: Verdamira\n"
                         "app/features/demo/demo_screen.cpp: Imagery © Esri\n", "--check")
        self.assertEqual(done.returncode, 1)
        self.assertIn("demo_screen.cpp:4: setText: No plots yet", done.stdout)
        self.assertNotIn("Verdamira", done.stdout)
        self.assertIn("): 2\nTotal: 1\n", done.stdout)

    def test_an_entry_of_another_file_sets_nothing_aside(self):
        done = self.scan("app/features/other.cpp: Verdamira\n", "--list")
        self.assertIn("setWindowTitle: Verdamira", done.stdout)
        self.assertIn("): 0\nTotal: 3\n", done.stdout)

    def test_an_entry_that_matches_nothing_fails_the_check(self):
        done = self.scan("app/features/demo/demo_screen.cpp: Verdamira\n"
                         "app/features/demo/demo_screen.cpp: Imagery © Esri\n"
                         "app/features/demo/demo_screen.cpp: No plots yet\n"
                         "app/features/demo/demo_screen.cpp: Gone\n", "--check")
        self.assertEqual(done.returncode, 1)
        self.assertIn("no longer matches anything in app/features/demo/demo_screen.cpp: Gone", done.stderr)
        done = self.scan("app/features/demo/demo_screen.cpp: Verdamira\n"
                         "app/features/demo/demo_screen.cpp: Imagery © Esri\n"
                         "app/features/demo/demo_screen.cpp: No plots yet\n", "--check")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


if __name__ == "__main__":
    unittest.main()
