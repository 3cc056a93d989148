#!/usr/bin/env python3
"""Checks every include and link of the source tree against the layer table of docs/ARCHITECTURE.md.

The table (the one whose header begins "| library | folder | may include | Qt |") lists each
library's folder, the layer folders it may include and the highest Qt module it may use (Core, Gui
or Widgets). A quoted include "<folder>/..." must name the file's own layer or one its row allows;
an angle include of a QtGui, QtWidgets, QtPrintSupport or QtSvg header is allowed only where the row
says Gui (QtGui headers) or Widgets (all of them); every kelvo_<name> that CMakeLists.txt links a
layer to must be allowed by that layer's row; the table must have no cycle. Under src/calc_objects
and src/evaluators no line calls the settings object settings() or writes the clipboard through
clipboard(), and no line calls a function that src/platform/gui/dialogs.h declares (dialogs() and
every shorthand beside it, such as ShowMessage) unless DIALOGS_ALLOWED names that line (its file
and a text it holds) with its reason: a
calculation takes the values it needs as arguments and returns what went wrong, so that it computes
for any settings and the form decides what the user sees.

Usage: check_layers.py ROOT QT_INCLUDE_DIR...      (exit 1 and one line per fault)
       check_layers.py --self-test QT_INCLUDE_DIR...  (builds small bad trees, expects faults)
"""
import os
import re
import sys
import tempfile

QT_LEVEL = {"Core": 0, "Gui": 1, "Widgets": 2}
# Which Qt module headers need which level: QtGui headers need Gui, the widget-side modules Widgets.
MODULE_LEVEL = {"QtGui": 1, "QtWidgets": 2, "QtPrintSupport": 2, "QtSvg": 2, "QtSvgWidgets": 2}

# The calculations' lines that may open a dialog: (file under the root, text the line holds,
# reason). Each names one line; there is no allowance for a whole file, and none at all for
# settings(). None is left: a calculation returns the condition (CalcError, CalcNotice) and its
# caller shows it.
DIALOGS_ALLOWED = []
SETTINGS_CALL = re.compile(r"\bsettings\(\)")
DIALOGS_HEADER = "src/platform/gui/dialogs.h"
CLIPBOARD_CALL = re.compile(r"\bclipboard\(\)")
CALC_FOLDERS = ("src/calc_objects/", "src/evaluators/")


def dialog_functions(root):
    """The free functions src/platform/gui/dialogs.h declares: dialogs() and the shorthands that wrap
    it. Member functions are left out: they are reached through one of these."""
    path = os.path.join(root, DIALOGS_HEADER)
    if not os.path.exists(path):
        return {"dialogs"}
    names = set()
    depth = 0
    for line in open(path, encoding="utf-8", errors="replace"):
        code = line.split("//")[0]
        if depth == 0:
            m = re.match(r"\s*(?:[\w:<>,]+[\s&*]+)+(\w+)\s*\(", code)
            if m and m.group(1) not in ("class", "struct", "enum", "namespace", "return"):
                names.add(m.group(1))
        # Namespaces do not count as depth: their functions are the ones declared at file level.
        if re.match(r"\s*namespace\b", code) or re.match(r"\s*}\s*//\s*namespace", line):
            continue
        depth += code.count("{") - code.count("}")
    return names or {"dialogs"}


def dialog_call(line, names):
    """The name of a function of the dialogs header that the line calls, or None; comments and
    member calls of the same name (x.message(...)) do not count."""
    code = line.split("//")[0]
    for m in re.finditer(r"(?<![\w.>:])(?:kelvo::)?(\w+)\s*\(", code):
        if m.group(1) in names:
            return m.group(1)
    return None


def dialog_call_allowed(rel, line, allowed):
    for path, text, reason in allowed:
        if reason.strip() and text and rel == path and text in line:
            return True
    return False


