#!/usr/bin/env python3
"""The library's export list, read from the public C headers, and its checks.

  exports.py generate INCLUDE_DIR OUT.json
      Writes every export (name, entry-point symbol, result, arguments) and
      every callback type of the headers to OUT.json.

  exports.py check INCLUDE_DIR LIST.json [--csharp FILE.cs ...] [--library LIB.so]
      Fails (exit 1, one line per problem) when
        - LIST.json is not what `generate` makes from the headers now;
        - a C# file set lacks an export, declares an entry point the headers
          do not have, or gives an argument or result a type that does not
          marshal as the C type (a bool not marshalled as one byte, say);
        - a C# delegate differs from its callback type;
        - the shared library's dynamic symbols and the list differ.

Exports are the `MORVO_API <result> <Name>(<arguments>);` declarations, plus
each `#define MORVO_<X>_SYMBOL "<decorated name>"`, whose signature is the
function-pointer typedef `Morvo<Family><Function>Fn` next to it (the decorated
name starts with "?<Family>_<Function>@@").
"""
import json
import os
import re
import subprocess
import sys

DECLARATION = re.compile(r"MORVO_API\s+([^;(]*?)\b([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+)\s*\(([^)]*)\)")
DECORATED = re.compile(r'#define\s+MORVO_\w+_SYMBOL\s+"([^"]+)"')
FUNCTION_TYPEDEF = re.compile(r"typedef\s+([^;(]*?)\(\s*\*\s*(\w+)\s*\)\s*\(([^)]*)\)\s*;")
COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)


def normalise_type(text):
    text = re.sub(r"\s+", " ", text.strip())
    text = re.sub(r"\s*\*\s*", "*", text)
    return text.replace("*", " *").replace(" *", "*").strip()


def split_argument(text):
    """'const float* position' -> ('const float*', 'position')."""
    text = text.strip()
    if text == "...":
        return {"type": "...", "name": ""}
    match = re.match(r"(.*?)(\w+)$", text)
    return {"type": normalise_type(match.group(1)), "name": match.group(2)}


def parse_arguments(text):
    text = " ".join(text.split())
    if text in ("", "void"):
        return []
    return [split_argument(part) for part in text.split(",")]


def read_headers(include_dir):
    exports, callbacks = [], []
    decorated, typedefs = [], {}
    for folder, _, files in sorted(os.walk(include_dir)):
        for name in sorted(files):
            if not name.endswith(".h"):
                continue
            path = os.path.join(folder, name)
            header = os.path.relpath(path, include_dir)
            with open(path) as f:
                text = COMMENT.sub(" ", f.read())
            for result, export, arguments in DECLARATION.findall(text):
                exports.append({"name": export, "symbol": export, "header": header,
                                "result": normalise_type(result),
                                "arguments": parse_arguments(arguments)})
            for result, typedef, arguments in FUNCTION_TYPEDEF.findall(text):
                typedefs[typedef] = {"name": typedef, "header": header, "result": normalise_type(result),
                                     "arguments": parse_arguments(arguments)}
            decorated += [(symbol, header) for symbol in DECORATED.findall(text)]
    for symbol, header in decorated:
        match = re.match(r"\?([A-Za-z0-9]+)_(\w+?)@@", symbol)
        if not match:
            raise SystemExit("cannot read the export name of %s" % symbol)
        family, function = match.groups()
        typedef = typedefs.pop("Morvo%s%sFn" % (family, function), None)
        if typedef is None:
            raise SystemExit("no typedef Morvo%s%sFn for %s" % (family, function, symbol))
        exports.append({"name": "%s_%s" % (family, function), "symbol": symbol, "header": header,
                        "result": typedef["result"], "arguments": typedef["arguments"]})
    callbacks = sorted(typedefs.values(), key=lambda c: c["name"])
    exports.sort(key=lambda e: (e["header"], e["name"]))
    return {"exports": exports, "callbacks": callbacks}


def render(listing):
    """One entry a line, so that a change shows as the lines it changes."""
    parts = []
    for key in ("exports", "callbacks"):
        rows = ",\n".join("  " + json.dumps(entry) for entry in listing[key])
        parts.append('"%s": [\n%s\n ]' % (key, rows))
    return "{\n " + ",\n ".join(parts) + "\n}\n"


# ------------------------------------------------------------------ C# side
#
# A C# declaration is reduced to its types with the marshalling attributes
# that matter ("[I1] bool", "ref float", "[LPStr] string", ...). Each C type
# lists the C# forms that pass the same bits; several overloads of one entry
# point are allowed, each must fit.

