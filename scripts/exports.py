#!/usr/bin/env python3
"""The library's export list, read from the public C headers, and its checks.

  exports.py generate INCLUDE_DIR OUT.json
      Writes every export (name, entry-point symbol, result, arguments),
      every callback type and every enumeration (members and their values)
      of the headers to OUT.json, and the exports as X-macro lines, in the
      order the headers declare them, to INCLUDE_DIR/morvoengine/exports_list.h.
      It also derives one guarded entry per export (morvoengine/guarded.h):
      their list goes into OUT.json ("guarded"), their declarations into
      INCLUDE_DIR/morvoengine/guarded_entries.h and, when INCLUDE_DIR has a
      sibling native/api/, their definitions into native/api/guarded_entries.cpp.

  exports.py generated INCLUDE_DIR OUT.json
      Prints the files `generate` writes, one a line (scripts/format.sh
      leaves them alone).

  exports.py check INCLUDE_DIR LIST.json [--csharp FILE.cs ...] [--library LIB.so]
      Fails (exit 1, one line per problem) when
        - a declaration in native/api/guarded_checks.h fits no export, or
          takes other arguments than its export;
        - an export is not defined once, in the api file of its header
          (native/api/<header>_api.cpp);
        - LIST.json, morvoengine/exports_list.h, morvoengine/guarded_entries.h
          or native/api/guarded_entries.cpp (when there) is not what
          `generate` makes from the headers now;
        - a C# file set lacks an export, declares an entry point the headers
          do not have, or gives an argument or result a type that does not
          marshal as the C type (a bool not marshalled as one byte, say);
        - a C# delegate differs from its callback type;
        - a C# declaration of a guarded entry (optional) differs from it;
        - a header enumeration has no C# enum of its name less "Morvo" (public,
          int-based), or the C# enum lacks a member, has one more or gives one
          another value (members are the C names less the prefix they share,
          in PascalCase: MORVO_WINDOW_NO_TITLE_BAR -> NoTitleBar);
        - the shared library's dynamic symbols and the list (exports, guarded
          entries and Guarded_GetLastError) differ;
        - bindings/dotnet/MorvoEngine/Generated/Interop.g.cs or Typed.g.cs is
          not what `generate` makes (both written beside LIST.json, under
          dotnet/), an export is neither generated nor hand-written in
          dotnet/typed.json, or no hand-written C# member calls a hand one.

Exports are the `MORVO_API <result> <Name>(<arguments>);` declarations, plus
each `#define MORVO_<X>_SYMBOL "<decorated name>"`, whose signature is the
function-pointer typedef `Morvo<Family><Function>Fn` next to it (the decorated
name starts with "?<Family>_<Function>@@"). Enumerations are the
`typedef enum <Name> { ... } <Name>;` blocks; a member's value is an integer
or an expression of integers, <<, | and parentheses (the member before plus
one when it has none). morvoengine/exports_list.h is this script's output,
never read as a header.

Guarded entries: export R Name(args) has R Guarded_Name(args, int32_t* failed);
a variadic export's "..." becomes one `const char* text`. morvoengine/guarded.h
(its error record, kinds and Guarded_GetLastError) is read for the "guarded"
section, never for exports; guarded_entries.h is this script's output. What
an entry does besides its call (its "checks") is read from the declarations
in native/api/guarded_checks.h, beside the include folder (GUARDED_CHECKS).
"""
import csharp_typed
import json
import os
import re
import subprocess
import sys

DECLARATION = re.compile(r"MORVO_API\s+([^;(]*?)\b([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+)\s*\(([^)]*)\)")
DECORATED = re.compile(r'#define\s+(MORVO_\w+_SYMBOL)\s+"([^"]+)"')
FUNCTION_TYPEDEF = re.compile(r"typedef\s+([^;(]*?)\(\s*\*\s*(\w+)\s*\)\s*\(([^)]*)\)\s*;")
COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
ENUM = re.compile(r"typedef\s+enum\s+(\w+)\s*\{([^}]*)\}\s*(\w+)\s*;")
LIST_HEADER = "morvoengine/exports_list.h"
GUARDED_HEADER = "morvoengine/guarded.h"
GUARDED_LIST_HEADER = "morvoengine/guarded_entries.h"
GENERATED_HEADERS = (LIST_HEADER, GUARDED_LIST_HEADER)
STRUCT = re.compile(r"typedef\s+struct\s+(\w+)\s*\{([^}]*)\}\s*(\w+)\s*;")

# What a guarded entry does besides its call is read from the declarations in
# native/api/guarded_checks.h (namespace morvo::api), never listed here, so
# that a check exists once and is called wherever it is declared:
#   family::for_<Prefix>(const char* entry)   before every export named <Prefix>_*
#   check::for_<Export>(<its arguments>)      before the call
#   class scope::for_<Export> { explicit for_<Export>(<its arguments>); void finish(); ... }
#                                             held around the call, finish() once
#                                             the call has returned
#   after::for_<Export>(<its result>, <its arguments>)
#                                             after the call
# The "for_" keeps each declaration's name from being an export's: a tool
# following a name finds the export or its check, never both under one name.
# A variadic export's "..." is one `const char* text` there as in its entry.
API_DIR = os.path.join("native", "api")
GUARDED_CHECKS = os.path.join(API_DIR, "guarded_checks.h")
GUARDED_SOURCE = "guarded_entries.cpp"
POLICY_NAMESPACES = ("family", "check", "scope", "after")
POLICY_PREFIX = "for_"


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


