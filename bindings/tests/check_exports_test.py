#!/usr/bin/env python3
"""Cases for scripts/exports.py check: each damages one copy of the headers,
the export list, the C# bindings or a stand-in library, and the check must
fail naming the damage (and pass on the undamaged copies).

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
    """A shared library defining the listed plain names, less drop, plus extra."""
    import json
    with open(os.path.join(tree, "bindings", "exports.json")) as f:
        names = [e["symbol"] for e in json.load(f)["exports"] if not e["symbol"].startswith("?")]
    names = [n for n in names if n != drop] + [extra]
    c = os.path.join(tree, "stub.c")
    with open(c, "w") as f:
        f.write("".join("void %s(void) {}\n" % n for n in names))
    library = os.path.join(tree, "libstub.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-o", library, c], check=True)
    return library


CASES = [
    # (name, damage(tree) -> optional library, expected message fragment)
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
    ("C# lacks an export",
     lambda t: regex_edit(os.path.join(t, "bindings/csharp/Scene.cs"),
                          r"\[DllImport\(Lib\)\]\s*public static extern void SceneNode_Roll\([^;]*;", ""),
     "C# lacks the export SceneNode_Roll"),
    ("C# argument bool without its one-byte marshalling",
     lambda t: edit(os.path.join(t, "bindings/csharp/Engine.cs"),
                    "Engine_SetWorkspaceEnabled(IntPtr workspace, [MarshalAs(UnmanagedType.I1)] bool enabled)",
                    "Engine_SetWorkspaceEnabled(IntPtr workspace, bool enabled)"),
     "Engine_SetWorkspaceEnabled: argument 2 'bool' does not marshal as bool"),
    ("C# result bool without its one-byte marshalling",
     lambda t: regex_edit(os.path.join(t, "bindings/csharp/Physics.cs"),
                          r"\[return: MarshalAs\(UnmanagedType.I1\)\](\s*public static extern bool NewtonWorld_GetInterpolation)",
                          r"\1"),
     "NewtonWorld_GetInterpolation: result 'bool' does not marshal as bool"),
    ("C# string result declared as string (the marshaller would free the library's text)",
     lambda t: edit(os.path.join(t, "bindings/csharp/Scene.cs"), "public static extern IntPtr SceneNode_GetName",
                    "public static extern string SceneNode_GetName"),
     "SceneNode_GetName: result 'string' does not marshal as const char*"),
    ("C# argument missing",
     lambda t: edit(os.path.join(t, "bindings/csharp/Scene.cs"),
                    "SceneNode_Yaw(IntPtr node, float radians, int relativeTo)", "SceneNode_Yaw(IntPtr node, float radians)"),
     "SceneNode_Yaw: 2 arguments, the header has 3"),
    ("C# binds a decorated export by its plain name",
     lambda t: edit(os.path.join(t, "bindings/csharp/Physics.cs"),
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
        for i, (name, damage, expected) in enumerate(CASES):
            tree = os.path.join(scratch, "case%d" % i)
            copy_tree(tree)
            library = damage(tree)
            status, output = run_check(tree, library if isinstance(library, str) else None)
            wanted = expected if isinstance(expected, list) else [expected]
            missing = [w for w in wanted if w not in output]
            if status == 0 or missing:
                print("FAIL %s: status %d, expected %r in:\n%s" % (name, status, missing, output))
                failures += 1
            else:
                print("ok   " + name)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
