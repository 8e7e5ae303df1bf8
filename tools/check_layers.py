#!/usr/bin/env python3
"""Keeps the source folders stacked one way.

Every `#include "…"` in engine/ and game/ may reach its own folder or a folder
below it, never one above it or beside it. An include names the file the
compiler finds: beside the including file first ("../ui/W.h" too), then from
the source root. The order is written once, here.

    tools/check_layers.py                 check everything; exit 1 on a bad include
    tools/check_layers.py --only engine   check the includes made from engine/ only
    tools/check_layers.py --listing       also print the folder-to-folder counts
    tools/check_layers.py --self-test     run the script's own tests
"""
import argparse
import contextlib
import io
import os
import re
import sys
import tempfile
import unittest

# Bottom first. Folders on one row stand side by side and may not use each
# other. "game" alone is the program (the files directly in game/).
ORDER = [
    ["engine/core"],
    ["engine/graphics"],
    ["engine/text", "engine/audio"],
    ["engine/ui"],
    ["engine/scene"],
    ["engine/spaces"],
    ["engine/objects"],
    ["game/layouts"],
    ["game/board"],
    ["game/screens"],
    ["game"],
]
ROOTS = ("engine", "game")
# Built on top of the program; nothing in it may include them.
OUTSIDE = ("tests", "bench", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

RANK = {folder: level for level, row in enumerate(ORDER) for folder in row}


def folder_of(path):
    """The layer folder of a path relative to the source root, or None outside engine/ and game/."""
    parts = path.replace(os.sep, "/").split("/")
    if parts[0] in OUTSIDE and len(parts) > 1:
        return parts[0]
    if parts[0] not in ROOTS:
        return None
    if len(parts) <= 2:
        return parts[0]
    return parts[0] + "/" + parts[1]


def resolve(root, rel, written):
    """The file an `#include "written"` in `rel` names, relative to the source root.

    As the compiler looks: first beside the including file, then from the
    include root. A file found in neither place is taken beside the includer
    when the name is bare or starts with "./" or "../", else from the root.
    """
    beside = os.path.normpath(os.path.join(os.path.dirname(rel), written)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    from_root = os.path.normpath(written).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, from_root)):
        return from_root
    if "/" not in written or written.startswith(("./", "../")):
        return beside
    return from_root


def scan(root, only=None):
    """Yields (source file, line, including folder, included path, included folder)."""
    for top in ROOTS:
        if only and top != only:
            continue
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    line = text.count("\n", 0, m.start()) + 1
                    target = resolve(root, rel, m.group(1))
                    yield rel, line, folder_of(rel), target, folder_of(target)


def problem(source, target):
    """Why an include from folder `source` of folder `target` breaks the order, or None."""
    if source not in RANK:
        return f"{source} has no place in the order"
    if target is None:
        return None  # outside engine/ and game/: a system or third-party header
    if target in OUTSIDE:
        return f"{target}/ is built on top of the program"
    if target not in RANK:
        return f"{target} has no place in the order"
    if source == target or RANK[target] < RANK[source]:
        return None
    if RANK[target] == RANK[source]:
        return f"{target} stands beside {source}"
    return f"{target} is above {source}"


def check(root, only=None):
    """Returns (list of error lines, {(from, to): count})."""
    errors, counts = [], {}
    for rel, line, source, target_path, target in scan(root, only):
        if target is not None and source != target:
            counts[(source, target)] = counts.get((source, target), 0) + 1
        why = problem(source, target)
        if why:
            errors.append(f"{rel}:{line}: includes {target_path}: {why}")
    return errors, counts


def print_listing(counts, out):
    out.write("Folder-to-folder includes (from -> to: count):\n")
    for (src, dst), n in sorted(counts.items(), key=lambda kv: (RANK.get(kv[0][0], 99), kv[0][0],
                                                                  RANK.get(kv[0][1], 99), kv[0][1])):
        out.write(f"  {src:16} -> {dst:16} {n:4}\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--only", choices=ROOTS, help="check only the includes made from this side")
    parser.add_argument("--listing", action="store_true", help="print the folder-to-folder includes")
    parser.add_argument("--self-test", action="store_true", help="run the script's own tests")
    args = parser.parse_args(argv)
    if args.self_test:
        result = unittest.main(argv=[sys.argv[0]], exit=False, verbosity=1).result
        return 0 if result.wasSuccessful() else 1
    errors, counts = check(args.root, args.only)
    if args.listing:
        print_listing(counts, sys.stdout)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"{len(errors)} include(s) break the folder order", file=sys.stderr)
        return 1
    return 0