class UnreadableValue(Exception):
    pass


def evaluate(text):
    """The value of an enumerator written with integers, <<, | and
    parentheses, as C and C# read it (<< binds tighter than |). Anything else
    is refused rather than guessed."""
    tokens = []
    for token in re.findall(r"0[xX][0-9a-fA-F]+|\d+|<<|\S", text):
        if token[:2] in ("0x", "0X"):
            tokens.append(int(token, 16))
        elif token.isdigit() and (token == "0" or token[0] != "0"):
            tokens.append(int(token))
        elif token in ("<<", "|", "(", ")"):
            tokens.append(token)
        else:
            raise UnreadableValue("cannot read %r" % text.strip())
    if not tokens:
        raise UnreadableValue("no value")

    def primary(i):
        if i < len(tokens) and tokens[i] == "(":
            value, i = either(i + 1)
            if i >= len(tokens) or tokens[i] != ")":
                raise UnreadableValue("unbalanced parentheses in %r" % text.strip())
            return value, i + 1
        if i < len(tokens) and isinstance(tokens[i], int):
            return tokens[i], i + 1
        raise UnreadableValue("cannot read %r" % text.strip())

    def shift(i):
        value, i = primary(i)
        while i < len(tokens) and tokens[i] == "<<":
            amount, i = primary(i + 1)
            if amount > 63:
                raise UnreadableValue("shift out of range in %r" % text.strip())
            value <<= amount
        return value, i

    def either(i):
        value, i = shift(i)
        while i < len(tokens) and tokens[i] == "|":
            other, i = shift(i + 1)
            value |= other
        return value, i

    value, end = either(0)
    if end != len(tokens):
        raise UnreadableValue("cannot read %r" % text.strip())
    return value


def read_enum_members(name, body):
    members, value = [], -1
    for part in body.split(","):
        part = part.strip()
        if not part:
            continue
        member, _, expression = part.partition("=")
        try:
            value = evaluate(expression) if expression.strip() else value + 1
        except UnreadableValue as e:
            raise SystemExit("%s: %s: %s" % (name, member.strip(), e))
        members.append({"name": member.strip(), "value": value})
    return members


