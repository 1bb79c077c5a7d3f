// Input scripts (`sim --input`, the levels' .solution files): any text parses or
// is refused with an InputScriptError, and what parses holds finite times and points.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qm::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const qm::InputScript s = qm::InputScript::Parse(text);
        for (const qm::InputAction& a : s.Actions()) {
            const bool finite = std::isfinite(a.time) && std::isfinite(a.from.x) && std::isfinite(a.from.y) && std::isfinite(a.to.x) &&
                                std::isfinite(a.to.y) && std::isfinite(a.duration);
            if (!finite || a.time < 0 || a.duration < 0) std::abort(); // the parser let a number through that no play can use
        }
    } catch (const qm::InputScriptError&) {
    }
    return 0;
}
