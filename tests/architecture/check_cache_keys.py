#!/usr/bin/env python3
"""Checks that no compile command of a build names a folder of the checkout where the compiler cache
hashes it verbatim.

The compiler cache's base folder is the source tree: it rewrites the checkout's paths to relative
ones in the source file, the include options (-I, -isystem, -iquote, -idirafter, -include,
-imacros) and the outputs. Any other argument holding such a path (a -D value, a -f...-map option)
gives each clone of the project its own cache keys, and a fresh clone in another folder compiles
that source anew (the test data's folder once did this through a -D of every test source).

Usage: check_cache_keys.py SOURCE_ROOT COMPILE_COMMANDS_JSON   (exit 1 and one line per fault)
       check_cache_keys.py --self-test                          (small bad commands, expects faults)
"""
import json
import os
import re
import shlex
import sys

# Options whose path argument the cache rewrites, written apart (-I dir) or joined (-Idir).
PATH_OPTIONS = ("-I", "-isystem", "-iquote", "-idirafter", "-include", "-imacros")
# Outputs: not part of the cache's key.
OUTPUT_OPTIONS = ("-o", "-MF", "-MT", "-MQ")


def names_root(arg, roots):
    """Whether the argument holds a root or a path under it (not a sibling folder such as /r2)."""
    return any(re.search(re.escape(r) + r"(?![\w.-])", arg) for r in roots)


def faults_of(command, source, roots):
    """The arguments of one compile command that hold a checkout path the cache hashes verbatim."""
    args = shlex.split(command)
    found = []
    skip_next = False
    for i, arg in enumerate(args[1:], start=1):
        if skip_next:
            skip_next = False
            continue
        if arg in PATH_OPTIONS or arg in OUTPUT_OPTIONS:
            skip_next = True
            continue
        if arg.startswith(PATH_OPTIONS + OUTPUT_OPTIONS) and not arg.startswith("-include-pch"):
            continue
        if arg == source or os.path.normpath(arg) == os.path.normpath(source):
            continue
        if names_root(arg, roots):
            found.append(arg)
    return found


def check(root, commands_file):
    roots = {os.path.normpath(root), os.path.realpath(root)}
    with open(commands_file, encoding="utf-8") as f:
        entries = json.load(f)
    faults = []
    for entry in entries:
        command = entry.get("command") or shlex.join(entry.get("arguments", []))
        for arg in faults_of(command, entry["file"], roots):
            rel = os.path.relpath(entry["file"], root)
            faults.append(f"{rel}: '{arg}' names the checkout in the compiler cache's key; "
                          "pass the path at run time or relative to a build folder")
    return faults


# (command, source file, whether it must be found at fault)
SELF_TEST_CASES = [
    ('c++ -DDATA=\\"/r/tests/data\\" -c /r/tests/a.cpp', "/r/tests/a.cpp", True),
    ("c++ -fdebug-prefix-map=/r=. -c /r/src/a.cpp", "/r/src/a.cpp", True),
    ("c++ -I/r/src -isystem /r/third -iquote /r/q -c /r/src/a.cpp", "/r/src/a.cpp", False),
    ("c++ -include /r/build/pch.hxx -idirafter/r/late -o /r/build/a.o -MF /r/build/a.o.d "
     "-c /r/src/a.cpp", "/r/src/a.cpp", False),
    ('c++ -DSAMPLES=\\"/elsewhere/samples\\" -DDATA=\\"../../../tests/data\\" -c /r/src/a.cpp',
     "/r/src/a.cpp", False),
    ('c++ -DX=\\"/r2/data\\" -c /r2/a.cpp', "/r2/a.cpp", False),
    # A path relative to a build folder outside the checkout climbs back into it by name.
    ('c++ -DDATA=\\"../../../../r/tests/data\\" -c /r/src/a.cpp', "/r/src/a.cpp", True),
    ("c++ -c /r/src/a.cpp /r/src/b.cpp", "/r/src/a.cpp", True),
]


def self_test():
    failed = 0
    for command, source, expected in SELF_TEST_CASES:
        got = bool(faults_of(command, source, {"/r"}))
        if got != expected:
            print(f"self-test: '{command}': expected {'a fault' if expected else 'none'}, got "
                  f"{'a fault' if got else 'none'}")
            failed += 1
    return failed


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return 1 if self_test() else 0
    if len(argv) != 3:
        print(__doc__)
        return 2
    faults = check(argv[1], argv[2])
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