def read_headers(include_dir):
    exports, callbacks, enums = [], [], []
    decorated, typedefs, order, macros = [], {}, {}, {}
    for folder, _, files in sorted(os.walk(include_dir)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            header = os.path.relpath(path, include_dir).replace(os.sep, "/")
            if not name.endswith(".h") or header in GENERATED_HEADERS or header == GUARDED_HEADER:
                continue
            with open(path) as f:
                text = COMMENT.sub(" ", f.read())
            for match in DECLARATION.finditer(text):
                result, export, arguments = match.groups()
                order[export] = (header, match.start())
                exports.append({"name": export, "symbol": export, "header": header,
                                "result": normalise_type(result),
                                "arguments": parse_arguments(arguments)})
            for result, typedef, arguments in FUNCTION_TYPEDEF.findall(text):
                typedefs[typedef] = {"name": typedef, "header": header, "result": normalise_type(result),
                                     "arguments": parse_arguments(arguments)}
            for match in DECORATED.finditer(text):
                decorated.append((match.group(2), match.group(1), header, match.start()))
            for match in ENUM.finditer(text):
                tag, body, typedef = match.groups()
                if tag != typedef:
                    raise SystemExit("%s: enum %s is typedef'd as %s" % (header, tag, typedef))
                enums.append({"name": typedef, "header": header, "members": read_enum_members(typedef, body)})
    for symbol, macro, header, position in decorated:
        match = re.match(r"\?([A-Za-z0-9]+)_(\w+?)@@", symbol)
        if not match:
            raise SystemExit("cannot read the export name of %s" % symbol)
        family, function = match.groups()
        typedef_name = "Morvo%s%sFn" % (family, function)
        typedef = typedefs.pop(typedef_name, None)
        if typedef is None:
            raise SystemExit("no typedef %s for %s" % (typedef_name, symbol))
        export = "%s_%s" % (family, function)
        order[symbol] = (header, position)
        macros[symbol] = (macro, typedef_name)
        exports.append({"name": export, "symbol": symbol, "header": header,
                        "result": typedef["result"], "arguments": typedef["arguments"]})
    callbacks = sorted(typedefs.values(), key=lambda c: c["name"])
    exports.sort(key=lambda e: (e["header"], e["name"]))
    enums.sort(key=lambda e: (e["header"], e["name"]))
    # Not written to the json: the declaration order and the decorated
    # exports' macro and typedef names, for the X-macro header.
    declared = sorted(exports, key=lambda e: order[e["symbol"]])
    x_macros = ["MORVO_DECORATED_EXPORT(%s, %s, %s)" % ((e["name"],) + macros[e["symbol"]])
                if e["symbol"] in macros else "MORVO_EXPORT(%s)" % e["name"] for e in declared]
    listing = {"exports": exports, "callbacks": callbacks, "enums": enums, "x_macros": x_macros}
    listing["guarded"] = read_guarded(include_dir, declared)
    return listing


def api_dir(include_dir):
    """native/api beside the include folder."""
    return os.path.join(os.path.dirname(os.path.abspath(include_dir)), API_DIR)


def guarded_checks_path(include_dir):
    return os.path.join(os.path.dirname(os.path.abspath(include_dir)), GUARDED_CHECKS)


def namespace_bodies(text, name):
    """The bodies of every `namespace <name> { ... }` in text (comments gone)."""
    bodies = []
    for match in re.finditer(r"\bnamespace\s+%s\s*\{" % name, text):
        depth, i = 1, match.end()
        while depth and i < len(text):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        bodies.append(text[match.end():i - 1])
    return bodies


def parameter_type(text):
    """'const char* label' -> 'const char*'; 'MorvoEngine*' (unnamed) stays."""
    text = " ".join(text.split())
    match = re.match(r"(.*[\s*&])(\w+)$", text)
    if match and match.group(1).strip() not in ("", "const", "unsigned", "signed"):
        text = match.group(1)
    return normalise_type(text)


def parameter_types(text):
    text = " ".join(text.split())
    return [] if text in ("", "void") else [parameter_type(p) for p in text.split(",")]


def read_policy(include_dir, declared):
    """What each guarded entry does besides its call, from the declarations in
    native/api/guarded_checks.h: {export: [check, ...]} in the order the
    entry runs them; and the problems: a declaration that fits no export, or
    whose parameters are not the export's (it would never be called), which
    stop `generate` and fail `check`."""
    path = guarded_checks_path(include_dir)
    if not os.path.exists(path):
        raise SystemExit("%s is missing" % path)
    with open(path) as f:
        text = COMMENT.sub(" ", f.read())
    exports = {e["name"]: e for e in declared}
    guarded = {e["name"]: [a["type"] for a in entry_arguments(e)] for e in declared}
    declarations = {kind: [] for kind in POLICY_NAMESPACES}
    problems = ["an export is named %s, as only guarded checks are (%s<Export>)" % (name, POLICY_PREFIX)
                for name in exports if name.startswith(POLICY_PREFIX)]
    for kind in POLICY_NAMESPACES:
        for body in namespace_bodies(text, kind):
            if kind == "scope":
                for name, inner in re.findall(r"\b(?:struct|class)\s+(\w+)\s*\{([^}]*)\}", body):
                    constructor = re.search(r"\b%s\s*\(([^)]*)\)" % name, inner)
                    if not constructor:
                        raise SystemExit("%s: scope::%s has no constructor" % (path, name))
                    declarations[kind].append((name, parameter_types(constructor.group(1))))
            else:
                for _, name, arguments in re.findall(r"([\w:*&\s]+?)\b(\w+)\s*\(([^)]*)\)\s*;", body):
                    declarations[kind].append((name, parameter_types(arguments)))
    for kind in POLICY_NAMESPACES:
        named = []
        for name, types in declarations[kind]:
            if name.startswith(POLICY_PREFIX):
                named.append((name[len(POLICY_PREFIX):], types))
            else:
                problems.append("%s::%s: not named %s%s, so it is never called" % (
                    kind, name, POLICY_PREFIX, "<Prefix>" if kind == "family" else "<Export>"))
        declarations[kind] = named
    policy = {name: [] for name in exports}
    for prefix, types in declarations["family"]:
        members = [name for name in exports if name.startswith(prefix + "_")]
        if types != ["const char*"]:
            problems.append("family::for_%s takes (%s), not the entry's name (const char*)" % (prefix, ", ".join(types)))
        if not members:
            problems.append("family::for_%s: no export is named %s_*" % (prefix, prefix))
        for name in members:
            policy[name].append("family:" + prefix)
    for kind, tag in (("check", "precheck"), ("scope", "scope"), ("after", "postcheck")):
        for name, types in declarations[kind]:
            if name not in exports:
                problems.append("%s::for_%s: the headers declare no export %s" % (kind, name, name))
                continue
            wanted = ([exports[name]["result"]] if kind == "after" else []) + guarded[name]
            if types != wanted:
                problems.append("%s::for_%s takes (%s); the export's %s (%s)" % (
                    kind, name, ", ".join(types), "result and arguments are" if kind == "after" else "arguments are",
                    ", ".join(wanted)))
            if tag in policy[name]:
                problems.append("%s::for_%s is declared twice" % (kind, name))
            policy[name].append(tag)
    # In run order already: the family's check first, then precheck, scope, postcheck.
    return policy, ["%s: %s" % (path, p) for p in problems]


def entry_arguments(export):
    """The export's arguments as its guarded entry takes them: a format's
    "..." is one text."""
    return [{"type": "const char*", "name": "text"} if a["type"] == "..." else a for a in export["arguments"]]


def guarded_entry(export, checks):
    arguments = entry_arguments(export)
    return {"name": "Guarded_" + export["name"], "symbol": "Guarded_" + export["name"], "export": export["symbol"],
            "result": export["result"], "arguments": arguments + [{"type": "int32_t*", "name": "failed"}],
            "checks": checks}


def read_guarded(include_dir, declared):
    """The guarded section: the error record and kinds of guarded.h, its
    Guarded_GetLastError, and one entry per export in declaration order."""
    path = os.path.join(include_dir, GUARDED_HEADER)
    if not os.path.exists(path):
        raise SystemExit("%s is missing" % path)
    with open(path) as f:
        text = COMMENT.sub(" ", f.read())
    functions = [{"name": export, "symbol": export, "header": GUARDED_HEADER, "result": normalise_type(result),
                  "arguments": parse_arguments(arguments)}
                 for result, export, arguments in DECLARATION.findall(text)]
    kinds = [{"name": tag, "header": GUARDED_HEADER, "members": read_enum_members(tag, body)}
             for tag, body, _ in ENUM.findall(text)]
    records = []
    for tag, body, _ in STRUCT.findall(text):
        fields = [split_argument(field) for field in body.split(";") if field.strip()]
        records.append({"name": tag, "header": GUARDED_HEADER, "fields": fields})
    policy, problems = read_policy(include_dir, declared)
    missing = [p for p, ok in (("Guarded_GetLastError", any(f["name"] == "Guarded_GetLastError" for f in functions)),
                               ("MorvoErrorKind", any(k["name"] == "MorvoErrorKind" for k in kinds)),
                               ("MorvoError", any(r["name"] == "MorvoError" for r in records))) if not ok]
    if missing:
        raise SystemExit("%s: lacks %s" % (path, ", ".join(missing)))
    return {"functions": functions, "enums": kinds, "records": records,
            "entries": [guarded_entry(e, policy[e["name"]]) for e in declared], "problems": problems}


def render(listing):
    """One entry a line, so that a change shows as the lines it changes."""
    parts = []
    for key in ("exports", "callbacks", "enums"):
        rows = ",\n".join("  " + json.dumps(entry) for entry in listing[key])
        parts.append('"%s": [\n%s\n ]' % (key, rows))
    guarded = []
    for key in ("functions", "enums", "records", "entries"):
        rows = ",\n".join("   " + json.dumps(entry) for entry in listing["guarded"][key])
        guarded.append('"%s": [\n%s\n  ]' % (key, rows))
    parts.append('"guarded": {\n  ' + ",\n  ".join(guarded) + "\n }")
    return "{\n " + ",\n ".join(parts) + "\n}\n"


LIST_HEADER_TOP = """\
/* MorvoEngineNative: every export, one X-macro line each, in the order the
 * headers declare them. Generated from the public headers by
 *     python3 scripts/exports.py generate include bindings/exports.json
 * (the ExportList test fails when it is out of date); do not edit.
 *
 * Not included by MorvoEngineNative.h and declares nothing: include that
 * header first, define both macros, include this file, undefine them.
 *
 *   MORVO_EXPORT(name)
 *       an export whose entry point is its name; its type is decltype(&name)
 *       in C++.
 *   MORVO_DECORATED_EXPORT(name, symbolMacro, FunctionPointerType)
 *       an export found only under a decorated entry point: symbolMacro is
 *       the macro holding that string, FunctionPointerType its typedef.
 *
 * No include guard: each inclusion expands the list again. */
#if !defined(MORVO_EXPORT) || !defined(MORVO_DECORATED_EXPORT)
#error "define MORVO_EXPORT and MORVO_DECORATED_EXPORT before including morvoengine/exports_list.h"
#endif

"""


def render_list_header(listing):
    return LIST_HEADER_TOP + "".join(line + "\n" for line in listing["x_macros"])


def c_declarator(argument):
    """{'type': 'const float*', 'name': 'ray'} -> 'const float* ray'."""
    return "%s %s" % (argument["type"], argument["name"])


GUARDED_HEADER_TOP = """\
/* MorvoEngineNative: one guarded entry per export (morvoengine/guarded.h
 * says what they do). Generated from the public headers by
 *     python3 scripts/exports.py generate include bindings/exports.json
 * (the ExportList test fails when it is out of date); do not edit. */
#ifndef MORVOENGINE_GUARDED_ENTRIES_H
#define MORVOENGINE_GUARDED_ENTRIES_H

#include "common.h"
#include "engine.h"
#include "geometry.h"
#include "gui.h"
#include "physics.h"
#include "scene.h"

"""


def guarded_declaration(entry):
    return "MORVO_API %s %s(%s)" % (entry["result"], entry["name"], ", ".join(map(c_declarator, entry["arguments"])))


def render_guarded_header(listing):
    lines = [guarded_declaration(e) + ";\n" for e in listing["guarded"]["entries"]]
    return GUARDED_HEADER_TOP + "".join(lines) + "\n#endif\n"


GUARDED_SOURCE_TOP = """\
// One guarded entry per export: the export called inside try/catch, the
// failure recorded for Guarded_GetLastError instead of unwinding into a host
// that cannot catch it. Generated from the public headers by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit. The checks
// before and after some calls, and the scopes around others, are written by
// hand in api/guarded_checks.h.
#include "MorvoEngineNative.h"

#include "api/decorated_exports.h"
#include "api/guarded_checks.h"
#include "api/guarded_record.h"

#include <cxxabi.h>

"""


def render_guarded_source(listing):
    out = [GUARDED_SOURCE_TOP]
    for entry in listing["guarded"]["entries"]:
        export = entry["export"] if not entry["export"].startswith("?") else entry["name"][len("Guarded_"):]
        arguments = [a["name"] for a in entry["arguments"][:-1]]
        call = "%s(%s)" % (export, ", ".join(arguments))
        body = []
        for family in [c[len("family:"):] for c in entry["checks"] if c.startswith("family:")]:
            body.append('morvo::api::family::for_%s("%s");' % (family, export))
        if "precheck" in entry["checks"]:
            body.append("morvo::api::check::for_%s(%s);" % (export, ", ".join(arguments)))
        if "scope" in entry["checks"]:
            body.append("morvo::api::scope::for_%s scope(%s);" % (export, ", ".join(arguments)))
        if "postcheck" in entry["checks"] or ("scope" in entry["checks"] and entry["result"] != "void"):
            body.append("%s result = %s;" % (entry["result"], call))
            if "scope" in entry["checks"]:
                body.append("scope.finish();")
            if "postcheck" in entry["checks"]:
                body.append("morvo::api::after::for_%s(%s);" % (export, ", ".join(["result"] + arguments)))
            body.append("return result;")
        elif "scope" in entry["checks"]:
            body.append("%s;" % call)
            body.append("scope.finish();")
        else:
            body.append("%s;" % call if entry["result"] == "void" else "return %s;" % call)
        out.append("%s\n{\n    try {\n%s    } catch (abi::__forced_unwind&) {\n        throw;\n"
                   "    } catch (...) {\n        return morvo::api::fail<%s>(failed);\n    }\n}\n\n" % (
                       guarded_declaration(entry), "".join("        %s\n" % line for line in body), entry["result"]))
    return "".join(out).rstrip("\n") + "\n"


def guarded_source_path(include_dir):
    """native/api/guarded_entries.cpp beside the include folder, when the tree has one."""
    api = api_dir(include_dir)
    return os.path.join(api, GUARDED_SOURCE) if os.path.isdir(api) else None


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
    # The blittable forms (byte for bool, pointers) are those of the
    # generated .NET imports (bindings/dotnet/MorvoEngine/Generated/Interop.g.cs).
    "bool": {"[I1] bool", "byte"},
    "bool*": {"[I1] ref bool", "byte*", "IntPtr"},
    "const char*": {"[LPStr] string", "byte*", "IntPtr"},
    "char*": {"byte[]", "byte*", "IntPtr"},
    "const float*": {"float[]", "ref float", "float*", "IntPtr"},
    "float*": {"float[]", "ref float", "out float", "float*", "IntPtr"},
    "double*": {"ref double", "out double", "double*", "IntPtr"},
    "int32_t*": {"ref int", "out int", "int*", "IntPtr"},
    "MorvoError*": {"out MorvoError", "ref MorvoError", "MorvoError*", "IntPtr"},
    "uint32_t*": {"ref uint", "out uint", "uint*", "IntPtr"},
    "void*": {"IntPtr"},
    "const void*": {"float[]", "ushort[]", "uint[]", "byte[]", "void*", "IntPtr"},
    "MorvoRaySceneQueryResultEntry*": {"out RaySceneQueryResultEntry", "ref RaySceneQueryResultEntry",
                                       "RaySceneQueryResultEntry*"},
}
RESULT_FORMS = {
    "void": {"void"},
    "bool": {"[I1] bool", "byte"},
    "int32_t": {"int"},
    "uint32_t": {"uint"},
    "uint64_t": {"ulong"},
    "float": {"float"},
    "const char*": {"IntPtr"},
    "const float*": {"IntPtr", "float*"},
    "void*": {"IntPtr"},
}

