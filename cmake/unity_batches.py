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
# This reads the names every source and the project headers it includes declare at namespace scope
# (a light scan, not a C++ parser: comments, strings and function bodies are skipped) and puts each
# source, in path order, into the first batch that still has room and meets none of its names in
# another entity. Names are compared without their namespaces, since `using` brings a name from one
# into another; functions of one name and another number of parameters are overloads. A source that
# shares a batch with nothing is not printed: it is compiled on its own.
import hashlib
import json
import os
import re
import sys

_TEST_MACROS = re.compile(
    r'^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|TYPED_TEST_SUITE|TYPED_TEST_SUITE_P|'
    r'INSTANTIATE_\w+|REGISTER_\w+|GTEST_\w+|Q_\w+|BENCHMARK\w*|static_assert)\b')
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
    """The least and most number of arguments of a function from the text after its '('. Two
    functions of one name are taken for overloads only when no count fits both: comparing types
    would need a parser, and a pair taken wrongly for overloads breaks the build, one taken wrongly
    for a clash does not."""
    depth, parts, part = 0, [], ''
    for c in text:
        if c in '(<[{':
            depth += 1
        elif c in ')>]}':
            if depth == 0:
                break
            depth -= 1
        elif c == ',' and depth == 0:
            parts.append(part)
            part = ''
            continue
        part += c
    parts.append(part)
    parts = [x for x in parts if x.strip() and x.strip() != 'void']
    if any('...' in x for x in parts):
        return [0, 99]
    required = sum('=' not in x for x in parts)
    return [required, len(parts)]


def _declarators(text):
    """The names of the objects one declaration statement defines (`int a = 1, b = 2`)."""
    depth, parts, part = 0, [], ''
    for c in text:
        if c in '(<[{':
            depth += 1
        elif c in ')>]}':
            depth -= 1
        elif c == ',' and depth == 0:
            parts.append(part)
            part = ''
            continue
        part += c
    parts.append(part)
    names = []
    for x in parts:
        m = re.search(r'([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:[={]|$)', x.split('=')[0].strip() + ' =')
        if m:
            names.append(m.group(1))
    return names


def _definition(statement, body):
    """[(name, kind, whether it defines)] of what one namespace-scope statement declares or brings
    in: kind is None for a type or object, [least, most] arguments for a function, "=<target>" for
    a using-declaration."""
    t = ' '.join(statement.split())
    t = re.sub(r'^template\s*<[^{;]*?>\s*', '', t)
    if not t or _TEST_MACROS.match(t) or t.startswith('using namespace') or t.startswith('friend'):
        return []
    m = re.match(r'^using\s+(?:typename\s+)?([\w:]+::(\w+))$', t)
    if m:
        return [(m.group(2), '=' + m.group(1).lstrip(':'), False)]
    if t.startswith('extern ') or t.startswith('typedef '):
        return []
    if body:
        t += ' {'
    m = _RECORD.match(t)
    if m and '(' not in t[:m.end()]:
        return [(m.group(2), None, body or '=' in t)]
    m = re.match(r'^using\s+(\w+)\s*=', t)
    if m:
        return [(m.group(1), None, True)]
    m = re.search(r'(operator\s*[^\s(]+|[\w:~]+)\s*([(=\[{])', t)
    if not m or '::' in m.group(1):
        return []  # a member defined out of its class, or nothing named
    if m.group(2) == '(':
        # A function (an object built by parentheses looks alike and is taken for one).
        return [(m.group(1), _arity(t[m.end():]), body)]
    return [(n, None, True) for n in _declarators(t[:-2] if body else t)]


