#include "platform/ogre1/json_materials.h"

#include "platform/ogre1/lighting.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace morvo {

namespace {

using nlohmann::json;

// One datablock, read completely before any material is made from its file.
struct Definition {
    std::string name;
    bool lit = true;
    Ogre::ColourValue diffuse = Ogre::ColourValue::White;
    Ogre::ColourValue emissive = Ogre::ColourValue::Black;
    bool transparent = false;
    SurfaceShading shading;
    std::vector<std::string> diffuseMaps;
};

// A texture name: a string, or the first element of [name, ...].
std::string textureName(const json& value)
{
    if (value.is_array())
        return value.empty() ? std::string() : value.front().get<std::string>();
    return value.get<std::string>();
}

Ogre::Vector3 vector3(const json& value)
{
    if (value.is_number()) {
        const float v = value.get<float>();
        return Ogre::Vector3(v);
    }
    return Ogre::Vector3(value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>());
}

// F0 from a fresnel block: a coefficient (one value or three), or an index
// of refraction.
Ogre::Vector3 fresnelF0(const json& fresnel)
{
    const std::string mode = fresnel.value("mode", std::string("coeff"));
    Ogre::Vector3 value = vector3(fresnel.value("value", json(0.04)));
    if (mode == "ior" || mode == "coloured_ior") {
        for (int i = 0; i < 3; ++i) {
            const float r = (1.0f - value[i]) / (1.0f + value[i]);
            value[i] = r * r;
        }
    }
    return value;
}

Definition readPbs(const std::string& name, const json& block)
{
    Definition d;
    d.name = name;
    const std::string workflow = block.value("workflow", std::string("specular_ogre"));
    const bool metallic = workflow == "metallic";
    if (block.contains("diffuse")) {
        const json& diffuse = block["diffuse"];
        if (diffuse.contains("value")) {
            const Ogre::Vector3 c = vector3(diffuse["value"]);
            d.diffuse = Ogre::ColourValue(c.x, c.y, c.z);
        }
        if (diffuse.contains("texture"))
            d.diffuseMaps.push_back(textureName(diffuse["texture"]));
    }
    Ogre::Vector3 specular(1.0f);
    if (block.contains("specular") && block["specular"].contains("value"))
        specular = vector3(block["specular"]["value"]);
    Ogre::Vector3 f0(0.04f);
    if (block.contains("fresnel"))
        f0 = fresnelF0(block["fresnel"]);
    d.shading.specular = f0 * specular;
    d.shading.metalness = metallic ? 0.0f : -1.0f;
    if (metallic && block.contains("metalness")) {
        const json& metalness = block["metalness"];
        d.shading.metalness = metalness.value("value", 1.0f);
        if (metalness.contains("texture"))
            d.shading.metalnessMap = textureName(metalness["texture"]);
    }
    if (block.contains("roughness")) {
        const json& roughness = block["roughness"];
        d.shading.roughness = roughness.value("value", 1.0f);
        if (roughness.contains("texture"))
            d.shading.roughnessMap = textureName(roughness["texture"]);
    }
    if (block.contains("normal")) {
        const json& normal = block["normal"];
        d.shading.normalStrength = normal.value("value", 1.0f);
        if (normal.contains("texture"))
            d.shading.normalMap = textureName(normal["texture"]);
    }
    if (block.contains("emissive") && block["emissive"].contains("value")) {
        const Ogre::Vector3 c = vector3(block["emissive"]["value"]);
        d.emissive = Ogre::ColourValue(c.x, c.y, c.z);
    }
    if (block.contains("transparency")) {
        const json& transparency = block["transparency"];
        d.diffuse.a = transparency.value("value", 1.0f);
        d.transparent = transparency.value("mode", std::string("None")) != "None" && d.diffuse.a < 1.0f;
    }
    return d;
}

Definition readUnlit(const std::string& name, const json& block)
{
    Definition d;
    d.name = name;
    d.lit = false;
    if (block.contains("diffuse")) {
        const json& diffuse = block["diffuse"];
        d.diffuse = Ogre::ColourValue(diffuse.at(0).get<float>(), diffuse.at(1).get<float>(),
                                      diffuse.at(2).get<float>(),
                                      diffuse.size() > 3 ? diffuse.at(3).get<float>() : 1.0f);
        d.transparent = d.diffuse.a < 1.0f;
    }
    for (int i = 0; i < 16; ++i) {
        const std::string key = "diffuse_map" + std::to_string(i);
        if (block.contains(key) && block[key].contains("texture"))
            d.diffuseMaps.push_back(textureName(block[key]["texture"]));
    }
    return d;
}

void makeMaterial(const Definition& d, const std::string& group, const std::string& file)
{
    auto& materials = Ogre::MaterialManager::getSingleton();
    if (materials.getByName(d.name, Ogre::RGN_AUTODETECT)) {
        Ogre::LogManager::getSingleton().logWarning("JSON material file '" + file + "': a material named '" +
                                                    d.name + "' exists already; this one is left out");
        return;
    }
    Ogre::MaterialPtr material = materials.create(d.name, group);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(d.lit);
    pass->setDiffuse(d.diffuse);
    pass->setSelfIllumination(d.emissive);
    if (d.transparent) {
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        pass->setDepthWriteEnabled(false);
    }
    for (const std::string& map : d.diffuseMaps) {
        Ogre::TextureUnitState* unit = pass->createTextureUnitState(map);
        unit->setHardwareGammaEnabled(true);
    }
    if (d.lit)
        setSurfaceShading(pass, d.shading);
}

void loadFile(const std::string& group, const std::string& file)
{
    std::vector<Definition> definitions;
    try {
        const Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(file, group);
        const json document = json::parse(stream->getAsString());
        if (!document.is_object())
            throw std::runtime_error("the file is not a JSON object");
        if (document.contains("pbs"))
            for (const auto& [name, block] : document.at("pbs").items())
                definitions.push_back(readPbs(name, block));
        if (document.contains("unlit"))
            for (const auto& [name, block] : document.at("unlit").items())
                definitions.push_back(readUnlit(name, block));
    } catch (const std::exception& e) {
        Ogre::LogManager::getSingleton().logError("JSON material file '" + file + "' in resource group '" + group +
                                                  "' is malformed (" + e.what() + "): none of its materials loaded");
        return;
    }
    for (const Definition& d : definitions)
        makeMaterial(d, group, file);
}

}  // namespace

void loadJsonMaterials()
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const std::string& group : groups.getResourceGroups()) {
        if (group == Ogre::RGN_INTERNAL)
            continue;
        const Ogre::StringVectorPtr files = groups.findResourceNames(group, "*.material.json");
        for (const std::string& file : *files)
            loadFile(group, file);
    }
}

}  // namespace morvo