CS_COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
CS_EXTERN = re.compile(r"\bstatic\s+extern\s+([\w\[\]*]+)\s+(\w+)\s*\(")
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
        return {c_type, "IntPtr"}  # the delegate, or its function pointer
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
    # Guarded entries are optional on the C# side; those declared must fit.
    guarded = {e["symbol"]: e for e in listing["guarded"]["entries"] + listing["guarded"]["functions"]}
    for symbol in sorted(set(externs) & set(guarded)):
        for cs in externs[symbol]:
            problems += check_signature(cs["where"], guarded[symbol]["result"], guarded[symbol]["arguments"],
                                        cs["result"], cs["arguments"], callbacks)
    for symbol in sorted(set(externs) - symbols - set(guarded)):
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


CS_ENUM = re.compile(r"\benum\s+(\w+)\s*(?::\s*([\w.]+)\s*)?\{([^}]*)\}")
CS_INT = {"int", "Int32", "System.Int32"}


def csharp_enum_name(c_name):
    return c_name[len("Morvo"):] if c_name.startswith("Morvo") else c_name


def csharp_member_names(c_names):
    """The C names less the prefix they share up to its last underscore, in
    PascalCase: MORVO_WINDOW_NO_TITLE_BAR -> NoTitleBar."""
    prefix = os.path.commonprefix(c_names)
    prefix = prefix[:prefix.rfind("_") + 1]
    return ["".join(word.capitalize() for word in name[len(prefix):].split("_") if word) for name in c_names]


