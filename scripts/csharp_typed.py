"""The typed C# API's per-export members, generated.

bindings/dotnet/typed.json says, for each export, the member of the typed
API that calls it: the type it belongs to, the member's name and kind (a
property's get or set, a method), and how each argument and the result
cross (as which System.Numerics value, with which check, under which name,
with which default). From that and the export's entry in
bindings/exports.json this writes bindings/dotnet/MorvoEngine/Generated/
Typed.g.cs: partial types holding one member per export, each checking its
handles and values, calling the guarded entry and turning a failure into
its managed exception. Exports whose members do more than that (creation
and destruction, which keep the handles' records; managed instances; the
engine's lifecycle and events; the GUI's open-scope tracking and text
buffers) are listed under "hand" and written in the hand-written files;
the check fails when an export is in neither list, or a hand-written one is
not called from those files.
"""
import json
import os
import re

TYPED_CS = os.path.join("dotnet", "MorvoEngine", "Generated", "Typed.g.cs")
HINTS = os.path.join("dotnet", "typed.json")

HANDLE_TYPES = {
    "MorvoSceneNode*": "SceneNode", "MorvoMovableObject*": "MovableObject", "MorvoItem*": "Item",
    "MorvoCamera*": "Camera", "MorvoManualObject*": "ManualObject", "MorvoNewtonBody*": "Body",
    "const MorvoNewtonBody*": "Body", "MorvoNewtonCollision*": "Collision", "const MorvoNewtonCollision*": "Collision",
    "MorvoWorkspace*": "Workspace", "MorvoNewtonWorld*": "PhysicsWorld", "const MorvoNewtonWorld*": "PhysicsWorld",
    "MorvoEngine*": "Engine", "MorvoSceneManager*": "SceneManager",
}
# The types whose handles are structs (Self/Arg) and the classes (Self).
STRUCTS = {"SceneNode", "MovableObject", "Item", "Camera", "ManualObject", "Body", "Collision", "Workspace"}
CLASSES = {"PhysicsWorld", "Engine", "SceneManager"}
REF_TYPES = {"float*": "float", "double*": "double", "int32_t*": "int", "bool*": "bool"}
SCALARS = {"int32_t": "int", "uint32_t": "uint", "uint64_t": "ulong", "float": "float", "double": "double"}
CHECKS = {"finite": "Values.Finite({0}, nameof({1}));", "rotation": "Values.Rotation({0}, nameof({1}));",
          "direction": "Values.Direction({0}, nameof({1}));"}

TOP = """\
// Generated from bindings/exports.json and bindings/dotnet/typed.json by
//     python3 scripts/exports.py generate include bindings/exports.json
// (the ExportList test fails when it is out of date); do not edit.
//
// One member per export: its handles checked (alive, of this thread, not
// default), its values checked where the renderer would assert, the guarded
// entry called, a failure thrown as its managed exception.
#nullable enable
namespace MorvoEngine;

"""


def load_hints(bindings_dir):
    with open(os.path.join(bindings_dir, HINTS)) as f:
        return json.load(f)


def cs_name(name):
    return "@" + name if name in ("out", "in", "object", "string", "base", "params", "event", "ref") else name


class Member:
    def __init__(self, export, hint):
        self.export = export
        self.hint = hint
        self.on = hint["on"]
        self.kind = hint["kind"]
        self.name = hint["member"]


