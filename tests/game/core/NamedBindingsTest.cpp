// What is bound by name: every shipped template loads (its buttons, clip ends and
// effect messages name methods that exist), every method the game's code calls
// later by name (Invoke) is one its class registers, and no component class
// declares one field name twice (the second would never be set from a file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Template.h"
#include "game/core/LevelMap.h"
#include "game/liquid/Spawner.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

// The folder above the source assets; the scan below appends "/game" and "/engine" to it.
const std::string SOURCE_ROOT = fs::path(QM_SOURCE_ASSETS).parent_path().string();

// Collects the .json files at any depth under the three template folders of one asset root.
std::vector<fs::path> JsonTemplatesUnder(const std::string& root)
{
    std::vector<fs::path> files;
    for (const char* dir : {"scenes", "levels", "prefabs"}) {
        // A root need not have all three folders, and iterating a missing one would throw.
        if (!fs::exists(fs::path(root) / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(root) / dir)) {
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        }
    }
    return files;
}

// Loading is the check itself: a template that names an unknown method throws TemplateError. The
// catch turns that into a non-fatal failure, so one run lists every broken file.
TEST(NamedBindings, EveryShippedSceneLevelAndPrefabLoadsWithAllItsMethodNames)
{
    int loaded = 0;
    for (const std::string& root : {std::string(QM_GENERATED_ASSETS), std::string(QM_SOURCE_ASSETS)}) {
        for (const fs::path& file : JsonTemplatesUnder(root)) {
            try {
                Template::FromFile(file.string());
                ++loaded;
            } catch (const TemplateError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    // Without a minimum, a wrong asset path would find no files and pass.
    EXPECT_GT(loaded, 20) << "the shipped scenes, levels, panels and prefabs were found";
}

// The class a line of code belongs to: the nearest function definition above it ("void Hero::Die()").
std::string EnclosingClass(const std::string& text, std::size_t at)
{
    // Matches a definition that starts at the beginning of a line, has no semicolon and has its
    // brace on the same or the next line. "void Hero::Die()" followed by "{" captures "Hero"; an
    // indented call does not match.
    static const std::regex definition(R"re((?:^|\n)[A-Za-z][^\n;]*?\b([A-Z]\w*)::~?\w+\([^\n;]*\n?\{)re");
    std::string cls;
    // The search stops at the call's position and each match overwrites the last, so the nearest
    // definition above wins. With none above, the result is empty.
    for (auto it = std::sregex_iterator(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), definition);
         it != std::sregex_iterator(); ++it) {
        cls = (*it)[1];
    }
    return cls;
}

TEST(NamedBindings, EveryMethodTheCodeInvokesByNameIsRegisteredByItsClass)
{
    // Base classes that no template names; their subclasses take their methods over.
    const std::map<std::string, const ComponentType*> bases{
        {"Spawner", &ComponentType::Of<Spawner>()},
        {"LevelMap", &ComponentType::Of<LevelMap>()},
    };
    // The character before the name may not be a dot, a word character or ">", so
    // other->Invoke("Die") is skipped: its method belongs to another object's class, not the
    // enclosing one. self->Invoke("Die") is let in. Only names written as literals are seen.
    static const std::regex call(R"re((?:^|[^.\w>]|self->)(Invoke|InvokeRepeating|CancelInvoke|IsInvoking)\("(\w+)")re");
    int calls = 0;
    for (const char* dir : {"/game", "/engine"}) {
        for (const auto& e : fs::recursive_directory_iterator(SOURCE_ROOT + dir)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
                ++calls;
                const std::string method = (*it)[2];
                const std::string cls = EnclosingClass(text, static_cast<std::size_t>(it->position(0)));
                const ComponentType* type = ComponentType::Find(cls);
                // The registry is asked first; the list of bases is used only for a class it does
                // not know.
                if (!type && bases.count(cls)) type = bases.at(cls);
                if (!type) {
                    ADD_FAILURE() << e.path().string() << ": " << (*it)[1] << "(\"" << method << "\") in class '" << cls
                                  << "', which is no registered component (a base class goes in this test's list)";
                    // There is no type to look the method up in, so go on to the next call.
                    continue;
                }
                EXPECT_NE(type->FindMethod(method), nullptr)
                    << e.path().string() << ": " << cls << " invokes '" << method << "' but does not register it";
            }
        }
    }
    // Guards against a pattern or path that matches nothing, which would pass every check above.
    EXPECT_GT(calls, 10) << "the game's delayed calls were found";
}

// A set's insert reports false for a name it already holds, which exposes the second declaration.
// Fields and methods have separate sets, so a field and a method may share a name.
TEST(NamedBindings, NoComponentClassDeclaresAFieldOrMethodNameTwice)
{
    for (const std::string& name : ComponentType::RegisteredNames()) {
        const ComponentType& type = *ComponentType::Find(name);
        std::set<std::string> fields, methods;
        for (const FieldInfo& f : type.fields) {
            EXPECT_TRUE(fields.insert(f.name).second) << name << " declares the field '" << f.name << "' twice";
            // The reserved key may not be used as a field name either.
            EXPECT_NE(f.name, COMPONENT_KIND_KEY) << name;
        }
        for (const MethodInfo& m : type.methods) {
            EXPECT_TRUE(methods.insert(m.name).second) << name << " registers the method '" << m.name << "' twice";
        }
    }
}

} // namespace