class CheckLayersTest(unittest.TestCase):
    """Runs the check on a small tree written for each case."""

    def tree(self, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for path, text in files.items():
            full = os.path.join(tmp.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return tmp.name

    def test_cases(self):
        # (file, its includes, the reason expected in the error, or None when allowed)
        cases = [
            ("engine/ui/A.cpp", '#include "engine/core/Log.h"', None),
            ("engine/ui/A.cpp", '#include "engine/ui/B.h"', None),
            ("engine/ui/A.cpp", '#include "B.h"', None),
            ("engine/ui/A.cpp", '#include <SDL.h>\n#include "tinyxml.h"', None),
            ("game/board/A.cpp", '#include "engine/objects/X.h"', None),
            ("game/GameApp.cpp", '#include "game/screens/X.h"', None),
            ("engine/core/Task.cpp", '#include "engine/ui/WindowManager.h"', "is above"),
            ("engine/scene/A.cpp", '  #  include "engine/spaces/Room.h"', "is above"),
            ("engine/text/A.cpp", '#include "engine/audio/S.h"', "stands beside"),
            ("engine/objects/A.h", '#include "game/board/Board.h"', "is above"),
            ("game/layouts/A.cpp", '#include "game/board/TileSet.h"', "is above"),
            ("engine/ui/A.cpp", '#include "engine/extra/X.h"', "has no place"),
            ("engine/extra/A.cpp", '#include "engine/core/X.h"', "has no place"),
            ("game/board/A.cpp", '#include "tests/SdlEvents.h"', "built on top"),
            # Relative names are taken from the including file's folder.
            ("engine/core/A.cpp", '#include "../ui/Window.h"', "is above"),
            ("engine/core/A.cpp", '#include "./../../game/board/B.h"', "is above"),
            ("engine/ui/A.cpp", '#include "../core/Log.h"', None),
            ("engine/text/A.cpp", '#include "../audio/S.h"', "stands beside"),
            ("engine/core/A.cpp", '#include "../../tests/T.h"', "built on top"),
        ]
        for path, text, reason in cases:
            with self.subTest(path=path, text=text):
                errors, _ = check(self.tree({path: text + "\n"}))
                if reason is None:
                    self.assertEqual(errors, [])
                else:
                    self.assertEqual(len(errors), 1, errors)
                    self.assertIn(reason, errors[0])
                    self.assertTrue(errors[0].startswith(path + ":"), errors[0])

    def test_only_checks_one_side_and_main_fails(self):
        root = self.tree({
            "engine/core/A.cpp": '#include "engine/core/B.h"\n',
            "game/layouts/L.cpp": '// rules\n#include "game/screens/S.h"\n',
        })
        self.assertEqual(check(root, "engine")[0], [])
        errors = check(root, "game")[0]
        self.assertEqual(errors, ["game/layouts/L.cpp:2: includes game/screens/S.h: "
                                  "game/screens is above game/layouts"])
        with contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(main(["--root", root, "--only", "engine"]), 0)
            self.assertEqual(main(["--root", root]), 1)
        self.assertIn("1 include(s) break the folder order", err.getvalue())

    def test_includes_resolve_as_the_compiler_finds_them(self):
        # Beside the includer first, then from the root; the written form does
        # not decide, the file that is there does.
        root = self.tree({
            "engine/ui/A.cpp": '#include "core/X.h"\n#include "engine/ui/B.h"\n',
            "engine/ui/core/X.h": "",
            "engine/ui/B.h": "",
            "engine/core/C.cpp": '#include "engine/ui/B.h"\n',
            "engine/core/engine/ui/B.h": "",
        })
        self.assertEqual(resolve(root, "engine/ui/A.cpp", "core/X.h"), "engine/ui/core/X.h")
        self.assertEqual(resolve(root, "engine/ui/A.cpp", "engine/ui/B.h"), "engine/ui/B.h")
        self.assertEqual(resolve(root, "engine/core/C.cpp", "engine/ui/B.h"), "engine/core/engine/ui/B.h")
        self.assertEqual(resolve(root, "engine/core/C.cpp", "../ui/B.h"), "engine/ui/B.h")
        self.assertEqual(resolve(root, "engine/core/C.cpp", "../ui/Missing.h"), "engine/ui/Missing.h")
        self.assertEqual(check(root)[0], [])

    def test_listing_counts_between_folders_only(self):
        root = self.tree({
            "engine/ui/A.cpp": '#include "engine/ui/A.h"\n#include "engine/core/X.h"\n'
                               '#include "engine/core/Y.h"\n',
            "engine/ui/notes.txt": '#include "engine/objects/Z.h"\n',
        })
        self.assertEqual(check(root)[1], {("engine/ui", "engine/core"): 2})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
