#!/usr/bin/env python3
# Packs the sources of one target into unity batches whose files define no namespace-scope name twice.
#
#   unity_batches.py <batch size> <source root> <output folder> <source>...
#
# writes <output folder>/batch_<n>.cpp for each batch (only when its text changes, so that an
# unchanged batch is not rebuilt) and prints "batch <file>" and "packed <source>" lines. A batch
# includes its sources by their path under the source root, so that its text, and the compiler
# cache's key, is the same in every checkout.
#
# Sources in one batch are compiled as one translation unit, so two files that each define a
# file-local helper of the same name (`struct Board`, `constexpr double kTol`) cannot share one.
# This reads the names every source defines at namespace scope (a light scan, not a C++ parser:
# comments, strings and function bodies are skipped) and puts each source, in path order, into the
# first batch that still has room and defines none of its names. Functions of one name and another
# number of parameters are overloads and may share a batch. A source that shares a batch with
# nothing is not printed: it is compiled on its own.
import hashlib
import json
import os
import re
import sys

_TEST_MACROS = re.compile(
    r'^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|TYPED_TEST_SUITE|TYPED_TEST_SUITE_P|'
    r'INSTANTIATE_\w+|REGISTER_\w+|GTEST_\w+|Q_\w+|static_assert)\b')
_RECORD = re.compile(r'^(?:[\w\[\]]+\s+)*?(struct|class|enum\s+class|enum\s+struct|enum|union)\s+(\w+)')


def _code(text):
    """The text without comments, string and character literals; directives become blank lines
    (their macro names are returned apart)."""
    text = re.sub(r'R"([^(\s]*)\((.*?)\)\1"', '""', text, flags=re.S)
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif text[i] in '"\'':
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append('""' if quote == '"' else "' '")
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    macros = set()
    lines = []
    continued = False
    for line in ''.join(out).split('\n'):
        directive = continued or line.lstrip().startswith('#')
        if directive:
            m = re.match(r'\s*#\s*define\s+(\w+)', line)
            if m and not continued:
                macros.add(m.group(1))
            continued = line.rstrip().endswith('\\')
            lines.append('')
        else:
            lines.append(line)
    return '\n'.join(lines), macros


def _arity(text):
    """The number of parameters of a function from the text after its '('. Two functions of one name
    are taken for overloads only when their counts differ: comparing types would need a parser, and
    a pair taken wrongly for overloads breaks the build, one taken wrongly for a clash does not."""
    depth, count, empty = 0, 1, True
    for c in text:
        if c in '(<[{':
            depth += 1
        elif c in ')>]}':
            if depth == 0:
                break
            depth -= 1
        elif c == ',' and depth == 0:
            count += 1
        elif not c.isspace():
            empty = False
    return 0 if empty else count


def _definition(statement, scope, body):
    """(name, parameters) of what a namespace-scope statement defines, or None."""
    t = ' '.join(statement.split())
    t = re.sub(r'^template\s*<[^{;]*?>\s*', '', t)
    if not t or _TEST_MACROS.match(t) or t.startswith('using namespace') or t.startswith('friend'):
        return None
    if re.match(r'^using\s+[\w:]+::\w+$', t) or t.startswith('extern '):
        return None
    if body:
        t += ' {'
    m = _RECORD.match(t)
    if m and '(' not in t[:m.end()]:
        if not body and '=' not in t:
            return None  # a declaration only
        return (scope + m.group(2), None)
    m = re.match(r'^using\s+(\w+)\s*=', t)
    if m:
        return (scope + m.group(1), None)
    m = re.search(r'(operator\s*[^\s(]+|[\w:~]+)\s*([(=\[{])', t)
    if not m or '::' in m.group(1):
        return None  # a member defined out of its class, or nothing named
    name = m.group(1)
    if m.group(2) == '(':
        if not body:
            return None  # a function declared, or an object built by parentheses: rare, left out
        return (scope + name, _arity(t[m.end():]))
    return (scope + name, None)


def definitions(path):
    """The namespace-scope names a source defines, with a function's parameters (None for others),
    and the macros it defines."""
    with open(path, encoding='utf-8', errors='replace') as f:
        code, macros = _code(f.read())
    found = [('#' + m, None) for m in macros]
    stack = []  # the enclosing braces: a namespace name ('' when anonymous) or None for any other
    statement = ''
    for c in code:
        at_namespace_scope = all(e is not None for e in stack)
        if c == '{':
            if at_namespace_scope:
                m = re.search(r'\bnamespace\s*([\w:]*)\s*$', statement)
                if m or re.search(r'extern\s*""\s*$', statement):
                    stack.append(m.group(1) if m else '')
                    statement = ''
                    continue
                scope = '::'.join(e for e in stack if e)
                d = _definition(statement, scope + '::', True)
                if d:
                    found.append(d)
                statement = ''
            stack.append(None)
        elif c == '}':
            if stack:
                stack.pop()
            statement = ''
        elif c == ';':
            if at_namespace_scope:
                scope = '::'.join(e for e in stack if e)
                d = _definition(statement, scope + '::', False)
                if d:
                    found.append(d)
            statement = ''
        elif at_namespace_scope:
            statement += c
    return found


def clashes(mine, theirs):
    """Whether two sources define a name twice (functions with other parameters overload)."""
    for name, params in mine:
        for p in theirs.get(name, ()):
            if params is None or p is None or p == params:
                return True
    return False


def pack(size, sources, cache):
    """The batches of two or more sources; cache holds each source's names by its size and time."""
    batches = []  # [names by name, sources]
    for src in sorted(sources):
        st = os.stat(src)
        stamp = [st.st_mtime_ns, st.st_size]
        entry = cache.get(src)
        if not entry or entry[0] != stamp:
            entry = cache[src] = [stamp, definitions(src)]
        mine = [tuple(d) for d in entry[1]]
        for batch in batches:
            if len(batch[1]) < size and not clashes(mine, batch[0]):
                break
        else:
            batch = [{}, []]
            batches.append(batch)
        for name, params in mine:
            batch[0].setdefault(name, []).append(params)
        batch[1].append(src)
    return [b[1] for b in batches if len(b[1]) > 1]


def main(argv):
    size, root, folder = int(argv[1]), os.path.abspath(argv[2]), argv[3]
    os.makedirs(folder, exist_ok=True)
    cache_path = os.path.join(folder, 'names.json')
    # The names read before, kept while neither the source nor this script changed.
    with open(__file__, 'rb') as f:
        script = hashlib.sha1(f.read()).hexdigest()
    try:
        with open(cache_path, encoding='utf-8') as f:
            saved = json.load(f)
        cache = saved['sources'] if saved.get('script') == script else {}
    except (OSError, ValueError, KeyError, AttributeError):
        cache = {}
    batches = pack(size, argv[4:], cache)
    with open(cache_path, 'w', encoding='utf-8') as f:
        json.dump({'script': script, 'sources': cache}, f)
    for i, batch in enumerate(batches):
        text = '// A unity batch written by cmake/unity_batches.py.\n' + ''.join(
            '#include "%s"\n' % os.path.relpath(os.path.abspath(src), root) for src in batch)
        path = os.path.join(folder, 'batch_%d.cpp' % i)
        try:
            with open(path, encoding='utf-8') as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        print('batch', path)
        for src in batch:
            print('packed', src)
    # Batches left over from an earlier packing.
    i = len(batches)
    while os.path.exists(os.path.join(folder, 'batch_%d.cpp' % i)):
        os.remove(os.path.join(folder, 'batch_%d.cpp' % i))
        i += 1


if __name__ == '__main__':
    main(sys.argv)
