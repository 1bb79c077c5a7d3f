// Level and template files: any bytes are refused with a TemplateError (one line naming the
// file, the object and the field) or load as a checked template; a level that passes the
// checks is built in a scene and stepped, where its numbers reach the physics.
#include <string>

#include "engine/core/StrictJson.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/LevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qm::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const qm::Template> t;
    try {
        t = qm::Template::FromJson(qm::ParseStrictJson(text), "levels/Fuzz/Level 1.json");
    } catch (const qm::JsonError&) {
        return 0;
    } catch (const qm::TemplateError&) {
        return 0;
    }
    if (!LevelManager::StructureError(*t).empty()) return 0;
    qm::Scene scene;
    scene.Instantiate(*t);
    for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60);
    return 0;
}
