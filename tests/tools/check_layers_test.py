#!/usr/bin/env python3
"""The layering check on small source trees: what it must reject, and what it must let through."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'layers', 'check_layers.py')

TABLE = """
role engine
role core
role view
role scene
folder engine engine fixed
folder core core fixed
folder ui view
deny engine SDL
suffix SC scene
file ui/Gate core
"""


def run(files):
    with tempfile.TemporaryDirectory() as src:
        with open(os.path.join(src, 'layers.txt'), 'w') as f:
            f.write(TABLE)
        for path, text in files.items():
            os.makedirs(os.path.join(src, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(src, path), 'w') as f:
                f.write(text)
        r = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
        return r.returncode, r.stdout


class LayersCheck(unittest.TestCase):
    def test_includes_above_the_role_fail_and_name_file_and_include(self):
        cases = [
            # (what, files, the line that must be reported)
            ('core includes a view', {'core/A.h': '#include "ui/Panel.h"\n', 'ui/Panel.h': ''},
             'core/A.h:1: includes ui/Panel.h (core -> view)'),
            ('a view includes a scene controller by its name rule',
             {'ui/Panel.cpp': '\n#include "ui/GameSC.h"\n', 'ui/GameSC.h': ''},
             'ui/Panel.cpp:2: includes ui/GameSC.h (view -> scene)'),
            ('a relative include is resolved from the file',
             {'core/A.cpp': '#include "../ui/Panel.h"\n', 'ui/Panel.h': ''},
             'core/A.cpp:1: includes ui/Panel.h (core -> view)'),
            ('a per-file role outranks the folder', {'ui/Gate.h': '#include "ui/Panel.h"\n', 'ui/Panel.h': ''},
             'ui/Gate.h:1: includes ui/Panel.h (core -> view)'),
            ('the engine includes SDL', {'engine/R.cpp': '#include <SDL.h>\n'},
             'engine/R.cpp:1: includes <SDL.h> (engine files may not)'),
            ('a file no rule places', {'misc/X.h': ''}, 'misc/X.h: no role'),
        ]
        for what, files, line in cases:
            with self.subTest(what):
                rc, out = run(files)
                self.assertEqual(rc, 1, out)
                self.assertIn(line, out)

    def test_includes_of_the_same_role_or_below_pass(self):
        rc, out = run({
            'engine/Node.h': '#include <vector>\n',
            'core/Singleton.h': '#include "engine/Node.h"\n',
            'ui/Panel.h': '#include "core/Singleton.h"\n#include "ui/Gate.h"\n#include <string>\n',
            'ui/Gate.h': '',
            'ui/GameSC.cpp': '#include "ui/Panel.h"\n#include "ui/GameSC.h"\n',
            'ui/GameSC.h': '',
            # A name rule does not reach into a fixed folder.
            'core/Uses.h': '#include "core/ScoreSC.h"\n',
            'core/ScoreSC.h': '',
        })
        self.assertEqual(rc, 0, out)
        self.assertEqual(out, '')


if __name__ == '__main__':
    unittest.main()