def render_body(member, value_name=None):
    """The statements of one member: checks, the call, the failure check, the result."""
    export, hint = member.export, member.hint
    arg_hints = hint.get("args", {})
    pre, fixed, call_args, post, outs, back = [], [], [], [], [], []
    arguments = export["arguments"]
    self_done = False
    params = []
    for i, argument in enumerate(arguments):
        c_type, c_name = argument["type"], argument["name"]
        h = arg_hints.get(c_name, {})
        name = h.get("name", c_name)
        handle = HANDLE_TYPES.get(c_type)
        if handle == member.on and not self_done and member.on in STRUCTS | CLASSES:
            self_done = True
            pre.append("nint self = %s;" % hint.get("self", "Self"))
            call_args.append("self")
            continue
        if handle == "Engine":
            call_args.append("Engine.Current.Self")
            continue
        if handle:
            kind = h.get("as", handle)
            params.append("%s %s" % (kind, cs_name(name)))
            pre.append("nint %s_ = %s.Arg(nameof(%s));" % (name, cs_name(name), cs_name(name)))
            call_args.append(name + "_")
            continue
        if c_type in ("const float*",):
            kind = h.get("as") or hint["type"]
            source = value_name if (member.kind == "set" and value_name) else cs_name(name)
            if member.kind == "set" and value_name:
                check_name = member.name
            else:
                check_name = source
                params.append("in %s %s%s" % (kind, cs_name(name), " = " + h["default"] if "default" in h else ""))
            if "check" in h:
                pre.append(CHECKS[h["check"]].format(source, check_name))
            if member.kind == "set" and value_name:
                call_args.append("(float*)&" + source)  # a value parameter: already fixed
            else:
                fixed.append("fixed (%s* %s_ = &%s)" % (kind, name, source))
                call_args.append("(float*)%s_" % name)
            continue
        if h.get("ref"):  # the caller's value, edited in place by the library
            kind = h.get("as") or REF_TYPES[c_type]
            params.append("ref %s %s" % (kind, cs_name(name)))
            if kind == "bool":
                pre.append("byte %s_ = (byte)(%s ? 1 : 0);" % (name, cs_name(name)))
                back.append("%s = %s_ != 0;" % (cs_name(name), name))
                call_args.append("&%s_" % name)
            else:
                pre.append("%s %s_ = %s;" % (kind, name, cs_name(name)))
                back.append("%s = %s_;" % (cs_name(name), name))
                call_args.append(("(%s)&%s_" % (c_type.replace("int32_t", "int"), name)) if kind not in
                                 ("float", "double", "int") else "&%s_" % name)
            continue
        if c_type == "float*":
            kind = h.get("as") or hint["type"]
            outs.append((kind, name))
            pre.append("%s %s_;" % (kind, name))
            call_args.append("(float*)&%s_" % name)
            continue
        if c_type == "const char*":
            source = value_name if (member.kind == "set" and value_name) else cs_name(name)
            if not (member.kind == "set" and value_name):
                params.append("string %s" % cs_name(name))
            fixed.append("fixed (byte* %s_ = Utf8.Z(%s, nameof(%s), stackalloc byte[Utf8.Room]))" % (name, source, source))
            call_args.append(name + "_")
            continue
        if c_type == "bool":
            source = value_name if (member.kind == "set" and value_name) else cs_name(name)
            if not (member.kind == "set" and value_name):
                params.append("bool %s%s" % (cs_name(name), " = " + h["default"] if "default" in h else ""))
            call_args.append("(byte)(%s ? 1 : 0)" % source)
            continue
        if c_type in SCALARS:
            kind = h.get("as", SCALARS[c_type])
            source = value_name if (member.kind == "set" and value_name) else cs_name(name)
            if not (member.kind == "set" and value_name):
                params.append("%s %s%s" % (kind, cs_name(name), " = " + h["default"] if "default" in h else ""))
            if "check" in h:
                pre.append(CHECKS[h["check"]].format(source, member.name if value_name else source))
            cast = "(%s)" % SCALARS[c_type] if kind != SCALARS[c_type] else ""
            call_args.append(cast + source)
            continue
        raise SystemExit("typed.json: no C# form for %s %s of %s" % (c_type, c_name, export["name"]))
    if member.on == "Gui":
        pre.insert(0, "Engine.CheckGuiThread();")
    lines = list(pre) + ["int failed = 0;"]
    result = export["result"]
    call = "Guarded.Guarded_%s(%s)" % (export["name"], ", ".join(call_args + ["&failed"]))
    returns = None
    if result == "void":
        statement = call + ";"
    elif result == "bool":
        lines.append("byte result;")
        statement = "result = %s;" % call
        returns = "result != 0"
    elif result in SCALARS:
        lines.append("%s result;" % SCALARS[result])
        statement = "result = %s;" % call
        returns = "(%s)result" % hint["result"]["as"] if "result" in hint else "result"
    elif result == "const char*":
        lines.append("byte* result;")
        statement = "result = %s;" % call
        returns = 'Utf8.Read(result) ?? ""'
    elif HANDLE_TYPES.get(result):
        lines.append("nint result;")
        statement = "result = %s;" % call
        kind = HANDLE_TYPES[result]
        returns = "new %s(%s)" % (kind, hint.get("track", "Engine.Alive?.Scene.Track(result)"))
    else:
        raise SystemExit("typed.json: no C# form for the result %s of %s" % (result, export["name"]))
    if fixed:
        lines += fixed[:-1] + [fixed[-1], "    " + statement]
    else:
        lines.append(statement)
    lines.append('Failure.Check(failed, "%s");' % export["name"])
    lines += back
    lines += hint.get("after", [])
    if len(outs) == 1 and returns is None:
        returns = outs[0][1] + "_"
        if "convert" in hint:
            returns = hint["convert"].format(returns)
    elif outs:
        for kind, name in outs:
            params.append("out %s %s" % (kind, name))
            lines.append("%s = %s_;" % (name, name))
    if returns is not None:
        lines.append("return %s;" % returns)
    returned = hint.get("type") or (outs[0][0] if len(outs) == 1 else None)
    if returned is None:
        returned = {"bool": "bool", "const char*": "string"}.get(result) or SCALARS.get(result) or \
            HANDLE_TYPES.get(result) or "void"
        if "result" in hint:
            returned = hint["result"]["as"]
    return params, lines, returned