def read_csharp_enums(paths):
    enums = {}
    for path in paths:
        with open(path) as f:
            text = CS_COMMENT.sub(" ", f.read())
        for match in CS_ENUM.finditer(text):
            name, base, body = match.groups()
            modifiers = CS_ATTRIBUTE.sub(" ", leading_attributes(text, match.start())).split()
            members = []
            for part in body.split(","):
                part = CS_ATTRIBUTE.sub(" ", part).strip()
                if part:
                    member, equals, value = part.partition("=")
                    members.append((member.strip(), value if equals else None))
            enums.setdefault(name, []).append({"file": os.path.basename(path), "public": "public" in modifiers,
                                               "base": base, "members": members})
    return enums


def check_csharp_enums(listing, paths):
    declared = read_csharp_enums(paths)
    problems = []
    for enum in listing["enums"]:
        name = csharp_enum_name(enum["name"])
        found = declared.get(name)
        if not found:
            problems.append("C# lacks the enum %s (%s, %s)" % (name, enum["name"], enum["header"]))
            continue
        if len(found) > 1:
            problems.append("C# declares the enum %s more than once (%s)" % (name, ", ".join(d["file"] for d in found)))
        cs = found[0]
        where = "C# enum %s" % name
        if not cs["public"]:
            problems.append("%s: not public" % where)
        if cs["base"] and cs["base"] not in CS_INT:
            problems.append("%s: based on %s, not int" % (where, cs["base"]))
        expected = dict(zip(csharp_member_names([m["name"] for m in enum["members"]]), enum["members"]))
        written = dict(cs["members"])
        for member, c in expected.items():
            if member not in written:
                problems.append("%s lacks %s (%s = %d)" % (where, member, c["name"], c["value"]))
            elif written[member] is None:
                problems.append("%s: %s has no value written out (%s = %d)" % (where, member, c["name"], c["value"]))
            else:
                try:
                    value = evaluate(written[member])
                except UnreadableValue as e:
                    problems.append("%s: %s: %s" % (where, member, e))
                    continue
                if value != c["value"]:
                    problems.append("%s: %s = %d, the header has %s = %d" % (where, member, value, c["name"],
                                                                             c["value"]))
        for member in written:
            if member not in expected:
                problems.append("%s: %s, which %s does not have" % (where, member, enum["name"]))
    return problems