def parse_table(text):
    rows = {}
    lines = text.splitlines()
    start = next((i for i, l in enumerate(lines) if l.startswith("| library | folder | may include | Qt |")), None)
    if start is None:
        raise SystemExit("docs/ARCHITECTURE.md has no layer table")
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4:
            continue
        name = cells[0].strip("`")
        folder = cells[1].strip("`").rstrip("/")
        folder = folder[4:] if folder.startswith("src/") else folder
        allowed = set(re.findall(r"`([^`]+)`", cells[2]))
        qt = cells[3].strip()
        rows[folder] = {"name": name, "allowed": allowed, "qt": QT_LEVEL.get(qt, 0)}
    return rows


def qt_headers(include_dirs):
    """Maps each class header name of the GUI-side Qt modules to the level it needs."""
    headers = {}
    for d in include_dirs:
        for module, level in MODULE_LEVEL.items():
            mdir = os.path.join(d, module)
            if os.path.isdir(mdir):
                for h in os.listdir(mdir):
                    if re.fullmatch(r"Q[A-Za-z0-9]+", h):
                        headers[h] = max(level, headers.get(h, 0))
            if os.path.basename(d.rstrip("/")) == module:
                for h in os.listdir(d):
                    if re.fullmatch(r"Q[A-Za-z0-9]+", h):
                        headers[h] = max(level, headers.get(h, 0))
    return headers


def layer_of(path_dir, folders):
    best = None
    for f in folders:
        if path_dir == f or path_dir.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def find_cycle(rows):
    state = {}

    def visit(f, stack):
        state[f] = 1
        for g in rows[f]["allowed"]:
            if g not in rows:
                continue
            if state.get(g) == 1:
                return stack + [f, g]
            if state.get(g) is None:
                c = visit(g, stack + [f])
                if c:
                    return c
        state[f] = 2
        return None

    for f in rows:
        if state.get(f) is None:
            c = visit(f, [])
            if c:
                return c
    return None