def scan(path):
    """What a file defines at namespace scope, as [name, kind] (see _definition; macros as
    "#<name>"), and the files it includes in quotes."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    includes = re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.M)
    code, macros = _code(text)
    found = [['#' + m, None, '#' + m, True] for m in macros]
    # The enclosing braces: a namespace's name ("@<file>" when anonymous, "" for extern "C"), or
    # None for any other brace.
    stack = []
    statement = ''

    def add(defs):
        scope = ''.join(e + '::' for e in stack if e)
        found.extend([name, kind, scope + name, defines] for name, kind, defines in defs)

    for c in code:
        at_namespace_scope = all(e is not None for e in stack)
        if c == '{':
            if at_namespace_scope:
                m = re.search(r'\bnamespace\s*([\w:]*)\s*$|extern\s*""\s*$', statement)
                if m:
                    stack.append((m.group(1) or '@' + path) if m.group(0).startswith('namespace')
                                 else '')
                    statement = ''
                    continue
                add(_definition(statement, True))
                statement = ''
            stack.append(None)
        elif c == '}':
            if stack:
                stack.pop()
            statement = ''
        elif c == ';':
            if at_namespace_scope:
                add(_definition(statement, False))
            statement = ''
        elif at_namespace_scope:
            statement += c
    return found, includes


class Names:
    """The names each source defines or sees from the project headers it includes, read once per
    file and kept in a cache by each file's size and time."""

    def __init__(self, root, cache):
        self.root, self.cache, self.memo, self.reach = root, cache, {}, {}

    def _scanned(self, path):
        st = os.stat(path)
        stamp = [st.st_mtime_ns, st.st_size]
        entry = self.cache.get(path)
        if not entry or entry[0] != stamp:
            entry = self.cache[path] = [stamp] + list(scan(path))
        return entry[1], entry[2]

    def _resolve(self, including, name):
        for folder in (os.path.dirname(including), os.path.join(self.root, 'src'),
                       os.path.join(self.root, 'tests')):
            path = os.path.normpath(os.path.join(folder, name))
            if os.path.isfile(path):
                return path
        return None

    def of(self, path):
        """{name: [(kind, qualified name, file, whether it defines)]} for a source and the project
    headers it reaches."""
        if path in self.memo:
            return self.memo[path]
        seen, todo, names = {path}, [path], {}
        while todo:
            f = todo.pop()
            found, includes = self._scanned(f)
            for name, kind, qualified, defines in found:
                names.setdefault(name, []).append((kind, qualified, f, defines))
            for inc in includes:
                h = self._resolve(f, inc)
                if h and h not in seen and not h.endswith('.cpp'):
                    seen.add(h)
                    todo.append(h)
        self.memo[path] = names
        return names

    def reaches(self, f, g):
        """Whether one of two project headers includes the other, directly or through others."""
        return f.endswith('.h') and g.endswith('.h') and (g in self._reach(f) or f in self._reach(g))

    def _reach(self, header):
        if header not in self.reach:
            seen, todo = set(), [header]
            while todo:
                f = todo.pop()
                for inc in self._scanned(f)[1]:
                    h = self._resolve(f, inc)
                    if h and h not in seen and not h.endswith('.cpp'):
                        seen.add(h)
                        todo.append(h)
            self.reach[header] = seen
        return self.reach[header]


def _compatible(a, b, reaches=lambda f, g: False):
    """Whether two entities of one name can share a translation unit: one header reached by both,
    overloads, an entity declared ahead of its definition, or a using-declaration of a header's.
    reaches(f, g) tells whether one of two files includes the other."""
    if a[2] == b[2]:
        return True
    if isinstance(a[0], list) and isinstance(b[0], list) and reaches(a[2], b[2]):
        return True  # a header that includes another and overloads one of its functions by type
    if isinstance(a[0], list) and isinstance(b[0], list) and (a[0][1] < b[0][0] or b[0][1] < a[0][0]):
        return True  # overloads by count
    if isinstance(a[0], str) or isinstance(b[0], str):
        using, other = (a, b) if isinstance(a[0], str) else (b, a)
        if isinstance(other[0], str):
            return using[0] == other[0]
        target, name = using[0][1:], re.sub(r'@[^:]*::', '', other[1])
        return other[2].endswith('.h') and (name == target or name.endswith('::' + target))
    return a[1] == b[1] and not (a[3] and b[3])


def clashes(mine, theirs, reaches=lambda f, g: False):
    """Whether two sources define one name differently. Names are compared without their
    namespaces: a name another file brings into its namespace (`using ref::Pt`, `using namespace`)
    would otherwise meet one of the same name in this file's."""
    for name, defs in mine.items():
        for other in theirs.get(name, ()):
            if any(not _compatible(d, other, reaches) for d in defs):
                return True
    return False


def pack(size, sources, names):
    """The batches of two or more sources."""
    batches = []  # [names by name, sources]
    for src in sorted(sources):
        mine = names.of(src)
        for batch in batches:
            if len(batch[1]) < size and not clashes(mine, batch[0], names.reaches):
                break
        else:
            batch = [{}, []]
            batches.append(batch)
        for name, defs in mine.items():
            batch[0].setdefault(name, []).extend(defs)
        batch[1].append(src)
    return [b[1] for b in batches if len(b[1]) > 1]


def main(argv):
    size, root, folder = int(argv[1]), os.path.abspath(argv[2]), argv[3]
    os.makedirs(folder, exist_ok=True)
    # One cache for all targets of the build: their sources reach many of the same headers.
    cache_path = os.path.join(os.path.dirname(os.path.abspath(folder)), 'names.json')
    # The names read before, kept while neither the source nor this script changed.
    with open(__file__, 'rb') as f:
        script = hashlib.sha1(f.read()).hexdigest()
    try:
        with open(cache_path, encoding='utf-8') as f:
            saved = json.load(f)
        cache = saved['sources'] if saved.get('script') == script else {}
    except (OSError, ValueError, KeyError, AttributeError):
        cache = {}
    batches = pack(size, [os.path.abspath(p) for p in argv[4:]], Names(root, cache))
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
