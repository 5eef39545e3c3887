/*
 * Makes OGRE materials from the "pbs" and "unlit" sections of JSON files found in the resource
 * groups. loadJsonMaterials lists the files, readMaterialFile fetches the text of each, and
 * loadJsonMaterialFile parses it into Definitions before makeMaterial creates anything. Helpers
 * report bad input by throwing, and the loader catches it, logs it and drops the whole file. The
 * one exception is a name already taken, which leaves out just that material.
 */
#include "platform/ogre1/json_materials.h"

#include "platform/ogre1/lighting.h"
#include "regular_file.h"

#include <OGRE/OgreArchive.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvo::ogre1 {

namespace {

using nlohmann::json;

// Material files are text of a few kilobytes; far past this is no material file.
constexpr unsigned long long kMaxMaterialFileSize = 16ull << 20;

// One datablock, read completely before any material is made from its file.
struct Definition {
    // The defaults below are what a datablock gets for the keys it does not give.
    std::string name;
    bool lit = true;
    Ogre::ColourValue diffuse = Ogre::ColourValue::White;
    Ogre::ColourValue emissive = Ogre::ColourValue::Black;
    bool transparent = false;
    // Used for lit materials only; unlit ones never pass it on.
    SurfaceShading shading;
    std::vector<std::string> diffuseMaps;
};

// The message ends up in the log line written by loadJsonMaterialFile, so callers build it from
// the path of the value, such as "pbs 'x'.roughness.value is not a number".
[[noreturn]] void refuse(const std::string& what) { throw std::runtime_error(what); }

// The file's values, checked as they are read: a value of the wrong type, a
// number no float holds, an empty name refuses the whole file.
const json& object(const json& value, const std::string& what)
{
    if (!value.is_object())
        refuse(what + " is not an object");
    return value;
}

float number(const json& value, const std::string& what)
{
    if (!value.is_number())
        refuse(what + " is not a number");
    const double v = value.get<double>();
    // Checked as a double before the cast, as converting a double beyond a float's range is
    // undefined: 1e39 is refused, being above the largest float of about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        refuse(what + " is out of a float's range");
    return static_cast<float>(v);
}

// The fallback is for an absent key only; a key that is present with null or a string is refused.
float number(const json& block, const char* key, float otherwise, const std::string& what)
{
    return block.contains(key) ? number(block[key], what + "." + key) : otherwise;
}

std::string text(const json& block, const char* key, const std::string& otherwise, const std::string& what)
{
    if (!block.contains(key))
        return otherwise;
    if (!block[key].is_string())
        refuse(what + "." + key + " is not a string");
    return block[key].get<std::string>();
}

// A texture name: a string, or the first element of [name, ...]; never empty.
std::string textureName(const json& value, const std::string& what)
{
    // An empty array is not unwrapped, since front() needs an element; it then fails the string
    // test and is refused.
    const json& name = value.is_array() && !value.empty() ? value.front() : value;
    if (!name.is_string() || name.get<std::string>().empty())
        refuse(what + " names no texture");
    return name.get<std::string>();
}

// One number fills all three components, so 0.5 reads as (0.5, 0.5, 0.5).
Ogre::Vector3 vector3(const json& value, const std::string& what)
{
    if (value.is_number())
        return Ogre::Vector3(number(value, what));
    if (!value.is_array() || value.size() != 3)
        refuse(what + " is neither a number nor three of them");
    return Ogre::Vector3(number(value[0], what), number(value[1], what), number(value[2], what));
}

// F0 from a fresnel block: a coefficient (one value or three), or an index
// of refraction.
Ogre::Vector3 fresnelF0(const json& fresnel, const std::string& what)
{
    const std::string mode = text(fresnel, "mode", "coeff", what);
    Ogre::Vector3 value = fresnel.contains("value") ? vector3(fresnel["value"], what + ".value") : Ogre::Vector3(0.04f);
    if (mode == "ior" || mode == "coloured_ior") {
        for (int i = 0; i < 3; ++i) {
            // Reflectance at normal incidence against air, per component: an index of 1.5 gives
            // -0.5 / 2.5 = -0.2, squared 0.04, the same as the default coefficient.
            const float r = (1.0f - value[i]) / (1.0f + value[i]);
            value[i] = r * r;
        }
    }
    return value;
}

// A sub-block of a datablock ("diffuse": {...}), an object when present.
const json* subBlock(const json& block, const char* key, const std::string& what)
{
    // Points into the parsed document, so the result must not be kept beyond it.
    return block.contains(key) ? &object(block[key], what + "." + key) : nullptr;
}

Definition readPbs(const std::string& name, const json& value)
{
    const std::string what = "pbs '" + name + "'";
    const json& block = object(value, what);
    Definition d;
    d.name = name;
    const std::string workflow = text(block, "workflow", "specular_ogre", what);
    // Any other workflow name is read like the default one, without an error.
    const bool metallic = workflow == "metallic";
    if (const json* diffuse = subBlock(block, "diffuse", what)) {
        if (diffuse->contains("value")) {
            const Ogre::Vector3 c = vector3((*diffuse)["value"], what + ".diffuse.value");
            d.diffuse = Ogre::ColourValue(c.x, c.y, c.z);
        }
        if (diffuse->contains("texture"))
            d.diffuseMaps.push_back(textureName((*diffuse)["texture"], what + ".diffuse.texture"));
    }
    Ogre::Vector3 specular(1.0f);
    if (const json* specularBlock = subBlock(block, "specular", what))
        if (specularBlock->contains("value"))
            specular = vector3((*specularBlock)["value"], what + ".specular.value");
    Ogre::Vector3 f0(0.04f);
    if (const json* fresnel = subBlock(block, "fresnel", what))
        f0 = fresnelF0(*fresnel, what + ".fresnel");
    // Multiplied component by component: the default F0 of 0.04 with a specular value of 0.5 gives
    // 0.02.
    d.shading.specular = f0 * specular;
    // Outside the metallic workflow the value stays at -1 and the metalness block is ignored,
    // though it must still be an object.
    d.shading.metalness = metallic ? 0.0f : -1.0f;
    if (const json* metalness = subBlock(block, "metalness", what)) {
        if (metallic)
            d.shading.metalness = number(*metalness, "value", 1.0f, what + ".metalness");
        if (metallic && metalness->contains("texture"))
            d.shading.metalnessMap = textureName((*metalness)["texture"], what + ".metalness.texture");
    }
    if (const json* roughness = subBlock(block, "roughness", what)) {
        d.shading.roughness = number(*roughness, "value", 1.0f, what + ".roughness");
        if (roughness->contains("texture"))
            d.shading.roughnessMap = textureName((*roughness)["texture"], what + ".roughness.texture");
    }
    if (const json* normal = subBlock(block, "normal", what)) {
        d.shading.normalStrength = number(*normal, "value", 1.0f, what + ".normal");
        if (normal->contains("texture"))
            d.shading.normalMap = textureName((*normal)["texture"], what + ".normal.texture");
    }
    if (const json* emissive = subBlock(block, "emissive", what))
        if (emissive->contains("value")) {
            const Ogre::Vector3 c = vector3((*emissive)["value"], what + ".emissive.value");
            d.emissive = Ogre::ColourValue(c.x, c.y, c.z);
        }
    if (const json* transparency = subBlock(block, "transparency", what)) {
        // Has to come after the diffuse colour, whose assignment sets alpha back to 1.
        d.diffuse.a = number(*transparency, "value", 1.0f, what + ".transparency");
        // Both are needed: an alpha of 0.5 with no mode, or a mode with alpha 1, stays opaque. The
        // alpha is kept in the diffuse colour either way.
        d.transparent = text(*transparency, "mode", "None", what + ".transparency") != "None" && d.diffuse.a < 1.0f;
    }
    return d;
}

Definition readUnlit(const std::string& name, const json& value)
{
    const std::string what = "unlit '" + name + "'";
    const json& block = object(value, what);
    Definition d;
    d.name = name;
    d.lit = false;
    if (block.contains("diffuse")) {
        const json& diffuse = block["diffuse"];
        if (!diffuse.is_array() || diffuse.size() < 3 || diffuse.size() > 4)
            refuse(what + ".diffuse is not three or four numbers");
        const std::string w = what + ".diffuse";
        // Three numbers leave alpha at 1 and the material opaque; a fourth below 1 makes it
        // transparent.
        d.diffuse = Ogre::ColourValue(number(diffuse[0], w), number(diffuse[1], w), number(diffuse[2], w),
                                      diffuse.size() > 3 ? number(diffuse[3], w) : 1.0f);
        d.transparent = d.diffuse.a < 1.0f;
    }
    // Numbers 0 to 15 are looked up in order and gaps close up: with only diffuse_map0 and
    // diffuse_map2 given, the second becomes texture unit 1.
    for (int i = 0; i < 16; ++i) {
        const std::string key = "diffuse_map" + std::to_string(i);
        if (const json* map = subBlock(block, key.c_str(), what))
            if (map->contains("texture"))
                d.diffuseMaps.push_back(textureName((*map)["texture"], what + "." + key + ".texture"));
    }
    return d;
}

// The names a file may not give: none, and the renderer's own (it makes
// materials under "Ogre/" when it first needs them, and would take a host's
// in their place).
void requireName(const std::string& name, const std::string& section)
{
    if (name.empty())
        refuse("a datablock of '" + section + "' has an empty name");
    // A shorter name is compared as it is, so "Ogre" alone is accepted and "Ogre/x" is not.
    if (name.compare(0, 5, "Ogre/") == 0)
        refuse("the datablock name '" + name + "' is the renderer's own (\"Ogre/...\")");
}

// false: a material of that name exists already (logged, left out).
bool makeMaterial(const Definition& d, const std::string& group, const std::string& file)
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    // Looks through every resource group. It also settles a name used in both sections of a file:
    // the "pbs" one is made first and the "unlit" one is left out.
    if (materials.getByName(d.name, Ogre::RGN_AUTODETECT)) {
        Ogre::LogManager::getSingleton().logWarning("JSON material file '" + file + "': a material named '" + d.name +
                                                    "' exists already; this one is left out");
        return false;
    }
    Ogre::MaterialPtr material = materials.create(d.name, group);
    try {
        // A new material starts from the manager's defaults, which include one technique with one
        // pass.
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(d.lit);
        pass->setDiffuse(d.diffuse);
        pass->setSelfIllumination(d.emissive);
        if (d.transparent) {
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
            // A blended surface that wrote depth would hide what is drawn behind it afterwards.
            pass->setDepthWriteEnabled(false);
        }
        for (const std::string& map : d.diffuseMaps) {
            Ogre::TextureUnitState* unit = pass->createTextureUnitState(map);
            // The maps hold colours in sRGB, which the hardware converts to linear values when
            // sampling.
            unit->setHardwareGammaEnabled(true);
        }
        if (d.lit)
            setSurfaceShading(pass, d.shading);
    } catch (...) {
        // Takes away the half-made material here, because its name has not yet reached the
        // caller's list of those to remove.
        materials.remove(material);
        throw;
    }
    return true;
}

}  // namespace