HANDLES = re.compile(r"^(const )?Morvo(Engine|SceneManager|Node|SceneNode|MovableObject|Item|Camera|ManualObject|"
                     r"ManualObjectSection|Mesh|RaySceneQuery|RaySceneQueryResult|Workspace|NewtonWorld|"
                     r"NewtonBody|NewtonCollision|MeshUtil)\*$")

ARGUMENT_FORMS = {
    "int32_t": {"int"},
    "uint32_t": {"uint"},
    "uint64_t": {"ulong"},
    "uint8_t": {"byte"},
    "float": {"float"},
    "double": {"double"},
    "size_t": {"UIntPtr", "ulong"},
    "bool": {"[I1] bool"},
    "bool*": {"[I1] ref bool", "IntPtr"},
    "const char*": {"[LPStr] string", "IntPtr"},
    "char*": {"byte[]", "IntPtr"},
    "const float*": {"float[]", "ref float", "IntPtr"},
    "float*": {"float[]", "ref float", "out float", "IntPtr"},
    "double*": {"ref double", "out double", "IntPtr"},
    "int32_t*": {"ref int", "out int", "IntPtr"},
    "uint32_t*": {"ref uint", "out uint", "IntPtr"},
    "void*": {"IntPtr"},
    "const void*": {"float[]", "ushort[]", "uint[]", "byte[]", "IntPtr"},
    "MorvoRaySceneQueryResultEntry*": {"out RaySceneQueryResultEntry", "ref RaySceneQueryResultEntry"},
}
RESULT_FORMS = {
    "void": {"void"},
    "bool": {"[I1] bool"},
    "int32_t": {"int"},
    "uint32_t": {"uint"},
    "uint64_t": {"ulong"},
    "float": {"float"},
    "const char*": {"IntPtr"},
    "const float*": {"IntPtr"},
    "void*": {"IntPtr"},
}

CS_COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
CS_EXTERN = re.compile(r"\bstatic\s+extern\s+([\w\[\]]+)\s+(\w+)\s*\(")
CS_DELEGATE = re.compile(r"\bdelegate\s+([\w\[\]]+)\s+(\w+)\s*\(")
CS_ATTRIBUTE = re.compile(r"\[\s*(?:return\s*:\s*)?[A-Za-z][^\]]*\]")


def cs_form(text):
    """'[MarshalAs(UnmanagedType.I1)] ref bool open' -> '[I1] ref bool'."""
    marshal = sorted(set(re.findall(r"MarshalAs\s*\(\s*UnmanagedType\.(\w+)", text)))
    words = CS_ATTRIBUTE.sub(" ", text).split()[:-1]
    form = " ".join(words).replace("System.", "")
    return ("".join("[%s] " % m for m in marshal) + form).strip()


def balanced(text, start):
    """The text between the parenthesis opened just before start and its match."""
    depth, i = 1, start
    while depth:
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        i += 1
    return text[start:i - 1]


def split_cs_parameters(text):
    parts, depth, current = [], 0, ""
    for ch in text:
        depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(ch, 0)
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    parts.append(current)
    return [cs_form(p) for p in parts if p.strip()]


def leading_attributes(text, position):
    """The attributes written before a declaration (back to the previous one)."""
    before = text[:position]
    cut = max(before.rfind(";"), before.rfind("{"), before.rfind("}"))
    return before[cut + 1:]


def read_csharp(paths):
    externs, delegates = {}, {}
    for path in paths:
        with open(path) as f:
            text = CS_COMMENT.sub(" ", f.read())
        for match in CS_EXTERN.finditer(text):
            result, name = match.groups()
            attributes = leading_attributes(text, match.start())
            if "DllImport" not in attributes:
                continue
            entry = re.search(r'EntryPoint\s*=\s*"([^"]+)"', attributes)
            symbol = entry.group(1) if entry else name
            returns = " ".join(re.findall(r"\[\s*return\s*:[^\]]*\]", attributes))
            externs.setdefault(symbol, []).append(
                {"where": "%s: %s" % (os.path.basename(path), name), "result": cs_form(returns + " " + result + " x"),
                 "arguments": split_cs_parameters(balanced(text, match.end()))})
        for match in CS_DELEGATE.finditer(text):
            result, name = match.groups()
            attributes = leading_attributes(text, match.start())
            returns = " ".join(re.findall(r"\[\s*return\s*:[^\]]*\]", attributes))
            delegates[name] = {"result": cs_form(returns + " " + result + " x"),
                               "arguments": split_cs_parameters(balanced(text, match.end())),
                               "cdecl": "CallingConvention.Cdecl" in attributes}
    return externs, delegates


