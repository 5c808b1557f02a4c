#!/usr/bin/env python3
"""The layer check on a two-folder fixture: a clean tree passes, a planted back-include fails
naming its file and line, and the allow-list holds known ones and must shrink."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'scripts', 'check_layers.py')
FIXTURE = os.path.join(HERE, 'layers_fixture')


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        shutil.copytree(FIXTURE, self.root, dirs_exist_ok=True)
        self.allow = os.path.join(self.root, 'allow.txt')

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)

    def run_check(self):
        r = subprocess.run([sys.executable, SCRIPT, '--root', self.root, '--allow', self.allow],
                           capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr

    def test_clean_tree_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_planted_faults_fail_naming_file_and_line(self):
        cases = [
            ('back-include', 'src/low/low.h', '#pragma once\n#include <vector>\n#include "high/high.h"\n',
             'src/low/low.h:3: #include high/high.h: low (rank 1) includes high (rank 2)'),
            ('relative back-include', 'src/low/extra.cpp', '#include "../high/high.h"\n',
             'src/low/extra.cpp:1: #include ../high/high.h: low (rank 1) includes high'),
            ('same rank', 'docs/architecture.md',
             '| rank | folders |\n|---|---|\n| 1 | `high`, `low` |\n',
             'src/high/high.h:2: #include low/low.h: high (rank 1) includes low (rank 1), '
             'a folder of the same rank'),
            ('backend outside its module', 'src/high/unpack.cpp', '\n#include <zip.h>\n',
             'src/high/unpack.cpp:2: #include zip.h: backend header <zip.h> outside low/io'),
        ]
        for name, rel, text, expected in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.write(rel, text)
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_backend_inside_its_module_passes(self):
        self.write('src/low/io/unpack.cpp', '#include <zip.h>\n')
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_allow_list_holds_a_known_back_include_and_must_shrink(self):
        self.write('src/low/low.h', '#pragma once\n#include "high/high.h"\n')
        self.write('allow.txt', 'src/low/low.h -> high/high.h  # moves out next\n')
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.write('src/low/low.h', '#pragma once\n')
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn('allow-list line 1: src/low/low.h -> high/high.h no longer needed', out)

    def test_allow_entry_without_reason_is_refused(self):
        self.write('allow.txt', 'src/low/low.h -> high/high.h\n')
        code, out = self.run_check()
        self.assertEqual(code, 2, out)
        self.assertIn('allow.txt:1: want "FILE -> INCLUDE  # reason"', out)


if __name__ == '__main__':
    unittest.main()
