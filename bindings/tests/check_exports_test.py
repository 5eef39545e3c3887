#!/usr/bin/env python3
"""Cases for scripts/exports.py check: each damages one copy of the headers,
the export list, its X-macro header, the guarded entries' checks, the C#
bindings or a stand-in library,
and the check must fail naming the damage (and pass on the undamaged copies
and on rewrites that change nothing the check is about).

usage: check_exports_test.py SOURCE_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

source = os.path.abspath(sys.argv[1])
script = os.path.join(source, "scripts", "exports.py")


def edit(path, old, new, count=1):
    with open(path) as f:
        text = f.read()
    if old not in text:
        raise SystemExit("fixture text not found in %s: %r" % (path, old))
    with open(path, "w") as f:
        f.write(text.replace(old, new, count))


def regex_edit(path, pattern, new):
    with open(path) as f:
        text = f.read()
    changed, n = re.subn(pattern, new, text, count=1, flags=re.S)
    if n != 1:
        raise SystemExit("fixture pattern not found in %s: %r" % (path, pattern))
    with open(path, "w") as f:
        f.write(changed)


def stub_library(tree, drop, extra):
    """A shared library defining the listed plain names (exports and guarded
    entries), less drop, plus extra."""
    import json
    with open(os.path.join(tree, "bindings", "exports.json")) as f:
        listing = json.load(f)
    names = [e["symbol"] for e in listing["exports"] + listing["guarded"]["entries"] + listing["guarded"]["functions"]
             if not e["symbol"].startswith("?")]
    names = [n for n in names if n != drop] + ([extra] if extra else [])
    c = os.path.join(tree, "stub.c")
    with open(c, "w") as f:
        f.write("".join("void %s(void) {}\n" % n for n in names))
    library = os.path.join(tree, "libstub.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-o", library, c], check=True)
    return library


def regenerate_json_only(tree):
    """A header change followed by a regenerated json, the X-macro header
    left as it was."""
    list_header = os.path.join(tree, "include", LIST_HEADER)
    with open(list_header) as f:
        kept = f.read()
    subprocess.run([sys.executable, script, "generate", os.path.join(tree, "include"),
                    os.path.join(tree, "bindings", "exports.json")], check=True)
    with open(list_header, "w") as f:
        f.write(kept)


def append(path, text):
    with open(path, "a") as f:
        f.write(text)


LIST_HEADER = "morvoengine/exports_list.h"
GUARDED_LIST = "morvoengine/guarded_entries.h"
GUARDED_CS = "bindings/csharp/GuardedExtra.cs"
GUARDED_ROLL = ("namespace MorvoEngineNative { public static partial class Native {\n"
                "[DllImport(Lib)] public static extern void Guarded_SceneNode_Roll(IntPtr node, float radians, "
                "int relativeTo%s);\n} }\n")
ENUMS_CS = "bindings/csharp/Enums.cs"
CHECKS_H = "native/api/guarded_checks.h"
GUARDED_CPP = "native/api/guarded_entries.cpp"
# A check declaration added beside ImGui_Button's.
BUTTON_CHECK = "void for_ImGui_Button(const char* label, const float* size);\n"
SET_TIMESTEP = "MORVO_DECORATED_EXPORT(NewtonWorld_SetTimestep, MORVO_NEWTONWORLD_SETTIMESTEP_SYMBOL, " \
               "MorvoNewtonWorldSetTimestepFn)"


def in_tree(tree, relative):
    return os.path.join(tree, relative if relative.startswith(("bindings", "native")) else
                        os.path.join("include", relative))


CASES = [
    # (name, damage(tree) -> optional library, expected message fragments[, fragments that must not appear])
    ("header gains an export the list lacks",
     lambda t: edit(os.path.join(t, "include/morvoengine/engine.h"), "MORVO_API void Engine_SetSSAOEnabled",
                    "MORVO_API void Engine_SetFogEnabled(MorvoEngine* engine, bool enabled);\nMORVO_API void Engine_SetSSAOEnabled"),
     "lacks the export Engine_SetFogEnabled"),
    ("header loses an export the list has",
     lambda t: regex_edit(os.path.join(t, "include/morvoengine/gui.h"), r"MORVO_API void ImGui_EndPopup\(void\);", ""),
     "lists ImGui_EndPopup, which the headers do not declare"),
    ("header changes an argument type",
     lambda t: edit(os.path.join(t, "include/morvoengine/scene.h"), "SceneNode_GetID(MorvoSceneNode* node)",
                    "SceneNode_GetID(const MorvoSceneNode* node)"),
     "SceneNode_GetID differs from its declaration"),
    ("a decorated export loses its typedef",
     lambda t: edit(os.path.join(t, "include/morvoengine/physics.h"), "MorvoNewtonWorldGetTimestepFn)", "GetTimestepFn)"),
     "no typedef MorvoNewtonWorldGetTimestepFn"),
    ("the generated guarded C# edited by hand",
     lambda t: edit(os.path.join(t, "bindings/dotnet/MorvoEngine/Generated/Interop.g.cs"),
                    "Guarded_SceneNode_SetPosition(nint node, float* position, int* failed)",
                    "Guarded_SceneNode_SetPosition(nint node, float* position)"),
     "Interop.g.cs is out of date"),
    ("the typed API's hints lose an export",
     lambda t: edit(os.path.join(t, "bindings/dotnet/typed.json"), '  "ImGui_TreePop",\n', ""),
     "ImGui_TreePop is neither generated nor hand-written"),
    ("a hand-written typed member no longer calls its export",
     lambda t: edit(os.path.join(t, "bindings/dotnet/MorvoEngine/Gui.cs"), "Guarded.Guarded_ImGui_TreePop(&failed)",
                    "Guarded.Guarded_ImGui_End(&failed)", -1),
     "ImGui_TreePop is hand-written, but no hand-written member calls it"),
    ("the generated typed members edited by hand",
     lambda t: edit(os.path.join(t, "bindings/dotnet/MorvoEngine/Generated/Typed.g.cs"),
                    "Values.Finite(value, nameof(Position));", ""),
     "Typed.g.cs is out of date"),
    ("C# lacks an export",
     lambda t: regex_edit(os.path.join(t, "bindings/csharp/SceneExports.cs"),
                          r"\[DllImport\(Lib\)\]\s*public static extern void SceneNode_Roll\([^;]*;", ""),
     "C# lacks the export SceneNode_Roll"),
    ("C# argument bool without its one-byte marshalling",
     lambda t: edit(os.path.join(t, "bindings/csharp/EngineExports.cs"),
                    "Engine_SetWorkspaceEnabled(IntPtr workspace, [MarshalAs(UnmanagedType.I1)] bool enabled)",
                    "Engine_SetWorkspaceEnabled(IntPtr workspace, bool enabled)"),
     "Engine_SetWorkspaceEnabled: argument 2 'bool' does not marshal as bool"),
    ("C# result bool without its one-byte marshalling",
     lambda t: regex_edit(os.path.join(t, "bindings/csharp/PhysicsExports.cs"),
                          r"\[return: MarshalAs\(UnmanagedType.I1\)\](\s*public static extern bool NewtonWorld_GetInterpolation)",
                          r"\1"),
     "NewtonWorld_GetInterpolation: result 'bool' does not marshal as bool"),
    ("C# string result declared as string (the marshaller would free the library's text)",
     lambda t: edit(os.path.join(t, "bindings/csharp/SceneExports.cs"), "public static extern IntPtr SceneNode_GetName",
                    "public static extern string SceneNode_GetName"),
     "SceneNode_GetName: result 'string' does not marshal as const char*"),
    ("C# argument missing",
     lambda t: edit(os.path.join(t, "bindings/csharp/SceneExports.cs"),
                    "SceneNode_Yaw(IntPtr node, float radians, int relativeTo)", "SceneNode_Yaw(IntPtr node, float radians)"),
     "SceneNode_Yaw: 2 arguments, the header has 3"),
    ("C# binds a decorated export by its plain name",
     lambda t: edit(os.path.join(t, "bindings/csharp/PhysicsExports.cs"),
                    'EntryPoint = "?NewtonWorld_SetTimestep@@YAXPEBVNewtonWorld@@M@Z"', 'EntryPoint = "NewtonWorld_SetTimestep"'),
     "C# declares NewtonWorld_SetTimestep, which the headers do not export"),
    ("C# delegate with a four-byte button",
     lambda t: edit(os.path.join(t, "bindings/csharp/Types.cs"), "OnMouseButtonDownCallback(byte button)",
                    "OnMouseButtonDownCallback(int button)"),
     "delegate OnMouseButtonDownCallback: argument 1 'int' does not marshal as uint8_t"),
    ("C# delegate without the C calling convention",
     lambda t: regex_edit(os.path.join(t, "bindings/csharp/Types.cs"),
                          r"\[UnmanagedFunctionPointer\(CallingConvention.Cdecl\)\](\s*public delegate void OnUpdateCallback)",
                          r"\1"),
     "delegate OnUpdateCallback: not marked Cdecl"),
    ("library lacks an export and has one more",
     lambda t: stub_library(t, "Camera_GetViewportRay", "Engine_Extra"),
     ["libstub.so lacks the export Camera_GetViewportRay", "libstub.so exports Engine_Extra"]),

    # The X-macro header.
    ("X-macro header lacks an export",
     lambda t: edit(in_tree(t, LIST_HEADER), "MORVO_EXPORT(SceneNode_Roll)\n", ""),
     ["exports_list.h: lacks MORVO_EXPORT(SceneNode_Roll)", "exports_list.h is out of date"]),
    ("X-macro header binds a decorated export by its plain name",
     lambda t: edit(in_tree(t, LIST_HEADER), SET_TIMESTEP, "MORVO_EXPORT(NewtonWorld_SetTimestep)"),
     ["exports_list.h: lacks " + SET_TIMESTEP,
      "exports_list.h: has MORVO_EXPORT(NewtonWorld_SetTimestep), which the headers do not make"]),
    ("X-macro header out of the headers' order",
     lambda t: edit(in_tree(t, LIST_HEADER), "MORVO_EXPORT(Engine_Create)\nMORVO_EXPORT(Engine_Destroy)\n",
                    "MORVO_EXPORT(Engine_Destroy)\nMORVO_EXPORT(Engine_Create)\n"),
     "exports_list.h: the exports are not in the headers' order"),
    ("X-macro header missing",
     lambda t: os.remove(in_tree(t, LIST_HEADER)),
     "exports_list.h is missing"),
    ("header gains an export, only the json regenerated",
     lambda t: (edit(in_tree(t, "morvoengine/engine.h"), "MORVO_API void Engine_SetSSAOEnabled",
                     "MORVO_API void Engine_SetFogEnabled(MorvoEngine* engine, bool enabled);\n"
                     "MORVO_API void Engine_SetSSAOEnabled"),
                regenerate_json_only(t)),
     "exports_list.h: lacks MORVO_EXPORT(Engine_SetFogEnabled)"),
    # A declaration in the generated file is a change to it, never an export.
    ("X-macro header gains a declaration",
     lambda t: append(in_tree(t, LIST_HEADER), "MORVO_API void Engine_Extra(void);\n"),
     "exports_list.h is out of date",
     ["lacks the export Engine_Extra", "lists Engine_Extra"]),

    # Guarded entries: derived from the exports, declared in a generated
    # header, optional in C# but checked where declared, in the library.
    ("guarded declarations lack an entry",
     lambda t: regex_edit(in_tree(t, GUARDED_LIST), r"MORVO_API void Guarded_SceneNode_Roll\([^;]*;\n", ""),
     ["guarded_entries.h: lacks the guarded declaration Guarded_SceneNode_Roll", "guarded_entries.h is out of date"]),
    ("guarded declaration without its failed argument",
     lambda t: edit(in_tree(t, GUARDED_LIST), "Guarded_Engine_Init(MorvoEngine* engine, int32_t* failed)",
                    "Guarded_Engine_Init(MorvoEngine* engine)"),
     "guarded_entries.h is out of date"),
    ("header gains an export, the guarded declarations not regenerated",
     lambda t: (edit(in_tree(t, "morvoengine/engine.h"), "MORVO_API void Engine_SetSSAOEnabled",
                     "MORVO_API void Engine_SetFogEnabled(MorvoEngine* engine, bool enabled);\n"
                     "MORVO_API void Engine_SetSSAOEnabled"),
                regenerate_json_only(t),
                edit(in_tree(t, GUARDED_LIST), "MORVO_API void Guarded_Engine_SetFogEnabled", "MORVO_API void Xx")),
     "guarded_entries.h: lacks the guarded declaration Guarded_Engine_SetFogEnabled"),
    ("list's guarded entry differs",
     lambda t: edit(in_tree(t, "bindings/exports.json"),
                    '"name": "Guarded_SceneNode_Roll", "symbol": "Guarded_SceneNode_Roll", "export": "SceneNode_Roll"',
                    '"name": "Guarded_SceneNode_Roll", "symbol": "Guarded_SceneNode_Roll", "export": "SceneNode_Yaw"'),
     "exports.json: Guarded_SceneNode_Roll differs from its declaration"),
    ("C# guarded entry without its failed argument",
     lambda t: append(in_tree(t, GUARDED_CS), GUARDED_ROLL % ""),
     "Guarded_SceneNode_Roll: 3 arguments, the header has 4"),
    ("C# guarded entry with failed by value",
     lambda t: append(in_tree(t, GUARDED_CS), GUARDED_ROLL % ", int failed"),
     "Guarded_SceneNode_Roll: argument 4 'int' does not marshal as int32_t*"),
    ("C# declares a guarded entry of no export",
     lambda t: append(in_tree(t, GUARDED_CS), GUARDED_ROLL.replace("SceneNode_Roll", "SceneNode_Spin") % ", out int f"),
     "C# declares Guarded_SceneNode_Spin, which the headers do not export"),
    ("guarded header loses Guarded_GetLastError",
     lambda t: regex_edit(in_tree(t, "morvoengine/guarded.h"), r"MORVO_API int32_t Guarded_GetLastError\([^;]*;", ""),
     "guarded.h: lacks Guarded_GetLastError"),
    ("library lacks a guarded entry",
     lambda t: stub_library(t, "Guarded_Camera_GetViewportRay", None),
     "libstub.so lacks the export Guarded_Camera_GetViewportRay"),

    # The guarded entries' checks: each declared in guarded_checks.h is one
    # the generated entries call; none can be declared and left uncalled.
    ("a check declared, the entries not regenerated",
     lambda t: edit(in_tree(t, CHECKS_H), BUTTON_CHECK,
                    BUTTON_CHECK + "void for_ImGui_SameLine(float offsetFromStart, float spacing);\n"),
     ["exports.json: Guarded_ImGui_SameLine differs from its declaration",
      "guarded_entries.cpp is out of date"]),
    ("a check removed, the entries not regenerated",
     lambda t: edit(in_tree(t, CHECKS_H), BUTTON_CHECK, ""),
     ["exports.json: Guarded_ImGui_Button differs from its declaration", "guarded_entries.cpp is out of date"]),
    ("a check named after no export",
     lambda t: edit(in_tree(t, CHECKS_H), BUTTON_CHECK, BUTTON_CHECK + "void for_ImGui_Buton(const char* label);\n"),
     "check::for_ImGui_Buton: the headers declare no export ImGui_Buton"),
    ("a check named as its export, without the prefix that keeps the two apart",
     lambda t: edit(in_tree(t, CHECKS_H), BUTTON_CHECK, "void ImGui_Button(const char* label, const float* size);\n"),
     ["check::ImGui_Button: not named for_<Export>, so it is never called",
      "exports.json: Guarded_ImGui_Button differs from its declaration"]),
    ("a check whose arguments are not its export's",
     lambda t: edit(in_tree(t, CHECKS_H), BUTTON_CHECK, "void for_ImGui_Button(const char* label, float* size);\n"),
     "check::for_ImGui_Button takes (const char*, float*); the export's arguments are (const char*, const float*)"),
    ("a check of a variadic export not taking its one text",
     lambda t: edit(in_tree(t, CHECKS_H), "void for_ImGui_Text(const char* format, const char* text);",
                    "void for_ImGui_Text(const char* format);"),
     "check::for_ImGui_Text takes (const char*); the export's arguments are (const char*, const char*)"),
    ("a check after the call without the export's result",
     lambda t: regex_edit(in_tree(t, CHECKS_H), r"void for_SceneMgr_CreateCamera\(MorvoCamera\* result, ",
                          "void for_SceneMgr_CreateCamera("),
     "after::for_SceneMgr_CreateCamera takes (MorvoEngine*, MorvoSceneManager*, const char*); the export's result "
     "and arguments are (MorvoCamera*, MorvoEngine*, MorvoSceneManager*, const char*)"),
    ("a scope constructed from other arguments",
     lambda t: edit(in_tree(t, CHECKS_H), "explicit for_Engine_Run(MorvoEngine* engine)",
                    "explicit for_Engine_Run(const MorvoEngine* engine)"),
     "scope::for_Engine_Run takes (const MorvoEngine*); the export's arguments are (MorvoEngine*)"),
    ("a family of exports none is named after",
     lambda t: edit(in_tree(t, CHECKS_H), "void for_ImGui(const char* entry);",
                    "void for_ImGui(const char* entry);\nvoid for_Gui(const char* entry);"),
     "family::for_Gui: no export is named Gui_*"),
    ("the checks file missing",
     lambda t: os.remove(in_tree(t, CHECKS_H)),
     "guarded_checks.h is missing"),
    # The exports' definitions: one each, in the api file of its header.
    ("an export defined in another header's api file",
     lambda t: (regex_edit(in_tree(t, "native/api/scene_api.cpp"),
                           r"\nMORVO_API void SceneNode_Roll\([^{]*\{[^}]*\}\n", "\n"),
                append(in_tree(t, "native/api/engine_api.cpp"),
                       "\nMORVO_API void SceneNode_Roll(MorvoSceneNode* node, float radians, int32_t relativeTo) {}\n")),
     "SceneNode_Roll is defined in native/api/engine_api.cpp, not (only) in native/api/scene_api.cpp"),
    ("an export defined nowhere",
     lambda t: regex_edit(in_tree(t, "native/api/gui_api.cpp"), r"\nMORVO_API void ImGui_EndPopup\([^{]*\{[^}]*\}\n",
                          "\n"),
     "native/api/gui_api.cpp: lacks the definition of ImGui_EndPopup (morvoengine/gui.h)"),
    ("the generated guarded definitions edited by hand",
     lambda t: edit(in_tree(t, GUARDED_CPP), 'morvo::api::check::for_ImGui_Button(label, size);\n', ""),
     "guarded_entries.cpp is out of date"),

    # Enumerations: the headers against the list, the C# enums against both.
    ("header enum member changes its value",
     lambda t: edit(in_tree(t, "morvoengine/gui.h"), "MORVO_COMBO_NO_PREVIEW = 1 << 6", "MORVO_COMBO_NO_PREVIEW = 1 << 7"),
     ["exports.json: MorvoComboFlags differs from its declaration",
      "C# enum ComboFlags: NoPreview = 64, the header has MORVO_COMBO_NO_PREVIEW = 128"]),
    ("header gains an enum",
     lambda t: edit(in_tree(t, "morvoengine/geometry.h"), "/* Manual objects,",
                    "typedef enum MorvoCullMode { MORVO_CULL_NONE = 1, MORVO_CULL_CLOCKWISE } MorvoCullMode;\n"
                    "/* Manual objects,"),
     ["exports.json: lacks the enum MorvoCullMode", "C# lacks the enum CullMode (MorvoCullMode"]),
    ("header enum value the reader cannot evaluate",
     lambda t: edit(in_tree(t, "morvoengine/gui.h"), "MORVO_SELECTABLE_DISABLED = 1 << 3",
                    "MORVO_SELECTABLE_DISABLED = 1 + 7"),
     "MorvoSelectableFlags: MORVO_SELECTABLE_DISABLED: cannot read '1 + 7'"),
    ("C# lacks an enum",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"\[Flags\]\s*public enum ComboFlags : int\s*\{[^}]*\}", ""),
     "C# lacks the enum ComboFlags (MorvoComboFlags, morvoengine/gui.h)"),
    ("C# enum lacks a member",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r",\s*NoPreview = [^,}\n]*", ""),
     "C# enum ComboFlags lacks NoPreview (MORVO_COMBO_NO_PREVIEW = 64)"),
    ("C# enum has a member the header lacks",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"World = 2\b", "World = 2, Screen = 3"),
     "C# enum TransformSpace: Screen, which MorvoTransformSpace does not have"),
    ("C# enum count one short",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"Count = [^,}\n]*", "Count = 22"),
     "C# enum StyleVar: Count = 22, the header has MORVO_STYLE_VAR_COUNT = 23"),
    ("C# flag shifted one bit too far",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"AlwaysAutoResize = [^,}\n]*", "AlwaysAutoResize = 1 << 7"),
     "C# enum WindowFlags: AlwaysAutoResize = 128, the header has MORVO_WINDOW_ALWAYS_AUTO_RESIZE = 64"),
    ("C# combination loses a flag",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"NoDecoration = [^,}\n]*", "NoDecoration = (1 << 0) | (1 << 1) | (1 << 5)"),
     "C# enum WindowFlags: NoDecoration = 35, the header has MORVO_WINDOW_NO_DECORATION = 43"),
    ("C# member keeps part of the shared prefix",
     lambda t: edit(in_tree(t, ENUMS_CS), "CollapsingHeader = ", "TreeNodeCollapsingHeader = "),
     ["C# enum TreeNodeFlags lacks CollapsingHeader", "C# enum TreeNodeFlags: TreeNodeCollapsingHeader, which"]),
    ("C# member without its value written out",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"Middle = [^,}\n]*", "Middle"),
     "C# enum GuiMouseButton: Middle has no value written out (MORVO_GUI_MOUSE_MIDDLE = 2)"),
    ("C# member value the reader cannot evaluate",
     lambda t: regex_edit(in_tree(t, ENUMS_CS), r"Middle = [^,}\n]*", "Middle = Right + 1"),
     "C# enum GuiMouseButton: Middle: cannot read 'Right + 1'"),
    ("C# enum on another underlying type",
     lambda t: edit(in_tree(t, ENUMS_CS), "public enum GuiMouseButton : int", "public enum GuiMouseButton : byte"),
     "C# enum GuiMouseButton: based on byte, not int"),
    ("C# enum not public",
     lambda t: edit(in_tree(t, ENUMS_CS), "public enum OperationType", "internal enum OperationType"),
     "C# enum OperationType: not public"),
    ("C# enum declared twice",
     lambda t: append(in_tree(t, "bindings/csharp/Extra.cs"),
                      "namespace MorvoEngineNative { public enum OperationType : int { PointList = 1 } }\n"),
     "C# declares the enum OperationType more than once"),
]

# Rewrites that must still pass: the same values written another way.
ACCEPTED = [
    ("C# values as shifts, combinations, plain and hexadecimal integers, no [Flags], no base type",
     lambda t: (regex_edit(in_tree(t, ENUMS_CS), r"NoTitleBar = [^,}\n]*", "NoTitleBar = 1"),
                regex_edit(in_tree(t, ENUMS_CS), r"NoResize = [^,}\n]*", "NoResize = 1 << 1"),
                regex_edit(in_tree(t, ENUMS_CS), r"NoNav = [^,}\n]*", "NoNav = 0xC0000"),
                regex_edit(in_tree(t, ENUMS_CS), r"NoDecoration = [^,}\n]*",
                           "NoDecoration = (1 << 0) | (1 << 1) | (1 << 3) | (1 << 5)"),
                regex_edit(in_tree(t, ENUMS_CS), r"CollapsingHeader = [^,}\n]*", "CollapsingHeader = 2 | 1 << 3 | (16)"),
                regex_edit(in_tree(t, ENUMS_CS), r"\[Flags\](\s*public enum ComboFlags) : int", r"\1"))),
    ("C# guarded entries declared with failed as out int, ref int and int*, GetLastError with out MorvoError",
     lambda t: append(in_tree(t, GUARDED_CS),
                      "namespace MorvoEngineNative { public static unsafe partial class Native {\n"
                      "[DllImport(Lib)] public static extern void Guarded_SceneNode_Roll(IntPtr node, float radians, "
                      "int relativeTo, out int failed);\n"
                      "[DllImport(Lib, EntryPoint = \"Guarded_SceneNode_Roll\")] public static extern void RollRef("
                      "IntPtr node, float radians, int relativeTo, ref int failed);\n"
                      "[DllImport(Lib)] public static extern IntPtr Guarded_SceneNode_GetName(IntPtr node, int* failed);\n"
                      "[DllImport(Lib)] public static extern int Guarded_GetLastError(out MorvoError error);\n} }\n")),
    ("header enumerator without a value counts on from the one before",
     lambda t: edit(in_tree(t, "morvoengine/gui.h"), "MORVO_GUI_MOUSE_MIDDLE = 2", "MORVO_GUI_MOUSE_MIDDLE")),
    ("header comments inside an enum",
     lambda t: edit(in_tree(t, "morvoengine/scene.h"), "MORVO_TRANSFORM_SPACE_WORLD = 2",
                    "MORVO_TRANSFORM_SPACE_WORLD /* = 5, */ = 2 // , MORVO_TRANSFORM_SPACE_SCREEN")),
]


def run_check(tree, library=None):
    command = [sys.executable, script, "check", os.path.join(tree, "include"),
               os.path.join(tree, "bindings", "exports.json"), "--csharp"]
    command += sorted(os.path.join(tree, "bindings", "csharp", f)
                      for f in os.listdir(os.path.join(tree, "bindings", "csharp")) if f.endswith(".cs"))
    if library:
        command += ["--library", library]
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def copy_tree(into):
    for part in ("include", "bindings"):
        shutil.copytree(os.path.join(source, part), os.path.join(into, part),
                        ignore=shutil.ignore_patterns("tests"))
    # The exports' definitions, the guarded entries' checks (which the
    # generator reads) and the definitions it writes beside them.
    shutil.copytree(os.path.join(source, "native", "api"), os.path.join(into, "native", "api"))


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        clean = os.path.join(scratch, "clean")
        copy_tree(clean)
        status, output = run_check(clean)
        if status != 0:
            print("FAIL undamaged copy: check failed:\n" + output)
            failures += 1
        else:
            print("ok   undamaged copy passes")
        for i, (name, damage, expected, *unwanted) in enumerate(CASES):
            tree = os.path.join(scratch, "case%d" % i)
            copy_tree(tree)
            library = damage(tree)
            status, output = run_check(tree, library if isinstance(library, str) else None)
            wanted = expected if isinstance(expected, list) else [expected]
            missing = [w for w in wanted if w not in output]
            present = [w for w in (unwanted[0] if unwanted else []) if w in output]
            if status == 0 or missing or present:
                print("FAIL %s: status %d, expected %r, not expected %r in:\n%s" % (name, status, missing, present,
                                                                                    output))
                failures += 1
            else:
                print("ok   " + name)
        for i, (name, rewrite) in enumerate(ACCEPTED):
            tree = os.path.join(scratch, "accepted%d" % i)
            copy_tree(tree)
            rewrite(tree)
            status, output = run_check(tree)
            if status != 0:
                print("FAIL %s: check failed:\n%s" % (name, output))
                failures += 1
            else:
                print("ok   " + name + " passes")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