void loadJsonMaterialFile(const std::string& group, const std::string& file, const std::string& contents)
{
    std::vector<Definition> definitions;
    try {
        const json document = json::parse(contents);
        if (!document.is_object())
            throw std::runtime_error("the file is not a JSON object");
        // The order decides which section wins a shared name.
        for (const char* section : {"pbs", "unlit"}) {
            if (!document.contains(section))
                continue;
            for (const auto& [name, block] :
                 object(document[section], std::string("the '") + section + "' section").items()) {
                requireName(name, section);
                // The definitions copy what they need, so they remain valid when the document is
                // destroyed at the end of this block.
                definitions.push_back(section[0] == 'p' ? readPbs(name, block) : readUnlit(name, block));
            }
        }
    } catch (const std::exception& e) {
        Ogre::LogManager::getSingleton().logError("JSON material file '" + file + "' in resource group '" + group +
                                                  "' is malformed (" + e.what() + "): none of its materials loaded");
        return;
    }
    // A material the renderer refuses takes the file's others with it.
    std::vector<std::string> made;
    try {
        for (const Definition& d : definitions)
            if (makeMaterial(d, group, file))
                made.push_back(d.name);
    } catch (const std::exception& e) {
        // Only names made by this call are listed, so a material that existed before and caused a
        // skip is not removed.
        for (const std::string& name : made)
            Ogre::MaterialManager::getSingleton().remove(name, group);
        Ogre::LogManager::getSingleton().logError("JSON material file '" + file + "' in resource group '" + group +
                                                  "' is refused (" + e.what() + "): none of its materials loaded");
    }
}