# ------------------------------------------------------- the .NET interop
#
# bindings/dotnet/MorvoEngine/Generated/Interop.g.cs: one source-generated
# [LibraryImport] per export (class Raw) and per guarded entry (class
# Guarded, Guarded_<Name>(<the export's arguments>, int* failed)), every
# argument and result blittable, so no marshalling stub runs: handles
# nint, callbacks unmanaged function pointers, bool one byte, strings
# zero-terminated UTF-8 bytes the caller encodes, vectors float*. The typed
# API calls only Guarded; Raw is the bare interface (the benchmarks'
# baseline, and hosts that want the exports as they are). Written by
# `generate`, compared by `check`.

DOTNET_INTEROP = os.path.join("dotnet", "MorvoEngine", "Generated", "Interop.g.cs")
GUARDED_CS_TYPES = {
    "void": "void", "bool": "byte", "int32_t": "int", "uint32_t": "uint", "uint64_t": "ulong",
    "uint8_t": "byte", "float": "float", "double": "double", "size_t": "nuint",
    "bool*": "byte*", "char*": "byte*", "const char*": "byte*", "const float*": "float*", "float*": "float*",
    "double*": "double*", "int32_t*": "int*", "uint32_t*": "uint*", "void*": "nint", "const void*": "void*",
    "MorvoRaySceneQueryResultEntry*": "RaySceneQueryResultEntry*", "MorvoError*": "MorvoError*",
}
GUARDED_CS_RESULTS = {"const char*": "byte*", "const float*": "float*"}
CS_KEYWORDS = {"object", "out", "ref", "in", "string", "base", "params", "event", "fixed", "checked", "lock",
               "operator", "internal", "default", "char", "delegate", "is", "as", "new", "this"}
# Calls that never call back into the host, block or run long: no GC
# transition around them (the transform pairs a host makes every frame).
NO_GC_TRANSITION = {
    "SceneNode_SetPosition", "SceneNode_GetPosition", "SceneNode_SetOrientation", "SceneNode_GetOrientation",
    "SceneNode_SetScale", "SceneNode_GetScale", "SceneNode_GetWorldPosition", "SceneNode_GetWorldOrientation",
    "SceneNode_GetWorldScale", "SceneNode_GetWorldPositionUpdate", "SceneNode_GetWorldOrientationUpdate",
    "SceneNode_GetWorldScaleUpdate", "SceneNode_GetID", "SceneNode_GetNumChildren",
    "MovableObject_GetVisibilityFlags", "MovableObject_AddVisibilityFlags", "MovableObject_RemoveVisibilityFlags",
    "NewtonBody_GetPositionAndRotation",
}

DOTNET_TOP = """\
// Generated from bindings/exports.json by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit.
//
// Raw: the exports of libMorvoEngineNative.so as they are. Guarded: one
// entry per export, Guarded_<Name>(<the export's arguments>, int* failed),
// which calls the export and catches what it raises: on success *failed is
// left as it was (zero it first); on failure it holds the error's kind and
// Guarded_GetLastError describes it. Every type is blittable: handles nint,
// callbacks unmanaged function pointers, bool one byte (0 or 1), strings
// zero-terminated UTF-8 bytes, vectors float*. A printf-style export takes
// its text as the argument of its format.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace MorvoEngine.Interop;

/// <summary>The calling thread's last failure of a guarded entry (include/morvoengine/guarded.h).</summary>
[StructLayout(LayoutKind.Sequential)]
public struct MorvoError
{
    public int Kind;            // MorvoErrorKind
    public int Number;          // the renderer's exception number, else 0
    public nint Source;         // the renderer's source, else ""
    public nint Description;    // the renderer's description, what(), or the check's message
    public nint TypeName;       // "Ogre::InvalidStateException", "std::out_of_range", ...
}

/// <summary>One hit of a ray query, 24 bytes.</summary>
[StructLayout(LayoutKind.Sequential)]
public struct RaySceneQueryResultEntry
{
    public float Distance;      // along the ray, from its origin
    public nint Movable;        // the object hit
    public nint WorldFragment;  // not used
}

"""


def cs_function_pointer(callback):
    types = [guarded_cs_type(a["type"], set()) for a in callback["arguments"]]
    return "delegate* unmanaged[Cdecl]<%s>" % ", ".join(types + [guarded_cs_type(callback["result"], set())])


