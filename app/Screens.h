#pragma once
// Interface screens that `shot --screen` can picture in the running game scene.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace qm::app {

/// The screen names: "home", "modes" (the treasure mode's level picker), "settings", "language", "rate",
/// "newmode", "finishmode", "endless", "message", "quit", "heart", "pause".
const std::vector<std::string>& ScreenNames();
/// Opens screen `name` in a started game scene, in language `lang` ("" keeps the record's).
/// False with `error` set for an unknown screen or language.
bool OpenScreen(Scene& scene, const std::string& name, const std::string& lang, std::string& error);
/// Switches a started game scene to interface language `lang` ("" changes nothing; the record keeps
/// its own). False with `error` set for an unknown language.
bool UseLanguage(const std::string& lang, std::string& error);

} // namespace qm::app
