// Scene exports: managed instances, nodes, transforms, items, cameras, manual objects, ray queries.
// The transforms taking relativeTo have an overload taking a TransformSpace
// (Enums.cs) beside the int import.
using System;
using System.Runtime.InteropServices;

namespace MorvoEngineNative
{
    public static partial class Native
    {
        [DllImport(Lib)]
        public static extern void SceneNode_SetManagedInstance(IntPtr node, IntPtr instance);
        [DllImport(Lib)]
        public static extern IntPtr SceneNode_GetManagedInstance(IntPtr node);
        [DllImport(Lib)]
        public static extern IntPtr SceneNode_GetChildManagedInstance(IntPtr node, int index);
        [DllImport(Lib)]
        public static extern void MovableObject_SetManagedInstance(IntPtr @object, IntPtr instance);
        [DllImport(Lib)]
        public static extern IntPtr MovableObject_GetManagedInstance(IntPtr @object);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_GetRootNode(IntPtr sceneManager);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_CreateSceneNode(IntPtr engine, IntPtr sceneManager);
        [DllImport(Lib)]
        public static extern void SceneMgr_DestroySceneNode(IntPtr sceneManager, IntPtr node);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_FindSceneNodeByID(IntPtr sceneManager, uint id);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_FindSceneNodeByName(IntPtr sceneManager, [MarshalAs(UnmanagedType.LPStr)] string name);
        [DllImport(Lib)]
        public static extern uint SceneNode_GetID(IntPtr node);
        [DllImport(Lib)]
        public static extern void SceneNode_AddChild(IntPtr node, IntPtr child);
        [DllImport(Lib)]
        public static extern void SceneNode_RemoveChild(IntPtr node, IntPtr child);
        [DllImport(Lib)]
        public static extern ulong SceneNode_GetNumChildren(IntPtr node);
        [DllImport(Lib)]
        public static extern IntPtr SceneNode_GetChild(IntPtr node, int index);
        [DllImport(Lib)]
        public static extern IntPtr SceneNode_CreateChildSceneNode(IntPtr engine, IntPtr parent);
        [DllImport(Lib)]
        public static extern void SceneNode_SetName(IntPtr node, [MarshalAs(UnmanagedType.LPStr)] string name);
        /// <summary>Read with ReadString: "" for a node never named.</summary>
        [DllImport(Lib)]
        public static extern IntPtr SceneNode_GetName(IntPtr node);
        [DllImport(Lib)]
        public static extern void SceneNode_AttachObject(IntPtr node, IntPtr @object);
        [DllImport(Lib)]
        public static extern void SceneNode_DetachObject(IntPtr node, IntPtr @object);
        [DllImport(Lib)]
        public static extern void SceneNode_SetPosition(IntPtr node, float[] position);
        [DllImport(Lib)]
        public static extern void SceneNode_SetWorldPosition(IntPtr node, float[] position);
        [DllImport(Lib)]
        public static extern void SceneNode_GetPosition(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetWorldPosition(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetWorldPositionUpdate(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_SetOrientation(IntPtr node, float[] orientation);
        [DllImport(Lib)]
        public static extern void SceneNode_SetWorldOrientation(IntPtr node, float[] orientation);
        [DllImport(Lib)]
        public static extern void SceneNode_GetOrientation(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetWorldOrientation(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetWorldOrientationUpdate(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_SetScale(IntPtr node, float[] scale);
        [DllImport(Lib)]
        public static extern void SceneNode_GetScale(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetWorldScale(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetWorldScaleUpdate(IntPtr node, [Out] float[] @out);
        [DllImport(Lib)]
        public static extern void SceneNode_GetAllChildPositions(IntPtr node, [Out] float[] @out);
        /// <summary>16 floats in the library, rows of four: Marshal.Copy them out.</summary>
        [DllImport(Lib)]
        public static extern IntPtr SceneNode_UpdateTransform(IntPtr node);
        [DllImport(Lib)]
        public static extern void SceneNode_LookAt(IntPtr node, float[] target, int relativeTo);
        public static void SceneNode_LookAt(IntPtr node, float[] target, TransformSpace relativeTo)
        {
            SceneNode_LookAt(node, target, (int)relativeTo);
        }
        [DllImport(Lib)]
        public static extern void SceneNode_Translate(IntPtr node, float[] offset, int relativeTo);
        public static void SceneNode_Translate(IntPtr node, float[] offset, TransformSpace relativeTo)
        {
            SceneNode_Translate(node, offset, (int)relativeTo);
        }
        [DllImport(Lib)]
        public static extern void SceneNode_Yaw(IntPtr node, float radians, int relativeTo);
        public static void SceneNode_Yaw(IntPtr node, float radians, TransformSpace relativeTo)
        {
            SceneNode_Yaw(node, radians, (int)relativeTo);
        }
        [DllImport(Lib)]
        public static extern void SceneNode_Pitch(IntPtr node, float radians, int relativeTo);
        public static void SceneNode_Pitch(IntPtr node, float radians, TransformSpace relativeTo)
        {
            SceneNode_Pitch(node, radians, (int)relativeTo);
        }
        [DllImport(Lib)]
        public static extern void SceneNode_Roll(IntPtr node, float radians, int relativeTo);
        public static void SceneNode_Roll(IntPtr node, float radians, TransformSpace relativeTo)
        {
            SceneNode_Roll(node, radians, (int)relativeTo);
        }
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_CreateItem(IntPtr engine, IntPtr sceneManager, [MarshalAs(UnmanagedType.LPStr)] string meshName);
        [DllImport(Lib)]
        public static extern void SceneMgr_DestroyItem(IntPtr sceneManager, IntPtr item);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_CreateCamera(IntPtr engine, IntPtr sceneManager, [MarshalAs(UnmanagedType.LPStr)] string name);
        [DllImport(Lib)]
        public static extern void SceneMgr_DestroyCamera(IntPtr sceneManager, IntPtr camera);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_CreateManualObject(IntPtr engine, IntPtr sceneManager);
        [DllImport(Lib)]
        public static extern void SceneMgr_DestroyManualObject(IntPtr sceneManager, IntPtr @object);
        [DllImport(Lib)]
        public static extern IntPtr SceneMgr_CreateRayQuery(IntPtr sceneManager, float[] ray);
        [DllImport(Lib)]
        public static extern void SceneMgr_DestroyRayQuery(IntPtr sceneManager, IntPtr query);
        [DllImport(Lib)]
        public static extern IntPtr RaySceneQuery_Execute(IntPtr query);
        [DllImport(Lib)]
        public static extern ulong RaySceneQueryResult_GetNumEntries(IntPtr result);
        [DllImport(Lib)]
        public static extern void RaySceneQueryResult_GetEntry(IntPtr result, ulong index, out RaySceneQueryResultEntry @out);
        [DllImport(Lib)]
        public static extern IntPtr MovableObject_GetParentSceneNode(IntPtr @object);
        [DllImport(Lib)]
        public static extern void MovableObject_SetCastShadows(IntPtr @object, [MarshalAs(UnmanagedType.I1)] bool castShadows);
        [DllImport(Lib)]
        public static extern void MovableObject_AddVisibilityFlags(IntPtr @object, uint flags);
        [DllImport(Lib)]
        public static extern void MovableObject_RemoveVisibilityFlags(IntPtr @object, uint flags);
        [DllImport(Lib)]
        public static extern uint MovableObject_GetVisibilityFlags(IntPtr @object);
        [DllImport(Lib)]
        public static extern void Item_SetMaterial(IntPtr item, [MarshalAs(UnmanagedType.LPStr)] string name);
        [DllImport(Lib)]
        public static extern void Item_SetCustomParameter(IntPtr item, ulong index, float[] value);
        [DllImport(Lib)]
        public static extern void Camera_GetViewportRay(IntPtr camera, float x, float y, [Out] float[] outRay);
    }
}