def guarded_cs_type(c_type, callbacks, result=False):
    if result and c_type in GUARDED_CS_RESULTS:
        return GUARDED_CS_RESULTS[c_type]
    if c_type in GUARDED_CS_TYPES:
        return GUARDED_CS_TYPES[c_type]
    if c_type in callbacks:
        return callbacks[c_type]
    if HANDLES.match(c_type):
        return "nint"
    raise SystemExit("no C# form for %s" % c_type)


def cs_imports(entries, callbacks, name_of, symbol_of, failed):
    lines = []
    for export in entries:
        arguments = []
        for argument in export["arguments"]:
            if argument["type"] == "...":
                arguments.append("byte* text")
            elif argument["name"] != "failed" or not failed:
                name = argument["name"]
                arguments.append("%s %s%s" % (guarded_cs_type(argument["type"], callbacks),
                                              "@" if name in CS_KEYWORDS else "", name))
        if failed:
            arguments.append("int* failed")
        base = export["name"][len("Guarded_"):] if failed else export["name"]
        attributes = ['    [LibraryImport(Lib, EntryPoint = "%s")]' % symbol_of(export),
                      "    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]"]
        if base in NO_GC_TRANSITION:
            attributes.append("    [SuppressGCTransition]")
        lines.append("%s\n    public static partial %s %s(%s);\n" % (
            "\n".join(attributes), guarded_cs_type(export["result"], callbacks, True), name_of(export),
            ", ".join(arguments)))
    return lines


def render_dotnet_interop(listing):
    callbacks = {c["name"]: cs_function_pointer(c) for c in listing["callbacks"]}
    order = {line[line.index("(") + 1:].split(",")[0].rstrip(")"): i for i, line in enumerate(listing["x_macros"])}
    exports = sorted(listing["exports"], key=lambda e: order[e["name"]])
    guarded = {e["name"][len("Guarded_"):]: e for e in listing["guarded"]["entries"]}
    raw = [e for e in exports if "..." not in [a["type"] for a in e["arguments"]]]
    text = DOTNET_TOP
    text += "/// <summary>The exports as they are: nothing caught (a C++ exception ends the process).</summary>\n"
    text += "public static unsafe partial class Raw\n{\n    const string Lib = \"MorvoEngineNative\";\n\n"
    text += "\n".join(cs_imports(raw, callbacks, lambda e: e["name"], lambda e: e["symbol"], False))
    text += "}\n\n/// <summary>The guarded entries: every failure a record, never an unwinding.</summary>\n"
    text += "public static unsafe partial class Guarded\n{\n    const string Lib = \"MorvoEngineNative\";\n\n"
    text += '    [LibraryImport(Lib, EntryPoint = "Guarded_GetLastError")]\n'
    text += "    [UnmanagedCallConv(CallConvs = new[] { typeof(CallConvCdecl) })]\n"
    text += "    public static partial int Guarded_GetLastError(MorvoError* error);\n\n"
    text += "\n".join(cs_imports([guarded[e["name"]] for e in exports], callbacks,
                                 lambda e: e["name"], lambda e: e["symbol"], True))
    return text + "}\n"


def dotnet_interop_path(list_path):
    return os.path.join(os.path.dirname(os.path.abspath(list_path)), DOTNET_INTEROP)


def check_dotnet_interop(listing, list_path):
    return check_generated(dotnet_interop_path(list_path), render_dotnet_interop(listing), "C# import")


def dynamic_symbols(library):
    output = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                            capture_output=True, text=True).stdout
    names = {line.split()[-1] for line in output.splitlines() if len(line.split()) >= 3}
    return names - {"__bss_start", "_edata", "_end", "_init", "_fini"}


def check_list_header(include_dir, listing):
    path = os.path.join(include_dir, LIST_HEADER)
    if not os.path.exists(path):
        return ["%s is missing: run scripts/exports.py generate" % path]
    with open(path) as f:
        committed = f.read()
    if committed == render_list_header(listing):
        return []
    lines = [line for line in committed.splitlines() if line.startswith("MORVO_")]
    problems = ["%s: lacks %s" % (path, line) for line in listing["x_macros"] if line not in lines]
    problems += ["%s: has %s, which the headers do not make" % (path, line)
                 for line in lines if line not in listing["x_macros"]]
    if not problems and lines != listing["x_macros"]:
        problems.append("%s: the exports are not in the headers' order" % path)
    problems.append("%s is out of date: run scripts/exports.py generate" % path)
    return problems


def check_generated(path, fresh, what):
    """A generated file against what `generate` makes now."""
    if not os.path.exists(path):
        return ["%s is missing: run scripts/exports.py generate" % path]
    with open(path) as f:
        committed = f.read()
    if committed == fresh:
        return []
    names = set(re.findall(r"\b(Guarded_\w+)\(", committed))
    wanted = set(re.findall(r"\b(Guarded_\w+)\(", fresh))
    problems = ["%s: lacks the %s %s" % (path, what, n) for n in sorted(wanted - names)]
    problems += ["%s: has %s, which the headers do not make" % (path, n) for n in sorted(names - wanted)]
    return problems + ["%s is out of date: run scripts/exports.py generate" % path]


API_DEFINITION = re.compile(r"^MORVO_API\b[^;{(]*?\b([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+)\s*\(", re.M)