def check(root, include_dirs, dialogs_allowed=None):
    faults = []
    if dialogs_allowed is None:
        dialogs_allowed = DIALOGS_ALLOWED
    for path, text, reason in dialogs_allowed:
        if not reason.strip() or not text:
            faults.append(f"check_layers.py: the dialogs() allowance {path} names no line or gives no reason")
    rows = parse_table(open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8").read())
    folders = list(rows)
    for f, row in rows.items():
        for a in row["allowed"]:
            if a not in rows:
                faults.append(f"docs/ARCHITECTURE.md: {f} may include unknown layer {a}")
    cycle = find_cycle(rows)
    if cycle:
        faults.append("docs/ARCHITECTURE.md: the layer table has a cycle: " + " -> ".join(cycle))
    gui = qt_headers(include_dirs)
    dialog_names = dialog_functions(root)
    src = os.path.join(root, "src")
    for dirpath, _, files in os.walk(src):
        for fn in sorted(files):
            if not fn.endswith((".h", ".cpp")):
                continue
            rel_dir = os.path.relpath(dirpath, src).replace(os.sep, "/")
            own = layer_of(rel_dir, folders)
            rel = f"src/{rel_dir}/{fn}"
            if own is None:
                faults.append(f"{rel}: folder {rel_dir} is no layer of docs/ARCHITECTURE.md")
                continue
            row = rows[own]
            with open(os.path.join(dirpath, fn), encoding="utf-8", errors="replace") as fh:
                for n, line in enumerate(fh, 1):
                    if rel.startswith(CALC_FOLDERS):
                        if SETTINGS_CALL.search(line):
                            faults.append(f"{rel}:{n}: a calculation reads settings(); take the values as arguments")
                        called = dialog_call(line, dialog_names)
                        if called and not dialog_call_allowed(rel, line, dialogs_allowed):
                            faults.append(f"{rel}:{n}: a calculation opens a dialog through {called}(); return "
                                          f"the condition (CalcError, CalcNotice) and let the form show it")
                        if CLIPBOARD_CALL.search(line):
                            faults.append(f"{rel}:{n}: a calculation writes the clipboard; return the text and "
                                          f"let its command put it there")
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if m:
                        inc = m.group(1)
                        if "/" not in inc:
                            continue
                        target = layer_of(os.path.dirname(inc), folders)
                        if target is None:
                            faults.append(f"{rel}:{n}: includes {inc}, which lies in no layer")
                        elif target != own and target not in row["allowed"]:
                            faults.append(f"{rel}:{n}: layer {own} may not include {inc} (layer {target})")
                        continue
                    m = re.match(r"\s*#\s*include\s+<([^>]+)>", line)
                    if m:
                        inc = m.group(1)
                        parts = inc.split("/")
                        need = 0
                        if len(parts) == 2 and parts[0] in MODULE_LEVEL:
                            need = MODULE_LEVEL[parts[0]]
                        elif len(parts) == 1 and parts[0] in gui:
                            need = gui[parts[0]]
                        if need > row["qt"]:
                            level = [k for k, v in QT_LEVEL.items() if v == need][0]
                            faults.append(f"{rel}:{n}: layer {own} is limited to Qt "
                                          f"{[k for k, v in QT_LEVEL.items() if v == row['qt']][0]} "
                                          f"but includes <{inc}> (Qt {level})")
    # Links: every kelvo_<name> a layer links must be a layer its row allows.
    by_name = {row["name"]: f for f, row in rows.items()}
    cmake = open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8").read()
    for m in re.finditer(r"^kelvo_layer\(\s*(\w+)\s+(\S+)\s*([^)]*)\)", cmake, re.M):
        name, folder, deps = m.group(1), m.group(2), m.group(3).split()
        folder = folder[4:] if folder.startswith("src/") else folder
        if folder not in rows:
            faults.append(f"CMakeLists.txt: layer {name} ({folder}) is not in docs/ARCHITECTURE.md")
            continue
        for d in deps:
            if d.startswith("kelvo_"):
                target = by_name.get(d[len("kelvo_"):])
                if target is None or (target != folder and target not in rows[folder]["allowed"]):
                    faults.append(f"CMakeLists.txt: layer {name} may not link {d}")
    return faults


def self_test(include_dirs):
    """Small trees with one fault each must be refused; the clean tree must pass."""
    table = """| library | folder | may include | Qt |
|---|---|---|---|
| platform | `src/platform/` | | Core |
| platform_gui | `src/platform/gui/` | `platform` | Widgets |
| store | `src/store/` | `platform` | Core |
| canvas | `src/canvas/` | `store`, `platform`, `platform/gui` | Widgets |
"""
    cmake = "kelvo_layer(platform src/platform Qt6::Core)\nkelvo_layer(store src/store kelvo_platform)\n"
    calc_table = table + "| calc_objects | `src/calc_objects/` | `store`, `platform` | Core |\n"
    calc_table += "| evaluators | `src/evaluators/` | `platform` | Core |\n"
    one_line = [("src/calc_objects/figure_grid.cpp", "warn(", "still warns itself")]
    # A dialogs header as the real one is laid out: a class whose members do not count, the
    # accessor and the shorthands beside it.
    dialogs_h = """namespace kelvo {
class Dialogs {
 public:
  virtual MsgAnswer message(const QString& text) = 0;
};
Dialogs& dialogs();
void ShowMessage(const QString& text);
bool Confirm(const QString& text, const QString& caption = QString());
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs() { SetDialogs(&d_); }
};
}  // namespace kelvo
"""
    cases = {
        "clean": ({"store/a.cpp": '#include "platform/x.h"\n#include <QString>\n'}, table, cmake, False),
        "upward include": ({"store/a.cpp": '#include "canvas/c.h"\n'}, table, cmake, True),
        "gui platform from core": ({"store/a.cpp": '#include "platform/gui/gdi.h"\n'}, table, cmake, True),
        "widget header": ({"store/a.h": "#include <QWidget>\n"}, table, cmake, True),
        "gui module path": ({"store/a.h": "#include <QtGui/QImage>\n"}, table, cmake, True),
        "stray folder": ({"odd/a.h": "\n"}, table, cmake, True),
        "upward link": ({"store/a.h": "\n"}, table,
                        cmake + "kelvo_layer(platform_gui src/platform/gui kelvo_canvas)\n", True),
        "cycle": ({"store/a.h": "\n"}, table.replace("| store | `src/store/` | `platform` |",
                                                     "| store | `src/store/` | `platform`, `canvas` |"), cmake, True),
        "settings in a calculation": ({"calc_objects/a.cpp": "double g() { return settings().drawing.AsiAki; }\n"},
                                      calc_table, cmake, True, one_line),
        "settings in a sub-folder": ({"calc_objects/dim/a.cpp": "auto& d = settings().dimension;\n"},
                                     calc_table, cmake, True, one_line),
        "settings in an evaluator": ({"evaluators/a.cpp": "auto& d = settings().dimension;\n"},
                                     calc_table, cmake, True, one_line),
        "settings above the calculations": ({"store/a.cpp": "auto& d = settings().drawing;\n"},
                                            calc_table, cmake, False, one_line),
        "clipboard in a calculation": ({"calc_objects/areas/a.cpp": "clipboard().setText(t);\n"},
                                       calc_table, cmake, True, one_line),
        "dialog in an evaluator": ({"evaluators/a.cpp": "dialogs().message(t);\n"},
                                   calc_table, cmake, True, one_line),
        "dialog in a calculation": ({"calc_objects/figure_grid.cpp": "dialogs().prompt(t);\n"},
                                    calc_table, cmake, True, one_line),
        "dialog on an allowed line": ({"calc_objects/figure_grid.cpp": "void warn(Q t) { dialogs().message(t); }\n"},
                                      calc_table, cmake, False, one_line),
        "dialog in an allowed file, other line": ({"calc_objects/figure_grid.cpp":
                                                   "void warn(Q t) { dialogs().message(t); }\ndialogs().prompt(t);\n"},
                                                  calc_table, cmake, True, one_line),
        "dialog wrapper in an evaluator": ({"platform/gui/dialogs.h": dialogs_h,
                                            "evaluators/a.cpp": "if (x < 0) ShowMessage(t);\n"},
                                           calc_table, cmake, True, one_line),
        "dialog wrapper in a calculation sub-folder": ({"platform/gui/dialogs.h": dialogs_h,
                                                        "calc_objects/dim/a.cpp": "kelvo::Confirm(q);\n"},
                                                       calc_table, cmake, True, one_line),
        "dialog wrapper named in a comment": ({"platform/gui/dialogs.h": dialogs_h,
                                               "evaluators/a.cpp": "n.push_back(t);  // was ShowMessage(t)\n"},
                                              calc_table, cmake, False, one_line),
        "member of a dialog method's name": ({"platform/gui/dialogs.h": dialogs_h,
                                              "evaluators/a.cpp": "q = e.message();\n"},
                                             calc_table, cmake, False, one_line),
        "dialog wrapper above the calculations": ({"platform/gui/dialogs.h": dialogs_h,
                                                   "store/a.cpp": "ShowMessage(t);\n"},
                                                  calc_table, cmake, False, one_line),
        "allowance for a whole file": ({"calc_objects/figure_grid.cpp": "dialogs().message(t);\n"},
                                       calc_table, cmake, True, [("src/calc_objects/figure_grid.cpp", None, "all")]),
        "allowance without a reason": ({"calc_objects/figure_grid.cpp": "void warn(Q t) { dialogs().message(t); }\n"},
                                       calc_table, cmake, True, [("src/calc_objects/figure_grid.cpp", "warn(", " ")]),
    }
    failed = []
    for name, case in cases.items():
        files, tbl, cm, expect_fault = case[:4]
        allowed = case[4] if len(case) > 4 else None
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            open(os.path.join(root, "docs", "ARCHITECTURE.md"), "w").write(tbl)
            open(os.path.join(root, "CMakeLists.txt"), "w").write(cm)
            for rel, text in files.items():
                p = os.path.join(root, "src", rel)
                os.makedirs(os.path.dirname(p), exist_ok=True)
                open(p, "w").write(text)
            faults = check(root, include_dirs, allowed)
            if bool(faults) != expect_fault:
                failed.append(f"{name}: expected {'a fault' if expect_fault else 'no fault'}, got {faults}")
    return failed


def main(argv):
    if len(argv) >= 2 and argv[1] == "--self-test":
        failed = self_test(argv[2:])
        for f in failed:
            print(f)
        return 1 if failed else 0
    faults = check(argv[1], argv[2:])
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
