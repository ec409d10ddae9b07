#!/usr/bin/env python3
"""Checks the unity batches of a build folder for names that could change meaning.

A batch (CMake's Unity/unity_*.cxx) compiles its files as one. Two files of a batch
that both define a file-local function of one name (in an anonymous namespace or
static) would put both in one overload set: a call that compiled to its own file's
helper could silently take the other's (a clash of equal signatures fails to compile,
which needs no check). Likewise a file-local function named as another file's function. A program file whose namespace-scope `using` directive or
declaration is followed by other files of its batch would change their lookup too.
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
    whether it has a namespace-scope using."""
    names, defined, using, anon = set(), set(), False, False
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if re.match(r'^namespace\s*\{', line):
                anon = True
                continue
            if anon and re.match(r'^\}\s*//\s*namespace\s*$', line):
                anon = False
                continue
            if re.match(r'^using\s+(namespace\s+[\w:]+|[\w:]+::\w+)\s*;', line):
                using = True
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
        seen = []  # (member, its file-local names, all its functions)
        for i, member in enumerate(members):
            if not os.path.exists(member):
                continue
            names, defined, using = file_locals(member)
            for other, other_names, other_defined in seen:
                shared = (names & other_defined) | (other_names & defined)
                for n in sorted(shared):
                    findings.append(f'{os.path.relpath(member, source)}: {n}() is file-local here or in '
                                    f'{os.path.relpath(other, source)}, defined in both '
                                    f'({os.path.relpath(batch, build)})')
            seen.append((member, names, defined))
            if using and member.startswith(program) and i + 1 < len(members):
                findings.append(f'{os.path.relpath(member, source)}: a namespace-scope using before '
                                f'{os.path.relpath(members[i + 1], source)} ({os.path.relpath(batch, build)})')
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