def check_api_definitions(include_dir, listing):
    """Each export defined once, in the api file of its header
    (morvoengine/scene.h: native/api/scene_api.cpp). That the definition has
    the declaration's signature the compiler checks: each api file includes
    its header, and a C function declared twice with other arguments is an
    error (a definition with no declaration before it fails the build too,
    -Wmissing-declarations with warnings as errors)."""
    api = api_dir(include_dir)
    if not os.path.isdir(api):
        return []
    defined = {}
    for name in sorted(os.listdir(api)):
        if name.endswith(".cpp") and name != GUARDED_SOURCE:
            with open(os.path.join(api, name)) as f:
                for export in API_DEFINITION.findall(COMMENT.sub(" ", f.read())):
                    defined.setdefault(export, []).append(name)
    problems = []
    for export in listing["exports"]:
        wanted = os.path.splitext(os.path.basename(export["header"]))[0] + "_api.cpp"
        where = defined.get(export["name"], [])
        if not where:
            problems.append("native/api/%s: lacks the definition of %s (%s)" % (wanted, export["name"],
                                                                               export["header"]))
        elif where != [wanted]:
            problems.append("%s is defined in %s, not (only) in native/api/%s beside the others of %s" % (
                export["name"], ", ".join("native/api/" + w for w in where), wanted, export["header"]))
    return problems


def compare_entries(list_path, what, listed, fresh):
    problems = ["%s: lacks the %s %s" % (list_path, what, key) for key in sorted(set(fresh) - set(listed))]
    problems += ["%s: lists %s, which the headers do not declare" % (list_path, key)
                 for key in sorted(set(listed) - set(fresh))]
    problems += ["%s: %s differs from its declaration" % (list_path, key)
                 for key in sorted(set(listed) & set(fresh)) if listed[key] != fresh[key]]
    return problems


def check(include_dir, list_path, csharp, library):
    listing = read_headers(include_dir)
    problems = list(listing["guarded"]["problems"])
    with open(list_path) as f:
        committed = f.read()
    if committed != render(listing):
        old = json.loads(committed)
        problems += compare_entries(list_path, "export", {e["symbol"]: e for e in old.get("exports", [])},
                                    {e["symbol"]: e for e in listing["exports"]})
        problems += compare_entries(list_path, "enum", {e["name"]: e for e in old.get("enums", [])},
                                    {e["name"]: e for e in listing["enums"]})
        problems += compare_entries(list_path, "guarded entry",
                                    {e["symbol"]: e for e in old.get("guarded", {}).get("entries", [])},
                                    {e["symbol"]: e for e in listing["guarded"]["entries"]})
        problems.append("%s is out of date: run scripts/exports.py generate" % list_path)
    problems += check_list_header(include_dir, listing)
    problems += check_generated(os.path.join(include_dir, GUARDED_LIST_HEADER), render_guarded_header(listing),
                                "guarded declaration")
    source = guarded_source_path(include_dir)
    if source:
        problems += check_generated(source, render_guarded_source(listing), "guarded entry")
        problems += check_api_definitions(include_dir, listing)
    if csharp:
        problems += check_csharp(listing, csharp)
        problems += check_csharp_enums(listing, csharp)
    problems += check_dotnet_interop(listing, list_path)
    hints = csharp_typed.load_hints(os.path.dirname(os.path.abspath(list_path)))
    try:
        problems += check_generated(csharp_typed.typed_path(list_path), csharp_typed.render_typed(listing, hints),
                                    "typed member")
    except SystemExit as cannot:  # a header change the hints do not cover
        problems.append(str(cannot))
    problems += csharp_typed.check_coverage(listing, hints, [
        p for p in csharp_typed.hand_sources(list_path) if os.path.basename(p) != "Typed.g.cs"])
    if library:
        exported = dynamic_symbols(library)
        symbols = {e["symbol"] for e in listing["exports"] + listing["guarded"]["entries"] +
                   listing["guarded"]["functions"]}
        problems += ["%s lacks the export %s" % (library, s) for s in sorted(symbols - exported)]
        problems += ["%s exports %s, which the headers do not declare" % (library, s)
                     for s in sorted(exported - symbols)]
    for problem in problems:
        print(problem)
    print("%d exports, %d guarded entries, %d callback types, %d enums: %s" % (
        len(listing["exports"]), len(listing["guarded"]["entries"]), len(listing["callbacks"]), len(listing["enums"]),
        "%d problems" % len(problems) if problems else "consistent"))
    return 1 if problems else 0


def generated_files(include_dir, list_path):
    """Every file `generate` writes, with what renders it from the listing
    (scripts/format.sh leaves these alone)."""
    files = [(list_path, render), (os.path.join(include_dir, LIST_HEADER), render_list_header),
             (os.path.join(include_dir, GUARDED_LIST_HEADER), render_guarded_header)]
    source = guarded_source_path(include_dir)
    if source:
        files.append((source, render_guarded_source))
    hints = lambda: csharp_typed.load_hints(os.path.dirname(os.path.abspath(list_path)))
    return files + [(dotnet_interop_path(list_path), render_dotnet_interop),
                    (csharp_typed.typed_path(list_path), lambda listing: csharp_typed.render_typed(listing, hints()))]


def main(argv):
    if len(argv) == 4 and argv[1] == "generated":
        for path, _ in generated_files(argv[2], argv[3]):
            print(os.path.relpath(path))
        return 0
    if len(argv) == 4 and argv[1] == "generate":
        listing = read_headers(argv[2])
        if listing["guarded"]["problems"]:
            raise SystemExit("\n".join(listing["guarded"]["problems"]))
        for path, render_file in generated_files(argv[2], argv[3]):
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            with open(path, "w") as f:
                f.write(render_file(listing))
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
