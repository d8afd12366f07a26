#!/usr/bin/env python3
"""Fails when the layers lean the wrong way: the game reaching SDL, curl, sockets, files or the C clock,
or the runtime reaching the game."""
import pathlib
import re
import sys

ARGS = [a for a in sys.argv[1:] if not a.startswith('--')]
ROOT = pathlib.Path(ARGS[0] if ARGS else pathlib.Path(__file__).resolve().parents[2])

# Headers the game must leave to the runtime.
GAME_HEADERS = re.compile(
    r'#\s*include\s*[<"]('
    r'SDL[^>"]*|curl/[^>"]*|httplib\.h|'
    r'sys/[^>"]*|netinet/[^>"]*|arpa/[^>"]*|netdb\.h|unistd\.h|fcntl\.h|dirent\.h|'
    r'filesystem|fstream|ctime|time\.h|chrono|thread'
    r')[>"]')
# C time and clock calls: the game reads time through the runtime's clocks.
GAME_CALLS = re.compile(
    r'(?<![\w.>:])(?:std::)?(time|clock|gettimeofday|clock_gettime|localtime(?:_r)?|gmtime(?:_r)?|mktime|'
    r'strftime|fopen)\s*\(')
RUNTIME_INCLUDE = re.compile(r'#\s*include\s*"(?!runtime/)([^"]+)"')


def code_lines(path):
    text = path.read_text(encoding="utf-8")
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    for no, line in enumerate(text.splitlines(), 1):
        line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line) if '#include' not in line else line
        yield no, line.split('//', 1)[0]


def sources(folder):
    return sorted(p for p in (ROOT / folder).rglob('*') if p.suffix in ('.h', '.hpp', '.cpp'))


def problems_in(root):
    global ROOT
    ROOT = root
    problems = []
    for path in sources('src/game'):
        for no, line in code_lines(path):
            m = GAME_HEADERS.search(line)
            if m:
                problems.append(f'{path.relative_to(ROOT)}:{no}: the game includes <{m.group(1)}>')
            m = GAME_CALLS.search(line)
            if m:
                problems.append(f'{path.relative_to(ROOT)}:{no}: the game calls {m.group(1)}()')
    runtime = ROOT / 'src/runtime'
    for path in sources('src/runtime'):
        for no, line in code_lines(path):
            m = RUNTIME_INCLUDE.search(line)
            if m and not (path.parent / m.group(1)).exists():
                problems.append(f'{path.relative_to(ROOT)}:{no}: the runtime includes "{m.group(1)}"')
    return problems


def self_test():
    """The check finds each kind of lean in a small tree of its own."""
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / 'src/game/x').mkdir(parents=True)
        (root / 'src/runtime').mkdir(parents=True)
        (root / 'src/game/x/A.cpp').write_text(
            '#include <SDL2/SDL.h>\n#include <filesystem>\nint f() { return time(nullptr); }\n'
            '// time(nullptr) in a comment\nauto s = "localtime(";\nint g() { return timer.time(); }\n'
            'void h(std::vector<int>& v) { v.erase(std::remove(v.begin(), v.end(), 1), v.end()); }\n')
        (root / 'src/runtime/B.cpp').write_text('#include "runtime/C.h"\n#include "comms/GameSingleton.h"\n')
        found = problems_in(root)
    expected = ['A.cpp:1: the game includes <SDL2/SDL.h>', 'A.cpp:2: the game includes <filesystem>',
                'A.cpp:3: the game calls time()', 'B.cpp:2: the runtime includes "comms/GameSingleton.h"']
    got = sorted(p.split(':', 1)[0].rsplit('/', 1)[-1] + ':' + p.split(':', 1)[1] for p in found)
    if got != sorted(expected):
        print('self-test failed:', got)
        return 1
    return 0


def main():
    if '--self-test' in sys.argv:
        return self_test()
    problems = problems_in(ROOT)
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} layering problem(s)')
        return 1
    print('layers: apps -> game -> runtime, nothing leaning back')
    return 0


if __name__ == '__main__':
    sys.exit(main())