def allowed_argument(c_type, callbacks):
    if c_type in ARGUMENT_FORMS:
        return ARGUMENT_FORMS[c_type]
    if HANDLES.match(c_type):
        return {"IntPtr"}
    if c_type in callbacks:
        return {c_type}
    return set()


def allowed_result(c_type):
    if c_type in RESULT_FORMS:
        return RESULT_FORMS[c_type]
    if HANDLES.match(c_type):
        return {"IntPtr"}
    return set()


def check_signature(what, c_result, c_arguments, cs_result, cs_arguments, callbacks):
    problems = []
    if cs_result not in allowed_result(c_result):
        problems.append("%s: result %r does not marshal as %s" % (what, cs_result, c_result))
    c_types = [a["type"] for a in c_arguments]
    if c_types and c_types[-1] == "...":
        # Varargs are bound with their arguments fixed: the format, then text.
        c_types = c_types[:-1] + ["const char*"]
    if len(c_types) != len(cs_arguments):
        problems.append("%s: %d arguments, the header has %d" % (what, len(cs_arguments), len(c_types)))
        return problems
    for i, (c_type, cs_type) in enumerate(zip(c_types, cs_arguments)):
        if cs_type not in allowed_argument(c_type, callbacks):
            problems.append("%s: argument %d %r does not marshal as %s" % (what, i + 1, cs_type, c_type))
    return problems


def check_csharp(listing, paths):
    externs, delegates = read_csharp(paths)
    callbacks = {c["name"] for c in listing["callbacks"]}
    problems = []
    symbols = {e["symbol"] for e in listing["exports"]}
    for export in listing["exports"]:
        declared = externs.get(export["symbol"])
        if not declared:
            problems.append("C# lacks the export %s" % export["symbol"])
            continue
        for cs in declared:
            problems += check_signature(cs["where"], export["result"], export["arguments"],
                                        cs["result"], cs["arguments"], callbacks)
    for symbol in sorted(set(externs) - symbols):
        problems.append("C# declares %s, which the headers do not export" % symbol)
    for callback in listing["callbacks"]:
        delegate = delegates.get(callback["name"])
        if not delegate:
            problems.append("C# lacks the delegate %s" % callback["name"])
            continue
        if not delegate["cdecl"]:
            problems.append("delegate %s: not marked Cdecl" % callback["name"])
        problems += check_signature("delegate " + callback["name"], callback["result"], callback["arguments"],
                                    delegate["result"], delegate["arguments"], callbacks)
    return problems


def dynamic_symbols(library):
    output = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                            capture_output=True, text=True).stdout
    names = {line.split()[-1] for line in output.splitlines() if len(line.split()) >= 3}
    return names - {"__bss_start", "_edata", "_end", "_init", "_fini"}


def check(include_dir, list_path, csharp, library):
    listing = read_headers(include_dir)
    problems = []
    with open(list_path) as f:
        committed = f.read()
    if committed != render(listing):
        listed = {e["symbol"]: e for e in json.loads(committed)["exports"]}
        fresh = {e["symbol"]: e for e in listing["exports"]}
        for symbol in sorted(set(fresh) - set(listed)):
            problems.append("%s: lacks the export %s" % (list_path, symbol))
        for symbol in sorted(set(listed) - set(fresh)):
            problems.append("%s: lists %s, which the headers do not declare" % (list_path, symbol))
        for symbol in sorted(set(listed) & set(fresh)):
            if listed[symbol] != fresh[symbol]:
                problems.append("%s: %s differs from its declaration" % (list_path, symbol))
        problems.append("%s is out of date: run scripts/exports.py generate" % list_path)
    if csharp:
        problems += check_csharp(listing, csharp)
    if library:
        exported = dynamic_symbols(library)
        symbols = {e["symbol"] for e in listing["exports"]}
        problems += ["%s lacks the export %s" % (library, s) for s in sorted(symbols - exported)]
        problems += ["%s exports %s, which the headers do not declare" % (library, s)
                     for s in sorted(exported - symbols)]
    for problem in problems:
        print(problem)
    print("%d exports, %d callback types: %s" % (len(listing["exports"]), len(listing["callbacks"]),
                                                  "%d problems" % len(problems) if problems else "consistent"))
    return 1 if problems else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "generate":
        with open(argv[3], "w") as f:
            f.write(render(read_headers(argv[2])))
        return 0
    if len(argv) >= 4 and argv[1] == "check":
        csharp, library, rest = [], None, argv[4:]
        while rest:
            option = rest.pop(0)
            if option == "--csharp":
                while rest and not rest[0].startswith("--"):
                    csharp.append(rest.pop(0))
            elif option == "--library" and rest:
                library = rest.pop(0)
            else:
                raise SystemExit(__doc__)
        return check(argv[2], argv[3], csharp, library)
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
