#!/usr/bin/env python3
"""Checks the unity batches of a build folder for names that could change meaning.

A batch (CMake's Unity/unity_*.cxx) compiles its files as one. Two files of a batch
that both define a file-local function of one name (in an anonymous namespace or
static) would put both in one overload set: a call that compiled to its own file's
helper could silently take the other's (a clash of equal signatures fails to compile,
which needs no check). Likewise a file-local function named as another file's function. A program file's namespace-scope using-directive followed by other files of its
batch, or its using-declaration followed by a file that defines a function of that
name, would change their lookup too.
Only the program's batches are checked: a test helper that took another file's
overload would change what its own test expects, which the test run shows.
Prints each finding and exits 1 when there is one.

    python3 tools/unitycheck.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import re
import sys

FUNC = re.compile(r'^(?:static\s+|inline\s+|constexpr\s+|template\s*<[^>]*>\s*)*'
                  r'[A-Za-z_][\w:<>,\s*&]*?[\s*&]([A-Za-z_]\w*)\s*\(')
KEYWORDS = ('return', 'else', 'if', 'for', 'while', 'using', 'namespace', '#', 'switch', 'case')


def file_locals(path):
    """The file-local function names of a source, all the functions it defines, and
    the names its namespace-scope using-declarations bring in ("*" for a using-directive)."""
    names, defined, using, anon = set(), set(), set(), False
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if re.match(r'^namespace\s*\{', line):
                anon = True
                continue
            if anon and re.match(r'^\}\s*//\s*namespace\s*$', line):
                anon = False
                continue
            m = re.match(r'^using\s+(?:(namespace)\s+[\w:]+|[\w:]+::(\w+))\s*;', line)
            if m:
                using.add('*' if m.group(1) else m.group(2))
                continue
            if line.startswith(KEYWORDS):
                continue
            m = FUNC.match(line)
            if m:
                defined.add(m.group(1))
                if anon or line.startswith('static '):
                    names.add(m.group(1))
    return names, defined, using


def main():
    build, source = sys.argv[1], os.path.realpath(sys.argv[2])
    program = os.path.join(source, 'src') + os.sep
    findings = []
    # The batches the build compiles now (a folder may keep batches of an older
    # configuration).
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        batches = sorted({e['file'] for e in json.load(f) if '/Unity/unity_' in e['file']})
    for batch in batches:
        with open(batch, encoding='utf-8') as f:
            members = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
        # The program's batches only: a test or bench helper that took another file's
        # overload would change what its own test expects, which the test run shows.
        if not any(m.startswith(program) for m in members):
            continue
        seen = []  # (member, its file-local names, all its functions, its usings)
        for member in members:
            if not os.path.exists(member):
                continue
            names, defined, using = file_locals(member)
            for other, other_names, other_defined, other_using in seen:
                shared = (names & other_defined) | (other_names & defined)
                for n in sorted(shared):
                    findings.append(f'{os.path.relpath(member, source)}: {n}() is file-local here or in '
                                    f'{os.path.relpath(other, source)}, defined in both '
                                    f'({os.path.relpath(batch, build)})')
                # A using-directive of an earlier program file reaches every later
                # file; a using-declaration reaches a later function of its name.
                if other.startswith(program) and ('*' in other_using or other_using & defined):
                    findings.append(f'{os.path.relpath(other, source)}: a namespace-scope using before '
                                    f'{os.path.relpath(member, source)} ({os.path.relpath(batch, build)})')
            seen.append((member, names, defined, using))
    for line in findings:
        print(line)
    if findings:
        print(f'{len(findings)} finding(s): list the later file in a later round of cmake/unity_apart.txt '
              f'or rename its helper')
        return 1
    print('unity batches: no shared file-local names')
    return 0


if __name__ == '__main__':
    sys.exit(main())