namespace {

// The file's text: a regular file of at most kMaxMaterialFileSize bytes
// (the renderer's reader blocks on a pipe for ever and reads a device
// without end). Anything else is logged and left out.
bool readMaterialFile(const Ogre::FileInfo& info, const std::string& group, std::string& contents)
{
    // Always returns false, so that a caller can log and fail in one return statement.
    auto leftOut = [&](const std::string& why) {
        Ogre::LogManager::getSingleton().logError("JSON material file '" + info.filename + "' in resource group '" +
                                                  group + "' " + why + ": none of its materials loaded");
        return false;
    };
    // Other archives, such as zip files, have no path of their own for an entry; their recorded
    // size is checked before the entry is read into memory.
    if (info.archive->getType() != "FileSystem") {
        if (info.uncompressedSize > kMaxMaterialFileSize)
            return leftOut("is larger than " + std::to_string(kMaxMaterialFileSize) + " bytes");
        contents = info.archive->open(info.filename)->getAsString();
        return true;
    }
    // The archive's name is its directory, so this forms the file's path on disk and goes past the
    // archive's own reader.
    morvo::FileRead file = morvo::readRegularFile(info.archive->getName() + "/" + info.filename, kMaxMaterialFileSize);
    if (file.status != morvo::FileRead::Read)
        return leftOut(file.why);
    contents = std::move(file.contents);
    return true;
}

}  // namespace

// Covers the resource groups and files known at the time of the call. When two files give the same
// name, the one loaded first keeps it.
void loadJsonMaterials()
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const std::string& group : groups.getResourceGroups()) {
        if (group == Ogre::RGN_INTERNAL)
            continue;
        const Ogre::FileInfoListPtr files = groups.findResourceFileInfo(group, "*.material.json");
        for (const Ogre::FileInfo& info : *files) {
            std::string contents;
            if (readMaterialFile(info, group, contents))
                loadJsonMaterialFile(group, info.filename, contents);
        }
    }
}

}  // namespace morvo::ogre1