def indent(lines, depth):
    return "".join(" " * depth + line + "\n" for line in lines)


# What every handle struct holds and answers: its object's liveness record
# (Handles.cs), the checks that give the pointer, and equality by record.
HANDLE_TOP = """\
    readonly Live? live;
    internal {T}(Live? live) {{ this.live = live; }}
    internal Live? Record => live;
    internal nint Self => Live.Self(live, nameof({T}));
    internal nint Arg(string parameter) => Live.Arg(live, nameof({T}), parameter);

    /// <summary>The raw pointer (for the Raw class); 0 for the null handle or once the object is gone.</summary>
    public nint Handle => live is {{ Alive: true }} ? live.Ptr : 0;
    /// <summary>True for default({T}), which names no object.</summary>
    public bool IsNull => live is null;
    /// <summary>False once the object has been destroyed (or for the null handle).</summary>
    public bool IsAlive => live is {{ Alive: true }};
    public bool Equals({T} other) => live == other.live;
    public override bool Equals(object? other) => other is {T} o && Equals(o);
    public override int GetHashCode() => live?.GetHashCode() ?? 0;
    public static bool operator ==({T} a, {T} b) => a.live == b.live;
    public static bool operator !=({T} a, {T} b) => a.live != b.live;

"""


def render_typed(listing, hints):
    exports = {e["name"]: e for e in listing["exports"]}
    members = [Member(exports[name], hint) for name, hint in hints["members"].items()]
    handles = hints.get("handles", {})
    by_type = {name: [] for name in handles}
    for m in members:
        by_type.setdefault(m.on, []).append(m)
    text = TOP
    for on in sorted(by_type):
        static = on == "Gui"
        kind = "static unsafe partial class" if static else (
            "sealed unsafe partial class" if on in CLASSES else "readonly unsafe partial struct")
        if handles.get(on):
            text += "/// <summary>%s</summary>\n" % handles[on]
        if on in handles:
            text += "public %s %s : IEquatable<%s>\n{\n" % (kind, on, on) + HANDLE_TOP.format(T=on)
        else:
            text += "public %s %s\n{\n" % (kind, on)
        done = set()
        for m in by_type[on]:
            if m in done:
                continue
            if m.kind in ("get", "set"):
                pair = [x for x in by_type[on] if x.name == m.name and x.kind in ("get", "set")]
                done.update(pair)
                getter = next((x for x in pair if x.kind == "get"), None)
                setter = next((x for x in pair if x.kind == "set"), None)
                head = getter or setter
                _, _, returned = render_body(head, "value" if head is setter else None)
                if getter is None:
                    returned = setter.hint["type"]
                if head.hint.get("doc"):
                    text += "    /// <summary>%s</summary>\n" % head.hint["doc"]
                text += "    public %s%s %s\n    {\n" % ("static " if static else "", returned, m.name)
                if getter:
                    _, lines, _ = render_body(getter)
                    text += "        get\n        {\n" + indent(lines, 12) + "        }\n"
                if setter:
                    _, lines, _ = render_body(setter, "value")
                    text += "        set\n        {\n" + indent(lines, 12) + "        }\n"
                text += "    }\n\n"
            else:
                done.add(m)
                params, lines, returned = render_body(m)
                if m.hint.get("doc"):
                    text += "    /// <summary>%s</summary>\n" % m.hint["doc"]
                text += "    public %s%s %s(%s)\n    {\n" % ("static " if static else "", returned, m.name,
                                                          ", ".join(params))
                text += indent(lines, 8) + "    }\n\n"
        text = text.rstrip("\n") + "\n}\n\n"
    return text.rstrip("\n") + "\n"


def check_coverage(listing, hints, sources):
    """Every export generated or hand-written, and each hand-written one called."""
    problems = []
    members, hand = set(hints["members"]), set(hints["hand"])
    names = {e["name"] for e in listing["exports"]}
    for name in sorted(names - members - hand):
        problems.append("typed.json: %s is neither generated nor hand-written" % name)
    for name in sorted((members | hand) - names):
        problems.append("typed.json: %s is not an export" % name)
    for name in sorted(members & hand):
        problems.append("typed.json: %s is both generated and hand-written" % name)
    text = ""
    for path in sources:
        with open(path) as f:
            text += f.read()
    for name in sorted(hand):
        if not re.search(r"\bGuarded_%s\b" % re.escape(name), text):
            problems.append("typed.json: %s is hand-written, but no hand-written member calls it" % name)
    return problems


def typed_path(list_path):
    return os.path.join(os.path.dirname(os.path.abspath(list_path)), TYPED_CS)


def hand_sources(list_path):
    folder = os.path.join(os.path.dirname(os.path.abspath(list_path)), "dotnet", "MorvoEngine")
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".cs"))
